// The queries take shortcuts (the inside test compares dot products against a
// precomputed limit instead of taking arc cosines). These tests run the plain rules,
// written out here with vec3_angle, side by side with the real queries on random
// worlds, and demand identical answers, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "random_world.h"
#include "world/block_map.h"
#include "world/collision.h"
#include "world/vec3.h"

namespace {

const float LIMIT = 1.570796f;

int zone(float c, float s) {
  if (c < -s) return 0;
  if (-s <= c && c <= 0) return 1;
  if (0 < c && c <= s) return 2;
  return 3;
}

bool is_candidate(int b, float x, float z) {
  return (block_zone_x[b] & (1 << zone(x, zone_split_x))) &&
         (block_zone_z[b] & (1 << zone(z, zone_split_z)));
}

bool separates(const float c[3], const float n[3], const Vec3 &p) {
  Vec3 d{c[0] - p.x, c[1] - p.y, c[2] - p.z};
  vec3_normalize(&d);
  return vec3_angle(d, Vec3{n[0], n[1], n[2]}) > LIMIT;
}

bool ref_inside(int b, const Vec3 &p) {
  for (int k = 0; k < 6; k++)
    if (separates(face_center[b][k], face_normal[b][k], p)) return false;
  return true;
}

int ref_point_in_blocks(const Vec3 &p) {
  for (int b = 0; b < block_count; b++)
    if (is_candidate(b, p.x, p.z) && ref_inside(b, p)) return 1;
  return 0;
}

int ref_find(const Vec3 &p, uint8_t memory[160], uint8_t *face_out) {
  int result = -1;
  for (int b = 0; b < block_count; b++) {
    if (!is_candidate(b, p.x, p.z)) continue;
    int s = memory[b];
    bool inside = true;
    for (int i = 0; i < 6 && inside; i++) {
      int k = (s + i) % 6;
      const MapBlock &blk = blocks[b];
      const int *t = face_corners[k];
      float c[3] = {
          (blk.vertex_x[t[0]] + blk.vertex_x[t[1]] + blk.vertex_x[t[2]] + blk.vertex_x[t[3]]) *
              0.25f * 0.1f,
          (blk.vertex_y[t[0]] + blk.vertex_y[t[1]] + blk.vertex_y[t[2]] + blk.vertex_y[t[3]]) *
              0.25f * 0.1f,
          (blk.vertex_z[t[0]] + blk.vertex_z[t[1]] + blk.vertex_z[t[2]] + blk.vertex_z[t[3]]) *
              0.25f * 0.1f};
      if (separates(c, face_normal[b][k], p)) {
        memory[b] = (uint8_t)k;
        inside = false;
      }
    }
    if (inside) {
      *face_out = (uint8_t)s;
      result = b;
    }
  }
  return result;
}

int ref_first_hit(const Vec3 &a, const Vec3 &b, Vec3 *hit_out) {
  Vec3 ab{a.x - b.x, a.y - b.y, a.z - b.z};
  float len = vec3_length(ab);
  Vec3 v{b.x - a.x, b.y - a.y, b.z - a.z};
  vec3_normalize(&v);
  v = Vec3{v.x * 0.001f, v.y * 0.001f, v.z * 0.001f};
  bool pruned = zone(a.x, zone_split_x) == zone(b.x, zone_split_x) &&
                zone(a.z, zone_split_z) == zone(b.z, zone_split_z);
  int best = -1;
  float best_d = 0;
  for (int blk = 0; blk < block_count; blk++) {
    if (pruned && !is_candidate(blk, a.x, a.z)) continue;
    for (int k = 0; k < 6; k++) {
      Vec3 i;
      if (!plane_intersect_line(face_plane[blk][k], a, b, &i)) continue;
      float da = vec3_length(Vec3{a.x - i.x, a.y - i.y, a.z - i.z});
      float db = vec3_length(Vec3{b.x - i.x, b.y - i.y, b.z - i.z});
      if (da > len || db > len) continue;
      if (!ref_inside(blk, Vec3{i.x + v.x, i.y + v.y, i.z + v.z})) continue;
      if (best == -1 || da < best_d) {
        best = blk * 6 + k;
        best_d = da;
        *hit_out = i;
      }
    }
  }
  return best;
}

// Points spread over the area, plus points on face planes and a few floats off them,
// where the inside test turns.
Vec3 random_point(std::mt19937 &rng, float extent) {
  std::uniform_real_distribution<float> pos(-extent, extent), along(-1.0f, 1.0f);
  if (rng() % 2 == 0 || block_count == 0) return Vec3{pos(rng), pos(rng) * 0.3f, pos(rng)};
  int b = (int)(rng() % (unsigned)block_count), k = (int)(rng() % 6);
  const float *c = face_center[b][k], *n = face_normal[b][k];
  // A direction within the plane, then a nudge of a few floats across it.
  Vec3 t{along(rng), along(rng), along(rng)};
  float dn = t.x * n[0] + t.y * n[1] + t.z * n[2];
  Vec3 p{c[0] + t.x - dn * n[0], c[1] + t.y - dn * n[1], c[2] + t.z - dn * n[2]};
  int steps = (int)(rng() % 9) - 4;
  for (int i = 0; i < (steps < 0 ? -steps : steps); i++) {
    float dir = steps < 0 ? -1e9f : 1e9f;
    p.x = std::nextafter(p.x, n[0] * dir);
    p.y = std::nextafter(p.y, n[1] * dir);
    p.z = std::nextafter(p.z, n[2] * dir);
  }
  return p;
}

bool same_bits(const Vec3 &a, const Vec3 &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(QueryReference, SeparationLimitMatchesTheAngleRule) {
  // A wide slab and a point far from its top centre: one float of height changes the
  // dot product by about 2e-9, fine enough to cross the limit (near 3.3e-7) in steps.
  use_blocks({box_block(0, 0, 0, 200, 2, 200)});
  Vec3 p{0.5f, 2.0f, 0.5f};
  for (int i = 0; i < 600; i++) p.y = std::nextafter(p.y, -1.0f);
  int inside = 0;
  for (int i = 0; i < 700; i++) {
    ASSERT_EQ(point_in_block(0, p.x, p.y, p.z), ref_inside(0, p)) << i;
    inside += ref_inside(0, p);
    p.y = std::nextafter(p.y, 5.0f);
  }
  EXPECT_GT(inside, 10);
  EXPECT_LT(inside, 690);
}

TEST(QueryReference, QueriesEqualThePlainRulesOnRandomWorlds) {
  std::mt19937 rng(12345);
  const struct { int blocks; float extent; } worlds[] = {{5, 5}, {40, 20}, {160, 40}, {160, 8}};
  for (const auto &w : worlds) {
    use_blocks(random_world(rng, w.blocks, w.extent));
    int hits = 0, inside = 0;
    for (int i = 0; i < 4000; i++) {
      Vec3 p = random_point(rng, w.extent);
      int want = ref_point_in_blocks(p);
      inside += want;
      ASSERT_EQ(point_in_blocks(p.x, p.y, p.z), want) << i;

      // find_block_with_memory, with its column memory, and push_out_of_blocks.
      const int column = (int)(rng() % SEPARATING_FACE_COLUMNS);
      uint8_t memory[160];
      for (int b = 0; b < 160; b++) memory[b] = separating_face[b][column];
      uint8_t face = 7, ref_face = 7;
      int found = find_block_with_memory(p.x, p.y, p.z, column, &face);
      ASSERT_EQ(found, ref_find(p, memory, &ref_face)) << i;
      ASSERT_EQ(face, ref_face) << i;
      for (int b = 0; b < 160; b++) ASSERT_EQ(separating_face[b][column], memory[b]) << i;

      Vec3 a = random_point(rng, w.extent), b = random_point(rng, w.extent);
      if (i % 3 == 0) b = Vec3{a.x + (b.x - a.x) * 0.1f, a.y, a.z + (b.z - a.z) * 0.1f};
      Vec3 hit{}, ref_hit{};
      int h = segment_first_hit(a, b, &hit);
      ASSERT_EQ(h, ref_first_hit(a, b, &ref_hit)) << i;
      if (h != -1) {
        ASSERT_TRUE(same_bits(hit, ref_hit)) << i;
      }
      ASSERT_EQ(segment_blocked(a, b), h != -1 ? 1 : 0) << i;
      hits += h != -1;
    }
    // The sample must exercise both answers.
    EXPECT_GT(inside, 100) << w.blocks;
    EXPECT_GT(hits, 100) << w.blocks;
  }
}

}  // namespace
