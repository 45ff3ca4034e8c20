// hud.h — the mission's head-up display: the status panels (health word, ammunition,
// weapon name), the reload banner, the processing-speed warning, the crosshair or scope
// reticle, the 3-D view of the carried weapons and the mission message.
#pragma once
#include <cstdint>

// The whole display for this frame, drawn over the mission scene with the screen vertex
// format selected; it leaves the screen format selected again.
void draw_hud();

// The colour of the health word and of the frame lines, as ARGB: green at full health,
// through yellow to red at 0.
uint32_t health_colour(int health);
