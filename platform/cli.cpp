// The programs' command lines: "--NAME VALUE" and "--NAME=VALUE" read alike.
#include "platform/cli.h"

// Tries the names in order and returns at the first match; without one, *i, *name and *value stay
// untouched.
bool valued_option(const std::string& arg, const char* const* names, int n, int argc,
                   const char* const* argv, int* i, std::string* name, const char** value)
{
    for (int k = 0; k < n; k++) {
        const std::string option = std::string("--") + names[k];
        if (arg == option) {
            *name = names[k];
            *value = *i + 1 < argc ? argv[++*i] : nullptr;
            return true;
        }
        // Comparing through the '=' keeps "--sizes=3" from matching "size"; "--size=" gives an
        // empty value, not null.
        if (arg.compare(0, option.size() + 1, option + "=") == 0) {
            *name = names[k];
            *value = argv[*i] + option.size() + 1;
            return true;
        }
    }
    return false;
}
