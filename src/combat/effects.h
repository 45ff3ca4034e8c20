// effects.h — particles, wall splats, thrown projectiles, weapons lying about and the
// debris of destroyed objects.
#pragma once
#include <cstdint>

enum { PARTICLE_COUNT = 220, WALL_SPLAT_COUNT = 12, PROJECTILE_COUNT = 24 };

// Particle texture slots.
enum { TEX_SMOKE = 12, TEX_MUZZLE_FLASH = 13, TEX_BLOOD = 14, TEX_CASING = 15 };

struct Particle {
  float x, y, z;
  float roll;     // turn of the sprite about the view axis
  float size;     // half the edge length
  uint8_t darkness;  // tinted grey 255 - darkness
  uint8_t alpha;
  float vel_x, vel_y, vel_z;
  float gravity;     // added to vel_y every frame
  float roll_speed;  // added to roll every frame
  float growth;      // added to size every frame
  int8_t darkness_step;
  int8_t alpha_step;
  uint8_t life;  // 0 free; 255 no time limit (ends only by fading)
  uint8_t texture;
};

struct WallSplat {
  float pos[3];
  float vel[3];
  float axis_u[3], axis_v[3];  // unit vectors in the face plane spanning the quad
  float size;                  // half extent along each axis
  float size_step;
  uint8_t alpha;
  int8_t alpha_step;
  uint8_t texture;
  int16_t life;   // 0 free, -1 no time limit
  int16_t delay;  // frames before fading starts
};

struct Projectile {
  float x, y, z;
  float vel_x, vel_y, vel_z;
  float spin;  // thrower's yaw + pi, for drawing
  uint8_t in_use;
  uint8_t fuse;       // frames left
  uint8_t by_player;  // 1: thrown by the player (its blast kills count)
  int8_t kind;        // WEAPON_GRENADE or WEAPON_LAUNCHER
  uint8_t arm_count;  // frames flown, counted up to 3 (launcher contact fuse)
};

extern Particle particles[PARTICLE_COUNT];
extern WallSplat wall_splats[WALL_SPLAT_COUNT];
extern Projectile projectiles[PROJECTILE_COUNT];

void spawn_particle(float x, float y, float z, float roll, float size, float darkness,
                    float alpha, float vel_x, float vel_y, float vel_z, float roll_speed,
                    float gravity, float growth, float darkness_step, float alpha_step,
                    int life, int texture);
void update_particles();
// velocity may be null (the splat stays put); angle turns the quad about the normal.
void place_wall_splat(const float point[3], const float *velocity, const float normal[3],
                      float angle, float size, float size_step, int alpha, int alpha_step,
                      int texture, int life, int delay);
void update_wall_splats();  // only while blood is on
int throw_projectile(float x, float y, float z, float yaw, float pitch, float speed, int fuse,
                     int in_use, int kind);
void update_projectiles();
int drop_weapon_item(float x, float y, float z, float facing, int weapon, int mag, int spare,
                     float direction, float speed, float up_speed);
void update_dropped_weapons();
void move_object_debris();

// The particle catalogue: every sprite effect the game makes, one call each. Random
// values are drawn in the order of spawn_particle's arguments. s is a bullet's step
// vector, a the aim direction.
void emit_muzzle_flash(float x, float y, float z, int damage);
void emit_silenced_flash(float x, float y, float z);
void emit_muzzle_smoke(float x, float y, float z, int damage, const float a[3]);
void emit_muzzle_smoke_fast(float x, float y, float z, int damage, const float a[3]);
void emit_casing(float x, float y, float z, int damage, const float vel[3]);
void emit_blood_puff(float x, float y, float z, const float s[3], bool head);
void emit_blood_drop(float x, float y, float z);
void emit_blood_exit(float x, float y, float z, const float s[3]);
void emit_dust_puff(float x, float y, float z, const float s[3]);
void emit_object_chips(float x, float y, float z, const float s[3], bool forward);
void emit_wall_dust(float x, float y, float z, const float s[3]);
void emit_wall_dust_through(float x, float y, float z, const float s[3]);
void emit_wall_impact(float x, float y, float z, const float s[3], bool forward);
void emit_bite_blood(float x, float y, float z);   // one puff; a bite makes three
void emit_robot_smoke(float x, float y, float z);  // one puff; a robot at rest makes three
void emit_blast_flash(float x, float y, float z);
void emit_blast_dark_smoke(float x, float y, float z);
void emit_blast_smoke(float x, float y, float z);
void emit_blast_smoke_spin(float x, float y, float z, float roll_speed);
void emit_blast_ring(float x, float y, float z);
void emit_blast_blood(float x, float y, float z);
void emit_blast_dust(float x, float y, float z);
void emit_blast_chips(float x, float y, float z);
void emit_launcher_trail(float x, float y, float z);
