/*
 * Holds the built-in mission table and the add-on list, which is found, resolved and sorted here.
 * scan_addons empties addon_count and the two parallel arrays. It then has plat_list_files call
 * add_addon once for each .mif file in ./addon, and afterwards in the player's addon folder.
 * add_addon stores each file's prefixed path and its first line at the same index. addon_file
 * picks the player's copy of a relative path when one opens. sort_addons reorders both arrays
 * together, using compare_names. Set player_folder before scan_addons, or the player's folder is
 * not searched.
 */
#include "missions/catalogue.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"

// The row index is the number other code uses for hovered_item, so rows keep their places. The
// third and fourth columns are flags read by their first character.
const MissionEntry mission_catalogue[MISSION_CATALOGUE_COUNT] = {
    {"./vond/map0/", "tr", "0", "0", "TRAINING YARD", "TRAINING YARD training"},
    {"./vond/map5/", "ext", "0", "0", "UNDERGROUND_EXT", "UNDERGROUND extermination"},
    {"./vond/map1/", "ext", "0", "0", "BUILDING_EXT", "BUILDING extermination"},
    {"./vond/map2/", "ext", "0", "0", "SNOW BASE_EXT", "SNOW BASE extermination"},
    {"./vond/map4/", "ext", "0", "0", "MBASE_EXT", "MILITARY BASE extermination"},
    {"./vond/map7/", "ext", "0", "0", "WAREHOUSE_EXT", "WAREHOUSE AREA extermination"},
    {"./vond/map9/", "ext", "0", "0", "DUEL_EXT", "DUEL extermination"},
    {"./vond/map6/", "ext", "0", "0", "STATION_EXT", "SUBWAY STATION extermination"},
    {"./vond/map13/", "ext", "0", "0", "MAZE_EXT", "MAZE extermination"},
    {"./vond/map14/", "ext", "0", "0", "RUINS_EXT", "RUINS extermination"},
    {"./vond/map8/", "ext", "0", "0", "URBAN_EXT", "URBAN extermination"},
    {"./vond/map5/", "ext2", "0", "0", "UNDERGROUND_EXT2", "UNDERGROUND extermination2"},
    {"./vond/map12/", "ext", "0", "0", "TUNNEL_EXT", "TUNNEL extermination"},
    {"./vond/map8/", "def", "0", "0", "URBAN_DEF", "URBAN defend target"},
    {"./vond/map3/", "ext", "0", "0", "DTOWN_EXT", "DESERT TOWN extermination"},
    {"./vond/map8/", "def2", "0", "0", "URBAN_DEF2", "URBAN defend target2"},
    {"./vond/map7/", "kt", "0", "0", "WAREHOUSE_KT", "WAREHOUSE AREA kill the target"},
    {"./vond/map14/", "re", "0", "0", "RUINS_RE", "RUINS release"},
    {"./vond/map16/", "cap", "0", "0", "RELIC_CAP", "RELIC capture"},
    {"./vond/map4/", "de", "0", "0", "MBASE_DE", "MILITARY BASE destroy"},
    {"./vond/map14/", "cap", "0", "0", "RUINS_CAP", "RUINS capture"},
    {"./vond/map3/", "kt", "0", "0", "DTOWN_KT", "DESERT TOWN kill the target"},
    {"./vond/map2/", "re", "0", "0", "SNOW BASE_RE", "SNOW BASE release"},
    {"./vond/map5/", "def", "0", "0", "UNDERGROUND_DEF", "UNDERGROUND defend target"},
    {"./vond/map12/", "ext2", "0", "0", "TUNNEL_EXT2", "TUNNEL extermination2"},
    {"./vond/map16/", "def", "0", "0", "RELIC_DEF", "RELIC defend target"},
    {"./vond/map8/", "kt", "0", "0", "URBAN_KT", "URBAN kill the target"},
    {"./vond/map10/", "kt", "0", "0", "ALLEY_KT", "ALLEY kill the target"},
    {"./vond/map6/", "kt", "0", "0", "STATION_KT", "SUBWAY STATION kill the target"},
    {"./vond/map7/", "def", "0", "0", "WAREHOUSE_DEF", "WAREHOUSE AREA defend target"},
    {"./vond/map8/", "kt2", "0", "0", "URBAN_KT2", "URBAN kill the target2"},
    {"./vond/map15/", "def", "0", "0", "OFFICE_DEF", "OFFICE defend target"},
    {"./vond/map8/", "cap", "0", "0", "URBAN_CAP", "URBAN capture"},
    {"./vond/map10/", "ext", "0", "1", "ALLEY_EXT", "ALLEY extermination"},
    {"./vond/map12/", "esc", "0", "1", "TUNNEL_ESC", "TUNNEL escape"},
    {"./vond/map13/", "cap", "0", "1", "MAZE_CAP", "MAZE capture"},
    {"./vond/map7/", "def2", "0", "0", "WAREHOUSE_DEF2", "WAREHOUSE AREA defend target2"},
    {"./vond/map14/", "de", "0", "0", "RUINS_DE", "RUINS destroy"},
    {"./vond/map8/", "kt3", "0", "0", "URBAN_KT3", "URBAN kill the target3"},
    {"./vond/map9/", "ext2", "0", "0", "DUEL_EXT2", "DUEL extermination2"},
    {"./vond/map16/", "ext", "0", "0", "RELIC_EXT", "RELIC extermination"},
    {"./vond/map2/", "def", "0", "0", "SNOW BASE_DEF", "SNOW BASE defend target"},
    {"./vond/map1/", "kt", "0", "0", "BUILDING_KT", "BUILDING kill the target"},
    {"./vond/map13/", "esc", "0", "1", "MAZE_ESC", "MAZE escape"},
    {"./vond/map10/", "ext2", "0", "0", "ALLEY_EXT2", "ALLEY extermination2"},
    {"./vond/map4/", "esc", "0", "0", "MBASE_ESC", "MILITARY BASE escape"},
    {"./vond/map3/", "def", "0", "0", "DTOWN_DEF", "DESERT TOWN defend target"},
    {"./vond/map15/", "kt", "0", "0", "OFFICE_KT", "OFFICE kill the target"},
    {"./vond/map1/", "def", "0", "0", "BUILDING_DEF", "BUILDING defend target"},
    {"./vond/map15/", "kt2", "0", "0", "OFFICE_KT2", "OFFICE kill the target2"},
    {"./vond/map4/", "cap", "0", "0", "MBASE_CAP", "MILITARY BASE capture"},
    {"./vond/map12/", "kt", "0", "0", "TUNNEL_KT", "TUNNEL kill the target"},
    {"./vond/map15/", "re", "0", "0", "OFFICE_RE", "OFFICE release"},
    {"./vond/map8/", "kt4", "0", "0", "URBAN_KT4", "URBAN kill the target4"},
    {"./vond/map5/", "ext3", "0", "0", "UNDERGROUND_EXT3", "UNDERGROUND extermination3"},
    {"./vond/map11/", "ext", "1", "0", "SCHOOL_EXT", "SCHOOL extermination"},
    {"./vond/map11/", "ext2", "1", "0", "SCHOOL_EXT2", "SCHOOL extermination2"},
    {"./vond/map11/", "de", "1", "0", "SCHOOL_DE", "SCHOOL destroy"},
    {"./vond/map2/", "demo", "0", "0", "DEMO1", "SNOW BASE demo"},
    {"./vond/map8/", "demo", "0", "0", "DEMO2", "URBAN demo"},
    {"./vond/map7/", "demo", "0", "0", "DEMO3", "WAREHOUSE AREA demo"},
    {"./vond/map4/", "demo", "0", "0", "DEMO4", "MILITARY BASE demo"},
    {"./vond/map5/", "demo", "0", "0", "DEMO5", "UNDERGROUND demo"},
    {"./vond/map16/", "demo", "0", "0", "DEMO6", "RELIC demo"},
    {"./vond/map10/", "op", "0", "0", "OPENING", "ALLEY opening"},
};

// Row i of addon_names and row i of addon_paths describe the same add-on. Only rows below
// addon_count are filled; scan_addons zeroes the rest.
char addon_names[ADDON_MAX][ADDON_NAME_SIZE];
char addon_paths[ADDON_MAX][ADDON_PATH_SIZE];
// Empty means only the game's folder is searched and opened.
std::string player_folder;

namespace {

// Both scans store paths under this same prefix, so a file found in both folders gives identical
// paths.
const char ADDON_PREFIX[] = ".\\addon\\";

// Callback for plat_list_files; its context argument is unused, and scan_addons passes nullptr.
void add_addon(const char *file_name, void *) {
  // Once 64 add-ons are listed, any further files are dropped without notice.
  if (addon_count >= ADDON_MAX) return;
  char path[ADDON_PATH_SIZE];
  // A name too long for the path field is skipped rather than cut: a cut path would
  // name another file, or none.
  if (strlen(ADDON_PREFIX) + strlen(file_name) >= sizeof path) return;
  // The prefix is 8 characters and the field holds 64 bytes, so file names of up to 55 characters
  // fit. For example, "a.mif" gives ".\addon\a.mif".
  snprintf(path, sizeof path, "%s%s", ADDON_PREFIX, file_name);
  // The first scan keeps the slot, so the add-on stays at its place in the game folder's order.
  for (int i = 0; i < addon_count; i++)
    if (!strncmp(addon_paths[i], path, sizeof path)) return;  // in both folders
  // Opened through addon_file, so the player's copy is the one read. A file that cannot be opened
  // is not listed.
  FILE *f = plat_fopen(addon_file(path).c_str(), "r");
  if (!f) return;
  char *name = addon_names[addon_count];
  // An empty file still gets listed, with an empty name. A first line longer than 31 characters is
  // cut, and its line end then stays unread.
  if (!fgets(name, ADDON_NAME_SIZE, f)) name[0] = 0;
  fclose(f);
  // Files written on Windows end their lines with CR LF; text mode there hands back a
  // bare LF, so both are taken off here.
  size_t n = strlen(name);
  if (n > 0 && name[n - 1] == '\n') name[--n] = 0;
  if (n > 0 && name[n - 1] == '\r') name[--n] = 0;
  // Both rows at index addon_count are written before the count grows, so the count never covers a
  // half-filled entry.
  memcpy(addon_paths[addon_count], path, sizeof path);
  addon_count++;
}

}  // namespace

void scan_addons() {
  addon_count = 0;
  memset(addon_names, 0, sizeof addon_names);
  memset(addon_paths, 0, sizeof addon_paths);
  plat_list_files(".\\addon", ".mif", add_addon, nullptr);
  if (!player_folder.empty()) plat_list_files((player_folder + "/addon").c_str(), ".mif", add_addon, nullptr);
}

// A null path gives an empty string. For a player folder "P", ".\addon\a.mif" is tried as
// "P/.\addon\a.mif", and is kept only if it opens.
std::string addon_file(const char *path) {
  if (!path) return "";
  if (!player_folder.empty()) {
    std::string mine = player_folder + "/" + path;
    if (FILE *f = plat_fopen(mine.c_str(), "rb")) {
      fclose(f);
      return mine;
    }
  }
  return path;
}

// Stable insertion sort over an index array. An entry moves up only when compare_names returns 1,
// so equal names never pass each other. For example, "b", "A", "a" becomes "A", "a", "b".
void sort_addons() {
  int n = addon_count;
  // Clamps the count so that a bad value cannot index past the 64-row arrays.
  if (n < 0) n = 0;
  if (n > ADDON_MAX) n = ADDON_MAX;
  int order[ADDON_MAX];
  for (int i = 0; i < n; i++) order[i] = i;
  for (int i = 1; i < n; i++) {
    for (int j = i; j > 0 && compare_names(addon_names[order[j]], addon_names[order[j - 1]]) == 1; j--) {
      int t = order[j];
      order[j] = order[j - 1];
      order[j - 1] = t;
    }
  }
  // Static, so the 6144 bytes of scratch space live outside the stack.
  static char names[ADDON_MAX][ADDON_NAME_SIZE];
  static char paths[ADDON_MAX][ADDON_PATH_SIZE];
  for (int i = 0; i < n; i++) {
    memcpy(names[i], addon_names[order[i]], ADDON_NAME_SIZE);
    memcpy(paths[i], addon_paths[order[i]], ADDON_PATH_SIZE);
  }
  // Only the first n rows are rewritten; rows past addon_count keep their zeroes.
  memcpy(addon_names, names, (size_t)n * ADDON_NAME_SIZE);
  memcpy(addon_paths, paths, (size_t)n * ADDON_PATH_SIZE);
}

// Because bytes are signed, a string is placed after a longer one that starts with it and
// continues with a byte of 0x80 or above: the ending 0 is greater than that negative byte.
int compare_names(const char *a, const char *b) {
  for (size_t i = 0;; i++) {
    int8_t ca = (int8_t)a[i], cb = (int8_t)b[i];
    if (ca >= 'A' && ca <= 'Z') ca = (int8_t)(ca + ('a' - 'A'));
    if (cb >= 'A' && cb <= 'Z') cb = (int8_t)(cb + ('a' - 'A'));
    // The first difference decides. For example, "abc" against "ABD" folds to 'c' against 'd' and
    // returns 1. When the bytes are equal, a terminator here means both strings ended together.
    if (ca != cb) return ca < cb ? 1 : 2;
    if (ca == 0) return 0;
  }
}
