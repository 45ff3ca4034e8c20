#include "missions/mission.h"

int sky_type = 0;
int extra_probes = 0;
int dark_tint = 0;
char briefing_text[BRIEFING_TEXT_SIZE];
char addon_display_name[ADDON_FIELD_SIZE];
void open_briefing() {}
void start_mission(int) {}
