// persons_fixture.h — small block worlds and a clean simulation for the person tests.
#pragma once
#include <cstring>

#include "base/random.h"
#include "combat/dropped_weapons.h"
#include "combat/effects.h"
#include "combat/human.h"
#include "missions/mission.h"
#include "world/block_map.h"

namespace persons_test {

// Empties every table the person step touches and the block world.
inline void reset_simulation() {
  memset(humans, 0, sizeof humans);
  memset(noise_events, 0, sizeof noise_events);
  memset(slide_timer, 0, sizeof slide_timer);
  memset(dropped_weapons, 0, sizeof dropped_weapons);
  memset(particles, 0, sizeof particles);
  player_index = -1;
  extra_probes = 0;
  block_count = 0;
  build_block_geometry();
  vond_srand(12345);
}

// A block whose top cap runs from height y_top0 at x0 to y_top1 at x1 (a box when they
// are equal, a ramp along x otherwise), bottom at y0; world units.
inline int add_block(float x0, float y0, float z0, float x1, float z1, float y_top0, float y_top1) {
  int b = block_count++;
  MapBlock &m = blocks[b];
  memset(&m, 0, sizeof m);
  const float xs[4] = {x0, x1, x1, x0}, zs[4] = {z0, z0, z1, z1};
  const float tops[4] = {y_top0, y_top1, y_top1, y_top0};
  for (int k = 0; k < 4; k++) {
    m.vertex_x[k] = m.vertex_x[k + 4] = xs[k] * 10.0f;
    m.vertex_z[k] = m.vertex_z[k + 4] = zs[k] * 10.0f;
    m.vertex_y[k] = tops[k] * 10.0f;
    m.vertex_y[k + 4] = y0 * 10.0f;
  }
  return b;
}

inline int add_box(float x0, float y0, float z0, float x1, float y1, float z1) {
  return add_block(x0, y0, z0, x1, z1, y1, y1);
}

// A floor with its top at height 0 around the origin.
inline void add_floor(float half = 20.0f) { add_box(-half, -1.0f, -half, half, 0.0f, half); }

inline void finish_world() { build_block_geometry(); }

// A person of kind 0 standing at (x, y, z) facing +z, team 1, no AI.
inline int place(float x, float y, float z, float heading = 0.0f, int team = 1, int kind = 0) {
  for (int i = 0; i < HUMAN_COUNT; i++) {
    if (humans[i].state != HUMAN_FREE) continue;
    Human &h = humans[i];
    memset(&h, 0, sizeof h);
    h.pos_x = x;
    h.pos_y = y;
    h.pos_z = z;
    h.yaw = h.body_yaw = heading;
    h.state = HUMAN_READY;
    h.kind = (int8_t)kind;
    h.team = (int8_t)team;
    h.health = person_kinds[kind].health;
    h.slot = 1;
    h.hit_from = -180;
    return i;
  }
  return -1;
}

inline int noise_count() {
  int n = 0;
  for (const NoiseEvent &e : noise_events) n += e.source != 0;
  return n;
}

}  // namespace persons_test

namespace persons_test {

inline int particle_count(int texture) {
  int n = 0;
  for (const Particle &p : particles) n += p.life != 0 && p.texture == texture;
  return n;
}

}  // namespace persons_test
