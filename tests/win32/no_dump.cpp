// The headless back end's file writers in the Windows test build, which has no libpng
// (Debian has none for mingw); no test there writes files.
#include <string>

#include "hosts/headless/headless.h"

bool write_screen_png(const std::string& path, std::string* error)
{
    *error = "cannot write screen '" + path + "': not in the Windows test build";
    return false;
}

bool write_state_json(const std::string& path, std::string* error)
{
    *error = "cannot write state '" + path + "': not in the Windows test build";
    return false;
}
