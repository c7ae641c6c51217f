// What must hold of the state whenever the program waits for a key.
#pragma once

#include <string>

// Empty when every invariant holds, else one line per violation. Leaves the state as it
// found it.
std::string check_invariants();
