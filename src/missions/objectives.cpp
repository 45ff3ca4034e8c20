// objectives.cpp — the end of a mission: the two standing rules, the event chains of
// the point file, and the values of the result page.
#include "missions/objectives.h"

#include <cmath>
#include <cstdio>

#include "base/modes.h"
#include "base/text_entries.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "world/points.h"

int32_t chain_timer[CHAIN_COUNT];

namespace {

const float ARRIVE_DISTANCE = 2.5f;
const float TICKS_PER_SECOND = 33.33f;

bool point_ok(int p) { return p >= 0 && p < point_count && p < POINT_COUNT; }

// The person created from person point p, or null when the point names no valid human
// (an unresolved reference, a person that was never created).
Human *person_of(int p) {
  if (!point_ok(p)) return nullptr;
  int h = points[p].label;
  if (h < 0 || h >= HUMAN_COUNT) return nullptr;
  return &humans[h];
}

PlacedObject *object_of(int p) {
  if (!point_ok(p)) return nullptr;
  int o = points[p].label;
  if (o < 0 || o >= OBJECT_COUNT) return nullptr;
  return &placed_objects[o];
}

bool near_point(const Human &h, const MapPoint &e) {
  float dx = h.pos_x - e.x, dy = h.pos_y - e.y, dz = h.pos_z - e.z;
  return sqrtf(dx * dx + dy * dy + dz * dz) <= ARRIVE_DISTANCE;
}

void succeed(int blue) {
  mission_result = 1;
  show_text(68, 250, 28, 35, "objective complete", 255, 120, blue);
}

void fail() {
  mission_result = 2;
  show_text(110, 250, 28, 35, "mission failure", 255, 20, 20);
}

// The event chain c for one tick. False when the tick ends here (a goal was reached).
// The tests follow each other in a fixed order and each reads the current event again,
// so one tick passes several events whose types come in that order.
bool run_chain(int c) {
  int e = objective_start[c];
  if (!point_ok(e)) return true;

  if (point_ok(e) && points[e].type == POINT_GOAL_SUCCESS) {
    succeed(10);
    return false;
  }
  if (point_ok(e) && points[e].type == POINT_GOAL_FAILURE) {
    fail();
    return false;
  }
  if (point_ok(e) && points[e].type == POINT_WAIT_DEAD) {
    const Human *h = person_of(points[e].value_a);
    if (h && h->state == HUMAN_DEAD) e = points[e].value_b;
  }
  if (point_ok(e) && points[e].type == POINT_WAIT_ARRIVE) {
    const Human *h = person_of(points[e].value_a);
    if (h && near_point(*h, points[e])) e = points[e].value_b;
  }
  if (point_ok(e) && points[e].type == POINT_CLEAR_ACTION) {
    int target = points[e].value_a;
    if (point_ok(target)) points[target].value_a = 0;
    e = points[e].value_b;
  }
  if (point_ok(e) && points[e].type == POINT_WAIT_DESTROYED) {
    const PlacedObject *o = object_of(points[e].value_a);
    if (o && o->durability == 0) e = points[e].value_b;
  }
  if (point_ok(e) && points[e].type == POINT_WAIT_DELIVERY) {
    const Human *h = person_of(points[e].value_a);
    if (h && near_point(*h, points[e]) &&
        (h->weapon[0] == WEAPON_DELIVERY_ITEM || h->weapon[1] == WEAPON_DELIVERY_ITEM))
      e = points[e].value_b;
  }
  if (point_ok(e) && points[e].type == POINT_WAIT_TIME) {
    chain_timer[c]++;
    if (chain_timer[c] >= (int)((float)points[e].value_a * TICKS_PER_SECOND)) {
      e = points[e].value_b;
      chain_timer[c] = 0;
    }
  }
  if (point_ok(e) && points[e].type == POINT_MESSAGE) {
    // Lines outside the message table show nothing.
    int line = points[e].value_a;
    if (line >= 0 && line < MESSAGE_LINES) {
      message_index = line;
      message_age = 0;
    }
    e = points[e].value_b;
  }
  if (point_ok(e) && points[e].type == POINT_JOIN_TEAM) {
    Human *h = person_of(points[e].value_a);
    e = points[e].value_b;
    if (h) h->team = 0;
  }
  // A reference to no point leaves the chain waiting for good.
  objective_start[c] = e;
  return true;
}

}  // namespace

void tick_objectives(int reset) {
  if (reset) {
    for (int32_t &t : chain_timer) t = 0;
    return;
  }
  // Without a player nothing can be won or lost.
  if (player_index < 0 || player_index >= HUMAN_COUNT) return;
  const Human &player = humans[player_index];
  if (player.state == HUMAN_DEAD) {
    fail();
    return;
  }
  // A dying person still counts as alive.
  bool enemy_alive = false;
  for (const Human &h : humans) {
    if (h.state == HUMAN_FREE || h.state == HUMAN_DEAD || h.team == player.team) continue;
    enemy_alive = true;
    break;
  }
  if (!enemy_alive) {
    succeed(0);
    return;
  }
  for (int c = 0; c < CHAIN_COUNT; c++)
    if (!run_chain(c)) return;
}

void result_values(ResultValues *out) {
  // A frame is 3 hundredths of a second; whole hundredths keep the seconds exact.
  const int64_t seconds = (int64_t)mission_frames * 3 / 100;
  out->minutes = (int32_t)(seconds / 60);
  out->seconds = (int32_t)(seconds % 60);
  out->rounds_fired = shots_fired;
  out->rounds_on_target = hits + pellet_hits / 3;
  // Pellets can count hits without a shot ever being counted; no shots shows 0.0.
  if (out->rounds_on_target == 0 || shots_fired == 0)
    out->accuracy = 0.0f;
  else
    out->accuracy = (float)out->rounds_on_target / (float)shots_fired * 100.0f;
  out->kills = kills;
  out->head_shots = head_shots + pellet_head_shots / 3;
}

void result_lines(char out[RESULT_LINE_COUNT][RESULT_LINE_SIZE]) {
  ResultValues v;
  result_values(&v);
  snprintf(out[0], RESULT_LINE_SIZE, "Time  %dmin %2dsec", v.minutes, v.seconds);
  snprintf(out[1], RESULT_LINE_SIZE, "Rounds fired  %d", v.rounds_fired);
  snprintf(out[2], RESULT_LINE_SIZE, "Rounds on target  %d", v.rounds_on_target);
  snprintf(out[3], RESULT_LINE_SIZE, "Accuracy rate  %3.1f%%", (double)v.accuracy);
  snprintf(out[4], RESULT_LINE_SIZE, "Kill  %d / HeadShot  %d", v.kills, v.head_shots);
}
