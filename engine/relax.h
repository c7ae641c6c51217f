// One Metropolis relaxation step with its running chart segment.
#pragma once

#include <cstdint>

void relaks();

// Whether attempts are made eight at a time (when the processor can): the same results
// either way.
extern bool proby_wektorem;

// The acceptance threshold of a factor p: the smallest generator value x with
// !(p > gen_u(x)), so that "p > gen()" holds exactly when gen's x is below it.
uint32_t prog_x(long double p);
