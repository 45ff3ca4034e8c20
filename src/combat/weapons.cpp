#include "combat/weapons.h"

void handle_weapon(int) {}
int fire_bullet(float, float, float, float, float, int, int, int, int, int) { return -1; }
void update_bullets() {}
