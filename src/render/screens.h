// screens.h — the screens outside the mission, drawn over the scene of their mode with
// the screen vertex format selected. Each one ends with the timed text entries and the
// brightness overlay, so nothing is drawn after it in its frame.
#pragma once

void draw_title_overlays();   // letterbox, fades, credit lines
void draw_menu_overlays();    // the mission list, buttons, scroll bar, cursor, title picture
void draw_briefing_screen();
void draw_result_screen();

// The six-character version text on the mission-select screen.
extern const char version_label[7];

// The five statistics lines of the result page, from the mission's time and the
// player's counters: time, rounds fired, rounds on target, accuracy, kills and head shots.
enum { RESULT_LINES = 5, RESULT_LINE_SIZE = 64 };
void format_result_lines(char lines[RESULT_LINES][RESULT_LINE_SIZE]);
