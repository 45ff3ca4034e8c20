#include "combat/human.h"

#include <cmath>

Human humans[HUMAN_COUNT];
int32_t player_index = -1;
const PersonKind person_kinds[PERSON_KIND_COUNT] = {};
NoiseEvent noise_events[NOISE_COUNT];

void post_noise(float, float, float, float, uint8_t) {}
void wrap_angle(float *) {}
float angle_of(float y, float x) { return (y == 0.0f && x == 0.0f) ? 0.0f : atan2f(y, x); }
void update_humans() {}
