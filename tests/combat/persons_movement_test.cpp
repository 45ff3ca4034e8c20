// The living step: turning, walking, pushing apart, the bite, stepping up, landing and
// the slide down steep ground, dropping and the drop of both weapons at death.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "base/settings.h"
#include "persons_fixture.h"
#include "player/camera.h"
#include "shell/game_modes.h"

using namespace persons_test;

namespace {

void run(int frames) {
  for (int f = 0; f < frames; f++) update_humans();
}

class PersonStep : public ::testing::Test {
 protected:
  void SetUp() override { reset_simulation(); }
};

}  // namespace

// With both keys of each pair held, every turning and looking value must stay bit-for-bit
// unchanged over 10 frames, so even a tiny leftover from the two inputs fails the exact
// comparisons.
TEST_F(PersonStep, OpposingTurnAndLookKeysCancel) {
  add_floor();
  finish_world();
  int i = place(0, 0, 0, 0.3f);
  humans[i].pitch = 0.1f;
  humans[i].input = INPUT_TURN_LEFT | INPUT_TURN_RIGHT | INPUT_LOOK_UP | INPUT_LOOK_DOWN;
  run(10);
  EXPECT_EQ(humans[i].yaw, 0.3f);
  EXPECT_EQ(humans[i].pitch, 0.1f);
  EXPECT_EQ(humans[i].yaw_rate, 0.0f);

  // One key alone builds up to about 4 degrees a frame and stops at once on release.
  humans[i].input = INPUT_TURN_RIGHT;
  run(30);
  float before = humans[i].yaw;
  run(1);
  // 0.0698 rad is 4 × 0.017453, four degrees. The 30 held frames before it let the turn rate build
  // up to its top speed first.
  EXPECT_NEAR(humans[i].yaw - before, 0.0698f, 0.0005f);
  humans[i].input = 0;
  // The yaw is read after one frame without input, and must then hold for three more frames.
  run(1);
  float stopped = humans[i].yaw;
  run(3);
  EXPECT_EQ(humans[i].yaw, stopped);

  humans[i].input = INPUT_LOOK_UP;
  run(40);
  EXPECT_FLOAT_EQ(humans[i].pitch, 1.2217302f);  // 70 degrees at most
}

TEST_F(PersonStep, SlowWalkIsSilentAndCyclesTheSlowFrames) {
  add_floor();
  finish_world();
  int i = place(0, 0, -10);
  humans[i].input = INPUT_WALK_SLOW | INPUT_FORWARD;
  std::set<int> frames;
  // The first three frames are kept out of the frame set while the walk animation starts up. The
  // speed is only checked from frame 20, once it has settled at 0.07 a frame.
  for (int f = 0; f < 60; f++) {
    float z = humans[i].pos_z;
    update_humans();
    if (f >= 3) frames.insert(humans[i].anim_frame);
    if (f >= 20) {
      EXPECT_NEAR(humans[i].pos_z - z, 0.07f, 1e-4f) << f;
    }
    EXPECT_EQ(humans[i].anim_mode, 2);
  }
  // A slow walk posts no noise at all, so the first noise of the run below lands in slot 0.
  EXPECT_EQ(noise_count(), 0);
  EXPECT_EQ(frames, (std::set<int>{13, 14, 15, 16, 17, 18, 19, 20}));
  // Slow walking widens the aim by 4, half of the 8 a forward run gives in the table test below.
  EXPECT_EQ(humans[i].move_spread, 4);
  EXPECT_EQ(humans[i].pos_y, 0.0f);

  // Running makes a noise of radius 4 for the mover's team and walks frames 1..12.
  humans[i].input = INPUT_FORWARD;
  frames.clear();
  for (int f = 0; f < 40; f++) {
    update_humans();
    frames.insert(humans[i].anim_frame);
  }
  EXPECT_EQ(*frames.begin(), 1);
  EXPECT_EQ(*frames.rbegin(), 12);
  EXPECT_EQ(noise_events[0].source, 2);
  EXPECT_EQ(noise_events[0].radius, 4.0f);
}

TEST_F(PersonStep, WalkingTableDirectionsAndSpeeds) {
  add_floor();
  finish_world();
  // Each case measures one frame's displacement after 30 frames of build-up, with yaw 0 so forward
  // is +z and right is +x. The forward diagonal moves at 0.12 split by √½ on both axes, not at the
  // forward speed of 0.14. The backward diagonal keeps 0.076 split the same way, and the spread
  // follows the forward or backward part.
  struct Case { uint16_t input; float dx, dz; int spread; } cases[] = {
      {INPUT_FORWARD, 0, 0.14f, 8},
      {INPUT_BACKWARD, 0, -0.076f, 6},
      {INPUT_STRAFE_LEFT, -0.1f, 0, 7},
      {INPUT_STRAFE_RIGHT, 0.1f, 0, 7},
      {INPUT_FORWARD | INPUT_STRAFE_RIGHT, 0.12f * 0.7071068f, 0.12f * 0.7071068f, 8},
      {INPUT_BACKWARD | INPUT_STRAFE_LEFT, -0.076f * 0.7071068f, -0.076f * 0.7071068f, 6},
  };
  for (const Case &c : cases) {
    // Each case starts a fresh world so the person begins at rest at the origin.
    reset_simulation();
    add_floor();
    finish_world();
    int i = place(0, 0, 0);
    humans[i].input = c.input;
    run(30);
    float x = humans[i].pos_x, z = humans[i].pos_z;
    run(1);
    EXPECT_NEAR(humans[i].pos_x - x, c.dx, 1e-4f) << c.input;
    EXPECT_NEAR(humans[i].pos_z - z, c.dz, 1e-4f) << c.input;
    EXPECT_EQ(humans[i].move_spread, c.spread) << c.input;
  }
}

TEST_F(PersonStep, PersonsTooCloseDriftApartUnlessOnAnotherLevel) {
  add_floor();
  add_box(5, 1.0f, -2, 9, 2.0f, 2);  // a shelf whose top is 2 units up
  finish_world();
  // a and b stand 0.3 apart on the floor. c stands on the floor below the shelf while d stands on
  // its top, also 0.3 away from c across x.
  int a = place(0, 0, 0), b = place(0.3f, 0, 0);
  int c = place(7, 0, 0), d = place(7.3f, 2.0f, 0);
  // After one frame the pair a and b must already be more than 0.3 apart, and after 20 more frames
  // beyond 0.45. c and d keep their exact places because they stand on different levels.
  run(1);
  float ab1 = humans[b].pos_x - humans[a].pos_x;
  run(20);
  float ab2 = humans[b].pos_x - humans[a].pos_x;
  EXPECT_GT(ab1, 0.3f);
  EXPECT_GT(ab2, ab1);
  EXPECT_GT(ab2, 0.45f);
  EXPECT_EQ(humans[c].pos_x, 7.0f);
  EXPECT_EQ(humans[d].pos_x, 7.3f);
  EXPECT_EQ(humans[d].pos_y, 2.0f);
}

TEST_F(PersonStep, FallDamageDependsOnTheLandingSpeed) {
  add_floor();
  finish_world();
  // Placed 0.05 above the floor, the person lands within one frame. Over 60 seeds the loss must
  // stay in 120..124 at a speed of 0.7 and in 0..4 at 0.38, so the random part spans at most 4.
  struct Case { float vel_y; int min_loss, max_loss; } cases[] = {{-0.7f, 120, 124}, {-0.38f, 0, 4}};
  for (const Case &c : cases) {
    int lo = 1000, hi = -1;
    for (int seed = 0; seed < 60; seed++) {
      reset_simulation();
      add_floor();
      finish_world();
      vond_srand((uint32_t)seed);
      int i = place(0, 0.05f, 0, 0, 1, 10);  // the robot has health to spare
      humans[i].vel_y = c.vel_y;
      run(1);
      int loss = 2500 - humans[i].health;
      lo = std::min(lo, loss);
      hi = std::max(hi, loss);
      EXPECT_EQ(humans[i].vel_y, 0.0f);
    }
    EXPECT_GE(lo, c.min_loss) << c.vel_y;
    EXPECT_LE(hi, c.max_loss) << c.vel_y;
  }
  // A person of 120 health does not survive the hardest landing.
  reset_simulation();
  add_floor();
  finish_world();
  int i = place(0, 0.05f, 0);
  humans[i].vel_y = -0.7f;
  run(1);
  EXPECT_EQ(humans[i].state, HUMAN_DYING);
}

TEST_F(PersonStep, SteepGroundPushesDownhillAndBlocksTheJumpForEightFrames) {
  // A 60 degree ramp rising toward +x, and a flat floor beside it.
  const float rise = 10.0f * tanf(60.0f * 0.017453293f);
  // The ramp rises from 0 to rise ≈ 17.32 over x −5..5. The person starts halfway up at x 0, y ≈
  // 8.66.
  add_block(-5, -1, -5, 5, 5, 0.0f, rise);
  add_box(10, -1, -5, 20, 0, 5);
  finish_world();
  int i = place(0, rise * 0.5f, 0);
  humans[i].input = INPUT_WALK_SLOW;
  run(1);
  // The push is downhill toward −x: −sin 60° × 0.12 ≈ −0.1039 across and sin 60° × −0.05 ≈ −0.0433
  // down. It also sets the slide timer to 8.
  EXPECT_NEAR(humans[i].vel_x, -sinf(60.0f * 0.017453293f) * 0.12f, 1e-5f);
  EXPECT_NEAR(humans[i].vel_z, 0.0f, 1e-6f);
  EXPECT_NEAR(humans[i].vel_y, sinf(60.0f * 0.017453293f) * -0.05f, 1e-4f);
  EXPECT_EQ(slide_timer[i], 8);

  // On flat ground with jump held: no jump until eight frames after the push.
  Human &h = humans[i];
  // The person is moved onto the flat box with all speed cleared, but slide_timer is left at 8.
  // Jumping stays blocked on frames 1..7 and gives 0.22 upward on frame 8.
  h.pos_x = 15;
  h.pos_y = 0;
  h.pos_z = 0;
  h.vel_x = h.vel_y = h.vel_z = 0;
  h.input = INPUT_JUMP;
  for (int f = 1; f <= 7; f++) {
    run(1);
    EXPECT_EQ(h.vel_y, 0.0f) << f;
  }
  run(1);
  EXPECT_EQ(h.vel_y, 0.22f);
}

TEST_F(PersonStep, ClimbsALowStepButNotAHigherEdge) {
  struct Case { float height; bool climbs; } cases[] = {{0.32f, true}, {0.4f, false}};
  for (const Case &c : cases) {
    reset_simulation();
    add_floor();
    // The step's front face lies at z 1, straight ahead of a person facing +z.
    add_box(-2, -0.5f, 1, 2, c.height, 10);
    finish_world();
    int i = place(0, 0, 0);
    humans[i].input = INPUT_FORWARD;
    float top = 0;
    for (int f = 0; f < 40; f++) {
      float y = humans[i].pos_y;
      update_humans();
      // The height may rise by at most 0.04 a frame, so even a step that is climbed is gone up
      // gradually.
      EXPECT_LE(humans[i].pos_y - y, 0.04f + 1e-5f) << c.height << " frame " << f;
      top = std::max(top, humans[i].pos_y);
    }
    // A 0.32 step ends with the person on top and past z 1.5. A 0.4 edge never lifts the person
    // above 0.01 and holds them short of z 1.
    if (c.climbs) {
      EXPECT_GE(humans[i].pos_y, 0.31f);
      EXPECT_GT(humans[i].pos_z, 1.5f);
    } else {
      EXPECT_LT(top, 0.01f) << c.height;
      EXPECT_LT(humans[i].pos_z, 1.0f);
    }
  }
}

TEST_F(PersonStep, DropOnlyWhenReadyAndHolding) {
  add_floor();
  finish_world();
  int i = place(0, 0, 0);
  Human &h = humans[i];
  h.weapon[1] = 9;
  h.mag[1] = 17;
  h.spare[1] = 40;
  h.input = INPUT_DROP_WEAPON;
  h.state = HUMAN_RELOADING;
  // A drop request is ignored while reloading, and the slot and dropped table stay untouched.
  run(1);
  EXPECT_EQ(h.weapon[1], 9);
  EXPECT_EQ(dropped_weapons[0].weapon, 0);

  h.state = HUMAN_READY;
  run(1);
  EXPECT_EQ(h.weapon[1], 0);
  EXPECT_EQ(h.mag[1], 0);
  const DroppedWeapon &d = dropped_weapons[0];
  EXPECT_EQ(d.weapon, 9);
  EXPECT_EQ(d.mag, 17);
  EXPECT_EQ(d.spare, 40);
  // Facing yaw 0, the weapon appears 0.5 ahead on +z at a height of 1.6. It is thrown forward at
  // 0.15, keeps the magazine and spare rounds, and starts falling.
  EXPECT_NEAR(d.z, 0.5f, 1e-6f);
  EXPECT_NEAR(d.y, 1.6f, 1e-6f);
  EXPECT_NEAR(d.vel_z, 0.15f, 1e-6f);
  EXPECT_NEAR(d.facing, 3.1415927f, 1e-6f);
  EXPECT_EQ(d.falling, 1);

  run(1);  // the empty slot drops nothing more
  EXPECT_EQ(dropped_weapons[1].weapon, 0);
}

TEST_F(PersonStep, DeathDropsBothWeapons) {
  add_floor();
  finish_world();
  int i = place(0, 0, 0);
  humans[i].weapon[0] = 3;
  humans[i].weapon[1] = 9;
  humans[i].health = 0;
  // Health 0 at the start of a frame gives dying with state_timer 1. Slot 0 goes to dropped slot 0
  // and slot 1 to dropped slot 1.
  run(1);
  EXPECT_EQ(humans[i].state, HUMAN_DYING);
  EXPECT_EQ(humans[i].state_timer, 1);
  EXPECT_EQ(humans[i].weapon[0], 0);
  EXPECT_EQ(humans[i].weapon[1], 0);
  EXPECT_EQ(dropped_weapons[0].weapon, 3);
  EXPECT_EQ(dropped_weapons[1].weapon, 9);
  for (int k = 0; k < 2; k++) {
    const DroppedWeapon &d = dropped_weapons[k];
    // Each dropped weapon flies out at a horizontal speed between 0.03 and 0.12 and an upward
    // speed in [0, 0.2).
    float speed = sqrtf(d.vel_x * d.vel_x + d.vel_z * d.vel_z);
    EXPECT_GE(speed, 0.03f - 1e-6f);
    EXPECT_LE(speed, 0.12f + 1e-6f);
    EXPECT_GE(d.vel_y, 0.0f);
    EXPECT_LT(d.vel_y, 0.2f);
  }
}

TEST_F(PersonStep, MeleeBiteHurtsOtherTeamsInReach) {
  add_floor();
  finish_world();
  // The biter (team 3) faces +z with the victim (team 1) 0.35 ahead and a team-3 friend at 0.1,
  // 0.1, also within reach.
  int biter = place(0, 0, 0, 0, 3, 29);
  int victim = place(0, 0, 0.35f, 0, 1);
  int friend_ = place(0.1f, 0, 0.1f, 0, 3);
  humans[biter].input = INPUT_FIRE;
  // Blood is switched on for this single frame only, so exactly three particles of texture 14 come
  // from the bite.
  settings.blood_enabled = 1;
  // Same-team neighbours and separation aside, only the victim loses health.
  run(1);
  settings.blood_enabled = 0;
  EXPECT_EQ(particle_count(14), 3);  // three drops of blood
  // The victim starts with 120 health and the bite takes 15..19 of it.
  int loss = 120 - humans[victim].health;
  EXPECT_GE(loss, 15);
  EXPECT_LE(loss, 19);
  // Behind the biter's back, quantised to hundredths of a degree and cut to whole ones.
  EXPECT_EQ(humans[victim].hit_from, 179);
  EXPECT_EQ(humans[friend_].health, 120);
  EXPECT_EQ(noise_events[0].source, 255);
  EXPECT_EQ(noise_events[0].radius, 4.0f);
}

TEST_F(PersonStep, FallingOutOfTheWorldKills) {
  // The person is placed at y −9.9 and falls, and the loop stops on the first frame it leaves
  // HUMAN_READY. If 30 frames pass without that, the check fails.
  finish_world();  // no blocks at all
  int i = place(0, -9.9f, 0);
  for (int f = 0; f < 30 && humans[i].state == HUMAN_READY; f++) run(1);
  EXPECT_EQ(humans[i].state, HUMAN_DYING);
  EXPECT_LE(humans[i].health, 0);
}

TEST_F(PersonStep, ThePlayerNeedsGroundAllRoundAndTurnsWithTheMouse) {
  add_box(-5, -1, -5, 0, 0, 5);  // the floor ends at x = 0
  finish_world();
  // The floor ends at x 0 and both persons stand 0.01 inside it, facing +x. Only the one set as
  // player_index slips off the edge.
  int other = place(-0.01f, 0, -2, 1.5707964f);
  int me = place(-0.01f, 0, 2, 1.5707964f);
  player_index = me;
  mouse_dx = 10;
  mouse_dy = -4;
  look_speed = 0.5f;
  run(1);
  // The mouse values are cleared after the frame so they do not carry into later frames.
  mouse_dx = mouse_dy = 0;
  EXPECT_EQ(humans[other].pos_y, 0.0f);  // its feet are over the floor
  EXPECT_LT(humans[me].pos_y, 0.0f);     // half a foot over the edge is not enough
  // 10 mouse units × 0.5 look speed is 5 degrees taken off the yaw, and −4 × 0.5 is −2 degrees of
  // pitch. The other person's yaw shows the mouse moves only the player.
  EXPECT_FLOAT_EQ(humans[me].yaw, 1.5707964f - 10 * 0.5f * 0.017453289f);
  EXPECT_FLOAT_EQ(humans[me].pitch, -4 * 0.5f * 0.017453289f);
  EXPECT_EQ(humans[other].yaw, 1.5707964f);
}
