// dropped_weapons.cpp — weapons thrown down or lying about: they fall in two half-steps a
// frame until something is under them, and a person with an empty hand who walks over
// one takes it.
#include "combat/dropped_weapons.h"

#include <cmath>

#include "combat/effects.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "world/collision.h"

DroppedWeapon dropped_weapons[DROPPED_WEAPON_COUNT];

int drop_weapon_item(float x, float y, float z, float facing, int weapon, int mag, int spare,
                     float direction, float speed, float up_speed) {
  for (int i = 0; i < DROPPED_WEAPON_COUNT; i++) {
    DroppedWeapon &d = dropped_weapons[i];
    if (d.weapon != 0) continue;
    d.x = x;
    d.y = y;
    d.z = z;
    d.facing = facing;
    d.vel_x = sinf(direction) * speed;
    d.vel_z = cosf(direction) * speed;
    d.vel_y = up_speed;
    d.falling = 1;
    // An id outside the weapon table would index it later: such a weapon is not laid down
    // (the slot stays free, as it does for id 0).
    d.weapon = (weapon > 0 && weapon < WEAPON_COUNT) ? (int8_t)weapon : 0;
    d.mag = (uint8_t)mag;
    d.spare = (uint8_t)spare;
    return i;
  }
  return -1;
}

namespace {

void fall(DroppedWeapon &d) {
  for (int s = 0; s < 2; s++) {
    float ox = d.x, oz = d.z;
    d.y += d.vel_y * 0.5f;
    d.x += d.vel_x * 0.5f;
    d.z += d.vel_z * 0.5f;
    if (point_in_blocks(d.x, d.y, d.z)) {
      d.x = ox;
      d.z = oz;
    }
    if (point_in_blocks(d.x, d.y - 0.08f, d.z)) {
      d.falling = 0;
      return;
    }
    d.vel_y -= 0.015f;
    if (d.vel_y < -0.18f) d.vel_y = -0.18f;
    d.vel_x *= 0.98f;
    d.vel_z *= 0.98f;
  }
}

void offer(DroppedWeapon &d) {
  for (int j = 0; j < HUMAN_COUNT; j++) {
    Human &h = humans[j];
    if (h.state != HUMAN_READY) continue;
    int s = h.slot ? 1 : 0;
    if (h.weapon[s] != 0 || person_class(h.kind) == CLASS_MELEE) continue;
    float dx = d.x - h.pos_x, dz = d.z - h.pos_z;
    float dy = d.y - h.pos_y;
    if (!(sqrtf(dx * dx + dz * dz) < 0.38f) || !(dy > -0.1f && dy < 2.0f)) continue;
    h.weapon[s] = d.weapon;
    h.mag[s] = d.mag;
    h.spare[s] = d.spare;
    d.weapon = 0;
    h.state = HUMAN_SWITCHING;  // the weapon is brought up
    h.state_timer = 0;
    return;
  }
}

}  // namespace

void update_dropped_weapons() {
  for (DroppedWeapon &d : dropped_weapons) {
    if (d.weapon == 0) continue;
    if (d.falling) fall(d);
    offer(d);
  }
}
