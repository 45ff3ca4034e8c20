// ai_routes.cpp — how a driven person gets about: walking its route of points (forks,
// the action codes, following a leader, throwing at a marked spot), walking back to its
// post after an alarm, stepping over low things, freeing itself when stuck, and moving
// while fighting: dodging, keeping off ledges, and the charge toward a route point.
#include "ai/ai_internal.h"

namespace ai {

namespace {

constexpr float ARRIVED = 0.5f;

// From a fork, one of its two ways on one half of a draw.
int fork_choice(const MapPoint &p) { return chance(2) ? p.value_a : p.value_b; }

// Low obstacle between a and b: blocked at knee or chest height but clear above the head.
bool low_obstacle(Vec3 a, Vec3 b, float feet_y) {
  auto blocked_at = [&](float h) {
    a.y = b.y = feet_y + h;
    return segment_blocked(a, b) != 0;
  };
  return (blocked_at(1.0f) || blocked_at(0.32f)) && !blocked_at(1.3f);
}

// The glances of a guard standing on its point, and now and then its heading.
void guard_glances(Human &h, const MapPoint &p) {
  if (chance(85)) set(h, INPUT_TURN_LEFT);
  if (chance(85)) set(h, INPUT_TURN_RIGHT);
  if (chance(80)) turn_toward(h, wrapped(p.heading - h.yaw));
}

void follow(int i, const MapPoint &p) {
  Human &h = humans[i];
  int leader = followed_person(p);
  if (leader < 0) return;
  const Human &l = humans[leader];
  float d = ground_distance(h, l.pos_x, l.pos_z);
  if (d <= 1.8f) {
    if (chance(65)) set(h, INPUT_TURN_LEFT);
    if (chance(65)) set(h, INPUT_TURN_RIGHT);
    return;
  }
  float b = bearing(h, l.pos_x, l.pos_z);
  turn_toward(h, b);
  if (fabsf(b) >= 0.34906578f) return;
  set(h, d <= 2.4f ? INPUT_WALK_SLOW : INPUT_FORWARD);
  // Something in the way: sidestep toward the free diagonal.
  if (probe_solid(h, 0.6f, 0.0f, 1.0f)) {
    if (!probe_solid(h, 0.6f, -0.785398f, 1.0f))
      set(h, INPUT_STRAFE_LEFT);
    else if (!probe_solid(h, 0.6f, 0.785398f, 1.0f))
      set(h, INPUT_STRAFE_RIGHT);
  }
}

void throw_at_point(int i, const MapPoint &route) {
  Human &h = humans[i];
  h.input = 0;
  if (current_weapon(h) != WEAPON_GRENADE) {
    if (h.weapon[(h.slot & 1) ^ 1] == WEAPON_GRENADE)
      h.input = INPUT_SWITCH_WEAPON;
    else
      go_to_point(i, route.value_b);  // nothing to throw: skip the point
  }
  const MapPoint *p = current_point(h);
  if (!p) return;
  float b = bearing(h, p->x, p->z);
  turn_toward(h, b);
  float e = wrapped(angle_of(ground_distance(h, p->x, p->z), h.pos_y + EYE - p->y) -
                    (h.tilt + h.pitch + HALF_PI));
  pitch_toward(h, e);
  if (fabsf(b) < 0.026179934f && fabsf(e) < 0.026179934f && current_weapon(h) == WEAPON_GRENADE) {
    set(h, INPUT_FIRE);
    go_to_point(i, p->value_b);
  }
}

void walk_route(int i, const MapPoint &p) {
  Human &h = humans[i];
  int code = p.value_a;
  float d = ground_distance(h, p.x, p.z);
  if (d > ARRIVED) {
    // Turn on the spot and set off only when nearly facing the point; a runner sets off
    // while still turning.
    h.input = 0;
    float b = bearing(h, p.x, p.z);
    if (b < -0.008726644f) set(h, INPUT_TURN_LEFT);
    if (b > 0.008726644f) set(h, INPUT_TURN_RIGHT);
    if (code == ROUTE_WALK) {
      if (fabsf(b) < 0.10471974f) set(h, INPUT_WALK_SLOW);
    } else if (code == ROUTE_RUN || code == ROUTE_CHARGE) {
      if (fabsf(b) < 0.87266445f) set(h, INPUT_FORWARD);
    } else if (fabsf(b) < 0.069813155f) {
      set(h, INPUT_WALK_SLOW);
    }
    return;
  }
  switch (code) {
    case ROUTE_GUARD: guard_glances(h, p); break;
    case ROUTE_WALK:
    case ROUTE_RUN:
    case ROUTE_CHARGE: go_to_point(i, p.value_b); break;
    case ROUTE_WAIT: {
      float dh = wrapped(p.heading - h.yaw);
      if (dh < -0.043633223f) set(h, INPUT_TURN_LEFT);
      if (dh > 0.043633223f) set(h, INPUT_TURN_RIGHT);
      if (++ai_wait_count[i] >= 166) go_to_point(i, p.value_b);
      break;
    }
    case ROUTE_GUARD_UNTIL_ALERT:
      guard_glances(h, p);
      if (ai_wait_count[i] != 0) go_to_point(i, p.value_b);
      break;
    default: break;
  }
}

}  // namespace

void route_step(int i) {
  Human &h = humans[i];
  const MapPoint *p = current_point(h);
  if (p && p->type == POINT_BRANCH) {
    go_to_point(i, fork_choice(*p));
    p = current_point(h);
  }
  if (!p || p->type != POINT_ROUTE) return;
  if (p->value_a == ROUTE_FOLLOW)
    follow(i, *p);
  else if (p->value_a == ROUTE_THROW)
    throw_at_point(i, *p);
  else
    walk_route(i, *p);
}

void return_to_post(int i) {
  Human &h = humans[i];
  if (ai_return_count[i] <= 0) return;
  h.input = 0;
  ai_return_count[i]--;
  if (ground_distance(h, ai_post_x[i], ai_post_z[i]) < 0.35f) {
    ai_return_count[i] = 0;
    return;
  }
  float b = bearing(h, ai_post_x[i], ai_post_z[i]);
  turn_toward(h, b);
  if (fabsf(b) >= 0.034906577f) return;
  set(h, INPUT_FORWARD);
  if (chance(2)) {
    bool left = probe_solid(h, 0.5f, -1.0471973f, 1.0f);
    bool right = probe_solid(h, 0.5f, 1.0471973f, 1.0f);
    if (left && !right) set(h, INPUT_STRAFE_RIGHT);
    if (right && !left) set(h, INPUT_STRAFE_LEFT);
  }
}

void step_over_check(int i) {
  Human &h = humans[i];
  if ((vond_rand() & 15) != 0 || !has(h, INPUT_FORWARD | INPUT_WALK_SLOW)) return;
  Vec3 a{h.pos_x, 0.0f, h.pos_z};
  Vec3 b{h.pos_x + 0.42f * sinf(h.yaw), 0.0f, h.pos_z + 0.42f * cosf(h.yaw)};
  if (low_obstacle(a, b, h.pos_y)) set(h, INPUT_JUMP);
}

void stuck_check(int i) {
  Human &h = humans[i];
  if (!chance(28) || !has(h, INPUT_FORWARD | INPUT_WALK_SLOW)) return;
  if (sqrtf(h.vel_x * h.vel_x + h.vel_z * h.vel_z) <= 0.01f) return;
  float dx = h.pos_x - ai_last_x[i], dy = h.pos_y - ai_last_y[i], dz = h.pos_z - ai_last_z[i];
  if (sqrtf(dx * dx + dy * dy + dz * dz) >= 0.005f) return;
  // Pushing but not moving: back off or sidestep, perhaps jump, and turn away.
  clear(h, INPUT_FORWARD | INPUT_WALK_SLOW);
  if (chance(2)) set(h, INPUT_BACKWARD);
  if (chance(2)) set(h, chance(2) ? INPUT_STRAFE_LEFT : INPUT_STRAFE_RIGHT);
  if (chance(3)) set(h, INPUT_JUMP);
  set(h, chance(2) ? INPUT_TURN_LEFT : INPUT_TURN_RIGHT);
}

void combat_movement(int i, float target_distance) {
  Human &h = humans[i];
  int state = ai_state[i];
  if (state == AI_ENGAGE_NEAR && current_action(h) == ROUTE_CHARGE) {
    // The charge step sets the movement later in this frame; the aim sets the turns.
    if (chance(6)) clear(h, INPUT_FIRE);
    h.input &= (uint16_t)0xFF00;
    return;
  }
  random_release(h, state);
  if (state == AI_ENGAGE_NEAR) {
    if (chance(80)) set(h, INPUT_FORWARD);
    if (chance(90)) set(h, INPUT_BACKWARD);
    if (chance(70)) set(h, INPUT_STRAFE_LEFT);
    if (chance(70)) set(h, INPUT_STRAFE_RIGHT);
    if (target_distance < 2.0f) {
      clear(h, INPUT_FORWARD);
      if (chance(70)) set(h, INPUT_BACKWARD);
    }
  } else {
    if (chance(120)) set(h, INPUT_FORWARD);
    if (chance(150)) set(h, INPUT_BACKWARD);
    if (chance(130)) set(h, INPUT_STRAFE_LEFT);
    if (chance(130)) set(h, INPUT_STRAFE_RIGHT);
  }
  // Ledges: no ground 0.2 out and 0.2 down means a drop; move the other way.
  bool check = chance(3);
  if (!check && !has(h, INPUT_FORWARD | INPUT_BACKWARD | INPUT_STRAFE_LEFT | INPUT_STRAFE_RIGHT))
    return;
  if (chance(2)) {
    if (!probe_solid(h, 0.2f, 0.0f, -0.2f)) {
      clear(h, INPUT_FORWARD);
      set(h, INPUT_BACKWARD);
    }
    if (!probe_solid(h, 0.2f, PI, -0.2f)) {
      clear(h, INPUT_BACKWARD);
      set(h, INPUT_FORWARD);
    }
  } else {
    if (!probe_solid(h, 0.2f, -HALF_PI, -0.2f)) {
      clear(h, INPUT_STRAFE_LEFT);
      set(h, INPUT_STRAFE_RIGHT);
    }
    if (!probe_solid(h, 0.2f, HALF_PI, -0.2f)) {
      clear(h, INPUT_STRAFE_RIGHT);
      set(h, INPUT_STRAFE_LEFT);
    }
  }
}

void charge_step(int i) {
  Human &h = humans[i];
  const MapPoint *p = current_point(h);
  if (p) {
    if (ground_distance(h, p->x, p->z) > ARRIVED) {
      // Toward the point relative to the facing the aim holds on the target.
      float b = bearing(h, p->x, p->z), ab = fabsf(b);
      if (ab <= 0.9817475f)
        set(h, INPUT_FORWARD);
      else if (ab >= 2.1598444f)
        set(h, INPUT_BACKWARD);
      if (b >= -2.5525436f && b <= -0.5890485f)
        set(h, INPUT_STRAFE_LEFT);
      else if (b >= 0.5890485f && b <= 2.5525436f)
        set(h, INPUT_STRAFE_RIGHT);
    } else {
      go_to_point(i, p->value_b);
      for (int k = 0; k < 2; k++) {
        const MapPoint *q = current_point(h);
        if (!q || q->type != POINT_BRANCH) break;
        h.ai_point = (int16_t)fork_choice(*q);
      }
    }
  }
  if ((vond_rand() & 7) == 0) {
    Vec3 a{h.pos_x, 0.0f, h.pos_z};
    Vec3 b{h.pos_x + 8.0f * h.vel_x, 0.0f, h.pos_z + 8.0f * h.vel_z};
    if (low_obstacle(a, b, h.pos_y)) set(h, INPUT_JUMP);
  }
}

}  // namespace ai
