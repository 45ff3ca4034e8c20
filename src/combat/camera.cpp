/*
 * Storage for mouse look, camera pose, zoom, view mode and own-body display.
 */
#include "combat/camera.h"

int8_t mouse_dx = 0, mouse_dy = 0;
float camera_pos[3];
float camera_yaw, camera_pitch, camera_roll;
int zoom_on = 0;
int first_person_view = 1;
int show_own_body = 0;

void control_player() {}
void update_view_camera() {}
void update_demo_camera() {}
