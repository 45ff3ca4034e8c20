// mission.h — briefing and mission start.
#pragma once

enum {
  BRIEFING_TEXT_SIZE = 800,  // 799 bytes and the terminating NUL
  ADDON_FIELD_SIZE = 128,    // display name and the two level paths of a .mif
};

extern int sky_type;
extern int extra_probes;  // two more wall probes per person at mid-body height
extern int dark_tint;     // 1: the mission view is darkened by a full-screen tint
extern char briefing_text[BRIEFING_TEXT_SIZE];
extern char addon_display_name[ADDON_FIELD_SIZE];
void open_briefing();
// source 0: the selected mission of the list shown; -1: built-in row hovered_item.
void start_mission(int source);
