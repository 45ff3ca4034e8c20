#include "combat/weapons.h"

const WeaponSpec weapon_specs[WEAPON_COUNT] = {};
const char *const weapon_names[WEAPON_COUNT] = {};

void handle_weapon(int) {}
int fire_bullet(float, float, float, float, float, int, int, int, int, int) { return -1; }
void update_bullets() {}
