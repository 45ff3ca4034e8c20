#include "missions/mission.h"

int sky_type = 0;
int extra_probes = 0;
int dark_tint = 0;
void open_briefing() {}
void start_mission(int) {}
