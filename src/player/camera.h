// camera.h — the player's controls and the view cameras: the keyboard and the mouse
// turned into the player's request bits once per mission frame, the scope zoom switch,
// the developer keys, and the camera at the eyes, behind the player, circling the body
// after death, or drifting over the title demo.
#pragma once
#include <cstdint>

#include "base/view.h"

extern int show_own_body;      // developer switch read by the person drawing
extern int hud_style;          // F2 cycles the three HUD layouts

// Offsets of the camera from the player's aim (keypad in third person, the death view)
// and the view mode seen in the previous frame: a change of view mode resets the offsets.
extern float cam_yaw_offset, cam_pitch_offset;
extern int last_view_mode;

// Title demo: where the camera drifts to. Each target is taken from the camera the first
// time it is needed, once per program run (one bit of demo_targets_taken each).
extern float demo_target_pitch, demo_target_yaw, demo_target_y, demo_target_z;
extern uint8_t demo_targets_taken;

// Once per mission frame, first of the simulation steps: the player's request bits from
// the key bindings, the zoom key, the developer keys, the mouse movement, and the cursor
// put back in the middle of the view.
void control_player();
// Once per mission frame after the bullets and the debris: the camera at the eyes,
// behind the player (pulled in front of a wall in between) or over the dead body.
void update_view_camera();
// Once per title frame after the simulation: the slow drift over the opening level.
void update_demo_camera();

// What a mission start does to the view: eyes, no zoom, unzoomed look speed, all camera
// values 0, cursor in the middle of the view.
void start_player_view();
