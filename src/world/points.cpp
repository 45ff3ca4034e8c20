#include "world/points.h"

MapPoint points[POINT_COUNT];
int32_t point_count = 0;
int32_t objective_start[3] = {-1, -1, -1};
char mission_messages[MESSAGE_LINES][MESSAGE_LINE_SIZE];
ObjectKind object_kinds[OBJECT_KIND_COUNT] = {};
PlacedObject placed_objects[OBJECT_COUNT];
const char *const skin_files[SKIN_COUNT] = {};
uint8_t skin_texture_id[SKIN_COUNT];

void load_point_file(const char *, const char *) {}
void load_message_file(const char *) {}
void populate_mission() {}
int spawn_human(float, float, float, float, int, int, int, int, int) { return -1; }
int spawn_object(float, float, float, float, int, int) { return -1; }
void load_person_skins() {}
