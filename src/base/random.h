// random.h — the program's one random generator, 0..32767. The classic C-runtime linear
// congruential generator, so a run replays the same on every platform from its seed.
#pragma once
#include <cstdint>

enum { VOND_RAND_MAX = 32767 };
void vond_srand(uint32_t seed);
int vond_rand();
uint32_t vond_rand_state();  // for replays and checksums
