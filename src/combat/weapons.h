// weapons.h — the weapon table, firing and bullets.
#pragma once
#include <cstdint>

enum { WEAPON_COUNT = 23, WEAPON_GRENADE = 13, WEAPON_LAUNCHER = 17, WEAPON_SHOTGUN = 19 };

struct WeaponSpec {
  int16_t damage, penetration, shot_interval, bullet_speed, mag_size, reload_time, kick;
  int16_t spread_min, spread_max;
  int16_t grip[3], muzzle[3], eject[3];  // 0.01 units, relative to the eye line
  int16_t pose_mesh, semi_auto, scope, model_texture, model_mesh, model_scale;
  int16_t eject_up, eject_side, sound_clip, sound_volume, silenced;
};
static_assert(sizeof(WeaponSpec) == 29 * 2, "29 signed 16-bit values");

extern const WeaponSpec weapon_specs[WEAPON_COUNT];
extern const char *const weapon_names[WEAPON_COUNT];

enum { BULLET_COUNT = 120, BULLET_LIFE = 40 };

struct Bullet {
  float x, y, z;
  float yaw, pitch;     // direction of flight
  int8_t speed;         // sub-steps of 0.25 units per frame
  int8_t life;          // frames left; 0 = free slot
  uint8_t damage;       // falls as the bullet passes through things
  int8_t penetration;   // passes left
  int8_t last_hit;      // person this bullet last passed through; -1 = none
  int8_t team;          // the shooter's team, never hit
  uint8_t stat;         // 0 not counted, 1 the player's bullet, 2 the player's pellet
};
static_assert(sizeof(Bullet) == 28, "28-byte bullet record");

extern Bullet bullets[BULLET_COUNT];

// The player's hit statistics for the result page.
extern int16_t shots_fired, hits, head_shots, kills;
extern int32_t pellet_hits, pellet_head_shots;

// The weapon handling of person i: firing, throwing, reloading, switching.
void handle_weapon(int i);
int fire_bullet(float x, float y, float z, float yaw, float pitch, int speed, int life,
                int damage, int penetration, int team);
void update_bullets();  // once per frame, after the persons and the projectiles
