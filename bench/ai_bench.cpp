// ai_update with a full table of 96 persons of three teams on a map of 160 blocks (a
// walled floor with pillars and low steps on a grid), walking a ring of route points
// with a fork, hearing each other's shots and steps, seeing and fighting each other.
// Reports microseconds per frame: the controller alone, the controller with the person
// step that acts on its requests, and the whole simulation step of a mission frame
// (controller, persons, grenades, bullets, smoke and blood, dropped weapons, debris).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "ai/ai.h"
#include "base/random.h"
#include "base/settings.h"
#include "combat/dropped_weapons.h"
#include "combat/effects.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "missions/mission.h"
#include "missions/population.h"
#include "world/block_map.h"
#include "world/points.h"

namespace {

void add_box(float x0, float y0, float z0, float x1, float y1, float z1) {
  MapBlock &m = blocks[block_count++];
  memset(&m, 0, sizeof m);
  const float xs[4] = {x0, x1, x1, x0}, zs[4] = {z0, z0, z1, z1};
  for (int k = 0; k < 4; k++) {
    m.vertex_x[k] = m.vertex_x[k + 4] = xs[k] * 10.0f;
    m.vertex_z[k] = m.vertex_z[k + 4] = zs[k] * 10.0f;
    m.vertex_y[k] = y1 * 10.0f;
    m.vertex_y[k + 4] = y0 * 10.0f;
  }
}

void build_arena() {
  block_count = 0;
  add_box(-40, -1, -40, 40, 0, 40);
  add_box(-41, -1, -41, -40, 4, 41);
  add_box(40, -1, -41, 41, 4, 41);
  add_box(-40, -1, -41, 40, 4, -40);
  add_box(-40, -1, 40, 40, 4, 41);
  for (int k = 0; block_count < BLOCK_COUNT; k++) {
    float x = -36.0f + (float)(k % 14) * 5.5f, z = -36.0f + (float)(k / 14) * 6.5f;
    float h = (k % 3 == 0) ? 0.3f : 2.5f;
    add_box(x, -0.5f, z, x + 1.5f, h, z + 1.2f);
  }
  build_block_geometry();
}

// A ring of 12 route points (walk, run, wait, guard-until-alert) and a fork back into it.
void build_routes() {
  memset(points, 0, sizeof points);
  const int codes[4] = {ROUTE_WALK, ROUTE_RUN, ROUTE_WAIT, ROUTE_GUARD_UNTIL_ALERT};
  for (int k = 0; k < 12; k++) {
    float a = (float)k * 0.5235988f;
    points[k] = MapPoint{30.0f * sinf(a), 0.0f, 30.0f * cosf(a), a, POINT_ROUTE,
                         (int16_t)codes[k % 4], (int16_t)(k == 11 ? 12 : k + 1), 0};
  }
  points[12] = MapPoint{0, 0, 0, 0, POINT_BRANCH, 0, 6, 0};
  point_count = 13;
}

void populate() {
  memset(humans, 0, sizeof humans);
  memset(slide_timer, 0, sizeof slide_timer);
  memset(dropped_weapons, 0, sizeof dropped_weapons);
  memset(noise_events, 0, sizeof noise_events);
  memset(bullets, 0, sizeof bullets);
  vond_srand(7);
  for (int i = 0; i < HUMAN_COUNT; i++) {
    float x = -38.0f + (float)(i % 12) * 6.3f + 2.6f, z = -38.0f + (float)(i / 12) * 9.4f + 3.1f;
    spawn_human(x, 0.01f, z, (float)i * 0.7f, i % 33, i % 3, -1, -1, i % 13);
  }
  player_index = -1;
  ai_update(0);
}

// Everybody stays alive and armed so the load does not fade as the fight goes on.
void refresh() {
  for (Human &h : humans) {
    h.health = 100;
    if (h.state == HUMAN_DEAD || h.state == HUMAN_DYING) h.state = HUMAN_READY;
    if (h.weapon[h.slot & 1] != 0 && h.mag[h.slot & 1] == 0) h.mag[h.slot & 1] = 20;
  }
}

void BM_AiUpdate(benchmark::State &state) {
  build_arena();
  build_routes();
  populate();
  int frame = 0;
  for (auto _ : state) {
    // A few shots and footsteps to hear each frame, as a fight posts them.
    for (int k = 0; k < 6; k++) {
      const Human &h = humans[(frame * 7 + k * 17) % HUMAN_COUNT];
      post_noise(h.pos_x, h.pos_y + 1.0f, h.pos_z, k < 2 ? 30.0f : 4.0f, (uint8_t)(h.team + 1));
    }
    ai_update(1);
    frame++;
    if (frame % 64 == 0) refresh();
  }
  int engaged = 0;
  for (int i = 0; i < HUMAN_COUNT; i++) engaged += ai_state[i] >= AI_ENGAGE_NEAR;
  state.counters["engaged_at_end"] = engaged;
}
BENCHMARK(BM_AiUpdate)->Unit(benchmark::kMicrosecond);

void BM_AiUpdateWithPersonStep(benchmark::State &state) {
  build_arena();
  build_routes();
  populate();
  int frame = 0;
  for (auto _ : state) {
    ai_update(1);
    update_humans();
    update_bullets();
    frame++;
    if (frame % 64 == 0) refresh();
  }
}
BENCHMARK(BM_AiUpdateWithPersonStep)->Unit(benchmark::kMicrosecond);

// What a mission frame simulates, without the player's controls and the drawing. The
// fight's own shots, hits and deaths make the smoke, sparks and blood.
void BM_SimulationFrame(benchmark::State &state) {
  build_arena();
  build_routes();
  populate();
  settings.blood_enabled = 1;
  int frame = 0;
  for (auto _ : state) {
    ai_update(1);
    update_particles();
    update_wall_splats();
    update_humans();
    update_projectiles();
    update_bullets();
    update_dropped_weapons();
    move_object_debris();
    frame++;
    if (frame % 64 == 0) refresh();
  }
  int live_particles = 0, live_bullets = 0;
  for (const Particle &p : particles) live_particles += p.life != 0;
  for (const Bullet &b : bullets) live_bullets += b.life != 0;
  state.counters["particles_at_end"] = live_particles;
  state.counters["bullets_at_end"] = live_bullets;
}
BENCHMARK(BM_SimulationFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
