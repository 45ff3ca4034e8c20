// The end of a mission: the two standing rules, each event type of the chains, and the
// figures of the result page.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "combat/human.h"
#include "combat/weapons.h"
#include "missions/objectives.h"
#include "render/text.h"
#include "shell/game_modes.h"
#include "world/points.h"

namespace {

// Human 0 is the player (team 0), human 1 an enemy (team 1). Point 0 is the player's
// person point, point 1 the enemy's, point 2 an object point naming object 0; events
// are appended from point 3 on.
class Objectives : public ::testing::Test {
 protected:
  // Resets every global the objective code reads, so each test, and each call of SetUp inside a
  // case loop, starts from the same two-person level with no chains and no result.
  void SetUp() override {
    memset(humans, 0, sizeof humans);
    memset(points, 0, sizeof points);
    memset(placed_objects, 0, sizeof placed_objects);
    clear_text_entries();
    message_index = -1;
    message_age = 0;
    mission_result = 0;
    // Called with 1 this resets instead of ticking; the timer test shows it leaves every
    // chain_timer at 0.
    tick_objectives(1);
    // A start of -1 leaves a chain with no event, so only chains a test sets through chain() run.
    for (int32_t &s : objective_start) s = -1;
    add_person(0, 0, HUMAN_READY);
    add_person(1, 1, HUMAN_READY);
    player_index = 0;
    // Point 2 names object 0 through its label; durability 60 keeps that object standing until a
    // test lowers it.
    points[2] = MapPoint{0, 0, 0, 0, POINT_OBJECT, 1, 0, 0};
    placed_objects[0].durability = 60;
    // With three fixed points, the first event() call lands on index 3.
    point_count = 3;
  }

  // The person point shares its index with the human and labels it with that index, so an event
  // naming point i watches human i.
  void add_person(int index, int team, uint8_t state) {
    humans[index].state = state;
    humans[index].team = (int8_t)team;
    humans[index].health = 100;
    points[index] = MapPoint{0, 0, 0, 0, POINT_PERSON, 0, 0, (int16_t)index};
  }

  // Appends an event at (x, y, z) whose next event is the point after it.
  int event(int type, int a, float x = 0, float y = 0, float z = 0) {
    int i = point_count++;
    // The next-event field is i + 1, so successive event() calls form one chain in the order they
    // were appended.
    points[i] = MapPoint{x, y, z, 0, (int16_t)type, (int16_t)a, (int16_t)(i + 1), 0};
    return i;
  }
  // objective_start[c] is the chain's current event; the tests read it to see whether an event
  // passed.
  void chain(int c, int first) { objective_start[c] = first; }

  const TextEntry *entry(const char *text) {
    // Only live entries count (age at least 0), so an expired line never matches.
    for (const TextEntry &t : text_entries)
      if (t.age >= 0 && strcmp(t.text, text) == 0) return &t;
    return nullptr;
  }
};

// --- the standing rules -----------------------------------------------------------

TEST_F(Objectives, NoEnemyLeftSucceedsInOrange) {
  // Freeing the only enemy leaves no one to fight, which is the standing success rule.
  humans[1].state = HUMAN_FREE;
  tick_objectives(0);
  EXPECT_EQ(mission_result, 1);
  const TextEntry *t = entry("objective complete");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->x, 68);
  EXPECT_EQ(t->y, 250);
  EXPECT_EQ(t->glyph_w, 28);
  EXPECT_EQ(t->glyph_h, 35);
  EXPECT_EQ(t->red, 255);
  EXPECT_EQ(t->green, 120);
  EXPECT_EQ(t->blue, 0);
}

TEST_F(Objectives, WhoCountsAsAnEnemy) {
  // Only a dead or freed record, or one on the player's team, stops counting; dying and other
  // teams still count as enemies.
  struct Case { uint8_t state; int team; int result; const char *why; } cases[] = {
    {HUMAN_READY, 1, 0, "a living enemy"},
    {HUMAN_DYING, 1, 0, "a dying enemy is still alive"},
    {HUMAN_RELOADING, 2, 0, "any other team"},
    {HUMAN_DEAD, 1, 1, "a dead enemy"},
    {HUMAN_FREE, 1, 1, "a free record"},
    {HUMAN_READY, 0, 1, "someone of the player's team"},
  };
  for (const Case &c : cases) {
    SetUp();
    humans[1].state = c.state;
    humans[1].team = (int8_t)c.team;
    tick_objectives(0);
    EXPECT_EQ(mission_result, c.result) << c.why;
  }
}

TEST_F(Objectives, PlayerDeadFailsEvenWhenTheLastEnemyDiesInTheSameTick) {
  // Both rules hold at once here; the expected result 2 and the missing success line show that
  // failure wins.
  humans[0].state = HUMAN_DEAD;
  humans[1].state = HUMAN_DEAD;
  tick_objectives(0);
  EXPECT_EQ(mission_result, 2);
  const TextEntry *t = entry("mission failure");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->x, 110);
  EXPECT_EQ(t->red, 255);
  EXPECT_EQ(t->green, 20);
  EXPECT_EQ(t->blue, 20);
  EXPECT_EQ(entry("objective complete"), nullptr);
}

TEST_F(Objectives, NoPlayerDecidesNothing) {
  // Without a player neither standing rule fires, even though no enemy is left.
  player_index = -1;
  humans[1].state = HUMAN_FREE;
  tick_objectives(0);
  EXPECT_EQ(mission_result, 0);
}

// --- the events -------------------------------------------------------------------

TEST_F(Objectives, GoalEventsEndTheTickAtOnce) {
  chain(0, event(POINT_GOAL_SUCCESS, 0));
  tick_objectives(0);
  EXPECT_EQ(mission_result, 1);
  ASSERT_NE(entry("objective complete"), nullptr);
  // A blue of 10 tells this success apart from the standing rule's line, whose blue is 0.
  EXPECT_EQ(entry("objective complete")->blue, 10);

  SetUp();
  chain(0, event(POINT_GOAL_FAILURE, 0));
  chain(1, event(POINT_GOAL_SUCCESS, 0));
  tick_objectives(0);
  EXPECT_EQ(mission_result, 2) << "chain 0 ends the tick before chain 1 is looked at";
  EXPECT_EQ(entry("objective complete"), nullptr);
}

TEST_F(Objectives, WaitDeadHoldsUntilThePersonIsDead) {
  add_person(2, 1, HUMAN_READY);  // the target; human 1 keeps the mission going
  // The object point is reused as the named point; its label 2 now picks human 2.
  points[2].label = 2;
  int e = event(POINT_WAIT_DEAD, 2);
  event(POINT_GOAL_SUCCESS, 0);
  chain(0, e);
  humans[2].state = HUMAN_DYING;
  tick_objectives(0);
  EXPECT_EQ(objective_start[0], e) << "dying is not dead";
  humans[2].state = HUMAN_DEAD;
  tick_objectives(0);
  EXPECT_EQ(objective_start[0], e + 1);
  // Passing the wait moves the chain onto the goal, but the goal is only tested on the following
  // tick.
  EXPECT_EQ(mission_result, 0) << "the success event is tested at the start of the next tick";
  tick_objectives(0);
  EXPECT_EQ(mission_result, 1);
}

TEST_F(Objectives, ArriveAndDeliveryMeasureInThreeDimensions) {
  // The three arrive rows put the limit at a distance of 2.5 inclusive, measured with height.
  // Delivery also needs the delivery item in either weapon slot.
  struct Case { int type; float dy; int held; bool passes; } cases[] = {
    {POINT_WAIT_ARRIVE, 2.4f, 0, true},
    {POINT_WAIT_ARRIVE, 2.5f, 0, true},
    {POINT_WAIT_ARRIVE, 2.6f, 0, false},
    {POINT_WAIT_DELIVERY, 1.0f, WEAPON_DELIVERY_ITEM, true},
    {POINT_WAIT_DELIVERY, 1.0f, 3, false},
    {POINT_WAIT_DELIVERY, 2.6f, WEAPON_DELIVERY_ITEM, false},
  };
  for (const Case &c : cases) {
    // Each case runs once per weapon slot, so the delivery item counts in slot 0 and slot 1 alike.
    for (int slot = 0; slot < 2; slot++) {
      SetUp();
      humans[1].pos_x = 5.0f;
      humans[1].pos_y = 1.0f + c.dy;
      humans[1].pos_z = -3.0f;
      humans[1].weapon[slot] = (int8_t)c.held;
      // The event sits at the human's x and z, so only the height offset dy sets the distance.
      int e = event(c.type, 1, 5.0f, 1.0f, -3.0f);
      chain(2, e);
      tick_objectives(0);
      EXPECT_EQ(objective_start[2], c.passes ? e + 1 : e)
          << "type " << c.type << " dy " << c.dy << " held " << c.held << " slot " << slot;
    }
  }
}

TEST_F(Objectives, ClearActionZeroesTheNamedPointAndMovesOn) {
  int route = point_count++;
  // value_a of the route point starts at 4, so the zero checked below comes from the event.
  points[route] = MapPoint{0, 0, 0, 0, POINT_ROUTE, 4, 0, 50};
  int e = event(POINT_CLEAR_ACTION, route);
  chain(0, e);
  tick_objectives(0);
  EXPECT_EQ(points[route].value_a, 0);
  EXPECT_EQ(objective_start[0], e + 1);
}

TEST_F(Objectives, WaitDestroyedNeedsDurabilityZero) {
  int e = event(POINT_WAIT_DESTROYED, 2);
  chain(0, e);
  tick_objectives(0);
  EXPECT_EQ(objective_start[0], e);
  // A negative durability still holds the chain; only exactly 0 passes.
  placed_objects[0].durability = -3;  // breaking is not yet gone
  tick_objectives(0);
  EXPECT_EQ(objective_start[0], e);
  placed_objects[0].durability = 0;
  tick_objectives(0);
  EXPECT_EQ(objective_start[0], e + 1);
}

TEST_F(Objectives, WaitTimeOfThreeSecondsPassesOnTick99AndSucceedsOn100) {
  int e = event(POINT_WAIT_TIME, 3);
  event(POINT_GOAL_SUCCESS, 0);
  chain(1, e);
  // A value of 3 waits 99 ticks: after 98 ticks the chain is still waiting with its timer at 98.
  for (int t = 1; t <= 98; t++) tick_objectives(0);
  EXPECT_EQ(objective_start[1], e);
  EXPECT_EQ(chain_timer[1], 98);
  tick_objectives(0);
  EXPECT_EQ(objective_start[1], e + 1);
  // The timer goes back to 0 when the wait passes, ready for a later wait on the same chain.
  EXPECT_EQ(chain_timer[1], 0);
  EXPECT_EQ(mission_result, 0);
  tick_objectives(0);
  EXPECT_EQ(mission_result, 1);

  tick_objectives(1);
  // Timers left on other chains are cleared too by the reset form.
  chain_timer[0] = 5;
  chain_timer[2] = 7;
  tick_objectives(1);
  for (int32_t t : chain_timer) EXPECT_EQ(t, 0);
}

TEST_F(Objectives, MessageShowsItsLineFromTheStart) {
  // A stale age of 40 shows that showing a message restarts its age at 0.
  message_age = 40;
  int e = event(POINT_MESSAGE, 7);
  chain(0, e);
  tick_objectives(0);
  EXPECT_EQ(message_index, 7);
  EXPECT_EQ(message_age, 0);
  EXPECT_EQ(objective_start[0], e + 1);

  // A line outside the message table shows nothing, and the chain goes on.
  for (int line : {16, -1}) {
    SetUp();
    e = event(POINT_MESSAGE, line);
    chain(0, e);
    tick_objectives(0);
    EXPECT_EQ(message_index, -1) << line;
    EXPECT_EQ(objective_start[0], e + 1) << line;
  }
}

TEST_F(Objectives, JoinTeamTurnsAHostilePrisonerIntoAFriend) {
  int e = event(POINT_JOIN_TEAM, 1);
  chain(0, e);
  tick_objectives(0);
  EXPECT_EQ(humans[1].team, 0);
  EXPECT_EQ(objective_start[0], e + 1);
  // The standing rules run before the events, so the enemy turned friend only ends the mission on
  // the next tick.
  EXPECT_EQ(mission_result, 0) << "the standing rules were tested before the event";
  tick_objectives(0);
  EXPECT_EQ(mission_result, 1) << "no enemy left";
}

TEST_F(Objectives, EventsInTestOrderPassInOneTickOthersNeedMore) {
  // A dying enemy still counts, so no standing rule ends the mission during these chains.
  humans[1].state = HUMAN_DYING;  // keeps the mission going
  add_person(2, 1, HUMAN_DEAD);
  points[2].label = 2;
  // Wait-dead then message: one tick.
  int dead = event(POINT_WAIT_DEAD, 2);
  event(POINT_MESSAGE, 3);
  chain(0, dead);
  tick_objectives(0);
  EXPECT_EQ(message_index, 3);
  // A wait that already holds passes, and the message after it runs in the same tick: the chain
  // moves two events.
  EXPECT_EQ(objective_start[0], dead + 2);

  // Message then wait-dead: two ticks.
  SetUp();
  humans[1].state = HUMAN_DYING;
  add_person(2, 1, HUMAN_DEAD);
  points[2].label = 2;
  int msg = event(POINT_MESSAGE, 3);
  event(POINT_WAIT_DEAD, 2);
  chain(0, msg);
  tick_objectives(0);
  EXPECT_EQ(objective_start[0], msg + 1);
  tick_objectives(0);
  // After a message the chain stops for the tick, so the wait that follows needs a second tick.
  EXPECT_EQ(objective_start[0], msg + 2);

  // The whole order at once: clear, time 0, message, join.
  SetUp();
  // Clear, a zero wait, message and join all pass in one tick, moving the chain four events.
  int first = event(POINT_CLEAR_ACTION, 0);
  event(POINT_WAIT_TIME, 0);
  event(POINT_MESSAGE, 1);
  event(POINT_JOIN_TEAM, 0);
  chain(2, first);
  tick_objectives(0);
  EXPECT_EQ(objective_start[2], first + 4);
}

TEST_F(Objectives, ChainsRunSideBySide) {
  int wait = event(POINT_WAIT_DESTROYED, 2);
  int goal = event(POINT_GOAL_SUCCESS, 0);
  chain(0, wait);
  chain(2, goal);
  tick_objectives(0);
  // Each chain advances on its own; chain 0 stays on its wait while chain 2's goal ends the
  // mission.
  EXPECT_EQ(mission_result, 1) << "chain 2 ends the mission while chain 0 waits";
  EXPECT_EQ(objective_start[0], wait);
}

TEST_F(Objectives, BrokenReferencesHoldTheChainWithoutHarm) {
  // Named points that do not exist, or whose label names no person or object.
  points[0].label = 96;
  points[2].label = -1;
  struct Case { int type, a; } cases[] = {
    {POINT_WAIT_DEAD, 120}, {POINT_WAIT_DEAD, -5}, {POINT_WAIT_DEAD, 0},
    {POINT_WAIT_ARRIVE, 0}, {POINT_WAIT_DELIVERY, 300}, {POINT_WAIT_DESTROYED, 2},
    {POINT_WAIT_DESTROYED, -100}, {POINT_WAIT_DEAD, 60} /* beyond point_count */,
  };
  for (const Case &c : cases) {
    int e = event(c.type, c.a);
    // Trimming point_count to just past the new event leaves the argument 60 beyond the table.
    point_count = e + 1;
    chain(0, e);
    tick_objectives(0);
    EXPECT_EQ(objective_start[0], e) << c.type << " " << c.a;
    EXPECT_EQ(mission_result, 0);
  }
  // Clear and join with no valid target still move on; a next event beyond the table
  // stops the chain for good.
  int e = event(POINT_CLEAR_ACTION, -7);
  // A clear with an invalid target still passes, and its next event 200 lies outside the table.
  points[e].value_b = 200;
  chain(1, e);
  tick_objectives(0);
  EXPECT_EQ(objective_start[1], 200);
  tick_objectives(0);
  EXPECT_EQ(objective_start[1], 200);
  // Out-of-range starts, negative or large, decide nothing and end no tick with a result.
  for (int start : {-1, 255, 4000, -40}) {
    objective_start[1] = start;
    tick_objectives(0);
    EXPECT_EQ(mission_result, 0);
  }
  // Any other type waits for ever.
  points[e].type = 9;
  chain(1, e);
  tick_objectives(0);
  EXPECT_EQ(objective_start[1], e);
}

// --- the result page --------------------------------------------------------------

TEST(ResultValues, FiguresOfTheResultPage) {
  struct Case {
    int frames, shots, hit, pellets, heads, pellet_heads, kill;
    const char *lines[RESULT_LINE_COUNT];
  } cases[] = {
    {4167, 7, 0, 6, 1, 5, 3,
     {"Time  2min  5sec", "Rounds fired  7", "Rounds on target  2", "Accuracy rate  28.6%",
      "Kill  3 / HeadShot  2"}},
    {0, 0, 0, 0, 0, 0, 0,
     {"Time  0min  0sec", "Rounds fired  0", "Rounds on target  0", "Accuracy rate  0.0%",
      "Kill  0 / HeadShot  0"}},
    // Hits without a counted shot (not reachable in play): 0.0, not a division by zero.
    {2000, 0, 5, 0, 0, 0, 0,
     {"Time  1min  0sec", "Rounds fired  0", "Rounds on target  5", "Accuracy rate  0.0%",
      "Kill  0 / HeadShot  0"}},
    {33333, 40, 40, 2, 0, 2, 9,
     {"Time  16min 39sec", "Rounds fired  40", "Rounds on target  40", "Accuracy rate  100.0%",
      "Kill  9 / HeadShot  0"}},
  };
  for (const Case &c : cases) {
    mission_frames = c.frames;
    shots_fired = (int16_t)c.shots;
    hits = (int16_t)c.hit;
    pellet_hits = c.pellets;
    head_shots = (int16_t)c.heads;
    pellet_head_shots = c.pellet_heads;
    kills = (int16_t)c.kill;
    char lines[RESULT_LINE_COUNT][RESULT_LINE_SIZE];
    result_lines(lines);
    for (int i = 0; i < RESULT_LINE_COUNT; i++) EXPECT_STREQ(lines[i], c.lines[i]) << c.frames;
  }
  mission_frames = 0;
  shots_fired = 7;
  hits = 0;
  pellet_hits = 6;
  ResultValues v;
  // result_values gives the unrounded figures: 2 / 7 as a percentage is 28.571428.
  result_values(&v);
  EXPECT_EQ(v.rounds_on_target, 2);
  EXPECT_NEAR(v.accuracy, 28.571428f, 1e-4f);
  // Clears the counters so later tests start from zero.
  shots_fired = hits = head_shots = kills = 0;
  pellet_hits = pellet_head_shots = 0;
}

}  // namespace
