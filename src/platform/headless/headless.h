// headless.h — controls of the headless platform body for tests: a scripted keyboard
// and mouse, a clock that only moves when told, recorded message boxes, and an
// in-memory sound library that records every call.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

void headless_reset();  // back to: no window, focus on, clock 0, no keys, nothing recorded

void headless_set_key(int vk, bool down);
void headless_clear_keys();
void headless_set_cursor_pos(int x, int y);  // what plat_get_cursor answers next
void headless_set_focus(bool focused);
void headless_post_destroy();  // the next plat_pump_message answers PLAT_DESTROY
// plat_pump_message answers "nothing waiting" n more times, then PLAT_DESTROY.
void headless_post_destroy_after(int n);

void headless_set_clock(uint32_t ms);
void headless_advance_clock(uint32_t ms);
struct HeadlessTiming {
  std::vector<uint32_t> sleeps;  // each plat_sleep argument
  uint32_t spins = 0;            // each plat_spin call (each advances the clock by 1 ms)
};
HeadlessTiming &headless_timing();

struct HeadlessMessageBox { std::string caption, text; };
const std::vector<HeadlessMessageBox> &headless_message_boxes();

// The library "ovda.so" exists unless a test removes it.
void headless_set_sound_library_present(bool present);
void headless_set_sound_init_result(uint8_t result);  // what DSinit answers
struct HeadlessSoundCall {
  std::string entry;  // "DSinit", "DSload", "DSrelease", "DSplay", "DSend"
  std::string path;   // DSload
  int slot = 0, volume = 0, flags = 0;
};
std::vector<HeadlessSoundCall> &headless_sound_calls();
bool headless_window_created();
int headless_window_full_screen();
bool headless_cursor_visible();
bool headless_mouse_captured();
void headless_set_pad(const PlatPad &pad);  // what plat_get_pad answers next
void headless_set_window_size(int w, int h);
