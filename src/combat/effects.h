// effects.h — particles, wall splats, thrown projectiles, weapons lying about and the
// debris of destroyed objects.
#pragma once
#include <cstdint>

void spawn_particle(float x, float y, float z, float roll, float size, float darkness,
                    float alpha, float vel_x, float vel_y, float vel_z, float roll_speed,
                    float gravity, float growth, float darkness_step, float alpha_step,
                    int life, int texture);
void update_particles();
void update_wall_splats();
int throw_projectile(float x, float y, float z, float yaw, float pitch, float speed, int fuse,
                     int in_use, int kind);
void update_projectiles();
int drop_weapon_item(float x, float y, float z, float facing, int weapon, int mag, int spare,
                     float direction, float speed, float up_speed);
void update_dropped_weapons();
void move_object_debris();
