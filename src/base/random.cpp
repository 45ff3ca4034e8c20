/*
 * Holds the single generator state, 1 until seeded; each draw returns its bits 16 to 30.
 */
#include "base/random.h"

static uint32_t rand_state = 1;

void vond_srand(uint32_t seed) { rand_state = seed; }
int vond_rand() {
  rand_state = rand_state * 214013u + 2531011u;
  return (int)((rand_state >> 16) & 0x7FFF);
}
uint32_t vond_rand_state() { return rand_state; }
