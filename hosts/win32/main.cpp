// Entry point of the Windows program (a GUI program: no console window opens with it).
#include <string>

#include "app/program.h"
#include "platform/backend.h"
#include "platform/cli.h"
#include "platform/pace.h"
#include "platform/texts.h"
#include "hosts/win32/window.h"

// --pace N|unlimited and --lang pl|en, as the Linux window takes them; a bad one is
// told (in a message box, the program having no console) and ends with status 2.
int main(int argc, char** argv)
{
    static const char* const names[] = {"pace", "lang"};
    int pace = PACE_DEFAULT;
    Lang lang = LANG_PL;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i], name;
        const char* value;
        bool known = valued_option(arg, names, 2, argc, argv, &i, &name, &value);
        bool good = known && value != nullptr &&
                    (name == "pace" ? pace_parse(value, &pace) : lang_parse(value, &lang));
        if (!good) {
            console_write(("model-isinga: bad option '" + arg +
                           "': --pace 1..1000|unlimited, --lang pl|en").c_str());
            return 2;
        }
    }
    window_start(pace, lang);
    return ising_main();
}
