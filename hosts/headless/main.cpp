// Entry point of ising-headless: the program run from a key script, without a window.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hosts/headless/headless.h"
#include "platform/cli.h"
#include "platform/output.h"

// The short form, added to the messages for a missing value and an unknown option; --help prints
// the longer text below instead.
static const char usage[] =
    "usage: ising-headless [--clock N[,M]] [--keys FILE] [--screen FILE.png] [--state FILE.json] "
    "[--save PREFIX] [--record FILE.gif [--pace N]] [--lang pl|en] [--no-vga | --no-driver]";

// Goes to standard output as it stands. Nothing ties it to the parsers, so a new option, key name
// or default has to be entered here by hand as well: the key names come from named_keys in
// keyscript.cpp, the options from the loop in main().
static const char help[] =
    "Usage: ising-headless [OPTION]...\n"
    "Runs the Ising model simulator without a window, from a key script; writes the files\n"
    "asked for when the script runs out while the program waits for a key, or it ends.\n"
    "  --clock N          the clock reads N: a reproducible run (both sources seeded from it)\n"
    "  --clock N,M        the first reading N, the later ones M (as -parametry.txt says)\n"
    "  --keys FILE        the key script ('-' for standard input); without it, no keys\n"
    "  --screen FILE.png  the screen as a 640x480 16-colour PNG\n"
    "  --state FILE.json  the whole simulation state as JSON\n"
    "  --save PREFIX      the results as F12 saves them (PREFIX.png, PREFIX-seria.csv, ...)\n"
    "  --record FILE.gif  the screen at every step and key wait as a GIF (Rec marks spans)\n"
    "  --pace N           the recording's steps a second (default 50)\n"    "  --lang pl|en       the language of the screen and the saved files (default pl)\n"
    "  --no-vga           the adapter is not VGA: the refusal, status 27\n"
    "  --no-driver        the graphics mode fails to open: status 255\n"
    "  --help             this text;  --version  the name and version\n"
    "\n"
    "Key script: tokens separated by white space, '#' to the end of a line a comment.\n"
    "A number 0..255 is that key code, a single letter that character; Esc Enter Space\n"
    "Backspace Tab; Up Down Left Right Home End PgUp PgDn Ins Del F1..F10 give 0 and their\n"
    "scan code; N*TOKEN repeats a token; !TOKEN is typed ahead; Rec starts or ends a span.\n"
    "T+ T- H+ H- T=V H=V change T or H live. The program's keys: Enter run, Space\n"
    "editor, w chart, m reset, Backspace new configuration, Esc end (man ising).\n"
    "Exit status: 0, or the program's own (27 no VGA, 255 no driver); 2 for bad options,\n"
    "an unreadable or bad script, or a file that cannot be written.\n";

// Prints one line on standard error and gives back 2, so that main() can refuse and leave in a
// single return statement.
static int bad(const std::string& message)
{
    std::fprintf(stderr, "ising-headless: %s\n", message.c_str());
    return 2;
}

// Appends the whole stream to *text in blocks. An empty file is no error: it leaves the text
// empty, which parses as a script without keys.
static bool read_all(const std::string& path, std::string* text, std::string* error)
{
    FILE* f = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
    if (!f) {
        *error = "cannot read key script '" + path + "': " + std::strerror(errno);
        return false;
    }
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text->append(buf, n);
    // fread returns 0 both at the end of the input and on a failure; only ferror tells them apart.
    bool ok = !std::ferror(f);
    // Kept before fclose, which may change errno and so spoil the reason given in the message.
    int saved = errno;
    // Standard input was not opened here, so it is left open.
    if (f != stdin)
        std::fclose(f);
    if (!ok) {
        *error = "cannot read key script '" + path + "': " + std::strerror(saved);
        return false;
    }
    return true;
}

// A clock reading: a whole number that fits the 32-bit clock, up to `stop`.
static bool parse_reading(const char* s, char stop, int32_t* value, const char** rest)
{
    char* end;
    // strtoll sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure.
    errno = 0;
    long long v = std::strtoll(s, &end, 10);
    // end == s means there were no digits. The stop test refuses trailing text: "12x" fails with
    // either stop. *value and *rest are written only when all of this passes.
    if (errno || end == s || *end != stop || v < INT32_MIN || v > INT32_MAX)
        return false;
    *value = int32_t(v);
    *rest = end;
    return true;
}

// --clock N, or N,M as the saved parameters give two readings that differ: the first
// reading N, every later one M.
static bool parse_clock(const char* s, HeadlessOptions* options)
{
    const char* rest;
    // Tries the whole text as one number. For "5,7" this stops at the comma, fails and leaves the
    // options untouched, and the two-part form is tried next.
    if (parse_reading(s, '\0', &options->clock, &rest))
        return true;
    options->later_clock_given = true;
    // The order matters: rest is set only once the first reading has passed, and then points at
    // the comma. For "5,7" it gives 5, then rest + 1 gives 7; "5," fails because nothing follows
    // the comma.
    return parse_reading(s, ',', &options->clock, &rest) &&
           parse_reading(rest + 1, '\0', &options->later_clock, &rest);
}

// Works in three stages: the options are gathered, the key script is read and parsed, and the
// output paths are tried; only then does headless_run start. A refusal at any stage returns
// through bad(), so the simulation has not begun when status 2 comes from here.
int main(int argc, char** argv)
{
    // Each name here needs its own branch in the chain below, because the last branch takes
    // whatever is left as "lang".
    static const char* const valued[] = {"clock", "keys", "screen", "state", "save",
                                          "record", "pace", "lang"};
    HeadlessOptions options;
    std::string keys_path;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        // Acts at once: later arguments are not looked at, but a bad one before it has already
        // ended the program.
        if (arg == "--help") {
            std::fputs(help, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::puts("ising-headless " ISING_VERSION);
            return 0;
        }
        std::string name;
        const char* value;
        // Takes &i because the value may be an argument of its own, which the loop must then not
        // read as an option.
        if (valued_option(arg, valued, int(sizeof valued / sizeof *valued), argc, argv, &i,
                          &name, &value)) {
            if (value == nullptr)
                return bad("option '--" + name + "' needs a value; " + usage);
            if (name == "clock") {
                if (!parse_clock(value, &options))
                    return bad("bad clock value '" + std::string(value) + "'");
                options.fixed_clock = true;
            } else if (name == "keys") {
                keys_path = value;
            } else if (name == "screen") {
                options.screen_path = value;
            } else if (name == "state") {
                options.state_path = value;
            } else if (name == "save") {
                options.save_prefix = value;
                // An empty prefix is how HeadlessOptions says that no results are kept, so
                // accepting one would silently drop the request.
                if (options.save_prefix.empty())
                    return bad("option '--save' needs a non-empty prefix");
            } else if (name == "record") {
                options.record_path = value;
                if (options.record_path.empty())
                    return bad("option '--record' needs a file name");
            } else if (name == "pace") {
                // record_begin divides 1000000 by the pace to get a step's time in microseconds,
                // 50 giving 20000, so a recording needs a definite number and the unlimited pace
                // is refused.
                if (!pace_parse(value, &options.record_pace) ||
                    options.record_pace == PACE_UNLIMITED)
                    return bad("bad pace '" + std::string(value) +
                               "': a number of steps a second the window offers");
            } else if (!lang_parse(value, &options.lang)) {
                return bad("bad language '" + std::string(value) + "': pl or en");
            }
        } else if (arg == "--no-vga") {
            options.no_vga = true;
        } else if (arg == "--no-driver") {
            options.no_driver = true;
        } else {
            return bad("unknown option '" + arg + "'; " + usage);
        }
    }
    // Checked after the loop, so the order in which the two were given makes no difference.
    if (options.no_vga && options.no_driver)
        return bad("--no-vga and --no-driver exclude each other");

    std::string error;
    if (!keys_path.empty()) {
        std::string text;
        if (!read_all(keys_path, &text, &error))
            return bad(error);
        if (!parse_key_script(text, &options.keys, &error, &options.record_marks))
            return bad((keys_path == "-" ? std::string("<stdin>") : keys_path) + ": " + error);
    }
    // The outputs are tried before anything runs, so that a long run never ends with
    // nowhere to put its result.
    for (const std::string* path :
         {&options.screen_path, &options.state_path, &options.record_path})
        if (!path->empty())
            if (int err = output_check(*path))
                return bad(output_error(*path, err));
    // The prefix is only the stem of several file names, so its folder is tried rather than a file
    // of that name.
    if (!options.save_prefix.empty())
        if (int err = output_check_folder(options.save_prefix))
            return bad(output_error(options.save_prefix, err));

    return headless_run(options);
}
