/*
 * Storage for mouse look, camera pose, scope zoom and view mode.
 */
#include "base/view.h"

int8_t mouse_dx = 0, mouse_dy = 0;
float camera_pos[3];
float camera_yaw, camera_pitch, camera_roll;
int zoom_on = 0;
int first_person_view = 1;
