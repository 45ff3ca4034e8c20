// camera.h — the player's controls and the view cameras.
#pragma once
#include <cstdint>

extern int8_t mouse_dx, mouse_dy;  // this frame's mouse movement, -127..127

extern float camera_pos[3];
extern float camera_yaw, camera_pitch, camera_roll;
extern int zoom_on;
extern int first_person_view;
extern int show_own_body;

void control_player();
void update_view_camera();
void update_demo_camera();
