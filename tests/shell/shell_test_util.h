// Puts every global the shell touches back to a known state and drives frames through
// the headless platform.
#pragma once
#include <cstdio>
#include <cstring>

#include "base/random.h"
#include "base/settings.h"
#include "combat/human.h"
#include "missions/catalogue.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "player/camera.h"
#include "shell/frame_loop.h"
#include "shell/game_modes.h"

inline void reset_shell() {
  headless_reset();
  plat_create_window("  VONDpack  ", 0, 1);
  memset(&settings, 0, sizeof settings);
  memset(key_state, 0, sizeof key_state);
  memset(prev_key_state, 0, sizeof prev_key_state);
  memset(humans, 0, sizeof humans);
  player_index = -1;
  running = 1;
  last_frame_end = 0;
  time_balance = 0;
  frames_this_second = 0;
  fps_stamp = 0;
  fps = 0;
  frames_drawn = 0;
  game_mode = MODE_TITLE;
  mode_timer = 0;
  menu_fade = 0;
  saved_scroll = other_list_scroll = 0;
  hovered_item = -1;
  show_addon_list = 0;
  addon_count = 0;
  memset(addon_names, 0, sizeof addon_names);
  memset(addon_paths, 0, sizeof addon_paths);
  thumb_len = thumb_pos = drag_state = drag_y = 0;
  follow_index = -1;
  frame_counter = 0;
  mission_result = 0;
  mission_frames = 0;
  look_speed = 0.0f;
  zoom_on = 0;
  vond_srand(1);
}

// One frame with the left button and cursor as given (the cursor stays where it is when
// x is negative).
inline void frame_with_mouse(bool left_down, int x = -1, int y = -1) {
  headless_set_key(VK_LBUTTON, left_down);
  if (x >= 0) headless_set_cursor_pos(x, y);
  run_frame();
}

// The mission list as open_menu leaves it, without starting a demo level.
inline void enter_menu(int addons = 0, int addon_shown = 0, int scroll = 0) {
  game_mode = MODE_MENU;
  addon_count = addons;
  for (int i = 0; i < addons && i < ADDON_MAX; i++)
    snprintf(addon_names[i], ADDON_NAME_SIZE, "ADDON%02d", i);
  show_addon_list = addon_shown;
  mode_timer = scroll;
  update_thumb();
}
