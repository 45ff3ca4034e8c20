// population.h — placing a level's persons, weapons and objects from its points, and the
// person skins they need.
#pragma once

// Every person, weapon and object point of the loaded point file, in file order, then
// the skins of the persons placed.
void populate_mission();
// A new person in the first free record; weapons -1 take the kind's. The record's index,
// or -1 when the table is full or the kind does not exist.
int spawn_human(float x, float y, float z, float heading, int kind, int team, int weapon_a,
                int weapon_b, int route_point);
// A new object in the first free slot, set down on the ground below when drop is non-zero.
// The slot, or -1 when all 40 are in use or the kind does not exist.
int spawn_object(float x, float y, float z, float heading, int kind, int drop);
void load_person_skins();
