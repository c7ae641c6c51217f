// The one reading of the processor's abilities.
#include "core/cpu.h"

#include <cstdlib>
#include <cstring>

// Called during static initialisation, before which the processor's features are not
// known unless asked for.
static bool vector_on()
{
    const char* env = std::getenv("ISING_VECTOR");
    if (env && std::strcmp(env, "0") == 0)
        return false;
#if ISING_AVX2
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#elif ISING_WASM_SIMD
    return true;
#else
    return false;
#endif
}

bool cpu_vector = vector_on();
