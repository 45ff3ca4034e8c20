// bullets_test.cpp — bullet flight: the three body zones, penetration, who can be hit,
// the robot, statistics, objects, blocks, blood and dust, near misses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "weapons_fixture.h"

namespace {

// A bullet of team 1 flying along +z from (0, y, 0) at speed 10.
int shoot(float y, int damage, int penetration, int stat = 0, float yaw = 0) {
  // Life 40 and team 1 are fixed, and the bullet starts level with no pitch.
  int b = fire_bullet(0, y, 0, yaw, 0, 10, 40, damage, penetration, 1);
  // stat picks the statistics a hit counts toward: 0 none, 1 hits and head shots, and 2 pellet
  // hits, as BulletStatistics checks.
  bullets[b].stat = (uint8_t)stat;
  return b;
}

// Only bullets are stepped, so persons and objects stay where they were placed.
void fly(int frames) {
  for (int f = 0; f < frames; f++) update_bullets();
}

// Kind 0 serves the can and kind 1 the crate in the object tests.
void set_object_kinds() {
  object_kinds[0] = {37, 41, 10, 6, 10, 10};
  object_kinds[1] = {39, 46, 29, 60, 10, 5};
}

}  // namespace

// Over 300 seeds, the health lost to a 60-damage hit spans a fixed range for each zone: legs
// 42..47 (0.7 of 60 plus 0..5) and head 120..135. The zone also sets aim_spread and a knock along
// +z of 0.25 times a zone factor.
TEST(BulletZones, HealthLostByZone) {
  struct Case { const char *zone; float height; int low, high, spread; float knock; } cases[] = {
      {"legs", 0.5f, 42, 47, 8, 0.7f},
      {"body", 1.4f, 60, 67, 10, 0.8f},
      {"head", 1.9f, 120, 135, 15, 0.6f},
  };
  for (const Case &c : cases) {
    int least = 1000, most = 0;
    for (uint32_t seed = 1; seed <= 300; seed++) {
      battlefield_reset(seed);
      // The first argument is the record index, then x, y, z, yaw and team. The enemy stands 2
      // ahead, facing the shooter, with 500 health so that no hit kills.
      Human &v = place_person(5, 0, 0, 2, 3.1415927f, 2);
      v.health = 500;
      shoot(c.height, 60, 0);
      fly(1);
      int lost = 500 - v.health;
      least = std::min(least, lost);
      most = std::max(most, lost);
      EXPECT_EQ(v.aim_spread, c.spread) << c.zone;
      EXPECT_FLOAT_EQ(v.vel_z, 0.25f * c.knock) << c.zone;
      EXPECT_EQ(bullets[0].life, 0) << c.zone;  // no penetration: it stops in the body
    }
    EXPECT_EQ(least, c.low) << c.zone;
    EXPECT_EQ(most, c.high) << c.zone;
  }
}

TEST(BulletZones, MissesAboveTheHeadAndBesideTheBody) {
  // The zones narrow upward: a miss comes at 0.3 beside the legs, 0.25 beside the body, 0.2 beside
  // the head, and at a height of 2.1 above the head.
  struct Case { float x, y; } cases[] = {{0, 2.1f}, {0.3f, 0.5f}, {0.25f, 1.4f}, {0.2f, 1.9f}};
  for (const Case &c : cases) {
    battlefield_reset();
    Human &v = place_person(5, c.x, 0, 2, 0, 2);
    shoot(c.y, 60, 0);
    fly(1);
    EXPECT_EQ(v.health, 100) << c.x << "," << c.y;
    EXPECT_GT(bullets[0].life, 0);
  }
}

TEST(BulletZones, HitsFromEveryDirection) {
  // Aimed at the middle of the body from 2 units away, climbing, falling or level.
  for (float yaw : {0.0f, 1.570796f, 3.1415927f, -1.570796f, 2.5f}) {
    for (float pitch : {0.0f, 0.6f, -0.6f, -1.2f}) {
      battlefield_reset();
      Human &v = place_person(5, 5, 0, 5, 0, 2);
      // This is the unit direction of the shot. The bullet starts 2 units back along it from the
      // body centre at (5, 1.4, 5), and one frame at speed 10 covers 2.5, enough to reach it.
      float dx = cosf(pitch) * sinf(yaw), dy = sinf(pitch), dz = cosf(pitch) * cosf(yaw);
      int b = fire_bullet(5 - 2 * dx, 1.4f - 2 * dy, 5 - 2 * dz, yaw, pitch, 10, 40, 60, 0, 1);
      fly(1);
      EXPECT_LT(v.health, 100) << yaw << " " << pitch;
      EXPECT_EQ(bullets[b].life, 0) << yaw << " " << pitch;
    }
  }
}

TEST(BulletZones, HitMarksTheDirectionOfTheShot) {
  // Flying +x, the shot came from -x: heading -90 degrees.
  battlefield_reset();
  Human &v = place_person(5, 2, 0, 0, 0, 2);
  fire_bullet(0, 1.4f, 0, 1.570796f, 0, 10, 40, 60, 0, 1);
  fly(1);
  EXPECT_NEAR(v.hit_from, -90, 1);
}

TEST(BulletPenetration, PassesTheFirstPersonAndStopsInTheSecond) {
  battlefield_reset();
  // Three enemies stand in a row at z 2, 3 and 4, in records 3, 4 and 5.
  Human &a = place_person(3, 0, 0, 2, 0, 2);
  Human &b = place_person(4, 0, 0, 3, 0, 2);
  Human &c = place_person(5, 0, 0, 4, 0, 2);
  shoot(0.5f, 60, 1);
  fly(1);
  EXPECT_GE(100 - a.health, 42);
  EXPECT_LE(100 - a.health, 47);
  EXPECT_EQ(bullets[0].damage, 42);  // legs keep 0.7 of it
  EXPECT_EQ(bullets[0].penetration, 0);
  // last_hit holds the record index of the person passed through, here 3.
  EXPECT_EQ(bullets[0].last_hit, 3);
  fly(1);
  EXPECT_GE(100 - b.health, 29);  // trunc(42 * 0.7) + 0..5
  EXPECT_LE(100 - b.health, 34);
  EXPECT_EQ(bullets[0].life, 0);
  // The third person is never reached.
  EXPECT_EQ(c.health, 100);
}

TEST(BulletPenetration, DamageKeptOnPassingByZone) {
  // Passing through keeps 0.7 of the damage for legs, 0.6 for the body and 0.5 for the head,
  // truncated.
  struct Case { float height; int kept; } cases[] = {{0.5f, 42}, {1.4f, 36}, {1.9f, 30}};
  for (const Case &c : cases) {
    battlefield_reset();
    place_person(5, 0, 0, 2, 0, 2);
    shoot(c.height, 60, 1);
    fly(1);
    EXPECT_EQ(bullets[0].damage, c.kept) << c.height;
    EXPECT_GT(bullets[0].life, 0);
  }
}

TEST(BulletTargets, NoHitOnTeamMatesDyingPersonsOrBodies) {
  struct Case { const char *who; int team; uint8_t state; } cases[] = {
      {"team-mate", 1, HUMAN_READY}, {"dying", 2, HUMAN_DYING},
      {"body", 2, HUMAN_DEAD}, {"free record", 2, HUMAN_FREE},
      {"reloading enemy is hit", 2, HUMAN_RELOADING},
      {"switching enemy is hit", 2, HUMAN_SWITCHING}};
  for (const Case &c : cases) {
    battlefield_reset();
    Human &v = place_person(5, 0, 0, 2, 0, c.team);
    v.state = c.state;
    shoot(1.4f, 60, 0);
    fly(1);
    // Only the reloading and switching enemies are hit; every other record lets the bullet fly on.
    bool hit = c.state == HUMAN_RELOADING || c.state == HUMAN_SWITCHING;
    EXPECT_EQ(v.health < 100, hit) << c.who;
    EXPECT_EQ(bullets[0].life > 0, !hit) << c.who;
  }
}

TEST(BulletTargets, RobotStopsEveryBulletAndSpillsNoDrops) {
  battlefield_reset();
  // The two extra arguments give record 5 person kind 10, which is asserted below to be of the
  // robot class.
  Human &r = place_person(5, 0, 0, 2, 0, 2, 6, 10);
  ASSERT_EQ(person_kinds[10].kind_class, CLASS_ROBOT);
  r.health = 2500;
  add_box(-5, 0, 3, 5, 5, 4);  // a wall right behind for splats
  // Even with penetration 3 and 200 damage, the robot stops the bullet and the wall behind it gets
  // no splat.
  shoot(1.4f, 200, 3);
  fly(1);
  EXPECT_LT(r.health, 2500);
  EXPECT_EQ(bullets[0].life, 0);
  EXPECT_EQ(live_particles(TEX_BLOOD), 1);  // the puff only
  EXPECT_EQ(live_splats(), 0);
}

TEST(BulletStatistics, PlayerHitsHeadShotsPelletsAndKills) {
  struct Case { int stat; float height; int health; int hits, heads, pellets, pellet_heads, kills; }
  // Stat 0 counts nothing, not even a kill at 10 health. Stat 1 counts hits, head shots at 1.9 and
  // kills. Stat 2 counts pellet hits and pellet head shots instead.
  cases[] = {
      {0, 1.9f, 500, 0, 0, 0, 0, 0},
      {1, 1.4f, 500, 1, 0, 0, 0, 0},
      {1, 1.9f, 500, 1, 1, 0, 0, 0},
      {1, 1.9f, 10, 1, 1, 0, 0, 1},
      {2, 1.9f, 500, 0, 0, 1, 1, 0},
      {2, 0.5f, 10, 0, 0, 1, 0, 1},
      {0, 1.9f, 10, 0, 0, 0, 0, 0},
  };
  for (const Case &c : cases) {
    battlefield_reset();
    Human &v = place_person(5, 0, 0, 2, 0, 2);
    v.health = (int16_t)c.health;
    shoot(c.height, 60, 0, c.stat);
    fly(1);
    EXPECT_EQ(hits, c.hits) << c.stat << " " << c.height;
    EXPECT_EQ(head_shots, c.heads);
    EXPECT_EQ(pellet_hits, c.pellets);
    EXPECT_EQ(pellet_head_shots, c.pellet_heads);
    EXPECT_EQ(kills, c.kills);
  }
}

TEST(BulletStatistics, AKillCountsOnceEvenWithTwoBulletsInOneFrame) {
  battlefield_reset();
  Human &v = place_person(5, 0, 0, 2, 0, 2);
  v.health = 10;
  // Two bullets meet a victim with 10 health: both count as hits, but the kill counts only once.
  shoot(1.4f, 60, 0, 1);
  shoot(1.4f, 60, 0, 1);
  fly(1);
  EXPECT_EQ(hits, 2);
  EXPECT_EQ(kills, 1);
}

TEST(BulletObjects, WearsObjectsDownAtEverySubStepWithinReachAndFliesOn) {
  // A crate's reach (0.377) spans three sub-steps of the bullet's path: it pays three
  // times, and the bullet keeps 0.7 of its damage each time.
  battlefield_reset();
  battlefield_sound_on();
  set_object_kinds();
  // The camera sits at the muzzle; sound 10 must play once for each of the three wearing
  // sub-steps.
  camera_pos[0] = 0; camera_pos[1] = 1.4f; camera_pos[2] = 0;
  PlacedObject &crate = placed_objects[3];
  // Slot 3 is cleared before the crate is placed 2 ahead at bullet height.
  crate = {};
  crate.x = 0; crate.y = 1.4f; crate.z = 2;
  crate.kind = 1;
  crate.durability = 60;
  shoot(1.4f, 60, 0);
  fly(1);
  EXPECT_EQ(crate.durability, 28);  // 60 - 15 - 10 - 7
  EXPECT_EQ(bullets[0].damage, 20);  // 60 -> 42 -> 29 -> 20
  EXPECT_GT(bullets[0].life, 0);
  EXPECT_EQ(live_particles(TEX_SMOKE), 6);  // chips back and forward at each
  EXPECT_EQ(count_plays(10), 3);
  // Sound is switched back off after the checks.
  settings.sound_enabled = 0;
}

TEST(BulletObjects, ObjectWornOutBreaksIntoDebris) {
  battlefield_reset();
  set_object_kinds();
  PlacedObject &can = placed_objects[0];
  can = {};
  can.x = 0; can.y = 1.4f; can.z = 2;
  can.kind = 0;
  can.durability = 6;
  shoot(1.4f, 60, 0);
  fly(1);
  // The worn-out can drops to -25, and each move_object_debris call then raises it by one. The
  // bullet loses 0.3 of its damage once and flies on.
  EXPECT_EQ(can.durability, -25);
  EXPECT_EQ(bullets[0].damage, 42);
  move_object_debris();
  EXPECT_EQ(can.durability, -24);
}

TEST(BulletBlocks, StopsInAWallWithoutPenetration) {
  battlefield_reset();
  add_box(-5, 0, 3, 5, 5, 4);
  ASSERT_EQ(point_in_blocks(0, 1, 3.5f), 1);
  shoot(1.0f, 60, 0);
  // The first frame ends at z 2.5. The second samples every 0.25 and stops at 3.25, the first
  // sample inside, since 3.0 on the face does not count.
  fly(2);
  EXPECT_EQ(bullets[0].life, 0);
  EXPECT_NEAR(bullets[0].z, 3.25f, 1e-4f);  // the first sub-step inside
  EXPECT_EQ(live_particles(TEX_SMOKE), 1);   // wall dust, no end-of-frame impact
}

TEST(BulletBlocks, PaysAtEverySubStepInsideABlock) {
  // A 0.2 wall at 3.1 holds one sample point (3.25) and a 0.45 wall holds two (3.25 and 3.5). Each
  // sample inside costs 0.4 of the damage and one penetration, and life 38 shows that two frames
  // passed. The 1.0 wall holds more samples than one penetration pays for.
  struct Case { float thickness; int penetration; int life_left; int damage; } cases[] = {
      {0.2f, 1, 38, 36},   // one sub-step inside: 60 * 0.6
      {0.45f, 2, 38, 21},  // two: 60 * 0.6 * 0.6
      {1.0f, 1, 0, 36},    // a thick wall uses the pass up and stops it
  };
  for (const Case &c : cases) {
    battlefield_reset();
    add_box(-5, 0, 3.1f, 5, 5, 3.1f + c.thickness);
    shoot(1.0f, 60, c.penetration);
    fly(2);
    EXPECT_EQ(bullets[0].life, c.life_left) << c.thickness;
    EXPECT_EQ(bullets[0].damage, c.damage) << c.thickness;
  }
}

TEST(BulletBlocks, ThinFaceBetweenSubStepsWeakensButNeverStops) {
  struct Case { int penetration; int damage; } cases[] = {{0, 33}, {1, 45}};
  for (const Case &c : cases) {
    battlefield_reset();
    // The face spans 3.05..3.15 and holds no sample point, since the samples fall at 3.0 and 3.25.
    add_box(-5, 0, 3.05f, 5, 5, 3.15f);  // thinner than a 0.25 step, between two points
    shoot(1.0f, 60, c.penetration);
    fly(2);
    EXPECT_EQ(bullets[0].life, 38);
    // With no penetration the face costs more damage (down to 33) than with one (down to 45).
    EXPECT_EQ(bullets[0].damage, c.damage);
    EXPECT_EQ(live_particles(TEX_SMOKE), 2);  // the two impact puffs at the face
    EXPECT_NEAR(particles[0].z, 3.05f, 1e-3f);
  }
}

TEST(BulletBlood, HitOnAWallBackedPersonLeavesASplat) {
  battlefield_reset();
  add_box(-5, 0, 3, 5, 5, 4);
  place_person(5, 0, 0, 2, 0, 2);
  shoot(1.9f, 60, 0);
  fly(1);
  ASSERT_EQ(live_splats(), 1);
  const WallSplat &w = wall_splats[0];
  // The victim stands at z 2 and the wall face is at 3, so the splat sits 0.01 in front of the
  // face. Its size is 0.66 for 60 damage, and its alpha wraps as a uint8_t.
  EXPECT_NEAR(w.pos[2], 3.0f - 0.25f * 0.04f, 1e-4f);
  EXPECT_FLOAT_EQ(w.size, 60 * 0.006f + 0.3f);
  EXPECT_EQ(w.alpha, (uint8_t)(30 - 111));
  EXPECT_EQ(w.alpha_step, -1);
  EXPECT_EQ(w.life, -1);
  EXPECT_EQ(w.delay, 170);
  EXPECT_EQ(w.texture, 14);
  // Head: one puff and trunc(60 * 0.14) = 8 drops.
  EXPECT_EQ(live_particles(TEX_BLOOD), 9);
}

TEST(BulletBlood, BloodOffMakesOneDustPuffAndNoSplat) {
  battlefield_reset();
  settings.blood_enabled = 0;
  add_box(-5, 0, 3, 5, 5, 4);
  place_person(5, 0, 0, 2, 0, 2);
  // Even a shot that passes through (penetration 1) in front of a wall leaves just one grey puff
  // when blood is off.
  shoot(1.9f, 60, 1);
  fly(1);
  EXPECT_EQ(live_particles(), 1);
  EXPECT_EQ(particles[0].darkness, 20);  // grey dust
  EXPECT_EQ(particles[0].texture, TEX_SMOKE);
  static const WallSplat untouched[WALL_SPLAT_COUNT] = {};
  EXPECT_EQ(memcmp(wall_splats, untouched, sizeof wall_splats), 0);
}

TEST(BulletFlight, LivesFortyFramesAndFliesTenTimesItsSpeed) {
  battlefield_reset();
  int b = fire_bullet(0, 1, 0, 0, 0, 18, 40, 60, 0, 1);
  // Life drops by one per frame. Speed 18 moves the bullet 4.5 per frame, so it reaches 180 after
  // 40 frames.
  fly(39);
  EXPECT_EQ(bullets[b].life, 1);
  fly(1);
  EXPECT_EQ(bullets[b].life, 0);
  EXPECT_NEAR(bullets[b].z, 180.0f, 1e-2f);
  fly(1);
  EXPECT_NEAR(bullets[b].z, 180.0f, 1e-2f);  // a free slot no longer moves
}

TEST(BulletFlight, NearMissWhistlesOnlyForEnemyBullets) {
  for (int team : {2, 1}) {
    battlefield_reset();
    battlefield_sound_on();
    // The person stands far from the path, at (50, 0, 50). Only the camera at (1, 1.9, 1.25) lies
    // near the bullet's line along +z at height 1.9.
    place_person(0, 50, 0, 50, 0, team);
    player_index = 0;
    camera_pos[0] = 1.0f; camera_pos[1] = 1.9f; camera_pos[2] = 1.25f;
    shoot(1.9f, 60, 0);  // team 1
    fly(1);
    // Sound 8 plays only when the player's team, 2, differs from the bullet's team, 1.
    EXPECT_EQ(count_plays(8) > 0, team == 2) << team;
    settings.sound_enabled = 0;
  }
}

TEST(BulletFlight, FullTableLosesTheShot) {
  battlefield_reset();
  // Each shot takes the next free slot, from 0 to BULLET_COUNT-1; one more finds none and returns
  // -1.
  for (int k = 0; k < BULLET_COUNT; k++) EXPECT_EQ(fire_bullet(0, 0, 0, 0, 0, 1, 40, 1, 0, 1), k);
  EXPECT_EQ(fire_bullet(0, 0, 0, 0, 0, 1, 40, 1, 0, 1), -1);
}
