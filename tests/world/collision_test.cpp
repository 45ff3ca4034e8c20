#include <gtest/gtest.h>

#include <cmath>

#include "world/block_map.h"
#include "world/collision.h"
#include "world/vec3.h"
#include "world_fixture.h"

namespace {

float dist(const Vec3 &a, const Vec3 &b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                   (a.z - b.z) * (a.z - b.z));
}

TEST(InsideTest, APointOnAFacePlaneIsOutsideAndJustBehindItInside) {
  use_blocks({box_block(0, 0, 0, 2, 2, 2)});
  // For each face: a point on its plane away from the centre, and the same point
  // 0.001 towards the inside.
  struct Case { Vec3 on, behind; } cases[] = {
      {{0.5f, 0.0f, 1.5f}, {0.5f, 0.001f, 1.5f}}, {{0.5f, 2.0f, 1.5f}, {0.5f, 1.999f, 1.5f}},
      {{0.0f, 0.5f, 1.5f}, {0.001f, 0.5f, 1.5f}}, {{0.5f, 1.5f, 2.0f}, {0.5f, 1.5f, 1.999f}},
      {{2.0f, 0.5f, 1.5f}, {1.999f, 0.5f, 1.5f}}, {{0.5f, 1.5f, 0.0f}, {0.5f, 1.5f, 0.001f}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(point_in_blocks(c.on.x, c.on.y, c.on.z), 0) << c.on.x << c.on.y << c.on.z;
    EXPECT_EQ(point_in_blocks(c.behind.x, c.behind.y, c.behind.z), 1)
        << c.behind.x << c.behind.y << c.behind.z;
  }
  EXPECT_EQ(point_in_blocks(1.0f, 2.0f, 1.0f), 0);  // on a face centre
  EXPECT_EQ(point_in_blocks(1.0f, 1.0f, 1.0f), 1);
}

TEST(FindBlockWithMemory, ReportsTheFaceTheProbeCameInThrough) {
  use_blocks({box_block(0, 0, 0, 2, 2, 2)});
  const int column = 10;
  uint8_t face = 99;
  EXPECT_EQ(find_block_with_memory(-0.5f, 1, 1, column, &face), -1);
  EXPECT_EQ(face, 99);  // untouched when outside
  EXPECT_EQ(separating_face[0][column], 2);  // the -x side separated it
  EXPECT_EQ(find_block_with_memory(0.1f, 1, 1, column, &face), 0);
  EXPECT_EQ(face, 2);
  EXPECT_EQ(find_block_with_memory(1, 2.5f, 1, column + 1, &face), -1);
  EXPECT_EQ(find_block_with_memory(1, 1.9f, 1, column + 1, &face), 0);
  EXPECT_EQ(face, 1);  // another column came in from the top
  // Columns outside the table work without memory.
  EXPECT_EQ(find_block_with_memory(1, 1, 1, -1, &face), 0);
  EXPECT_EQ(find_block_with_memory(1, 1, 1, SEPARATING_FACE_COLUMNS, &face), 0);
}

TEST(FindBlockWithMemory, OverlapReportsTheHigherBlockAndStillLearnsTheOthers) {
  use_blocks({box_block(0, 0, 0, 2, 2, 2), box_block(1, 0, 0, 3, 2, 2),
              box_block(-5, 3, 0, 5, 4, 2)});
  const int column = 20;
  separating_face[0][column] = 5;
  separating_face[1][column] = 4;
  separating_face[2][column] = 3;  // block 2 is above the point: its bottom separates
  uint8_t face = 99;
  EXPECT_EQ(find_block_with_memory(1.5f, 1, 1, column, &face), 1);
  EXPECT_EQ(face, 4);
  EXPECT_EQ(separating_face[0][column], 5);
  EXPECT_EQ(separating_face[1][column], 4);
  EXPECT_EQ(separating_face[2][column], 0);
}

TEST(SegmentFirstHit, EntriesOnlyNearestWinsLowerBlockOnTies) {
  const Vec3 a{0, 1, 1}, b{10, 1, 1};
  Vec3 hit{7, 7, 7};
  // Grazing: the segment runs in the top plane, then in a side plane.
  use_blocks({box_block(2, 0, 0, 4, 2, 2)});
  EXPECT_EQ(segment_first_hit(Vec3{0, 2, 1}, Vec3{10, 2, 1}, &hit), -1);
  EXPECT_EQ(segment_first_hit(Vec3{3, 1, -5}, Vec3{3, 1, 5}, &hit), 0 * 6 + 5);
  EXPECT_EQ(segment_first_hit(Vec3{2, 1, -5}, Vec3{2, 1, 5}, &hit), -1);
  hit = Vec3{7, 7, 7};
  EXPECT_EQ(segment_first_hit(Vec3{0, 1, -5}, Vec3{0, 1, 5}, &hit), -1);
  EXPECT_EQ(hit.x, 7.0f);  // nothing written without a hit
  // Zero length: nothing.
  EXPECT_EQ(segment_first_hit(Vec3{3, 1, 1}, Vec3{3, 1, 1}, &hit), -1);

  // The nearest entry wins whatever the block order; the exit from the block the
  // segment starts in is not an entry.
  use_blocks({box_block(8, 0, 0, 9, 2, 2), box_block(4, 0, 0, 5, 2, 2),
              box_block(-1, 0, 0, 1, 2, 2)});
  EXPECT_EQ(segment_first_hit(a, b, &hit), 1 * 6 + 2);
  EXPECT_NEAR(hit.x, 4.0f, 1e-5);
  EXPECT_NEAR(hit.y, 1.0f, 1e-5);
  EXPECT_EQ(segment_first_hit(a, b, nullptr), 1 * 6 + 2);
  EXPECT_EQ(segment_blocked(a, b), 1);
  EXPECT_EQ(segment_first_hit(a, Vec3{3, 1, 1}, &hit), -1);  // only the exit of block 2
  EXPECT_EQ(segment_blocked(a, Vec3{3, 1, 1}), 0);
  // A segment that stops short of the face does not reach it.
  EXPECT_EQ(segment_first_hit(Vec3{6, 1, 1}, Vec3{7.9f, 1, 1}, &hit), -1);

  // Two blocks entered at the same point: the lower index, in either order.
  use_blocks({box_block(4, 0, 0, 5, 2, 2), box_block(4, 0, 0, 6, 3, 2)});
  EXPECT_EQ(segment_first_hit(a, b, &hit), 0 * 6 + 2);
  use_blocks({box_block(4, 0, 0, 6, 3, 2), box_block(4, 0, 0, 5, 2, 2)});
  EXPECT_EQ(segment_first_hit(a, b, &hit), 0 * 6 + 2);
}

TEST(PlaneIntersectLine, InfiniteLineAndParallelCase) {
  const float plane[4] = {0, 1, 0, -2};  // y = 2
  Vec3 out{};
  ASSERT_TRUE(plane_intersect_line(plane, Vec3{0, 0, 0}, Vec3{1, 1, 0}, &out));
  EXPECT_FLOAT_EQ(out.x, 2.0f);  // beyond b: the line is not clipped
  EXPECT_FLOAT_EQ(out.y, 2.0f);
  EXPECT_FALSE(plane_intersect_line(plane, Vec3{0, 0, 0}, Vec3{1, 0, 1}, &out));
}

// A body moves from o to p into the -x face of the box 0..2 (the probe is the body's
// position unless given); the probe's column first learns the face from o.
struct Push {
  Vec3 o, p, q;
  int mode;
};

Vec3 run_push(const Push &c, int column, int *result) {
  uint8_t face;
  find_block_with_memory(c.o.x, c.o.y, c.o.z, column, &face);
  Vec3 p = c.p;
  *result = push_out_of_blocks(c.q, &p, c.o, column, c.mode);
  return p;
}

TEST(PushOutOfBlocks, SlideDependsOnTheAngleToTheEntryFace) {
  use_blocks({box_block(0, 0, 0, 2, 2, 2)});
  const float r = std::sqrt(0.5f) * 0.6f;
  struct Case { const char *name; Push push; float t; } cases[] = {
      {"head-on stops at o", {{-0.5f, 1, 1}, {0.1f, 1, 1}, {0.1f, 1, 1}, 0}, 0.0f},
      {"135 degrees", {{-0.3f, 1, 1}, {-0.3f + r, 1, 1 + r}, {-0.3f + r, 1, 1 + r}, 0},
       1.0f / 3},
      {"along the face", {{-0.5f, 1, 0.5f}, {-0.5f, 1, 1.1f}, {0.1f, 1, 1.1f}, 0}, 1.0f},
      // Moving away from the remembered face at 45 degrees: never more than the move.
      {"away from the face", {{-0.5f, 1, 1}, {-0.5f - r, 1, 1 + r}, {0.1f, 1, 1.1f}, 0}, 1.0f},
  };
  for (const Case &c : cases) {
    int result = 0;
    Vec3 p = run_push(c.push, 30, &result);
    EXPECT_EQ(result, 1) << c.name;
    EXPECT_NEAR(dist(p, c.push.o) / dist(c.push.p, c.push.o), c.t, 1e-5) << c.name;
    EXPECT_EQ(point_in_blocks(p.x, p.y, p.z), 0) << c.name;
  }
  // The 135-degree slide turns along the face (towards +z), away from the box.
  int result;
  Vec3 p = run_push(cases[1].push, 31, &result);
  EXPECT_LT(p.x, -0.3f);
  EXPECT_GT(p.z, 1.19f);
}

TEST(PushOutOfBlocks, NoMoveNoProbeInsideAndUndoneSlides) {
  use_blocks({box_block(0, 0, 0, 2, 2, 2)});
  int result;
  // o = p: p stays exactly where it is, though the probe is inside.
  Vec3 p = run_push(Push{{-0.2f, 1, 1}, {-0.2f, 1, 1}, {0.3f, 1, 1}, 0}, 40, &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(p.x, -0.2f);
  EXPECT_EQ(p.y, 1.0f);
  EXPECT_EQ(p.z, 1.0f);
  // Probe outside: nothing happens.
  p = run_push(Push{{-0.5f, 1, 1}, {-0.2f, 1, 1}, {-0.1f, 1, 1}, 0}, 41, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(p.x, -0.2f);
  // A slide that would end inside another block is undone entirely.
  use_blocks({box_block(0, 0, 0, 2, 2, 2), box_block(-1, 0, 1.1f, -0.1f, 2, 2)});
  const float r = std::sqrt(0.5f) * 0.6f;
  Push blocked{{-0.3f, 1, 1}, {-0.3f + r, 1, 1 + r}, {-0.3f + r, 1, 1 + r}, 0};
  p = run_push(blocked, 42, &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(p.x, blocked.o.x);
  EXPECT_EQ(p.z, blocked.o.z);
}

TEST(PushOutOfBlocks, VerticalModes) {
  use_blocks({box_block(0, 0, 0, 2, 2, 2)});
  const float r = std::sqrt(0.5f) * 0.6f;
  // Down into the top at 135 degrees: the slide ends above y0 = p.y.
  Push down{{1, 2.3f, 1}, {1 + r, 2.3f - r, 1}, {1 + r, 2.3f - r, 1}, 0};
  // Up into the bottom: the slide ends below y0.
  Push up{{1, -0.3f, 1}, {1 + r, -0.3f + r, 1}, {1 + r, -0.3f + r, 1}, 0};
  int result, column = 50;
  float free_down = run_push(down, column++, &result).y;
  float free_up = run_push(up, column++, &result).y;
  ASSERT_GT(free_down, down.p.y);
  ASSERT_LT(free_up, up.p.y);
  struct Case { Push push; int mode; float want_y; } cases[] = {
      {down, 1, down.p.y}, {down, 2, down.p.y}, {up, 1, free_up}, {up, 2, up.p.y},
  };
  for (Case c : cases) {
    c.push.mode = c.mode;
    Vec3 p = run_push(c.push, column++, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(p.y, c.want_y) << c.mode << " " << c.push.o.y;
  }
}

}  // namespace
