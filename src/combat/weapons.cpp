// weapons.cpp — a person's weapon handling (firing, throwing, reloading, switching, fire
// mode, spread) and the bullets with their hits on persons, objects and blocks.
#include "combat/weapons.h"

#include <cmath>

#include "base/random.h"
#include "base/settings.h"
#include "base/view.h"
#include "combat/effects.h"
#include "combat/human.h"
#include "resources/sound.h"
#include "world/block_map.h"
#include "world/collision.h"
#include "world/points.h"
#include "world/vec3.h"

// Pool of flying bullets; a slot whose life is 0 is free, and fire_bullet reuses the lowest such
// slot.
Bullet bullets[BULLET_COUNT];
// Player statistics: shots_fired counts the player's trigger pulls, hits and head_shots count
// bullets marked stat 1, and kills counts any marked bullet that takes a victim from above zero to
// zero or below.
int16_t shots_fired, hits, head_shots, kills;
// Counted like hits and head_shots, but for shotgun pellets marked stat 2.
int32_t pellet_hits, pellet_head_shots;

namespace {

const float DEG = 0.017453289f;
const float SPREAD_STEP = 0.0026179939f;  // 0.15 degrees

// One spread draw: whole steps of 0.15 degrees in -r..r.
float spread_draw(int r) { return (float)(vond_rand() % (2 * r + 1) - r) * SPREAD_STEP; }

// A point given in hundredths relative to the eye line, carried by the person's pose.
Vec3 body_point(const Human &h, const int16_t rel[3]) {
  // Hundredths become units, e.g. {0, -20, 50} gives (0, -0.2, 0.5); pitch is applied before the
  // 1.6 lift, so the point swings about a pivot 1.6 above the feet, then tilt and yaw turn it
  // about the feet.
  Vec3 m = {rel[0] * 0.01f, rel[1] * 0.01f, rel[2] * 0.01f};
  vec3_rotate_euler(&m, 0.0f, h.pitch, 0.0f);
  m.y += 1.6f;
  vec3_rotate_euler(&m, 0.0f, h.tilt, h.yaw);
  return Vec3{h.pos_x + m.x, h.pos_y + m.y, h.pos_z + m.z};
}

// The range check keeps a negative or too large kind from indexing person_kinds.
int kind_class_of(const Human &h) {
  return (h.kind >= 0 && h.kind < PERSON_KIND_COUNT) ? person_kinds[h.kind].kind_class
                                                    : (int)CLASS_NORMAL;
}

// Precondition set by handle_weapon: the person is ready, has a round in the magazine and no
// cooldown; this spends the round and emits sound, noise, flash, bullets, casing and recoil.
void fire_gun(int i, int w) {
  Human &h = humans[i];
  const WeaponSpec &spec = weapon_specs[w];
  bool is_player = i == player_index;

  // Hip-firing a sniper rifle is inaccurate.
  if (spec.scope == 2 && is_player && zoom_on == 0) h.aim_spread = 20;

  h.mag[h.slot]--;
  // handle_weapon decrements before its fire check, so an interval of N fires every N frames, e.g.
  // 3 fires on frames f, f+3, f+6.
  h.fire_cooldown = (int8_t)spec.shot_interval;

  Vec3 m = body_point(h, spec.muzzle);
  play_sound_at(m.x, m.y, m.z, spec.sound_clip, (int8_t)spec.sound_volume);
  if (spec.silenced == 0) {
    // Source team + 1 keeps the shooter's own team from hearing it; an unsilenced shot carries 12
    // units, a silenced one 3.
    post_noise(m.x, m.y, m.z, 12.0f, (uint8_t)(h.team + 1));
    emit_muzzle_flash(m.x, m.y, m.z, spec.damage);
  } else {
    post_noise(m.x, m.y, m.z, 3.0f, (uint8_t)(h.team + 1));
    emit_silenced_flash(m.x, m.y, m.z);
  }

  // Unit aim vector; yaw 0 and pitch 0 give (0, 0, 1), along +z.
  float aim[3] = {sinf(h.yaw) * cosf(h.pitch), sinf(h.pitch), cosf(h.yaw) * cosf(h.pitch)};
  emit_muzzle_smoke(m.x, m.y, m.z, spec.damage, aim);
  emit_muzzle_smoke_fast(m.x, m.y, m.z, spec.damage, aim);

  // Spread radius in 0.15 degree steps, e.g. r = 4 draws one of -4..4, up to 0.6 degrees off; yaw
  // and pitch get independent draws.
  int r = h.move_spread + h.aim_spread;
  // Bullets start at the eye, 1.9 above the feet; the muzzle point only places the effects.
  float ex = h.pos_x, ey = h.pos_y + 1.9f, ez = h.pos_z;
  if (w != WEAPON_SHOTGUN) {
    float dp = spread_draw(r);
    float dy = spread_draw(r);
    int b = fire_bullet(ex, ey, ez, h.yaw + dy, h.pitch + dp, spec.bullet_speed, BULLET_LIFE,
                        spec.damage, spec.penetration, h.team);
    // The shot counts even when the pool was full and fire_bullet returned -1.
    if (is_player) {
      shots_fired++;
      if (b >= 0) bullets[b].stat = 1;
    }
  } else {
    // Six pellets spiralling out to a ring of about 2.5 degrees around the aim.
    int damage = (int)(spec.damage * 0.2666667f);
    float s_yaw = spread_draw(r);
    float s_pitch = spread_draw(r);
    // Start radius 0..9 hundredths of a degree; theta is a random whole degree.
    float rho = (float)(vond_rand() % 10) * 0.00017453288f;
    float theta = (float)(vond_rand() % 360) * DEG;
    int b = fire_bullet(ex, ey, ez, h.yaw + s_yaw + cosf(theta) * rho,
                        h.pitch + s_pitch + sinf(theta) * rho, spec.bullet_speed, BULLET_LIFE,
                        damage, spec.penetration, h.team);
    if (is_player) {
      shots_fired++;
      if (b >= 0) bullets[b].stat = 2;
    }
    // Each further pellet widens rho by 0.70, 0.62, 0.54, 0.46 then 0.38 degrees (2.7 in all) and
    // turns theta by 80..159 degrees; the last three fly one speed lower, and only the first
    // counts in shots_fired.
    for (int k = 0; k < 5; k++) {
      rho += 0.0122173f - (float)k * 0.0013962631f;
      theta += (float)(vond_rand() % 80) * DEG + 1.3962631f;
      int speed = k >= 2 ? spec.bullet_speed - 1 : spec.bullet_speed;
      b = fire_bullet(ex, ey, ez, h.yaw + s_yaw + cosf(theta) * rho,
                      h.pitch + s_pitch + sinf(theta) * rho, speed, BULLET_LIFE, damage,
                      spec.penetration, h.team);
      if (is_player && b >= 0) bullets[b].stat = 2;
    }
  }

  // The spent casing.
  Vec3 e = body_point(h, spec.eject);
  // Casing jitter of -0.02..0.02 in 0.001 steps, forward and up.
  float jitter_forward = (float)(vond_rand() % 41 - 20) * 0.001f;
  float jitter_up = (float)(vond_rand() % 41 - 20) * 0.001f;
  // Eject velocity in the weapon's frame, turned by tilt + pitch and yaw; the person's horizontal
  // velocity is then added so the casing leaves with the shooter.
  Vec3 v = {spec.eject_side * 0.012f, spec.eject_up * 0.012f + jitter_up, jitter_forward};
  vec3_rotate_euler(&v, 0.0f, h.tilt + h.pitch, h.yaw);
  float vel[3] = {v.x + h.vel_x, v.y, v.z + h.vel_z};
  emit_casing(e.x, e.y, e.z, spec.damage, vel);

  // Recoil.
  if (spec.scope == 2) {
    // Scope 2 kicks the view up 2.4..3.6 degrees and sideways up to 0.6 degrees, and lifts the
    // weapon 4 degrees.
    h.pitch += ((float)(vond_rand() % 13 - 6) * 0.1f + 3.0f) * DEG;
    h.yaw += (float)(vond_rand() % 13 - 6) * 0.0017453289f;
    h.weapon_kick = 0.06981317f;
  } else if (spec.scope == 1 && is_player && zoom_on == 1) {
    // Zoomed scope 1 on the player kicks up 1.2..2.0 degrees and sideways up to 0.4 degrees.
    h.pitch += ((float)(vond_rand() % 9 - 4) * 0.1f + 1.6f) * DEG;
    h.yaw += (float)(vond_rand() % 9 - 4) * 0.0017453289f;
    h.weapon_kick = spec.kick * 0.0087266f;
  } else {
    // Otherwise recoil widens aim_spread by kick; handle_weapon decays it one step per frame
    // toward spread_min. weapon_kick is kick in half degrees.
    h.aim_spread = (int8_t)(h.aim_spread + spec.kick);
    h.weapon_kick = spec.kick * 0.0087266f;
  }
}

// Same preconditions as fire_gun; the projectile leaves from the eye, a grenade with speed 0.8 and
// life 100, anything else with 2.0 and 60, and a grenade raises the weapon 20 degrees.
void throw_weapon(int i, int w) {
  Human &h = humans[i];
  const WeaponSpec &spec = weapon_specs[w];
  h.mag[h.slot]--;
  h.fire_cooldown = (int8_t)spec.shot_interval;
  play_sound_at(h.pos_x, h.pos_y, h.pos_z, spec.sound_clip, (int8_t)spec.sound_volume);
  int r = h.move_spread + h.aim_spread;
  float dp = spread_draw(r);
  float dy = spread_draw(r);
  bool grenade = w == WEAPON_GRENADE;
  int g = throw_projectile(h.pos_x, h.pos_y + 1.9f, h.pos_z, h.yaw + dy, h.pitch + dp,
                           grenade ? 0.8f : 2.0f, grenade ? 100 : 60, 1, w);
  if (g >= 0 && i == player_index) projectiles[g].by_player = 1;
  h.weapon_kick = grenade ? 0.34906584f : spec.kick * 0.0087266f;
  // The last grenade has left the hand.
  if (grenade && h.spare[h.slot] == 0) h.weapon[h.slot] = 0;
}

// The weapon in hand; ids outside the table count as an empty hand.
int weapon_in_hand(const Human &h) {
  // Masking keeps the index within the two weapon entries.
  int slot = h.slot & 1;
  int w = h.weapon[slot];
  return (w >= 0 && w < WEAPON_COUNT) ? w : 0;
}

}  // namespace

// Per-frame weapon step in a fixed order: cooldown, firing, grenade refill, reload start and
// finish, switch start and progress, fire mode, spread decay. state_timer is read here but not
// advanced.
void handle_weapon(int i) {
  if (i < 0 || i >= HUMAN_COUNT) return;
  Human &h = humans[i];
  // Free, dead and dying persons skip everything, spread decay included.
  if (h.state != HUMAN_READY && h.state != HUMAN_RELOADING && h.state != HUMAN_SWITCHING)
    return;
  h.slot &= 1;
  bool fire = (h.input & INPUT_FIRE) != 0;

  if (h.fire_cooldown > 0) h.fire_cooldown--;

  int w = weapon_in_hand(h);
  bool thrown = w == WEAPON_GRENADE || w == WEAPON_LAUNCHER;
  // Guns fire only from HUMAN_READY, so a reload or switch blocks the trigger.
  if (fire && w != 0 && !thrown && h.state == HUMAN_READY && h.mag[h.slot] > 0 &&
      h.fire_cooldown == 0)
    fire_gun(i, w);

  if (thrown) {
    if (fire && h.state == HUMAN_READY && h.mag[h.slot] > 0 && h.fire_cooldown == 0)
      throw_weapon(i, w);
    // Grenades need no reload: the next one is in the hand at once.
    if (weapon_in_hand(h) == WEAPON_GRENADE && h.mag[h.slot] == 0 && h.spare[h.slot] > 0) {
      h.spare[h.slot]--;
      h.mag[h.slot]++;
    }
  }

  // Recomputed because a throw can have emptied the hand.
  w = weapon_in_hand(h);
  // Reload needs spare rounds but not a partly empty magazine.
  if ((h.input & INPUT_RELOAD) && w != 0 && h.state == HUMAN_READY && h.spare[h.slot] > 0) {
    h.state = HUMAN_RELOADING;
    h.state_timer = 0;
  }

  if (h.state == HUMAN_RELOADING) {
    h.weapon_kick = -0.34906584f;  // held 20 degrees low
    const WeaponSpec &spec = weapon_specs[w];
    // Example with mag_size 30: spare 45 gives mag 30, spare 15; spare 20 gives mag 20, spare 0.
    if (h.state_timer >= spec.reload_time) {
      // Rounds still in the magazine are lost with it.
      if (h.spare[h.slot] >= spec.mag_size) {
        h.mag[h.slot] = (uint8_t)spec.mag_size;
        h.spare[h.slot] = (uint8_t)(h.spare[h.slot] - spec.mag_size);
      } else {
        h.mag[h.slot] = h.spare[h.slot];
        h.spare[h.slot] = 0;
      }
      h.state = HUMAN_READY;
      h.state_timer = 0;
    }
  }

  if ((h.input & INPUT_SWITCH_WEAPON) && h.state == HUMAN_READY) {
    h.state = HUMAN_SWITCHING;
    h.state_timer = 0;
    // The slot flips at once, so the incoming weapon is the one in hand during the switch; the
    // player's zoom is dropped.
    h.slot = (int8_t)(1 - h.slot);
    if (i == player_index) zoom_on = 0;
  }

  if (h.state == HUMAN_SWITCHING) {
    // Kick runs from -20 degrees at timer 0 to 0 at timer 10, e.g. -10 at 5; the switch ends at
    // 10.
    h.weapon_kick = (2.0f * h.state_timer - 20.0f) * DEG;  // brought up from 20 degrees low
    if (h.state_timer >= 10) {
      h.state = HUMAN_READY;
      h.state_timer = 0;
    }
  }

  if (h.input & INPUT_FIRE_MODE) {
    // Swaps ids 4 and 16 in the current slot on every frame the bit is set, in any live state;
    // other ids are untouched.
    if (h.weapon[h.slot] == 4)
      h.weapon[h.slot] = 16;
    else if (h.weapon[h.slot] == 16)
      h.weapon[h.slot] = 4;
  }

  // Spread shrinks one step per frame within the current weapon's limits, e.g. 12 with limits
  // 2..30 becomes 11.
  const WeaponSpec &spec = weapon_specs[weapon_in_hand(h)];
  int spread = h.aim_spread - 1;
  if (spread < spec.spread_min) spread = spec.spread_min;
  if (spread > spec.spread_max) spread = spec.spread_max;
  h.aim_spread = (int8_t)spread;
}

// Takes the lowest free slot and returns its index, or -1 when all are flying; speed, life,
// penetration and team are stored as signed bytes, damage as an unsigned byte. last_hit -1 lets
// any person be hit first, and stat 0 leaves the bullet uncounted until the caller marks it.
int fire_bullet(float x, float y, float z, float yaw, float pitch, int speed, int life,
                int damage, int penetration, int team) {
  for (int k = 0; k < BULLET_COUNT; k++) {
    Bullet &b = bullets[k];
    if (b.life != 0) continue;
    b.x = x; b.y = y; b.z = z;
    b.yaw = yaw; b.pitch = pitch;
    b.speed = (int8_t)speed;
    b.life = (int8_t)life;
    b.damage = (uint8_t)damage;
    b.penetration = (int8_t)penetration;
    b.last_hit = -1;
    b.team = (int8_t)team;
    b.stat = 0;
    return k;
  }
  return -1;
}

// ---------------------------------------------------------------------------------------
// Bullets

namespace {

// Zone ids index zones, ordered by height above the feet.
enum { ZONE_LEGS, ZONE_BODY, ZONE_HEAD };

struct Zone {
  float radius, low, high;
  int8_t victim_spread;
  float knock;
  int8_t volume;
  float noise_radius;
  float drops_per_damage;
  float splat_ray_through, splat_ray;  // penetration >= 1 / else
  float splat_size;
  int splat_alpha;  // added to damage / 2
  int splat_delay;
  float damage_kept;
};

// Stacked cylinders about the feet axis: legs 0..1.05 (radius 0.26), body 1.05..1.75 (0.24), head
// 1.75..2.04 (0.15); a bullet passing through keeps 70, 60 or 50 percent of its damage.
const Zone zones[3] = {
  {0.26f, 0.0f, 1.05f, 8, 0.7f, 65, 4.0f, 0.049f, 8, 6, 0.2f, -121, 150, 0.7f},
  {0.24f, 1.05f, 1.75f, 10, 0.8f, 70, 5.0f, 0.07f, 10, 7, 0.25f, -116, 160, 0.6f},
  {0.15f, 1.75f, 2.04f, 15, 0.6f, 75, 6.0f, 0.14f, 12, 8, 0.3f, -111, 170, 0.5f},
};

// For damage 40: legs lose 28..33, body 40..47, head 80..95.
int zone_health_lost(int zone, int damage) {
  switch (zone) {
    case ZONE_LEGS: return vond_rand() % 6 + (int)(damage * 0.7f);
    case ZONE_BODY: return damage + (vond_rand() & 7);
    default: return 2 * damage + (vond_rand() & 15);
  }
}

// Whole degrees truncated toward zero; -180 is turned into 180 because hit_from uses -180 for no
// hit.
int16_t heading_degrees(float a) {
  wrap_angle(&a);
  int deg = (int)(a * 57.29579f);
  return (int16_t)(deg <= -180 ? 180 : deg);
}

// Blood on the wall behind the victim, along the line of flight.
void blood_splat(const Bullet &b, const Zone &z, const float s[3]) {
  // A bullet that can pass through casts a longer ray for the splat.
  float ray = b.penetration >= 1 ? z.splat_ray_through : z.splat_ray;
  Vec3 from = {b.x, b.y, b.z};
  Vec3 to = {b.x + s[0] * ray, b.y + s[1] * ray, b.z + s[2] * ray};
  Vec3 hit;
  int f = segment_first_hit(from, to, &hit);
  if (f < 0) return;
  // Pulled 0.04 back along the flight so the splat lies in front of the face.
  float point[3] = {hit.x - s[0] * 0.04f, hit.y - s[1] * 0.04f, hit.z - s[2] * 0.04f};
  float angle = (float)(vond_rand() % 360);  // whole numbers taken as radians
  place_wall_splat(point, nullptr, face_normal[f / 6][f % 6], angle,
                   b.damage * 0.006f + z.splat_size, 0.0f, b.damage / 2 + z.splat_alpha, -1,
                   TEX_BLOOD, -1, z.splat_delay);
}

// A bullet in zone `zone` of person j. Returns true when the bullet stops there.
bool hit_person(Bullet &b, int j, int zone, const float s[3]) {
  Human &v = humans[j];
  const Zone &z = zones[zone];
  // Robots get no drops or splats and always stop the bullet.
  bool robot = kind_class_of(v) == CLASS_ROBOT;

  if (settings.blood_enabled) {
    emit_blood_puff(b.x, b.y, b.z, s, zone == ZONE_HEAD);
    if (!robot) {
      int drops = (int)(b.damage * z.drops_per_damage);
      for (int k = 0; k < drops; k++) emit_blood_drop(b.x, b.y, b.z);
      if (b.damage > 32 || vond_rand() % 2 == 0) blood_splat(b, z, s);
    }
  } else {
    emit_dust_puff(b.x, b.y, b.z, s);
  }

  // The health before the hit lets a kill count only on the hit that crosses zero.
  int before = v.health;
  v.health = (int16_t)(v.health - zone_health_lost(zone, b.damage));
  // Spread is set, not added; knock sets horizontal velocity along the flight, e.g. body 0.8 times
  // the 0.25 step gives 0.2.
  v.aim_spread = z.victim_spread;
  v.vel_x = s[0] * z.knock;
  v.vel_z = s[2] * z.knock;

  play_sound_at(b.x, b.y, b.z, 5, z.volume);
  post_noise(b.x, b.y, b.z, z.noise_radius, 255);
  // Yaw plus pi points back along the bullet toward where it came from.
  v.hit_from = heading_degrees(b.yaw + 3.1415927f);

  if (b.stat == 1) {
    hits++;
    if (zone == ZONE_HEAD) head_shots++;
  } else if (b.stat == 2) {
    pellet_hits++;
    if (zone == ZONE_HEAD) pellet_head_shots++;
  }
  if (b.stat != 0 && before > 0 && v.health <= 0) kills++;

  // life 0 frees the slot and ends this bullet's sub-steps.
  if (b.penetration < 1 || robot) {
    b.life = 0;
    return true;
  }
  // Passing through spends one penetration; last_hit keeps the next sub-steps inside the same
  // person from hitting it again.
  b.damage = (uint8_t)(int)(b.damage * z.damage_kept);
  b.penetration--;
  b.last_hit = (int8_t)j;
  if (settings.blood_enabled) emit_blood_exit(b.x, b.y, b.z, s);
  return false;
}

// Persons and objects that a bullet's path of this frame can reach at all, in index order.
// Nothing moves while the bullets fly, so the sub-steps only need to look at these.
struct Candidates {
  int people[HUMAN_COUNT];
  int people_count;
  int objects[OBJECT_COUNT];
  int object_count;
};

// Once per bullet per frame: the path's box, widened 0.01, is grown by each target's reach; only
// live persons of another team and intact objects of a known kind are kept.
void gather_candidates(const Bullet &b, const float s[3], int speed, Candidates *c) {
  float lo[3], hi[3];
  const float from[3] = {b.x, b.y, b.z};
  for (int k = 0; k < 3; k++) {
    float to = from[k] + (float)speed * s[k];
    lo[k] = fminf(from[k], to) - 0.01f;  // room for the rounding of the sub-steps
    hi[k] = fmaxf(from[k], to) + 0.01f;
  }
  c->people_count = 0;
  for (int j = 0; j < HUMAN_COUNT; j++) {
    const Human &v = humans[j];
    if (v.state != HUMAN_READY && v.state != HUMAN_RELOADING && v.state != HUMAN_SWITCHING)
      continue;
    // Same team is never hit.
    if (v.team == b.team) continue;
    // The widest zone reaches 0.26 out and 2.04 up from the feet.
    if (v.pos_x < lo[0] - 0.27f || v.pos_x > hi[0] + 0.27f || v.pos_z < lo[2] - 0.27f ||
        v.pos_z > hi[2] + 0.27f || v.pos_y > hi[1] || v.pos_y < lo[1] - 2.05f)
      continue;
    c->people[c->people_count++] = j;
  }
  c->object_count = 0;
  for (int k = 0; k < OBJECT_COUNT; k++) {
    const PlacedObject &o = placed_objects[k];
    if (o.durability <= 0 || o.kind < 0 || o.kind >= OBJECT_KIND_COUNT) continue;
    // The bullet_objects radius plus the same 0.01 margin.
    float r = object_kinds[o.kind].size * 0.013f + 0.01f;
    if (o.x < lo[0] - r || o.x > hi[0] + r || o.y < lo[1] - r || o.y > hi[1] + r ||
        o.z < lo[2] - r || o.z > hi[2] + r)
      continue;
    c->objects[c->object_count++] = k;
  }
}

// People at the bullet. Returns true when the bullet stops in one.
bool bullet_people(Bullet &b, const float s[3], const Candidates &c) {
  for (int n = 0; n < c.people_count; n++) {
    int j = c.people[n];
    const Human &v = humans[j];
    if (j == b.last_hit) continue;
    float dx = b.x - v.pos_x, dz = b.z - v.pos_z;
    float d = sqrtf(dx * dx + dz * dz);
    float hgt = b.y - v.pos_y;
    // Zones are tried low to high and the first containing the point decides, so a person takes at
    // most one zone per sub-step.
    for (int zone = 0; zone < 3; zone++) {
      const Zone &z = zones[zone];
      // Example: d 0.2 and height 1.8 fall in no zone, since the head needs d below 0.15 and the
      // body a height below 1.75.
      if (d < z.radius && hgt >= z.low && hgt < z.high) {
        if (hit_person(b, j, zone, s)) return true;
        break;
      }
    }
  }
  return false;
}

// Objects never stop a bullet; one is hit again on every sub-step whose point stays within its
// radius.
void bullet_objects(Bullet &b, const float s[3], const Candidates &c) {
  for (int n = 0; n < c.object_count; n++) {
    PlacedObject &o = placed_objects[c.objects[n]];
    // Skips objects broken earlier in this frame's sub-steps.
    if (o.durability <= 0) continue;
    const ObjectKind &kind = object_kinds[o.kind];
    float dx = b.x - o.x, dy = b.y - o.y, dz = b.z - o.z;
    float radius = kind.size * 0.013f;
    if (!(sqrtf(dx * dx + dy * dy + dz * dz) <= radius)) continue;
    emit_object_chips(b.x, b.y, b.z, s, false);
    emit_object_chips(b.x, b.y, b.z, s, true);
    // Durability loses a quarter of the damage, truncated: 40 costs 10, 3 costs nothing.
    int dur = o.durability + (int)(b.damage * -0.25f);
    if (dur <= 0) {
      o.durability = -25;  // breaks and flies
      play_sound_at(o.x, o.y, o.z, kind.sound, 95);
    } else {
      o.durability = (int8_t)dur;
      play_sound_at(o.x, o.y, o.z, kind.sound, 90);
    }
    // Each object hit leaves the bullet 70 percent of its damage.
    b.damage = (uint8_t)(int)(b.damage * 0.7f);
  }
}

int impact_clip() { return vond_rand() % 3 == 0 ? 6 : 4; }

}  // namespace

// Each frame a live bullet loses one life, then takes speed sub-steps of 0.25 units, e.g. speed 8
// covers 2 units.
void update_bullets() {
  for (Bullet &b : bullets) {
    if (b.life <= 0) continue;
    b.life--;
    if (vond_rand() % 2 == 1) post_noise(b.x, b.y, b.z, 2.0f, 255);  // heard by everyone

    float s[3] = {0.25f * cosf(b.pitch) * sinf(b.yaw), 0.25f * sinf(b.pitch),
                  0.25f * cosf(b.pitch) * cosf(b.yaw)};
    int speed = b.speed;
    // A clear path skips the per-step block test and the thin-block check below.
    bool clear = !segment_blocked(
        Vec3{b.x, b.y, b.z}, Vec3{b.x + speed * s[0], b.y + speed * s[1], b.z + speed * s[2]});
    bool wall_hit = false;
    Candidates near;
    gather_candidates(b, s, speed, &near);

    // A bullet on its last frame (life now 0) still flies its sub-steps.
    for (int n = 0; n < speed; n++) {
      b.x += s[0]; b.y += s[1]; b.z += s[2];
      // Persons are tested before objects and blocks; a stopping hit ends this bullet's frame.
      if (bullet_people(b, s, near)) break;
      bullet_objects(b, s, near);
      // Every sub-step point inside blocks spends one penetration and leaves 60 percent of the
      // damage; with none left the bullet stops there.
      if (!clear && point_in_blocks(b.x, b.y, b.z)) {
        wall_hit = true;
        emit_wall_dust(b.x, b.y, b.z, s);
        play_sound_at(b.x, b.y, b.z, impact_clip(), 80);
        post_noise(b.x, b.y, b.z, 3.0f, 255);
        if (b.penetration < 1) {
          b.life = 0;
          break;
        }
        b.damage = (uint8_t)(int)(b.damage * 0.6f);
        b.penetration--;
        emit_wall_dust_through(b.x, b.y, b.z, s);
      }
      // Enemy bullets passing within 1.2 of the camera play a whiz, once per such sub-step.
      if (player_index >= 0 && player_index < HUMAN_COUNT &&
          b.team != humans[player_index].team) {
        float dx = camera_pos[0] - b.x, dy = camera_pos[1] - b.y, dz = camera_pos[2] - b.z;
        if (sqrtf(dx * dx + dy * dy + dz * dz) < 1.2f) play_sound_at(b.x, b.y, b.z, 8, 80);
      }
    }

    // A face crossed between two sub-step points (a block thinner than a step) weakens
    // the bullet but never stops it.
    if (clear || wall_hit) continue;
    Vec3 from = {b.x - speed * s[0], b.y - speed * s[1], b.z - speed * s[2]};
    Vec3 hit;
    // Damage drops to 75 percent with penetration left, else 55, without spending it: 40 becomes
    // 30 or 22.
    if (segment_first_hit(from, Vec3{b.x, b.y, b.z}, &hit) < 0) continue;
    emit_wall_impact(hit.x, hit.y, hit.z, s, false);
    emit_wall_impact(hit.x, hit.y, hit.z, s, true);
    play_sound_at(hit.x, hit.y, hit.z, impact_clip(), 75);
    b.damage = (uint8_t)(int)(b.damage * (b.penetration >= 1 ? 0.75f : 0.55f));
  }
}
