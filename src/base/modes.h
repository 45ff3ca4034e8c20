// modes.h — which of the five game modes runs, and the mode, frame and menu counters that
// many rules read: the mode flow and the frame loop write them; the simulation, the
// mission start and the drawing read them.
#pragma once
#include <cstdint>

enum GameMode { MODE_TITLE = 0, MODE_MENU = 1, MODE_BRIEFING = 2, MODE_MISSION = 3, MODE_RESULT = 4 };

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
extern int32_t fps;  // frames run in the last second
