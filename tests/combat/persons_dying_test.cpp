// The dying step: which way the body tips, how it comes to rest, and the body left behind.
#include <gtest/gtest.h>

#include <cmath>

#include "persons_fixture.h"

using namespace persons_test;

namespace {

// Kills person i standing on the floor, hit from the given bearing, and runs the body
// until it lies still; the tilt of the first dying frame goes to first_tilt.
int die_on_floor(int hit_from, float yaw, float *first_tilt, int kind = 0) {
  reset_simulation();
  add_floor();
  finish_world();
  int i = place(0, 0, 0, yaw, 1, kind);
  humans[i].hit_from = (int16_t)hit_from;
  humans[i].health = 0;
  update_humans();  // the living step ends in HUMAN_DYING
  update_humans();  // the first dying frame
  *first_tilt = humans[i].tilt;
  int frames = 2;
  while (humans[i].state == HUMAN_DYING && frames < 300) {
    update_humans();
    frames++;
  }
  return i;
}

}  // namespace

TEST(Dying, HitFromInFrontTipsBackwardAndLiesStill) {
  struct Case { int hit_from; float yaw; bool positive; } cases[] = {
      {0, 0.0f, true}, {180, 0.0f, false}, {90, 1.5707964f, true}, {-45, 2.0f, false},
      {60, 0.0f, true},
  };
  for (const Case &c : cases) {
    float first = 0;
    int i = die_on_floor(c.hit_from, c.yaw, &first);
    const Human &h = humans[i];
    EXPECT_EQ(h.state, HUMAN_DEAD) << c.hit_from;
    if (c.positive) {
      EXPECT_FLOAT_EQ(first, 0.017453289f) << c.hit_from;
      EXPECT_GT(h.tilt, 1.2f) << c.hit_from;
    } else {
      EXPECT_FLOAT_EQ(first, -0.017453289f) << c.hit_from;
      EXPECT_LT(h.tilt, -1.2f) << c.hit_from;
    }
    EXPECT_TRUE(h.pitch == 1.570796f || h.pitch == -1.570796f) << h.pitch;
    EXPECT_EQ(h.body_yaw, h.yaw);
    // The body lies on the floor, its feet not sunk into it.
    EXPECT_GE(h.pos_y, -0.06f);
  }
}

TEST(Dying, TheBodyStaysPutOnceDead) {
  float first;
  int i = die_on_floor(0, 0.0f, &first);
  Human before = humans[i];
  humans[i].health = -50;  // more hits change nothing
  for (int f = 0; f < 20; f++) update_humans();
  EXPECT_EQ(humans[i].state, HUMAN_DEAD);
  EXPECT_EQ(humans[i].pos_x, before.pos_x);
  EXPECT_EQ(humans[i].pos_y, before.pos_y);
  EXPECT_EQ(humans[i].tilt, before.tilt);
  EXPECT_EQ(humans[i].state_timer, (uint8_t)(before.state_timer + 20));
}

TEST(Dying, ABodyFallingOutOfTheWorldEndsBelowTheFloorLevel) {
  reset_simulation();
  finish_world();
  int i = place(0, -9.0f, 0);
  humans[i].health = 0;
  int frames = 0;
  while (humans[i].state != HUMAN_DEAD && frames < 400) {
    update_humans();
    frames++;
  }
  EXPECT_EQ(humans[i].state, HUMAN_DEAD);
  EXPECT_LT(humans[i].pos_y, -10.0f);
  EXPECT_GT(fabsf(humans[i].tilt), 1.570796f);
}

TEST(Dying, TheRobotSmokesWhenItComesToRest) {
  float first;
  reset_simulation();
  add_floor();
  finish_world();
  int i = place(0, 0, 0, 0.0f, 1, 10);
  humans[i].health = 0;
  int smoke_before_rest = 0;
  for (int f = 0; f < 300 && humans[i].state != HUMAN_DEAD; f++) {
    update_humans();
    if (humans[i].state != HUMAN_DEAD) smoke_before_rest += particle_count(12);
  }
  ASSERT_EQ(humans[i].state, HUMAN_DEAD);
  EXPECT_EQ(smoke_before_rest, 0);
  EXPECT_EQ(particle_count(12), 3);
  for (const Particle &p : particles) {
    if (p.life == 0) continue;
    EXPECT_EQ(p.life, 80);
    EXPECT_EQ(p.alpha, 80);
    EXPECT_NEAR(p.y, humans[i].pos_y + 0.2f, 1e-5f);
  }
  // Any other kind rests without smoke.
  die_on_floor(0, 0.0f, &first);
  EXPECT_EQ(particle_count(12), 0);
}
