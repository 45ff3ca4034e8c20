// World query costs: ns per point_in_blocks, segment_first_hit, segment_blocked and
// push_out_of_blocks call, on the training yard and on a full 160-block map.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "world/block_map.h"
#include "world/collision.h"
#include "world/vec3.h"

namespace {

// A crowded level: 160 crates, walls and ramps over 80 x 80 units.
void make_crowded_map() {
  // Seed 2024 makes the same map on each run. Blocks 0 to 3 become four 40 by 40 ground quarters
  // from y -1 to 0, tiling -40..40. The other blocks start between -40 and 36 and are at most 4
  // wide, so they end by 40.
  std::mt19937 rng(2024);
  std::uniform_real_distribution<float> pos(-40, 36), size(0.5f, 4), high(0.5f, 4);
  block_count = BLOCK_COUNT;
  for (int b = 0; b < BLOCK_COUNT; b++) {
    // The random draws are made for the ground quarters too, so the blocks after them get the same
    // numbers as before the overwrite.
    float x0 = pos(rng), z0 = pos(rng), x1 = x0 + size(rng), z1 = z0 + size(rng);
    float y0 = b < 4 ? -1.0f : 0.0f, y1 = b < 4 ? 0.0f : high(rng);
    if (b < 4) {  // ground quarters
      // For example, b = 3 sets bit 1 and bit 2, giving the quarter x 0..40 and z 0..40.
      x0 = (b & 1) ? 0 : -40;
      x1 = x0 + 40;
      z0 = (b & 2) ? 0 : -40;
      z1 = z0 + 40;
    }
    MapBlock &m = blocks[b];
    const float xs[4] = {x0, x0, x1, x1}, zs[4] = {z0, z1, z1, z0};
    for (int k = 0; k < 4; k++) {
      m.vertex_x[k] = m.vertex_x[k + 4] = xs[k] * 10;
      m.vertex_z[k] = m.vertex_z[k + 4] = zs[k] * 10;
      m.vertex_y[k] = y0 * 10;
      m.vertex_y[k + 4] = y1 * 10;
    }
    // Blocks 5, 10, 15 and so on lower top corners 4 and 5, both on the x0 side, to one map unit
    // above the bottom, so the top slopes up toward x1.
    if (b % 5 == 0 && b >= 4) m.vertex_y[4] = m.vertex_y[5] = y0 * 10 + 1;  // ramps
    for (int f = 0; f < 6; f++) m.face_texture[f] = b % 10;
  }
  build_block_geometry();
}

// Argument 0 picks the training yard. Its file is checked for first so that a missing game folder
// skips the run rather than loading nothing; the crowded map is rebuilt on each call.
bool use_map(bool yard) {
  if (!yard) {
    make_crowded_map();
    return true;
  }
  std::string folder = std::string(VOND_GAME_DIR) + "/vond/map0/";
  FILE *f = std::fopen((folder + "temp.bd1").c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  load_block_map(folder.c_str(), "temp.bd1");
  return true;
}

struct Work {
  std::vector<Vec3> points, a, b;
};

// Points where persons are: near the ground, all over the level; segments as sight
// lines (up to 30 apart), one in four a short ground probe.
Work make_work() {
  // Seed 99 gives all four benchmarks the same 4096 points, a count that lets the loops wrap with
  // & 4095. A horizontal segment is offset at most 15 on each axis, so it is at most about 21.2
  // long.
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> pos(-39, 39), y(0.0f, 3.0f), off(-15, 15);
  Work w;
  for (int i = 0; i < 4096; i++) {
    Vec3 p{pos(rng), y(rng), pos(rng)};
    w.points.push_back(p);
    if (i % 4 == 0) {
      // The ground probe runs straight down from 0.25 above the point to 0.1 below it.
      w.a.push_back(Vec3{p.x, p.y + 0.25f, p.z});
      w.b.push_back(Vec3{p.x, p.y - 0.1f, p.z});
    } else {
      w.a.push_back(Vec3{p.x, 1.9f, p.z});
      w.b.push_back(Vec3{p.x + off(rng), 1.9f, p.z + off(rng)});
    }
  }
  return w;
}

void BM_point_in_blocks(benchmark::State &state) {
  if (!use_map(state.range(0) == 0)) return state.SkipWithError("training yard not built");
  Work w = make_work();
  size_t i = 0;
  for (auto _ : state) {
    // The index keeps counting, and the mask cycles it through all 4096 items.
    const Vec3 &p = w.points[i++ & 4095];
    benchmark::DoNotOptimize(point_in_blocks(p.x, p.y, p.z));
  }
  state.SetLabel(state.range(0) == 0 ? "training yard" : "160 blocks");
}

void BM_segment_first_hit(benchmark::State &state) {
  if (!use_map(state.range(0) == 0)) return state.SkipWithError("training yard not built");
  Work w = make_work();
  size_t i = 0;
  // Receives the hit point on each call and is reused across iterations.
  Vec3 hit;
  for (auto _ : state) {
    size_t k = i++ & 4095;
    benchmark::DoNotOptimize(segment_first_hit(w.a[k], w.b[k], &hit));
  }
  state.SetLabel(state.range(0) == 0 ? "training yard" : "160 blocks");
}

void BM_segment_blocked(benchmark::State &state) {
  if (!use_map(state.range(0) == 0)) return state.SkipWithError("training yard not built");
  Work w = make_work();
  size_t i = 0;
  for (auto _ : state) {
    size_t k = i++ & 4095;
    benchmark::DoNotOptimize(segment_blocked(w.a[k], w.b[k]));
  }
  state.SetLabel(state.range(0) == 0 ? "training yard" : "160 blocks");
}

// A body stepping 0.1 from each point; the probe a little ahead of it.
void BM_push_out_of_blocks(benchmark::State &state) {
  if (!use_map(state.range(0) == 0)) return state.SkipWithError("training yard not built");
  Work w = make_work();
  size_t i = 0;
  for (auto _ : state) {
    size_t k = i++ & 4095;
    Vec3 o = w.points[k];
    // p is the body moved 0.1 on x and 0.05 on z from o, and q is 0.3 further along x and 1 up.
    Vec3 p{o.x + 0.1f, o.y, o.z + 0.05f};
    Vec3 q{p.x + 0.3f, p.y + 1.0f, p.z};
    benchmark::DoNotOptimize(push_out_of_blocks(q, &p, o, (int)(k % 672), 1));
    // push_out_of_blocks writes through &p, so p is kept as a result too.
    benchmark::DoNotOptimize(p);
  }
  state.SetLabel(state.range(0) == 0 ? "training yard" : "160 blocks");
}

// Each query runs once on the training yard (0) and once on the crowded map (1).
BENCHMARK(BM_point_in_blocks)->Arg(0)->Arg(1);
BENCHMARK(BM_segment_first_hit)->Arg(0)->Arg(1);
BENCHMARK(BM_segment_blocked)->Arg(0)->Arg(1);
BENCHMARK(BM_push_out_of_blocks)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
