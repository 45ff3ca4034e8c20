// random_world.h — random block worlds for the comparison and robustness tests: boxes,
// boxes turned about the vertical, and ramps, scattered over a level-sized area.
#pragma once
#include <cmath>
#include <random>
#include <vector>

#include "world_fixture.h"

inline MapBlock random_block(std::mt19937 &rng, float extent) {
  std::uniform_real_distribution<float> pos(-extent, extent), size(0.2f, 6.0f),
      turn(0.0f, 6.2831853f), unit(0.0f, 1.0f);
  float x = pos(rng), z = pos(rng), y = pos(rng) * 0.2f;
  float w = size(rng), d = size(rng), h = size(rng) * 0.5f;
  MapBlock b = box_block(x, y, z, x + w, y + h, z + d, (int)(rng() % 12) - 1);
  int kind = (int)(rng() % 3);
  if (kind >= 1) {  // turned about the vertical through its first corner
    float a = turn(rng), c = std::cos(a), s = std::sin(a);
    for (int k = 0; k < 8; k++) {
      float dx = b.vertex_x[k] - x * 10, dz = b.vertex_z[k] - z * 10;
      b.vertex_x[k] = x * 10 + dx * c - dz * s;
      b.vertex_z[k] = z * 10 + dx * s + dz * c;
    }
  }
  if (kind == 2) {  // a ramp: two top corners lowered (the top stays one plane)
    float drop = unit(rng) * h * 10 * 0.9f;
    b.vertex_y[4] -= drop;
    b.vertex_y[5] -= drop;
  }
  return b;
}

inline std::vector<MapBlock> random_world(std::mt19937 &rng, int count, float extent) {
  std::vector<MapBlock> list;
  for (int i = 0; i < count; i++) list.push_back(random_block(rng, extent));
  return list;
}
