// mission.cpp — the briefing readers, the add-on object and the start of a mission.
#include "missions/mission.h"

#include <cstdio>
#include <cstring>

#include "ai/ai.h"
#include "base/modes.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "base/view.h"
#include "combat/dropped_weapons.h"
#include "combat/effects.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "gfx/gfx.h"
#include "missions/catalogue.h"
#include "missions/objectives.h"
#include "missions/population.h"
#include "platform/platform.h"
#include "resources/resources.h"
#include "resources/sound.h"
#include "world/block_map.h"
#include "world/points.h"

int sky_type = 0;
int dark_tint = 0;
char briefing_text[BRIEFING_TEXT_SIZE];
char addon_display_name[ADDON_FIELD_SIZE];
char addon_map_path[ADDON_FIELD_SIZE];
char addon_point_path[ADDON_FIELD_SIZE];

namespace {

enum { PICTURE_NAME_SIZE = 128, MIF_FIRST_LINE_SIZE = 256, PATH_SIZE = 512 };

// Sky numbers outside the fog table would index past it; they mean no sky.
int checked_sky(int n) { return (n < 0 || n > SKY_TYPE_LAST) ? 0 : n; }

// One line of a built-in briefing, read byte by byte up to the line feed. The byte in
// front of the line feed (the CR of a CR LF file) is dropped. Bytes beyond the buffer
// are read and thrown away so that the next line still starts where it should.
void read_byte_line(FILE *f, char *buf, size_t size) {
  size_t n = 0;  // bytes of this line before its line feed
  bool line_feed = false;
  for (int c; (c = fgetc(f)) != EOF;) {
    if (c == '\n') {
      line_feed = true;
      break;
    }
    if (n + 1 < size) buf[n] = (char)c;
    n++;
  }
  size_t kept = n < size ? n : size - 1;
  if (line_feed && n > 0 && kept == n) kept--;
  buf[kept] = 0;
}

// One line of a text file with the standard line reader: at most size - 1 characters,
// its line end removed (a CR too, as a Windows text stream does). The rest of a longer
// line is skipped, so each field of a .mif stays on its own line. False at the end of
// the file; the buffer is then empty.
bool read_text_line(FILE *f, char *buf, size_t size) {
  buf[0] = 0;
  if (!fgets(buf, (int)size, f)) {
    buf[0] = 0;
    return false;
  }
  size_t len = strlen(buf);
  if (len > 0 && buf[len - 1] == '\n') {
    buf[--len] = 0;
  } else {
    for (int c; (c = fgetc(f)) != EOF && c != '\n';) {
    }
  }
  if (len > 0 && buf[len - 1] == '\r') buf[--len] = 0;
  return true;
}

// Leading digits with an optional sign, as atoi reads them; far too large values stop
// growing instead of overflowing.
int parse_int(const char *s) {
  while (*s == ' ' || *s == '\t') s++;
  int sign = 1;
  if (*s == '-' || *s == '+') {
    if (*s == '-') sign = -1;
    s++;
  }
  long v = 0;
  while (*s >= '0' && *s <= '9') {
    if (v < 100000000L) v = v * 10 + (*s - '0');
    s++;
  }
  return (int)(sign * v);
}

void load_picture(int slot, const char *path) {
  release_texture(slot);
  load_texture(slot, path, 0);
}

// A picture named by an add-on file; a path that leaves the game folder stays unloaded.
void load_addon_picture(int slot, const char *path) {
  release_texture(slot);
  if (addon_path_allowed(path)) load_texture(slot, addon_file(path).c_str(), 0);
}

void briefing_failed() {
  show_error("error", "briefing vond open failed");
  running = 0;
}

// Loads one level file of an add-on through its reader, or reports it missing when its
// path cannot be used.
void load_addon_level_file(const char *path, void (*loader)(const char *, const char *),
                           const char *missing_text) {
  // Room for the player's folder in front of the add-on's own path.
  char folder[512], file[ADDON_FIELD_SIZE];
  if (!addon_path_allowed(path) ||
      !split_level_path(addon_file(path).c_str(), folder, sizeof folder, file, sizeof file)) {
    show_error("error", "%s", missing_text);
    running = 0;
    return;
  }
  loader(folder, file);
}

void empty_mission_tables() {
  for (Particle &p : particles) p.life = 0;
  for (WallSplat &s : wall_splats) s.life = 0;
  for (Human &h : humans) h.state = HUMAN_FREE;
  for (int32_t &t : slide_timer) t = 0;
  for (Bullet &b : bullets) b.life = 0;
  for (DroppedWeapon &d : dropped_weapons) d.weapon = 0;
  for (NoiseEvent &n : noise_events) n.source = 0;
  for (Projectile &p : projectiles) p.in_use = 0;
  for (PlacedObject &o : placed_objects) o.durability = 0;
}

}  // namespace

bool addon_path_allowed(const char *path) { return plat_path_stays_inside(path); }

bool split_level_path(const char *path, char *folder, size_t folder_size, char *file,
                      size_t file_size) {
  if (!path || folder_size == 0 || file_size == 0) return false;
  folder[0] = 0;
  file[0] = 0;
  const char *cut = strrchr(path, '\\');
  size_t folder_len = cut ? (size_t)(cut - path) + 1 : 0;
  size_t file_len = strlen(path) - folder_len;
  if (folder_len >= folder_size || file_len >= file_size) return false;
  memcpy(folder, path, folder_len);
  folder[folder_len] = 0;
  memcpy(file, path + folder_len, file_len);
  file[file_len] = 0;
  return true;
}

bool read_builtin_briefing(const char *path) {
  FILE *f = plat_fopen(path, "rb");
  if (!f) return false;
  char name[PICTURE_NAME_SIZE], picture[PATH_SIZE];

  read_byte_line(f, name, sizeof name);
  snprintf(picture, sizeof picture, "./vond/briefing/%s.bmp", name);
  load_picture(TEXTURE_BRIEFING_FIRST, picture);

  read_byte_line(f, name, sizeof name);
  if (name[0] != '!') {
    mode_timer = 1;
    snprintf(picture, sizeof picture, "./vond/briefing/%s.bmp", name);
    load_picture(TEXTURE_BRIEFING_SECOND, picture);
  }

  int digit = fgetc(f);
  sky_type = checked_sky(digit == EOF ? 0 : digit - '0');
  fgetc(f);
  fgetc(f);

  size_t n = fread(briefing_text, 1, BRIEFING_TEXT_SIZE - 1, f);
  briefing_text[n] = 0;
  fclose(f);
  return true;
}

bool read_addon_briefing(const char *path) {
  FILE *f = path ? plat_fopen(addon_file(path).c_str(), "r") : nullptr;
  if (!f) return false;
  char line[MIF_FIRST_LINE_SIZE];

  read_text_line(f, line, sizeof line);  // the list name, already known from the scan
  read_text_line(f, addon_display_name, sizeof addon_display_name);
  read_text_line(f, addon_map_path, sizeof addon_map_path);
  read_text_line(f, addon_point_path, sizeof addon_point_path);

  read_text_line(f, line, sizeof line);
  sky_type = checked_sky(parse_int(line));
  read_text_line(f, line, sizeof line);
  int v = parse_int(line);
  extra_probes = v & 1;
  dark_tint = (v >> 1) & 1;

  read_text_line(f, line, sizeof line);
  if (line[0] != '!') load_addon_object(line);

  read_text_line(f, line, sizeof line);
  load_addon_picture(TEXTURE_BRIEFING_FIRST, line);

  read_text_line(f, line, sizeof line);
  if (line[0] != '!') {
    mode_timer = 1;
    load_addon_picture(TEXTURE_BRIEFING_SECOND, line);
  }

  // The rest, line by line with its line breaks, up to 799 characters.
  size_t len = 0;
  briefing_text[0] = 0;
  while (len < BRIEFING_TEXT_SIZE - 1) {
    if (!fgets(briefing_text + len, (int)(BRIEFING_TEXT_SIZE - len), f)) break;
    size_t now = len + strlen(briefing_text + len);
    if (now >= 2 && briefing_text[now - 1] == '\n' && briefing_text[now - 2] == '\r') {
      briefing_text[now - 2] = '\n';
      briefing_text[--now] = 0;
    }
    len = now;
  }
  briefing_text[len] = 0;
  fclose(f);
  return true;
}

void open_briefing() {
  saved_scroll = mode_timer;
  game_mode = MODE_BRIEFING;
  mode_timer = 0;

  bool opened = false;
  if (show_addon_list) {
    if (hovered_item >= 0 && hovered_item < addon_count && hovered_item < ADDON_MAX) {
      char path[ADDON_PATH_SIZE + 1];
      memcpy(path, addon_paths[hovered_item], ADDON_PATH_SIZE);
      path[ADDON_PATH_SIZE] = 0;
      opened = read_addon_briefing(path);
    }
  } else if (hovered_item >= 0 && hovered_item < MISSION_CATALOGUE_COUNT) {
    const MissionEntry &m = mission_catalogue[hovered_item];
    char path[PATH_SIZE];
    snprintf(path, sizeof path, "%s%s.txt", m.folder, m.stem);
    opened = read_builtin_briefing(path);
    if (opened) {
      extra_probes = m.extra_probes[0] != '0' ? 1 : 0;
      dark_tint = m.dark_tint[0] == '1' ? 1 : 0;
    }
  }
  if (!opened) briefing_failed();
}

void load_addon_object(const char *path) {
  release_mesh(MESH_ADDON_OBJECT);
  release_texture(TEXTURE_ADDON_OBJECT);
  sound_release(SOUND_ADDON_OBJECT);

  if (!addon_path_allowed(path)) return;
  FILE *f = plat_fopen(addon_file(path).c_str(), "r");
  if (!f) return;
  char line[ADDON_FIELD_SIZE];
  ObjectKind &k = object_kinds[OBJECT_KIND_ADDON];

  read_text_line(f, line, sizeof line);
  if (addon_path_allowed(line)) load_mesh(addon_file(line).c_str(), MESH_ADDON_OBJECT, GFX_FORMAT_PT);
  read_text_line(f, line, sizeof line);
  if (addon_path_allowed(line)) load_texture(TEXTURE_ADDON_OBJECT, addon_file(line).c_str(), 0);
  // The kind table holds 8-bit values: larger numbers keep their low byte.
  read_text_line(f, line, sizeof line);
  k.size = (int8_t)(parse_int(line) & 0xFF);
  read_text_line(f, line, sizeof line);
  k.durability = (int8_t)(parse_int(line) & 0xFF);
  read_text_line(f, line, sizeof line);
  if (settings.sound_enabled && addon_path_allowed(line))
    sound_load(addon_file(line).c_str(), SOUND_ADDON_OBJECT);
  read_text_line(f, line, sizeof line);
  k.debris_lift = (int8_t)(parse_int(line) & 0xFF);
  fclose(f);
}

void start_mission(int source) {
  look_speed = (float)settings.mouse_sensitivity * 0.01f;
  game_mode = MODE_MISSION;
  mode_timer = 0;
  mission_result = 0;
  mission_frames = 0;
  shots_fired = 0;
  hits = 0;
  head_shots = 0;
  pellet_hits = 0;
  pellet_head_shots = 0;
  kills = 0;
  camera_pos[0] = camera_pos[1] = camera_pos[2] = 0.0f;
  camera_yaw = camera_pitch = camera_roll = 0.0f;
  first_person_view = 1;
  zoom_on = 0;

  plat_set_cursor(PLAT_VIEW_W / 2, PLAT_VIEW_H / 2);

  ai_update(0);
  tick_objectives(1);

  empty_mission_tables();
  release_block_map();

  if (source == 0 && show_addon_list == 1) {
    load_addon_level_file(addon_map_path, load_block_map, "block vond open failed");
    load_addon_level_file(addon_point_path, load_point_file, "point vond open failed");
  } else if (hovered_item >= 0 && hovered_item < MISSION_CATALOGUE_COUNT) {
    const MissionEntry &m = mission_catalogue[hovered_item];
    char file[PATH_SIZE];
    snprintf(file, sizeof file, "%s.pd1", m.stem);
    load_block_map(m.folder, "temp.bd1");
    load_point_file(m.folder, file);
  } else {
    // No such row: nothing to load, and the program ends as for a missing file.
    show_error("error", "block vond open failed");
    running = 0;
  }

  release_texture(TEXTURE_SKY);
  sky_type = checked_sky(sky_type);
  if (sky_type != 0) {
    char path[64];
    snprintf(path, sizeof path, "./vond/sky/sky%d.bmp", sky_type);
    load_texture(TEXTURE_SKY, path, 0);
  }

  populate_mission();
}
