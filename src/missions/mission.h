// mission.h — briefing and mission start.
#pragma once

extern int sky_type;
extern int extra_probes;  // two more wall probes per person at mid-body height
extern char briefing_text[800];        // NUL-terminated, with the line breaks of the file
extern char addon_display_name[128];  // an add-on mission's name on the briefing and result pages
void open_briefing();
// source 0: the selected mission of the list shown; -1: built-in row hovered_item.
void start_mission(int source);
