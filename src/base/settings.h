// settings.h — config.dat (47 bytes, used in place), the key-code table the bindings
// index, and the keyboard snapshot with its edge queries.
#pragma once
#include <cstdint>

struct Settings {
  uint8_t key_look_up, key_look_down, key_turn_left, key_turn_right;
  uint8_t key_forward, key_backward, key_strafe_left, key_strafe_right;
  uint8_t key_walk_slow, key_jump, key_reload, key_drop_weapon, key_zoom;
  uint8_t key_fire_mode, key_switch_weapon, key_slot0, key_slot1, key_fire;
  uint8_t mouse_sensitivity;  // 18
  uint8_t full_screen;        // 19
  uint8_t sound_enabled;      // 20
  uint8_t blood_enabled;      // 21
  uint8_t brightness;         // 22
  uint8_t invert_mouse;       // 23
  uint8_t frame_skip;         // 24
  uint8_t crosshair_style;    // 25
  uint8_t window_scale;       // 26: our own addition, 0 or 1 = 1x
  uint8_t unused[20];         // 27..46
};
static_assert(sizeof(Settings) == 47, "config.dat is 47 bytes");

enum { SETTINGS_SIZE = 47, KEY_CODE_COUNT = 75 };

extern Settings settings;
extern const uint8_t KeyCodeTable[KEY_CODE_COUNT];

// Reads up to 47 bytes; missing bytes stay 0. False when the file cannot be opened.
bool read_settings(const char *path);

// Keyboard snapshot, bit 7 = down, indexed by virtual-key code.
extern uint8_t key_state[256];
extern uint8_t prev_key_state[256];
void snapshot_keyboard();
bool key_down(int vk);
bool key_pressed(int vk);
bool key_released(int vk);
// The same through a binding (an index into KeyCodeTable); 75 or more is never active.
bool binding_down(uint8_t binding);
bool binding_pressed(uint8_t binding);

enum {
  VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_RETURN = 0x0D, VK_ESCAPE = 0x1B,
  VK_HOME = 0x24, VK_F1 = 0x70,
};
