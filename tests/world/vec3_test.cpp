#include <gtest/gtest.h>

#include <cmath>

#include "world/vec3.h"

namespace {

TEST(Vec3Helpers, NormalizeAndAngle) {
  Vec3 v{3, 0, 4};
  vec3_normalize(&v);
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_FLOAT_EQ(v.z, 0.8f);
  Vec3 zero{0, 0, 0};
  vec3_normalize(&zero);
  EXPECT_EQ(zero.x, 0.0f);
  EXPECT_EQ(zero.y, 0.0f);
  EXPECT_EQ(zero.z, 0.0f);

  EXPECT_FLOAT_EQ(vec3_angle(Vec3{1, 0, 0}, Vec3{0, 1, 0}), 1.5707964f);
  EXPECT_FLOAT_EQ(vec3_angle(Vec3{1, 0, 0}, Vec3{-1, 0, 0}), 3.1415927f);
  // Dot products pushed past +-1 by rounding (or not unit at all) answer 0.
  EXPECT_EQ(vec3_angle(Vec3{1.0000001f, 0, 0}, Vec3{1, 0, 0}), 0.0f);
  EXPECT_EQ(vec3_angle(Vec3{-1.0000001f, 0, 0}, Vec3{1, 0, 0}), 0.0f);
  EXPECT_EQ(vec3_angle(Vec3{2, 0, 0}, Vec3{-2, 0, 0}), 0.0f);
}

TEST(Vec3Helpers, RotateEulerTurnsThreePlanesInOrder) {
  const float q = 1.5707964f;
  struct Case { Vec3 v; float a, b, c; Vec3 want; } cases[] = {
      {{0, 1, 0}, q, 0, 0, {1, 0, 0}},    // x-y: theta from y towards x
      {{0, 0, 1}, 0, q, 0, {0, 1, 0}},    // y-z: theta from z towards y
      {{0, 0, 1}, 0, 0, q, {1, 0, 0}},    // x-z: theta from z towards x
      {{0, 1, 0}, q, q, 0, {1, 0, 0}},    // the first step leaves only rounding dust in y
      {{0, 1, 0}, 0, q, q, {-1, 0, 0}},   // y -> -z, then -z -> -x
      {{2, 0, 0}, 0, 0, 0, {2, 0, 0}},
  };
  for (const Case &c : cases) {
    Vec3 v = c.v;
    vec3_rotate_euler(&v, c.a, c.b, c.c);
    EXPECT_NEAR(v.x, c.want.x, 1e-6);
    EXPECT_NEAR(v.y, c.want.y, 1e-6);
    EXPECT_NEAR(v.z, c.want.z, 1e-6);
  }
}

TEST(Vec3Helpers, RotateAboutAxis) {
  const float q = 1.5707964f;
  Vec3 v{0, 0, 1};
  vec3_rotate_about_axis(&v, Vec3{0, 1, 0}, q);  // +z towards +x about +y
  EXPECT_NEAR(v.x, 1.0f, 1e-6);
  EXPECT_NEAR(v.z, 0.0f, 1e-6);
  // About a tilted axis: the axis itself stays, lengths stay, a half turn twice is
  // the identity, and the angle to the axis is kept.
  Vec3 n{0.3f, 0.5f, -0.8f};
  vec3_normalize(&n);
  Vec3 on_axis = n;
  vec3_rotate_about_axis(&on_axis, n, 1.0f);
  EXPECT_NEAR(on_axis.x, n.x, 1e-5);
  EXPECT_NEAR(on_axis.y, n.y, 1e-5);
  EXPECT_NEAR(on_axis.z, n.z, 1e-5);
  Vec3 w{1.0f, -2.0f, 0.5f};
  Vec3 turned = w;
  vec3_rotate_about_axis(&turned, n, 0.7f);
  EXPECT_NEAR(vec3_length(turned), vec3_length(w), 1e-5);
  EXPECT_NEAR(vec3_dot(turned, n), vec3_dot(w, n), 1e-5);
  vec3_rotate_about_axis(&turned, n, -0.7f);
  EXPECT_NEAR(turned.x, w.x, 1e-5);
  EXPECT_NEAR(turned.y, w.y, 1e-5);
  EXPECT_NEAR(turned.z, w.z, 1e-5);
  // Axis straight down: heading 0, tilt pi; a positive angle now turns +z towards -x.
  Vec3 d{0, 0, 1};
  vec3_rotate_about_axis(&d, Vec3{0, -1, 0}, q);
  EXPECT_NEAR(d.x, -1.0f, 1e-6);
}

}  // namespace
