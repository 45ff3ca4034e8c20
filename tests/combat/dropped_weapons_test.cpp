// Weapons lying about: the slot table, the fall onto a floor and who may pick one up.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/effects.h"
#include "persons_fixture.h"

using namespace persons_test;

namespace {

// Each test starts from an empty simulation with one floor whose top is at height 0, and its
// geometry is built before any drop.
class Dropped : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_simulation();
    add_floor();
    finish_world();
  }
};

}  // namespace

TEST_F(Dropped, TakesTheFirstFreeSlotAndDropsBeyondTheTable) {
  // A nonzero weapon id marks slot 0 as taken, so the first free slot is 1.
  dropped_weapons[0].weapon = 5;
  // The horizontal speed 0.1 is turned by the yaw: at a quarter turn (1.5707964) all of it goes to
  // x and none to z. The vertical speed 0.2 is stored unchanged.
  int s = drop_weapon_item(1, 2, 3, 0.5f, 9, 30, 60, 1.5707964f, 0.1f, 0.2f);
  ASSERT_EQ(s, 1);
  const DroppedWeapon &d = dropped_weapons[1];
  EXPECT_NEAR(d.vel_x, 0.1f, 1e-6f);
  EXPECT_NEAR(d.vel_z, 0.0f, 1e-6f);
  EXPECT_EQ(d.vel_y, 0.2f);
  EXPECT_EQ(d.falling, 1);
  EXPECT_EQ(d.mag, 30);
  EXPECT_EQ(d.spare, 60);
  // Id 0 (and ids outside the table) leave the slot free.
  EXPECT_EQ(drop_weapon_item(0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 2);
  EXPECT_EQ(dropped_weapons[2].weapon, 0);
  // Id 23 lies outside the table, so the call reports slot 2 but leaves it empty, just as id 0
  // does.
  EXPECT_EQ(drop_weapon_item(0, 0, 0, 0, 23, 0, 0, 0, 0, 0), 2);
  EXPECT_EQ(dropped_weapons[2].weapon, 0);
  // This fills every slot from 2 up to the last one in order. The next drop then finds no slot and
  // returns -1.
  for (int k = 2; k < DROPPED_WEAPON_COUNT; k++) ASSERT_EQ(drop_weapon_item(0, 5, 0, 0, 3, 1, 1, 0, 0, 0), k);
  EXPECT_EQ(drop_weapon_item(0, 5, 0, 0, 3, 1, 1, 0, 0, 0), -1);
}

TEST_F(Dropped, FallsAndSettlesJustAboveTheFloor) {
  int s = drop_weapon_item(3, 1.6f, 3, 0, 9, 30, 60, 0, 0.05f, 0.1f);
  // The loop is capped at 100 frames, so a weapon that never settles fails the checks instead of
  // hanging the test.
  for (int f = 0; f < 100 && dropped_weapons[s].falling; f++) update_dropped_weapons();
  const DroppedWeapon &d = dropped_weapons[s];
  EXPECT_EQ(d.falling, 0);
  EXPECT_GT(d.y, 0.0f);
  EXPECT_LE(d.y, 0.08f + 0.09f);  // within one half-step of the 0.08 rest height
  EXPECT_GT(d.z, 3.0f);
  float y = d.y, z = d.z;
  // Once settled, another update must leave height and position exactly as they were.
  update_dropped_weapons();
  EXPECT_EQ(d.y, y);
  EXPECT_EQ(d.z, z);
}

TEST_F(Dropped, AWallStopsTheSlideButNotTheFall) {
  // The box spans z from 1 to 2, so its face sits at z = 1, just ahead of a drop at z 0.9 sliding
  // toward +z at 0.2 per frame. The world is rebuilt so the box takes part in collisions.
  add_box(-1, 0, 1, 1, 3, 2);
  finish_world();
  int s = drop_weapon_item(0, 1.0f, 0.9f, 0, 9, 30, 60, 0, 0.2f, 0);
  for (int f = 0; f < 100 && dropped_weapons[s].falling; f++) update_dropped_weapons();
  EXPECT_LE(dropped_weapons[s].z, 1.0f);  // a point on the face plane is outside
  EXPECT_EQ(dropped_weapons[s].falling, 0);
}

// Four people stand within reach of the drop. The kind-29 person on team 2, the one already
// holding a slot-1 weapon and the reloading one must all be passed over. Only the taker, whose
// current slot 0 is empty, gets the weapon.
TEST_F(Dropped, PickedUpOnlyByAnEmptyHandedReadyNonMeleePerson) {
  int melee = place(0, 0, 0, 0, 2, 29);
  int armed = place(0.05f, 0, 0, 0, 1);
  humans[armed].weapon[1] = 3;
  int busy = place(0.1f, 0, 0, 0, 1);
  humans[busy].state = HUMAN_RELOADING;
  int taker = place(0.15f, 0, 0, 0, 1);
  humans[taker].slot = 0;  // empty hand in slot 0, a weapon in slot 1
  humans[taker].weapon[1] = 5;
  int s = drop_weapon_item(0, 0.05f, 0, 0, 9, 17, 40, 0, 0, 0);
  // Clearing the falling flag lets pickup run on the first update without waiting for the fall.
  dropped_weapons[s].falling = 0;
  update_dropped_weapons();
  EXPECT_EQ(humans[melee].weapon[1], 0);
  EXPECT_EQ(humans[armed].weapon[1], 3);
  EXPECT_EQ(humans[busy].weapon[1], 0);
  EXPECT_EQ(humans[taker].weapon[0], 9);
  EXPECT_EQ(humans[taker].mag[0], 17);
  EXPECT_EQ(humans[taker].spare[0], 40);
  EXPECT_EQ(humans[taker].state, HUMAN_SWITCHING);
  EXPECT_EQ(humans[taker].state_timer, 0);
  EXPECT_EQ(dropped_weapons[s].weapon, 0);
}

TEST_F(Dropped, OutOfReachStaysOnTheGround) {
  int i = place(0, 0, 0);
  humans[i].weapon[1] = 0;
  // The three cases are too far along x, below the feet, and far above the person.
  struct Case { float x, y; } cases[] = {{0.38f, 0.0f}, {0.0f, -0.1f}, {0.0f, 2.0f}};
  for (const Case &c : cases) {
    int s = drop_weapon_item(c.x, c.y, 0, 0, 9, 1, 1, 0, 0, 0);
    dropped_weapons[s].falling = 0;
    update_dropped_weapons();
    EXPECT_EQ(dropped_weapons[s].weapon, 9) << c.x << " " << c.y;
    EXPECT_EQ(humans[i].weapon[1], 0);
    // Clearing the slot frees it, so each case drops into the same slot again.
    dropped_weapons[s].weapon = 0;
  }
}
