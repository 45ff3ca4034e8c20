#include "combat/effects.h"

int drop_weapon_item(float, float, float, float, int, int, int, float, float, float) { return -1; }
void update_dropped_weapons() {}
