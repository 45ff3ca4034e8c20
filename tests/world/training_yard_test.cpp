// The training yard (vond/map0/temp.bd1, compiled from data/levels/map0/temp.map) as
// the movement and sight rules will meet it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "platform/headless/headless.h"
#include "world/block_map.h"
#include "world/collision.h"

namespace {

class TrainingYard : public testing::Test {
 protected:
  void SetUp() override {
    FILE *f = std::fopen("./vond/map0/temp.bd1", "rb");
    if (!f) GTEST_SKIP() << "vond/map0/temp.bd1 not built";
    std::fclose(f);
    headless_reset();
    load_block_map("./vond/map0/", "temp.bd1");
  }
  // Height of the ground under (x, z) seen from y = 10, and the slope of that face.
  static float ground(float x, float z, float *slope_deg = nullptr) {
    Vec3 hit{};
    int h = segment_first_hit(Vec3{x, 10, z}, Vec3{x, -5, z}, &hit);
    if (h < 0) return -100;
    if (slope_deg) *slope_deg = std::acos(face_normal[h / 6][h % 6][1]) * 57.29578f;
    return hit.y;
  }
};

TEST_F(TrainingYard, EveryBlockIsSolidWithOutwardFaces) {
  EXPECT_TRUE(headless_message_boxes().empty());
  EXPECT_EQ(block_count, 37);
  EXPECT_STREQ(block_texture_name[0], "concrete.bmp");
  EXPECT_STREQ(block_texture_name[9], "gravel.bmp");
  for (int b = 0; b < block_count; b++) {
    float c[3] = {0, 0, 0};
    for (int k = 0; k < 8; k++) {
      c[0] += blocks[b].vertex_x[k] * 0.0125f;
      c[1] += blocks[b].vertex_y[k] * 0.0125f;
      c[2] += blocks[b].vertex_z[k] * 0.0125f;
    }
    EXPECT_TRUE(point_in_block(b, c[0], c[1], c[2])) << b;
    for (int f = 0; f < 6; f++) {
      const float *n = face_normal[b][f];
      EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0f, 1e-5) << b << " " << f;
    }
  }
}

TEST_F(TrainingYard, GroundStairsRampAndSlopes) {
  float slope = -1;
  EXPECT_NEAR(ground(0.5f, -20, &slope), 0.0f, 1e-5);
  EXPECT_NEAR(slope, 0.0f, 0.01f);
  for (int i = 0; i < 8; i++)  // stairs along +x from x = 10, 0.75 per step
    EXPECT_NEAR(ground(10.375f + 0.75f * i, -4, &slope), 0.25f * (i + 1), 1e-4) << i;
  EXPECT_NEAR(ground(19, 0), 2.0f, 1e-5);  // the platform
  EXPECT_NEAR(ground(19, 6, &slope), 1.0f, 0.01f);  // half way up the ramp
  EXPECT_LT(slope, 50.0f);
  EXPECT_GT(slope, 10.0f);
  ground(-13, 7, &slope);
  EXPECT_GT(slope, 50.0f);  // too steep to stand on
}

TEST_F(TrainingYard, StepIsClimbableAndTheEdgeIsNot) {
  // The step-up probes: feet level (a) and 0.32 higher (b), 0.2 ahead.
  const float feet = 0.01f;
  EXPECT_EQ(point_in_blocks(-5.9f, feet, 6), 1);
  EXPECT_EQ(point_in_blocks(-5.9f, feet + 0.32f, 6), 0);  // 0.32 step: a = 1, b = 0
  EXPECT_EQ(point_in_blocks(-5.9f, feet, 12), 1);
  EXPECT_EQ(point_in_blocks(-5.9f, feet + 0.32f, 12), 1);  // 0.5 edge: b = 1
}

TEST_F(TrainingYard, TunnelThinWallAndHutDoor) {
  EXPECT_EQ(segment_blocked(Vec3{-21.5f, 1, -25}, Vec3{-21.5f, 1, -5}), 0);  // tunnel
  EXPECT_EQ(segment_blocked(Vec3{-21.5f, 3, -25}, Vec3{-21.5f, 3, -5}), 1);  // its roof
  Vec3 hit{};
  int h = segment_first_hit(Vec3{2, 1, 20}, Vec3{6, 1, 20}, &hit);  // thin wall
  ASSERT_GE(h, 0);
  EXPECT_NEAR(hit.x, 4.0f, 1e-5);
  EXPECT_EQ(point_in_blocks(4.05f, 1, 20), 1);
  EXPECT_EQ(segment_blocked(Vec3{25, 1, 18}, Vec3{25, 1, 25}), 0);  // through the door
  EXPECT_EQ(segment_blocked(Vec3{22, 1, 18}, Vec3{22, 1, 25}), 1);  // the wall beside it
  EXPECT_EQ(point_in_blocks(25, 1, 25), 0);                          // room inside
}

}  // namespace
