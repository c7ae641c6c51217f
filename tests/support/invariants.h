// What must hold of the state whenever the program waits for a key.
#pragma once

#include <string>

// Empty when every invariant holds, else one line per violation. Leaves the state as it
// found it.
std::string check_invariants();

// Nonzero when the program waits in the main menu or between two steps of a run: the
// live values were the last thing drawn, in s1. Inside the editor a parameter may be
// half changed (its Enter action still to come), so the invariants are not due there.
int at_main_menu_or_run();
