// text.h — bitmap text, the five timed text entries and the mission message.
#pragma once

extern int hud_style;
extern int message_index;  // line of mission_messages shown, -1 = none
void show_text(int x, int y, int w, int h, const char *text, int red, int green, int blue);
void clear_text_entries();
void age_text_entries();
void age_message();
