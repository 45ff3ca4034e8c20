// bullets_bench.cpp — one bullet pass with every slot in flight: 120 bullets at speed 18
// (18 sub-steps each) among 96 persons and 40 objects in a small walled yard. Every
// person is of another team than the bullets, so each sub-step tests all 96.
#include <benchmark/benchmark.h>

#include <cstring>

#include "base/random.h"
#include "base/settings.h"
#include "combat/effects.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "world/block_map.h"
#include "world/points.h"

namespace {

// Vertices 0 to 3 make the bottom ring at y0 and vertices 4 to 7 the same ring at y1, all scaled
// by 10, so the ground's x0 of -40 becomes -400.
void add_box(float x0, float y0, float z0, float x1, float y1, float z1) {
  MapBlock &b = blocks[block_count++];
  memset(&b, 0, sizeof b);
  const float cx[4] = {x0, x0, x1, x1}, cz[4] = {z0, z1, z1, z0};
  for (int k = 0; k < 4; k++) {
    b.vertex_x[k] = b.vertex_x[k + 4] = cx[k] * 10.0f;
    b.vertex_z[k] = b.vertex_z[k + 4] = cz[k] * 10.0f;
    b.vertex_y[k] = y0 * 10.0f;
    b.vertex_y[k + 4] = y1 * 10.0f;
  }
  for (int f = 0; f < 6; f++) b.face_texture[f] = -1;
}

// Maps vond_rand() linearly onto lo..hi and reaches hi when it returns 32767; for example,
// frand(-30, 30) with 16383 gives about -0.0009.
float frand(float lo, float hi) { return lo + (hi - lo) * (float)vond_rand() / 32767.0f; }

// Snapshots taken once the scene is built, so that every timed pass starts from the same 120
// bullets in flight instead of from what the previous pass left.
Bullet start_bullets[BULLET_COUNT];
Human start_humans[HUMAN_COUNT];
PlacedObject start_objects[OBJECT_COUNT];

void build_scene() {
  // The fixed seed makes the crates, objects and bullets land in the same places on every run.
  vond_srand(2024);
  settings.sound_enabled = 0;
  settings.blood_enabled = 1;
  player_index = -1;

  block_count = 0;
  add_box(-40, -1, -40, 40, 0, 40);  // ground
  add_box(-40, 0, 40, 40, 6, 41);    // four walls
  add_box(-40, 0, -41, 40, 6, -40);
  add_box(40, 0, -40, 41, 6, 40);
  add_box(-41, 0, -40, -40, 6, 40);
  for (int k = 0; k < 8; k++) {      // crates and pillars
    float x = frand(-30, 30), z = frand(-30, 30);
    add_box(x, 0, z, x + 1.5f, 2.5f, z + 1.5f);
  }
  build_block_geometry();

  memset(humans, 0, sizeof humans);
  // A grid of 12 by 8 persons 5 apart, x from -27.5 to 27.5 and z from -17.5 to 17.5, with teams
  // alternating 1 and 2.
  for (int i = 0; i < HUMAN_COUNT; i++) {
    Human &h = humans[i];
    h.pos_x = (float)(i % 12) * 5.0f - 27.5f;
    h.pos_z = (float)(i / 12) * 5.0f - 17.5f;
    h.state = HUMAN_READY;
    h.team = (int8_t)(i % 2 + 1);
    h.health = 100;
    h.hit_from = -180;
  }

  object_kinds[1] = {39, 46, 29, 60, 10, 5};
  memset(placed_objects, 0, sizeof placed_objects);
  // Every object has kind 1, stands at y 0.4 and is scattered within 35 of the centre.
  for (PlacedObject &o : placed_objects) {
    o.x = frand(-35, 35); o.y = 0.4f; o.z = frand(-35, 35);
    o.kind = 1;
    o.durability = 60;
  }

  memset(bullets, 0, sizeof bullets);
  // Each bullet starts within 30 of the centre on x and z and 0.5 to 2 high, with a random
  // heading.
  for (int k = 0; k < BULLET_COUNT; k++)
    fire_bullet(frand(-30, 30), frand(0.5f, 2.0f), frand(-30, 30), frand(-3.14f, 3.14f),
                frand(-0.05f, 0.05f), 18, 40, 60, 1, 3);

  memcpy(start_bullets, bullets, sizeof bullets);
  memcpy(start_humans, humans, sizeof humans);
  memcpy(start_objects, placed_objects, sizeof placed_objects);
}

void BM_UpdateBullets(benchmark::State &state) {
  build_scene();
  for (auto _ : state) {
    // Restoring is left out of the time. Particles, wall splats and noise are cleared because the
    // pass adds to them and would otherwise fill their tables over the iterations.
    state.PauseTiming();
    memcpy(bullets, start_bullets, sizeof bullets);
    memcpy(humans, start_humans, sizeof humans);
    memcpy(placed_objects, start_objects, sizeof placed_objects);
    memset(particles, 0, sizeof particles);
    memset(wall_splats, 0, sizeof wall_splats);
    memset(noise_events, 0, sizeof noise_events);
    state.ResumeTiming();
    update_bullets();
  }
  // Shows how many of the 120 bullets are still flying after one pass from the start state.
  int flying = 0;
  for (const Bullet &b : bullets) flying += b.life > 0;
  state.counters["bullets_still_flying"] = flying;
}
BENCHMARK(BM_UpdateBullets)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
