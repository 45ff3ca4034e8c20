// points.cpp — the level's point file and message file, and the population of a level
// with persons, weapons lying about and breakable objects.
#include "world/points.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "combat/dropped_weapons.h"
#include "combat/effects.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "platform/platform.h"
#include "render/text.h"
#include "resources/resources.h"
#include "shell/frame_loop.h"
#include "shell/random.h"
#include "world/collision.h"

MapPoint points[POINT_COUNT];
int32_t point_count = 0;
int32_t objective_start[3] = {-1, -1, -1};
char mission_messages[MESSAGE_LINES][MESSAGE_LINE_SIZE];
PlacedObject placed_objects[OBJECT_COUNT];
uint8_t skin_texture_id[SKIN_COUNT];

// mesh, texture, size (0.01 units), durability, sound, debris lift
ObjectKind object_kinds[OBJECT_KIND_COUNT] = {
    {37, 41, 10, 6, 10, 10},  // 0
    {39, 46, 29, 60, 10, 5},  // 1
    {40, 46, 29, 60, 10, 5},  // 2
    {41, 46, 29, 60, 10, 5},  // 3
    {42, 46, 29, 60, 10, 5},  // 4
    {43, 46, 29, 60, 10, 5},  // 5
    {44, 46, 29, 60, 10, 5},  // 6
    {45, 47, 56, 50, 12, 6},  // 7
    {46, 49, 28, 35, 12, 8},  // 8
    {39, 52, 29, 60, 10, 5},  // 9
    {39, 53, 29, 60, 10, 5},  // 10
    {61, 57, 35, 30, 12, 7},  // 11
    {62, 58, 0, 0, 14, 0},    // 12: the add-on mission's own object
};

const char *const skin_files[SKIN_COUNT] = {
    "./vond/model/soldier_black.bmp", "./vond/model/soldier_green.bmp",
    "./vond/model/soldier_white.bmp", "./vond/model/hage.bmp",
    "./vond/model/soldier_violet.bmp", "./vond/model/soldier_blue.bmp",
    "./vond/model/robot.bmp",         "./vond/model/gs.bmp",
    "./vond/model/soldier0.bmp",      "./vond/model/police.bmp",
    "./vond/model/riiman.bmp",        "./vond/model/syatu.bmp",
    "./vond/model/islam.bmp",         "./vond/model/woman.bmp",
    "./vond/model/civ1.bmp",          "./vond/model/civ2.bmp",
    "./vond/model/civ3.bmp",          "./vond/model/soldier1.bmp",
    "./vond/model/soldier2.bmp",      "./vond/model/zombie1.bmp",
    "./vond/model/zombie2.bmp",       "./vond/model/zombie3.bmp",
    "./vond/model/zombie4.bmp",       "./vond/model/riiman_g.bmp",
    "./vond/model/riiman_k.bmp",      "./vond/model/islam2.bmp",
    "./vond/model/riiman_b.bmp",      "./vond/model/syatu2.bmp",
    "./vond/model/soldier3.bmp",      "./vond/model/vipman.bmp",
};

namespace {

float read_f32(const uint8_t *p) {
  uint32_t u = (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
  float f;
  memcpy(&f, &u, sizeof f);
  return f;
}

// Which fields of a point refer to other points, by its type.
void reference_fields(int type, bool *a, bool *b) {
  *a = false;
  *b = false;
  switch (type) {
    case POINT_PERSON: case POINT_PERSON_ONE_WEAPON: case POINT_BRANCH:
    case POINT_WAIT_DEAD: case POINT_WAIT_ARRIVE: case POINT_CLEAR_ACTION:
    case POINT_WAIT_DESTROYED: case POINT_WAIT_DELIVERY: case POINT_JOIN_TEAM:
      *a = true;
      *b = true;
      break;
    case POINT_ROUTE: case POINT_GOAL_SUCCESS: case POINT_GOAL_FAILURE:
    case POINT_WAIT_TIME: case POINT_MESSAGE:
      *b = true;
      break;
    default:
      break;
  }
}

// The first point carrying label v; a value that matches no label stays as it is.
int16_t resolve(int16_t v) {
  for (int i = 0; i < point_count; i++)
    if (points[i].label == v) return (int16_t)i;
  return v;
}

bool valid_weapon(int w) { return w >= 0 && w < WEAPON_COUNT; }

void place_person(MapPoint &p) {
  // A template reference that matched no label, or points outside the table, make the
  // point absent; so do kinds outside the kind table.
  if (p.value_a < 0 || p.value_a >= point_count) return;
  const MapPoint &t = points[p.value_a];
  int kind = (int8_t)(t.value_a & 0xFF);
  int team = (int8_t)(t.value_b & 0xFF);
  if (kind < 0 || kind >= PERSON_KIND_COUNT) return;
  int r1 = vond_rand(), r2 = vond_rand(), r3 = vond_rand();
  int h = spawn_human(p.x + (float)(r3 % 201 - 100) * 0.0001f, p.y + 0.01f,
                      p.z + (float)(r2 % 201 - 100) * 0.0001f,
                      p.heading + (float)(r1 % 161 - 80) * 0.0001745329f, kind, team, -1, -1,
                      p.value_b);
  if (h < 0) return;  // the person table is full: the point is left as it is
  if (p.type == POINT_PERSON_ONE_WEAPON) {
    humans[h].weapon[1] = 0;
    humans[h].mag[1] = 0;
    humans[h].spare[1] = 0;
  }
  if (p.label == 0) player_index = h;
  p.label = (int16_t)h;
}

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

void place_random_weapon(const MapPoint &p) {
  int w = (vond_rand() % 2 == 0) ? p.value_a : p.value_b;
  if (!valid_weapon(w)) return;
  uint8_t m = (uint8_t)(weapon_specs[w].mag_size & 0xFF);
  drop_weapon_item(p.x, p.y, p.z, p.heading, w, m, (uint8_t)(2 * m), 0, 0, 0);
}

// A point whose position or heading is not finite, or lies far outside any map, would
// put whoever stands there (and the camera) at nowhere for the whole mission: such a
// record counts as absent. The limit is in file units, as in the block map.
bool point_numbers_sane(const uint8_t *rec) {
  for (int i = 0; i < 4; i++) {
    float v = read_f32(rec + 4 * i);
    if (!std::isfinite(v) || std::fabs(v) > 1.0e6f) return false;
  }
  return true;
}

}  // namespace

void load_point_file(const char *folder, const char *file_name) {
  char path[512];
  snprintf(path, sizeof path, "%s%s", folder, file_name);
  FILE *f = plat_fopen(path, "rb");
  if (!f) {
    show_error("error", "point vond open failed");
    running = 0;
    return;
  }
  uint8_t head[2] = {0, 0};
  int count = 0;
  if (fread(head, 1, 2, f) == 2) count = (int16_t)(head[0] | head[1] << 8);
  if (count < 0) count = 0;
  if (count > POINT_COUNT) count = POINT_COUNT;
  // Only whole records count: a file shorter than its count promises keeps what it has.
  int n = 0;
  uint8_t rec[20];
  for (int read = 0; read < count && fread(rec, 1, sizeof rec, f) == sizeof rec; read++) {
    if (!point_numbers_sane(rec)) continue;
    MapPoint &p = points[n];
    p.x = read_f32(rec) * 0.1f;
    p.y = read_f32(rec + 4) * 0.1f;
    p.z = read_f32(rec + 8) * 0.1f;
    p.heading = read_f32(rec + 12);
    p.type = (int8_t)rec[16];
    p.value_a = (int8_t)rec[17];
    p.value_b = (int8_t)rec[18];
    p.label = (int8_t)rec[19];
    n++;
  }
  fclose(f);
  point_count = n;

  for (int i = 0; i < point_count; i++) {
    bool ra, rb;
    reference_fields(points[i].type, &ra, &rb);
    if (ra) points[i].value_a = resolve(points[i].value_a);
    if (rb) points[i].value_b = resolve(points[i].value_b);
  }

  const int16_t objective_labels[3] = {-100, -110, -120};
  for (int k = 0; k < 3; k++) {
    objective_start[k] = -1;
    for (int i = 0; i < point_count; i++)
      if (points[i].label == objective_labels[k]) objective_start[k] = i;
  }

  size_t len = strlen(path);
  if (len >= 3) memcpy(path + len - 3, "msg", 3);
  load_message_file(path);
}

void load_message_file(const char *path) {
  message_index = -1;
  memset(mission_messages, 0, sizeof mission_messages);
  FILE *f = plat_fopen(path, "r");
  if (!f) return;
  for (int i = 0; i < MESSAGE_LINES; i++) {
    char *line = mission_messages[i];
    if (!fgets(line, MESSAGE_LINE_SIZE, f)) {
      line[0] = 0;
      break;
    }
    // Files written on Windows end their lines in CR LF; both go.
    size_t len = strlen(line);
    if (len > 0 && line[len - 1] == '\n') line[--len] = 0;
    if (len > 0 && line[len - 1] == '\r') line[--len] = 0;
  }
  fclose(f);
}

int spawn_human(float x, float y, float z, float heading, int kind, int team, int weapon_a,
                int weapon_b, int route_point) {
  if (kind < 0 || kind >= PERSON_KIND_COUNT) return -1;
  const PersonKind &k = person_kinds[kind];
  if (weapon_a == -1) weapon_a = k.weapon_a;
  if (weapon_b == -1) weapon_b = k.weapon_b;
  if (!valid_weapon(weapon_a)) weapon_a = 0;
  if (!valid_weapon(weapon_b)) weapon_b = 0;
  for (int i = 0; i < HUMAN_COUNT; i++) {
    Human &h = humans[i];
    if (h.state != HUMAN_FREE) continue;
    float kick = h.weapon_kick;  // the only field a new person inherits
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

int spawn_object(float x, float y, float z, float heading, int kind, int drop) {
  if (kind < 0 || kind >= OBJECT_KIND_COUNT) return -1;
  for (int i = 0; i < OBJECT_COUNT; i++) {
    PlacedObject &o = placed_objects[i];
    if (o.durability != 0) continue;
    const ObjectKind &k = object_kinds[kind];
    if (drop) {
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
        p.label = (int16_t)spawn_object(p.x, p.y, p.z, p.heading, (int8_t)(p.value_a & 0xFF),
                                        (int8_t)(p.value_b & 0xFF));
        break;
      default:
        break;
    }
  }
  load_person_skins();
}

void load_person_skins() {
  memset(skin_texture_id, 255, sizeof skin_texture_id);
  for (int j = 0; j < 10; j++) release_texture(SKIN_TEXTURE_FIRST + j);
  for (int i = 0; i < HUMAN_COUNT; i++) {
    if (humans[i].state == HUMAN_FREE) continue;
    int kind = humans[i].kind;
    if (kind < 0 || kind >= PERSON_KIND_COUNT) continue;
    int s = person_kinds[kind].skin;
    if (s < 0 || s >= SKIN_COUNT || skin_texture_id[s] != 255) continue;
    int j = 0;
    while (j < 10 && texture_table[SKIN_TEXTURE_FIRST + j] != 0) j++;
    if (j == 10) continue;
    // A skin that does not load leaves its slot empty for the next skin to try.
    load_texture(SKIN_TEXTURE_FIRST + j, skin_files[s], 2);
    skin_texture_id[s] = (uint8_t)(SKIN_TEXTURE_FIRST + j);
  }
}
