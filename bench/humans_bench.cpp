// update_humans with a full table of 96 persons running about a map of 160 blocks: a
// floor, low steps and pillars on a grid, so the probes, the step-up and the slope tests
// all find blocks near every person. Reports microseconds per frame.
#include <benchmark/benchmark.h>

#include <cstring>

#include "base/random.h"
#include "combat/dropped_weapons.h"
#include "combat/human.h"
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
  add_box(-41, -1, -41, -40, 4, 41);  // walls keep everybody on the floor
  add_box(40, -1, -41, 41, 4, 41);
  add_box(-40, -1, -41, 40, 4, -40);
  add_box(-40, -1, 40, 40, 4, 41);
  for (int k = 0; block_count < BLOCK_COUNT; k++) {
    float x = -36.0f + (float)(k % 14) * 5.5f, z = -36.0f + (float)(k / 14) * 6.5f;
    float h = (k % 3 == 0) ? 0.3f : 2.5f;  // steps to climb and pillars to slide along
    add_box(x, -0.5f, z, x + 1.5f, h, z + 1.2f);
  }
  build_block_geometry();
}

void populate() {
  memset(humans, 0, sizeof humans);
  memset(slide_timer, 0, sizeof slide_timer);
  memset(dropped_weapons, 0, sizeof dropped_weapons);
  vond_srand(7);
  for (int i = 0; i < HUMAN_COUNT; i++) {
    float x = -38.0f + (float)(i % 12) * 6.3f + 2.6f, z = -38.0f + (float)(i / 12) * 9.4f + 3.1f;
    spawn_human(x, 0.01f, z, (float)i * 0.7f, i % 29, i % 3, -1, -1, 0);
  }
}

void BM_UpdateHumans(benchmark::State &state) {
  build_arena();
  populate();
  extra_probes = (int)state.range(0);
  int frame = 0;
  double moved = 0;
  for (auto _ : state) {
    // Everybody runs; a few turn each frame and now and then someone jumps.
    for (int i = 0; i < HUMAN_COUNT; i++) {
      uint16_t in = INPUT_FORWARD;
      int phase = (frame / 40 + i) % 4;
      if (phase == 1) in |= INPUT_TURN_LEFT;
      if (phase == 3) in |= INPUT_TURN_RIGHT | INPUT_STRAFE_LEFT;
      if ((frame + i) % 97 == 0) in |= INPUT_JUMP;
      humans[i].input = in;
      humans[i].health = 100;  // nobody dies of a bad landing during the measurement
      memset(noise_events, 0, sizeof noise_events);
    }
    float before[HUMAN_COUNT];
    for (int i = 0; i < HUMAN_COUNT; i++) before[i] = humans[i].pos_x + humans[i].pos_z;
    update_humans();
    for (int i = 0; i < HUMAN_COUNT; i++) {
      float d = humans[i].pos_x + humans[i].pos_z - before[i];
      moved += d < 0 ? -d : d;
    }
    frame++;
  }
  // The Time column is the figure (microseconds per frame); these show the run was real.
  int alive = 0;
  for (const Human &h : humans) alive += h.state == HUMAN_READY;
  state.counters["alive"] = alive;
  state.counters["moved_per_frame"] = moved / (double)frame;
}
BENCHMARK(BM_UpdateHumans)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
