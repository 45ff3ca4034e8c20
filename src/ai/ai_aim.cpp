// ai_aim.cpp — the fighting side of a driven person: where it aims (with lead for a
// moving target and an arc for a grenade), how often it corrects its aim and pulls the
// trigger by skill, when it reloads, switches or drops a weapon, what it does unarmed,
// and how the melee creature hunts and bites.
#include "ai/ai_internal.h"

namespace ai {

namespace {

constexpr float DEG_TENTH = 0.0017453289f;

// Firing tolerance by scope (none, low power, sniper) and per unit of aim slack.
const float near_tolerance[3] = {0.13962631f, 0.10471974f, 0.069813155f};
const float far_tolerance[3] = {0.069813155f, 0.052359868f, 0.034906577f};
constexpr float NEAR_SLACK = 0.008726644f, FAR_SLACK = 0.0034906578f;

// Lead factor of the melee creature by its kind number modulo 4.
const float melee_lead[4] = {0.13f, 0.1f, 0.17f, 0.05f};

unsigned rounds_in_other_slot(const Human &h) {
  int other = (h.slot & 1) ^ 1;
  return (unsigned)h.mag[other] + (unsigned)h.spare[other];
}

void ammo_check_fight(int i) {
  Human &h = humans[i];
  int s = h.slot & 1;
  unsigned m = h.mag[s], p = h.spare[s];
  if (m != 0 || (vond_rand() & 7) != 1) return;
  bool reload = false;
  if (p > 0) {
    int r = vond_rand();
    reload = ai_state[i] == AI_ENGAGE_NEAR ? (r & 3) <= 2 : r % 5 <= 3;
  }
  if (reload)
    set(h, INPUT_RELOAD);
  else if (rounds_in_other_slot(h) > 0)
    set(h, INPUT_SWITCH_WEAPON);
  else if (p == 0)
    set(h, INPUT_DROP_WEAPON);
}

}  // namespace

float aim_and_fire(int i, float target_distance) {
  Human &h = humans[i];
  const Human &t = humans[ai_target[i]];
  bool near = ai_state[i] == AI_ENGAGE_NEAR;
  const AiSkill &sk = ai_skill_table[h.skill];
  int weapon = current_weapon(h);
  float ax = t.pos_x, ay = t.pos_y, az = t.pos_z;
  if (weapon == WEAPON_GRENADE) {
    // Thrown high over a far target, low at a close one.
    ay += (target_distance - 20.0f) * (near ? 0.12f : 0.4f);
  } else {
    float lead = near ? 1.5f : 0.12f * target_distance;
    ax += lead * t.vel_x;
    az += lead * t.vel_z;
  }
  float b = bearing(h, ax, az);
  int odds = sk.steer_odds + (near ? 1 : 2);
  if (vond_rand() % odds != 0) turn_toward(h, b);
  float e = wrapped(angle_of(ground_distance(h, ax, az), h.pos_y - ay) -
                    (h.tilt + h.pitch + HALF_PI));
  if (vond_rand() % odds != 0) pitch_toward(h, e);

  int scope = spec_of(weapon).scope;
  if (scope < 0 || scope > 2) scope = 0;
  float tolerance = near ? near_tolerance[scope] + (float)sk.aim_slack * NEAR_SLACK
                         : far_tolerance[scope] + (float)sk.aim_slack * FAR_SLACK;
  if (near && current_action(h) == ROUTE_CHARGE) tolerance *= 1.5f;
  if (fabsf(b) + fabsf(e) < tolerance) {
    int r = vond_rand();
    if (r % (near ? sk.fire_odds : sk.fire_odds + 1) == 1) set(h, INPUT_FIRE);
  }
  return b;
}

void ammo_check_calm(int i) {
  Human &h = humans[i];
  int s = h.slot & 1;
  if (h.mag[s] != 0) return;
  if (h.spare[s] > 0)
    set(h, INPUT_RELOAD);
  else if (current_weapon(h) != ITEM_PISTOL)
    set(h, INPUT_DROP_WEAPON);
}

void ammo_check_alert(int i) {
  Human &h = humans[i];
  int s = h.slot & 1;
  unsigned m = h.mag[s], p = h.spare[s];
  if (m != 0 || !chance(10)) return;
  if (p > 0 && vond_rand() % 5 <= 3)
    set(h, INPUT_RELOAD);
  else if (rounds_in_other_slot(h) > 0)
    set(h, INPUT_SWITCH_WEAPON);
  else if (p == 0 && current_weapon(h) != ITEM_PISTOL)
    set(h, INPUT_DROP_WEAPON);
}

void weapon_handling(int i) {
  Human &h = humans[i];
  bool near = ai_state[i] == AI_ENGAGE_NEAR;
  ammo_check_fight(i);
  int weapon = current_weapon(h);
  if ((near && weapon == GUN_SINGLE) || (!near && weapon == GUN_AUTO)) set(h, INPUT_FIRE_MODE);
  if (weapon == WEAPON_GRENADE && chance(near ? 100 : 66) && rounds_in_other_slot(h) > 0)
    set(h, INPUT_SWITCH_WEAPON);
  if (weapon == 0 && person_class(h.kind) != CLASS_MELEE) {
    const Human &t = humans[ai_target[i]];
    if (current_weapon(t) != 0) {
      // Bare hands against a gun: stop, look up and now and then back away.
      clear(h, INPUT_FORWARD | INPUT_LOOK_DOWN);
      set(h, INPUT_LOOK_UP);
    } else {
      ai_state[i] = AI_ALERT;
      clear(h, INPUT_LOOK_UP);
      set(h, INPUT_LOOK_DOWN);
    }
    if (chance(80)) set(h, INPUT_BACKWARD);
  }
}

void melee_override(int i) {
  Human &h = humans[i];
  // The creature only prowls forward at a walk and bites through its own timer.
  clear(h, INPUT_BACKWARD | INPUT_STRAFE_LEFT | INPUT_STRAFE_RIGHT | INPUT_FIRE);
  if (has(h, INPUT_FORWARD)) {
    clear(h, INPUT_FORWARD);
    set(h, INPUT_WALK_SLOW);
  }
  clear(h, INPUT_LOOK_UP | INPUT_LOOK_DOWN);
  int state = ai_state[i];
  if (state != AI_ENGAGE_NEAR && state != AI_ENGAGE_FAR) {
    if (h.pitch < -1.082104f) set(h, INPUT_LOOK_UP);
    if (h.pitch > -1.0122907f) set(h, INPUT_LOOK_DOWN);
    return;
  }
  clear(h, INPUT_TURN_LEFT | INPUT_TURN_RIGHT);
  if (h.pitch < -0.24434605f) set(h, INPUT_LOOK_UP);
  if (h.pitch > -0.17453289f) set(h, INPUT_LOOK_DOWN);
  if (!valid_person(ai_target[i])) return;
  Human &t = humans[ai_target[i]];

  // Hunt: head for where the victim will be, lunging when close and well lined up.
  float h_dist = ground_distance(h, t.pos_x, t.pos_z);
  float lead = (h_dist * 28.571428f < 180.0f ? h_dist * 28.571428f : 180.0f) *
               melee_lead[((h.kind % 4) + 4) % 4];
  float b = bearing(h, t.pos_x + 2.0f * lead * t.vel_x, t.pos_z + 2.0f * lead * t.vel_z);
  if (b < 0.0f && !chance(6)) set(h, INPUT_TURN_LEFT);
  if (b > 0.0f && !chance(6)) set(h, INPUT_TURN_RIGHT);
  if (fabsf(b) < 0.43633223f) {
    if (fabsf(b) < 0.26179934f && h_dist < 2.4f && h.fire_cooldown < 20) {
      clear(h, INPUT_WALK_SLOW);
      set(h, INPUT_FORWARD);
    } else {
      set(h, INPUT_WALK_SLOW);
    }
  }

  // Strike: the victim is held, pulled in front of the jaws and shaken.
  if (h.pitch > -0.34906578f && h_dist < 0.9f && fabsf(h.pos_y - t.pos_y) < 1.0f &&
      fabsf(bearing(h, t.pos_x, t.pos_z)) < (0.9f - h_dist) * 0.5235987f + 0.34906578f) {
    t.vel_x *= 0.1f;
    t.vel_z *= 0.1f;
    t.vel_y *= 0.8f;
    float vx = h.pos_x + 0.5f * sinf(h.yaw) - t.pos_x;
    float vz = h.pos_z + 0.5f * cosf(h.yaw) - t.pos_z;
    float a = angle_of(vx, vz), len = sqrtf(vx * vx + vz * vz);
    float m = len < 0.042f ? len : 0.042f;
    t.vel_x += m * sinf(a);
    t.vel_z += m * cosf(a);
    t.pitch += (float)(vond_rand() % 61 - 30) * DEG_TENTH;
    t.yaw += (float)(vond_rand() % 61 - 30) * DEG_TENTH;
  }

  h.fire_cooldown--;
  if (h.fire_cooldown <= 0) {
    set(h, INPUT_FIRE);
    h.fire_cooldown = 50;
  }
}

}  // namespace ai
