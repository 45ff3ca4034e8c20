/*
 * Defines both weapon tables; the empty braces zero-initialize every entry.
 */
#include "combat/weapons.h"

const WeaponSpec weapon_specs[WEAPON_COUNT] = {};
const char *const weapon_names[WEAPON_COUNT] = {};
