// mission.h — opening a briefing (built-in text or add-on .mif), the add-on object, and
// the start of a mission: every per-mission table emptied, the level loaded and populated.
#pragma once
#include <cstddef>
#include <cstdint>

enum {
  BRIEFING_TEXT_SIZE = 800,   // 799 bytes and the terminating NUL
  ADDON_FIELD_SIZE = 128,     // display name and the two level paths of a .mif
  SKY_TYPE_LAST = 5,          // the fog table has rows 0..5; other numbers mean no sky
  TEXTURE_SKY = 35,
  TEXTURE_BRIEFING_FIRST = 42,
  TEXTURE_BRIEFING_SECOND = 43,
  TEXTURE_ADDON_OBJECT = 58,
  MESH_ADDON_OBJECT = 62,
  SOUND_ADDON_OBJECT = 14,
  OBJECT_KIND_ADDON = 12,
};

// What the last briefing set; a restart of the same mission reuses it.
extern int sky_type;      // 0 no sky, else ./vond/sky/sky<n>.bmp and fog row n
extern int dark_tint;     // darkened mission view
extern char briefing_text[BRIEFING_TEXT_SIZE];
extern char addon_display_name[ADDON_FIELD_SIZE];
extern char addon_map_path[ADDON_FIELD_SIZE];
extern char addon_point_path[ADDON_FIELD_SIZE];

// Reads the briefing of hovered_item in the list shown and enters MODE_BRIEFING. A file
// that cannot be opened shows "briefing vond open failed" and clears `running`.
void open_briefing();
// The two readers open_briefing uses; false when the file cannot be opened. They fill
// the pictures, sky_type, briefing_text and (one picture or two) mode_timer.
bool read_builtin_briefing(const char *path);
bool read_addon_briefing(const char *path);
// The add-on object: mesh slot 62, texture slot 58, sound slot 14, object kind 12.
void load_addon_object(const char *path);
// source 0: the selected mission of the list shown; -1: built-in row hovered_item.
void start_mission(int source);

// A path written in an add-on file may only name something below the working folder:
// no root, no drive, no "..". Empty paths are refused as well.
bool addon_path_allowed(const char *path);
// Splits a level path at its last backslash: "maps\my\level.bd1" gives "maps\my\" and
// "level.bd1"; without a backslash the folder is empty. False when a part does not fit.
bool split_level_path(const char *path, char *folder, size_t folder_size, char *file,
                      size_t file_size);
