// Entry point of the window program: its options, then the window.
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/show_options.h"
#include "app/user_lang.h"
#include "hosts/sdl/identity.h"
#include "hosts/sdl/window.h"

// Turns the command line into one set of options, then either answers on the terminal or hands the
// pace, language and experiment to the window. Help and version go to standard output with status
// 0, a refused option to standard error with status 2. These three end before the window's class
// is set or window_run is called.
static const char help[] =
    "usage: ising [--pace N|unlimited] [--lang pl|en] [--PARAMETER VALUE]... [--help]\n"
    "\n"
    "The 2-D Ising model relaxed by the Metropolis method, shown live in a window.\n"
    "\n"
    "options:\n"
    "  --pace N    runs go N steps a second: 1 2 5 10 20 50 100 200 500 1000,\n"
    "              or unlimited: as fast as the machine goes (default: 50)\n"
    "  --lang L    the screen in pl or en (default: the locale's language)\n"
    "  --lx N --ly N --b 0|1 --f 1|-1 --t T --h H --k K --m M\n"
    "              start with these LX, LY, boundary (1 rigid), coupling (1 ferro),\n"
    "              T, H, K, M, set as the editor's own keys set them\n"
    "  --help, --version   this text; the program's name and version\n"
    "main menu:  Enter    run up to K steps (Esc stops the run)\n"
    "            Space    parameter editor\n"
    "            m        restart the means, Chi, histogram and step count\n"
    "            w        next chart (M, correlation X, Y, histogram)\n"
    "            Backspace  new random configuration\n"
    "            Esc      end the program\n"
    "editor:     x y b f t h k m choose a parameter, the arrows change it,\n"
    "            Enter confirms it, Esc leaves the editor\n"
    "any time:   + and -  (also on the keypad) a faster or slower pace\n"
    "            F1       every key on the screen;  F2  Polish or English\n"
    "            F11      full screen on and off;  F9  record a GIF here, F9 stops\n"
    "            F12      save the screen and its data here (see man ising)\n";

// Gives back the exit status instead of exiting, so that main can report and end in one return.
static int bad(const std::string& message)
{
    std::fprintf(stderr, "ising: %s; see 'ising --help'\n", message.c_str());
    return 2;
}

int main(int argc, char** argv)
{
    ShowOptions options;
    std::string why;
    switch (read_show_options(argc, argv, &options, &why)) {
    case OPTIONS_HELP:
        std::fputs(help, stdout);
        return 0;
    case OPTIONS_VERSION:
        std::printf("ising %s\n", ISING_VERSION);
        return 0;
    case OPTIONS_BAD:
        return bad(why);
    // The one case that goes on past the switch.
    case OPTIONS_RUN:
        break;
    }
    // Only without --lang: otherwise the locale's language would replace the one the user asked
    // for.
    if (!options.lang_given)
        options.lang = lang_of_tag(locale_messages_tag());
    // Has to precede window_run, whose detect() starts SDL's video.
    window_class_set();
    // Comes back only when no display was found, with ising_main's status; once the window serves,
    // the process ends through end_process.
    return window_run(options.pace, options.lang, options.experiment);
}
