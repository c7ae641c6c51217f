// The processor's abilities, read in one place: whether the vector versions run.
//
// Every fast piece that has a vector version (the step's attempts, the block's draws, the
// marked cells' drawing) asks cpu_vector, and nothing else, which it runs; the results are
// the same either way. The vector versions are built on x86-64 (ISING_AVX2) and in the
// page's build with WebAssembly's 128-bit vectors (ISING_WASM_SIMD, -msimd128).
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#define ISING_AVX2 1
#else
#define ISING_AVX2 0
#endif

#if defined(__EMSCRIPTEN__) && defined(__wasm_simd128__)
#define ISING_WASM_SIMD 1
#else
#define ISING_WASM_SIMD 0
#endif

// Whether this build has vector versions at all.
#define ISING_VECTORS (ISING_AVX2 || ISING_WASM_SIMD)

// True when the vector versions run: built, the processor has AVX2 (a page built with
// them is loaded only where the browser has WebAssembly's vectors), and the environment
// does not say ISING_VECTOR=0 (so that the tests run the plain versions too). Set at
// start-up; tests may change it between steps.
extern bool cpu_vector;
