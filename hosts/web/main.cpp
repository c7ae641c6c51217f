// Entry point of the browser page: the link's parameters (the glue passes each as
// NAME=VALUE), then the program.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/program.h"
#include "hosts/web/web.h"

int main(int argc, char** argv)
{
    Experiment experiment;
    for (int i = 1; i < argc; i++) {
        const char* eq = std::strchr(argv[i], '=');
        const std::string name = eq ? std::string(argv[i], size_t(eq - argv[i])) : std::string(argv[i]);
        char why[160];
        if (experiment_set(&experiment, name.c_str(), eq ? eq + 1 : "", why, sizeof why) !=
            EXPERIMENT_SET)
            std::fprintf(stderr, "Model Isinga: %s; ignored\n", why);
    }
    web_prepare(experiment);
    return ising_main();
}
