// Populating a level from its points: persons from templates, the player, weapons with
// their rounds, random weapons, objects set down on the ground, and absent points.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/persons_fixture.h"
#include "combat/weapons.h"
#include "missions/population.h"
#include "points_fixture.h"
#include "world/points.h"

using namespace points_test;

namespace {

class Population : public ::testing::Test {
 protected:
  void SetUp() override {
    persons_test::reset_simulation();
    memset(placed_objects, 0, sizeof placed_objects);
    persons_test::add_floor();
    persons_test::finish_world();
  }
  void load(const char *name, const std::vector<RawPoint> &pts) {
    std::string dir = test_folder(name);
    write_file(dir + "p.pd1", encode(pts));
    load_point_file(dir.c_str(), "p.pd1");
    populate_mission();
  }
};

}  // namespace

TEST_F(Population, PersonsComeFromTheirTemplatesAndLabelZeroIsThePlayer) {
  load("persons", {
      {0, 0, 0, 0, 4, 26, 2, 50},        // 0: template: kind 26, team 2
      {10, 0, 20, 1.0f, 1, 50, 60, 0},   // 1: player candidate
      {30, 0, 40, 0, 6, 50, 60, 0},      // 2: the last label 0 wins; one weapon only
      {0, 0, 0, 0, 3, 0, 0, 60},         // 3: route point
      {50, 0, 50, 0, 1, 50, 60, 9},      // 4: not the player
  });
  EXPECT_EQ(player_index, 1);
  EXPECT_EQ(points[1].label, 0);
  EXPECT_EQ(points[2].label, 1);
  EXPECT_EQ(points[4].label, 2);
  const Human &a = humans[0];
  EXPECT_EQ(a.kind, 26);
  EXPECT_EQ(a.team, 2);
  EXPECT_EQ(a.ai_point, 3);
  EXPECT_NEAR(a.pos_x, 1.0f, 0.0101f);
  EXPECT_NEAR(a.pos_z, 2.0f, 0.0101f);
  EXPECT_FLOAT_EQ(a.pos_y, 0.01f);
  EXPECT_NEAR(a.yaw, 1.0f, 80 * 0.0001745329f + 1e-6f);
  EXPECT_EQ(a.weapon[0], 5);
  EXPECT_EQ(a.weapon[1], 9);
  const Human &b = humans[1];
  EXPECT_EQ(b.weapon[1], 0);
  EXPECT_EQ(b.mag[1], 0);
  EXPECT_EQ(b.spare[1], 0);
  EXPECT_EQ(humans[3].state, HUMAN_FREE);
}

TEST_F(Population, WeaponPointsSplitTheirRoundsIntoMagazineAndSpare) {
  load("weapons", {
      {0, 5, 0, 0.5f, 2, 9, 70, 1},   // 70 rounds for a 30-round magazine
      {10, 5, 0, 0, 2, 9, 20, 1},     // 20 rounds
      {20, 5, 0, 0, 2, 12, 200, 1},   // 200 read as an unsigned byte
      {30, 5, 0, 0, 7, 3, 12, 1},     // random: weapon 3 or 12
  });
  EXPECT_EQ(dropped_weapons[0].weapon, 9);
  EXPECT_EQ(dropped_weapons[0].mag, 30);
  EXPECT_EQ(dropped_weapons[0].spare, 40);
  EXPECT_EQ(dropped_weapons[0].facing, 0.5f);
  EXPECT_EQ(dropped_weapons[0].falling, 1);
  EXPECT_EQ(dropped_weapons[1].mag, 20);
  EXPECT_EQ(dropped_weapons[1].spare, 0);
  EXPECT_EQ(dropped_weapons[2].mag, 75);
  EXPECT_EQ(dropped_weapons[2].spare, 125);
  const DroppedWeapon &r = dropped_weapons[3];
  ASSERT_TRUE(r.weapon == 3 || r.weapon == 12);
  int m = weapon_specs[r.weapon].mag_size;
  EXPECT_EQ(r.mag, m);
  EXPECT_EQ(r.spare, (uint8_t)(2 * m));
}

TEST_F(Population, ObjectsSitOnTheGroundBelowWhenAsked) {
  load("objects", {
      {0, 30, 0, 0.25f, 5, 7, 1, 1},    // kind 7 dropped onto the floor
      {10, 30, 0, 0, 5, 1, 0, 1},       // not dropped
      {500, 30, 500, 0, 5, 1, 1, 1},    // dropped over empty space
  });
  EXPECT_EQ(points[0].label, 0);
  EXPECT_EQ(points[1].label, 1);
  EXPECT_EQ(points[2].label, 2);
  const PlacedObject &a = placed_objects[0];
  EXPECT_NEAR(a.y, 0.56f, 1e-5f);
  EXPECT_EQ(a.heading, 0.25f);
  EXPECT_EQ(a.durability, 50);
  EXPECT_EQ(a.kind, 7);
  EXPECT_GE(a.spin_tumble, -20);
  EXPECT_LE(a.spin_tumble, 20);
  EXPECT_GE(a.debris_vy, 6);
  EXPECT_LE(a.debris_vy, 8);
  EXPECT_FLOAT_EQ(placed_objects[1].y, 3.0f);
  EXPECT_FLOAT_EQ(placed_objects[2].y, 3.0f);
  EXPECT_FLOAT_EQ(placed_objects[2].x, 50.0f);
}

TEST_F(Population, PointsWithValuesOutsideTheTablesAreAbsent) {
  load("absent", {
      {0, 0, 0, 0, 4, 43, 1, 50},       // 0: template of a kind that does not exist
      {0, 0, 0, 0, 1, 50, 0, 0},        // 1: person from it
      {0, 0, 0, 0, 1, -7, 0, 3},        // 2: template reference to no label, negative
      {0, 0, 0, 0, 1, 100, 0, 3},       // 3: template reference past the points
      {0, 0, 0, 0, 2, 23, 30, 3},       // 4: weapon 23
      {0, 0, 0, 0, 7, -1, 40, 3},       // 5: random weapon from two bad ids
      {0, 0, 0, 0, 5, 13, 0, 3},        // 6: object kind 13
  });
  for (const Human &h : humans) EXPECT_EQ(h.state, HUMAN_FREE);
  EXPECT_EQ(player_index, -1);
  for (const DroppedWeapon &d : dropped_weapons) EXPECT_EQ(d.weapon, 0);
  for (const PlacedObject &o : placed_objects) EXPECT_EQ(o.durability, 0);
  EXPECT_EQ(points[6].label, -1);
}

TEST_F(Population, FullTablesDropTheNewcomers) {
  std::vector<RawPoint> pts = {{0, 0, 0, 0, 4, 0, 1, 50}};
  for (int k = 0; k < 100; k++) pts.push_back({(float)k, 0, 0, 0, 1, 50, 0, 1});
  for (int k = 0; k < 45; k++) pts.push_back({(float)k, 10, 0, 0, 5, 1, 0, 1});
  load("full", pts);
  int people = 0, objects = 0;
  for (const Human &h : humans) people += h.state != HUMAN_FREE;
  for (const PlacedObject &o : placed_objects) objects += o.durability != 0;
  EXPECT_EQ(people, HUMAN_COUNT);
  EXPECT_EQ(objects, OBJECT_COUNT);
  EXPECT_EQ(points[96].label, 95);
  EXPECT_EQ(points[97].label, 1);  // the person table was full: the point is untouched
  EXPECT_EQ(points[140].label, 39);
  EXPECT_EQ(points[141].label, -1);
}
