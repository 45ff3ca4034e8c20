// points.h — the level's points (persons, weapons, objects, routes, objective events),
// its message lines, the placed objects and the person skins.
#pragma once
#include <cstdint>

enum { POINT_COUNT = 256, OBJECT_COUNT = 40, OBJECT_KIND_COUNT = 13, SKIN_COUNT = 30,
       MESSAGE_LINES = 16, MESSAGE_LINE_SIZE = 73, SKIN_TEXTURE_FIRST = 20 };

enum PointType {
  POINT_PERSON = 1, POINT_WEAPON = 2, POINT_ROUTE = 3, POINT_OBJECT = 5,
  POINT_PERSON_ONE_WEAPON = 6, POINT_RANDOM_WEAPON = 7, POINT_BRANCH = 8,
  POINT_GOAL_SUCCESS = 10, POINT_GOAL_FAILURE = 11, POINT_WAIT_DEAD = 12,
  POINT_WAIT_ARRIVE = 13, POINT_CLEAR_ACTION = 14, POINT_WAIT_DESTROYED = 15,
  POINT_WAIT_DELIVERY = 16, POINT_WAIT_TIME = 17, POINT_MESSAGE = 18, POINT_JOIN_TEAM = 19,
};

struct MapPoint {
  float x, y, z;  // world units
  float heading;
  int16_t type, value_a, value_b, label;
};

struct ObjectKind {
  int8_t mesh, texture, size, durability, sound, debris_lift;
};

struct PlacedObject {
  float x, y, z;
  float tumble;
  float heading;
  int8_t debris_vx, debris_vy, debris_vz;
  int8_t spin_tumble, spin_heading;
  int8_t durability;  // > 0 intact, < 0 breaking, 0 free or gone
  int8_t kind;
  int8_t spare;
};

extern MapPoint points[POINT_COUNT];
extern int32_t point_count;
extern int32_t objective_start[3];
extern char mission_messages[MESSAGE_LINES][MESSAGE_LINE_SIZE];
extern ObjectKind object_kinds[OBJECT_KIND_COUNT];  // row 12 is filled by an add-on
extern PlacedObject placed_objects[OBJECT_COUNT];
extern const char *const skin_files[SKIN_COUNT];
extern uint8_t skin_texture_id[SKIN_COUNT];

// Opens folder + file_name (plain concatenation), then the .msg beside it.
void load_point_file(const char *folder, const char *file_name);
void load_message_file(const char *path);
