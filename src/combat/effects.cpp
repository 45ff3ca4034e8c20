#include "combat/effects.h"

void spawn_particle(float, float, float, float, float, float, float, float, float, float,
                    float, float, float, float, float, int, int) {}
void update_particles() {}
void update_wall_splats() {}
int throw_projectile(float, float, float, float, float, float, int, int, int) { return -1; }
void update_projectiles() {}
int drop_weapon_item(float, float, float, float, int, int, int, float, float, float) { return -1; }
void update_dropped_weapons() {}
void move_object_debris() {}
