// Entry point of the browser page: the browser's language tag first, then the link's
// parameters as NAME=VALUE (shell/show_options.h; of several of a name the last good one
// wins, so that the glue can put the stored language before the link's), then the program.
#include <cstdio>

#include "app/program.h"
#include "app/user_lang.h"
#include "hosts/web/web.h"
#include "shell/show_options.h"

int main(int argc, char** argv)
{
    ShowOptions options;
    std::vector<LinkProblem> problems;
    for (int i = 2; i < argc; i++)
        read_link_option(argv[i], &options, &problems);
    if (!options.lang_given)
        options.lang = lang_of_tag(argc > 1 ? argv[1] : nullptr);
    for (const LinkProblem& p : problems)
        std::fprintf(stderr, "Model Isinga: %s%s%s\n", p.what.c_str(),
                     p.used.empty() ? "; ignored" : "; used instead: ", p.used.c_str());
    web_start(options, problems);
    return ising_main();
}
