// Test helper: the state as the headless tool's --state writes it, as text.
#pragma once

#include <string>

#include "app/state_json.h"

// The same text as --state writes: the JSON as a string, so no temporary file (the Windows
// build's tmpfile() fails at times when test processes run side by side under wine).
inline std::string state_text()
{
    return state_json();
}
