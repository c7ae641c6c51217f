// The state as one JSON object (design.md's state dump), written by the back ends that
// hand the state to tools and tests.
#pragma once

#include <cstdio>

// Writes the object and a final newline to f; the caller checks f for errors.
void state_json_write(FILE* f);
