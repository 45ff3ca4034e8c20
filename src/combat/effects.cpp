// effects.cpp — the short-lived things of the battlefield: particles and their catalogue,
// blood splats on block faces, thrown grenades and launcher shells with their blast, and
// the flight of broken objects.
#include "combat/effects.h"

#include <cmath>
#include <cstring>

#include "base/random.h"
#include "base/settings.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "resources/sound.h"
#include "world/block_map.h"
#include "world/collision.h"
#include "world/points.h"
#include "world/vec3.h"

// Fixed pools scanned from the front: life 0 or in_use 0 marks a free slot, and a full pool
// silently drops a new entry.
Particle particles[PARTICLE_COUNT];
WallSplat wall_splats[WALL_SPLAT_COUNT];
Projectile projectiles[PROJECTILE_COUNT];

namespace {

const float DEG = 0.017453289f;

// A random whole degree, the starting turn of nearly every sprite.
float random_roll() { return (float)(vond_rand() % 360) * DEG; }

// n(k): a small random offset of whole hundredths in -k..k.
float jitter(int k) { return (float)(vond_rand() % (2 * k + 1) - k) * 0.01f; }

}  // namespace

// ---------------------------------------------------------------------------------------
// Particles

void spawn_particle(float x, float y, float z, float roll, float size, float darkness,
                    float alpha, float vel_x, float vel_y, float vel_z, float roll_speed,
                    float gravity, float growth, float darkness_step, float alpha_step,
                    int life, int texture) {
  // Takes the first slot with life 0, so a caller's life of 0 writes the fields but leaves the
  // slot free. Darkness, alpha and their steps pass through int into bytes, so values outside a
  // byte's range wrap.
  for (Particle &p : particles) {
    if (p.life != 0) continue;
    p.x = x; p.y = y; p.z = z;
    p.roll = roll;
    p.size = size;
    p.darkness = (uint8_t)(int)darkness;
    p.alpha = (uint8_t)(int)alpha;
    p.vel_x = vel_x; p.vel_y = vel_y; p.vel_z = vel_z;
    p.roll_speed = roll_speed;
    p.gravity = gravity;
    p.growth = growth;
    p.darkness_step = (int8_t)(int)darkness_step;
    p.alpha_step = (int8_t)(int)alpha_step;
    p.life = (uint8_t)life;
    p.texture = (uint8_t)texture;
    return;
  }
  // A full table drops the newcomer.
}

void update_particles() {
  for (Particle &p : particles) {
    if (p.life == 0) continue;
    // A particle whose alpha would fade to nothing ends after this frame.
    if (p.alpha_step + (int)p.alpha <= 0) p.life = 1;
    p.x += p.vel_x; p.y += p.vel_y; p.z += p.vel_z;
    p.roll += p.roll_speed;
    p.vel_y += p.gravity;
    p.size += p.growth;
    // Both are bytes and wrap rather than stop. Example: alpha 10 with step -10 first sets life to
    // 1 above, reaches 0 here, and life drops to 0 below.
    p.darkness = (uint8_t)(p.darkness + p.darkness_step);
    p.alpha = (uint8_t)(p.alpha + p.alpha_step);
    // Life 255 never counts down, so only the fade can end it; any other life ends the particle
    // after at most that many updates.
    if (p.life != 255) p.life--;
  }
}

// The catalogue. Each call evaluates its random values in argument order: position
// offsets, roll, size, velocity, roll speed, alpha step, life.

void emit_muzzle_flash(float x, float y, float z, int damage) {
  float roll = random_roll();
  // The flash scales with damage: 30 gives a half edge of 0.09. Life 1 means the first update
  // frees it.
  spawn_particle(x, y, z, roll, damage * 0.003f, 0, 160, 0, 0, 0, 0, 0, 0, 0, 0, 1,
                 TEX_MUZZLE_FLASH);
}

void emit_silenced_flash(float x, float y, float z) {
  float roll = random_roll();
  spawn_particle(x, y, z, roll, 0.06f, 0, 120, 0, 0, 0, 0, 0, 0, 0, 0, 1, TEX_MUZZLE_FLASH);
}

void emit_muzzle_smoke(float x, float y, float z, int damage, const float a[3]) {
  float roll = random_roll();
  // Drifts along the aim at 0.015 of it with a slight rise; fading by 12 from 120 ends it after 10
  // updates, before its life of 12 runs out.
  spawn_particle(x, y, z, roll, damage * 0.002f, 0, 120, a[0] * 0.015f,
                 a[1] * 0.015f + 0.002f, a[2] * 0.015f, 0, 0, 0.015f, 0, -12, 12, TEX_SMOKE);
}

void emit_muzzle_smoke_fast(float x, float y, float z, int damage, const float a[3]) {
  float roll = random_roll();
  spawn_particle(x, y, z, roll, damage * 0.0016f, 0, 120, a[0] * 0.045f, a[1] * 0.045f,
                 a[2] * 0.045f, 0, 0, 0.018f, 0, -14, 10, TEX_SMOKE);
}

void emit_casing(float x, float y, float z, int damage, const float vel[3]) {
  float roll = random_roll();
  float roll_speed = (float)(vond_rand() % 61 - 30) * DEG;
  spawn_particle(x, y, z, roll, damage * 0.0006f, 0, 255, vel[0], vel[1], vel[2], roll_speed,
                 -0.015f, 0, 0, 0, 25, TEX_CASING);
}

void emit_blood_puff(float x, float y, float z, const float s[3], bool head) {
  float roll = random_roll();
  // The puff goes back against the bullet's step at a tenth of it; a head hit grows 0.05 a frame
  // instead of 0.03.
  spawn_particle(x, y, z, roll, 0.15f, 0, 240, s[0] * -0.1f, s[1] * -0.1f, s[2] * -0.1f, 0, 0,
                 head ? 0.05f : 0.03f, 0, -12, 20, TEX_BLOOD);
}

void emit_blood_drop(float x, float y, float z) {
  float roll = random_roll();
  // rand % 5 - 2 spans -2..2, so the size is 0.08 to 0.24 in steps of 0.04; jitter(6) spans
  // -0.06..0.06, and the life below spans 17..27.
  float size = (float)(vond_rand() % 5 - 2) * 0.04f + 0.16f;
  float vx = jitter(6);
  float vy = jitter(6) + 0.03f;
  float vz = jitter(6);
  int life = vond_rand() % 11 + 17;
  spawn_particle(x, y, z, roll, size, 0, 255, vx, vy, vz, 0, -0.01f, 0.01f, 0, -5, life,
                 TEX_BLOOD);
}

void emit_blood_exit(float x, float y, float z, const float s[3]) {
  float roll = random_roll();
  spawn_particle(x, y, z, roll, 0.08f, 0, 240, s[0] * 0.6f, s[1] * 0.6f, s[2] * 0.6f, 0, 0,
                 0.06f, 0, -24, 10, TEX_BLOOD);
}

void emit_dust_puff(float x, float y, float z, const float s[3]) {
  float roll = random_roll();
  spawn_particle(x, y, z, roll, 0.3f, 20, 120, s[0] * -0.12f, 0.01f - s[1] * 0.12f,
                 s[2] * -0.12f, 0, 0, 0.03f, 0, -5, 24, TEX_SMOKE);
}

void emit_object_chips(float x, float y, float z, const float s[3], bool forward) {
  float roll = random_roll();
  // forward throws chips along the step, otherwise back against it; with life 255 the fade by 12
  // from 160 ends them after 14 updates.
  if (forward)
    spawn_particle(x, y, z, roll, 0.1f, 10, 160, s[0] * 0.12f, s[1] * 0.12f + 0.01f,
                   s[2] * 0.12f, 0, 0, 0.01f, 0, -12, 255, TEX_SMOKE);
  else
    spawn_particle(x, y, z, roll, 0.1f, 10, 160, s[0] * -0.12f, 0.01f - s[1] * 0.12f,
                   s[2] * -0.12f, 0, 0, 0.01f, 0, -12, 255, TEX_SMOKE);
}

void emit_wall_dust(float x, float y, float z, const float s[3]) {
  float roll = random_roll();
  spawn_particle(x, y, z, roll, 0.15f, 20, 160, s[0] * -0.14f, 0.01f - s[1] * 0.14f,
                 s[2] * -0.14f, 0, 0, 0.012f, 0, -8, 20, TEX_SMOKE);
}

void emit_wall_dust_through(float x, float y, float z, const float s[3]) {
  float roll = random_roll();
  spawn_particle(x, y, z, roll, 0.15f, 20, 160, s[0] * 0.25f, s[1] * 0.25f + 0.01f,
                 s[2] * 0.25f, 0, 0, 0.01f, 0, -8, 20, TEX_SMOKE);
}

void emit_wall_impact(float x, float y, float z, const float s[3], bool forward) {
  float roll = random_roll();
  if (forward)
    spawn_particle(x, y, z, roll, 0.12f, 20, 150, s[0] * 0.2f, s[1] * 0.2f + 0.01f,
                   s[2] * 0.2f, 0, 0, 0.01f, 0, -9, 255, TEX_SMOKE);
  else
    spawn_particle(x, y, z, roll, 0.12f, 20, 150, s[0] * -0.1f, 0.01f - s[1] * 0.1f,
                   s[2] * -0.1f, 0, 0, 0.01f, 0, -9, 255, TEX_SMOKE);
}

void emit_bite_blood(float x, float y, float z) {
  float roll = random_roll();
  // Size 0.06..0.18; each velocity part spans -0.05..0.05 in steps of 0.005, with 0.025 more
  // upward; life 15..25.
  float size = (float)(vond_rand() % 5 - 2) * 0.03f + 0.12f;
  float vx = (float)(vond_rand() % 21 - 10) * 0.005f;
  float vy = (float)(vond_rand() % 21 - 10) * 0.005f + 0.025f;
  float vz = (float)(vond_rand() % 21 - 10) * 0.005f;
  int life = vond_rand() % 11 + 15;
  spawn_particle(x, y, z, roll, size, 0, 255, vx, vy, vz, 0, -0.009f, 0.01f, 0, -8, life,
                 TEX_BLOOD);
}

void emit_robot_smoke(float x, float y, float z) {
  // Starts within 0.05 of x and z and 0.2 up; size 1.0..3.0; the fade by 1 from 80 ends it after
  // 80 updates, together with its life.
  float px = x + jitter(5);
  float py = y + 0.2f;
  float pz = z + jitter(5);
  float roll = random_roll();
  float size = (float)(vond_rand() % 21 - 10) * 0.1f + 2.0f;
  float vx = jitter(5);
  float vy = (float)(vond_rand() % 5 - 2) * 0.01f + 0.01f;
  float vz = jitter(5);
  spawn_particle(px, py, pz, roll, size, 0, 80, vx, vy, vz, 0, 0, 0.01f, 0, -1, 80, TEX_SMOKE);
}

void emit_blast_flash(float x, float y, float z) {
  float roll = random_roll();
  spawn_particle(x, y, z, roll, 2.0f, 0, 160, 0, 0, 0, 0, 0, 0, 0, 0, 2, TEX_MUZZLE_FLASH);
}

void emit_blast_dark_smoke(float x, float y, float z) {
  float roll = random_roll();
  // Darkness 220 tints this smoke nearly black; fade and life both end it after 50 updates.
  spawn_particle(x, y, z, roll, 1.8f, 220, 150, 0, 0.01f, 0, 0, 0, 0.01f, 0, -3, 50, TEX_SMOKE);
}

void emit_blast_smoke(float x, float y, float z) {
  float px = x + jitter(3);
  float py = y + jitter(2);
  float pz = z + jitter(3);
  float roll = random_roll();
  float size = (float)(vond_rand() % 11 - 5) * 0.1f + 3.0f;
  float vx = jitter(2);
  float vy = (float)(vond_rand() % 3 - 1) * 0.01f + 0.01f;
  float vz = jitter(2);
  spawn_particle(px, py, pz, roll, size, 0, 120, vx, vy, vz, 0, 0, 0.015f, 0, -1, 120,
                 TEX_SMOKE);
}

void emit_blast_smoke_spin(float x, float y, float z, float roll_speed) {
  float px = x + jitter(6);
  float py = y + jitter(5);
  float pz = z + jitter(6);
  float roll = random_roll();
  float size = (float)(vond_rand() % 21 - 10) * 0.1f + 3.0f;
  float vx = jitter(3);
  float vy = jitter(2) + 0.01f;
  float vz = jitter(3);
  spawn_particle(px, py, pz, roll, size, 0, 100, vx, vy, vz, roll_speed, 0, 0.01f, 0, -1, 100,
                 TEX_SMOKE);
}

void emit_blast_ring(float x, float y, float z) {
  float roll = random_roll();
  // Alpha 60 falls by 10, so the ring lasts 6 updates while its half edge grows from 3.0 to 6.0.
  spawn_particle(x, y, z, roll, 3.0f, 0, 60, 0, 0, 0, 0, 0, 0.5f, 0, -10, 255, TEX_SMOKE);
}

void emit_blast_blood(float x, float y, float z) {
  float roll = random_roll();
  spawn_particle(x, y, z, roll, 0.2f, 0, 240, 0, 0, 0, 0, 0, 0.08f, 0, -20, 255, TEX_BLOOD);
}

void emit_blast_dust(float x, float y, float z) {
  float roll = random_roll();
  spawn_particle(x, y, z, roll, 0.4f, 0, 120, 0, 0, 0, 0, 0, 0.03f, 0, -10, 255, TEX_SMOKE);
}

void emit_blast_chips(float x, float y, float z) {
  float roll = random_roll();
  spawn_particle(x, y, z, roll, 0.25f, 10, 180, 0, 0.01f, 0, 0, 0, 0.04f, 0, -12, 255,
                 TEX_SMOKE);
}

void emit_launcher_trail(float x, float y, float z) {
  // The trail is the one sprite with a fixed turn.
  float alpha_step = (float)-(vond_rand() % 3 + 2);
  // The fixed turn leaves one random draw, the alpha step of -2..-4. From alpha 143 a step of -4
  // ends the puff after 36 updates and -3 after 48; -2 would need 72, so life 70 ends it first.
  spawn_particle(x, y, z, 2.6703532f, 0.03f, 0, 143, 0.03f, 0.01f, 0.05f, 0, 0, 0.027f, 0,
                 alpha_step, 70, TEX_SMOKE);
}

// ---------------------------------------------------------------------------------------
// Wall splats

void place_wall_splat(const float point[3], const float *velocity, const float normal[3],
                      float angle, float size, float size_step, int alpha, int alpha_step,
                      int texture, int life, int delay) {
  // First slot with life 0; a full table drops the splat.
  for (WallSplat &w : wall_splats) {
    if (w.life != 0) continue;
    for (int k = 0; k < 3; k++) {
      w.pos[k] = point[k];
      w.vel[k] = velocity ? velocity[k] : 0.0f;
    }
    Vec3 n = {normal[0], normal[1], normal[2]};
    // A vector in the face plane: horizontal for walls, along z for floors and ceilings.
    Vec3 u = (n.x == 0.0f && n.z == 0.0f) ? Vec3{0.0f, 0.0f, -n.y} : Vec3{n.z, 0.0f, -n.x};
    // Examples: a wall with normal (1,0,0) and a floor with (0,1,0) both give u = (0,0,-1), and a
    // ceiling with (0,-1,0) gives (0,0,1). On a sloped face (n.z, 0, -n.x) is shorter than one,
    // hence the normalising.
    vec3_normalize(&u);
    vec3_rotate_about_axis(&u, n, angle);
    Vec3 v = u;
    // u is perpendicular to n in both cases, so a quarter turn about n gives a second axis square
    // to u within the face.
    vec3_rotate_about_axis(&v, n, 1.570796f);
    w.axis_u[0] = u.x; w.axis_u[1] = u.y; w.axis_u[2] = u.z;
    w.axis_v[0] = v.x; w.axis_v[1] = v.y; w.axis_v[2] = v.z;
    w.size = size;
    w.size_step = size_step;
    w.alpha = (uint8_t)alpha;
    w.alpha_step = (int8_t)alpha_step;
    w.texture = (uint8_t)texture;
    w.life = (int16_t)life;
    w.delay = (int16_t)delay;
    return;
  }
}

void update_wall_splats() {
  // Splats belong to blood: with blood off the table stays as it is.
  if (!settings.blood_enabled) return;
  for (WallSplat &w : wall_splats) {
    if (w.life == 0) continue;
    // Life counts down even while delay holds the fade, so a splat whose delay is at least its
    // life ends at full alpha.
    if (w.life != -1) w.life--;
    for (int k = 0; k < 3; k++) w.pos[k] += w.vel[k];
    if (w.delay > 0) {
      w.delay--;
    } else {
      w.size += w.size_step;
      // Example: alpha 40 with step -20 goes to 20, then 20 - 20 = 0 frees the slot without
      // writing alpha 0.
      if (w.alpha_step + (int)w.alpha > 0)
        w.alpha = (uint8_t)(w.alpha + w.alpha_step);
      else
        w.life = 0;
    }
  }
}

// ---------------------------------------------------------------------------------------
// Grenades and launcher shells

int throw_projectile(float x, float y, float z, float yaw, float pitch, float speed, int fuse,
                     int in_use, int kind) {
  // First slot with in_use 0; returns its index, or -1 when all 24 are taken. The in_use given
  // must be nonzero for the update to move it, and by_player always starts at 0.
  for (int k = 0; k < PROJECTILE_COUNT; k++) {
    Projectile &p = projectiles[k];
    if (p.in_use != 0) continue;
    p.arm_count = 0;
    p.x = x; p.y = y; p.z = z;
    p.spin = yaw + 3.1415927f;
    // Yaw 0 throws along +z and pi/2 along +x; cos(pitch) is the horizontal share of the speed,
    // sin(pitch) the vertical.
    p.vel_x = sinf(yaw) * speed * cosf(pitch);
    p.vel_z = cosf(yaw) * speed * cosf(pitch);
    p.vel_y = sinf(pitch) * speed;
    // The update lowers fuse before testing it, so a fuse of 1 blasts on the first update.
    p.fuse = (uint8_t)fuse;
    p.in_use = (uint8_t)in_use;
    p.kind = (int8_t)kind;
    p.by_player = 0;
    return k;
  }
  return -1;
}

namespace {

int kind_sound(int kind) {
  return (kind >= 0 && kind < OBJECT_KIND_COUNT) ? object_kinds[kind].sound : 0;
}

// Heading in whole degrees -179..180, the form of hit_from.
int16_t heading_degrees(float a) {
  // Example: exactly -pi gives -180 and is reported as 180; the int conversion truncates, so -0.5
  // degrees gives 0.
  wrap_angle(&a);
  int deg = (int)(a * 57.29579f);
  return (int16_t)(deg <= -180 ? 180 : deg);
}

void blast(Projectile &g) {
  float px = g.x, py = g.y, pz = g.z;
  Vec3 p = {px, py, pz};
  emit_blast_flash(px, py, pz);
  emit_blast_dark_smoke(px, py, pz);
  emit_blast_smoke(px, py, pz);
  emit_blast_smoke_spin(px, py, pz, DEG);
  emit_blast_smoke_spin(px, py, pz, -DEG);
  emit_blast_ring(px, py, pz);

  // Two probes per person, at the shins and at the head: cover over either half shields
  // that half.
  static const struct { float height, damage, push; } probes[2] = {
    {0.2f, 11.333334f, 0.021333333f}, {1.8f, 14.0f, 0.016f}};
  // Damage and push scale with 7.5 - d: a clear head probe 2.5 away costs 5 * 14 = 70 health and
  // adds 0.08 of push, and a person with both halves clear takes both probes. Dying bodies are
  // still hit.
  for (Human &h : humans) {
    if (h.state == HUMAN_FREE || h.state == HUMAN_DEAD) continue;
    bool was_alive = h.health > 0;
    for (const auto &probe : probes) {
      Vec3 q = {h.pos_x, h.pos_y + probe.height, h.pos_z};
      Vec3 u = {px - q.x, py - q.y, pz - q.z};
      float d = sqrtf(u.x * u.x + u.y * u.y + u.z * u.z);
      if (!(d < 7.5f) || segment_blocked(p, q)) continue;
      h.health = (int16_t)(h.health - (int)((7.5f - d) * probe.damage));
      if (settings.blood_enabled)
        emit_blast_blood(q.x, q.y, q.z);
      else
        emit_blast_dust(q.x, q.y, q.z);
      // u points from the probe toward the blast, so subtracting it pushes the person away.
      vec3_normalize(&u);
      float push = (7.5f - d) * probe.push;
      h.vel_x -= u.x * push;
      h.vel_y -= u.y * push;
      h.vel_z -= u.z * push;
      // The heading from the person to the blast, which the dying fall reads.
      h.hit_from = heading_degrees(angle_of(px - h.pos_x, pz - h.pos_z));
    }
    // Only the blast that ends a life counts it, not one that finds a body still falling.
    if (g.by_player == 1 && was_alive && h.health <= 0) kills++;
  }

  // Durability 0 or below means the object is already broken or flying as debris.
  for (PlacedObject &o : placed_objects) {
    if (o.durability <= 0) continue;
    float dx = o.x - px, dy = o.y - py, dz = o.z - pz;
    float d = sqrtf(dx * dx + dy * dy + dz * dz);
    if (!(d < 7.5f) || segment_blocked(p, Vec3{o.x, o.y, o.z})) continue;
    emit_blast_chips(o.x, o.y, o.z);
    play_sound_at(o.x, o.y, o.z, kind_sound(o.kind), 92);
    // Example: an object 1.5 away loses 6 * 13.33 = 80; any result at or below zero becomes -25,
    // which move_object_debris counts back to 0 over 25 frames.
    int dur = o.durability + (int)((7.5f - d) * -13.333334f);
    o.durability = (int8_t)(dur <= 0 ? -25 : dur);
  }

  play_sound_at(px, py, pz, 7, 100);
  post_noise(px, py, pz, 8.0f, 255);
  g.in_use = 0;
}

// The launcher's contact fuse: a person close enough to the armed shell.
bool person_next_to(const Projectile &g) {
  for (const Human &h : humans) {
    if (h.state != HUMAN_READY && h.state != HUMAN_RELOADING) continue;
    // A box test: within 0.908 in x and in z, and in height from 0.454 below the feet to 2.7308
    // above them (1.1384 plus or minus 1.5924). Only ready or reloading persons set it off.
    if (fabsf(h.pos_x - g.x) < 0.908f && fabsf(h.pos_z - g.z) < 0.908f &&
        fabsf(h.pos_y + 1.1384f - g.y) < 1.5924f)
      return true;
  }
  return false;
}

}  // namespace

// Each live projectile moves one velocity step; a segment test from the old point to the new one
// finds the first face crossed, and on a hit the projectile goes back to the old point.
void update_projectiles() {
  for (Projectile &g : projectiles) {
    if (g.in_use == 0) continue;
    Vec3 old = {g.x, g.y, g.z};
    g.x += g.vel_x; g.y += g.vel_y; g.z += g.vel_z;
    Vec3 now = {g.x, g.y, g.z};
    int f = segment_first_hit(old, now, nullptr);
    if (f >= 0) {
      Vec3 v = {g.vel_x, g.vel_y, g.vel_z};
      float speed = sqrtf(v.x * v.x + v.y * v.y + v.z * v.z);
      if (speed > 0.4f) play_sound_at(g.x, g.y, g.z, 11, 85);
      g.x = old.x; g.y = old.y; g.z = old.z;
      if (g.kind == WEAPON_LAUNCHER) {
        blast(g);
        continue;
      }
      const float *fn = face_normal[f / 6][f % 6];
      Vec3 n = {fn[0], fn[1], fn[2]};
      Vec3 dir = v;
      vec3_normalize(&dir);
      float theta = vec3_angle(n, dir);
      // theta is the angle between the normal and the flight. With the flight opposite the normal
      // (theta = pi) k is 0.3; at right angles (theta = pi/2) k is 0.7, so steeper hits keep less
      // speed.
      float k = 0.7f - (theta - 1.570796f) * 0.6366199f * 0.4f;
      // Turning by pi about the normal and negating mirrors the velocity in the face.
      vec3_rotate_about_axis(&v, n, 3.1415927f);
      g.vel_x = -k * v.x; g.vel_y = -k * v.y; g.vel_z = -k * v.z;
    }
    g.vel_y -= (g.kind == WEAPON_GRENADE) ? 0.017f : 0.0017f;
    g.vel_x *= 0.98f; g.vel_y *= 0.98f; g.vel_z *= 0.98f;
    g.fuse--;
    if (g.fuse == 0) {
      blast(g);
      continue;
    }
    if (g.kind == WEAPON_LAUNCHER) {
      // The contact fuse arms after three frames of flight; until then the shell tests no persons
      // and leaves no trail.
      if (g.arm_count < 3) {
        g.arm_count++;
      } else if (person_next_to(g)) {
        blast(g);
      } else {
        emit_launcher_trail(g.x, g.y, g.z);
      }
    }
  }
}

// ---------------------------------------------------------------------------------------
// Broken objects fly for 25 frames, then they are gone.

void move_object_debris() {
  // Negative durability marks debris: blast sets -25 and each frame adds one, so after 25 frames
  // it stops at 0 and both this loop and blast skip it. Velocities are hundredths a frame, spins
  // degrees a frame; debris_vy falling by one acts as gravity.
  for (PlacedObject &o : placed_objects) {
    if (o.durability >= 0) continue;
    o.x += o.debris_vx * 0.01f;
    o.y += o.debris_vy * 0.01f;
    o.z += o.debris_vz * 0.01f;
    o.tumble += o.spin_tumble * 0.017453289f;
    o.heading += o.spin_heading * 0.017453289f;
    o.debris_vy--;
    o.durability++;
  }
}
