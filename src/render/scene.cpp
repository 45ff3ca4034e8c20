#include "render/scene.h"

void set_frame_view() {}
void draw_scene() {}
