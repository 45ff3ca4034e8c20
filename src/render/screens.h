// screens.h — the screens outside the mission, drawn over the scene of their mode with
// the screen vertex format selected. Each one ends with the timed text entries; the
// scene draws the brightness overlay after it.
#pragma once

// Mission-list geometry in view pixels; the mode flow tests its clicks against the same boxes.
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
};

void draw_title_overlays();   // letterbox, fades, credit lines
void draw_menu_overlays();    // the mission list, buttons, scroll bar, cursor, title picture
void draw_briefing_screen();
void draw_result_screen();

// The six-character version text on the mission-select screen.
extern const char version_label[7];
