#include "missions/objectives.h"

void tick_objectives(int) {}
