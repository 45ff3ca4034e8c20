// bullets_firefight_test.cpp — two persons of different teams face each other on the
// training yard and hold the trigger until one of them dies: the whole chain of person
// step, weapon handling, bullets, statistics, hit direction, dropped weapons and dying.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "combat/dropped_weapons.h"
#include "weapons_fixture.h"

namespace {

void mission_frame() {
  update_particles();
  if (settings.blood_enabled) update_wall_splats();
  update_humans();
  update_projectiles();
  update_bullets();
  update_dropped_weapons();
  move_object_debris();
}

// The training yard as the game loads it; a bare ground slab where the data set has not
// been built.
void load_yard() {
  if (FILE *f = std::fopen("./vond/map0/temp.bd1", "rb")) {
    std::fclose(f);
    headless_reset();
    load_block_map("./vond/map0/", "temp.bd1");
  } else {
    add_box(-40, -1, -40, 40, 0, 40);
  }
}

int dropped_count() {
  int n = 0;
  for (const DroppedWeapon &d : dropped_weapons) n += d.weapon != 0;
  return n;
}

}  // namespace

TEST(Firefight, HeldTriggersUntilOneDiesThenTheBodyFalls) {
  int player_wins = 0;
  for (uint32_t seed = 1; seed <= 6; seed++) {
    battlefield_reset(seed);
    memset(dropped_weapons, 0, sizeof dropped_weapons);
    load_yard();
    ASSERT_EQ(point_in_blocks(2, -0.05f, -30), 1) << "ground under the shooters";
    // Kind 0 holds weapon 9 (an automatic rifle) in slot 1. The line between them runs
    // over open ground, clear of the yard's walls and crates.
    int a = spawn_human(2, 0, -30, 0.0f, 0, 1, -1, -1, -1);
    int b = spawn_human(2, 0, 10, 3.1415927f, 0, 2, -1, -1, -1);
    ASSERT_EQ(a, 0);
    ASSERT_EQ(b, 1);
    player_index = a;
    for (int i : {a, b}) humans[i].pitch = -0.0125f;  // at the other's chest
    humans[a].input = INPUT_FIRE;
    ASSERT_EQ(humans[a].weapon[1], 9);
    int rounds_before = humans[a].mag[1] + humans[a].spare[1];

    int frame = 0;
    while (humans[a].state != HUMAN_DYING && humans[b].state != HUMAN_DYING && frame < 2000) {
      mission_frame();
      frame++;
      // Reload when empty, as anyone would. The enemy turns round and opens fire a few
      // frames late, so the two do not die in the same frame.
      for (int i : {a, b})
        humans[i].input = humans[i].mag[1] == 0 ? INPUT_RELOAD : INPUT_FIRE;
      if (frame < 6) humans[b].input = 0;
    }
    ASSERT_LT(frame, 2000) << "nobody died, seed " << seed;
    int victim = humans[a].state == HUMAN_DYING ? a : b;
    int shooter = victim == a ? b : a;
    EXPECT_NE(humans[shooter].state, HUMAN_DYING) << "one dies first";
    EXPECT_LE(humans[victim].health, 0);

    // Every round the player spent is a counted shot.
    const Human &p = humans[a];
    int spent = rounds_before - p.mag[1] - p.spare[1];
    EXPECT_EQ(shots_fired, spent);  // reloads only came with an empty magazine
    EXPECT_GE(shots_fired, hits);
    EXPECT_LE(head_shots, hits);
    if (victim == b) {
      player_wins++;
      EXPECT_EQ(kills, 1);
      EXPECT_GE(hits, 1);
    } else {
      EXPECT_EQ(kills, 0);
    }

    // The victim knows the shot came from the shooter's side.
    const Human &v = humans[victim];
    const Human &s = humans[shooter];
    float toward = angle_of(s.pos_x - v.pos_x, s.pos_z - v.pos_z) * 57.29579f;
    float off = fabsf(v.hit_from - toward);
    if (off > 180) off = 360 - off;
    EXPECT_LT(off, 6.0f) << "hit_from " << v.hit_from << " toward " << toward;

    // Both weapons leave the dying hands; the body then falls and lies still, untouched by
    // the bullets that still fly at it.
    EXPECT_EQ(v.weapon[0], 0);
    EXPECT_EQ(v.weapon[1], 0);
    EXPECT_EQ(dropped_count(), 2);
    int16_t health_at_death = v.health;
    int dying_frames = 0;
    while (v.state == HUMAN_DYING && dying_frames < 300) {
      mission_frame();
      dying_frames++;
      EXPECT_EQ(v.health, health_at_death);
    }
    EXPECT_EQ(v.state, HUMAN_DEAD);
    EXPECT_GT(fabsf(v.tilt), 1.0f) << "the body lies on the ground";
    EXPECT_GT(v.tilt, 0.0f) << "hit from in front, it falls backward";
    EXPECT_FLOAT_EQ(fabsf(v.pitch), 1.570796f);
  }
  EXPECT_GT(player_wins, 0);
}
