// The generated levels through the real entry points: every built-in row whose files
// are present opens its briefing and starts without a box, and no listed mission is
// decided on its first tick.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/random.h"
#include "combat/human.h"
#include "gfx/gfx.h"
#include "gfx/null/gfx_null.h"
#include "missions/catalogue.h"
#include "missions/mission.h"
#include "missions/objectives.h"
#include "platform/headless/headless.h"
#include "resources/resources.h"
#include "shell/frame_loop.h"
#include "shell/game_modes.h"
#include "world/points.h"

namespace {

bool row_present(const MissionEntry &m) {
  for (const std::string &name : {std::string("temp.bd1"), std::string(m.stem) + ".pd1",
                                  std::string(m.stem) + ".txt"}) {
    FILE *f = fopen((std::string(m.folder) + name).c_str(), "rb");
    if (!f) return false;
    fclose(f);
  }
  return true;
}

TEST(GeneratedLevels, BriefingStartAndFirstTick) {
  headless_reset();
  gfx_null_reset();
  ASSERT_TRUE(gfx_create());
  ASSERT_TRUE(gfx_create_device(0));
  for (int32_t &t : texture_table) t = 0;
  vond_srand(3);
  int started = 0;
  for (int row = 0; row < MISSION_CATALOGUE_COUNT; row++) {
    const MissionEntry &m = mission_catalogue[row];
    if (!row_present(m)) continue;
    running = 1;
    show_addon_list = 0;
    hovered_item = row;
    open_briefing();
    EXPECT_NE(texture_table[TEXTURE_BRIEFING_FIRST], 0) << m.long_name;
    EXPECT_GT(strlen(briefing_text), 0u) << m.long_name;
    player_index = -1;
    start_mission(0);
    EXPECT_TRUE(headless_message_boxes().empty()) << m.long_name;
    EXPECT_EQ(running, 1) << m.long_name;
    if (row >= BUILTIN_LIST_COUNT) continue;  // demo and opening levels never end
    ASSERT_GE(player_index, 0) << m.long_name << ": no player";
    tick_objectives(0);
    EXPECT_EQ(mission_result, 0) << m.long_name << ": decided on the first tick";
    started++;
  }
  printf("%d listed missions started\n", started);
}

}  // namespace

// The example add-on missions shipped in addon/ are found at start-up and play through the
// same entry points as the built-in ones.
TEST(GeneratedLevels, ExampleAddonsAreListedAndStart) {
  headless_reset();
  gfx_null_reset();
  ASSERT_TRUE(gfx_create());
  ASSERT_TRUE(gfx_create_device(0));
  for (int32_t &t : texture_table) t = 0;
  scan_addons();
  sort_addons();
  if (addon_count == 0) GTEST_SKIP() << "no add-on missions in ./addon";
  for (int i = 0; i < addon_count; i++) {
    running = 1;
    show_addon_list = 1;
    hovered_item = i;
    open_briefing();
    EXPECT_TRUE(headless_message_boxes().empty()) << addon_names[i];
    EXPECT_NE(texture_table[TEXTURE_BRIEFING_FIRST], 0) << addon_names[i];
    EXPECT_GT(strlen(addon_display_name), 0u) << addon_names[i];
    EXPECT_GT(strlen(briefing_text), 0u) << addon_names[i];
    player_index = -1;
    start_mission(0);
    EXPECT_TRUE(headless_message_boxes().empty()) << addon_names[i];
    EXPECT_EQ(running, 1) << addon_names[i];
    EXPECT_GE(player_index, 0) << addon_names[i] << ": no player";
  }
  show_addon_list = 0;
}
