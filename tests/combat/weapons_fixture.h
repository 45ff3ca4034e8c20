// weapons_fixture.h — a clean battlefield for the weapon, bullet and effect tests: empty
// tables, no blocks unless a test adds boxes, blood on, a fixed random seed.
#pragma once
#include <cstring>

#include "base/random.h"
#include "base/settings.h"
#include "combat/effects.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "missions/population.h"
#include "platform/headless/headless.h"
#include "player/camera.h"
#include "resources/sound.h"
#include "world/block_map.h"
#include "world/collision.h"
#include "world/points.h"

inline void battlefield_reset(uint32_t seed = 1) {
  memset(humans, 0, sizeof humans);
  memset(bullets, 0, sizeof bullets);
  memset(particles, 0, sizeof particles);
  memset(wall_splats, 0, sizeof wall_splats);
  memset(projectiles, 0, sizeof projectiles);
  memset(placed_objects, 0, sizeof placed_objects);
  memset(noise_events, 0, sizeof noise_events);
  shots_fired = hits = head_shots = kills = 0;
  pellet_hits = pellet_head_shots = 0;
  player_index = -1;
  zoom_on = 0;
  settings.blood_enabled = 1;
  settings.sound_enabled = 0;
  block_count = 0;
  build_block_geometry();
  camera_pos[0] = 0; camera_pos[1] = 500; camera_pos[2] = 0;  // far from everything
  vond_srand(seed);
}

// Sound on through the headless library, every DSplay recorded.
inline void battlefield_sound_on() {
  headless_reset();
  load_sound_library();
  start_sound();
  headless_sound_calls().clear();
}

inline int count_plays(int clip) {
  int n = 0;
  for (const HeadlessSoundCall &c : headless_sound_calls())
    if (c.entry == "DSplay" && c.slot == clip) n++;
  return n;
}

// A living person of `team` standing at (x, y, z) facing `yaw`, holding `weapon` in slot 1
// with a full magazine and two more spare.
inline Human &place_person(int i, float x, float y, float z, float yaw, int team,
                           int weapon = 1, int kind = 0) {
  Human &h = humans[i];
  memset(&h, 0, sizeof h);
  h.pos_x = x; h.pos_y = y; h.pos_z = z;
  h.yaw = h.body_yaw = yaw;
  h.state = HUMAN_READY;
  h.kind = (int8_t)kind;
  h.team = (int8_t)team;
  h.health = 100;
  h.slot = 1;
  h.weapon[1] = (int8_t)weapon;
  h.mag[1] = (uint8_t)weapon_specs[weapon].mag_size;
  h.spare[1] = (uint8_t)(2 * weapon_specs[weapon].mag_size);
  h.hit_from = -180;
  return h;
}

// The weapon part of one living frame, with the counters the person step keeps around it.
inline void weapon_frame(int i) {
  humans[i].weapon_kick *= 0.5f;
  handle_weapon(i);
  humans[i].state_timer++;
}

// An axis-aligned box in world units, appended to the level.
inline void add_box(float x0, float y0, float z0, float x1, float y1, float z1) {
  MapBlock &b = blocks[block_count++];
  memset(&b, 0, sizeof b);
  // Corners 0..3 are the bottom cap, k + 4 lies above k; wound for outward normals.
  const float cx[4] = {x0, x0, x1, x1}, cz[4] = {z0, z1, z1, z0};
  for (int k = 0; k < 4; k++) {
    b.vertex_x[k] = b.vertex_x[k + 4] = cx[k] * 10.0f;
    b.vertex_z[k] = b.vertex_z[k + 4] = cz[k] * 10.0f;
    b.vertex_y[k] = y0 * 10.0f;
    b.vertex_y[k + 4] = y1 * 10.0f;
  }
  for (int f = 0; f < 6; f++) b.face_texture[f] = -1;
  build_block_geometry();
}

inline int live_bullets() {
  int n = 0;
  for (const Bullet &b : bullets) n += b.life > 0;
  return n;
}

inline int live_particles(int texture = -1) {
  int n = 0;
  for (const Particle &p : particles)
    n += p.life != 0 && (texture < 0 || p.texture == texture);
  return n;
}

inline int live_splats() {
  int n = 0;
  for (const WallSplat &w : wall_splats) n += w.life != 0;
  return n;
}
