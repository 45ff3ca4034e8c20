// The view cameras: at the eyes, behind the player with its low-pass filter and the
// pull-in in front of a wall, the keypad offsets, the death view circling the body, and
// the slow drift of the title demo.
#include <gtest/gtest.h>

#include <cmath>

#include "player/player_fixture.h"
#include "world/block_map.h"
#include "world/collision.h"
#include "world/world_fixture.h"

using namespace player_test;

namespace {

const float DEG = 0.017453289f;

class ViewCamera : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_player_and_view();
    me = persons_test::place(1.0f, 0.5f, 2.0f);
    player_index = me;
  }
  Human &h() { return humans[me]; }
  void eye(float out[3]) {
    out[0] = h().pos_x;
    out[1] = h().pos_y + 1.9f;
    out[2] = h().pos_z;
  }
  int me = -1;
};

// (0, 0.3, -1.4) turned up by pitch b and to heading c, as the third-person offset.
void behind_offset(float b, float c, float out[3]) {
  float y = 0.3f * cosf(b) - 1.4f * sinf(b);
  float z = -1.4f * cosf(b) - 0.3f * sinf(b);
  out[0] = z * sinf(c);
  out[1] = y;
  out[2] = z * cosf(c);
}

}  // namespace

TEST_F(ViewCamera, FirstPersonSitsAtTheEyesAndIgnoresTheWeaponKick) {
  h().yaw = 0.7f;
  h().pitch = -0.3f;
  float e[3];
  eye(e);
  for (float kick : {0.0f, 0.34906584f, -1.2f}) {
    h().weapon_kick = kick;
    update_view_camera();
    EXPECT_EQ(camera_yaw, 0.7f);  // no smoothing at the eyes
    EXPECT_EQ(camera_pitch, -0.3f);
    EXPECT_NEAR(camera_pos[0], e[0] + 0.01f * sinf(0.7f) * cosf(-0.3f), 1e-6f) << kick;
    EXPECT_NEAR(camera_pos[1], e[1] + 0.01f * sinf(-0.3f), 1e-6f) << kick;
    EXPECT_NEAR(camera_pos[2], e[2] + 0.01f * cosf(0.7f) * cosf(-0.3f), 1e-6f) << kick;
  }
  EXPECT_EQ(camera_roll, 0.0f);
  // A turn shows at once.
  h().yaw = -2.5f;
  update_view_camera();
  EXPECT_EQ(camera_yaw, -2.5f);
}

TEST_F(ViewCamera, BehindThePlayerTheCameraFollowsAFifthOfTheWayEachFrame) {
  first_person_view = 0;
  h().yaw = 1.0f;
  h().pitch = 0.2f;
  update_view_camera();
  EXPECT_EQ(cam_yaw_offset, 0.0f);
  EXPECT_EQ(cam_pitch_offset, -0.34906578f);  // 20 degrees down onto the player
  EXPECT_FLOAT_EQ(camera_yaw, 0.2f);
  EXPECT_FLOAT_EQ(camera_pitch, (0.2f - 0.34906578f) * 0.2f);
  for (int f = 0; f < 80; f++) update_view_camera();
  EXPECT_NEAR(camera_yaw, 1.0f, 1e-5f);
  EXPECT_NEAR(camera_pitch, 0.2f - 0.34906578f, 1e-5f);
  float e[3], o[3];
  eye(e);
  behind_offset(camera_pitch, camera_yaw, o);
  for (int k = 0; k < 3; k++) EXPECT_NEAR(camera_pos[k], e[k] + o[k], 1e-5f) << k;
}

TEST_F(ViewCamera, AWallHalfAUnitBehindPullsTheCameraInFrontOfIt) {
  // The player at the origin faces +z; a wall's face lies at z = d behind the eyes.
  h().pos_x = h().pos_y = h().pos_z = 0.0f;
  h().yaw = 0.0f;
  h().pitch = 0.0f;
  first_person_view = 0;
  for (float d : {0.5f, 1.0f, 3.0f}) {
    use_blocks({box_block(-5.0f, -1.0f, -d - 2.0f, 5.0f, 5.0f, -d)});
    for (int f = 0; f < 100; f++) update_view_camera();
    float o[3];
    behind_offset(-0.34906578f, 0.0f, o);  // settled: 20 degrees down, straight behind
    if (d < -o[2]) {
      // On the line from the eyes, 0.05 in front of the wall's face.
      EXPECT_NEAR(camera_pos[2], -d + 0.05f, 1e-5f) << d;
      EXPECT_NEAR(camera_pos[0], 0.0f, 1e-5f) << d;
      EXPECT_NEAR(camera_pos[1], 1.9f + o[1] * (d / -o[2]), 1e-4f) << d;
    } else {
      for (int k = 0; k < 3; k++) EXPECT_NEAR(camera_pos[k], (k == 1 ? 1.9f : 0.0f) + o[k], 1e-5f) << d;
    }
    EXPECT_FALSE(point_in_blocks(camera_pos[0], camera_pos[1], camera_pos[2])) << d;
  }
  // A wall beside the line of sight does not pull the camera in.
  use_blocks({box_block(0.5f, -1.0f, -3.0f, 2.0f, 5.0f, 3.0f)});
  update_view_camera();
  EXPECT_LT(camera_pos[2], -1.2f);
}

TEST_F(ViewCamera, TheKeypadTurnsTheCameraAroundTheLivingPlayerOnlyFromBehind) {
  struct Case { int vk; float yaw_step, pitch_step; } cases[] = {
    {VK_NUMPAD4, 2, 0}, {VK_NUMPAD6, -2, 0}, {VK_NUMPAD8, 0, -2}, {VK_NUMPAD5, 0, 2},
  };
  for (const Case &c : cases) {
    first_person_view = 0;
    hold({});
    update_view_camera();
    float y0 = cam_yaw_offset, p0 = cam_pitch_offset;
    hold({c.vk});
    for (int f = 0; f < 3; f++) update_view_camera();
    EXPECT_NEAR(cam_yaw_offset - y0, 3 * c.yaw_step * 0.017453289f, 1e-6f) << c.vk;
    EXPECT_NEAR(cam_pitch_offset - p0, 3 * c.pitch_step * 0.017453289f, 1e-6f) << c.vk;
    // Back at the eyes the offsets start from nothing, and the keypad does nothing.
    first_person_view = 1;
    update_view_camera();
    update_view_camera();
    EXPECT_EQ(cam_yaw_offset, 0.0f);
    EXPECT_EQ(cam_pitch_offset, 0.0f);
    EXPECT_EQ(camera_yaw, h().yaw);
  }
  // Going behind again starts from straight behind, 20 degrees down.
  first_person_view = 0;
  hold({});
  update_view_camera();
  EXPECT_EQ(cam_yaw_offset, 0.0f);
  EXPECT_EQ(cam_pitch_offset, -0.34906578f);
}

TEST_F(ViewCamera, AfterDeathTheCameraCirclesTheBodyAtOneDegreeAFrameLookingDown) {
  for (float body_pitch : {1.5707964f, -1.5707964f}) {
    SetUp();
    h().state = HUMAN_DEAD;
    h().pitch = body_pitch;
    h().yaw = 0.4f;
    update_view_camera();
    EXPECT_EQ(first_person_view, 0);
    update_view_camera();  // the change of view mode resets the offsets
    float last_offset = cam_yaw_offset;
    for (int f = 0; f < 400; f++) {
      // Pressing F1 cannot bring the eyes back while the player is dead; the two changes
      // of view mode it causes only start the circling afresh.
      if (f == 200) {
        control_frame({VK_F1});
        EXPECT_EQ(first_person_view, 1);
      }
      update_view_camera();
      EXPECT_EQ(first_person_view, 0);
      if (f != 200 && f != 201) {
        EXPECT_NEAR(cam_yaw_offset - last_offset, DEG, 1e-5f) << f;
      }
      last_offset = cam_yaw_offset;
    }
    // Settled within a degree of straight down.
    float p = cam_pitch_offset + body_pitch;
    wrap_angle(&p);
    EXPECT_GE(p, -91.0f * DEG) << body_pitch;
    EXPECT_LE(p, -89.0f * DEG) << body_pitch;
    EXPECT_NEAR(camera_pitch, -1.5707964f, 1.5f * DEG) << body_pitch;
    // 1.4 above the eyes, 0.3 out, the heading of the camera going round by 1 degree.
    float e[3];
    eye(e);
    float dx = camera_pos[0] - e[0], dz = camera_pos[2] - e[2];
    EXPECT_NEAR(camera_pos[1] - e[1], 1.4f, 0.05f);
    EXPECT_NEAR(sqrtf(dx * dx + dz * dz), 0.3f, 0.05f);
    float before = camera_yaw;
    update_view_camera();
    EXPECT_NEAR(camera_yaw - before, DEG, 1e-4f);
  }
}

TEST_F(ViewCamera, WithoutAPlayerTheCameraStaysPut) {
  player_index = -1;
  camera_pos[0] = 3.0f;
  camera_yaw = 1.0f;
  update_view_camera();
  EXPECT_EQ(camera_pos[0], 3.0f);
  EXPECT_EQ(camera_yaw, 1.0f);
}

TEST(DemoCamera, DriftsOverTheOpeningLevelInItsThreeStages) {
  demo_targets_taken = 0;
  const float x0 = -0.5f, y0 = 5.8f, z0 = 2.9f, yaw0 = -2.0245814f, pitch0 = 0.2094395f;
  camera_pos[0] = x0;
  camera_pos[1] = y0;
  camera_pos[2] = z0;
  camera_yaw = yaw0;
  camera_pitch = pitch0;
  camera_roll = 0.0f;
  float yaw_at_140 = 0.0f, y_at_140 = 0.0f;
  for (int t = 0; t < 550; t++) {
    mode_timer = t;
    float yaw = camera_yaw, y = camera_pos[1];
    update_demo_camera();
    if (t <= 100) {
      // Nothing to follow yet: the camera holds still.
      EXPECT_NEAR(camera_yaw, yaw0, 1e-5f) << t;
      EXPECT_NEAR(camera_pitch, pitch0, 1e-5f) << t;
      EXPECT_NEAR(camera_pos[1], y0, 1e-5f) << t;
    } else if (t < 180) {
      EXPECT_LT(camera_yaw, yaw) << t;  // turning left and down
    }
    if (t <= 140) {
      EXPECT_NEAR(camera_pos[1], y0, 1e-5f) << t;
    } else {
      EXPECT_LT(camera_pos[1], y) << t;  // sinking and moving on
    }
    if (t == 140) {
      yaw_at_140 = camera_yaw;
      y_at_140 = camera_pos[1];
    }
    EXPECT_EQ(camera_pos[0], x0);
    EXPECT_EQ(camera_roll, 0.0f);
  }
  EXPECT_LT(yaw_at_140, yaw0);
  EXPECT_EQ(y_at_140, y0);
  // 79 frames of turning: 0.9 and 0.6 degrees each, reached long before the end.
  EXPECT_NEAR(demo_target_yaw, yaw0 - 79 * 0.01570796f, 1e-4f);
  EXPECT_NEAR(demo_target_pitch, pitch0 - 79 * 0.010471974f, 1e-4f);
  EXPECT_NEAR(camera_yaw, demo_target_yaw, 1e-5f);
  EXPECT_NEAR(camera_pitch, demo_target_pitch, 1e-5f);
  // 409 frames of drift, the camera four frames' worth behind its targets.
  EXPECT_NEAR(demo_target_y, y0 - 409 * 0.005f, 1e-3f);
  EXPECT_NEAR(demo_target_z, z0 + 409 * 0.008f, 1e-3f);
  EXPECT_NEAR(camera_pos[1], demo_target_y + 4 * 0.005f, 1e-3f);
  EXPECT_NEAR(camera_pos[2], demo_target_z - 4 * 0.008f, 1e-3f);

  // The targets are taken once per run: a moved camera is drawn back to them.
  float ty = demo_target_y;
  camera_pos[1] = 0.0f;
  mode_timer = 0;
  update_demo_camera();
  EXPECT_EQ(demo_target_y, ty);
  EXPECT_NEAR(camera_pos[1], 0.2f * ty, 1e-6f);
}
