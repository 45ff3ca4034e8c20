// Every catalogue row played for 300 frames with everybody computer-controlled (the way
// the mission-select backdrop runs a demo level): nobody ends a frame with the middle of
// the body inside a block or falls out of the world, the level's fights start, and no
// error box appears.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ai/ai.h"
#include "base/random.h"
#include "combat/dropped_weapons.h"
#include "combat/effects.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "missions/catalogue.h"
#include "missions/mission.h"
#include "platform/headless/headless.h"
#include "shell/frame_loop.h"
#include "shell/game_modes.h"
#include "world/block_map.h"
#include "world/collision.h"
#include "world/points.h"

namespace {

bool exists(const std::string &path) {
  FILE *f = std::fopen(path.c_str(), "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

TEST(LevelsPlay, EveryRowRuns300FramesWithNobodyInsideABlock) {
  if (!exists("./vond/map10/op.pd1")) GTEST_SKIP() << "the levels are not built";
  headless_reset();
  int rows_with_shots = 0;
  for (int row = 0; row < MISSION_CATALOGUE_COUNT; row++) {
    const MissionEntry &e = mission_catalogue[row];
    SCOPED_TRACE(std::string(e.folder) + e.stem);
    // The real mission start: it empties every table and loads and populates the row.
    vond_srand(1000 + row);
    show_addon_list = 0;
    hovered_item = row;
    extra_probes = e.extra_probes[0] != '0';
    running = 1;
    start_mission(-1);
    ASSERT_EQ(running, 1);
    // The mission-select camera follows the demo's marked person from behind and above.
    const int follow = row >= DEMO_FIRST_ROW ? player_index : -1;
    int camera_in_wall = 0;
    player_index = -1;
    bool shots = false;
    for (int f = 0; f < 300; f++) {
      ai_update(1);
      update_particles();
      update_humans();
      update_projectiles();
      update_bullets();
      update_dropped_weapons();
      for (int i = 0; i < HUMAN_COUNT; i++) {
        const Human &h = humans[i];
        if (h.state == HUMAN_FREE || h.state == HUMAN_DEAD || h.state == HUMAN_DYING) continue;
        ASSERT_FALSE(point_in_blocks(h.pos_x, h.pos_y + 1.0f, h.pos_z))
            << "person " << i << " frame " << f << " at " << h.pos_x << " " << h.pos_y << " " << h.pos_z;
        ASSERT_GT(h.pos_y, -20.0f) << "person " << i << " fell out of the world, frame " << f;
      }
      for (const Bullet &b : bullets) shots |= b.life != 0;
      if (follow >= 0) {
        const Human &h = humans[follow];
        camera_in_wall += point_in_blocks(h.pos_x - 0.4f, h.pos_y + 2.2f, h.pos_z - 1.2f);
      }
    }
    if (row >= DEMO_FIRST_ROW && row < OPENING_ROW) {
      EXPECT_GE(follow, 0) << "no person for the menu camera";
      EXPECT_LT(camera_in_wall, 30) << "the menu camera is inside a block";
    }
    rows_with_shots += shots;
    int down = 0, alive = 0;
    for (const Human &h : humans) {
      down += h.state == HUMAN_DEAD || h.state == HUMAN_DYING;
      alive += h.state == HUMAN_READY || h.state == HUMAN_RELOADING || h.state == HUMAN_SWITCHING;
    }
    std::printf("%s%s: %d standing, %d down after 300 frames%s\n", e.folder, e.stem, alive, down,
                shots ? ", shots fired" : "");
  }
  // The opening, the demos and the missions are fights: most of them start within
  // ten seconds even with nobody steering.
  EXPECT_GT(rows_with_shots, 30);
  EXPECT_TRUE(headless_message_boxes().empty());
}

}  // namespace
