// The state as one JSON object (ising-headless --state, docs/headless.md), written by
// the back ends that hand the state to tools and tests.
#pragma once

#include <cstdio>
#include <string>

// The object and a final newline.
std::string state_json();

// The same written to f; the caller checks f for errors.
void state_json_write(FILE* f);
