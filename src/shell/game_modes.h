// game_modes.h — the five game modes and the flow between the screens.
#pragma once
#include <cstdint>

enum GameMode { MODE_TITLE = 0, MODE_MENU = 1, MODE_BRIEFING = 2, MODE_MISSION = 3, MODE_RESULT = 4 };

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

void run_mode_work();
void open_menu();
void update_thumb();
void end_of_frame();
