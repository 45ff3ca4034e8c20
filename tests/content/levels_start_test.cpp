// A listed mission must not be lost before the player can act: the mission fades in from
// black for 64 frames, so a player who stands still at the start, with everybody else
// computer-controlled, has to live through the fade and at least another second of play.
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

TEST(LevelsStart, StandingPlayerOutlivesTheFadeIn) {
  if (!exists("./vond/map10/op.pd1")) GTEST_SKIP() << "the levels are not built";
  headless_reset();
  const int frames = 64 + 36;
  for (int row = 0; row < BUILTIN_LIST_COUNT; row++) {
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
    const int p = player_index;
    ASSERT_GE(p, 0);
    for (int f = 0; f < frames; f++) {
      ai_update(1);
      update_particles();
      update_humans();
      update_projectiles();
      update_bullets();
      update_dropped_weapons();
    }
    EXPECT_GT(humans[p].health, 0) << e.short_name << ": the player is dead after " << frames << " frames";
  }
}

}  // namespace
