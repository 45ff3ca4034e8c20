#include "shell/pad_input.h"

#include <cmath>

#include "base/modes.h"
#include "base/settings.h"
#include "platform/platform.h"

namespace {

enum { SDL_BUTTON_A = 0, SDL_BUTTON_START = 6 };
constexpr float DEAD_ZONE = 0.15f;
constexpr float MOVE_THRESHOLD = 0.5f;     // a stick this far over holds a movement key
constexpr float TRIGGER_THRESHOLD = 0.5f;
constexpr float LOOK_PIXELS = 12.0f;       // view pixels a frame at full deflection
constexpr float CURSOR_PIXELS = 10.0f;     // menu cursor pixels a frame at full deflection

// Parts of a pixel carried to the next frame, so that a slow stick still turns.
float carry_x = 0, carry_y = 0;

bool input_on(const PlatPad &pad, int input) {
  if (input == PAD_LEFT_TRIGGER) return pad.axis[PLAT_PAD_LEFT_TRIGGER] > TRIGGER_THRESHOLD;
  if (input == PAD_RIGHT_TRIGGER) return pad.axis[PLAT_PAD_RIGHT_TRIGGER] > TRIGGER_THRESHOLD;
  if (input >= PAD_A && input < PAD_LEFT_TRIGGER) return (pad.buttons >> (input - PAD_A)) & 1u;
  return false;
}

void press(uint8_t binding) {
  if (binding < KEY_CODE_COUNT) key_state[KeyCodeTable[binding]] |= 0x80;
}

// Moves the cursor by whole pixels of the stick's motion, keeping the rest.
void nudge_cursor(float sx, float sy, float speed) {
  carry_x += pad_stick_curve(sx) * speed;
  carry_y += pad_stick_curve(sy) * speed;
  int dx = (int)carry_x, dy = (int)carry_y;
  if (!dx && !dy) return;
  carry_x -= (float)dx;
  carry_y -= (float)dy;
  int x, y;
  plat_get_cursor(&x, &y);
  plat_set_cursor(x + dx, y + dy);
}

}  // namespace

float pad_stick_curve(float v) {
  float a = fabsf(v);
  if (a <= DEAD_ZONE) return 0.0f;
  float t = ((a > 1.0f ? 1.0f : a) - DEAD_ZONE) / (1.0f - DEAD_ZONE);
  return v < 0 ? -t * t : t * t;
}

void apply_pad() {
  PlatPad pad;
  plat_get_pad(&pad);
  if (!pad.present) {
    carry_x = carry_y = 0;
    return;
  }
  if ((pad.buttons >> SDL_BUTTON_START) & 1u) key_state[VK_ESCAPE] |= 0x80;
  if (game_mode != MODE_MISSION) {
    // The menus: either stick steers the cursor, A clicks.
    float sx = pad.axis[PLAT_PAD_LEFT_X], sy = pad.axis[PLAT_PAD_LEFT_Y];
    if (fabsf(pad.axis[PLAT_PAD_RIGHT_X]) + fabsf(pad.axis[PLAT_PAD_RIGHT_Y]) > fabsf(sx) + fabsf(sy)) {
      sx = pad.axis[PLAT_PAD_RIGHT_X];
      sy = pad.axis[PLAT_PAD_RIGHT_Y];
    }
    nudge_cursor(sx, sy, CURSOR_PIXELS);
    if ((pad.buttons >> SDL_BUTTON_A) & 1u) key_state[VK_LBUTTON] |= 0x80;
    return;
  }
  const uint8_t keys[PAD_ACTION_COUNT] = {
    settings.key_fire, settings.key_zoom, settings.key_jump, settings.key_reload,
    settings.key_switch_weapon, settings.key_fire_mode, settings.key_drop_weapon, settings.key_walk_slow,
  };
  for (int a = 0; a < PAD_ACTION_COUNT; a++)
    if (input_on(pad, pad_binding(a))) press(keys[a]);
  const float lx = pad.axis[PLAT_PAD_LEFT_X], ly = pad.axis[PLAT_PAD_LEFT_Y];
  if (ly < -MOVE_THRESHOLD) press(settings.key_forward);
  if (ly > MOVE_THRESHOLD) press(settings.key_backward);
  if (lx < -MOVE_THRESHOLD) press(settings.key_strafe_left);
  if (lx > MOVE_THRESHOLD) press(settings.key_strafe_right);
  // The right stick turns the view as the mouse does: through the cursor's distance
  // from the middle, so the sensitivity setting and the clamp apply alike.
  nudge_cursor(pad.axis[PLAT_PAD_RIGHT_X], pad.axis[PLAT_PAD_RIGHT_Y], LOOK_PIXELS);
}
