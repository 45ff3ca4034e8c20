#include <cstring>

#include "platform/platform.h"

namespace {
bool scripted = false;
uint8_t script_keys[256];
uint8_t device_keys[256];
int script_x = PLAT_VIEW_W / 2, script_y = PLAT_VIEW_H / 2;
}  // namespace

void plat_script_input(const uint8_t keys[256], int x, int y) {
  scripted = true;
  memcpy(script_keys, keys, sizeof script_keys);
  script_x = x;
  script_y = y;
}

void plat_end_script() { scripted = false; }
const uint8_t *plat_device_keys() { return device_keys; }

void plat_get_keyboard_state(uint8_t state[256]) {
  // The devices are read even while a script plays, so that their latched presses do
  // not pile up and fire all at once when the script ends.
  plat_get_device_keyboard_state(state);
  memcpy(device_keys, state, sizeof device_keys);
  if (scripted) memcpy(state, script_keys, sizeof script_keys);
}

bool plat_script_cursor(int *x, int *y) {
  if (!scripted) return false;
  *x = script_x;
  *y = script_y;
  return true;
}

bool plat_script_set_cursor(int x, int y) {
  if (!scripted) return false;
  script_x = x;
  script_y = y;
  return true;
}
