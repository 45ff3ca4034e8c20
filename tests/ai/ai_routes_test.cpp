// Routes and movement: walking the action codes, forks, following a leader, walking back
// to the post, stepping over low things, freeing a stuck person, ledges and the charge.
#include "ai/ai_fixture.h"

using namespace ai_test;

namespace {
// One controller pass followed by one person step, so the keys the controller sets turn into
// movement before the next pass.
void frame() {
  ai_update(1);
  update_humans();
}
}  // namespace

// Each case puts a route point 10 away, off_deg to the right of a person at the origin facing +z,
// and names the move key expected on the first pass. A walk point 5 degrees off is walked toward
// at once, while one 7 degrees off is only turned toward. A run point is still run at 45 degrees
// but not at 55.
TEST_F(AiScene, WalkerTurnsOnTheSpotUntilNearlyFacingThenWalksRunnerSetsOffTurning) {
  struct Case {
    int code;
    float off_deg;
    uint16_t moving;
  } cases[] = {
      {ROUTE_WALK, 5, INPUT_WALK_SLOW},  {ROUTE_WALK, 7, 0},
      {ROUTE_GUARD, 3.5f, INPUT_WALK_SLOW}, {ROUTE_GUARD, 5, 0},
      {ROUTE_GUARD_UNTIL_ALERT, 5, 0},   {ROUTE_WAIT, 5, 0},
      {ROUTE_RUN, 45, INPUT_FORWARD},    {ROUTE_RUN, 55, 0},
      {ROUTE_CHARGE, 45, INPUT_FORWARD}, {11, 5, 0},
  };
  for (const Case &c : cases) {
    SetUp();
    // x = 10 sin and z = 10 cos put the point on a circle of radius 10, off_deg clockwise from +z.
    int p = route(10 * sinf(c.off_deg * DEG), 10 * cosf(c.off_deg * DEG), c.code, 0);
    int i = person(0, 0);
    humans[i].ai_point = (int16_t)p;
    humans[i].input = INPUT_BACKWARD | INPUT_STRAFE_LEFT;  // the whole input is cleared
    ai_update(1);
    // Turn keys are masked out so that only the move keys are compared with the case.
    uint16_t move = humans[i].input & (INPUT_FORWARD | INPUT_WALK_SLOW | INPUT_BACKWARD |
                                      INPUT_STRAFE_LEFT | INPUT_STRAFE_RIGHT);
    EXPECT_EQ(move, c.moving) << c.code << " at " << c.off_deg;
    // The point always lies at positive x, so every code turns right, even 11, which never moves.
    EXPECT_TRUE(held(i, INPUT_TURN_RIGHT)) << c.code;
    EXPECT_FALSE(held(i, INPUT_TURN_LEFT)) << c.code;
  }
}

// A point counts as reached at a distance of 0.5 but not at 0.51. Reaching it hands the person the
// next point and zeroes its wait count.
TEST_F(AiScene, ArrivalIsWithinHalfAUnit) {
  for (float d : {0.5f, 0.51f}) {
    SetUp();
    int next = route(0, 20, ROUTE_WALK, 0);
    int p = route(0, d, ROUTE_WALK, next);
    int i = person(0, 0);
    humans[i].ai_point = (int16_t)p;
    // A nonzero wait count beforehand shows that arrival resets it.
    ai_wait_count[i] = 9;
    // Preset so that the missed-arrival case can show the input was cleared.
    humans[i].input = INPUT_STRAFE_LEFT;
    ai_update(1);
    if (d <= 0.5f) {
      EXPECT_EQ(humans[i].ai_point, next);
      EXPECT_EQ(ai_wait_count[i], 0);
    } else {
      EXPECT_EQ(humans[i].ai_point, p);
      EXPECT_FALSE(held(i, INPUT_STRAFE_LEFT));  // cleared to steer again
    }
  }
}

TEST_F(AiScene, APersonWalksAndRunsItsRouteToTheGuardPointAndStaysThere) {
  // The chain runs from the walk point (0,4) to the run point (6,3) to the guard point (6,8),
  // which has heading 90. The fourth argument of route names the next point.
  int guard = route(6, 8, ROUTE_GUARD, 0, 90);
  int run = route(6, 3, ROUTE_RUN, guard);
  int walk = route(0, 4, ROUTE_WALK, run);
  int i = person(0, 0);
  humans[i].ai_point = (int16_t)walk;
  int seen_run = -1, at_guard = -1;
  // 900 frames leave time for both legs. The person must stay calm throughout, and it must first
  // take the run point before it first takes the guard point.
  for (int f = 0; f < 900; f++) {
    frame();
    ASSERT_EQ(ai_state[i], AI_CALM) << f;
    if (humans[i].ai_point == run && seen_run < 0) seen_run = f;
    if (humans[i].ai_point == guard && at_guard < 0) at_guard = f;
  }
  ASSERT_GE(seen_run, 0);
  ASSERT_GT(at_guard, seen_run);
  EXPECT_EQ(humans[i].ai_point, guard);  // a guard point is never left
  float dx = humans[i].pos_x - 6, dz = humans[i].pos_z - 8;
  // At the end it stands within 0.8 of the guard point.
  EXPECT_LT(sqrtf(dx * dx + dz * dz), 0.8f);
}

TEST_F(AiScene, ForksChooseBothWaysAndOnlyOneForkResolvesPerCalmFrame) {
  int chose_a = 0;
  for (int n = 0; n < 200; n++) {
    SetUp();
    // Both ends of the fork use code 99 and lead nowhere, so only the choice between them is
    // looked at.
    int a = route(0, 5, 99, 0), b = route(5, 0, 99, 0);
    int fork = point(POINT_BRANCH, 0, 0, a, b);
    // Both ways of the outer fork lead to the inner one, so the first pass reaches it whatever the
    // random draw.
    int outer = point(POINT_BRANCH, 0, 0, fork, fork);
    vond_srand((uint32_t)n);
    int i = person(0, 0);
    humans[i].ai_point = (int16_t)outer;
    ai_wait_count[i] = 5;
    // The first calm pass resolves only the outer fork and zeroes the wait count; the inner fork
    // waits for the next pass.
    ai_update(1);
    ASSERT_EQ(humans[i].ai_point, fork);
    ASSERT_EQ(ai_wait_count[i], 0);
    ai_update(1);
    ASSERT_TRUE(humans[i].ai_point == a || humans[i].ai_point == b);
    chose_a += humans[i].ai_point == a;
  }
  // Over 200 seeds each way should come up about half the time, so between 70 and 130 choices of
  // a.
  EXPECT_GT(chose_a, 70);
  EXPECT_LT(chose_a, 130);
}

TEST_F(AiScene, WaitPointIsLeftOnThe166thFrameFacingItsHeading) {
  int next = route(0, 20, ROUTE_WALK, 0);
  // The wait point lies 0.2 ahead, inside the half-unit arrival distance. It has heading -90 and
  // leads to a walk point 20 ahead.
  int p = route(0, 0.2f, ROUTE_WAIT, next, -90);
  int i = person(0, 0);
  humans[i].ai_point = (int16_t)p;
  // While the person waits, the wait count rises by one each pass and the point is kept through
  // 165 passes.
  for (int f = 1; f <= 165; f++) {
    ai_update(1);
    ASSERT_EQ(humans[i].ai_point, p) << f;
    ASSERT_EQ(ai_wait_count[i], f);
  }
  // Heading -90 lies to the left of yaw 0, so the waiting person turns left to face it.
  EXPECT_TRUE(held(i, INPUT_TURN_LEFT));
  ai_update(1);
  EXPECT_EQ(humans[i].ai_point, next);
  EXPECT_EQ(ai_wait_count[i], 0);
}

TEST_F(AiScene, GuardUntilAlertGoesOnAtOnceOnArrivalOnceCalmAgain) {
  int next = route(0, 20, ROUTE_WALK, 0);
  int p = route(0, 5, ROUTE_GUARD_UNTIL_ALERT, next);
  int i = person(0, 0);
  humans[i].ai_point = (int16_t)p;
  // Calm and standing on it: it stays.
  humans[i].pos_z = 5;
  for (int f = 0; f < 50; f++) ai_update(1);
  EXPECT_EQ(humans[i].ai_point, p);
  // Alerted while still walking there, calm again, then arrives.
  humans[i].pos_z = 1;
  // An alert pass with hit_from 0 raises the wait count to 1.
  ai_state[i] = AI_ALERT;
  humans[i].hit_from = 0;
  ai_update(1);
  EXPECT_EQ(ai_wait_count[i], 1);
  ai_state[i] = AI_CALM;
  // A zero return count keeps the calm person on its route instead of walking back to a post.
  ai_return_count[i] = 0;
  ai_update(1);
  EXPECT_EQ(humans[i].ai_point, p);  // still walking
  // Once on the point it goes straight on to the next one in the same pass, unlike the calm stay
  // above.
  humans[i].pos_z = 5;
  ai_update(1);
  EXPECT_EQ(humans[i].ai_point, next);
}

TEST_F(AiScene, FollowerStandsNearItsLeaderWalksAtTwoAndRunsAtTwoAndAHalf) {
  struct Case {
    float dist;
    uint16_t expect;
  } cases[] = {{1.8f, 0}, {2.0f, INPUT_WALK_SLOW}, {2.4f, INPUT_WALK_SLOW}, {2.5f, INPUT_FORWARD}};
  for (const Case &c : cases) {
    SetUp();
    // The leader stands dist ahead, and the follow point names it through the person reference of
    // a POINT_PERSON point.
    int leader = person(0, c.dist, 0, 1, 0);
    int place = point(POINT_PERSON, 0, c.dist, 0, 0, 0, leader);
    int p = route(0, 0, ROUTE_FOLLOW, place);
    int i = person(0, 0);
    humans[i].ai_point = (int16_t)p;
    ai_update(1);
    // Below 2.0 the follower stands still, from 2.0 to under 2.5 it walks slowly, and from 2.5 on
    // it runs.
    EXPECT_EQ(humans[i].input & (INPUT_WALK_SLOW | INPUT_FORWARD), c.expect) << c.dist;
    // Following never advances the route point.
    EXPECT_EQ(humans[i].ai_point, p);
  }
  // Out of the 20-degree cone it only turns.
  SetUp();
  // The leader at (3,3) is 45 degrees off, outside the cone, so the follower turns right without
  // moving.
  int leader = person(3, 3, 0, 1, 0);
  int place = point(POINT_PERSON, 0, 0, 0, 0, 0, leader);
  int p = route(0, 0, ROUTE_FOLLOW, place);
  int i = person(0, 0);
  humans[i].ai_point = (int16_t)p;
  ai_update(1);
  EXPECT_EQ(humans[i].input & (INPUT_WALK_SLOW | INPUT_FORWARD), 0);
  EXPECT_TRUE(held(i, INPUT_TURN_RIGHT));
}

TEST_F(AiScene, FollowerSidestepsToTheFreeDiagonalWhenBlockedAhead) {
  // The leader is 10 ahead, so the follower would head straight on but for the wall.
  int leader = person(0, 10, 0, 1, 0);
  int place = point(POINT_PERSON, 0, 0, 0, 0, 0, leader);
  int p = route(0, 0, ROUTE_FOLLOW, place);
  int i = person(0, 0);
  humans[i].ai_point = (int16_t)p;
  // A wall 0.6 ahead reaching to the right: the left diagonal (x < 0) is free.
  add_wall(-0.2f, 0, 0.5f, 3, 3, 0.8f);
  ai_update(1);
  // Forward together with left strafe is the step onto the free left diagonal.
  EXPECT_TRUE(held(i, INPUT_FORWARD | INPUT_STRAFE_LEFT));
  EXPECT_FALSE(held(i, INPUT_STRAFE_RIGHT));
}

TEST_F(AiScene, AlertFollowerWhoseLeaderWalkedOffCalmsDown) {
  int leader = person(0, 6, 0, 1, 0);
  int place = point(POINT_PERSON, 0, 0, 0, 0, 0, leader);
  int p = route(0, 0, ROUTE_FOLLOW, place);
  int i = person(0, 0);
  humans[i].ai_point = (int16_t)p;
  int f = 0;
  for (; f < 100; f++) {
    // Alert is forced before each pass, and the loop stops at the first pass that ends calm, so f
    // counts the passes until the follower drops the alert.
    ai_state[i] = AI_ALERT;
    humans[i].hit_from = 45;  // no calming down by the count
    ai_update(1);
    if (ai_state[i] == AI_CALM) break;
  }
  EXPECT_LT(f, 40);  // 1 in 3 per frame
}

TEST_F(AiScene, ReturnToPostWalksBackAndGivesUpWhenTheTimeRunsOut) {
  // The person stands 6 from its post at the origin and has 200 passes to get back.
  int i = person(6, 0);
  ai_return_count[i] = 200;
  ai_post_x[i] = 0;
  ai_post_z[i] = 0;
  int f = 0;
  for (; f < 200 && ai_return_count[i] > 0; f++) frame();
  EXPECT_EQ(ai_return_count[i], 0);
  // Reaching the post ends the return early, well under 150 frames rather than the 200 on the
  // count.
  EXPECT_LT(f, 150);
  // It stops within 0.35 of the post.
  EXPECT_LT(sqrtf(humans[i].pos_x * humans[i].pos_x + humans[i].pos_z * humans[i].pos_z), 0.35f);

  // With three frames left it gives up where it stands and walks its route again.
  SetUp();
  // The walk point at (20,20) is the route the person falls back to.
  int p = route(20, 20, ROUTE_WALK, 0);
  i = person(6, 0);
  humans[i].ai_point = (int16_t)p;
  ai_return_count[i] = 3;
  // On each of the last three passes only forward or nothing may be held, never the slow walk that
  // the route uses.
  for (int k = 0; k < 3; k++) {
    ai_update(1);
    EXPECT_EQ(humans[i].input & (INPUT_WALK_SLOW | INPUT_FORWARD),
              held(i, INPUT_FORWARD) ? INPUT_FORWARD : 0);  // the return overrides the route
  }
  // The count runs out after three passes while the person is still 6 from the post.
  EXPECT_EQ(ai_return_count[i], 0);
  // (14,20) is the offset from (6,0) to the route point, so this yaw puts the point straight ahead
  // and the walk key shows at once.
  humans[i].yaw = atan2f(14, 20);
  ai_update(1);
  EXPECT_TRUE(held(i, INPUT_WALK_SLOW));  // back on the route
}

TEST_F(AiScene, StepOverJumpsALowObstacleButNotAWall) {
  struct Case {
    float top;
    bool jumps;
  } cases[] = {{0.5f, true}, {1.1f, true}, {3.0f, false}};
  for (const Case &c : cases) {
    SetUp();
    int i = person(0, 0);
    add_wall(-1, 0, 0.3f, 1, c.top, 0.6f);
    int jumped = 0;
    for (int f = 0; f < 400; f++) {
      humans[i].input = INPUT_WALK_SLOW;
      ai_update(1);
      // Counts the passes that end with jump held.
      jumped += held(i, INPUT_JUMP);
    }
    EXPECT_EQ(jumped > 0, c.jumps) << c.top;
    if (c.jumps) {
      EXPECT_LT(jumped, 60) << "1 in 16 while walking, minus the released frames";
    }
  }
}

TEST_F(AiScene, StuckCheckFreesAPersonPushingWithoutMoving) {
  struct Case {
    float speed, creep;
    bool fires;
  } cases[] = {{0.1f, 0.0f, true}, {0.0f, 0.0f, false}, {0.1f, 0.01f, false}};
  // Velocity without any change of position marks a stuck person. Speed 0.1 with no creep frees
  // it, while zero speed, or a creep of 0.01 per frame, never does.
  for (const Case &c : cases) {
    SetUp();
    int i = person(0, 0);
    int freed = 0;
    for (int f = 0; f < 600; f++) {
      humans[i].input = INPUT_FORWARD;
      humans[i].vel_x = c.speed;
      humans[i].pos_x += c.creep;
      ai_update(1);
      // Only the stuck check sets a turn key here, always with forward released.
      if (humans[i].input & (INPUT_TURN_LEFT | INPUT_TURN_RIGHT)) {
        freed++;
        ASSERT_FALSE(held(i, INPUT_FORWARD));
      }
    }
    EXPECT_EQ(freed > 0, c.fires) << c.speed << " " << c.creep;
  }
}

TEST_F(AiScene, NearFighterAtALedgeBacksAwayFromIt) {
  // The floor ends 0.1 in front of a person facing +z; the target is across the gap.
  struct Case {
    float z;
    int min_backs, max_backs;
  } cases[] = {{39.9f, 60, 200}, {0.0f, 0, 25}};
  for (const Case &c : cases) {
    SetUp();
    // At z 39.9 the floor ends 0.1 ahead. At z 0 the floor goes on, so backing away must stay rare
    // there.
    int i = person(0, c.z);
    int j = target(0, c.z + 10);
    humans[j].pos_y = 0;
    int backs = 0;
    for (int f = 0; f < 200; f++) {
      // The engagement and the forward key are renewed before every pass, so each pass decides
      // afresh whether to back away.
      engage(i, AI_ENGAGE_NEAR, j);
      humans[i].input = INPUT_FORWARD;
      ai_update(1);
      // A backing frame holds backward without forward.
      backs += held(i, INPUT_BACKWARD) && !held(i, INPUT_FORWARD);
    }
    EXPECT_GE(backs, c.min_backs) << c.z;
    EXPECT_LE(backs, c.max_backs) << c.z;
  }
}

TEST_F(AiScene, ChargerMovesTowardItsPointRelativeToItsFacing) {
  struct Case {
    float px, pz;
    uint16_t expect;
  } cases[] = {
      {0, 10, INPUT_FORWARD},
      {10, 0, INPUT_STRAFE_RIGHT},
      {-10, 0, INPUT_STRAFE_LEFT},
      {0, -10, INPUT_BACKWARD},
      {7, 7, INPUT_FORWARD | INPUT_STRAFE_RIGHT},
      {-7, -7, INPUT_BACKWARD | INPUT_STRAFE_LEFT},
  };
  const uint16_t moves = INPUT_FORWARD | INPUT_BACKWARD | INPUT_STRAFE_LEFT | INPUT_STRAFE_RIGHT;
  for (const Case &c : cases) {
    SetUp();
    // The target 15 straight ahead keeps the person facing +z, so the expected key follows the
    // point's side. For example, (7,7) ahead and to the right gives forward with right strafe.
    int p = route(c.px, c.pz, ROUTE_CHARGE, 0);
    int i = person(0, 0);
    int j = target(0, 15);
    humans[i].ai_point = (int16_t)p;
    engage(i, AI_ENGAGE_NEAR, j);
    ai_update(1);
    EXPECT_EQ(humans[i].input & moves, c.expect) << c.px << "," << c.pz;
  }
}

TEST_F(AiScene, ChargerArrivingResolvesTwoForksInOneFrameAndBreaksOffWhenFarOrTurned) {
  int end = route(0, 30, ROUTE_CHARGE, 0);
  int inner = point(POINT_BRANCH, 0, 0, end, end);
  int outer = point(POINT_BRANCH, 0, 0, inner, inner);
  // The charge point is 0.3 ahead, inside the arrival distance, and leads through two forks to the
  // end point 30 ahead.
  int p = route(0, 0.3f, ROUTE_CHARGE, outer);
  int i = person(0, 0);
  int j = target(0, 15);
  humans[i].ai_point = (int16_t)p;
  engage(i, AI_ENGAGE_NEAR, j);
  ai_wait_count[i] = 4;
  // One pass gets past both forks, lands on the end point and zeroes the wait count of 4. A calm
  // person resolves only one fork per pass.
  ai_update(1);
  EXPECT_EQ(humans[i].ai_point, end);
  EXPECT_EQ(ai_wait_count[i], 0);

  // A target 36 away or 70 degrees off breaks the charge off: calm, no return.
  for (float off : {0.0f, 70.0f}) {
    // Straight ahead the target is 36 away; 70 degrees off it is only 10 away, so each case trips
    // just one of the two limits.
    float dist = off == 0 ? 36.0f : 10.0f;
    SetUp();
    p = route(0, 5, ROUTE_CHARGE, 0);
    i = person(0, 0);
    j = target(dist * sinf(off * DEG), dist * cosf(off * DEG));
    humans[i].ai_point = (int16_t)p;
    engage(i, AI_ENGAGE_NEAR, j);
    // A running return count shows that breaking off also cancels the walk back.
    ai_return_count[i] = 100;
    ai_update(1);
    EXPECT_EQ(ai_state[i], AI_CALM) << off;
    EXPECT_EQ(ai_return_count[i], 0) << off;
  }
}

TEST_F(AiScene, BadReferencesInPointsAndRecordsLeavePersonsStandingWithoutHarm) {
  // Routes, forks and follow points naming points and persons that do not exist, and
  // records with targets, kinds and weapons outside their tables.
  vond_srand(5);
  for (int p = 0; p < 40; p++) {
    // One point in three is a fork, one in three a route point, and the rest take a random type
    // from 0 to 19.
    int type = p % 3 == 0 ? POINT_BRANCH : p % 3 == 1 ? POINT_ROUTE : vond_rand() % 20;
    // Coordinates run from 0 to 19, the two point references from -2 to 9 and from -20 to 279, and
    // the person reference from -10 to 119, so many of them name nothing.
    point(type, (float)(vond_rand() % 20), (float)(vond_rand() % 20), vond_rand() % 12 - 2,
          vond_rand() % 300 - 20, 0, vond_rand() % 130 - 10);
  }
  for (int k = 0; k < 30; k++) {
    int i = person((float)(vond_rand() % 20), (float)(vond_rand() % 20), 0, k % 3, 1 + k % 5,
                   vond_rand() % 40 - 5);
    // Route points from -20 to 279, kinds from -5 to 54, states from -1 to 4 and targets from -10
    // to 119 all reach outside their tables.
    humans[i].ai_point = (int16_t)(vond_rand() % 300 - 20);
    humans[i].kind = (int8_t)(vond_rand() % 60 - 5);
    ai_state[i] = (int8_t)(vond_rand() % 6 - 1);
    ai_target[i] = (int8_t)(vond_rand() % 130 - 10);
  }
  // Person 3 gets skill 9 and holds jump. It is left out of the checks below and must keep its
  // input.
  humans[3].skill = 9;
  humans[3].input = INPUT_JUMP;
  for (int f = 0; f < 300; f++) {
    ai_update(1);
    for (int i = 0; i < HUMAN_COUNT; i++) {
      if (humans[i].state == HUMAN_FREE || i == 3) continue;
      ASSERT_GE(ai_state[i], AI_CALM);
      ASSERT_LE(ai_state[i], AI_ENGAGE_FAR);
      // Each person checked must end every pass in a valid state, and an engaged one must have a
      // target inside the person table.
      if (ai_state[i] >= AI_ENGAGE_NEAR) {
        ASSERT_GE(ai_target[i], 0);
        ASSERT_LT(ai_target[i], HUMAN_COUNT);
      }
    }
  }
  EXPECT_EQ(humans[3].input, INPUT_JUMP);  // a skill beyond the table is not driven
}
