// view.h — where the view is and what the player's look input did this frame. Player
// control and the mode flow write them; the person step, the listener of the sounds and
// the scene read them.
#pragma once
#include <cstdint>

extern int8_t mouse_dx, mouse_dy;  // this frame's mouse movement, -127..127 (dx > 0: moved left)
extern float camera_pos[3];
extern float camera_yaw, camera_pitch, camera_roll;
extern int zoom_on;  // 1 while the player looks through the scope
extern int first_person_view;  // 1 = camera at the player's eyes, 0 = behind the player
