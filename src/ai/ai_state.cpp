// ai_state.cpp — the controller's frame pass: the prelude and tail every driven person
// goes through, the four state steps, hearing, the sampled sight search and the
// transitions between calm, alert and the two fighting distances.
#include "ai/ai.h"
#include "ai/ai_internal.h"

const AiSkill ai_skill_table[6] = {
    {1, 99, 1, 0}, {1, 18, 2, 2}, {2, 16, 3, 0}, {3, 14, 4, -1}, {4, 12, 5, -2}, {5, 10, 6, -3},
};

int8_t ai_state[HUMAN_COUNT];
int8_t ai_target[HUMAN_COUNT];
int32_t ai_wait_count[HUMAN_COUNT];
int16_t ai_return_count[HUMAN_COUNT];
float ai_post_x[HUMAN_COUNT], ai_post_z[HUMAN_COUNT];
int32_t ai_calm_count[HUMAN_COUNT];
float ai_last_x[HUMAN_COUNT], ai_last_y[HUMAN_COUNT], ai_last_z[HUMAN_COUNT];

namespace ai {

namespace {

// The bits a person lets go of at random, one draw each in this order.
const uint16_t release_bits[9] = {
    INPUT_FIRE, INPUT_FORWARD, INPUT_BACKWARD, INPUT_STRAFE_LEFT, INPUT_STRAFE_RIGHT,
    INPUT_LOOK_UP, INPUT_LOOK_DOWN, INPUT_TURN_LEFT, INPUT_TURN_RIGHT,
};
// Odds per state (calm, alert, near, far): the calmer, the longer a key stays held.
const int release_odds[4][9] = {
    {5, 12, 12, 12, 12, 15, 15, 18, 18},
    {5, 10, 10, 10, 10, 14, 14, 20, 20},
    {7, 6, 6, 7, 7, 5, 5, 6, 6},
    {5, 4, 4, 5, 5, 3, 3, 4, 4},
};

}  // namespace

void random_release(Human &h, int state) {
  for (int k = 0; k < 9; k++)
    if (chance(release_odds[state][k])) clear(h, release_bits[k]);
}

namespace {

struct SightGates {
  float b_near, v_near, b_far, v_far, k, base, bonus[3];
};
const SightGates calm_gates = {0.9599309f, 0.5235987f, 0.5235987f, 0.3490658f,
                               1.2f, 35.0f, {0.0f, 2.5f, 5.0f}};
const SightGates alert_gates = {1.1344638f, 0.6981316f, 0.6981316f, 0.4363322f,
                                1.5f, 42.0f, {0.0f, 4.0f, 8.0f}};

// A candidate worth a look: a living person of another team.
bool candidate(const Human &h, int j) {
  const Human &c = humans[j];
  return alive(c) && c.team != h.team;
}

void engage(int i, int state, int j) {
  ai_state[i] = (int8_t)state;
  ai_target[i] = (int8_t)j;
}

void sight_search(int i, const SightGates &g, int attempts) {
  const Human &h = humans[i];
  const AiSkill &sk = ai_skill_table[h.skill];
  int scope = spec_of(current_weapon(h)).scope;
  float bonus = scope >= 0 && scope <= 2 ? g.bonus[scope] : 0.0f;
  float far_range = (float)(sk.search_count - 2) * g.k + bonus + g.base;
  for (int n = 0; n < attempts; n++) {
    int j = vond_rand() % HUMAN_COUNT;
    if (!candidate(h, j)) continue;
    const Human &c = humans[j];
    float b = fabsf(bearing(h, c.pos_x, c.pos_z)), v = fabsf(elevation(h, c));
    float d = distance(h, c);
    // The sight line costs a world query; ask it once, and only when the angles pass.
    int clear = -1;
    auto seen = [&] {
      if (clear < 0) clear = sight_clear(h, c) ? 1 : 0;
      return clear == 1;
    };
    if (d < 20.0f && b < g.b_near && v < g.v_near && seen()) {
      engage(i, AI_ENGAGE_NEAR, j);
      return;
    }
    if (d < far_range && b < g.b_far && v < g.v_far && seen() && chance(2)) {
      engage(i, AI_ENGAGE_FAR, j);
      return;
    }
  }
}

void hearing(int i) {
  const Human &h = humans[i];
  for (const NoiseEvent &e : noise_events) {
    if (e.source == 0) continue;
    float dx = e.x - h.pos_x, dy = e.y - (h.pos_y + EYE), dz = e.z - h.pos_z;
    if (sqrtf(dx * dx + dy * dy + dz * dz) > e.radius) continue;
    if ((int)(int8_t)e.source - 1 != h.team) ai_state[i] = AI_ALERT;
  }
}

void dead_team_mate_check(int i) {
  Human &h = humans[i];
  const Human &c = humans[vond_rand() % HUMAN_COUNT];
  if (c.state == HUMAN_DEAD && c.team == h.team &&
      fabsf(bearing(h, c.pos_x, c.pos_z)) < 0.6981316f && distance(h, c) < 2.2f) {
    clear(h, INPUT_FORWARD | INPUT_WALK_SLOW);
    ai_state[i] = AI_ALERT;
  }
}

void close_threat_check(int i) {
  const Human &h = humans[i];
  for (int n = 0; n < 3; n++) {
    int j = vond_rand() % HUMAN_COUNT;
    if (!candidate(h, j)) continue;
    const Human &c = humans[j];
    if (distance(h, c) < 20.0f && fabsf(bearing(h, c.pos_x, c.pos_z)) < 0.8726645f &&
        fabsf(elevation(h, c)) < 0.4537855f && sight_clear(h, c)) {
      engage(i, AI_ENGAGE_NEAR, j);
      return;
    }
  }
}

// Keeps the pitch inside [lo, hi] (radians) with the look keys.
void hold_pitch(Human &h, float lo, float hi) {
  if (h.pitch < lo) set(h, INPUT_LOOK_UP);
  if (h.pitch > hi) set(h, INPUT_LOOK_DOWN);
}

void lower_if_unarmed(Human &h) {
  if (current_weapon(h) == 0) {
    clear(h, INPUT_LOOK_UP);
    set(h, INPUT_LOOK_DOWN);
  }
}

void calm_step(int i) {
  Human &h = humans[i];
  random_release(h, AI_CALM);
  route_step(i);
  return_to_post(i);
  // On a throwing point the person aims at the spot instead of the ground ahead.
  if (current_action(h) != ROUTE_THROW) hold_pitch(h, -0.5585052f, -0.4886921f);
  ammo_check_calm(i);
  lower_if_unarmed(h);
  hearing(i);
  step_over_check(i);
  stuck_check(i);
  sight_search(i, calm_gates, 4 * ai_skill_table[h.skill].search_count);
  dead_team_mate_check(i);
  if (ai_state[i] != AI_CALM) {
    // Alerted again on the way back: the first post stands, with more time to reach it.
    if (ai_return_count[i] == 0) {
      ai_return_count[i] = 200;
      ai_post_x[i] = h.pos_x;
      ai_post_z[i] = h.pos_z;
    } else {
      ai_return_count[i] = (int16_t)(ai_return_count[i] + 133 > 333 ? 333 : ai_return_count[i] + 133);
    }
  }
}

void alert_step(int i) {
  Human &h = humans[i];
  if (current_action(h) == ROUTE_CHARGE) {
    ai_state[i] = AI_CALM;
    ai_return_count[i] = 0;
    return;
  }
  random_release(h, AI_ALERT);
  const MapPoint *p = current_point(h);
  if (p && p->type == POINT_ROUTE && p->value_a == ROUTE_GUARD_UNTIL_ALERT) ai_wait_count[i] = 1;
  hold_pitch(h, -0.034906577f, 0.034906577f);
  if (h.hit_from != -180) {
    float d = wrapped((float)h.hit_from * 0.017453289f - h.yaw);
    turn_toward(h, d);
    if (fabsf(d) < 0.034906577f) h.hit_from = -180;
  } else {
    if (!has(h, INPUT_TURN_RIGHT) && chance(20)) set(h, INPUT_TURN_LEFT);
    if (!has(h, INPUT_TURN_LEFT) && chance(20)) set(h, INPUT_TURN_RIGHT);
  }
  ammo_check_alert(i);
  lower_if_unarmed(h);
  sight_search(i, alert_gates, 4 * ai_skill_table[h.skill].search_count + 4);
  if (chance(3) && current_action(h) == ROUTE_FOLLOW) {
    int leader = followed_person(*current_point(h));
    if (leader >= 0 && ground_distance(h, humans[leader].pos_x, humans[leader].pos_z) > 2.5f)
      ai_state[i] = AI_CALM;
  }
  if (h.hit_from == -180) {
    ai_calm_count[i]++;
    if (ai_calm_count[i] >= 60 && chance(50)) ai_state[i] = AI_CALM;
    if (ai_calm_count[i] >= 160) ai_state[i] = AI_CALM;
  }
}

void engage_near_step(int i) {
  Human &h = humans[i];
  const Human &t = humans[ai_target[i]];
  float d = distance(h, t);
  combat_movement(i, d);
  float yaw_error = aim_and_fire(i, d);
  weapon_handling(i);
  if (current_action(h) == ROUTE_CHARGE) {
    charge_step(i);
    if (chance(300)) ai_state[i] = AI_ALERT;
    // A charge that lost its target breaks off and the route goes on.
    if (d > 35.0f || fabsf(yaw_error) > 1.1344638f) {
      ai_state[i] = AI_CALM;
      ai_return_count[i] = 0;
      return;
    }
  } else if (d > 20.0f) {
    ai_state[i] = AI_ENGAGE_FAR;
  }
  if (!alive(t)) ai_state[i] = AI_ALERT;
  if (chance(40) && !sight_clear(h, t)) ai_state[i] = AI_ALERT;
  if (chance(550)) ai_state[i] = AI_ALERT;
}

void engage_far_step(int i) {
  Human &h = humans[i];
  if (current_action(h) == ROUTE_CHARGE) {
    ai_state[i] = AI_ENGAGE_NEAR;
    return;
  }
  float d = distance(h, humans[ai_target[i]]);
  combat_movement(i, d);
  aim_and_fire(i, d);
  weapon_handling(i);
  close_threat_check(i);
  if (d < 20.0f) ai_state[i] = AI_ENGAGE_NEAR;
  if (d > 62.0f) ai_state[i] = AI_ALERT;
  const Human &t = humans[ai_target[i]];
  if (!alive(t)) ai_state[i] = AI_ALERT;
  if (chance(30) && !sight_clear(h, t)) ai_state[i] = AI_ALERT;
  if (chance(450)) ai_state[i] = AI_ALERT;
}

void drive(int i) {
  Human &h = humans[i];
  // Prelude: one-frame requests end here; a semi-automatic gun needs a fresh press.
  h.input &= (uint16_t)(0x00FF | 0x8000 | INPUT_WALK_SLOW | INPUT_FIRE);
  if (spec_of(current_weapon(h)).semi_auto == 1) clear(h, INPUT_FIRE);
  if (chance(3)) clear(h, INPUT_WALK_SLOW);

  // A fighting state whose target index was never set cannot aim at anybody.
  if ((ai_state[i] == AI_ENGAGE_NEAR || ai_state[i] == AI_ENGAGE_FAR) &&
      !valid_person(ai_target[i]))
    ai_state[i] = AI_ALERT;
  switch (ai_state[i]) {
    case AI_CALM: calm_step(i); break;
    case AI_ALERT: alert_step(i); break;
    case AI_ENGAGE_NEAR: engage_near_step(i); break;
    case AI_ENGAGE_FAR: engage_far_step(i); break;
    default: ai_state[i] = AI_CALM; break;
  }

  if (ai_state[i] != AI_ALERT) ai_calm_count[i] = 0;
  if (current_weapon(h) == ITEM_PISTOL) {
    clear(h, INPUT_LOOK_UP);
    set(h, INPUT_LOOK_DOWN);
  }
  if (person_class(h.kind) == CLASS_MELEE) melee_override(i);
  ai_last_x[i] = h.pos_x;
  ai_last_y[i] = h.pos_y;
  ai_last_z[i] = h.pos_z;
}

}  // namespace

}  // namespace ai

void ai_update(int run) {
  if (run == 0) {
    for (int i = 0; i < HUMAN_COUNT; i++) {
      ai_state[i] = AI_CALM;
      ai_wait_count[i] = 0;
      ai_return_count[i] = 0;
      ai_calm_count[i] = 0;
    }
    return;
  }
  for (int i = 0; i < HUMAN_COUNT; i++) {
    const Human &h = humans[i];
    if (!ai::alive(h) || i == player_index) continue;
    // Skill 0 means not driven; values beyond the skill table are treated alike.
    if (h.skill <= 0 || h.skill > 5) continue;
    ai::drive(i);
  }
  for (NoiseEvent &e : noise_events) e.source = 0;
}
