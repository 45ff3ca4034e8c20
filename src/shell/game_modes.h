// game_modes.h — the five game modes and the flow between the screens: the title with
// its credit lines, the mission list (hit boxes, buttons, scroll bar), the briefing, the
// mission with its fade, the result page, and the end-of-frame housekeeping.
#pragma once
#include <cstdint>

enum GameMode { MODE_TITLE = 0, MODE_MENU = 1, MODE_BRIEFING = 2, MODE_MISSION = 3, MODE_RESULT = 4 };

// Mission-list geometry in view pixels.
enum {
  LIST_ROWS = 8,          // rows visible at once
  LIST_X = 280,           // left edge of every row, button and the toggle
  LIST_ROW_TOP = 170,     // row n spans 170 + 30n < y < 195 + 30n
  LIST_ROW_STEP = 30,
  LIST_ROW_HEIGHT = 25,
  LIST_GLYPH_W = 20,      // a row is live for 20 pixels per character of its name
  SCROLL_TRACK_TOP = 140,
  SCROLL_TRACK_LEN = 300,
  SCROLL_BAR_X = 620,     // the bar spans 620..640
  BUILTIN_THUMB_LEN = 41,
  TITLE_FRAMES = 550,
};

// hovered_item values below 0.
enum { ITEM_NONE = -1, ITEM_UP = -2, ITEM_DOWN = -3, ITEM_TOGGLE = -4 };

extern int32_t game_mode;
extern int32_t mode_timer;  // in MODE_MENU this is list_scroll
extern int32_t menu_fade;
extern int32_t saved_scroll, other_list_scroll;
extern int32_t hovered_item;  // also the selected mission handed to mission start
extern int32_t show_addon_list;
extern int32_t addon_count;
extern int32_t thumb_len, thumb_pos, drag_state, drag_y;
extern int32_t follow_index;
extern int32_t frame_counter;
extern int32_t mission_result;  // 0 in play, 1 success, 2 failure
extern int32_t mission_frames;
extern float look_speed;

extern const char *const credit_lines[3];  // team, graphics author, programmer

void run_mode_work();
void open_menu();
void update_thumb();
void end_of_frame();
