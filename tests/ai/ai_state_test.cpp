// The controller's pass and its state machine: who is driven, hearing, the sampled sight
// search, and the moves between calm, alert and the two fighting distances.
#include <algorithm>

#include "ai/ai_fixture.h"

using namespace ai_test;

TEST_F(AiScene, ResetClearsStatesAndCountersOfEveryEntry) {
  for (int i = 0; i < HUMAN_COUNT; i++) {
    ai_state[i] = AI_ENGAGE_FAR;
    ai_wait_count[i] = 7;
    ai_return_count[i] = 99;
    ai_calm_count[i] = 42;
  }
  ai_update(0);
  for (int i = 0; i < HUMAN_COUNT; i++) {
    EXPECT_EQ(ai_state[i], AI_CALM) << i;
    EXPECT_EQ(ai_wait_count[i], 0) << i;
    EXPECT_EQ(ai_return_count[i], 0) << i;
    EXPECT_EQ(ai_calm_count[i], 0) << i;
  }
}

TEST_F(AiScene, OnlyLivingComputerPersonsWithSkillAreDriven) {
  // Each holds jump, a one-frame request the prelude of a driven person always drops.
  int unskilled = person(0, 0, 0, 1, 0);
  int player = person(3, 0);
  int dead = person(6, 0);
  int driven = person(9, 0);
  humans[dead].state = HUMAN_DEAD;
  player_index = player;
  for (int i : {unskilled, player, dead, driven}) humans[i].input = INPUT_JUMP | 0x8000;
  ai_update(1);
  EXPECT_EQ(humans[unskilled].input, INPUT_JUMP | 0x8000);
  EXPECT_EQ(humans[player].input, INPUT_JUMP | 0x8000);
  EXPECT_EQ(humans[dead].input, INPUT_JUMP | 0x8000);
  EXPECT_FALSE(held(driven, INPUT_JUMP));
  EXPECT_TRUE(held(driven, 0x8000));  // the top bit is never touched
  // Without a player everybody with skill is driven, whatever the team.
  player_index = -1;
  humans[player].input = INPUT_JUMP;
  ai_update(1);
  EXPECT_FALSE(held(player, INPUT_JUMP));
}

TEST_F(AiScene, HearingAlertsACalmPersonWithinTheRadiusButNotForItsOwnTeam) {
  struct Case {
    float dx, dy, dz, radius;
    uint8_t source;
    int expect;
    const char *why;
  } cases[] = {
      {3, 0, 4, 5.0f, 255, AI_ALERT, "exactly at the radius from the eyes, heard by all"},
      {3, 0, 4, 4.9f, 255, AI_CALM, "just outside the radius"},
      {0, 0, 2, 4.0f, 3, AI_ALERT, "another team's running"},
      {0, 0, 2, 4.0f, 2, AI_CALM, "a team-mate's running (team 1 posts 2)"},
  };
  for (const Case &c : cases) {
    SetUp();
    int i = person(10, 10);
    post_noise(10 + c.dx, 1.9f + c.dy, 10 + c.dz, c.radius, c.source);
    ai_update(1);
    EXPECT_EQ(ai_state[i], c.expect) << c.why;
    // After every pass the table is empty again.
    for (const NoiseEvent &e : noise_events) ASSERT_EQ(e.source, 0) << c.why;
  }
  // Feet-level noise 2.0 below and 3.9 across is 4.37 from the eyes: not heard at 4.0.
  SetUp();
  int i = person(0, 0);
  post_noise(0, 0, 3.9f, 4.0f, 255);
  ai_update(1);
  EXPECT_EQ(ai_state[i], AI_CALM);
}

TEST_F(AiScene, AlertingArmsTheReturnToThePostAndASecondAlarmKeepsTheFirstPost) {
  int i = person(4, 6);
  post_noise(4, 2, 6, 3, 255);
  ai_update(1);
  ASSERT_EQ(ai_state[i], AI_ALERT);
  EXPECT_EQ(ai_return_count[i], 200);
  EXPECT_FLOAT_EQ(ai_post_x[i], 4.0f);
  EXPECT_FLOAT_EQ(ai_post_z[i], 6.0f);
  // Calm again, on the way back, alerted again elsewhere.
  for (int start : {150, 250}) {
    ai_state[i] = AI_CALM;
    ai_return_count[i] = (int16_t)start;
    humans[i].pos_x = 8;
    post_noise(8, 2, 6, 3, 255);
    ai_update(1);
    ASSERT_EQ(ai_state[i], AI_ALERT);
    // The calm frame counts down once before the alarm adds 133, capped at 333.
    EXPECT_EQ(ai_return_count[i], std::min(start - 1 + 133, 333)) << start;
    EXPECT_FLOAT_EQ(ai_post_x[i], 4.0f);
  }
}

namespace {
// Frames until person i leaves AI_CALM through its sight search (the targets are
// passive), or -1 within the limit.
int frames_until_seen(int i, int limit) {
  for (int f = 0; f < limit; f++) {
    ai_update(1);
    if (ai_state[i] != AI_CALM) return f;
  }
  return -1;
}
}  // namespace

TEST_F(AiScene, CalmSightSearchTakesTheNearConeAndTheNarrowerFarCone) {
  struct Case {
    float dist, off_deg;
    int team, expect;
    const char *why;
  } cases[] = {
      {19, 50, 2, AI_ENGAGE_NEAR, "near and inside 55 degrees"},
      {21, 50, 2, -1, "beyond 20 the far cone is only 30 degrees wide"},
      {21, 25, 2, AI_ENGAGE_FAR, "far and inside 30 degrees"},
      {37, 0, 2, AI_ENGAGE_FAR, "inside the 37.4 range of skill 3"},
      {38, 0, 2, -1, "beyond the range of skill 3"},
      {10, 70, 2, -1, "outside the near cone"},
      {10, 0, 1, -1, "a team-mate"},
  };
  for (const Case &c : cases) {
    SetUp();
    int i = person(0, 0);
    int j = target(c.dist * sinf(c.off_deg * DEG), c.dist * cosf(c.off_deg * DEG), c.team);
    int f = frames_until_seen(i, 3000);
    if (c.expect < 0) {
      EXPECT_EQ(f, -1) << c.why;
    } else {
      ASSERT_GE(f, 0) << c.why;
      EXPECT_EQ(ai_state[i], c.expect) << c.why;
      EXPECT_EQ(ai_target[i], j) << c.why;
    }
  }
}

TEST_F(AiScene, NobodyIsSeenThroughAWallOrWhileDeadAndTheAlertFormSeesWider) {
  int i = person(0, 0);
  target(0, 10);
  add_wall(-3, 0, 5, 3, 4, 5.5f);
  EXPECT_EQ(frames_until_seen(i, 3000), -1);

  SetUp();
  i = person(0, 0);
  int j = target(0, 10);
  humans[j].state = HUMAN_DEAD;
  EXPECT_EQ(frames_until_seen(i, 3000), -1);

  // 60 degrees off at 10: outside the calm cone, inside the alert one.
  SetUp();
  i = person(0, 0);
  j = target(10 * sinf(60 * DEG), 10 * cosf(60 * DEG));
  humans[i].hit_from = 0;  // keeps the alert person from calming down meanwhile
  int seen = -1;
  for (int f = 0; f < 3000 && seen < 0; f++) {
    ai_state[i] = AI_ALERT;
    humans[i].hit_from = 0;
    humans[i].yaw = 0;
    ai_update(1);
    if (ai_state[i] == AI_ENGAGE_NEAR) seen = f;
  }
  EXPECT_GE(seen, 0);
  EXPECT_EQ(ai_target[i], j);
}

TEST_F(AiScene, EngagedPersonsSwitchRangeByDistanceAndDropAGoneTarget) {
  struct Case {
    int from;
    float dist;
    bool target_dead;
    int expect;
  } cases[] = {
      {AI_ENGAGE_NEAR, 15, false, AI_ENGAGE_NEAR}, {AI_ENGAGE_NEAR, 25, false, AI_ENGAGE_FAR},
      {AI_ENGAGE_FAR, 15, false, AI_ENGAGE_NEAR},  {AI_ENGAGE_FAR, 40, false, AI_ENGAGE_FAR},
      {AI_ENGAGE_FAR, 70, false, AI_ALERT},        {AI_ENGAGE_NEAR, 10, true, AI_ALERT},
      {AI_ENGAGE_FAR, 40, true, AI_ALERT},
  };
  for (const Case &c : cases) {
    SetUp();
    int i = person(0, 0);
    int j = target(0, c.dist);
    if (c.target_dead) humans[j].state = HUMAN_DEAD;
    engage(i, c.from, j);
    ai_update(1);
    EXPECT_EQ(ai_state[i], c.expect) << c.from << " at " << c.dist;
  }
}

TEST_F(AiScene, ABlockedSightLineEndsTheFightWithinAFewDozenFrames) {
  int i = person(0, 0);
  int j = target(0, 10);
  add_wall(-3, 0, 5, 3, 4, 5.5f);
  int frames = 0;
  for (; frames < 1000 && ai_state[i] != AI_ALERT; frames++) {
    engage(i, ai_state[i] == AI_ALERT ? AI_ALERT : AI_ENGAGE_NEAR, j);
    humans[i].pos_x = humans[i].pos_z = 0;
    ai_update(1);
  }
  EXPECT_EQ(ai_state[i], AI_ALERT);
  EXPECT_LT(frames, 400);  // 1 in 40 per frame
}

TEST_F(AiScene, AlertPersonCalmsDownOnlyAfterFacingItsAttacker) {
  int i = person(0, 0);
  ai_state[i] = AI_ALERT;
  humans[i].hit_from = 90;  // hit from the right
  humans[i].pitch = 0;
  ai_update(1);
  EXPECT_TRUE(held(i, INPUT_TURN_RIGHT));
  EXPECT_EQ(ai_calm_count[i], 0);
  EXPECT_EQ(humans[i].hit_from, 90);
  // Facing the bearing within 2 degrees clears it and the count starts.
  humans[i].yaw = 89 * DEG;
  humans[i].input = 0;
  ai_update(1);
  EXPECT_EQ(humans[i].hit_from, -180);
  EXPECT_EQ(ai_calm_count[i], 1);
  // 160 quiet frames at the latest bring it back to calm.
  int f = 1;
  while (ai_state[i] == AI_ALERT && f < 500) {
    ai_update(1);
    f++;
  }
  EXPECT_EQ(ai_state[i], AI_CALM);
  EXPECT_GE(f, 60);
  EXPECT_LE(f, 160);
  EXPECT_EQ(ai_calm_count[i], 0);
}

TEST_F(AiScene, AlertPersonOnAChargePointCalmsAtOnce) {
  int p = route(0, 10, ROUTE_CHARGE, 0);
  int i = person(0, 0);
  humans[i].ai_point = (int16_t)p;
  ai_state[i] = AI_ALERT;
  ai_return_count[i] = 120;
  ai_update(1);
  EXPECT_EQ(ai_state[i], AI_CALM);
  EXPECT_EQ(ai_return_count[i], 0);
  // And a far-engaged one on it goes near.
  int j = target(0, 40);
  engage(i, AI_ENGAGE_FAR, j);
  ai_update(1);
  EXPECT_EQ(ai_state[i], AI_ENGAGE_NEAR);
}

TEST_F(AiScene, ADeadTeamMateCloseInFrontAlertsWithoutASightTest) {
  int i = person(0, 0);
  int j = person(0, 1.5f);
  humans[j].state = HUMAN_DEAD;
  add_wall(-1, 0, 0.7f, 1, 3, 0.8f);  // no sight line is asked for
  humans[i].input = INPUT_WALK_SLOW;
  int f = 0;
  for (; f < 3000 && ai_state[i] == AI_CALM; f++) ai_update(1);
  EXPECT_EQ(ai_state[i], AI_ALERT);
  EXPECT_FALSE(held(i, INPUT_FORWARD));
  // Behind the person it goes unnoticed.
  SetUp();
  i = person(0, 0, 180);
  j = person(0, 1.5f);
  humans[j].state = HUMAN_DEAD;
  for (f = 0; f < 3000 && ai_state[i] == AI_CALM; f++) ai_update(1);
  EXPECT_EQ(ai_state[i], AI_CALM);
}

TEST_F(AiScene, FarFighterTurnsToACloseThreatButKeepsTheOldDistanceThisFrame) {
  // Old target 70 away (beyond 62: alert this frame whatever the new target).
  int i = person(0, 0);
  int old = target(0, 70);
  int close = target(3, 8);
  int switched = -1;
  for (int f = 0; f < 3000 && switched < 0; f++) {
    engage(i, AI_ENGAGE_FAR, old);
    ai_update(1);
    if (ai_target[i] == close) switched = f;
  }
  ASSERT_GE(switched, 0);
  EXPECT_EQ(ai_state[i], AI_ALERT);
}
