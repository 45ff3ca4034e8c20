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
  uint8_t window_scale;       // 26: our own addition; 0 = the largest that fits
  // 27..46 are unused by the original file; ours from here on.
  uint8_t display_mode;       // 27: DisplayMode
  uint8_t wide;               // 28: 3-D fills a window wider than 4:3
  uint8_t window_w[2];        // 29..30: last window size, little-endian; 0 = none kept
  uint8_t window_h[2];        // 31..32
  uint8_t pad_bindings[8];    // 33..40: PadAction -> PadInput (0 = default, 255 = none)
  uint8_t unused[6];          // 41..46
};
static_assert(sizeof(Settings) == 47, "config.dat is 47 bytes");

enum { SETTINGS_SIZE = 47, KEY_CODE_COUNT = 75 };

// 0 picks sharp on a hardware graphics driver and classic on a software renderer.
enum DisplayMode { DISPLAY_AUTO = 0, DISPLAY_CLASSIC = 1, DISPLAY_SHARP = 2 };

// Game-controller bindings: what each action is bound to. The inputs are SDL's
// game-controller buttons plus one, then the two triggers.
enum PadAction {
  PAD_FIRE, PAD_ZOOM, PAD_JUMP, PAD_RELOAD, PAD_SWITCH_WEAPON, PAD_FIRE_MODE, PAD_DROP_WEAPON,
  PAD_WALK_SLOW, PAD_ACTION_COUNT
};
enum PadInput {
  PAD_DEFAULT = 0, PAD_A = 1, PAD_B, PAD_X, PAD_Y, PAD_BACK, PAD_GUIDE, PAD_START,
  PAD_LEFT_STICK, PAD_RIGHT_STICK, PAD_LEFT_SHOULDER, PAD_RIGHT_SHOULDER,
  PAD_DPAD_UP, PAD_DPAD_DOWN, PAD_DPAD_LEFT, PAD_DPAD_RIGHT,
  PAD_LEFT_TRIGGER = 22, PAD_RIGHT_TRIGGER = 23, PAD_INPUT_COUNT = 24, PAD_NONE = 255
};
inline constexpr uint8_t pad_default_bindings[PAD_ACTION_COUNT] = {
  PAD_RIGHT_TRIGGER, PAD_LEFT_TRIGGER, PAD_A, PAD_X, PAD_Y, PAD_B, PAD_RIGHT_SHOULDER, PAD_LEFT_SHOULDER,
};
// The input an action is bound to, the default filled in; PAD_NONE when unbound.
int pad_binding(int action);

int stored_window_width();
int stored_window_height();
void store_window_size(int w, int h);

extern Settings settings;
extern const uint8_t KeyCodeTable[KEY_CODE_COUNT];

// Reads up to 47 bytes; missing bytes stay 0. False when the file cannot be opened.
bool read_settings(const char *path);
// Writes the 47 bytes back to the file last read, through a temporary file renamed over
// it. False when that fails (the game carries on with what it has).
bool write_settings();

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
