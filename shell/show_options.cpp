// The window programs' options (see show_options.h).
#include "shell/show_options.h"

#include <cstdio>
#include <cstring>

#include "platform/cli.h"

// Arguments are read left to right and the first bad one ends the reading, so "--foo --help"
// reports --foo while "--help --foo" asks for help. Options read before a failure stay in
// *options.
OptionsRead read_show_options(int argc, char** argv, ShowOptions* options, std::string* why)
{
    static const char* const pace_name[] = {"pace"};
    static const char* const lang_name[] = {"lang"};
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (arg == "--help")
            return OPTIONS_HELP;
        if (arg == "--version")
            return OPTIONS_VERSION;
        std::string name;
        const char* value;
        // The three tries exclude one another, as each runs only when those before it failed. They
        // share i, so a value given as the next argument can be stepped over.
        const bool pace = valued_option(arg, pace_name, 1, argc, argv, &i, &name, &value);
        const bool lang = !pace && valued_option(arg, lang_name, 1, argc, argv, &i, &name, &value);
        const bool param = !pace && !lang &&
            valued_option(arg, experiment_names, EXPERIMENT_PARAMS, argc, argv, &i, &name, &value);
        // Must come before value is looked at, which has no initial value of its own. An empty
        // argument counts as unexpected, not as an option.
        if (!pace && !lang && !param) {
            *why = arg.compare(0, 1, "-") == 0 ? "unknown option '" + arg + "'"
                                               : "unexpected argument '" + arg + "'";
            return OPTIONS_BAD;
        }
        if (value == nullptr) {
            *why = "option '--" + name + "' needs a value";
            return OPTIONS_BAD;
        }
        if (pace && !pace_parse(value, &options->pace)) {
            *why = "bad pace '" + std::string(value) +
                   "': one of 1 2 5 10 20 50 100 200 500 1000 steps a second, or unlimited";
            return OPTIONS_BAD;
        }
        if (lang && !lang_parse(value, &options->lang)) {
            *why = "bad language '" + std::string(value) + "': pl or en";
            return OPTIONS_BAD;
        }
        if (lang)
            options->lang_given = true;
        char line[160];
        double checked;
        if (param && !experiment_value(name.c_str(), value, &checked, line, sizeof line)) {
            *why = line;
            return OPTIONS_BAD;
        }
        // The value passed experiment_value just above, so no buffer for a reason is given and the
        // result is not looked at.
        if (param)
            experiment_set(&options->experiment, name.c_str(), value, nullptr, 0);
    }
    return OPTIONS_RUN;
}

static std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

void read_link_option(const std::string& arg, ShowOptions* options,
                      std::vector<LinkProblem>* problems)
{
    // Splits at the first '=', so a later one belongs to the value. Without any, the whole
    // argument is the name and the value is empty.
    const size_t eq = arg.find('=');
    const std::string name = lower(arg.substr(0, eq));
    std::string value = eq == std::string::npos ? "" : arg.substr(eq + 1);
    if (name == "pace" || name == "lang") {
        const bool good = name == "pace" ? pace_parse(value.c_str(), &options->pace)
                                         : lang_parse(value.c_str(), &options->lang);
        if (good && name == "lang")
            options->lang_given = true;
        if (!good)
            problems->push_back({"bad value '" + value + "' for " + name +
                                     (name == "pace" ? ": 1..1000 or unlimited" : ": pl or en"),
                                 ""});
        return;
    }
    // Only an experiment's value gets here, and it must be changed before both calls below read
    // it: "1,5" becomes "1.5".
    for (char& c : value)
        if (c == ',')
            c = '.';
    char why[160];
    if (experiment_set(&options->experiment, name.c_str(), value.c_str(), why, sizeof why) !=
        EXPERIMENT_SET) {
        problems->push_back({why, ""});
        return;
    }
    double v;
    // The experiment has already taken the value here, so a refusal only adds a report. It relies
    // on v being filled in even then, as the bound is worked out from it.
    if (!experiment_value(name.c_str(), value.c_str(), &v, why, sizeof why)) {
        char bound[32];
        std::snprintf(bound, sizeof bound, "%g", experiment_bounded(name.c_str(), v));
        problems->push_back({why, bound});
    }
}

std::string link_problems_line(const std::vector<LinkProblem>& problems, Lang lang)
{
    std::string line;
    for (const LinkProblem& p : problems) {
        if (!line.empty())
            line += '\n';
        line += text_in(TX_PAGE_LINK_PROBLEM, lang) + p.what;
        // An empty used is what marks a parameter as ignored.
        line += p.used.empty() ? std::string(text_in(TX_PAGE_LINK_IGNORED, lang))
                               : text_in(TX_PAGE_LINK_USED, lang) + p.used;
    }
    return line;
}

std::string link_of_session(const Experiment& start, const Experiment& now)
{
    std::string link;
    for (int i = 0; i < EXPERIMENT_PARAMS; i++) {
        // The values are compared exactly, before rounding, so a difference too small for three
        // decimals still gives a line.
        if (std::strcmp(experiment_names[i], "m") == 0 || now.value[i] == start.value[i])
            continue;
        char v[32];
        std::snprintf(v, sizeof v, "%.3f", now.value[i]); // the editor's finest step
        std::string value = v;
        // The fixed three decimals guarantee a point, which stops the trimming: 2.5 goes "2.500"
        // to "2.5", and 100 goes "100.000" to "100." and then loses the point.
        value.erase(value.find_last_not_of('0') + 1);
        if (value.back() == '.')
            value.pop_back();
        // A tiny negative such as -0.0001 prints as "-0.000" and is trimmed to "-0".
        if (value == "-0")
            value = "0";
        link += std::string(experiment_names[i]) + "=" + value + "\n";
    }
    return link;
}
