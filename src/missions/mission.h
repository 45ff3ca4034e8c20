// mission.h — briefing and mission start.
#pragma once

extern int sky_type;
extern int extra_probes;  // two more wall probes per person at mid-body height
extern int dark_tint;     // 1: the mission view is darkened by a full-screen tint
void open_briefing();
// source 0: the selected mission of the list shown; -1: built-in row hovered_item.
void start_mission(int source);
