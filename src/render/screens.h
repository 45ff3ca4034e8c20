// screens.h — the screens outside the mission, drawn over the scene of their mode.
#pragma once

void draw_title_overlays();   // letterbox, fades, credit lines
void draw_menu_overlays();    // the mission list, buttons, scroll bar, cursor, title picture
void draw_briefing_screen();
void draw_result_screen();
