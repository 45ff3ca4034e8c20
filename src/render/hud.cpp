#include "render/hud.h"

void draw_hud() {}
