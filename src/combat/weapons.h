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

// The weapon handling of person i: firing, throwing, reloading, switching.
void handle_weapon(int i);
int fire_bullet(float x, float y, float z, float yaw, float pitch, int speed, int life,
                int damage, int penetration, int team);
void update_bullets();
