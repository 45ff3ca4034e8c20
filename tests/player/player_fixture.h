// player_fixture.h — a known set of key bindings, a clean player and camera, and one
// frame of scripted keys through the headless keyboard.
#pragma once
#include <cstring>
#include <initializer_list>

#include "base/settings.h"
#include "combat/human.h"
#include "combat/persons_fixture.h"
#include "platform/headless/headless.h"
#include "player/camera.h"
#include "render/text.h"
#include "shell/game_modes.h"

namespace player_test {

// Virtual keys the tests press.
enum {
  VK_SHIFT = 0x10, VK_SPACE = 0x20, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27,
  VK_DOWN = 0x28, VK_1 = 0x31, VK_2 = 0x32,
  VK_NUMPAD4 = 0x64, VK_NUMPAD5 = 0x65, VK_NUMPAD6 = 0x66, VK_NUMPAD8 = 0x68,
  VK_F2 = 0x71, VK_F5 = 0x74, VK_F6 = 0x75, VK_F7 = 0x76, VK_F8 = 0x77, VK_F12 = 0x7B,
};

// Index of a letter in the key-code table.
constexpr uint8_t letter(char c) { return (uint8_t)(32 + (c - 'A')); }

// Arrows to look and turn, W A S D to move, Shift to walk slowly, Space to jump, R to
// reload, G to drop, the right button to zoom, B for the fire mode, Q to switch, 1 and 2
// for the slots, the left button to fire; sensitivity 40.
inline void use_test_bindings() {
  memset(&settings, 0, sizeof settings);
  settings.key_look_up = 0;
  settings.key_look_down = 1;
  settings.key_turn_left = 2;
  settings.key_turn_right = 3;
  settings.key_forward = letter('W');
  settings.key_backward = letter('S');
  settings.key_strafe_left = letter('A');
  settings.key_strafe_right = letter('D');
  settings.key_walk_slow = 20;
  settings.key_jump = 17;
  settings.key_reload = letter('R');
  settings.key_drop_weapon = letter('G');
  settings.key_zoom = 19;
  settings.key_fire_mode = letter('B');
  settings.key_switch_weapon = letter('Q');
  settings.key_slot0 = 23;
  settings.key_slot1 = 24;
  settings.key_fire = 18;
  settings.mouse_sensitivity = 40;
  settings.blood_enabled = 1;
}

// No keys, the cursor in the middle, an empty world, and the view as a mission starts it.
inline void reset_player_and_view() {
  headless_reset();
  memset(key_state, 0, sizeof key_state);
  memset(prev_key_state, 0, sizeof prev_key_state);
  persons_test::reset_simulation();
  use_test_bindings();
  game_mode = MODE_MISSION;
  mode_timer = 0;
  hud_style = 0;
  show_own_body = 0;
  mouse_dx = mouse_dy = 0;
  cam_yaw_offset = cam_pitch_offset = 0.0f;
  last_view_mode = 1;
  start_player_view();
}

// One frame's keyboard: exactly these keys down.
inline void hold(std::initializer_list<int> vks) {
  headless_clear_keys();
  for (int vk : vks) headless_set_key(vk, true);
  snapshot_keyboard();
}

// One frame of the player's controls with exactly these keys down.
inline void control_frame(std::initializer_list<int> vks) {
  hold(vks);
  control_player();
}

// The player: a person of kind `kind` on a floor at the origin holding `weapon` in slot 1.
inline int place_player(int weapon = 1, int kind = 0) {
  persons_test::add_floor();
  persons_test::finish_world();
  int i = persons_test::place(0.0f, 0.0f, 0.0f, 0.0f, 1, kind);
  Human &h = humans[i];
  h.weapon[0] = 3;
  h.weapon[1] = (int8_t)weapon;
  h.mag[0] = h.mag[1] = 20;
  h.spare[0] = h.spare[1] = 40;
  player_index = i;
  return i;
}

}  // namespace player_test
