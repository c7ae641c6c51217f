// Random key sequences that reach every menu, editor field and bound of the program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hosts/headless/headless.h"

// pick(n) returns a choice in 0..n-1. Relaxation runs are kept short by typed-ahead keys
// ending in Esc after every Enter the sequence contains.
std::vector<ScriptKey> fuzz_keys(const std::function<uint32_t(uint32_t)>& pick, size_t max_keys);

// The sequence as a key script that ising-headless reads back.
std::string fuzz_script(const std::vector<ScriptKey>& keys);
