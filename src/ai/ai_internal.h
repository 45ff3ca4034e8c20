// ai_internal.h — the pieces the controller's files share: geometry as a person sees it,
// chances, and the steps each file gives the state machine.
#pragma once
#include <cmath>
#include <cstdint>

#include "ai/ai.h"
#include "base/random.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "world/collision.h"
#include "world/points.h"

namespace ai {

constexpr float PI = 3.141592f;
constexpr float HALF_PI = 1.570796f;
constexpr float EYE = 1.9f;

// Weapons with rules of their own: the pistol objectives treat as the item to deliver
// (kept lowered, never thrown away while calm or alert) and one gun's two fire modes.
constexpr int ITEM_PISTOL = 15, GUN_SINGLE = 4, GUN_AUTO = 16;

// 1 in n: a fresh draw whose remainder is 0.
inline bool chance(int n) { return vond_rand() % n == 0; }

inline bool has(const Human &h, uint16_t bits) { return (h.input & bits) != 0; }
inline void set(Human &h, uint16_t bits) { h.input = (uint16_t)(h.input | bits); }
inline void clear(Human &h, uint16_t bits) { h.input = (uint16_t)(h.input & ~bits); }

inline float wrapped(float a) {
  wrap_angle(&a);
  return a;
}

// Bearing of (px, pz) from s; negative lies toward decreasing yaw.
inline float bearing(const Human &s, float px, float pz) {
  return wrapped(angle_of(s.pos_x - px, s.pos_z - pz) - (s.yaw + PI));
}

inline float ground_distance(const Human &s, float px, float pz) {
  float dx = px - s.pos_x, dz = pz - s.pos_z;
  return sqrtf(dx * dx + dz * dz);
}

inline float distance(const Human &a, const Human &b) {
  float dx = b.pos_x - a.pos_x, dy = b.pos_y - a.pos_y, dz = b.pos_z - a.pos_z;
  return sqrtf(dx * dx + dy * dy + dz * dz);
}

// Elevation of P (feet) from s's feet with the body tilt only, as the eyes scan.
inline float elevation(const Human &s, const Human &p) {
  float h = ground_distance(s, p.pos_x, p.pos_z);
  return wrapped(angle_of(h, s.pos_y - p.pos_y) - (s.tilt + HALF_PI));
}

// Turn toward a bearing, no dead zone.
inline void turn_toward(Human &h, float b) {
  if (b < 0.0f) set(h, INPUT_TURN_LEFT);
  if (b > 0.0f) set(h, INPUT_TURN_RIGHT);
}
inline void pitch_toward(Human &h, float e) {
  if (e > 0.0f) set(h, INPUT_LOOK_UP);
  if (e < 0.0f) set(h, INPUT_LOOK_DOWN);
}

// The eyes of a and b see each other.
inline bool sight_clear(const Human &a, const Human &b) {
  return segment_blocked(Vec3{a.pos_x, a.pos_y + EYE, a.pos_z},
                         Vec3{b.pos_x, b.pos_y + EYE, b.pos_z}) == 0;
}

// A probe d ahead at angle a off the heading, h above the feet.
inline bool probe_solid(const Human &s, float d, float a, float h) {
  return point_in_blocks(s.pos_x + d * sinf(s.yaw + a), s.pos_y + h,
                         s.pos_z + d * cosf(s.yaw + a)) != 0;
}

inline int current_weapon(const Human &h) { return h.weapon[h.slot & 1]; }
inline const WeaponSpec &spec_of(int weapon) {
  static const WeaponSpec none{};
  return weapon >= 0 && weapon < WEAPON_COUNT ? weapon_specs[weapon] : none;
}

// A point index that names a loaded point, else nullptr: a bad reference in a level
// leaves the person standing instead of reading past the table.
inline MapPoint *point_at(int p) {
  int n = point_count < POINT_COUNT ? point_count : POINT_COUNT;
  return p >= 0 && p < n ? &points[p] : nullptr;
}
inline MapPoint *current_point(const Human &h) { return point_at(h.ai_point); }
// value_a of the current point whatever its type; -1 when there is none.
inline int current_action(const Human &h) {
  const MapPoint *p = current_point(h);
  return p ? p->value_a : -1;
}

inline bool valid_person(int j) { return j >= 0 && j < HUMAN_COUNT; }
inline bool alive(const Human &h) { return h.state != HUMAN_FREE && h.state != HUMAN_DEAD; }

// The leader of a follow point: the person created from the point value_b names, or -1.
inline int followed_person(const MapPoint &p) {
  const MapPoint *q = point_at(p.value_b);
  return q && valid_person(q->label) ? q->label : -1;
}

inline void go_to_point(int i, int p) {
  humans[i].ai_point = (int16_t)p;
  ai_wait_count[i] = 0;
}

// Routes and movement.
void route_step(int i);
void return_to_post(int i);
void step_over_check(int i);
void stuck_check(int i);
void combat_movement(int i, float target_distance);
void charge_step(int i);
void random_release(Human &h, int state);
// Aiming, firing and weapons.
float aim_and_fire(int i, float target_distance);  // the yaw error
void ammo_check_calm(int i);
void ammo_check_alert(int i);
void weapon_handling(int i);
void melee_override(int i);

}  // namespace ai
