// A listed mission must not be lost before the player can act: the mission fades in from
// black for 64 frames, so a player who stands still at the start, with everybody else
// computer-controlled, has to live through the fade and at least another second of play,
// and so has every person whose death fails the mission. The game seeds its generator from
// the clock, so every row is started with 200 seeds: enough to catch a start lost one
// time in a hundred.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ai/ai.h"
#include "base/random.h"
#include "combat/dropped_weapons.h"
#include "combat/effects.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "missions/catalogue.h"
#include "missions/mission.h"
#include "missions/objectives.h"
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

// The persons a chain waits to see dead before it fails the mission.
std::vector<int> persons_to_protect() {
  std::vector<int> out;
  for (int c = 0; c < CHAIN_COUNT; c++) {
    int e = objective_start[c];
    if (e < 0 || e >= point_count || points[e].type != POINT_WAIT_DEAD) continue;
    int f = points[e].value_b;
    for (int steps = 0; steps < 8 && f >= 0 && f < point_count; steps++) {
      if (points[f].type == POINT_GOAL_FAILURE) {
        int p = points[e].value_a;
        if (p >= 0 && p < point_count && points[p].label >= 0 && points[p].label < HUMAN_COUNT)
          out.push_back(points[p].label);
        break;
      }
      if (points[f].type != POINT_MESSAGE) break;
      f = points[f].value_b;
    }
  }
  return out;
}

bool down(const Human &h) {
  return h.health <= 0 || h.state == HUMAN_DEAD || h.state == HUMAN_DYING;
}

TEST(LevelsStart, StandingPlayerOutlivesTheFadeInForEverySeed) {
  if (!exists("./vond/map10/op.pd1")) GTEST_SKIP() << "the levels are not built";
  headless_reset();
  const int frames = 64 + 36, seeds = 200;
  int protected_rows = 0;
  for (int row = 0; row < BUILTIN_LIST_COUNT; row++) {
    const MissionEntry &e = mission_catalogue[row];
    int player_dead = 0, ward_dead = 0;
    bool has_ward = false;
    for (int seed = 1; seed <= seeds; seed++) {
      // The real mission start: it empties every table and loads and populates the row.
      vond_srand((uint32_t)seed * 7919u + (uint32_t)row);
      show_addon_list = 0;
      hovered_item = row;
      extra_probes = e.extra_probes[0] != '0';
      running = 1;
      start_mission(-1);
      ASSERT_EQ(running, 1);
      const int p = player_index;
      ASSERT_GE(p, 0);
      const std::vector<int> wards = persons_to_protect();
      has_ward |= !wards.empty();
      float start_x[HUMAN_COUNT], start_z[HUMAN_COUNT];
      for (int i = 0; i < HUMAN_COUNT; i++) start_x[i] = humans[i].pos_x, start_z[i] = humans[i].pos_z;
      for (int f = 0; f < frames; f++) {
        ai_update(1);
        update_particles();
        update_humans();
        update_projectiles();
        update_bullets();
        update_dropped_weapons();
      }
      player_dead += down(humans[p]);
      if (getenv("VOND_START_DEBUG") && down(humans[p]))
        for (int i = 0; i < HUMAN_COUNT; i++)
          if (humans[i].state != HUMAN_FREE && ai_target[i] == p && ai_state[i] >= AI_ALERT)
            printf("%s seed %d: person from %.1f %.1f fights the player\n", e.short_name, seed, start_x[i], start_z[i]);
      for (int w : wards)
        if (getenv("VOND_START_DEBUG") && down(humans[w]))
          for (int i = 0; i < HUMAN_COUNT; i++)
            if (humans[i].state != HUMAN_FREE && ai_target[i] == w && ai_state[i] >= AI_ENGAGE_NEAR)
              printf("%s seed %d: person from %.1f %.1f fights the ward\n", e.short_name, seed, start_x[i], start_z[i]);
      for (int w : wards)
        if (down(humans[w])) {
          ward_dead++;
          break;
        }
    }
    protected_rows += has_ward;
    EXPECT_EQ(player_dead, 0) << e.short_name << ": the standing player is dead after " << frames
                              << " frames in " << player_dead << " of " << seeds << " starts";
    EXPECT_EQ(ward_dead, 0) << e.short_name << ": the person to protect is dead after " << frames
                            << " frames in " << ward_dead << " of " << seeds << " starts";
  }
  // The defend and release missions name the persons whose death fails them.
  EXPECT_GE(protected_rows, 10);
}

}  // namespace
