// The weapon and kind tables, a new person's values, the angle helpers and the noise table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "combat/weapons.h"
#include "missions/population.h"
#include "persons_fixture.h"
#include "world/points.h"

using namespace persons_test;

// Names are compared exactly as stored, trailing spaces and spelling included, and entry 0 must be
// exactly 12 characters long.
TEST(WeaponTable, EmptyHandAndOddNamesAreKeptAsStored) {
  EXPECT_STREQ(weapon_names[0], "NONE        ");
  EXPECT_EQ(strlen(weapon_names[0]), 12u);
  EXPECT_STREQ(weapon_names[18], "Beretta M93Rse ");
  EXPECT_STREQ(weapon_names[19], "Benelii M4");
  EXPECT_STREQ(weapon_names[11], "Knight`s SR-25");
  const WeaponSpec &none = weapon_specs[0];
  // The 29 values from damage onward are read as one int16_t array, which assumes WeaponSpec lays
  // those fields out back to back. In row 0 only pose_mesh (index 18, value 27) and model_scale
  // (index 23, value 90) are non-zero.
  const int16_t *v = &none.damage;
  for (int k = 0; k < 29; k++) {
    if (k == 18) EXPECT_EQ(v[k], 27) << "pose_mesh";
    else if (k == 23) EXPECT_EQ(v[k], 90) << "model_scale";
    else EXPECT_EQ(v[k], 0) << "value " << k;
  }
}

TEST(WeaponTable, RowsLandInTheRightFields) {
  // One row read field by field catches a column shifted in the table.
  const WeaponSpec &w = weapon_specs[22];  // TMPcustomSD
  EXPECT_EQ(w.damage, 30);
  EXPECT_EQ(w.shot_interval, 4);
  EXPECT_EQ(w.mag_size, 30);
  EXPECT_EQ(w.kick, 4);
  EXPECT_EQ(w.spread_min, 1);
  EXPECT_EQ(w.spread_max, 18);
  EXPECT_EQ(w.muzzle[2], 68);
  EXPECT_EQ(w.eject[1], 12);
  EXPECT_EQ(w.pose_mesh, 8);
  EXPECT_EQ(w.model_texture, 56);
  EXPECT_EQ(w.model_mesh, 60);
  EXPECT_EQ(w.eject_up, 5);
  EXPECT_EQ(w.eject_side, 7);
  EXPECT_EQ(w.sound_clip, 12);
  EXPECT_EQ(w.sound_volume, 92);
  EXPECT_EQ(w.silenced, 1);
  EXPECT_EQ(weapon_specs[2].scope, 2);
  EXPECT_EQ(weapon_specs[9].scope, 1);
  EXPECT_EQ(weapon_specs[12].mag_size, 75);
  EXPECT_EQ(weapon_specs[13].shot_interval, 35);
  // Across the whole table exactly one weapon is silenced and eleven are semi-automatic.
  int silenced = 0, semi = 0;
  for (const WeaponSpec &s : weapon_specs) {
    silenced += s.silenced;
    semi += s.semi_auto;
  }
  EXPECT_EQ(silenced, 1);
  EXPECT_EQ(semi, 11);
}

TEST(PersonKinds, ClassesAndTheRobot) {
  int robots = 0, melee = 0;
  for (const PersonKind &k : person_kinds) {
    robots += k.kind_class == CLASS_ROBOT;
    melee += k.kind_class == CLASS_MELEE;
  }
  EXPECT_EQ(robots, 1);
  EXPECT_EQ(melee, 4);
  EXPECT_EQ(person_kinds[10].health, 2500);
  EXPECT_EQ(person_kinds[32].health, 950);
  EXPECT_EQ(person_kinds[42].skill, 5);
  EXPECT_EQ(person_kinds[28].weapon_a, 13);
  // Both −1 and 43 lie just outside the indexes 0..42 this test reads from the table, and each
  // falls back to CLASS_NORMAL.
  EXPECT_EQ(person_class(-1), CLASS_NORMAL);
  EXPECT_EQ(person_class(43), CLASS_NORMAL);
}

TEST(SpawnHuman, KindZeroStartsArmedAndLookingDown) {
  reset_simulation();
  humans[0].state = HUMAN_DEAD;  // taken: the next free record is used
  humans[1].weapon_kick = 0.25f;
  humans[1].vel_y = 3.0f;
  humans[1].anim_frame = 7;
  // Record 0 counts as taken because it is not free, so record 1 is used. The arguments are
  // position, yaw, kind 0, team 2, −1 and −1 for the default weapons, and point 17.
  int i = spawn_human(1.0f, 2.0f, 3.0f, 0.5f, 0, 2, -1, -1, 17);
  ASSERT_EQ(i, 1);
  const Human &h = humans[i];
  EXPECT_EQ(h.state, HUMAN_READY);
  EXPECT_EQ(h.health, 120);
  EXPECT_EQ(h.skill, 4);
  EXPECT_EQ(h.weapon[0], 3);
  EXPECT_EQ(h.weapon[1], 9);
  EXPECT_EQ(h.mag[0], 20);
  EXPECT_EQ(h.spare[0], 40);
  EXPECT_EQ(h.mag[1], 30);
  EXPECT_EQ(h.spare[1], 60);
  EXPECT_EQ(h.slot, 1);
  EXPECT_FLOAT_EQ(h.pitch, -0.5235987f);
  EXPECT_FLOAT_EQ(h.yaw, 0.5f);
  EXPECT_FLOAT_EQ(h.body_yaw, 0.5f);
  EXPECT_EQ(h.team, 2);
  EXPECT_EQ(h.ai_point, 17);
  EXPECT_EQ(h.hit_from, -180);
  // Spawning clears velocity and animation but not weapon_kick, so only some of the old occupant's
  // fields are reset. Kind 0 gets magazines of 20 and 30 with twice that spare, and a pitch of −30
  // degrees.
  EXPECT_EQ(h.vel_y, 0.0f);
  EXPECT_EQ(h.anim_frame, 0);
  EXPECT_EQ(h.weapon_kick, 0.25f);  // kept from the record's last occupant
}

TEST(SpawnHuman, NamedWeaponsFullTableAndBadKinds) {
  reset_simulation();
  // Naming weapon 17 with 0 for the second weapon gives slot 0 one round and two spare, and leaves
  // slot 1 empty.
  int i = spawn_human(0, 0, 0, 0, 7, 1, 17, 0, 0);
  EXPECT_EQ(humans[i].weapon[0], 17);
  EXPECT_EQ(humans[i].mag[0], 1);
  EXPECT_EQ(humans[i].spare[0], 2);
  EXPECT_EQ(humans[i].weapon[1], 0);
  EXPECT_EQ(spawn_human(0, 0, 0, 0, 43, 1, -1, -1, 0), -1);
  EXPECT_EQ(spawn_human(0, 0, 0, 0, -1, 1, -1, -1, 0), -1);
  // The first spawn above holds record 0, so this loop fills records 1..HUMAN_COUNT−1 in order.
  for (int n = 1; n < HUMAN_COUNT; n++) ASSERT_EQ(spawn_human(0, 0, 0, 0, 0, 1, -1, -1, 0), n);
  EXPECT_EQ(spawn_human(0, 0, 0, 0, 0, 1, -1, -1, 0), -1);  // the 97th is not created
}

TEST(WrapAngle, QuantisedToHundredthsOfADegree) {
  // Angles wrap into [−π, π] and are then cut toward zero to hundredths of a degree. For example,
  // 2π + 0.5 is 28.6479 degrees, giving 2864, and −7 + 2π is −41.0704 degrees, giving −4107. Both
  // π and −π keep their sign, and NaN becomes 0.
  struct Case { float in; int hundredths; } cases[] = {
      {4.712389f, -9000},   // 3 pi / 2
      {-3.1415927f, -18000},  // -pi stays -pi
      {0.0001f, 0},         // below a hundredth of a degree
      {3.1415927f, 18000},
      {6.2831855f + 0.5f, 2864},
      {-7.0f, -4107},
  };
  for (const Case &c : cases) {
    float a = c.in;
    wrap_angle(&a);
    EXPECT_FLOAT_EQ(a, (float)c.hundredths * 0.00017453288f) << c.in;
  }
  float nan = std::nanf("");
  wrap_angle(&nan);
  EXPECT_EQ(nan, 0.0f);
}

TEST(AngleOf, ZeroAtTheOrigin) {
  // At these points the results match atan2 of the first argument over the second: (1, 0) gives
  // π/2 and (−1, −1) gives −3π/4.
  EXPECT_EQ(angle_of(0.0f, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(angle_of(1.0f, 0.0f), 1.5707964f);
  EXPECT_FLOAT_EQ(angle_of(-1.0f, -1.0f), -2.3561945f);
}

TEST(Noise, FirstFreeSlotAndTheHundredAndFirstIsLost) {
  reset_simulation();
  // A slot counts as taken when its source is non-zero, so marking slot 0 sends the post to slot
  // 1. The arguments are x, y, z, radius and source.
  noise_events[0].source = 3;
  post_noise(1, 2, 3, 4.0f, 7);
  EXPECT_EQ(noise_events[1].source, 7);
  EXPECT_EQ(noise_events[1].radius, 4.0f);
  EXPECT_EQ(noise_events[1].z, 3.0f);
  for (int n = 2; n < NOISE_COUNT; n++) post_noise(0, 0, 0, 1.0f, 255);
  EXPECT_EQ(noise_count(), NOISE_COUNT);
  NoiseEvent before[NOISE_COUNT];
  memcpy(before, noise_events, sizeof before);
  // Once every slot is taken, one more post must leave the whole table byte-for-byte unchanged.
  post_noise(9, 9, 9, 9.0f, 9);
  EXPECT_EQ(memcmp(before, noise_events, sizeof before), 0);
}
