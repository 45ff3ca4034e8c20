// catalogue.h — the built-in missions and the add-on missions found at start.
#pragma once
#include <cstdint>
#include <string>

// One row of the built-in catalogue. The block map of every row is "temp.bd1" in its
// folder; the point file and the briefing text are stem.pd1 and stem.txt.
struct MissionEntry {
  const char *folder;        // with a trailing separator
  const char *stem;
  const char *extra_probes;  // "1" (any first character but '0'): two more wall probes
  const char *dark_tint;     // "1": darkened view
  const char *short_name;    // shown in the built-in list
  const char *long_name;     // shown on the briefing and result screens
};

enum {
  MISSION_CATALOGUE_COUNT = 65,
  BUILTIN_LIST_COUNT = 58,  // rows 0-57 are listed; 58-63 are demo levels, 64 the opening
  DEMO_FIRST_ROW = 58,
  OPENING_ROW = 64,
  ADDON_MAX = 64,
  ADDON_NAME_SIZE = 32,
  ADDON_PATH_SIZE = 64,
};

extern const MissionEntry mission_catalogue[MISSION_CATALOGUE_COUNT];

extern int32_t addon_count;  // 0..64
extern char addon_names[ADDON_MAX][ADDON_NAME_SIZE];  // first line of each .mif
extern char addon_paths[ADDON_MAX][ADDON_PATH_SIZE];  // ".\addon\" + file name

// The player's own data folder ($XDG_DATA_HOME/vondpack), set at start. Add-on files
// are looked up there before the game's folder; empty (tests, replays) for none.
extern std::string player_folder;

// Fills the add-on list from the .mif files of ./addon, in the order the folder lists
// them, then from the player's addon/ folder; a file name in both is listed once (the
// player's file is the one that opens).
void scan_addons();
// How an add-on's relative path opens: under the player's folder when the file is
// there, else as written (relative to the game's folder).
std::string addon_file(const char *path);
// Orders the add-on list by name; files with equal names keep their scan order.
void sort_addons();
// 0 when equal, 1 when a sorts before b, 2 when after. Only 'A'..'Z' are folded to lower
// case, and bytes compare as signed, so 0x80..0xFF sort before every ASCII character.
int compare_names(const char *a, const char *b);
