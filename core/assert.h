// Assertions of invariants: checked in the sanitizer build, compiled out elsewhere.
#pragma once

#ifdef ISING_ASSERTS
#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void ising_assert_failed(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, what);
    std::abort();
}

#define ising_assert(c) ((c) ? (void)0 : ising_assert_failed(#c, __FILE__, __LINE__))
#else
#define ising_assert(c) ((void)0)
#endif
