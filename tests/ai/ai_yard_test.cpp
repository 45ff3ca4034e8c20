// Determinism: the training yard played twice for 300 frames from the same seed, every
// person computer-controlled, ends with byte-identical person tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "ai/ai.h"
#include "base/random.h"
#include "combat/dropped_weapons.h"
#include "combat/effects.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "missions/mission.h"
#include "missions/population.h"
#include "platform/headless/headless.h"
#include "world/block_map.h"
#include "world/points.h"

namespace {

bool built(const char *path) {
  FILE *f = fopen(path, "rb");
  if (f) fclose(f);
  return f != nullptr;
}

struct YardRun {
  std::vector<uint8_t> humans_bytes;
  int busy_frames = 0;      // frames in which some person held a request
  int left_calm = 0;        // persons that left the calm state at some point
};

YardRun play_yard(uint32_t seed) {
  headless_reset();
  memset(humans, 0, sizeof humans);
  memset(noise_events, 0, sizeof noise_events);
  memset(bullets, 0, sizeof bullets);
  memset(dropped_weapons, 0, sizeof dropped_weapons);
  memset(placed_objects, 0, sizeof placed_objects);
  memset(slide_timer, 0, sizeof slide_timer);
  extra_probes = 0;
  vond_srand(seed);
  load_block_map("./vond/map0/", "temp.bd1");
  load_point_file("./vond/map0/", "tr.pd1");
  populate_mission();
  ai_update(0);
  // Everybody is driven, the trainee too, so the yard has a fight to replay.
  player_index = -1;
  YardRun run;
  bool was_roused[HUMAN_COUNT] = {};
  for (int f = 0; f < 300; f++) {
    ai_update(1);
    update_particles();
    update_humans();
    update_projectiles();
    update_bullets();
    update_dropped_weapons();
    bool busy = false;
    for (int i = 0; i < HUMAN_COUNT; i++) {
      busy |= humans[i].state != HUMAN_FREE && humans[i].input != 0;
      if (humans[i].state != HUMAN_FREE && ai_state[i] != AI_CALM && !was_roused[i]) {
        was_roused[i] = true;
        run.left_calm++;
      }
    }
    run.busy_frames += busy;
  }
  const uint8_t *p = reinterpret_cast<const uint8_t *>(humans);
  run.humans_bytes.assign(p, p + sizeof humans);
  return run;
}

}  // namespace

TEST(AiYard, TwoRunsFromOneSeedEndWithIdenticalPersons) {
  if (!built("./vond/map0/temp.bd1") || !built("./vond/map0/tr.pd1"))
    GTEST_SKIP() << "the training yard is not built";
  YardRun a = play_yard(4242);
  YardRun b = play_yard(4242);
  EXPECT_GT(a.busy_frames, 250) << "the controller drove nobody";
  EXPECT_GT(a.left_calm, 0) << "nobody noticed anybody";
  EXPECT_EQ(a.busy_frames, b.busy_frames);
  EXPECT_TRUE(a.humans_bytes == b.humans_bytes);
  // Another seed plays differently.
  YardRun c = play_yard(77);
  EXPECT_FALSE(a.humans_bytes == c.humans_bytes);
}
