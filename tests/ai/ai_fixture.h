// ai_fixture.h — small scenes for the controller tests: persons written straight into
// humans[], route points into points[], and a floor (plus walls where they matter) from
// the block-world fixture.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "ai/ai.h"
#include "base/random.h"
#include "combat/dropped_weapons.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "missions/mission.h"
#include "world/block_map.h"
#include "world/points.h"
#include "world/world_fixture.h"

namespace ai_test {

constexpr float DEG = 0.017453292f;
constexpr int MELEE_KIND = 29;

struct AiScene : ::testing::Test {
  std::vector<MapBlock> world;

  void SetUp() override {
    memset(humans, 0, sizeof humans);
    memset(noise_events, 0, sizeof noise_events);
    memset(points, 0, sizeof points);
    memset(slide_timer, 0, sizeof slide_timer);
    memset(dropped_weapons, 0, sizeof dropped_weapons);
    point_count = 0;
    player_index = -1;
    extra_probes = 0;
    ai_update(0);
    world = {box_block(-40, -1, -40, 40, 0, 40)};
    use_blocks(world);
    vond_srand(2024);
  }

  void add_wall(float x0, float y0, float z0, float x1, float y1, float z1) {
    world.push_back(box_block(x0, y0, z0, x1, y1, z1));
    use_blocks(world);
  }

  // A ready person of a plain kind with a loaded gun (weapon 1) in its current slot 0.
  int person(float x, float z, float yaw_deg = 0.0f, int team = 1, int skill = 3,
             int weapon = 1) {
    for (int i = 0; i < HUMAN_COUNT; i++) {
      Human &h = humans[i];
      if (h.state != HUMAN_FREE) continue;
      memset(&h, 0, sizeof h);
      h.pos_x = x;
      h.pos_z = z;
      h.yaw = h.body_yaw = yaw_deg * DEG;
      h.pitch = -30.0f * DEG;  // inside the calm pitch band
      h.state = HUMAN_READY;
      h.team = (int8_t)team;
      h.skill = (int8_t)skill;
      h.health = 100;
      h.weapon[0] = (int8_t)weapon;
      h.mag[0] = weapon ? 20 : 0;
      h.spare[0] = weapon ? 40 : 0;
      h.ai_point = -1;
      h.hit_from = -180;
      return i;
    }
    return -1;
  }

  // A passive target: never driven, stands where it is put.
  int target(float x, float z, int team = 2, int weapon = 1) {
    int j = person(x, z, 180.0f, team, 0, weapon);
    return j;
  }

  int point(int type, float x, float z, int a, int b, float heading_deg = 0.0f, int label = 0) {
    int p = point_count++;
    points[p] = MapPoint{x, 0.0f, z, heading_deg * DEG, (int16_t)type, (int16_t)a,
                         (int16_t)b, (int16_t)label};
    return p;
  }
  int route(float x, float z, int action, int next, float heading_deg = 0.0f) {
    return point(POINT_ROUTE, x, z, action, next, heading_deg);
  }

  void engage(int i, int state, int j) {
    ai_state[i] = (int8_t)state;
    ai_target[i] = (int8_t)j;
  }
};

inline bool held(int i, uint16_t bits) { return (humans[i].input & bits) == bits; }

}  // namespace ai_test
