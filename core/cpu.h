// The processor's abilities, read in one place: whether the vector versions run.
//
// Every fast piece that has a vector version (the step's attempts, the block's draws, the
// marked cells' drawing) asks cpu_vector, and nothing else, which it runs; the results are
// the same either way. The vector versions are built on x86-64 only (ISING_AVX2).
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#define ISING_AVX2 1
#else
#define ISING_AVX2 0
#endif

// True when the vector versions run: built, the processor has AVX2, and the environment
// does not say ISING_VECTOR=0 (so that the tests run the plain versions too). Set at
// start-up; tests may change it between steps.
extern bool cpu_vector;
