// Entry point of the browser page: the link's parameters (the glue passes each as
// NAME=VALUE; of several pace= or lang= the last good one wins, so that the glue can put
// the stored language before the link's), then the program.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/program.h"
#include "hosts/web/web.h"
#include "shell/pace.h"

int main(int argc, char** argv)
{
    Experiment experiment;
    int pace = PACE_DEFAULT;
    Lang lang = LANG_PL;
    for (int i = 1; i < argc; i++) {
        const char* eq = std::strchr(argv[i], '=');
        const std::string name = eq ? std::string(argv[i], size_t(eq - argv[i])) : std::string(argv[i]);
        if (name == "pace" || name == "lang") {
            bool good = eq && (name == "pace" ? pace_parse(eq + 1, &pace) : lang_parse(eq + 1, &lang));
            if (!good)
                std::fprintf(stderr, "Model Isinga: %s: pace=1..1000|unlimited, lang=pl|en; ignored\n",
                             argv[i]);
            continue;
        }
        char why[160];
        if (experiment_set(&experiment, name.c_str(), eq ? eq + 1 : "", why, sizeof why) !=
            EXPERIMENT_SET)
            std::fprintf(stderr, "Model Isinga: %s; ignored\n", why);
    }
    web_start(pace, lang, experiment);
    return ising_main();
}
