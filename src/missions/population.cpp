// population.cpp — a level's persons, weapons lying about and breakable objects, placed
// from its points at mission start, and the person skins that the placed persons need.
#include "missions/population.h"

#include <cmath>
#include <cstring>

#include "base/random.h"
#include "combat/dropped_weapons.h"
#include "combat/effects.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "resources/resources.h"
#include "world/collision.h"
#include "world/points.h"

namespace {

// Every weapon number taken from a point or a person kind is checked against the weapon_specs
// table before use. A failing number makes place_weapon and place_random_weapon skip the point,
// and makes spawn_human use weapon 0 instead.
bool valid_weapon(int w) { return w >= 0 && w < WEAPON_COUNT; }

void place_person(MapPoint &p) {
  // A template reference that matched no label, or points outside the table, make the
  // point absent; so do kinds outside the kind table.
  if (p.value_a < 0 || p.value_a >= point_count) return;
  const MapPoint &t = points[p.value_a];
  // Only the low byte counts, and it is read signed: a value_a of 0x1FF gives kind -1, which the
  // check below rejects.
  int kind = (int8_t)(t.value_a & 0xFF);
  int team = (int8_t)(t.value_b & 0xFF);
  if (kind < 0 || kind >= PERSON_KIND_COUNT) return;
  // For a non-negative vond_rand, each offset falls in -100..100 (heading -80..80). That is at
  // most 0.01 on x and z, and about 0.8 degrees of heading (80 × 0.0001745329 rad). The point is
  // also raised 0.01 on y.
  int r1 = vond_rand(), r2 = vond_rand(), r3 = vond_rand();
  int h = spawn_human(p.x + (float)(r3 % 201 - 100) * 0.0001f, p.y + 0.01f,
                      p.z + (float)(r2 % 201 - 100) * 0.0001f,
                      p.heading + (float)(r1 % 161 - 80) * 0.0001745329f, kind, team, -1, -1,
                      p.value_b);
  if (h < 0) return;  // the person table is full: the point is left as it is
  // A one-weapon point empties the record's second weapon entry (index 1) after spawn_human has
  // filled both.
  if (p.type == POINT_PERSON_ONE_WEAPON) {
    humans[h].weapon[1] = 0;
    humans[h].mag[1] = 0;
    humans[h].spare[1] = 0;
  }
  // Label 0 marks the player, so it must be tested before the label is overwritten with the new
  // record's index. A point whose spawn failed keeps its label.
  if (p.label == 0) player_index = h;
  p.label = (int16_t)h;
}

// The point's value_b low byte is the round count (0..255), split into a magazine and spares. With
// mag_size 30, 75 rounds give mag 30 and spare 45, and 20 rounds give mag 20 and spare 0.
void place_weapon(const MapPoint &p) {
  int w = (int8_t)(p.value_a & 0xFF);
  if (!valid_weapon(w)) return;
  int rounds = (uint8_t)(p.value_b & 0xFF);
  int slot = drop_weapon_item(p.x, p.y, p.z, p.heading, w, 0, rounds, 0, 0, 0);
  if (slot < 0) return;
  int m = weapon_specs[w].mag_size;
  if (rounds < m) {
    dropped_weapons[slot].mag = (uint8_t)rounds;
    dropped_weapons[slot].spare = 0;
  } else {
    dropped_weapons[slot].mag = (uint8_t)m;
    dropped_weapons[slot].spare = (uint8_t)(rounds - m);
  }
}

// Picks value_a or value_b on the parity of one vond_rand draw. The whole values are used, not
// their low bytes. The counts passed after the weapon are its mag_size and twice it, so mag_size
// 30 passes 30 and 60.
void place_random_weapon(const MapPoint &p) {
  int w = (vond_rand() % 2 == 0) ? p.value_a : p.value_b;
  if (!valid_weapon(w)) return;
  uint8_t m = (uint8_t)(weapon_specs[w].mag_size & 0xFF);
  drop_weapon_item(p.x, p.y, p.z, p.heading, w, m, (uint8_t)(2 * m), 0, 0, 0);
}

}  // namespace

// Takes the first record whose state is HUMAN_FREE. It sets pitch to -30 degrees (π/6) and health
// and skill from the kind, and stores route_point as ai_point.
int spawn_human(float x, float y, float z, float heading, int kind, int team, int weapon_a,
                int weapon_b, int route_point) {
  if (kind < 0 || kind >= PERSON_KIND_COUNT) return -1;
  const PersonKind &k = person_kinds[kind];
  if (weapon_a == -1) weapon_a = k.weapon_a;
  if (weapon_b == -1) weapon_b = k.weapon_b;
  // Any other out-of-range weapon, including a kind's own, becomes weapon 0, so weapon_specs below
  // is always indexed in range.
  if (!valid_weapon(weapon_a)) weapon_a = 0;
  if (!valid_weapon(weapon_b)) weapon_b = 0;
  for (int i = 0; i < HUMAN_COUNT; i++) {
    Human &h = humans[i];
    if (h.state != HUMAN_FREE) continue;
    float kick = h.weapon_kick;  // the only field a new person inherits
    // Every field not set below starts as zero bytes.
    memset(&h, 0, sizeof h);
    h.weapon_kick = kick;
    h.pos_x = x;
    h.pos_y = y;
    h.pos_z = z;
    h.yaw = heading;
    h.body_yaw = heading;
    h.pitch = -0.5235987f;
    h.state = HUMAN_READY;
    h.kind = (int8_t)kind;
    h.team = (int8_t)team;
    h.health = k.health;
    h.slot = 1;
    const int w[2] = {weapon_a, weapon_b};
    // Each entry gets a full magazine plus two more as spares: mag_size 8 gives mag 8 and spare
    // 16.
    for (int s = 0; s < 2; s++) {
      h.weapon[s] = (int8_t)w[s];
      h.mag[s] = (uint8_t)weapon_specs[w[s]].mag_size;
      h.spare[s] = (uint8_t)(2 * weapon_specs[w[s]].mag_size);
    }
    h.skill = (int8_t)k.skill;
    h.ai_point = (int16_t)route_point;
    h.hit_from = -180;
    return i;
  }
  return -1;
}

// A slot counts as free while its durability is 0. The slot's durability is set from the kind
// last, so a kind with durability 0 leaves the slot free for the next call.
int spawn_object(float x, float y, float z, float heading, int kind, int drop) {
  if (kind < 0 || kind >= OBJECT_KIND_COUNT) return -1;
  for (int i = 0; i < OBJECT_COUNT; i++) {
    PlacedObject &o = placed_objects[i];
    if (o.durability != 0) continue;
    const ObjectKind &k = object_kinds[kind];
    if (drop) {
      // Casts a segment 100 units straight down. On a hit the object sits on the hit point, raised
      // by size × 0.01 (size 50 puts it 0.5 above). With no hit it stays where it was given.
      Vec3 a = {x, y, z}, b = {x, y - 100.0f, z}, hit = {x, y, z};
      if (segment_first_hit(a, b, &hit) >= 0) {
        x = hit.x;
        y = hit.y + (float)k.size * 0.01f;
        z = hit.z;
      }
    }
    o.x = x;
    o.y = y;
    o.z = z;
    o.tumble = 0.0f;
    o.heading = heading;
    // For a non-negative vond_rand: tumble spin is -20..20, heading spin -10..10, sideways debris
    // speeds -3..3, and upward speed debris_lift..debris_lift+2.
    o.spin_tumble = (int8_t)(vond_rand() % 41 - 20);
    o.spin_heading = (int8_t)(vond_rand() % 21 - 10);
    o.debris_vx = (int8_t)(vond_rand() % 7 - 3);
    o.debris_vy = (int8_t)(vond_rand() % 3 + k.debris_lift);
    o.debris_vz = (int8_t)(vond_rand() % 7 - 3);
    o.durability = k.durability;
    o.kind = (int8_t)kind;
    return i;
  }
  return -1;
}

// Template points read by place_person are found by index, so they are never placed themselves and
// may sit anywhere in the table.
void populate_mission() {
  for (int i = 0; i < point_count; i++) {
    MapPoint &p = points[i];
    switch (p.type) {
      case POINT_PERSON:
      case POINT_PERSON_ONE_WEAPON:
        place_person(p);
        break;
      case POINT_WEAPON:
        place_weapon(p);
        break;
      case POINT_RANDOM_WEAPON:
        place_random_weapon(p);
        break;
      case POINT_OBJECT:
        // The label becomes the object slot, or -1 when the kind is unknown or all slots are
        // taken.
        p.label = (int16_t)spawn_object(p.x, p.y, p.z, p.heading, (int8_t)(p.value_a & 0xFF),
                                        (int8_t)(p.value_b & 0xFF));
        break;
      default:
        break;
    }
  }
  // Must follow the loop: skins are chosen from the persons now in the table.
  load_person_skins();
}

void load_person_skins() {
  // 255 in every byte marks a skin with no texture loaded.
  memset(skin_texture_id, 255, sizeof skin_texture_id);
  // All ten skin texture slots are released before the scan below looks for entries of
  // texture_table that are 0.
  for (int j = 0; j < 10; j++) release_texture(SKIN_TEXTURE_FIRST + j);
  for (int i = 0; i < HUMAN_COUNT; i++) {
    if (humans[i].state == HUMAN_FREE) continue;
    int kind = humans[i].kind;
    if (kind < 0 || kind >= PERSON_KIND_COUNT) continue;
    int s = person_kinds[kind].skin;
    // A skin already given a slot is skipped, so persons sharing a skin share one texture. At most
    // ten distinct skins get one. Later ones keep 255.
    if (s < 0 || s >= SKIN_COUNT || skin_texture_id[s] != 255) continue;
    int j = 0;
    while (j < 10 && texture_table[SKIN_TEXTURE_FIRST + j] != 0) j++;
    if (j == 10) continue;
    // A skin that does not load leaves its slot empty for the next skin to try.
    load_texture(SKIN_TEXTURE_FIRST + j, skin_files[s], 2);
    skin_texture_id[s] = (uint8_t)(SKIN_TEXTURE_FIRST + j);
  }
}
