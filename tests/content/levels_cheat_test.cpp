// Every listed mission can be won: each row is started through the real entry points and
// a "cheat" walks its objective chains for it, the way a player would fulfil them in the
// end: the player (and a freed prisoner) teleported onto every place a chain waits for,
// the pistol handed over at the drop point, each object to destroy broken, each target
// killed, and, when the chains have nothing more to ask, every enemy killed. Chains that
// lead to a failure (a target's escape, an ally's death) are left alone. The mission must
// end in success, never in failure.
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

bool valid_point(int i) { return i >= 0 && i < point_count; }

Human *person_of(int point) {
  if (!valid_point(point)) return nullptr;
  int h = points[point].label;
  return h >= 0 && h < HUMAN_COUNT ? &humans[h] : nullptr;
}

// Whether following the chain from event e reaches a failure before a success.
bool leads_to_failure(int e) {
  for (int steps = 0; steps < POINT_COUNT && valid_point(e); steps++) {
    if (points[e].type == POINT_GOAL_FAILURE) return true;
    if (points[e].type == POINT_GOAL_SUCCESS) return false;
    int next = points[e].value_b;
    if (next == e) return false;
    e = next;
  }
  return false;
}

void place(Human *h, const MapPoint &p) {
  h->pos_x = p.x, h->pos_y = p.y, h->pos_z = p.z;
}

// One cheat step for the current event of each chain that leads to success.
void help_chains(int me) {
  for (int c = 0; c < CHAIN_COUNT; c++) {
    int e = objective_start[c];
    if (!valid_point(e) || leads_to_failure(e)) continue;
    const MapPoint &p = points[e];
    Human *h = person_of(p.value_a);
    switch (p.type) {
      case POINT_WAIT_DEAD:
        if (h && h != &humans[me] && h->team != humans[me].team) h->state = HUMAN_DEAD;
        break;
      case POINT_WAIT_ARRIVE:
        if (h && (h == &humans[me] || h->team == humans[me].team)) place(h, p);
        break;
      case POINT_WAIT_DELIVERY:
        if (h == &humans[me]) {
          h->weapon[0] = WEAPON_DELIVERY_ITEM;
          place(h, p);
        }
        break;
      case POINT_WAIT_DESTROYED:
        if (valid_point(p.value_a) && points[p.value_a].label >= 0 && points[p.value_a].label < OBJECT_COUNT)
          placed_objects[points[p.value_a].label].durability = 0;
        break;
      default:
        break;
    }
  }
}

// Whether a chain starting at e ends in a success event.
bool leads_to_success(int e) {
  for (int steps = 0; steps < POINT_COUNT && valid_point(e); steps++) {
    if (points[e].type == POINT_GOAL_SUCCESS) return true;
    if (points[e].type == POINT_GOAL_FAILURE) return false;
    int next = points[e].value_b;
    if (next == e) return false;
    e = next;
  }
  return false;
}

bool chains_waiting_for_time() {
  for (int c = 0; c < CHAIN_COUNT; c++) {
    int e = objective_start[c];
    if (valid_point(e) && !leads_to_failure(e) && points[e].type == POINT_WAIT_TIME) return true;
  }
  return false;
}

TEST(LevelsCheat, EveryListedMissionCanBeWon) {
  FILE *f = std::fopen("./vond/map10/op.pd1", "rb");
  if (!f) GTEST_SKIP() << "the levels are not built";
  std::fclose(f);
  headless_reset();
  gfx_null_reset();
  ASSERT_TRUE(gfx_create());
  ASSERT_TRUE(gfx_create_device(0));
  vond_srand(5);
  int goal_rows = 0;
  for (int row = 0; row < BUILTIN_LIST_COUNT; row++) {
    const MissionEntry &m = mission_catalogue[row];
    SCOPED_TRACE(m.long_name);
    running = 1;
    show_addon_list = 0;
    hovered_item = row;
    player_index = -1;
    start_mission(-1);
    ASSERT_GE(player_index, 0);
    const int me = player_index;
    bool has_goal = false;
    for (int c = 0; c < CHAIN_COUNT; c++) has_goal |= leads_to_success(objective_start[c]);
    int ticks = 0, idle = 0;
    // Up to four minutes of game time: the longest wait is two.
    for (; ticks < 8000 && mission_result == 0; ticks++) {
      help_chains(me);
      int before[CHAIN_COUNT];
      memcpy(before, objective_start, sizeof before);
      tick_objectives(0);
      bool moved = memcmp(before, objective_start, sizeof before) != 0;
      idle = moved || chains_waiting_for_time() ? 0 : idle + 1;
      if (idle > 5) {
        // Nothing more to do along the chains: the last enemy's death ends the mission.
        for (int i = 0; i < HUMAN_COUNT; i++)
          if (i != me && humans[i].state != HUMAN_FREE && humans[i].team != humans[me].team)
            humans[i].state = HUMAN_DEAD;
      }
    }
    EXPECT_EQ(mission_result, 1) << "after " << ticks << " ticks";
    // A mission with a success event must be won by its chain, not by the last death.
    bool at_goal = false;
    for (int c = 0; c < CHAIN_COUNT; c++)
      at_goal |= valid_point(objective_start[c]) && points[objective_start[c]].type == POINT_GOAL_SUCCESS;
    EXPECT_EQ(at_goal, has_goal);
    goal_rows += has_goal;
    EXPECT_NE(humans[me].state, HUMAN_DEAD);
  }
  // 12 kill the target, 10 defend, 3 release, 5 capture, 3 destroy, 3 escape rows end by
  // a chain; the training and the exterminations by the last death.
  EXPECT_EQ(goal_rows, 36);
  EXPECT_TRUE(headless_message_boxes().empty());
}

}  // namespace
