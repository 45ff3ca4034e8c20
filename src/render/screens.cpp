#include "render/screens.h"

void draw_title_overlays() {}
void draw_menu_overlays() {}
void draw_briefing_screen() {}
void draw_result_screen() {}
