// scene.h — the 3-D picture of each frame and the overlays that follow it.
#pragma once

void set_frame_view();  // fog, projection, the 3-D vertex format and the view
void draw_scene();      // the current mode's scene and overlays
