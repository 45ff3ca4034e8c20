// hud.h — the mission's head-up display.
#pragma once

void draw_hud();
