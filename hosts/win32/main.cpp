// Entry point of the Windows program (a GUI program: no console window opens with it).
#include <string>

#include <windows.h>

#include "app/program.h"
#include "shell/show_options.h"
#include "app/user_lang.h"
#include "platform/backend.h"
#include "hosts/win32/window.h"

static const char usage[] =
    "usage: model-isinga [--pace N|unlimited] [--lang pl|en] [--PARAMETER VALUE]...\n"
    "  --pace N    runs go N steps a second: 1 2 5 10 20 50 100 200 500 1000,\n"
    "              or unlimited (default: 50)\n"
    "  --lang L    pl or en (default: the Windows interface language)\n"
    "  --lx N --ly N --b 0|1 --f 1|-1 --t T --h H --k K --m M\n"
    "              start with these LX, LY, boundary (1 rigid), coupling (1 ferro),\n"
    "              T, H, K, M, set as the editor's own keys set them\n";

// The user's interface language as a tag ("pl-PL"); empty when Windows names none.
static std::string interface_language_tag()
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    std::string tag;
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                         LOCALE_NAME_MAX_LENGTH, 0) > 0)
        for (const wchar_t* c = name; *c && *c < 128; c++)
            tag += char(*c);
    return tag;
}

// The Windows program's options; a bad one is told (in a message box when the program has
// no console) with the usage, and ends with status 2.
int main(int argc, char** argv)
{
    ShowOptions options;
    std::string why;
    switch (read_show_options(argc, argv, &options, &why)) {
    case OPTIONS_HELP:
        console_write(usage);
        return 0;
    case OPTIONS_VERSION:
        console_write("model-isinga " ISING_VERSION "\n");
        return 0;
    case OPTIONS_BAD:
        console_write(("model-isinga: " + why + "\n" + usage).c_str());
        return 2;
    case OPTIONS_RUN:
        break;
    }
    if (!options.lang_given)
        options.lang = lang_of_tag(interface_language_tag().c_str());
    window_start(options.pace, options.lang, options.experiment);
    return ising_main();
}
