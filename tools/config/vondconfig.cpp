// vondconfig — shows and changes config.dat, the game's 47-byte settings file, in words.
//
//   vondconfig                   show the settings of ./config.dat
//   vondconfig --default         write ./config.dat with the default settings
//   vondconfig set NAME VALUE    change one setting (e.g. "set forward W")
//   vondconfig keys              list the key names a binding may take
//
// The file is only ever replaced whole: the new contents go to a temporary file in the
// same folder, which is then renamed over config.dat.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/settings.h"

namespace {

const char *const CONFIG = "config.dat";

// Names of the 75 keys a binding indexes, in the order of the game's key-code table.
const char *const key_names[KEY_CODE_COUNT] = {
  "Up", "Down", "Left", "Right",
  "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
  "Backspace", "Enter", "Tab", "Space", "MouseLeft", "MouseRight", "Shift", "Ctrl",
  "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
  "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
  "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
  "Slash", "Semicolon", "Equals", "Minus", "Grave", "LeftBracket", "RightBracket",
  "IntlBackslash", "Backslash", "Comma", "Period", "Apostrophe",
  "NumMultiply", "NumDivide", "NumPlus", "NumMinus", "NumPeriod",
};

// Other spellings people type.
struct Alias { const char *name; int index; };
const Alias key_aliases[] = {
  {"/", 58}, {";", 59}, {"=", 60}, {"-", 61}, {"`", 62}, {"[", 63}, {"]", 64},
  {"\\", 66}, {",", 67}, {".", 68}, {"'", 69},
  {"Mouse1", 18}, {"LMB", 18}, {"LeftButton", 18}, {"Mouse2", 19}, {"RMB", 19},
  {"RightButton", 19}, {"Return", 15}, {"Control", 21}, {"ArrowUp", 0},
  {"ArrowDown", 1}, {"ArrowLeft", 2}, {"ArrowRight", 3},
  {"Num*", 70}, {"Num/", 71}, {"Num+", 72}, {"Num-", 73}, {"Num.", 74},
};

enum Kind { KEY, NUMBER, SWITCH, CROSSHAIR, SCALE };

struct Field {
  const char *name;
  int byte;
  Kind kind;
  const char *alias;  // the game's own name for the byte, also accepted
};

const Field fields[] = {
  {"look_up", 0, KEY, "key_look_up"},
  {"look_down", 1, KEY, "key_look_down"},
  {"turn_left", 2, KEY, "key_turn_left"},
  {"turn_right", 3, KEY, "key_turn_right"},
  {"forward", 4, KEY, "key_forward"},
  {"backward", 5, KEY, "key_backward"},
  {"strafe_left", 6, KEY, "key_strafe_left"},
  {"strafe_right", 7, KEY, "key_strafe_right"},
  {"walk_slow", 8, KEY, "key_walk_slow"},
  {"jump", 9, KEY, "key_jump"},
  {"reload", 10, KEY, "key_reload"},
  {"drop_weapon", 11, KEY, "key_drop_weapon"},
  {"zoom", 12, KEY, "key_zoom"},
  {"fire_mode", 13, KEY, "key_fire_mode"},
  {"switch_weapon", 14, KEY, "key_switch_weapon"},
  {"slot0", 15, KEY, "key_slot0"},
  {"slot1", 16, KEY, "key_slot1"},
  {"fire", 17, KEY, "key_fire"},
  {"sensitivity", 18, NUMBER, "mouse_sensitivity"},
  {"fullscreen", 19, SWITCH, "full_screen"},
  {"sound", 20, SWITCH, "sound_enabled"},
  {"blood", 21, SWITCH, "blood_enabled"},
  {"brightness", 22, NUMBER, "brightness"},
  {"invert_mouse", 23, SWITCH, "invert_mouse"},
  {"frame_skip", 24, SWITCH, "frame_skip"},
  {"crosshair", 25, CROSSHAIR, "crosshair_style"},
  {"window_scale", 26, SCALE, "window_scale"},
};

// Letters compare without case, and '-' counts as '_'.
bool same_name(const char *a, const char *b) {
  for (;; a++, b++) {
    char ca = *a == '-' ? '_' : (char)tolower((unsigned char)*a);
    char cb = *b == '-' ? '_' : (char)tolower((unsigned char)*b);
    if (ca != cb) return false;
    if (!ca) return true;
  }
}

const Field *find_field(const char *name) {
  for (const Field &f : fields)
    if (same_name(name, f.name) || same_name(name, f.alias)) return &f;
  return nullptr;
}

// Binding index of a key name, 255 for "none", -1 when unknown.
int find_key(const char *name) {
  if (same_name(name, "none")) return 255;
  for (int i = 0; i < KEY_CODE_COUNT; i++)
    if (same_name(name, key_names[i])) return i;
  for (const Alias &a : key_aliases)
    if (same_name(name, a.name)) return a.index;
  return -1;
}

int parse_number(const char *text, int low, int high) {
  if (!*text) return -1;
  char *end;
  errno = 0;
  long v = strtol(text, &end, 10);
  if (*end || errno || v < low || v > high) return -1;
  return (int)v;
}

int parse_switch(const char *text) {
  for (const char *on : {"on", "yes", "true", "1"})
    if (same_name(text, on)) return 1;
  for (const char *off : {"off", "no", "false", "0"})
    if (same_name(text, off)) return 0;
  return -1;
}

std::string describe(const Field &f, uint8_t v) {
  char buf[96];
  switch (f.kind) {
    case KEY:
      if (v < KEY_CODE_COUNT) return key_names[v];
      snprintf(buf, sizeof buf, "none (%d)", v);
      return buf;
    case NUMBER:
      if (f.byte == 18)
        snprintf(buf, sizeof buf, "%d (look factor %.2f, %.3f zoomed)", v, v * 0.01, v * 0.006);
      else
        snprintf(buf, sizeof buf, "%d (white overlay alpha %d)", v, (v * 5) & 255);
      return buf;
    case SWITCH:
      return v ? "on" : "off";
    case CROSSHAIR:
      if (v == 0) return "glyph";
      if (v == 1) return "line";
      snprintf(buf, sizeof buf, "none (%d)", v);
      return buf;
    case SCALE:
      snprintf(buf, sizeof buf, "%d", v > 1 ? v : 1);
      return buf;
  }
  return "";
}

// Reads config.dat; false with a message when it cannot be read. *size gets its length.
bool read_config(uint8_t bytes[SETTINGS_SIZE], long *size) {
  memset(bytes, 0, SETTINGS_SIZE);
  FILE *f = fopen(CONFIG, "rb");
  if (!f) {
    fprintf(stderr, "vondconfig: cannot read ./%s: %s\n", CONFIG, strerror(errno));
    if (errno == ENOENT) fprintf(stderr, "vondconfig: run \"vondconfig --default\" to make one\n");
    return false;
  }
  size_t n = fread(bytes, 1, SETTINGS_SIZE, f);
  bool failed = ferror(f) != 0;
  *size = (long)n;
  if (n == SETTINGS_SIZE && fgetc(f) != EOF) *size = SETTINGS_SIZE + 1;
  fclose(f);
  if (failed) {
    fprintf(stderr, "vondconfig: cannot read ./%s\n", CONFIG);
    return false;
  }
  return true;
}

// Writes all 47 bytes to a temporary file beside config.dat and renames it over it, so
// that the file is either the old one or the new one, never half of each.
bool write_config(const uint8_t bytes[SETTINGS_SIZE]) {
  char temp[] = "config.dat.XXXXXX";
  int fd = mkstemp(temp);
  if (fd < 0) {
    fprintf(stderr, "vondconfig: cannot write in this folder: %s\n", strerror(errno));
    return false;
  }
  bool ok = write(fd, bytes, SETTINGS_SIZE) == SETTINGS_SIZE;
  ok = fchmod(fd, 0644) == 0 && ok;
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  if (ok && rename(temp, CONFIG) == 0) return true;
  fprintf(stderr, "vondconfig: cannot write ./%s: %s\n", CONFIG, strerror(errno));
  unlink(temp);
  return false;
}

void default_config(uint8_t b[SETTINGS_SIZE]) {
  memset(b, 0, SETTINGS_SIZE);
  const char *const keys[18] = {
    "Up", "Down", "Left", "Right",       // look and turn with the arrows (or the mouse)
    "W", "S", "A", "D",                  // move
    "Shift", "Space", "R", "G",          // walk slowly, jump, reload, drop the weapon
    "MouseRight", "F", "Q", "1", "2",    // zoom, fire mode, switch weapon, slots
    "MouseLeft",                         // fire
  };
  for (int i = 0; i < 18; i++) b[i] = (uint8_t)find_key(keys[i]);
  b[18] = 40;  // sensitivity
  b[19] = 0;   // windowed
  b[20] = 1;   // sound
  b[21] = 1;   // blood
  b[25] = 0;   // glyph crosshair
  b[26] = 1;   // window scale
}

int show() {
  uint8_t b[SETTINGS_SIZE];
  long size;
  if (!read_config(b, &size)) return 1;
  if (size < SETTINGS_SIZE)
    printf("# ./%s holds %ld bytes; the game reads the missing ones as 0\n", CONFIG, size);
  else if (size > SETTINGS_SIZE)
    printf("# ./%s is longer than %d bytes; the game reads only the first %d\n", CONFIG,
           SETTINGS_SIZE, SETTINGS_SIZE);
  for (const Field &f : fields) printf("%-14s %s\n", f.name, describe(f, b[f.byte]).c_str());
  return 0;
}

int set(const char *name, const char *value) {
  const Field *f = find_field(name);
  if (!f) {
    fprintf(stderr, "vondconfig: unknown setting \"%s\"; the settings are:", name);
    for (const Field &g : fields) fprintf(stderr, " %s", g.name);
    fprintf(stderr, "\n");
    return 1;
  }
  int v = -1;
  const char *expected = "";
  switch (f->kind) {
    case KEY: v = find_key(value); expected = "a key name (see \"vondconfig keys\") or none"; break;
    case NUMBER: v = parse_number(value, 0, 255); expected = "a number from 0 to 255"; break;
    case SWITCH: v = parse_switch(value); expected = "on or off"; break;
    case CROSSHAIR:
      if (same_name(value, "glyph")) v = 0;
      else if (same_name(value, "line")) v = 1;
      else if (same_name(value, "none")) v = 2;
      else v = parse_number(value, 0, 2);
      expected = "glyph, line or none";
      break;
    case SCALE: v = parse_number(value, 1, 8); expected = "a number from 1 to 8"; break;
  }
  if (v < 0) {
    fprintf(stderr, "vondconfig: bad value \"%s\" for %s: expected %s\n", value, f->name, expected);
    return 1;
  }
  uint8_t b[SETTINGS_SIZE];
  long size;
  if (!read_config(b, &size)) return 1;
  b[f->byte] = (uint8_t)v;
  if (!write_config(b)) return 1;
  printf("%-14s %s\n", f->name, describe(*f, b[f->byte]).c_str());
  return 0;
}

void usage(FILE *out) {
  fprintf(out,
          "usage: vondconfig                  show the settings of ./config.dat\n"
          "       vondconfig --default        write ./config.dat with the default settings\n"
          "       vondconfig set NAME VALUE   change one setting, e.g. set forward W,\n"
          "                                   set sensitivity 40, set fullscreen on\n"
          "       vondconfig keys             list the key names\n");
}

}  // namespace

int main(int argc, char **argv) {
  if (argc == 1 || (argc == 2 && !strcmp(argv[1], "show"))) return show();
  if (argc == 2 && !strcmp(argv[1], "--default")) {
    uint8_t b[SETTINGS_SIZE];
    default_config(b);
    return write_config(b) ? 0 : 1;
  }
  if (argc == 4 && !strcmp(argv[1], "set")) return set(argv[2], argv[3]);
  if (argc == 2 && !strcmp(argv[1], "keys")) {
    for (int i = 0; i < KEY_CODE_COUNT; i++) printf("%s\n", key_names[i]);
    printf("none\n");
    return 0;
  }
  if (argc == 2 && (!strcmp(argv[1], "--help") || !strcmp(argv[1], "-h"))) {
    usage(stdout);
    return 0;
  }
  usage(stderr);
  return 2;
}
