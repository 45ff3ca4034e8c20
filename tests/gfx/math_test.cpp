// The D3DX helpers against values worked out by hand from D3DX's formulas.
#include <gtest/gtest.h>

#include <cmath>

#include "gfx/gfx.h"

namespace {

const float half_pi = 1.5707963f;

void expect_matrix(const GfxMatrix &m, const float (&e)[4][4], const char *what) {
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) EXPECT_NEAR(m.m[r][c], e[r][c], 1e-5f) << what << " [" << r << "][" << c << "]";
}

}  // namespace

TEST(D3dxMath, LookAtLhAlongXFromAnOffsetEye) {
  // Looking along +x: the view's x axis is world -z, its z axis world +x.
  GfxMatrix m;
  GfxVec3 eye = {2, 3, 4}, at = {3, 3, 4}, up = {0, 1, 0};
  gfx_matrix_look_at_lh(&m, &eye, &at, &up);
  const float e[4][4] = {{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {4, -3, -2, 1}};
  expect_matrix(m, e, "look along x");
  GfxVec3 ahead = gfx_vec3_transform_coord({5, 3, 4}, &m);
  EXPECT_NEAR(ahead.z, 3.0f, 1e-5f);
  GfxVec3 left = gfx_vec3_transform_coord({2, 3, 5}, &m);  // +z is on the left
  EXPECT_NEAR(left.x, -1.0f, 1e-5f);
}

TEST(D3dxMath, PerspectiveFovLhMapsNearAndFarToZeroAndOne) {
  GfxMatrix m;
  gfx_matrix_perspective_fov_lh(&m, half_pi, 4.0f / 3.0f, 1.0f, 11.0f);
  const float e[4][4] = {{0.75f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1.1f, 1}, {0, 0, -1.1f, 0}};
  expect_matrix(m, e, "fov 90");
  EXPECT_NEAR(gfx_vec3_transform_coord({0, 0, 1}, &m).z, 0.0f, 1e-6f);
  EXPECT_NEAR(gfx_vec3_transform_coord({0, 0, 11}, &m).z, 1.0f, 1e-6f);
  GfxVec3 corner = gfx_vec3_transform_coord({4, 3, 3}, &m);  // on the frustum's edges
  EXPECT_NEAR(corner.x, 1.0f, 1e-6f);
  EXPECT_NEAR(corner.y, 1.0f, 1e-6f);
}

TEST(D3dxMath, RotationYawPitchRollAppliesRollThenPitchThenYaw) {
  struct Case { float yaw, pitch, roll; float e[4][4]; } cases[] = {
    {half_pi, 0, 0, {{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}}},   // yaw: +z turns to +x
    {0, half_pi, 0, {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}, {0, 0, 0, 1}}},   // pitch: +z turns down
    {0, 0, half_pi, {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},   // roll
    {half_pi, half_pi, 0, {{0, 0, -1, 0}, {1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 0, 1}}},
    {half_pi, half_pi, half_pi, {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}, {0, 0, 0, 1}}},
  };
  for (const Case &c : cases) {
    GfxMatrix m;
    gfx_matrix_rotation_yaw_pitch_roll(&m, c.yaw, c.pitch, c.roll);
    expect_matrix(m, c.e, "yaw pitch roll");
  }
  // Any angles: the same as roll, then pitch, then yaw one after the other.
  GfxMatrix m, rz, rx, ry, chain;
  gfx_matrix_rotation_yaw_pitch_roll(&m, 0.3f, -1.1f, 2.0f);
  gfx_matrix_rotation_z(&rz, 2.0f);
  gfx_matrix_rotation_x(&rx, -1.1f);
  gfx_matrix_rotation_y(&ry, 0.3f);
  gfx_matrix_multiply(&chain, &rz, &rx);
  gfx_matrix_multiply(&chain, &chain, &ry);
  for (int r = 0; r < 4; r++)
    for (int k = 0; k < 4; k++) EXPECT_NEAR(m.m[r][k], chain.m[r][k], 1e-6f);
}

TEST(D3dxMath, ScaleRotateTranslateInRowVectorOrder) {
  GfxMatrix s, r, t, w;
  gfx_matrix_scaling(&s, 2, 2, 2);
  gfx_matrix_rotation_y(&r, half_pi);
  gfx_matrix_translation(&t, 5, 0, 0);
  gfx_matrix_multiply(&w, &s, &r);
  gfx_matrix_multiply(&w, &w, &t);
  GfxVec3 p = gfx_vec3_transform_coord({1, 0, 0}, &w);
  EXPECT_NEAR(p.x, 5.0f, 1e-6f);
  EXPECT_NEAR(p.y, 0.0f, 1e-6f);
  EXPECT_NEAR(p.z, -2.0f, 1e-6f);
}

TEST(D3dxMath, PlaneFromPointNormalAndLineIntersection) {
  GfxPlane p;
  GfxVec3 point = {0, 2, 0}, normal = {0, 1, 0};
  gfx_plane_from_point_normal(&p, &point, &normal);
  EXPECT_FLOAT_EQ(p.d, -2.0f);
  GfxVec3 out, a = {1, 5, 1}, b = {1, -5, 1};
  ASSERT_TRUE(gfx_plane_intersect_line(&out, &p, &a, &b));
  EXPECT_FLOAT_EQ(out.y, 2.0f);
  EXPECT_FLOAT_EQ(out.x, 1.0f);
  // The line, not the segment: a point past the far end still counts.
  GfxVec3 c = {0, 10, 0}, d = {0, 6, 0};
  ASSERT_TRUE(gfx_plane_intersect_line(&out, &p, &c, &d));
  EXPECT_FLOAT_EQ(out.y, 2.0f);
  GfxVec3 e = {0, 5, 0}, f = {3, 5, 0};
  out = {7, 7, 7};
  EXPECT_FALSE(gfx_plane_intersect_line(&out, &p, &e, &f));
  EXPECT_FLOAT_EQ(out.x, 7.0f);
  EXPECT_EQ(gfx_vec3_length(gfx_vec3_normalize({0, 0, 0})), 0.0f);
}
