// The options of the showing programs: the two windows' (ising on Linux, model-isinga.exe)
// and the page's link: the pace, the language and a prepared experiment, read by one
// parser; each program tells a bad one its own way (standard error; a message box where
// there is no console; a line on the page).
#pragma once

#include <string>
#include <vector>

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

// A link's name or value not taken (the page): what is wrong, in one line, and the value
// used instead ("" when the program's own stays).
struct LinkProblem {
    std::string what;
    std::string used;
};

// One of a link's parameters, NAME=VALUE (pace, lang or an experiment's): the name in any
// case, a decimal comma read as the point (1,5 is 1.5, as a Polish hand writes it). A
// value beyond its range is taken, as the editor clamps it, and named with its bound; a
// name or value not understood is named and left out. A later one of a name wins.
void read_link_option(const std::string& arg, ShowOptions* options,
                      std::vector<LinkProblem>* problems);

// The page's line naming the link's problems in `lang`, one a line: text, never markup.
std::string link_problems_line(const std::vector<LinkProblem>& problems, Lang lang);

// The session's parameters as a link's NAME=VALUE, one a line: those of `now` that differ
// from `start` (the program's own), but the magnetisation, which a run changes and a fresh
// start draws anew. What the page starts its next instance with after the program's end.
std::string link_of_session(const Experiment& start, const Experiment& now);
