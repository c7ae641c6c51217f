// The options of the two window programs (ising on Linux, model-isinga.exe): the pace, the
// language and a prepared experiment, read by one parser; each program tells a bad one
// its own way (standard error; a message box where there is no console).
#pragma once

#include <string>

#include "app/experiment.h"
#include "shell/pace.h"
#include "platform/texts.h"

struct ShowOptions {
    int pace = PACE_DEFAULT;
    Lang lang = LANG_PL;
    bool lang_given = false; // --lang: otherwise the user's language (app/user_lang.h)
    Experiment experiment;
};

enum OptionsRead {
    OPTIONS_RUN,     // start with *options
    OPTIONS_HELP,    // --help
    OPTIONS_VERSION, // --version
    OPTIONS_BAD,     // *why says what is wrong, in one line
};

// --pace N|unlimited, --lang pl|en, --lx N ... --m M (app/experiment.h), each as
// "--name value" or "--name=value"; a later one of a name wins.
OptionsRead read_show_options(int argc, char** argv, ShowOptions* options, std::string* why);
