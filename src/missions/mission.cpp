#include "missions/mission.h"

int sky_type = 0;
int extra_probes = 0;
char briefing_text[800];
char addon_display_name[128];
void open_briefing() {}
void start_mission(int) {}
