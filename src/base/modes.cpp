/*
 * Defines the mode, menu and frame counters; play starts on the title screen, with nothing hovered
 * and no person followed.
 */
#include "base/modes.h"

int32_t game_mode = MODE_TITLE;
int32_t mode_timer = 0;
int32_t menu_fade = 0;
int32_t saved_scroll = 0, other_list_scroll = 0;
int32_t hovered_item = -1;
int32_t show_addon_list = 0;
int32_t addon_count = 0;
int32_t thumb_len = 0, thumb_pos = 0, drag_state = 0, drag_y = 0;
int32_t follow_index = -1;
int32_t frame_counter = 0;
int32_t mission_result = 0;
int32_t mission_frames = 0;
float look_speed = 0.0f;
int32_t fps = 0;
