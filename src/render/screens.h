// screens.h — the screens outside the mission, drawn over the scene of their mode with
// the screen vertex format selected. Each one ends with the timed text entries; the
// scene draws the brightness overlay after it.
#pragma once

void draw_title_overlays();   // letterbox, fades, credit lines
void draw_menu_overlays();    // the mission list, buttons, scroll bar, cursor, title picture
void draw_briefing_screen();
void draw_result_screen();

// The six-character version text on the mission-select screen.
extern const char version_label[7];
