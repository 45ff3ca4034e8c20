/*
 * Reads, writes and replays text journals of play. parse_journal turns the text into a Journal: a
 * seed and mission row, optional settings bytes, run-length frame spans and checksum lines.
 * begin_journal_run resets the program's globals and opens the row's briefing. JournalPlayer then
 * feeds one frame of a span at a time to the platform's script input and, after each frame,
 * compares simulation_checksum with any check for that frame. JournalRecorder builds the same
 * structure from live frames, and text() writes it back in the format the parser reads.
 */
#include "shell/journal.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "ai/ai.h"
#include "base/random.h"
#include "base/settings.h"
#include "combat/dropped_weapons.h"
#include "combat/effects.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "missions/catalogue.h"
#include "missions/mission.h"
#include "missions/objectives.h"
#include "platform/platform.h"
#include "player/camera.h"
#include "shell/frame_loop.h"
#include "shell/game_modes.h"
#include "world/points.h"

namespace replay {

namespace {

// Shared by key_token and parse_key, so a named key written by the recorder parses back to the
// same virtual-key code.
struct KeyName { const char *name; int vk; };
const KeyName key_names[] = {
  {"LBUTTON", 0x01}, {"RBUTTON", 0x02}, {"RETURN", 0x0D}, {"SHIFT", 0x10}, {"ESCAPE", 0x1B},
  {"SPACE", 0x20},   {"HOME", 0x24},    {"LEFT", 0x25},   {"UP", 0x26},    {"RIGHT", 0x27},
  {"DOWN", 0x28},    {"F1", 0x70},      {"F2", 0x71},     {"F3", 0x72},    {"F4", 0x73},
  {"F5", 0x74},      {"F6", 0x75},      {"F7", 0x76},     {"F8", 0x77},    {"F9", 0x78},
  {"F10", 0x79},     {"F11", 0x7A},     {"F12", 0x7B},
};

// A whole-token integer in [lo, hi]; decimal or 0x hex.
bool parse_int(const std::string &s, long lo, long hi, long *out) {
  // strtol on an empty string stops at the start with *end already 0, so without this test ""
  // would pass as 0.
  if (s.empty()) return false;
  char *end = nullptr;
  errno = 0;
  // Base 0 accepts decimal, 0x hex and leading-zero octal: "010" gives 8.
  long v = strtol(s.c_str(), &end, 0);
  // *end != 0 rejects trailing text such as "12a", and errno catches values beyond the range of
  // long.
  if (errno != 0 || *end != 0 || v < lo || v > hi) return false;
  *out = v;
  return true;
}

// Inverse of parse_key: letters and digits as themselves, table keys by name, anything else as
// decimal. For example, 0x10 gives "SHIFT" and 160 gives "160".
std::string key_token(int vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return std::string(1, (char)vk);
  for (const KeyName &k : key_names)
    if (vk == k.vk) return k.name;
  return std::to_string(vk);
}

// The bytes of config.dat that change what the game does with the same keys: the
// bindings, the mouse sensitivity, blood (wall splats are simulated) and the mouse
// inversion. The rest (window, sound, brightness, crosshair) stays the player's.
bool rule_byte(int b) { return b <= 18 || b == 21 || b == 23; }

// Only upper-case letters and digits count as one-character keys, so "w" fails and returns -1. A
// lone "7" is the digit key (code 0x37), so code 7 must be written as "0x7" or "07".
int parse_key(const std::string &s) {
  if (s.size() == 1 && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= '0' && s[0] <= '9')))
    return (unsigned char)s[0];
  for (const KeyName &k : key_names)
    if (s == k.name) return k.vk;
  long v;
  // The lower bound of 1 means code 0 is never accepted as a key.
  if (parse_int(s, 1, 255, &v)) return (int)v;
  return -1;
}

// FNV-1a, 64-bit.
struct Fnv {
  // The standard FNV-1a offset basis. 99 multiplies by the 64-bit FNV prime.
  uint64_t h = 14695981039346656037ull;
  void bytes(const void *p, size_t n) {
    const unsigned char *b = (const unsigned char *)p;
    for (size_t i = 0; i < n; i++) {
      // The byte is XORed in before the multiply, which is what makes this FNV-1a rather than
      // FNV-1.
      h ^= b[i];
      h *= 1099511628211ull;
    }
  }
  // Field by field, so padding inside the records never enters the sum.
  template <typename T> void operator()(const T &v) { bytes(&v, sizeof v); }
};

// Field order is part of the sum. Reordering, adding or removing a field here or in the other
// hash_ functions changes every checksum, and recorded journals then no longer match.
void hash_human(Fnv &f, const Human &h) {
  f(h.pos_x); f(h.pos_y); f(h.pos_z); f(h.yaw); f(h.tilt); f(h.pitch); f(h.weapon_kick);
  f(h.body_yaw); f(h.vel_y); f(h.vel_x); f(h.vel_z); f(h.yaw_rate); f(h.pitch_rate);
  f(h.anim_frame); f(h.anim_step); f(h.anim_mode); f(h.state); f(h.state_timer); f(h.kind);
  f(h.team); f(h.health); f(h.slot); f(h.fire_cooldown); f(h.aim_spread); f(h.move_spread);
  f(h.weapon); f(h.mag); f(h.spare); f(h.input); f(h.skill); f(h.ai_point); f(h.hit_from);
}

void hash_bullet(Fnv &f, const Bullet &b) {
  f(b.x); f(b.y); f(b.z); f(b.yaw); f(b.pitch); f(b.speed); f(b.life); f(b.damage);
  f(b.penetration); f(b.last_hit); f(b.team); f(b.stat);
}

void hash_particle(Fnv &f, const Particle &p) {
  f(p.x); f(p.y); f(p.z); f(p.roll); f(p.size); f(p.darkness); f(p.alpha); f(p.vel_x);
  f(p.vel_y); f(p.vel_z); f(p.gravity); f(p.roll_speed); f(p.growth); f(p.darkness_step);
  f(p.alpha_step); f(p.life); f(p.texture);
}

void hash_projectile(Fnv &f, const Projectile &p) {
  f(p.x); f(p.y); f(p.z); f(p.vel_x); f(p.vel_y); f(p.vel_z); f(p.spin); f(p.in_use);
  f(p.fuse); f(p.by_player); f(p.kind); f(p.arm_count);
}

void hash_dropped(Fnv &f, const DroppedWeapon &d) {
  f(d.x); f(d.y); f(d.z); f(d.facing); f(d.vel_x); f(d.vel_y); f(d.vel_z); f(d.weapon);
  f(d.mag); f(d.spare); f(d.falling);
}

void hash_object(Fnv &f, const PlacedObject &o) {
  f(o.x); f(o.y); f(o.z); f(o.tumble); f(o.heading); f(o.debris_vx); f(o.debris_vy);
  f(o.debris_vz); f(o.spin_tumble); f(o.spin_heading); f(o.durability); f(o.kind); f(o.spare);
}

void hash_splat(Fnv &f, const WallSplat &s) {
  f(s.pos); f(s.vel); f(s.axis_u); f(s.axis_v); f(s.size); f(s.size_step); f(s.alpha);
  f(s.alpha_step); f(s.texture); f(s.life); f(s.delay);
}

void hash_noise(Fnv &f, const NoiseEvent &n) {
  f(n.x); f(n.y); f(n.z); f(n.radius); f(n.source);
}

}  // namespace

// Builds into a local Journal and moves it into *out only on success, so *out is untouched on
// failure. Every raw line, comments and blanks included, goes into lines, so a Check's line index
// is the text line that with_checksums later replaces.
bool parse_journal(const std::string &text, Journal *out, std::string *error) {
  Journal j;
  std::istringstream in(text);
  std::string line;
  bool have_header = false;
  long total = 0;
  for (int n = 0; std::getline(in, line); n++) {
    j.lines.push_back(line);
    // Everything from '#' on is dropped, so a line that is only a comment yields no words and is
    // skipped.
    std::string body = line.substr(0, line.find('#'));
    std::istringstream words(body);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    // The lambda returns false, and each caller returns that result, ending the parse. Line
    // numbers in messages are 1-based.
    auto fail = [&](const char *why) {
      *error = "line " + std::to_string(n + 1) + ": " + why + ": " + line;
      return false;
    };
    long v;
    if (!have_header) {
      if (w.size() != 2) return fail("the first line is <seed> <row>");
      if (!parse_int(w[0], 0, 0xFFFFFFFFL, &v)) return fail("bad seed");
      j.seed = (uint32_t)v;
      // The row must index the mission catalogue.
      if (!parse_int(w[1], 0, MISSION_CATALOGUE_COUNT - 1, &v)) return fail("bad mission row");
      j.row = (int)v;
      have_header = true;
    } else if (w[0] == "settings") {
      // Each byte is two hex digits. Prefixing "0x" makes parse_int read the pair as hex: "ff"
      // becomes "0xff", which is 255. A later settings line overwrites an earlier one.
      if (w.size() != 2 || w[1].size() != 2 * SETTINGS_SIZE)
        return fail("settings are 94 hex digits (the 47 bytes of config.dat)");
      for (int b = 0; b < SETTINGS_SIZE; b++) {
        if (!parse_int("0x" + w[1].substr(2 * b, 2), 0, 255, &v)) return fail("settings are hex digits");
        j.settings[b] = (uint8_t)v;
      }
      j.has_settings = true;
    } else if (w[0] == "check") {
      if (w.size() != 3) return fail("a check is: check <frame> <checksum>");
      Check c;
      if (!parse_int(w[1], 1, JOURNAL_FRAMES_MAX, &v)) return fail("bad check frame");
      c.frame = (int)v;
      char *end = nullptr;
      errno = 0;
      // The length test comes after strtoull, so a checksum must be exactly 16 hex digits even
      // though shorter ones would convert.
      c.expected = strtoull(w[2].c_str(), &end, 16);
      if (w[2].size() != 16 || errno != 0 || *end != 0) return fail("a checksum is 16 hex digits");
      c.line = n;
      // Frames must strictly increase, so duplicates are rejected. JournalPlayer depends on this
      // order when it matches checks to frames.
      if (!j.checks.empty() && c.frame <= j.checks.back().frame) return fail("checks go in frame order");
      j.checks.push_back(c);
    } else {
      // For example, "30 320 240 W SHIFT" means 30 frames with the cursor at (320, 240) and W and
      // Shift held.
      if (w.size() < 3) return fail("a frame line is <count> <x> <y> [key ...]");
      Span s;
      if (!parse_int(w[0], 1, JOURNAL_FRAMES_MAX, &v)) return fail("bad frame count");
      s.count = (int)v;
      if (!parse_int(w[1], -10000, 10000, &v)) return fail("bad cursor x");
      s.x = (int)v;
      if (!parse_int(w[2], -10000, 10000, &v)) return fail("bad cursor y");
      s.y = (int)v;
      // Tested before the loop so that s.keys never receives more than JOURNAL_KEYS_MAX entries.
      if (w.size() - 3 > JOURNAL_KEYS_MAX) return fail("too many keys");
      for (size_t k = 3; k < w.size(); k++) {
        int vk = parse_key(w[k]);
        if (vk < 0) return fail("unknown key");
        s.keys[s.key_count++] = (uint8_t)vk;
      }
      total += s.count;
      // The total over all spans is capped, which also keeps it within the int stored in j.frames.
      if (total > JOURNAL_FRAMES_MAX) return fail("too many frames");
      j.spans.push_back(s);
    }
  }
  // A text of only comments and blank lines never sets the header.
  if (!have_header) {
    *error = "empty journal";
    return false;
  }
  j.frames = (int)total;
  // Checks may appear anywhere after the header, so they can be tested against the frame total
  // only once every span has been read.
  for (const Check &c : j.checks)
    if (c.frame > j.frames) {
      *error = "line " + std::to_string(c.line + 1) + ": check after the last frame";
      return false;
    }
  *out = std::move(j);
  return true;
}

// The file is read whole in binary mode and handed to parse_journal unchanged.
bool read_journal(const std::string &path, Journal *out, std::string *error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    *error = "cannot open " + path;
    return false;
  }
  std::stringstream text;
  text << f.rdbuf();
  return parse_journal(text.str(), out, error);
}

// Values are fed in a fixed order: global counters, generator state, then each table's live
// records.
uint64_t simulation_checksum() {
  Fnv f;
  f(game_mode);
  f(mission_result);
  f(mission_frames);
  f(player_index);
  // The generator state enters the sum, so one extra or missing random draw changes the checksum
  // even if no record differs.
  uint32_t r = vond_rand_state();
  f(r);
  f(shots_fired); f(hits); f(head_shots); f(kills); f(pellet_hits); f(pellet_head_shots);
  f(chain_timer);
  // Live records only, each with its slot: a freed slot keeps stale fields the game
  // never reads again.
  for (int i = 0; i < HUMAN_COUNT; i++) {
    if (humans[i].state == HUMAN_FREE) continue;
    // The slot index is hashed with the record, so the same person in a different slot gives a
    // different sum.
    f(i);
    hash_human(f, humans[i]);
    f(slide_timer[i]);
    // The controller's entries of the person (a free slot's are left-overs).
    f(ai_state[i]); f(ai_target[i]); f(ai_wait_count[i]); f(ai_return_count[i]);
    f(ai_post_x[i]); f(ai_post_z[i]); f(ai_calm_count[i]);
    f(ai_last_x[i]); f(ai_last_y[i]); f(ai_last_z[i]);
  }
  // Each table has its own liveness test: life, in_use, weapon, durability or source being
  // nonzero.
  for (int i = 0; i < BULLET_COUNT; i++)
    if (bullets[i].life != 0) { f(i); hash_bullet(f, bullets[i]); }
  for (int i = 0; i < PARTICLE_COUNT; i++)
    if (particles[i].life != 0) { f(i); hash_particle(f, particles[i]); }
  for (int i = 0; i < PROJECTILE_COUNT; i++)
    if (projectiles[i].in_use != 0) { f(i); hash_projectile(f, projectiles[i]); }
  for (int i = 0; i < DROPPED_WEAPON_COUNT; i++)
    if (dropped_weapons[i].weapon != 0) { f(i); hash_dropped(f, dropped_weapons[i]); }
  for (int i = 0; i < OBJECT_COUNT; i++)
    if (placed_objects[i].durability != 0) { f(i); hash_object(f, placed_objects[i]); }
  for (int i = 0; i < WALL_SPLAT_COUNT; i++)
    if (wall_splats[i].life != 0) { f(i); hash_splat(f, wall_splats[i]); }
  for (int i = 0; i < NOISE_COUNT; i++)
    if (noise_events[i].source != 0) { f(i); hash_noise(f, noise_events[i]); }
  return f.h;
}

// Counts run over whole tables, so a slot counts as standing or down only by its state value.
std::string describe_state() {
  int standing = 0, down = 0, live_bullets = 0, lying = 0;
  for (const Human &h : humans) {
    standing += h.state == HUMAN_READY || h.state == HUMAN_RELOADING || h.state == HUMAN_SWITCHING;
    down += h.state == HUMAN_DEAD || h.state == HUMAN_DYING;
  }
  for (const Bullet &b : bullets) live_bullets += b.life != 0;
  for (const DroppedWeapon &d : dropped_weapons) lying += d.weapon != 0;
  char text[256];
  // Guards the indexing: with player_index at -1, as after a demo row's hand-over, the player
  // fields print as -1.
  const bool p = player_index >= 0 && player_index < HUMAN_COUNT;
  snprintf(text, sizeof text,
           "mode %d result %d player %d (state %d health %d mag %d/%d) standing %d down %d "
           "player shots %d hits %d kills %d, bullets %d, weapons lying %d",
           (int)game_mode, (int)mission_result, (int)player_index, p ? humans[player_index].state : -1,
           p ? humans[player_index].health : -1, p ? humans[player_index].mag[0] : -1,
           p ? humans[player_index].mag[1] : -1, standing, down, shots_fired, hits, kills,
           live_bullets, lying);
  return text;
}

// What a fresh process starts with: the tables in static storage all zero. Some fields
// rightly survive from one mission to the next within a run (a new person keeps the
// weapon_kick its record held; the controller's target, post and last position of a
// slot stay until written), so a replay must begin from the zeroed tables, not from what
// an earlier replay in the same process left.
void reset_program_globals() {
  memset(humans, 0, sizeof humans);
  memset(slide_timer, 0, sizeof slide_timer);
  memset(noise_events, 0, sizeof noise_events);
  memset(bullets, 0, sizeof bullets);
  memset(particles, 0, sizeof particles);
  memset(wall_splats, 0, sizeof wall_splats);
  memset(projectiles, 0, sizeof projectiles);
  memset(dropped_weapons, 0, sizeof dropped_weapons);
  memset(placed_objects, 0, sizeof placed_objects);
  memset(chain_timer, 0, sizeof chain_timer);
  memset(ai_state, 0, sizeof ai_state);
  memset(ai_target, 0, sizeof ai_target);
  memset(ai_wait_count, 0, sizeof ai_wait_count);
  memset(ai_return_count, 0, sizeof ai_return_count);
  memset(ai_post_x, 0, sizeof ai_post_x);
  memset(ai_post_z, 0, sizeof ai_post_z);
  memset(ai_calm_count, 0, sizeof ai_calm_count);
  memset(ai_last_x, 0, sizeof ai_last_x);
  memset(ai_last_y, 0, sizeof ai_last_y);
  memset(ai_last_z, 0, sizeof ai_last_z);
  shots_fired = hits = head_shots = kills = 0;
  pellet_hits = pellet_head_shots = 0;
  mission_result = 0;
  mission_frames = 0;
  // -1 means no player, the value describe_state and the demo hand-over deal with.
  player_index = -1;
  follow_index = -1;
  zoom_on = 0;
  mouse_dx = mouse_dy = 0;
  memset(key_state, 0, sizeof key_state);
  memset(prev_key_state, 0, sizeof prev_key_state);
  frame_counter = 0;
  // begin_journal_run tests running after the briefing opens, so it must start from 1 here.
  running = 1;
  last_frame_end = 0;
  time_balance = 0;
  frames_this_second = 0;
  fps_stamp = 0;
  fps = 0;
  frames_drawn = 0;
  show_addon_list = 0;
  saved_scroll = 0;
  first_person_view = 1;
  last_view_mode = 0;
  cam_yaw_offset = cam_pitch_offset = 0.0f;
}


// Checks and sums are paired by position. A count mismatch gives one line and skips all per-check
// comparisons.
std::vector<std::string> compare_checksums(const Journal &j, const std::vector<uint64_t> &got) {
  std::vector<std::string> out;
  if (got.size() != j.checks.size()) {
    out.push_back("expected " + std::to_string(j.checks.size()) + " checksums, got " +
                  std::to_string(got.size()));
    return out;
  }
  for (size_t c = 0; c < got.size(); c++) {
    if (got[c] == j.checks[c].expected) continue;
    char text[128];
    snprintf(text, sizeof text, "frame %d: expected %016" PRIx64 ", got %016" PRIx64,
             j.checks[c].frame, j.checks[c].expected, got[c]);
    out.push_back(text);
  }
  return out;
}

// Only lines at check indices are replaced, so any comment on those lines is lost. Checks beyond
// got keep their old text, and every line, the last included, ends with "\n".
std::string with_checksums(const Journal &j, const std::vector<uint64_t> &got) {
  std::vector<std::string> lines = j.lines;
  for (size_t c = 0; c < j.checks.size() && c < got.size(); c++) {
    char text[64];
    snprintf(text, sizeof text, "check %d %016" PRIx64, j.checks[c].frame, got[c]);
    lines[j.checks[c].line] = text;
  }
  std::string out;
  for (const std::string &l : lines) out += l + "\n";
  return out;
}

// The order matters. The reset and start_title come first, then the journal's settings, then the
// seed. Setting the seed after start_title keeps any draws made during start-up out of the
// journal's sequence.
bool begin_journal_run(const Journal &j, std::string *error) {
  reset_program_globals();
  start_title();
  if (j.has_settings) {
    // Copies only the bytes rule_byte accepts into the settings record, so the player's other
    // options stay as they were.
    uint8_t *bytes = reinterpret_cast<uint8_t *>(&settings);
    for (int b = 0; b < SETTINGS_SIZE; b++)
      if (rule_byte(b)) bytes[b] = j.settings[b];
  }
  vond_srand(j.seed);
  // The add-on list is switched off so that hovered_item indexes the built-in list when
  // open_briefing runs, as a click on that row would.
  show_addon_list = 0;
  hovered_item = j.row;
  open_briefing();
  if (game_mode != MODE_BRIEFING || !running) {
    *error = "the briefing of mission row " + std::to_string(j.row) + " did not open";
    return false;
  }
  return true;
}

// in_span_ counts the frames already taken from the current span. For spans of 2 and 1, frames 1
// and 2 come from span 0, frame 3 from span 1, and the fourth call returns false.
bool JournalPlayer::before_frame() {
  while (span_ < j_.spans.size() && in_span_ >= j_.spans[span_].count) {
    span_++;
    in_span_ = 0;
  }
  if (span_ >= j_.spans.size()) return false;
  const Span &s = j_.spans[span_];
  uint8_t keys[256] = {};
  // 0x80 marks a key as held.
  for (int k = 0; k < s.key_count; k++) keys[s.keys[k]] = 0x80;
  plat_script_input(keys, s.x, s.y);
  in_span_++;
  return true;
}

bool JournalPlayer::after_frame() {
  frame_++;
  // handed_over_ makes the hand-over happen once, on the first frame that ends in mission mode.
  if (j_.row >= DEMO_FIRST_ROW && !handed_over_ && game_mode == MODE_MISSION) {
    player_index = -1;
    handed_over_ = true;
  }
  bool same = true;
  // Starting at got_.size() visits each check once. Since check frames strictly increase and
  // frame_ grows by one per call, the check matching a frame is always the next one.
  for (size_t c = got_.size(); c < j_.checks.size() && j_.checks[c].frame == frame_; c++) {
    uint64_t sum = simulation_checksum();
    got_.push_back(sum);
    if (keep_states_) states_.push_back(describe_state());
    // Only the first mismatch is kept and turns same false. Later differing frames return true,
    // but their sums still go into got_.
    if (sum != j_.checks[c].expected && mismatch_.empty()) {
      char text[160];
      snprintf(text, sizeof text, "frame %d: expected %016" PRIx64 ", got %016" PRIx64,
               frame_, j_.checks[c].expected, sum);
      mismatch_ = text;
      same = false;
    }
  }
  return same;
}

// Starts a fresh Journal. has_settings is always set, so text() always writes a settings line.
void JournalRecorder::begin(uint32_t seed, int row, const uint8_t settings_bytes[SETTINGS_SIZE]) {
  j_ = Journal();
  j_.seed = seed;
  j_.row = row;
  j_.has_settings = true;
  memcpy(j_.settings, settings_bytes, SETTINGS_SIZE);
  frames_ = 0;
}

void JournalRecorder::frame(const uint8_t keys[256], int x, int y) {
  Span s;
  s.count = 1;
  s.x = x;
  s.y = y;
  // Keys are collected in ascending code order, and those beyond JOURNAL_KEYS_MAX are dropped.
  for (int vk = 1; vk < 256 && s.key_count < JOURNAL_KEYS_MAX; vk++)
    if (keys[vk] & 0x80) s.keys[s.key_count++] = (uint8_t)vk;
  frames_++;
  if (!j_.spans.empty()) {
    Span &last = j_.spans.back();
    // A check line ends a run: the frames after it start a new line.
    bool checked = !j_.checks.empty() && j_.checks.back().frame == frames_ - 1;
    if (!checked && last.x == x && last.y == y && last.key_count == s.key_count &&
        memcmp(last.keys, s.keys, (size_t)s.key_count) == 0 && last.count < JOURNAL_FRAMES_MAX) {
      last.count++;
      return;
    }
  }
  j_.spans.push_back(s);
}

// Called after frame(), so c.frame is the 1-based number of the frame just recorded. A check
// before any frame gets frame 0, which parse_journal would reject.
void JournalRecorder::check(uint64_t sum) {
  Check c;
  c.frame = frames_;
  c.expected = sum;
  c.line = (int)j_.spans.size();  // the check comes after the span holding its frame
  j_.checks.push_back(c);
}

// Writes two comment lines, the header, the settings line, then each span followed by its checks.
// Because of the added comments, a check's line index after re-parsing differs from the span count
// stored here.
std::string JournalRecorder::text() const {
  std::string out = "# A demo recorded with vondpack --record. Frame lines: <count> <cursor x>\n"
                    "# <cursor y> [held keys]; check lines: the checksum after that frame.\n";
  char line[256];
  // The seed is written as unsigned decimal, which parse_int reads back within its 0 to 0xFFFFFFFF
  // range.
  snprintf(line, sizeof line, "%u %d\n", j_.seed, j_.row);
  out += line;
  out += "settings ";
  for (int b = 0; b < SETTINGS_SIZE; b++) {
    snprintf(line, sizeof line, "%02x", j_.settings[b]);
    out += line;
  }
  out += "\n";
  size_t c = 0;
  for (size_t i = 0; i < j_.spans.size(); i++) {
    const Span &s = j_.spans[i];
    std::string l = std::to_string(s.count) + " " + std::to_string(s.x) + " " + std::to_string(s.y);
    for (int k = 0; k < s.key_count; k++) l += " " + key_token(s.keys[k]);
    out += l + "\n";
    // A check whose line equals i + 1 was recorded when span i was the last one, so it is printed
    // right after that span.
    for (; c < j_.checks.size() && j_.checks[c].line == (int)i + 1; c++) {
      snprintf(line, sizeof line, "check %d %016" PRIx64 "\n", j_.checks[c].frame, j_.checks[c].expected);
      out += line;
    }
  }
  return out;
}

}  // namespace replay
