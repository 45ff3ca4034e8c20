// ai.h — the controller of every person but the player: a four-state machine per person
// that perceives enemies by sampled sight tests and by the noise of the previous frame,
// walks routes of points, and fights by setting the same request bits the player's keys
// set. It never moves anyone itself (the melee creature's strike aside).
#pragma once
#include <cstdint>

#include "combat/human.h"

enum AiState : int8_t {
  AI_CALM = 0, AI_ALERT = 1, AI_ENGAGE_NEAR = 2, AI_ENGAGE_FAR = 3,
};

// Route action codes of a POINT_ROUTE (value_a).
enum RouteAction {
  ROUTE_WALK = 0, ROUTE_RUN = 1, ROUTE_GUARD = 2, ROUTE_FOLLOW = 3, ROUTE_GUARD_UNTIL_ALERT = 4,
  ROUTE_WAIT = 5, ROUTE_THROW = 6, ROUTE_CHARGE = 7,
};

struct AiSkill {
  int8_t steer_odds, fire_odds, search_count, aim_slack;
};
extern const AiSkill ai_skill_table[6];

// The working state, one entry per person index.
extern int8_t ai_state[HUMAN_COUNT];
extern int8_t ai_target[HUMAN_COUNT];
extern int32_t ai_wait_count[HUMAN_COUNT];    // frames at a waiting point; 1 = leave guard
extern int16_t ai_return_count[HUMAN_COUNT];  // frames left to walk back to the post
extern float ai_post_x[HUMAN_COUNT], ai_post_z[HUMAN_COUNT];
extern int32_t ai_calm_count[HUMAN_COUNT];    // alert frames without a hit bearing
extern float ai_last_x[HUMAN_COUNT], ai_last_y[HUMAN_COUNT], ai_last_z[HUMAN_COUNT];

// run 0 resets the controller's tables; any other value runs one pass.
void ai_update(int run);
