// The scripted player (autoplayer.h) on the listed missions and the add-ons.
//
// Under ctest: a few fixed seeds per row with a frame limit; every row must be won in at
// least one of them (a row nobody can win fails here). scripts/playtest sets
// VOND_PLAYTEST_SEEDS (and VOND_PLAYTEST_ROWS, VOND_PLAYTEST_FRAMES) to play the full table:
// one tab-separated line per run: PLAY, row, name, type, seed, outcome, frames, kills, cause.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "content/autoplayer.h"
#include "missions/catalogue.h"

namespace {

bool levels_built() {
  FILE *f = std::fopen("./vond/map10/op.pd1", "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

struct Row {
  int index;
  bool addon;
  std::string key;  // the row number, or a0, a1 ... for the add-ons
  std::string name, type;
};

// The mission type is the long name's word after the map: "extermination", "release" ...
std::string type_of(const char *long_name) {
  static const char *const types[] = {"training", "extermination", "defend", "kill", "release",
                                      "capture", "destroy", "escape"};
  std::string n = long_name;
  for (const char *t : types)
    if (n.find(t) != std::string::npos) return t;
  return "?";
}

std::vector<Row> all_rows() {
  std::vector<Row> rows;
  for (int r = 0; r < BUILTIN_LIST_COUNT; r++)
    rows.push_back({r, false, std::to_string(r), mission_catalogue[r].short_name,
                    type_of(mission_catalogue[r].long_name)});
  for (int a = 0; a < addon_count; a++)
    rows.push_back({a, true, "a" + std::to_string(a), addon_names[a], "add-on"});
  return rows;
}

const char *outcome_word(int o) {
  switch (o) {
    case autoplay::OUTCOME_WIN: return "win";
    case autoplay::OUTCOME_LOSS: return "loss";
    case autoplay::OUTCOME_TIMEOUT: return "timeout";
    default: return "error";
  }
}

int env_int(const char *name, int fallback) {
  const char *v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

TEST(Playtest, EveryRowIsWonInOneOfAFewSeeds) {
  if (!levels_built()) GTEST_SKIP() << "the levels are not built";
  if (std::getenv("VOND_PLAYTEST_SEEDS")) GTEST_SKIP() << "the full playtest runs instead";
  ASSERT_TRUE(autoplay::start_game());
  ASSERT_GE(addon_count, 2) << "the example add-ons are missing";
  // Up to four minutes of play per run; seeds in this order until one is won.
  const uint32_t seeds[] = {1, 2, 3, 4};
  const int limit = 8000;
  for (const Row &row : all_rows()) {
    bool won = false;
    std::string tried;
    for (uint32_t seed : seeds) {
      autoplay::Run r = autoplay::play(row.index, row.addon, seed, limit);
      ASSERT_NE(r.outcome, autoplay::OUTCOME_ERROR) << row.key << ": " << r.cause;
      tried += " " + std::string(outcome_word(r.outcome)) + (r.cause.empty() ? "" : " (" + r.cause + ")");
      if (r.outcome == autoplay::OUTCOME_WIN) {
        won = true;
        break;
      }
    }
    EXPECT_TRUE(won) << "row " << row.key << " is never won:" << tried;
  }
}

// URBAN_DEF2's briefing warns of grenades: its grenade carriers must throw them.
TEST(Playtest, UrbanDefend2GrenadesGoOff) {
  if (!levels_built()) GTEST_SKIP() << "the levels are not built";
  ASSERT_TRUE(autoplay::start_game());
  int row = -1;
  for (int r = 0; r < BUILTIN_LIST_COUNT; r++)
    if (std::string(mission_catalogue[r].short_name) == "URBAN_DEF2") row = r;
  ASSERT_GE(row, 0);
  int grenades = 0;
  for (uint32_t seed = 1; seed <= 3; seed++) grenades += autoplay::play(row, false, seed, 3000).enemy_grenades;
  EXPECT_GT(grenades, 0);
}

TEST(Playtest, Table) {
  const int seeds = env_int("VOND_PLAYTEST_SEEDS", 0);
  if (seeds <= 0) GTEST_SKIP() << "set VOND_PLAYTEST_SEEDS (scripts/playtest does)";
  if (!levels_built()) GTEST_SKIP() << "the levels are not built";
  ASSERT_TRUE(autoplay::start_game());
  const int limit = env_int("VOND_PLAYTEST_FRAMES", 10000);
  std::vector<std::string> wanted;
  if (const char *list = std::getenv("VOND_PLAYTEST_ROWS")) {
    std::stringstream in(list);
    for (std::string w; std::getline(in, w, ',');)
      if (!w.empty()) wanted.push_back(w);
  }
  const int first_seed = env_int("VOND_PLAYTEST_FIRST_SEED", 1);
  for (const Row &row : all_rows()) {
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), row.key) == wanted.end()) continue;
    for (int s = 0; s < seeds; s++) {
      autoplay::Run r = autoplay::play(row.index, row.addon, (uint32_t)(first_seed + s), limit);
      std::printf("PLAY\t%s\t%s\t%s\t%d\t%s\t%d\t%d\t%s\n", row.key.c_str(), row.name.c_str(),
                  row.type.c_str(), first_seed + s, outcome_word(r.outcome), r.frames, r.kills,
                  r.cause.empty() ? "-" : r.cause.c_str());
      std::fflush(stdout);
    }
  }
}

}  // namespace
