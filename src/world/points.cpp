// points.cpp — the level's point file and message file, the object kinds and the placed
// objects' table, and the person skins' file names.
#include "world/points.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/run_state.h"
#include "base/text_entries.h"
#include "platform/platform.h"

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
