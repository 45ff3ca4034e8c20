#include "missions/mission.h"

int sky_type = 0;
void open_briefing() {}
void start_mission(int) {}
