// A walk across the training yard (vond/map0/temp.bd1 with tr.pd1): the trainee holds
// forward and turns slowly for 600 frames, up the stairs, off the platform and along the
// walls, and no body probe may ever end a frame inside a block.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "base/random.h"
#include "combat/dropped_weapons.h"
#include "combat/effects.h"
#include "combat/human.h"
#include "missions/mission.h"
#include "missions/population.h"
#include "platform/headless/headless.h"
#include "world/block_map.h"
#include "world/collision.h"
#include "world/points.h"

namespace {

bool built(const char *path) {
  FILE *f = fopen(path, "rb");
  if (f) fclose(f);
  return f != nullptr;
}

}  // namespace

TEST(TrainingYardWalk, ClimbsTheStairsAndSlidesAlongWallsWithoutEnteringThem) {
  if (!built("./vond/map0/temp.bd1") || !built("./vond/map0/tr.pd1"))
    GTEST_SKIP() << "the training yard is not built";
  headless_reset();
  memset(humans, 0, sizeof humans);
  memset(dropped_weapons, 0, sizeof dropped_weapons);
  memset(placed_objects, 0, sizeof placed_objects);
  memset(slide_timer, 0, sizeof slide_timer);
  extra_probes = 0;
  vond_srand(99);
  load_block_map("./vond/map0/", "temp.bd1");
  load_point_file("./vond/map0/", "tr.pd1");
  populate_mission();
  ASSERT_GE(player_index, 0);
  EXPECT_STREQ(mission_messages[1], "The hut is clear.");
  // The yard's population: the trainee, five targets of the other side, six weapons
  // lying about and four objects set down on the ground.
  int targets = 0, weapons = 0, objects = 0;
  for (const Human &t : humans) targets += t.state == HUMAN_READY && t.team == 2;
  for (const DroppedWeapon &d : dropped_weapons) weapons += d.weapon != 0;
  for (const PlacedObject &o : placed_objects) objects += o.durability > 0;
  EXPECT_EQ(targets, 5);
  EXPECT_EQ(weapons, 6);
  EXPECT_EQ(objects, 4);
  EXPECT_EQ(humans[player_index].team, 1);
  EXPECT_GE(objective_start[0], 0);
  const int me = player_index;
  Human &h = humans[me];
  // Only the trainee moves: the targets would only get in the way.
  for (int i = 0; i < HUMAN_COUNT; i++)
    if (i != me && humans[i].state != HUMAN_FREE) humans[i].state = HUMAN_DEAD;

  float top = h.pos_y;
  int stair_frame = -1, sliding_frames = 0;
  for (int f = 0; f < 600; f++) {
    // A turn key tapped every fifth frame: 0.8 degrees a tap, right and later left again.
    h.input = INPUT_FORWARD | (f % 5 == 0 ? (f < 330 ? INPUT_TURN_RIGHT : INPUT_TURN_LEFT) : 0);
    float ox = h.pos_x, oz = h.pos_z;
    update_humans();
    update_dropped_weapons();
    ASSERT_EQ(h.state, HUMAN_READY) << f;
    float dx = h.pos_x - ox, dz = h.pos_z - oz, moved = sqrtf(dx * dx + dz * dz);
    // The wall probes of this frame's move, the head and the body column.
    // The body: its column and a ring at hip height. The wall probes themselves reach
    // 0.28 ahead and to the mirrored sides (dz, dx), (-dz, -dx) of each frame's move,
    // and the slide out of a wall is measured from the previous position, so while the
    // heading turns along a wall a probe may rest a few hundredths inside it; the body
    // within 0.15 of the centre never does.
    for (int k = 0; k < 9; k++) {
      float a = (float)k * 0.7853982f, r = k == 8 ? 0.0f : 0.15f;
      float px = h.pos_x + sinf(a) * r, pz = h.pos_z + cosf(a) * r;
      ASSERT_FALSE(point_in_blocks(px, h.pos_y + 1.0f, pz))
          << "probe " << k << " frame " << f << " at " << h.pos_x << " " << h.pos_y << " "
          << h.pos_z;
    }
    ASSERT_FALSE(point_in_blocks(h.pos_x, h.pos_y + 1.94f, h.pos_z)) << f;
    ASSERT_FALSE(segment_blocked(Vec3{h.pos_x, h.pos_y + 1.8f, h.pos_z}, Vec3{h.pos_x, h.pos_y + 0.2f, h.pos_z})) << f;
    if (h.pos_y > top) top = h.pos_y;
    if (stair_frame < 0 && h.pos_y >= 1.99f) stair_frame = f;
    // Sliding: a wall right ahead, and still moving.
    if (moved > 0.02f && point_in_blocks(h.pos_x + sinf(h.yaw) * 0.5f, h.pos_y + 1.0f,
                                         h.pos_z + cosf(h.yaw) * 0.5f))
      sliding_frames++;
  }
  EXPECT_GE(stair_frame, 0) << "never reached the platform";
  EXPECT_LT(stair_frame, 150);
  EXPECT_GT(sliding_frames, 20);
}
