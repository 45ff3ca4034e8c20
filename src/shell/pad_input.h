// pad_input.h — a game controller played through the keyboard bindings: its buttons
// press the keys the actions are bound to, its sticks move, look and steer the cursor.
#pragma once

// Merges the controller into this frame's keyboard snapshot and cursor; call after
// snapshot_keyboard. Does nothing without a controller.
void apply_pad();

// The stick curve: a dead zone, then the square of the rest, sign kept (-1..1).
float pad_stick_curve(float v);
