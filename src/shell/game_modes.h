// game_modes.h — the five game modes and the flow between the screens: the title with
// its credit lines, the mission list (hit boxes, buttons, scroll bar), the briefing, the
// mission with its fade, the result page, and the end-of-frame housekeeping.
#pragma once
#include <cstdint>

#include "base/modes.h"
#include "render/screens.h"

enum { TITLE_FRAMES = 550 };

extern const char *const credit_lines[3];  // team, graphics author, programmer

void run_mode_work();
void open_menu();
void update_thumb();
void end_of_frame();
