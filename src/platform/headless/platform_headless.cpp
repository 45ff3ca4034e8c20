// The headless platform body: everything a test needs to drive the game without a
// screen, a sound card or a real clock.
#include "platform/headless/headless.h"
#include "platform/ovda.h"
#include "platform/platform.h"

#include <cstring>
#include <cstdio>

namespace {

// Everything the headless body fakes lives in one State, so headless_reset restores every default
// at once. The cursor starts at the view's centre, and DSinit answers 1, meaning sound works.
struct State {
  bool window = false;
  int full_screen = 0;
  bool focus = true;
  bool destroy_pending = false;
  int pumps_before_destroy = -1;  // -1: no destroy scheduled
  bool cursor_visible = true;
  int cursor_x = 320, cursor_y = 240;
  uint8_t keys[256] = {};
  uint32_t clock = 0;
  HeadlessTiming timing;
  std::vector<HeadlessMessageBox> boxes;
  bool sound_present = true;
  uint8_t sound_init = 1;
  std::vector<HeadlessSoundCall> sound_calls;
};

// One State, built on first use, is shared by every function of this file.
State &st() {
  static State s;
  return s;
}

int library_tag;  // its address is the handle of the fake sound library

extern "C" {
// Each fake appends one record to sound_calls, in call order.
uint8_t fake_DSinit(void *) {
  st().sound_calls.push_back({"DSinit", "", 0, 0, 0});
  return st().sound_init;
}
void fake_DSend() { st().sound_calls.push_back({"DSend", "", 0, 0, 0}); }
void fake_DSload(const char *path, int slot) {
  // A null path is recorded as "".
  st().sound_calls.push_back({"DSload", path ? path : "", slot, 0, 0});
}
void fake_DSrelease(int slot) { st().sound_calls.push_back({"DSrelease", "", slot, 0, 0}); }
void fake_DSplay(int slot, int volume, int flags) {
  st().sound_calls.push_back({"DSplay", "", slot, volume, flags});
}
// DSver is not recorded and always answers 1.
int fake_DSver() { return 1; }
}

}  // namespace

void headless_reset() {
  st() = State();
  // The input script's state is kept apart from State, so a reset ends any script that is playing.
  plat_end_script();
}
// The code is masked into 0..255. A key held down gets bit 7 (0x80), as the keyboard state
// expects.
void headless_set_key(int vk, bool down) { st().keys[vk & 255] = down ? 0x80 : 0; }
void headless_clear_keys() { memset(st().keys, 0, sizeof st().keys); }
void headless_set_cursor_pos(int x, int y) { st().cursor_x = x; st().cursor_y = y; }
void headless_set_focus(bool focused) { st().focus = focused; }
void headless_post_destroy() { st().destroy_pending = true; }
void headless_post_destroy_after(int n) { st().pumps_before_destroy = n; }
void headless_set_clock(uint32_t ms) { st().clock = ms; }
void headless_advance_clock(uint32_t ms) { st().clock += ms; }
HeadlessTiming &headless_timing() { return st().timing; }
const std::vector<HeadlessMessageBox> &headless_message_boxes() { return st().boxes; }
void headless_set_sound_library_present(bool present) { st().sound_present = present; }
void headless_set_sound_init_result(uint8_t result) { st().sound_init = result; }
std::vector<HeadlessSoundCall> &headless_sound_calls() { return st().sound_calls; }
bool headless_window_created() { return st().window; }
int headless_window_full_screen() { return st().full_screen; }
bool headless_cursor_visible() { return st().cursor_visible; }

// Title and scale are ignored, and creation always succeeds.
bool plat_create_window(const char *, int full_screen, int) {
  st().window = true;
  st().full_screen = full_screen;
  return true;
}
void plat_destroy_window() { st().window = false; }
bool plat_has_window() { return st().window; }
void *plat_native_window() { return nullptr; }
// The view always fills the whole 640 × 480 area from the origin, so no scaling applies.
void plat_view_rect(int *x, int *y, int *w, int *h) {
  *x = 0; *y = 0; *w = PLAT_VIEW_W; *h = PLAT_VIEW_H;
}

// Never answers PLAT_MESSAGE. After headless_post_destroy_after(2), the first two calls count
// 2→1→0 and answer nothing waiting. The third sees 0, clears the schedule to -1 and answers
// PLAT_DESTROY.
PlatMessage plat_pump_message() {
  if (st().pumps_before_destroy > 0) {
    st().pumps_before_destroy--;
  } else if (st().pumps_before_destroy == 0) {
    st().pumps_before_destroy = -1;
    st().destroy_pending = true;
  }
  if (st().destroy_pending) {
    st().destroy_pending = false;
    return PLAT_DESTROY;
  }
  return PLAT_NO_MESSAGE;
}
// Foreground needs both a window and the focus.
bool plat_is_foreground() { return st().window && st().focus; }

void plat_get_device_keyboard_state(uint8_t state[256]) { memcpy(state, st().keys, 256); }
void plat_get_cursor(int *x, int *y) {
  // While a script plays its cursor answers, and plat_set_cursor moves the script's cursor,
  // leaving the stored one as it was.
  if (plat_script_cursor(x, y)) return;
  *x = st().cursor_x;
  *y = st().cursor_y;
}
void plat_set_cursor(int x, int y) {
  if (plat_script_set_cursor(x, y)) return;
  st().cursor_x = x;
  st().cursor_y = y;
}
void plat_show_cursor(bool show) { st().cursor_visible = show; }

// The clock moves only through headless_set_clock, headless_advance_clock, plat_sleep (by the full
// argument) and plat_spin (by 1).
uint32_t plat_time_ms() { return st().clock; }
void plat_sleep(uint32_t ms) {
  st().timing.sleeps.push_back(ms);
  st().clock += ms;
}
void plat_spin() {
  st().timing.spins++;
  st().clock += 1;
}
void plat_time_begin_period(uint32_t) {}
void plat_time_end_period(uint32_t) {}

// Never waits for a reply: the box is recorded and its text printed.
void plat_message_box(const char *caption, const char *text) {
  st().boxes.push_back({caption ? caption : "", text ? text : ""});
  fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
}

// Only "ovda.so" loads. Its handle is the address of library_tag, which plat_get_proc checks
// before answering.
void *plat_load_library(const char *name) {
  if (!st().sound_present || !name || strcmp(name, "ovda.so") != 0) return nullptr;
  return &library_tag;
}
void *plat_get_proc(void *library, const char *name) {
  if (library != &library_tag || !name) return nullptr;
  if (!strcmp(name, "DSinit")) return reinterpret_cast<void *>(&fake_DSinit);
  if (!strcmp(name, "DSend")) return reinterpret_cast<void *>(&fake_DSend);
  if (!strcmp(name, "DSload")) return reinterpret_cast<void *>(&fake_DSload);
  if (!strcmp(name, "DSrelease")) return reinterpret_cast<void *>(&fake_DSrelease);
  if (!strcmp(name, "DSplay")) return reinterpret_cast<void *>(&fake_DSplay);
  if (!strcmp(name, "DSver")) return reinterpret_cast<void *>(&fake_DSver);
  return nullptr;
}
// Nothing was allocated, so there is nothing to free.
void plat_free_library(void *) {}
