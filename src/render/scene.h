// scene.h — the 3-D picture of each frame and the overlays that follow it: the view and
// fog from the camera, the scene of each mode (sky, blocks, persons put together from
// their part meshes, bullets, grenades, weapons lying about, objects, wall splats, the
// sorted particle billboards) and the mission's full-screen view effects.
#pragma once
#include <cstdint>

#include "world/vec3.h"

enum { LEG_FRAME_COUNT = 21, PARTICLE_ORDER_SIZE = 220 };

// Mesh slot of the legs for each anim_frame: standing, then the run cycle (key meshes
// with an in-between before each), then the walk cycle the same way.
extern const int leg_frame_mesh[LEG_FRAME_COUNT];
// Particle indices far to near, ended by -1 when fewer than 220 are drawn.
extern int32_t particle_order[PARTICLE_ORDER_SIZE];

// Fog colour of a sky type as ARGB (black for types without a row).
uint32_t fog_colour_of_sky(int sky);
// Field of view in degrees for this frame: narrower while zoomed through a scope.
float view_field_degrees();

void set_frame_view();  // fog, projection, the 3-D vertex format and the view
void draw_scene();      // the current mode's scene and overlays

void draw_sky();
void draw_blocks();
void draw_people();
void draw_bullets();
void draw_grenades();
void draw_dropped_weapons();
void draw_objects();
void draw_wall_splats();  // nothing while blood is off
void sort_particles();
void draw_particles();
void draw_mission_overlays();
void draw_brightness();  // the white overlay of the brightness setting, last in a frame

// Turns v in the x-z plane by a, then the y-z plane by b, then the x-y plane by c (the
// inverse order of vec3_rotate_euler, so it undoes a camera turn).
void vec3_rotate_euler_yxz(Vec3 *v, float a, float b, float c);
