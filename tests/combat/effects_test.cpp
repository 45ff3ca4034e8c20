// effects_test.cpp — particles and their catalogue, wall splats, grenades and launcher
// shells with bounce, fuse, contact fuse and blast, and object debris.
#include <gtest/gtest.h>

#include <cmath>

#include "weapons_fixture.h"

namespace {

// Euclidean length, used to check that splat axes are unit vectors.
float length3(float x, float y, float z) { return sqrtf(x * x + y * y + z * z); }

void spawn_smoke(float alpha, float alpha_step, int life) {
  // With life 3, one update moves this particle to x 1.1 and y 2.2 and its vertical speed to 0.19.
  // It also grows the size to 0.52 and turns the roll to 0.05, which ties the 0.05, -0.01 and 0.02
  // arguments to roll speed, gravity and growth.
  spawn_particle(1, 2, 3, 0, 0.5f, 0, alpha, 0.1f, 0.2f, 0.3f, 0.05f, -0.01f, 0.02f, 0,
                 alpha_step, life, TEX_SMOKE);
}

// A projectile that blows up where it is on the next update.
void blast_at(float x, float y, float z, int by_player = 0) {
  int g = throw_projectile(x, y, z, 0, 0, 0, 1, 1, WEAPON_GRENADE);
  // The owner flag is set after the throw, so the blast sees it when it decides whether kills
  // count.
  projectiles[g].by_player = (uint8_t)by_player;
  update_projectiles();
}

}  // namespace

TEST(Particles, FullTableDropsTheNewcomerAndChangesNothingElse) {
  battlefield_reset();
  // Lives run from 1 to 200, so every slot is live and none expires while the table is full.
  for (int k = 0; k < PARTICLE_COUNT; k++) spawn_smoke(100, -1, k % 200 + 1);
  EXPECT_EQ(live_particles(), PARTICLE_COUNT);
  Particle before[PARTICLE_COUNT];
  memcpy(before, particles, sizeof particles);
  // With no free slot, the newcomer is dropped and the table stays byte-for-byte the same.
  spawn_smoke(50, -2, 7);
  EXPECT_EQ(memcmp(before, particles, sizeof particles), 0);
  // A freed slot is the first one taken again.
  particles[17].life = 0;
  spawn_smoke(50, -2, 7);
  EXPECT_EQ(particles[17].life, 7);
}

TEST(Particles, MoveAccelerateGrowFadeAndAge) {
  battlefield_reset();
  spawn_smoke(100, -10, 3);
  Particle &p = particles[0];
  // Expected after one frame: alpha 100 minus 10 gives 90, and life goes from 3 to 2. Two more
  // frames bring life to 0.
  update_particles();
  EXPECT_FLOAT_EQ(p.x, 1.1f);
  EXPECT_FLOAT_EQ(p.y, 2.2f);     // moved before gravity acts
  EXPECT_FLOAT_EQ(p.vel_y, 0.19f);
  EXPECT_FLOAT_EQ(p.size, 0.52f);
  EXPECT_FLOAT_EQ(p.roll, 0.05f);
  EXPECT_EQ(p.alpha, 90);
  EXPECT_EQ(p.life, 2);
  update_particles();
  update_particles();
  EXPECT_EQ(p.life, 0);
}

TEST(Particles, EndlessParticleEndsOnlyByFading) {
  // With life 255 only the fade ends the particle. Alpha 24 falls by 12 to 0 in two frames, while
  // 25 is still 1 after two and needs a third frame. Alpha 150 is still 6 after sixteen steps of 9
  // and ends on the seventeenth.
  struct Case { int alpha, step, frames; } cases[] = {{24, -12, 2}, {25, -12, 3}, {150, -9, 17}};
  for (const Case &c : cases) {
    battlefield_reset();
    spawn_smoke((float)c.alpha, (float)c.step, 255);
    int frames = 0;
    while (particles[0].life != 0 && frames < 1000) {
      update_particles();
      frames++;
    }
    EXPECT_EQ(frames, c.frames) << c.alpha << " " << c.step;
  }
}

// Each emitter writes its fixed row into slot 0 of a freshly reset table. The turn is the only
// random field.
TEST(ParticleCatalogue, FixedRowsCarryTheirValues) {
  struct Case {
    const char *name; void (*emit)(float, float, float);
    int texture, life, darkness, alpha, alpha_step; float size, growth, vel_y;
  } cases[] = {
      {"silenced_flash", emit_silenced_flash, 13, 1, 0, 120, 0, 0.06f, 0, 0},
      {"blast_flash", emit_blast_flash, 13, 2, 0, 160, 0, 2.0f, 0, 0},
      {"blast_dark_smoke", emit_blast_dark_smoke, 12, 50, 220, 150, -3, 1.8f, 0.01f, 0.01f},
      {"blast_ring", emit_blast_ring, 12, 255, 0, 60, -10, 3.0f, 0.5f, 0},
      {"blast_blood", emit_blast_blood, 14, 255, 0, 240, -20, 0.2f, 0.08f, 0},
      {"blast_dust", emit_blast_dust, 12, 255, 0, 120, -10, 0.4f, 0.03f, 0},
      {"blast_chips", emit_blast_chips, 12, 255, 10, 180, -12, 0.25f, 0.04f, 0.01f},
  };
  for (const Case &c : cases) {
    battlefield_reset();
    c.emit(1, 2, 3);
    const Particle &p = particles[0];
    EXPECT_EQ(p.texture, c.texture) << c.name;
    EXPECT_EQ(p.life, c.life) << c.name;
    EXPECT_EQ(p.darkness, c.darkness) << c.name;
    EXPECT_EQ(p.alpha, c.alpha) << c.name;
    EXPECT_EQ(p.alpha_step, c.alpha_step) << c.name;
    EXPECT_FLOAT_EQ(p.size, c.size) << c.name;
    EXPECT_FLOAT_EQ(p.growth, c.growth) << c.name;
    EXPECT_FLOAT_EQ(p.vel_y, c.vel_y) << c.name;
    EXPECT_EQ(p.darkness_step, 0) << c.name;
    // A random whole degree of turn.
    float deg = p.roll / 0.017453289f;
    // The roll divided by one degree in radians must be a whole number below 360.
    EXPECT_NEAR(deg, roundf(deg), 1e-3f) << c.name;
    EXPECT_LT(deg, 360.0f) << c.name;
  }
}

TEST(ParticleCatalogue, RandomRowsStayInTheirRanges) {
  // The fixed seed makes the 400 draws repeatable. Clearing the table each round puts the four
  // emitters in slots 0 to 3.
  battlefield_reset(11);
  for (int n = 0; n < 400; n++) {
    memset(particles, 0, sizeof particles);
    emit_blood_drop(0, 0, 0);
    const Particle &d = particles[0];
    EXPECT_GE(d.life, 17);
    EXPECT_LE(d.life, 27);
    EXPECT_GE(d.size, 0.08f - 1e-6f);
    EXPECT_LE(d.size, 0.24f + 1e-6f);
    EXPECT_GE(d.vel_y, -0.03f - 1e-6f);
    EXPECT_LE(d.vel_y, 0.09f + 1e-6f);
    EXPECT_FLOAT_EQ(d.gravity, -0.01f);

    float vel[3] = {0.1f, 0.2f, 0.3f};
    // The casing keeps the given velocity, and its spin stays within 30 degrees per frame either
    // way.
    emit_casing(0, 0, 0, 60, vel);
    const Particle &c = particles[1];
    EXPECT_EQ(c.texture, TEX_CASING);
    EXPECT_FLOAT_EQ(c.size, 0.036f);
    EXPECT_FLOAT_EQ(c.vel_z, 0.3f);
    EXPECT_LE(fabsf(c.roll_speed), 30 * 0.017453289f + 1e-6f);

    emit_robot_smoke(10, 0, 10);
    const Particle &r = particles[2];
    // Robot smoke is jittered at most 0.05 around the given x and sits 0.2 above the given height.
    EXPECT_LE(fabsf(r.x - 10), 0.05f + 1e-5f);
    EXPECT_FLOAT_EQ(r.y, 0.2f);
    EXPECT_GE(r.size, 1.0f - 1e-6f);
    EXPECT_LE(r.size, 3.0f + 1e-6f);

    emit_launcher_trail(0, 0, 0);
    const Particle &t = particles[3];
    EXPECT_FLOAT_EQ(t.roll, 2.6703532f);
    EXPECT_GE(t.alpha_step, -4);
    EXPECT_LE(t.alpha_step, -2);
  }
}

TEST(WallSplats, AxesSpanTheFaceAndTheSplatFadesAfterItsDelay) {
  // The normals cover a wall facing -z, a floor facing up and an oblique face. The axes must be
  // unit length, perpendicular to the normal and perpendicular to each other in every case.
  struct Case { float n[3]; } cases[] = {{{0, 0, -1}}, {{0, 1, 0}}, {{0.6f, 0, 0.8f}}};
  for (const Case &c : cases) {
    battlefield_reset();
    float point[3] = {1, 2, 3};
    place_wall_splat(point, nullptr, c.n, 2.0f, 0.5f, 0.01f, 3, -1, 14, -1, 2);
    const WallSplat &w = wall_splats[0];
    const float *u = w.axis_u, *v = w.axis_v;
    EXPECT_NEAR(length3(u[0], u[1], u[2]), 1, 1e-5f);
    EXPECT_NEAR(length3(v[0], v[1], v[2]), 1, 1e-5f);
    EXPECT_NEAR(u[0] * c.n[0] + u[1] * c.n[1] + u[2] * c.n[2], 0, 1e-5f);
    EXPECT_NEAR(v[0] * c.n[0] + v[1] * c.n[1] + v[2] * c.n[2], 0, 1e-5f);
    EXPECT_NEAR(u[0] * v[0] + u[1] * v[1] + u[2] * v[2], 0, 1e-5f);
    // A null velocity gives a splat that stays put.
    EXPECT_FLOAT_EQ(w.vel[0], 0);

    // Two frames of delay at full alpha, then one alpha step per frame until gone.
    int alphas[6];
    for (int f = 0; f < 6; f++) {
      update_wall_splats();
      alphas[f] = w.life == 0 ? -1 : w.alpha;
    }
    // An alpha of 3 is held for the 2-frame delay, then steps to 2 and 1. When it reaches 0 the
    // slot is freed, which is recorded as -1.
    int want[6] = {3, 3, 2, 1, -1, -1};
    for (int f = 0; f < 6; f++) EXPECT_EQ(alphas[f], want[f]) << f;
  }
}

TEST(WallSplats, TimedLifeVelocityAndFullTable) {
  battlefield_reset();
  float point[3] = {0, 0, 0}, vel[3] = {0.5f, 0, 0}, n[3] = {0, 1, 0};
  // The splat is given a life of 2 frames and a velocity of 0.5 along x. The first update moves it
  // there, and the second ends it.
  place_wall_splat(point, vel, n, 0, 1, 0, 200, -1, 14, 2, 0);
  update_wall_splats();
  EXPECT_FLOAT_EQ(wall_splats[0].pos[0], 0.5f);
  update_wall_splats();
  EXPECT_EQ(wall_splats[0].life, 0);
  // Slot 0 is free again, so placements 0 to COUNT-1 fill the slots in order. The extra one is
  // dropped, so the last slot keeps delay 100 + COUNT - 1.
  for (int k = 0; k < WALL_SPLAT_COUNT + 1; k++)
    place_wall_splat(point, nullptr, n, 0, 1, 0, 200, -1, 14, -1, 100 + k);
  EXPECT_EQ(live_splats(), WALL_SPLAT_COUNT);
  EXPECT_EQ(wall_splats[WALL_SPLAT_COUNT - 1].delay, 100 + WALL_SPLAT_COUNT - 1);
}

TEST(WallSplats, BloodOffLeavesTheTableUntouched) {
  battlefield_reset();
  float point[3] = {0, 0, 0}, n[3] = {0, 1, 0};
  place_wall_splat(point, nullptr, n, 0, 1, 0.1f, 200, -1, 14, -1, 0);
  settings.blood_enabled = 0;
  WallSplat before[WALL_SPLAT_COUNT];
  memcpy(before, wall_splats, sizeof wall_splats);
  // With blood off the splats neither age, fade nor move: the table must come out identical.
  update_wall_splats();
  EXPECT_EQ(memcmp(before, wall_splats, sizeof wall_splats), 0);
}

TEST(Grenades, BounceOffAWallKeepingThreeTenthsHeadOnSevenTenthsGrazing) {
  // The fraction of speed kept runs from 0.3 head-on, through 0.5 at 45 degrees, to 0.7 at 89
  // degrees. The near-grazing case starts at z 2.995 so it still reaches the face in one frame.
  struct Case { float yaw_deg, z; float kept, tolerance; } cases[] = {
      {0, 2.5f, 0.3f, 1e-4f}, {89, 2.995f, 0.7f, 0.005f}, {45, 2.7f, 0.5f, 1e-3f}};
  for (const Case &c : cases) {
    battlefield_reset();
    // The box spans x from -5 to 5, y from 0 to 5 and z from 3 to 4.
    add_box(-5, 0, 3, 5, 5, 4);  // face toward -z at z = 3
    float yaw = c.yaw_deg * 0.017453289f;
    int g = throw_projectile(0, 1, c.z, yaw, 0, 0.8f, 100, 1, WEAPON_GRENADE);
    update_projectiles();
    const Projectile &p = projectiles[g];
    EXPECT_FLOAT_EQ(p.z, c.z) << "put back where it was";
    // Mirrored in the face, then the frame's drag.
    EXPECT_LT(p.vel_z, 0) << c.yaw_deg;
    if (c.yaw_deg > 0) { EXPECT_GT(p.vel_x, 0) << c.yaw_deg; }
    // The speed after the bounce is divided by the 0.8 thrown and by the 0.98 drag of the frame,
    // which leaves only the bounce loss.
    float kept = hypotf(p.vel_x, p.vel_z) / (0.8f * 0.98f);
    EXPECT_NEAR(kept, c.kept, c.tolerance) << c.yaw_deg;
  }
}

TEST(Grenades, HeadOnKeepsExactlyThreeTenths) {
  // 0.7 - (pi - pi/2) * 2/pi * 0.4 = 0.3 for a head-on hit.
  battlefield_reset();
  add_box(-5, 0, 3, 5, 5, 4);
  int g = throw_projectile(0, 1, 2.5f, 0, 0, 0.8f, 100, 1, WEAPON_GRENADE);
  update_projectiles();
  // 0.8 times 0.3 is 0.24, reversed toward -z and then scaled by the frame's 0.98 drag.
  EXPECT_NEAR(projectiles[g].vel_z, -0.24f * 0.98f, 1e-5f);
}

TEST(Grenades, ExplodeAHundredFramesAfterTheThrow) {
  battlefield_reset();
  battlefield_sound_on();
  int g = throw_projectile(0, 50, 0, 0, 1.2f, 0.8f, 100, 1, WEAPON_GRENADE);
  // A fuse of 100 keeps the grenade live through 99 updates, and it leaves no particles while it
  // flies.
  for (int f = 1; f < 100; f++) update_projectiles();
  EXPECT_EQ(projectiles[g].in_use, 1);
  EXPECT_EQ(live_particles(), 0);
  // The camera is put on the grenade before the last update. The blast that follows counts exactly
  // one play of sound 7.
  camera_pos[0] = projectiles[g].x; camera_pos[1] = projectiles[g].y;
  camera_pos[2] = projectiles[g].z;
  update_projectiles();
  EXPECT_EQ(projectiles[g].in_use, 0);
  EXPECT_EQ(live_particles(), 6);  // flash, dark smoke, smoke, two spinning, ring
  EXPECT_EQ(count_plays(7), 1);
  // The blast raises a noise event of radius 8 with source 255.
  EXPECT_FLOAT_EQ(noise_events[0].radius, 8.0f);
  EXPECT_EQ(noise_events[0].source, 255);
  settings.sound_enabled = 0;
}

TEST(LauncherShells, ExplodeOnAWallAtOnce) {
  battlefield_reset();
  add_box(-5, 0, 3, 5, 5, 4);
  // Starting 1 short of the face at speed 2.0, the shell would enter the box on its first update,
  // so it blows up at once.
  int g = throw_projectile(0, 1.9f, 2, 0, 0, 2.0f, 60, 1, WEAPON_LAUNCHER);
  update_projectiles();
  EXPECT_EQ(projectiles[g].in_use, 0);
  EXPECT_FLOAT_EQ(noise_events[0].z, 2.0f);  // where it was before the wall
}

TEST(LauncherShells, ContactFuseArmsAfterTheThirdFrame) {
  // The shell flies 2.0, 3.96, 5.88, 7.76 ... along z.
  struct Case { float person_z; int frames_to_blast; } cases[] = {
      {2.0f, -1}, {5.9f, -1}, {7.8f, 4}, {9.6f, 5}};
  for (const Case &c : cases) {
    battlefield_reset();
    Human &h = place_person(3, 0.5f, 0, c.person_z, 0, 2);
    h.health = 1000;
    int g = throw_projectile(0, 1.9f, 0, 0, 0, 2.0f, 60, 1, WEAPON_LAUNCHER);
    int blast = -1;
    for (int f = 1; f <= 8 && blast < 0; f++) {
      update_projectiles();
      if (projectiles[g].in_use == 0) blast = f;
    }
    EXPECT_EQ(blast, c.frames_to_blast) << c.person_z;
  }
}

TEST(LauncherShells, LeaveATrailOnceArmed) {
  battlefield_reset();
  throw_projectile(0, 1.9f, 0, 0, 0, 2.0f, 60, 1, WEAPON_LAUNCHER);
  // No trail appears for the first three frames. The fourth adds one particle with the fixed trail
  // turn.
  for (int f = 0; f < 3; f++) update_projectiles();
  EXPECT_EQ(live_particles(), 0);
  update_projectiles();
  EXPECT_EQ(live_particles(), 1);
  EXPECT_FLOAT_EQ(particles[0].roll, 2.6703532f);
}

TEST(Blast, PersonAtThreeAndThreeQuartersLoses94UnlessAWallCovers) {
  // Both probes (0.2 and 1.8 above the feet) 3.75 from the blast.
  const float x = sqrtf(3.75f * 3.75f - 0.64f);
  struct Case { bool wall; int lost; } cases[] = {{false, 42 + 52}, {true, 0}};
  for (const Case &c : cases) {
    battlefield_reset();
    // The box stands between the person at x 0 and the blast, so no damage gets through and
    // hit_from keeps the -180 set by the fixture.
    if (c.wall) add_box(1.5f, 0, -5, 2.0f, 5, 5);
    Human &h = place_person(0, 0, 0, 0, 0, 1);
    h.health = 200;
    blast_at(x, 1.0f, 0);
    EXPECT_EQ(200 - h.health, c.lost) << c.wall;
    if (!c.wall) {
      EXPECT_LT(h.vel_x, 0);  // thrown away from the blast
      EXPECT_NEAR(h.hit_from, 90, 1);
      EXPECT_EQ(live_particles(TEX_BLOOD), 2);  // one at each probe
    } else {
      EXPECT_EQ(h.hit_from, -180);
    }
  }
}

TEST(Blast, HurtsEveryTeamAndTheDyingButNotBodies) {
  // Ready people on either team, a dying one and a switching one on team 0 are all hurt, while a
  // dead body is not. Hurt is judged as health ending below 100.
  struct Case { uint8_t state; int team; bool hurt; } cases[] = {
      {HUMAN_READY, 1, true}, {HUMAN_READY, 2, true}, {HUMAN_DYING, 2, true},
      {HUMAN_DEAD, 2, false}, {HUMAN_SWITCHING, 0, true}};
  for (const Case &c : cases) {
    battlefield_reset();
    Human &h = place_person(0, 0, 0, 0, 0, c.team);
    h.state = c.state;
    blast_at(2, 1, 0);
    EXPECT_EQ(h.health < 100, c.hurt) << (int)c.state;
  }
}

TEST(Blast, PlayersBlastCountsTheKillsItMakes) {
  // A kill counts only for a player's blast that drops a ready person. Health 500 survives it, and
  // a person already dying at -10 is not counted again.
  struct Case { int by_player, health; uint8_t state; int kills; } cases[] = {
      {1, 50, HUMAN_READY, 1}, {0, 50, HUMAN_READY, 0}, {1, 500, HUMAN_READY, 0},
      {1, -10, HUMAN_DYING, 0}};
  for (const Case &c : cases) {
    battlefield_reset();
    Human &h = place_person(0, 0, 0, 0, 0, 2);
    h.health = (int16_t)c.health;
    h.state = c.state;
    blast_at(1, 1, 0, c.by_player);
    EXPECT_EQ(kills, c.kills) << c.by_player << " " << c.health;
  }
}

TEST(Blast, BloodOffMakesDustAtTheProbes) {
  battlefield_reset();
  settings.blood_enabled = 0;
  place_person(0, 0, 0, 0, 0, 1);
  blast_at(2, 1, 0);
  EXPECT_EQ(live_particles(TEX_BLOOD), 0);
  int dust = 0;
  // Dust is found by size 0.4, the blast_dust row, and there is one per probe.
  for (const Particle &p : particles) dust += p.life != 0 && p.size == 0.4f;
  EXPECT_EQ(dust, 2);
}

TEST(Blast, WearsDownObjectsInReach) {
  struct Case { float distance; int durability_after; } cases[] = {
      {3.75f, 10}, {7.0f, 54}, {7.6f, 60}, {1.0f, -25}};
  for (const Case &c : cases) {
    battlefield_reset();
    object_kinds[1] = {39, 46, 29, 60, 10, 5};
    PlacedObject &o = placed_objects[2];
    o = {};
    o.x = c.distance; o.y = 1; o.z = 0;
    o.kind = 1;
    o.durability = 60;
    blast_at(0, 1, 0);
    EXPECT_EQ(o.durability, c.durability_after) << c.distance;
  }
}

TEST(ObjectDebris, BrokenObjectFliesTwentyFiveFramesThenIsGone) {
  battlefield_reset();
  PlacedObject &o = placed_objects[5];
  o = {};
  o.x = 1; o.y = 2; o.z = 3;
  // The integer velocities are moved in hundredths: 3, 10 and -2 move the object by 0.03, 0.1 and
  // -0.02, and the vertical one drops by 1 per frame. A tumble of 20 turns it by 20 degrees.
  o.debris_vx = 3; o.debris_vy = 10; o.debris_vz = -2;
  o.spin_tumble = 20; o.spin_heading = -10;
  o.kind = 1;
  o.durability = -25;
  placed_objects[6] = o;
  // A copy with positive durability must not move at all.
  placed_objects[6].durability = 30;  // intact objects stay put
  move_object_debris();
  EXPECT_FLOAT_EQ(o.x, 1.03f);
  EXPECT_FLOAT_EQ(o.y, 2.1f);
  EXPECT_FLOAT_EQ(o.z, 2.98f);
  EXPECT_FLOAT_EQ(o.tumble, 20 * 0.017453289f);
  EXPECT_EQ(o.debris_vy, 9);
  for (int f = 1; f < 25; f++) move_object_debris();
  // From -25, durability reaches 0 after 25 moves, and after that the object no longer moves.
  EXPECT_EQ(o.durability, 0);
  float y = o.y;
  move_object_debris();
  EXPECT_FLOAT_EQ(o.y, y);
  EXPECT_FLOAT_EQ(placed_objects[6].x, 1.0f);
}
