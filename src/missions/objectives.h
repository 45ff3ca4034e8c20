// objectives.h — objective chains and the mission result.
#pragma once

void tick_objectives(int reset);
