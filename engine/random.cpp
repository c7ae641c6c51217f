// Placeholder until its subsystem lands.
#include "engine/random.h"

void seed_random() {}
void srand_is(uint16_t) {}
int16_t rand_is() { return 0; }
int16_t random_index(int16_t) { return 1; }
double gen() { return 0.0; }
