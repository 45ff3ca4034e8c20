// Replays guard the game rules: each journal under tests/replay/journals/ is played from a
// fresh start through the headless platform and must give the checksums written in it.
//
// The shipped demos of data/demos/ are checked the same way. After a deliberate rule
// change, re-record the expected checksums (from build/game):
//   VOND_REPLAY_RECORD=1 ../test_replay --gtest_filter='Replay.*Checksums'
// which rewrites the check lines of every journal in the source tree in place and prints
// the new values; review the diff before committing it.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "gfx/null/gfx_null.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/frame_loop.h"
#include "shell/journal.h"
#include "base/settings.h"

using namespace replay;

namespace {

const std::string JOURNAL_DIR = std::string(VOND_SOURCE_DIR) + "/tests/replay/journals/";
const char *const JOURNALS[] = {"training_yard.txt", "duel_extermination.txt", "snow_base_demo.txt"};
// The demos shipped in the game folder's demos/ (sources in data/demos/): what players
// time their machines with must still play the same game.
const std::string DEMO_DIR = std::string(VOND_SOURCE_DIR) + "/data/demos/";
const char *const SHIPPED_DEMOS[] = {"relic_battle.txt", "snow_base_raid.txt"};

bool game_data_present() {
  for (const char *p : {"config.dat", "./vond/map0/temp.bd1", "./vond/map9/ext.pd1",
                        "./vond/map2/demo.pd1"}) {
    FILE *f = fopen(p, "rb");
    if (!f) return false;
    fclose(f);
  }
  return true;
}

// Plays the journal from a fresh start through the headless platform, the way the
// program's --play does through the real one, and fills one checksum per check.
bool play_journal(const Journal &j, std::vector<uint64_t> *got, std::string *error,
                  std::vector<std::string> *states = nullptr) {
  headless_reset();
  gfx_null_reset();
  reset_program_globals();
  if (!read_settings("config.dat")) {
    *error = "no config.dat in the working folder";
    return false;
  }
  create_main_window(1);
  if (!init_game()) {
    *error = "the game did not start";
    return false;
  }
  if (!begin_journal_run(j, error)) {
    shutdown_game();
    return false;
  }
  JournalPlayer player(j);
  player.keep_states(states != nullptr);
  while (player.before_frame()) {
    run_frame();
    gfx_null_clear_calls();  // the null device keeps every draw; a long run would pile up
    player.after_frame();
  }
  *got = player.got();
  if (states) *states = player.states();
  bool boxes = !headless_message_boxes().empty();
  if (boxes)
    *error = "error box: " + headless_message_boxes()[0].caption + ": " + headless_message_boxes()[0].text;
  plat_end_script();
  shutdown_game();
  headless_timing().sleeps.clear();
  return !boxes;
}

bool recording() {
  const char *r = getenv("VOND_REPLAY_RECORD");
  return r && r[0] && r[0] != '0';
}

std::vector<uint64_t> play(const std::string &name, Journal *j,
                           std::vector<std::string> *states = nullptr,
                           const std::string &dir = JOURNAL_DIR) {
  std::string error;
  std::vector<uint64_t> got;
  EXPECT_TRUE(read_journal(dir + name, j, &error)) << error;
  EXPECT_TRUE(play_journal(*j, &got, &error, states)) << name << ": " << error;
  return got;
}

void check_journals(const std::string &dir, const std::vector<const char *> &names) {
  for (const char *name : names) {
    SCOPED_TRACE(name);
    Journal j;
    std::vector<std::string> states;
    std::vector<uint64_t> got = play(name, &j, &states, dir);
    ASSERT_EQ(got.size(), j.checks.size());
    EXPECT_GE(j.checks.size(), 3u);
    if (recording()) {
      std::ofstream(dir + name, std::ios::binary) << with_checksums(j, got);
      for (size_t c = 0; c < got.size(); c++)
        printf("%s frame %d: %016" PRIx64 "  %s\n", name, j.checks[c].frame, got[c],
               states[c].c_str());
      continue;
    }
    for (const std::string &m : compare_checksums(j, got)) ADD_FAILURE() << m;
  }
}

TEST(Replay, JournalsReproduceTheirChecksums) {
  if (!game_data_present()) GTEST_SKIP() << "the game data is not built";
  check_journals(JOURNAL_DIR, {std::begin(JOURNALS), std::end(JOURNALS)});
}

TEST(Replay, ShippedDemosReproduceTheirChecksums) {
  if (!game_data_present()) GTEST_SKIP() << "the game data is not built";
  check_journals(DEMO_DIR, {std::begin(SHIPPED_DEMOS), std::end(SHIPPED_DEMOS)});
  // Each at least a minute of the game's 30 ms frames, and made with its own settings so
  // that a player's key bindings or blood switch cannot make it part.
  for (const char *name : SHIPPED_DEMOS) {
    Journal j;
    std::string error;
    ASSERT_TRUE(read_journal(DEMO_DIR + name, &j, &error)) << error;
    EXPECT_GE(j.frames * 30, 60000) << name;
    EXPECT_TRUE(j.has_settings) << name;
  }
}

TEST(Replay, SameJournalTwiceInOneProcessGivesTheSameChecksums) {
  if (!game_data_present()) GTEST_SKIP() << "the game data is not built";
  // Each journal played a second time after different ones: whatever a run leaves in the
  // tables must not reach the next run.
  const int n = (int)(sizeof JOURNALS / sizeof JOURNALS[0]);
  std::vector<std::vector<uint64_t>> first(n), again(n);
  Journal j;
  for (int k = 0; k < n; k++) first[k] = play(JOURNALS[k], &j);
  for (int k = n - 1; k >= 0; k--) again[k] = play(JOURNALS[k], &j);
  for (int k = 0; k < n; k++) EXPECT_EQ(first[k], again[k]) << JOURNALS[k];
  EXPECT_EQ(play(JOURNALS[0], &j), first[0]);
}

TEST(Replay, OneCorruptedChecksumFailsTheComparison) {
  Journal j;
  std::string error;
  ASSERT_TRUE(parse_journal("5 0\n10 320 240\ncheck 3 00000000000000aa\n"
                            "check 7 00000000000000bb\ncheck 10 00000000000000cc\n",
                            &j, &error))
      << error;
  const std::vector<uint64_t> good = {0xaa, 0xbb, 0xcc};
  EXPECT_TRUE(compare_checksums(j, good).empty());
  std::vector<uint64_t> bad = good;
  bad[1] ^= 1;  // one bit of one checksum
  std::vector<std::string> m = compare_checksums(j, bad);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].find("frame 7"), std::string::npos) << m[0];
  // A missing checksum is a failure too, not a pass by omission.
  EXPECT_EQ(compare_checksums(j, {0xaa, 0xbb}).size(), 1u);
  EXPECT_EQ(compare_checksums(j, {}).size(), 1u);
  // Re-recording writes the new value into its own line and nothing else.
  Journal k;
  ASSERT_TRUE(parse_journal(with_checksums(j, bad), &k, &error)) << error;
  ASSERT_EQ(k.checks.size(), 3u);
  EXPECT_EQ(k.checks[1].expected, bad[1]);
  EXPECT_EQ(k.checks[0].expected, 0xaau);
  EXPECT_EQ(k.frames, 10);
}

TEST(Replay, APlayedJournalWithOneCorruptedChecksumFails) {
  if (!game_data_present()) GTEST_SKIP() << "the game data is not built";
  if (recording()) GTEST_SKIP() << "re-recording";
  Journal j;
  const std::vector<uint64_t> got = play(JOURNALS[2], &j);
  ASSERT_TRUE(compare_checksums(j, got).empty());
  j.checks[2].expected ^= 0x100;
  std::vector<std::string> m = compare_checksums(j, got);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].find("frame " + std::to_string(j.checks[2].frame)), std::string::npos) << m[0];
}

TEST(Replay, ParsesRunLengthsAndKeyNamesAndRefusesBadLines) {
  Journal j;
  std::string error;
  ASSERT_TRUE(parse_journal("# a comment\n123 6\n2 320 240 W LBUTTON 0x51 # held\n\n"
                            "3 310 250\ncheck 5 0123456789abcdef\n",
                            &j, &error))
      << error;
  EXPECT_EQ(j.seed, 123u);
  EXPECT_EQ(j.row, 6);
  ASSERT_EQ(j.spans.size(), 2u);
  EXPECT_EQ(j.frames, 5);
  ASSERT_EQ(j.spans[0].key_count, 3);
  EXPECT_EQ(j.spans[0].keys[0], 'W');
  EXPECT_EQ(j.spans[0].keys[1], 0x01);
  EXPECT_EQ(j.spans[0].keys[2], 0x51);
  EXPECT_EQ(j.spans[1].x, 310);
  EXPECT_EQ(j.checks[0].expected, 0x0123456789abcdefull);

  const char *const bad[] = {
    "",                                        // no header
    "1\n",                                     // header without a row
    "1 65\n",                                  // row past the catalogue
    "1 -1\n",                                  // negative row
    "1 0\n0 320 240\n",                        // zero frames
    "1 0\n-3 320 240\n",                       // negative count
    "1 0\n2 320\n",                            // no y
    "1 0\n2 320 240 NOSUCHKEY\n",              // unknown key
    "1 0\n2 320 240 256\n",                    // key code out of range
    "1 0\n2 320 240\ncheck 3 0000000000000000\n",  // check past the end
    "1 0\n2 320 240\ncheck 1 12345\n",         // short checksum
    "1 0\n2 320 240\ncheck 1 zz23456789abcdef\n",  // not hex
    "1 0\n100001 320 240\n",                   // too many frames
  };
  for (const char *text : bad) {
    Journal k;
    EXPECT_FALSE(parse_journal(text, &k, &error)) << text;
  }
}

}  // namespace
