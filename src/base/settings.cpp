/*
 * Loads the settings block and tracks the keyboard across frames: keeping last frame's keys beside
 * this frame's lets the queries tell held keys from fresh presses and releases. Bindings hold
 * indices into KeyCodeTable, not key codes.
 */
#include "base/settings.h"

#include <cstring>

#include "platform/platform.h"

Settings settings;

const uint8_t KeyCodeTable[KEY_CODE_COUNT] = {
  0x26, 0x28, 0x25, 0x27,                                      // arrows
  0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69,  // keypad 0-9
  0x08, 0x0D, 0x09, 0x20,                                      // Backspace Enter Tab Space
  0x01, 0x02,                                                  // mouse buttons
  0x10, 0x11,                                                  // Shift Ctrl
  0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39,  // digits
  0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D,
  0x4E, 0x4F, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A,
  0xBF, 0xBA, 0xBB, 0xBD, 0xC0, 0xDB, 0xDD, 0xE2, 0xDC, 0xBC, 0xBE, 0xDE,  // punctuation
  0x6A, 0x6F, 0x6B, 0x6D, 0x6E,                                // keypad * / + - .
};

uint8_t key_state[256];
uint8_t prev_key_state[256];

bool read_settings(const char *path) {
  // Zeroed first, so a missing file leaves all-zero settings and returns false.
  memset(&settings, 0, sizeof settings);
  FILE *f = plat_fopen(path, "rb");
  if (!f) return false;
  size_t n = fread(&settings, 1, SETTINGS_SIZE, f);
  (void)n;  // a short file leaves the rest 0
  fclose(f);
  return true;
}

void snapshot_keyboard() {
  // Copy before reading, so prev_key_state holds the previous frame's keys; call once per frame.
  memcpy(prev_key_state, key_state, sizeof key_state);
  plat_get_keyboard_state(key_state);
}

// Bit 0x80 of an entry marks the key as down; masking keeps any index within 0..255.
bool key_down(int vk) { return (key_state[vk & 255] & 0x80) != 0; }
bool key_pressed(int vk) {
  return (key_state[vk & 255] & 0x80) && !(prev_key_state[vk & 255] & 0x80);
}
bool key_released(int vk) {
  return !(key_state[vk & 255] & 0x80) && (prev_key_state[vk & 255] & 0x80);
}
bool binding_down(uint8_t binding) {
  // A binding index past the table counts as not down.
  return binding < KEY_CODE_COUNT && key_down(KeyCodeTable[binding]);
}
bool binding_pressed(uint8_t binding) {
  return binding < KEY_CODE_COUNT && key_pressed(KeyCodeTable[binding]);
}
