/*
 * Holds the per-frame logic of each game mode, which run_mode_work chooses by game_mode. The title
 * runs its backdrop fight and credits, the menu handles row hover, the scroll buttons and the drag
 * bar, the briefing waits for a click, the mission runs the simulation and its closing fade, and
 * the result screen returns to the menu on a click. mode_timer is shared between modes: it counts
 * title frames, serves as the menu's first visible row through list_scroll, and drives the mission
 * fade. open_menu and end_of_frame change modes; end_of_frame also sets zoom and look speed for
 * the player.
 */
#include "shell/game_modes.h"

#include <cmath>
#include <cstring>

#include "ai/ai.h"
#include "base/random.h"
#include "base/settings.h"
#include "combat/effects.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "missions/catalogue.h"
#include "missions/mission.h"
#include "missions/objectives.h"
#include "platform/platform.h"
#include "player/camera.h"
#include "render/text.h"
#include "shell/frame_loop.h"

const char *const credit_lines[3] = {
  "VONDpack team presents",  // (130, 340): up to 25 glyphs fit
  "VONDpack art crew",       // (100, 180)
  "VOND coders",             // (420, 330): up to 11 glyphs fit
};

namespace {

// On the mission list the mode counter is the first visible row.
int32_t &list_scroll = mode_timer;

enum { EMPTY_HANDS_MESH = 27 };
const float MENU_CAMERA_PITCH = -0.43633223f;
const float MENU_CAMERA_YAW = 0.785398f;
const float EMPTY_HANDS_KICK = -1.2217302f;

// player_index is -1 outside a mission, so every use of a human record through it checks this
// first.
bool player_valid() { return player_index >= 0 && player_index < HUMAN_COUNT; }

// The weapon the player holds, or null when there is no player or the record names no
// row of the weapon table.
const WeaponSpec *player_weapon() {
  if (!player_valid()) return nullptr;
  const Human &h = humans[player_index];
  // Only weapon slots 0 and 1 index the weapon array.
  if (h.slot != 0 && h.slot != 1) return nullptr;
  int w = h.weapon[(int)h.slot];
  if (w < 0 || w >= WEAPON_COUNT) return nullptr;
  return &weapon_specs[w];
}

// num / den rounded to the nearest integer, halves up, for den > 0. Whole numbers keep
// the exact halves the scroll bar meets (27.5 rows, 58.5 pixels) that float steps miss.
int32_t divide_round_half_up(int64_t num, int64_t den) {
  // Adding den/2 and then flooring gives halves rounded up. For example, 55/2 gives (110+2)/4 =
  // 28, so 27.5 becomes 28, and -3/2 gives -1.
  int64_t twice = 2 * num + den, den2 = 2 * den;
  int64_t q = twice / den2;
  // Integer division truncates toward zero. Stepping back one when a negative value leaves a
  // remainder turns that into floor: for -2/3, twice is -1 and q is 0, which becomes -1.
  if (twice % den2 != 0 && twice < 0) q--;  // towards minus infinity
  return (int32_t)q;
}

int list_count() { return show_addon_list ? addon_count : BUILTIN_LIST_COUNT; }

// Length of the name shown for list index i; 0 for rows past the end of the list.
int list_name_length(int i) {
  // Rows past the end return 0, which makes their hover width zero so they can never be hovered.
  if (i < 0 || i >= list_count()) return 0;
  if (show_addon_list) {
    if (i >= ADDON_MAX) return 0;
    return (int)strnlen(addon_names[i], ADDON_NAME_SIZE);
  }
  return (int)strlen(mission_catalogue[i].short_name);
}

void title_frame() {
  ai_update(1);
  update_particles();
  if (settings.blood_enabled) update_wall_splats();
  update_humans();
  update_bullets();
  update_dropped_weapons();
  update_demo_camera();

  // Each credit line is shown once, on the exact frame count named in its case.
  switch (mode_timer) {
    case 20: show_text(130, 340, 20, 20, credit_lines[0], 255, 255, 255); break;
    case 160: show_text(60, 150, 20, 20, "Graphic", 255, 255, 255); break;
    case 180: show_text(100, 180, 20, 20, credit_lines[1], 255, 255, 255); break;
    case 240: show_text(380, 300, 20, 20, "Program", 255, 255, 255); break;
    case 260: show_text(420, 330, 20, 20, credit_lines[2], 255, 255, 255); break;
    case 410: show_text(200, 230, 20, 20, "  VONDpack  ", 255, 0, 0); break;
    default: break;
  }

  mode_timer++;
  if (mode_timer >= TITLE_FRAMES) open_menu();
  // A click or Enter skips the credits and goes straight to the menu.
  if (key_released(VK_LBUTTON) || key_pressed(VK_RETURN)) open_menu();
}

// drag_state is 0 when idle, 1 while the thumb is being dragged, and 2 while the cursor is over
// the thumb with the button up. While dragging, the row becomes round(thumb_pos × rows / span).
// For example, with span 180 and rows 12, a thumb at 105 gives row 7.
void menu_scroll_bar(int cx, int cy) {
  int count = list_count();
  int span = SCROLL_TRACK_LEN - thumb_len;
  // A list of 8 rows or fewer has no bar; update_thumb guarantees that, this guards it.
  int rows = count - LIST_ROWS;  // the scroll positions past the first
  if (rows <= 0 || span <= 0) return;

  // Releasing the button ends a drag.
  if (!key_down(VK_LBUTTON)) drag_state = 0;
  if (cx >= SCROLL_BAR_X && cx <= PLAT_VIEW_W && cy >= SCROLL_TRACK_TOP + thumb_pos &&
      cy <= SCROLL_TRACK_TOP + thumb_pos + thumb_len) {
    if (key_pressed(VK_LBUTTON)) {
      drag_state = 1;
      drag_y = cy;
    } else if (drag_state == 0) {
      drag_state = 2;
    }
  }
  if (drag_state == 1) {
    hovered_item = ITEM_NONE;
    thumb_pos += cy - drag_y;
    drag_y = cy;
    if (thumb_pos < 0) thumb_pos = 0;
    if (thumb_pos > span) thumb_pos = span;
    // The two ends of the track map exactly to the first and last scroll positions.
    if (thumb_pos == 0) list_scroll = 0;
    else if (thumb_pos == span) list_scroll = rows;
    else list_scroll = divide_round_half_up((int64_t)thumb_pos * rows, span);
  } else {
    // When no drag is happening, the thumb follows list_scroll, so the arrow buttons also move it.
    thumb_pos = divide_round_half_up((int64_t)span * list_scroll, rows);
  }
}

void menu_frame() {
  ai_update(1);
  update_humans();

  // The menu camera has fixed angles and is offset from the human at follow_index.
  camera_pitch = MENU_CAMERA_PITCH;
  camera_yaw = MENU_CAMERA_YAW;
  camera_roll = 0.0f;
  if (follow_index >= 0 && follow_index < HUMAN_COUNT) {
    const Human &h = humans[follow_index];
    camera_pos[0] = h.pos_x - 0.4f;
    camera_pos[1] = h.pos_y + 2.2f;
    camera_pos[2] = h.pos_z - 1.2f;
  }

  // Starting from 0, the fade steps by 4 and stops at 256 after 64 frames.
  if (menu_fade < 255) menu_fade += 4;

  int cx, cy;
  plat_get_cursor(&cx, &cy);
  hovered_item = ITEM_NONE;

  // A row is hovered only over the width of its name, at LIST_GLYPH_W pixels per character.
  for (int n = 0; n < LIST_ROWS; n++) {
    int top = LIST_ROW_TOP + LIST_ROW_STEP * n;
    if (cy > top && cy < top + LIST_ROW_HEIGHT && cx > LIST_X &&
        cx < LIST_X + LIST_GLYPH_W * list_name_length(list_scroll + n))
      hovered_item = list_scroll + n;
  }

  // The arrow and toggle buttons override any row hover. The toggle exists only when there are
  // add-ons.
  if (cx > LIST_X && cx < SCROLL_BAR_X) {
    if (cy > 140 && cy < 165) hovered_item = ITEM_UP;
    if (cy > 410 && cy < 435) hovered_item = ITEM_DOWN;
    if (addon_count > 0 && cy >= 440 && cy < 462) hovered_item = ITEM_TOGGLE;
  }

  // thumb_len is -1 when the add-on list fits on the screen, and then there is no bar.
  if (thumb_len > 0) menu_scroll_bar(cx, cy);

  if (key_released(VK_LBUTTON)) {
    int count = list_count();
    if (hovered_item >= 0 && hovered_item < count) {
      open_briefing();
    } else if (hovered_item == ITEM_UP) {
      list_scroll--;
      if (list_scroll < 0) list_scroll = 0;
    } else if (hovered_item == ITEM_DOWN) {
      list_scroll++;
      // The scroll is clamped to the last full page. A list shorter than LIST_ROWS gives a
      // negative limit, which is then raised to 0.
      if (list_scroll > count - LIST_ROWS) list_scroll = count - LIST_ROWS;
      if (list_scroll < 0) list_scroll = 0;
    } else if (hovered_item == ITEM_TOGGLE) {
      // Each list keeps its own scroll position by swapping it with other_list_scroll.
      show_addon_list = !show_addon_list;
      int32_t t = list_scroll;
      list_scroll = other_list_scroll;
      other_list_scroll = t;
      update_thumb();
    }
  }
}

void mission_frame() {
  control_player();
  ai_update(1);
  update_particles();
  if (settings.blood_enabled) update_wall_splats();
  update_humans();
  update_projectiles();
  update_bullets();
  update_dropped_weapons();
  move_object_debris();
  update_view_camera();
  age_message();

  const WeaponSpec *w = player_weapon();
  // For the empty-hands pose while ready or switching, the kick is set so that pitch plus
  // weapon_kick always equals EMPTY_HANDS_KICK.
  if (w && w->pose_mesh == EMPTY_HANDS_MESH) {
    Human &h = humans[player_index];
    if (h.state == HUMAN_READY || h.state == HUMAN_SWITCHING)
      h.weapon_kick = EMPTY_HANDS_KICK - h.pitch;
  }

  // The objectives and the mission clock advance only while the result is still 0.
  if (mission_result == 0) {
    tick_objectives(0);
    mission_frames++;
  }

  // After a result of 1 or 2, the timer gains 2 more each frame until it passes 510. Starting from
  // 256, that takes 128 frames; below 255 it gains 6 per frame.
  if (mode_timer < 255) mode_timer += 4;
  bool over = mission_result == 1 || mission_result == 2;
  if (over) mode_timer += 2;
  if (over && mode_timer > 510) game_mode = MODE_RESULT;
}

}  // namespace

void run_mode_work() {
  switch (game_mode) {
    case MODE_TITLE: title_frame(); break;
    case MODE_MENU: menu_frame(); break;
    case MODE_BRIEFING:
      if (key_released(VK_LBUTTON)) start_mission(0);
      break;
    case MODE_MISSION: mission_frame(); break;
    case MODE_RESULT:
      if (key_released(VK_LBUTTON)) open_menu();
      break;
    default: break;
  }
}

void open_menu() {
  // hovered_item is set from a random draw before start_mission(-1) runs.
  int r = vond_rand();
  sky_type = 0;
  hovered_item = (DEMO_FIRST_ROW + 5) - r % 6;
  start_mission(-1);
  update_dropped_weapons();
  // The human that start_mission left as the player becomes the target of the menu camera, and
  // then nobody is the player.
  follow_index = player_index;
  player_index = -1;
  game_mode = MODE_MENU;
  list_scroll = saved_scroll;
  menu_fade = 0;
  update_thumb();
  clear_text_entries();
}

void update_thumb() {
  // The built-in list has a fixed thumb length, and an add-on list of up to LIST_ROWS entries has
  // none (-1). A longer list gets 8/count of 300 pixels, so 20 add-ons give 120.
  if (!show_addon_list) thumb_len = BUILTIN_THUMB_LEN;
  else if (addon_count <= LIST_ROWS) thumb_len = -1;
  else thumb_len = (int)(8.0f / (float)addon_count * 300.0f);
  // Any drag in progress is dropped, so a list switch does not carry a drag over to the new thumb.
  drag_state = 0;
}

void end_of_frame() {
  frame_counter++;
  if (player_valid()) {
    const WeaponSpec *w = player_weapon();
    // Zoom is kept only with a weapon whose scope is nonzero, and reloading turns it off.
    if (!w || w->scope == 0) zoom_on = 0;
    float sensitivity = (float)settings.mouse_sensitivity;
    if (humans[player_index].state == HUMAN_RELOADING) {
      zoom_on = 0;
      look_speed = sensitivity * 0.01f;
    } else {
      // For example, a sensitivity of 50 gives a look speed of 0.5, or 0.3 when zoomed.
      look_speed = sensitivity * (zoom_on ? 0.006f : 0.01f);
    }
  }
  // Escape on the menu quits the program; in any other mode it returns to the menu.
  if (key_pressed(VK_ESCAPE)) {
    if (game_mode == MODE_MENU) running = 0;
    else open_menu();
  }
}
