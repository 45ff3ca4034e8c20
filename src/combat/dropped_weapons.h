// dropped_weapons.h — weapons lying about: thrown down, falling, lying, picked up.
// drop_weapon_item and update_dropped_weapons are declared in effects.h.
#pragma once
#include <cstdint>

enum { DROPPED_WEAPON_COUNT = 200 };

struct DroppedWeapon {
  float x, y, z;
  float facing;  // for drawing
  float vel_x, vel_y, vel_z;
  int8_t weapon;  // 0 = free slot
  uint8_t mag;
  uint8_t spare;
  uint8_t falling;  // 1 until it lies on something
};

extern DroppedWeapon dropped_weapons[DROPPED_WEAPON_COUNT];
