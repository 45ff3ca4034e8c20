// human.cpp — the person table, the person kinds, the noise events, the angle helpers and
// the per-frame person step: turning, walking, pushing apart, the bite, collision with the
// blocks, falling and landing, dropping weapons, and the fall of a dying body.
#include "combat/human.h"

#include <cmath>

#include "base/modes.h"
#include "base/random.h"
#include "base/settings.h"
#include "base/view.h"
#include "combat/effects.h"
#include "combat/weapons.h"
#include "resources/sound.h"
#include "world/block_map.h"
#include "world/collision.h"

Human humans[HUMAN_COUNT];
// -1 means no person is the player; living_step compares the slot index with it for mouse look,
// the four-point ground test and the eye-height line check.
int32_t player_index = -1;
// Source 0 marks a free slot; post_noise fills the first free one and drops the noise when all are
// taken. Walking posts team + 1, bites and blasts 255.
NoiseEvent noise_events[NOISE_COUNT];
// Frames left after sliding on steep ground (set to 8); while positive, jumping and stepping up
// are refused.
int32_t slide_timer[HUMAN_COUNT];
// Nonzero adds two more probes, columns 1 and 6, at 0.9 and 1.3 above the feet.
int extra_probes = 0;

// skin, upper_body_mesh, health, skill, weapon_a, weapon_b, kind_class
const PersonKind person_kinds[PERSON_KIND_COUNT] = {
    {0, 38, 120, 4, 3, 9, 0},  // 0
    {0, 38, 120, 4, 3, 2, 0},  // 1
    {1, 0, 110, 3, 3, 6, 0},  // 2
    {1, 0, 110, 3, 3, 10, 0},  // 3
    {1, 0, 110, 3, 3, 2, 0},  // 4
    {2, 0, 110, 3, 4, 8, 0},  // 5
    {2, 0, 110, 3, 4, 14, 0},  // 6
    {3, 0, 100, 4, 4, 0, 0},  // 7
    {4, 0, 110, 4, 3, 22, 0},  // 8
    {5, 0, 120, 3, 3, 21, 0},  // 9
    {6, 0, 2500, 5, 6, 12, 1},  // 10: the robot
    {7, 31, 100, 2, 18, 0, 0},  // 11
    {7, 0, 100, 2, 5, 0, 0},  // 12
    {23, 0, 100, 1, 0, 0, 0},  // 13
    {9, 33, 100, 2, 3, 0, 0},  // 14
    {10, 0, 100, 1, 0, 0, 0},  // 15
    {11, 0, 100, 1, 3, 0, 0},  // 16
    {12, 0, 100, 2, 18, 10, 0},  // 17
    {13, 35, 90, 1, 0, 0, 0},  // 18
    {14, 0, 100, 1, 0, 0, 0},  // 19
    {15, 0, 100, 1, 0, 0, 0},  // 20
    {16, 0, 100, 1, 0, 0, 0},  // 21
    {11, 31, 100, 1, 0, 0, 0},  // 22
    {14, 31, 100, 1, 0, 0, 0},  // 23
    {15, 31, 100, 1, 0, 0, 0},  // 24
    {16, 31, 100, 1, 0, 0, 0},  // 25
    {8, 36, 115, 3, 5, 9, 0},  // 26
    {17, 36, 115, 3, 5, 12, 0},  // 27
    {18, 36, 115, 3, 13, 10, 0},  // 28
    {19, 0, 1000, 1, 0, 0, 2},  // 29: melee creatures
    {20, 0, 1000, 1, 0, 0, 2},  // 30
    {21, 0, 1000, 1, 0, 0, 2},  // 31
    {22, 35, 950, 1, 0, 0, 2},  // 32
    {24, 0, 100, 1, 0, 0, 0},  // 33
    {24, 31, 100, 2, 16, 0, 0},  // 34
    {25, 0, 95, 2, 22, 0, 0},  // 35
    {26, 0, 100, 1, 0, 0, 0},  // 36
    {26, 31, 100, 2, 18, 0, 0},  // 37
    {27, 31, 100, 2, 1, 0, 0},  // 38
    {28, 0, 105, 4, 5, 20, 0},  // 39
    {28, 31, 105, 4, 16, 0, 0},  // 40
    {29, 0, 100, 1, 0, 0, 0},  // 41
    {29, 31, 100, 5, 5, 0, 0},  // 42
};

void post_noise(float x, float y, float z, float radius, uint8_t source) {
  for (NoiseEvent &e : noise_events) {
    if (e.source != 0) continue;
    e.x = x;
    e.y = y;
    e.z = z;
    e.radius = radius;
    e.source = source;
    return;
  }
}

// Quantised to hundredths of a degree so that headings compare and store exactly.
void wrap_angle(float *a) {
  // Example: 3.5 radians scales to 20053.5, truncates to 20053, and 20053 - 36000 = -15947
  // hundredths gives about -2.7833. Results span -18000..18000, so both -pi and pi can come out.
  float scaled = *a * 5729.579f;
  // Out-of-range floats would make the integer conversion undefined; any such angle is
  // meaningless anyway.
  if (!(scaled > -2.0e9f && scaled < 2.0e9f)) scaled = 0.0f;
  int32_t n = (int32_t)scaled;
  int32_t r = n % 36000;
  if (r > 18000) r -= 36000;
  if (r < -18000) r += 36000;
  *a = (float)r * 0.00017453288f;
}

// Called as angle_of(dx, dz), it measures from +z toward +x, the frame where x follows sin(yaw)
// and z cos(yaw); both zero gives 0.
float angle_of(float y, float x) { return (y == 0.0f && x == 0.0f) ? 0.0f : atan2f(y, x); }

int person_class(int kind) {
  if (kind < 0 || kind >= PERSON_KIND_COUNT) return CLASS_NORMAL;
  return person_kinds[kind].kind_class;
}

namespace {

const float DEG = 0.017453289f;
const float PI_F = 3.1415927f;
const float HALF_PI = 1.570796f;
const float TURN_STEP = 0.013962631f;  // 0.8 degrees
const float PITCH_LIMIT = 1.2217302f;  // 70 degrees

// The block-world queries in the shape this file uses them.
bool inside(float x, float y, float z) { return point_in_blocks(x, y, z) != 0; }

int first_hit(float ax, float ay, float az, float bx, float by, float bz) {
  Vec3 a = {ax, ay, az}, b = {bx, by, bz};
  return segment_first_hit(a, b, nullptr);
}

bool blocked(float ax, float ay, float az, float bx, float by, float bz) {
  Vec3 a = {ax, ay, az}, b = {bx, by, bz};
  return segment_blocked(a, b) != 0;
}

// Pushes person h out of the blocks for probe point q; column k of its seven.
bool push_probe(Human &h, int i, int k, float qx, float qy, float qz, const Vec3 &old, int mode) {
  Vec3 q = {qx, qy, qz};
  Vec3 p = {h.pos_x, h.pos_y, h.pos_z};
  // Person i's probes get ids 7 * i + k, k from 0 to 6; the corrected position comes back in p and
  // replaces the person's.
  int r = push_out_of_blocks(q, &p, old, 7 * i + k, mode);
  h.pos_x = p.x;
  h.pos_y = p.y;
  h.pos_z = p.z;
  return r != 0;
}

// The y of a face's normal tells its slope; a face id is block * 6 + face.
float face_slope(int face_id, float *nx, float *nz) {
  // The normal's y is clamped to -1..1 so rounding cannot take acosf out of its domain; the slope
  // is 0 for a floor and pi/2 for a wall.
  int b = face_id / 6, f = face_id % 6;
  const float *n = face_normal[b][f];
  if (nx) *nx = n[0];
  if (nz) *nz = n[2];
  float ny = n[1];
  if (ny > 1.0f) ny = 1.0f;
  if (ny < -1.0f) ny = -1.0f;
  return acosf(ny);
}

// Keeps a heavy fall from overflowing the 16-bit health.
int16_t clamp_health(float v) {
  if (v < -32768.0f) return -32768;
  if (v > 32767.0f) return 32767;
  return (int16_t)v;
}

bool is_alive(const Human &h) {
  return h.state == HUMAN_READY || h.state == HUMAN_RELOADING || h.state == HUMAN_SWITCHING;
}

int rnd(int m) { return vond_rand() % m; }

// The ground under a person: the player stands on four points around the feet (a wider
// ring as a second chance), everybody else on the feet or just behind them.
bool on_ground(const Human &h, bool player) {
  // Ground is sought 0.05 below the feet; for the player every point of one ring must be inside
  // the blocks, not just one.
  float y = h.pos_y - 0.05f;
  if (player) {
    const float radii[2] = {0.015f, 0.05f};
    for (float r : radii) {
      float s = sinf(h.yaw), c = cosf(h.yaw);
      // Directions yaw, yaw + 180, yaw + 90, yaw - 90.
      if (inside(h.pos_x + s * r, y, h.pos_z + c * r) &&
          inside(h.pos_x - s * r, y, h.pos_z - c * r) &&
          inside(h.pos_x + c * r, y, h.pos_z - s * r) &&
          inside(h.pos_x - c * r, y, h.pos_z + s * r))
        return true;
    }
    return false;
  }
  if (inside(h.pos_x, y, h.pos_z)) return true;
  return inside(h.pos_x - sinf(h.yaw) * 0.03f, y, h.pos_z - cosf(h.yaw) * 0.03f);
}

void drop_on_death(Human &h, int s) {
  // Speed 0.03..0.12 and upward speed 0..0.19; an empty slot passes weapon 0, which
  // drop_weapon_item does not lay down. Only the weapon id is cleared here.
  float facing = (float)rnd(360) * DEG;
  float direction = (float)rnd(360) * DEG;
  float speed = (float)rnd(10) * 0.01f + 0.03f;
  float up = (float)rnd(20) * 0.01f;
  drop_weapon_item(h.pos_x, h.pos_y + 1.6f, h.pos_z, facing, h.weapon[s], h.mag[s], h.spare[s],
                   direction, speed, up);
  h.weapon[s] = 0;
}

// Walking: the first matching row of the table wins.
void walk(Human &h) {
  const uint16_t in = h.input;
  int mode = 0, step = 0, spread = 0;
  float noise = 0.0f, heading = h.yaw, impulse = 0.0f, target = h.yaw;
  const float q = 0.785398f, r = 1.570796f;
  // Priority: slow walk, forward, backward, strafe left, strafe right. The slow walk makes no
  // noise and keeps the body target at the yaw; q is 45 degrees, r 90.
  if (in & INPUT_WALK_SLOW) {
    mode = 2; step = 1; spread = 4; impulse = 0.035f;
  } else if (in & INPUT_FORWARD) {
    mode = 1; step = 4; spread = 8; noise = 4.0f;
    if (in & INPUT_STRAFE_LEFT) { heading = h.yaw - q; impulse = 0.06f; }
    else if (in & INPUT_STRAFE_RIGHT) { heading = h.yaw + q; impulse = 0.06f; }
    else impulse = 0.07f;
    target = heading;
  } else if (in & INPUT_BACKWARD) {
    // Walking backward moves against the heading; the body turns toward the side step.
    mode = 1; step = -2; spread = 6; noise = 3.0f; impulse = -0.038f;
    if (in & INPUT_STRAFE_LEFT) heading = h.yaw + q;
    else if (in & INPUT_STRAFE_RIGHT) heading = h.yaw - q;
    target = heading;
  } else if (in & INPUT_STRAFE_LEFT) {
    mode = 1; step = 3; spread = 7; noise = 3.5f; impulse = 0.05f;
    heading = target = h.yaw - r;
  } else if (in & INPUT_STRAFE_RIGHT) {
    mode = 1; step = 3; spread = 7; noise = 3.5f; impulse = 0.05f;
    heading = target = h.yaw + r;
  }
  h.anim_mode = (int8_t)mode;
  h.anim_step = (int8_t)(h.anim_step + step);
  h.move_spread = (int8_t)spread;
  // Noise radius 3..4, tagged with team + 1.
  if (noise > 0.0f) post_noise(h.pos_x, h.pos_y, h.pos_z, noise, (uint8_t)(h.team + 1));
  if (impulse != 0.0f) {
    h.vel_x += sinf(heading) * impulse;
    h.vel_z += cosf(heading) * impulse;
  }
  // The body eases 15 percent a frame toward the target: from 0 toward 1.0 it reads 0.15, then
  // 0.2775.
  h.body_yaw = h.body_yaw * 0.85f + target * 0.15f;
}

void animate(Human &h) {
  // Forward adds 4 to anim_step, so the frame advances every second frame; strafing (3) every
  // third. Backward (-2) counts down from 6 and steps a frame back every fourth frame.
  if (h.anim_mode == 1) {
    // Frames 1..12 are the walking cycle; a frame left over from the slow walk restarts it.
    if (h.anim_step > 6) {
      h.anim_frame = (int8_t)(h.anim_frame + 1);
      if (h.anim_frame > 12) h.anim_frame = 1;
      h.anim_step = 0;
    }
    if (h.anim_step < 0) {
      h.anim_frame = (int8_t)(h.anim_frame - 1);
      if (h.anim_frame < 1 || h.anim_frame > 12) h.anim_frame = 12;
      h.anim_step = 6;
    }
  } else if (h.anim_mode == 2) {
    // The slow walk adds 1 a frame: anim_step 3, 6, ..., 21 shows frames 13..19, and at 24 frame
    // 20 shows and the count restarts.
    int k = h.anim_step - 3;
    if (k >= 0 && k <= 18 && k % 3 == 0) h.anim_frame = (int8_t)(13 + k / 3);
    else if (k == 21) {
      h.anim_frame = 20;
      h.anim_step = 0;
    }
  } else {
    h.anim_frame = 0;
  }
}

void separate(int i) {
  Human &h = humans[i];
  for (int j = 0; j < HUMAN_COUNT; j++) {
    if (j == i || !is_alive(humans[j])) continue;
    Human &o = humans[j];
    float dx = h.pos_x - o.pos_x, dz = h.pos_z - o.pos_z;
    float d = sqrtf(dx * dx + dz * dz);
    if (!(d < 0.5f) || !(fabsf(h.pos_y - o.pos_y) < 1.95f)) continue;
    float nx = dx, nz = dz;
    if (d != 0.0f) {
      nx = dx / d;
      nz = dz / d;
    }
    // Example: two persons 0.3 apart each get 0.2 * 0.45 = 0.09 of opposite push; at exactly the
    // same spot n is zero and neither moves.
    float k = (0.5f - d) * 0.45f;
    h.vel_x += nx * k;
    h.vel_z += nz * k;
    o.vel_x -= nx * k;
    o.vel_z -= nz * k;
  }
}

void bite(int i) {
  Human &h = humans[i];
  // The bite point is 0.2 ahead at 1.85 up; every living foe within 0.33 of it horizontally, and
  // whose 0..2.0 height holds it, loses 15..19 health each frame fire is held.
  float px = h.pos_x + sinf(h.yaw) * 0.2f, py = h.pos_y + 1.85f, pz = h.pos_z + cosf(h.yaw) * 0.2f;
  for (int j = 0; j < HUMAN_COUNT; j++) {
    Human &v = humans[j];
    if (!is_alive(v) || v.team == h.team) continue;
    float dx = px - v.pos_x, dz = pz - v.pos_z;
    if (!(sqrtf(dx * dx + dz * dz) < 0.33f)) continue;
    if (!(v.pos_y < py && py < v.pos_y + 2.0f)) continue;
    v.health = (int16_t)(v.health - (15 + rnd(5)));
    float mx = (h.pos_x + v.pos_x) * 0.5f, my = h.pos_y + 1.85f, mz = (h.pos_z + v.pos_z) * 0.5f;
    if (settings.blood_enabled)
      for (int n = 0; n < 3; n++) emit_bite_blood(mx, my, mz);
    play_sound_at(mx, my, mz, 5, 65);
    post_noise(mx, my, mz, 4.0f, 255);
    float a = h.yaw + PI_F;
    wrap_angle(&a);
    int deg = (int)(a * 57.29579f);
    v.hit_from = (int16_t)(deg <= -180 ? 180 : deg);
  }
}

void living_step(int i) {
  Human &h = humans[i];
  const bool player = i == player_index;
  const uint16_t in = h.input;
  const Vec3 start = {h.pos_x, h.pos_y, h.pos_z};
  const float old[3] = {start.x, start.y, start.z};

  // 1-5: turning and looking.
  h.move_spread = 0;
  if (in & INPUT_LOOK_UP) h.pitch_rate += TURN_STEP;
  if (in & INPUT_LOOK_DOWN) h.pitch_rate -= TURN_STEP;
  // Both keys or neither stop the rate at once. Held, the rate gains 0.8 degrees and keeps 80
  // percent each frame, settling where the view turns 4 degrees a frame.
  if (!(in & INPUT_LOOK_UP) == !(in & INPUT_LOOK_DOWN)) h.pitch_rate = 0.0f;
  if (in & INPUT_TURN_LEFT) h.yaw_rate -= TURN_STEP;
  if (in & INPUT_TURN_RIGHT) h.yaw_rate += TURN_STEP;
  if (!(in & INPUT_TURN_LEFT) == !(in & INPUT_TURN_RIGHT)) h.yaw_rate = 0.0f;
  h.yaw += h.yaw_rate;
  h.pitch += h.pitch_rate;
  h.yaw_rate *= 0.8f;
  h.pitch_rate *= 0.8f;
  if (player) {
    h.yaw -= (float)mouse_dx * look_speed * DEG;
    h.pitch += (float)mouse_dy * look_speed * DEG;
  }
  if (h.pitch < -PITCH_LIMIT) h.pitch = -PITCH_LIMIT;
  if (h.pitch > PITCH_LIMIT) h.pitch = PITCH_LIMIT;

  // 6-8: walking, the animation counters and the horizontal move.
  walk(h);
  animate(h);
  h.pos_x += h.vel_x;
  h.pos_z += h.vel_z;
  // Halving after the move makes the speed settle: straight forward adds 0.07, so vel_x settles at
  // 0.07 after halving and the person moves 0.14 a frame.
  h.vel_x *= 0.5f;
  h.vel_z *= 0.5f;

  // 9-10: pushing apart and the bite.
  separate(i);
  if (person_class(h.kind) == CLASS_MELEE && (in & INPUT_FIRE)) bite(i);

  // 11: collision with the blocks through the body probes.
  float mx = h.pos_x - old[0], my = h.pos_y - old[1], mz = h.pos_z - old[2];
  // The move direction places the leading and side probes; with no move it stays zero and every
  // probe sits on the body's axis.
  float moved = sqrtf(mx * mx + my * my + mz * mz);
  float dx = 0.0f, dz = 0.0f;
  if (moved > 0.0f) {
    dx = mx / moved;
    dz = mz / moved;
  }
  if (moved > 0.0f || h.vel_y != 0.0f) {
    if (push_probe(h, i, 0, h.pos_x, h.pos_y + 2.0f, h.pos_z, start, 1) && h.vel_y > 0.0f)
      h.vel_y = 0.0f;  // head bump
    push_probe(h, i, 2, h.pos_x, h.pos_y, h.pos_z, start, 0);
    // Probe 3 leads 0.28 ahead at height 1.0; probes 4 and 5 use the move's components swapped, on
    // opposite sides.
    push_probe(h, i, 3, h.pos_x + dx * 0.28f, h.pos_y + 1.0f, h.pos_z + dz * 0.28f, start, 2);
    push_probe(h, i, 4, h.pos_x + dz * 0.28f, h.pos_y + 1.0f, h.pos_z + dx * 0.28f, start, 2);
    push_probe(h, i, 5, h.pos_x - dz * 0.28f, h.pos_y + 1.0f, h.pos_z - dx * 0.28f, start, 2);
    if (extra_probes) {
      push_probe(h, i, 1, h.pos_x, h.pos_y + 0.9f, h.pos_z, start, 2);
      push_probe(h, i, 6, h.pos_x, h.pos_y + 1.3f, h.pos_z, start, 2);
    }
  }
  if (h.pos_y < -10.0f) h.health = 0;  // fell out of the world

  // 12: stepping up onto a low edge ahead.
  float ax = h.pos_x + dx * 0.2f, az = h.pos_z + dz * 0.2f;
  // Step-up: ground 0.2 ahead is above the feet but not 0.32 above, the speed is at least 0.02 and
  // no slide runs; if the face just under the feet is flatter than 50 degrees, or none is found,
  // the person rises 0.04 and keeps a fifth of vel_y.
  if (inside(ax, h.pos_y, az) && !inside(ax, h.pos_y + 0.32f, az) &&
      (fabsf(h.vel_x) >= 0.02f || fabsf(h.vel_z) >= 0.02f) && slide_timer[i] <= 0) {
    int f = first_hit(h.pos_x, h.pos_y, h.pos_z, h.pos_x, h.pos_y - 0.12f, h.pos_z);
    if (f < 0 || face_slope(f, nullptr, nullptr) < 0.87266445f) {
      h.pos_y += 0.04f;
      h.vel_y *= 0.2f;
    }
  }

  // 13-14: the body and the head must stay clear.
  if (blocked(h.pos_x, h.pos_y + 1.8f, h.pos_z, h.pos_x, h.pos_y + 0.2f, h.pos_z)) {
    // The body line from 1.8 down to 0.2 above the feet crosses a face: the horizontal move is
    // undone.
    h.pos_x = old[0];
    h.pos_z = old[2];
  }
  // The head point is inside and still inside 11 frames of velocity ahead: the whole move is
  // undone.
  if (inside(h.pos_x, h.pos_y + 1.94f, h.pos_z) &&
      inside(h.pos_x + h.vel_x * 11.0f, h.pos_y + 1.94f, h.pos_z + h.vel_z * 11.0f)) {
    h.pos_x = old[0];
    h.pos_y = old[1];
    h.pos_z = old[2];
  }
  if (slide_timer[i] > 0) slide_timer[i]--;

  // 16: vertical motion in up to three sub-steps.
  bool grounded = false;
  // Each sub-step moves a third of vel_y and stops at the first ground contact; each airborne one
  // adds gravity 0.0066, capped at -0.7, and sets the spread to 22.
  for (int s = 0; s < 3; s++) {
    h.pos_y += h.vel_y * 0.33f;
    if (on_ground(h, player)) {
      grounded = true;
      break;
    }
    h.vel_y -= 0.0066f;
    if (h.vel_y < -0.7f) h.vel_y = -0.7f;
    h.move_spread = 22;
  }

  // 17: landing, fall damage, the jump and the push down steep ground.
  if (grounded) {
    // Example: landing at -0.5 costs 0..4 plus 0.12 * 375 = 45.
    if (h.vel_y < -0.38f) {
      float r = (float)rnd(5);
      h.health = clamp_health((float)h.health - (r + (-h.vel_y - 0.38f) * 375.0f));
    }
    h.vel_y = 0.0f;
    if ((in & INPUT_JUMP) && slide_timer[i] <= 0) h.vel_y = 0.22f;
    const uint16_t moving =
        INPUT_FORWARD | INPUT_BACKWARD | INPUT_STRAFE_LEFT | INPUT_STRAFE_RIGHT | INPUT_WALK_SLOW;
    // Even standing still, one grounded frame in four checks the slope underfoot.
    bool test = (vond_rand() & 3) == 0;
    if (test || (in & moving) || slide_timer[i] > 0) {
      int f = first_hit(h.pos_x, h.pos_y + 0.25f, h.pos_z, h.pos_x, h.pos_y - 0.1f, h.pos_z);
      float nx = 0.0f, nz = 0.0f;
      float a = f >= 0 ? face_slope(f, &nx, &nz) : 0.0f;
      // At 50 degrees or more the person slides along the normal's horizontal part at 0.12 and
      // down by sin(a) * 0.05; blocks three steps out cancel the downward part, and also the
      // horizontal part when the foot-height point is blocked.
      if (f >= 0 && a >= 0.8726645f) {
        h.vel_x = nx * 0.12f;
        h.vel_z = nz * 0.12f;
        h.vel_y = sinf(a) * -0.05f;
        if (inside(h.pos_x + 3 * h.vel_x, h.pos_y + 3 * h.vel_y, h.pos_z + 3 * h.vel_z)) {
          h.vel_y = 0.0f;
          if (inside(h.pos_x + 3 * h.vel_x, h.pos_y, h.pos_z + 3 * h.vel_z)) h.vel_x = h.vel_z = 0.0f;
        }
        slide_timer[i] = 8;
      }
    }
  }

  // 18: a step that threw the body too far is undone.
  float ex = h.pos_x - old[0], ey = h.pos_y - old[1], ez = h.pos_z - old[2];
  // The expected horizontal step is twice the halved velocity; a frame that moved over 1.2 in all,
  // or 0.1 beyond that step, is undone.
  float vx2 = 2.0f * h.vel_x, vz2 = 2.0f * h.vel_z;
  if (sqrtf(ex * ex + ey * ey + ez * ez) > 1.2f ||
      sqrtf(ex * ex + ez * ez) - sqrtf(vx2 * vx2 + vz2 * vz2) > 0.1f) {
    h.pos_x = old[0];
    h.pos_y = old[1];
    h.pos_z = old[2];
  } else if (player && blocked(old[0], old[1] + 1.7f, old[2], h.pos_x, h.pos_y + 1.7f, h.pos_z)) {
    h.pos_x = old[0];
    h.pos_z = old[2];
  }

  // 19-21: wounds, dropping and the weapon.
  if (h.health < 40) h.move_spread = (int8_t)(h.move_spread + 3);
  int s = h.slot ? 1 : 0;
  // A weapon is thrown only when ready: from 0.5 ahead at 1.6 up, along the yaw at 0.15, facing
  // back.
  if ((in & INPUT_DROP_WEAPON) && h.weapon[s] != 0 && h.state == HUMAN_READY) {
    drop_weapon_item(h.pos_x + sinf(h.yaw) * 0.5f, h.pos_y + 1.6f, h.pos_z + cosf(h.yaw) * 0.5f,
                     h.yaw + PI_F, h.weapon[s], h.mag[s], h.spare[s], h.yaw, 0.15f, 0.0f);
    h.weapon[s] = 0;
    h.mag[s] = 0;
    h.spare[s] = 0;
  }
  handle_weapon(i);

  // 22: death drops both weapons.
  if (h.health <= 0) {
    h.state = HUMAN_DYING;
    h.state_timer = 0;
    drop_on_death(h, 0);
    drop_on_death(h, 1);
  }
}

void dying_step(int i) {
  Human &h = humans[i];
  h.body_yaw = h.yaw;
  // The hit heading relative to the facing, wrapped to -pi..pi.
  float d = (float)h.hit_from * DEG - h.yaw;
  wrap_angle(&d);

  // 1: the tilt; hit from in front the body falls backward.
  if (h.tilt == 0.0f) {
    h.tilt += fabsf(d) < HALF_PI ? DEG : -DEG;
    h.move_spread = 0;
    h.vel_y *= 0.5f;
  } else if (h.move_spread) {
    h.move_spread = 0;
    h.state_timer = 10;
    h.tilt += h.tilt > 0.0f ? -0.15707964f : 0.15707964f;
  } else {
    // Otherwise the fall speeds up with state_timer, 0.75 degrees per count: at 10 the tilt grows
    // 7.5 degrees.
    float step = (float)h.state_timer * 0.013089966f;
    h.tilt += h.tilt > 0.0f ? step : -step;
  }

  // 2-3: the head drops, the body falls.
  h.pitch += h.pitch > 0.0f ? 0.10471974f : -0.10471974f;
  // The head drops 6 degrees a frame away from level, to at most 90; a pitch of exactly 0 drops
  // downward.
  if (h.pitch > HALF_PI) h.pitch = HALF_PI;
  if (h.pitch < -HALF_PI) h.pitch = -HALF_PI;
  bool grounded;
  if (!inside(h.pos_x, h.pos_y - 0.05f, h.pos_z)) {
    h.vel_y -= 0.01f;
    if (h.vel_y < -0.4f) h.vel_y = -0.4f;
    h.pos_y += h.vel_y;
    grounded = false;
  } else {
    h.vel_y = 0.0f;
    grounded = true;
  }

  // 4: the head and the middle of the body against the world.
  float a = fabsf(h.tilt);
  float lift = 0.05f + a * 0.0000290888f;
  float sy = sinf(h.yaw), cy = cosf(h.yaw), st = sinf(h.tilt), ct = cosf(h.tilt);
  // The head point lies 2.0 along the tilted body, the middle 1.0; positive tilt puts them behind
  // the facing, negative ahead of it.
  bool head_in = inside(h.pos_x - sy * st * 2.0f, h.pos_y + ct * 2.0f - lift, h.pos_z - cy * st * 2.0f);
  bool blocked_body = false;
  if (head_in) {
    if (inside(h.pos_x - sy * st, h.pos_y + ct - lift, h.pos_z - cy * st)) {
      blocked_body = true;
    } else if (!inside(h.pos_x, h.pos_y + 0.1f, h.pos_z)) {
      // Head in a wall, middle and feet clear: up to 90 degrees the body slides 0.18 away from the
      // head; past 90 it rests if grounded, else sets the flag.
      if (a <= HALF_PI) {
        float s = h.tilt > 0.0f ? 0.18f : -0.18f;
        h.pos_x += sy * s;
        h.pos_z += cy * s;
      } else if (grounded) {
        blocked_body = true;
      } else {
        h.move_spread = 1;
      }
    }
  } else if (grounded && h.move_spread == 0 && a > HALF_PI) {
    float s = h.tilt > 0.0f ? -0.2f : 0.2f;
    h.pos_x += sy * s;
    h.pos_z += cy * s;
  }

  // 5: the fall stops at 135 degrees.
  if (a > 2.356194f) {
    // Here state_timer is lowered and update_humans raises it again, so at the 135-degree stop it
    // stays fixed.
    h.tilt = h.tilt > 0.0f ? 2.356194f : -2.356194f;
    h.state_timer--;
  }

  // 6: at rest.
  if (blocked_body || (h.pos_y < -10.0f && a > HALF_PI)) {
    // At rest the head lies at plus or minus 90 degrees; a robot also leaves three smoke puffs.
    h.pitch = h.pitch > 0.0f ? HALF_PI : -HALF_PI;
    h.state = HUMAN_DEAD;
    h.state_timer = 0;
    if (person_class(h.kind) == CLASS_ROBOT)
      for (int n = 0; n < 3; n++) emit_robot_smoke(h.pos_x, h.pos_y, h.pos_z);
  }
}

}  // namespace

void update_humans() {
  for (int i = 0; i < HUMAN_COUNT; i++) {
    Human &h = humans[i];
    if (h.state == HUMAN_FREE) continue;
    // Every occupied slot, dead ones too, halves weapon_kick and counts state_timer each frame;
    // dead bodies do nothing else.
    h.weapon_kick *= 0.5f;
    if (h.state == HUMAN_DYING) dying_step(i);
    else if (h.state != HUMAN_DEAD) living_step(i);
    h.state_timer++;
  }
}
