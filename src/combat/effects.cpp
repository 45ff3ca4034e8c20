#include "combat/effects.h"

void spawn_particle(float, float, float, float, float, float, float, float, float, float,
                    float, float, float, float, float, int, int) {}
void update_particles() {}
void update_wall_splats() {}
int throw_projectile(float, float, float, float, float, float, int, int, int) { return -1; }
void update_projectiles() {}
void move_object_debris() {}
