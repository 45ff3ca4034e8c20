/*
 * Drives the shell's frame pacing, random generator, settings reader, keyboard snapshots, frame
 * counter and program start-up through the headless platform, whose clock, keys, focus, message
 * boxes and sound calls the tests set and read back. Pacing keeps a 30 ms slot: last_frame_end
 * stamps the end of each frame, and time_balance carries time saved by quick frames or owed by
 * slow ones, floored at -30. Each test resets shared globals with reset_shell, headless_reset or
 * reset_pacing before setting the state it needs.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/random.h"
#include "base/settings.h"
#include "platform/headless/headless.h"
#include "shell/frame_loop.h"
#include "shell_test_util.h"

namespace {

// Starts from a fresh headless platform with the given end of the last frame and the given
// balance.
void reset_pacing(uint32_t last_end, int32_t balance) {
  headless_reset();
  last_frame_end = last_end;
  time_balance = balance;
}

}  // namespace

// The five 40 ms frames leave the balance at its -30 floor. Then each 5 ms frame saves 25 ms: -30
// + 25 = -5 and -5 + 25 = 20 are kept without waiting, but 20 + 25 = 45 is too much, so the third
// frame waits out its 25 ms and the balance stays at 20.
TEST(Pacing, AfterSlowFramesTwoQuickFramesSkipTheWaitAndTheThirdWaits) {
  reset_pacing(1000, 0);
  // 40 ms frames drive the balance down to its floor.
  for (int i = 0; i < 5; i++) {
    headless_advance_clock(40);
    pace_frame();
  }
  EXPECT_EQ(time_balance, -30);
  const int32_t expected_balance[] = {-5, 20, 20};
  for (int i = 0; i < 3; i++) {
    // Sleep and spin records are cleared for each frame so that each frame's waiting is checked on
    // its own.
    headless_timing().sleeps.clear();
    headless_timing().spins = 0;
    uint32_t start = last_frame_end;
    headless_advance_clock(5);
    pace_frame();
    EXPECT_EQ(time_balance, expected_balance[i]) << "frame " << i;
    if (i < 2) {
      EXPECT_TRUE(headless_timing().sleeps.empty()) << "frame " << i;
      EXPECT_EQ(last_frame_end, start + 5);
    } else {
      // 25 ms left: Sleep 23, then poll the last 2 ms.
      ASSERT_EQ(headless_timing().sleeps.size(), 1u);
      EXPECT_EQ(headless_timing().sleeps[0], 23u);
      EXPECT_EQ(headless_timing().spins, 2u);
      EXPECT_EQ(last_frame_end, start + 30);
    }
  }
}

// 8 ms remain and 29 + 8 would pass 30, so the frame waits, and a wait this short is only polled:
// eight 1 ms spins and no Sleep.
TEST(Pacing, ShortWaitsArePolledWithoutSleeping) {
  reset_pacing(1000, 29);
  headless_advance_clock(1000 + 22);  // 8 ms left in the slot
  pace_frame();
  EXPECT_TRUE(headless_timing().sleeps.empty());
  EXPECT_EQ(headless_timing().spins, 8u);
  EXPECT_EQ(last_frame_end, 1030u);
}

// A frame's leftover joins the balance when the sum stays small (25, then 26), while a sum of 50
// makes the frame wait to a full 30 ms with the balance kept. A slow frame subtracts its overrun
// (26 - 15 = 11, 11 - 40 = -29, -29 - 2 floored to -30), and a 20 ms frame pays back 10 (to -20)
// instead of waiting.
TEST(Pacing, BalanceClimbsWithQuickFramesAndFallsWithSlowOnes) {
  struct Frame { uint32_t work_ms; int32_t balance; uint32_t length; } frames[] = {
    {5, 25, 5},     // 25 ms left: kept as balance, no wait
    {5, 25, 30},    // 25 more would make 50: wait out the slot, balance unchanged
    {29, 26, 29},   // 1 ms left: 26 stays below 30, kept
    {30, 26, 30},   // exactly on time: nothing left, nothing owed
    {45, 11, 45},   // 15 over
    {70, -29, 70},  // 40 over
    {32, -30, 32},  // 2 over: floored at -30
    {20, -20, 20},  // quick frames make the debt up before any waiting
  };
  reset_pacing(5000, 0);
  headless_set_clock(5000);
  for (const Frame &f : frames) {
    uint32_t start = last_frame_end;
    headless_advance_clock(f.work_ms);
    pace_frame();
    EXPECT_EQ(time_balance, f.balance) << "frame of " << f.work_ms << " ms";
    EXPECT_EQ(last_frame_end - start, f.length) << "frame of " << f.work_ms << " ms";
  }
}

// A last_frame_end of 0 marks that there was no earlier frame: the first frame only takes the
// clock as its end, neither waiting nor changing the balance.
TEST(Pacing, FirstFrameOwesNothing) {
  reset_pacing(0, 0);
  headless_set_clock(123456);
  pace_frame();
  EXPECT_EQ(time_balance, 0);
  EXPECT_EQ(last_frame_end, 123456u);
  EXPECT_TRUE(headless_timing().sleeps.empty());
}

// Seed 1 must give 41, 18467 and 6334 first, and every value stays within 0..32767.
TEST(Random, ClassicSequenceInRange) {
  vond_srand(1);
  EXPECT_EQ(vond_rand(), 41);
  EXPECT_EQ(vond_rand(), 18467);
  EXPECT_EQ(vond_rand(), 6334);
  for (int i = 0; i < 10000; i++) {
    int r = vond_rand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 32767);
  }
}

// --- settings file ----------------------------------------------------------------

namespace {

// The name may include a subfolder, which must already exist.
std::string temp_file(const char *name, const std::vector<uint8_t> &bytes) {
  std::string path = testing::TempDir() + name;
  FILE *f = fopen(path.c_str(), "wb");
  if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  return path;
}

// Runs the program in a folder of its own (cwd changed for the call, restored after).
int run_program_in(const std::string &folder) {
  char old[1024];
  if (!getcwd(old, sizeof old)) return -1;
  if (chdir(folder.c_str()) != 0) return -1;
  int result = vond_main();
  // A failed return to the old folder reports -1 instead of the program's result, so a test cannot
  // pass while later tests run in the wrong folder.
  if (chdir(old) != 0) return -1;
  return result;
}

}  // namespace

// The file's bytes map onto settings in order, and a file longer than SETTINGS_SIZE is read only
// up to that size: byte 18 is mouse_sensitivity (19), byte 25 is crosshair_style (26), and bytes 0
// and 2 are key_look_up and key_turn_left. A short or empty file still succeeds and zeroes every
// byte it lacks, even over earlier values.
TEST(Settings, MissingFileFailsAndShortFileKeepsTheRestZero) {
  EXPECT_FALSE(read_settings((testing::TempDir() + "no_such_config.dat").c_str()));

  std::vector<uint8_t> full(60);
  for (size_t i = 0; i < full.size(); i++) full[i] = (uint8_t)(i + 1);
  ASSERT_TRUE(read_settings(temp_file("long.dat", full).c_str()));
  // Reading settings as raw bytes lets each offset be checked against the file.
  const uint8_t *raw = reinterpret_cast<const uint8_t *>(&settings);
  for (int i = 0; i < SETTINGS_SIZE; i++) EXPECT_EQ(raw[i], i + 1) << "byte " << i;
  EXPECT_EQ(settings.mouse_sensitivity, 19);
  EXPECT_EQ(settings.crosshair_style, 26);

  // Read over the previous contents: the bytes the short file lacks become 0.
  ASSERT_TRUE(read_settings(temp_file("short.dat", {7, 8, 9}).c_str()));
  EXPECT_EQ(settings.key_look_up, 7);
  EXPECT_EQ(settings.key_turn_left, 9);
  for (int i = 3; i < SETTINGS_SIZE; i++) EXPECT_EQ(raw[i], 0) << "byte " << i;

  ASSERT_TRUE(read_settings(temp_file("empty.dat", {}).c_str()));
  for (int i = 0; i < SETTINGS_SIZE; i++) EXPECT_EQ(raw[i], 0) << "byte " << i;
}

// With all 256 keys down, bindings 75 and above still read as up in both queries, so only bindings
// 0 to 74 reach a key.
TEST(Settings, BindingOf75OrMoreIsNeverActive) {
  reset_shell();
  for (int vk = 0; vk < 256; vk++) headless_set_key(vk, true);
  snapshot_keyboard();
  for (int binding : {75, 76, 128, 255}) {
    EXPECT_FALSE(binding_down((uint8_t)binding)) << binding;
    EXPECT_FALSE(binding_pressed((uint8_t)binding)) << binding;
  }
  // The table's last entries still work: keypad '.' and the left mouse button.
  EXPECT_TRUE(binding_down(74));
  EXPECT_TRUE(binding_pressed(18));
  // Only 0x6E stays down in the second snapshot: binding 74 is down but not pressed, because it
  // was already down before, and binding 18 reads as up.
  headless_clear_keys();
  headless_set_key(0x6E, true);
  snapshot_keyboard();
  EXPECT_TRUE(binding_down(74));
  EXPECT_FALSE(binding_pressed(74));  // down in both snapshots
  EXPECT_FALSE(binding_down(18));
}

// Pressed means down now and up in the previous snapshot, and released means the reverse, so each
// is true for exactly one snapshot after a change.
TEST(Keyboard, PressedAndReleasedAreEdgesBetweenSnapshots) {
  reset_shell();
  struct Step { bool down, is_down, pressed, released; } steps[] = {
    {true, true, true, false}, {true, true, false, false},
    {false, false, false, true}, {false, false, false, false},
  };
  for (const Step &s : steps) {
    headless_set_key(VK_RETURN, s.down);
    snapshot_keyboard();
    EXPECT_EQ(key_down(VK_RETURN), s.is_down);
    EXPECT_EQ(key_pressed(VK_RETURN), s.pressed);
    EXPECT_EQ(key_released(VK_RETURN), s.released);
  }
}

// --- frame loop -------------------------------------------------------------------

TEST(FrameLoop, FpsChangesOncePerSecond) {
  // Frames are 30 ms, and fps starts at 7 to show that it is kept between updates. At frame 34 the
  // clock reads 11020, a full second past 10000, so fps becomes the 34 frames counted and the
  // stamp moves to 11020, not 11000; the next update therefore comes at frame 68 (12040) and the
  // one after at 102.
  reset_shell();
  headless_set_clock(10000);
  fps_stamp = 10000;
  fps = 7;
  std::vector<int> update_frames;
  for (int frame = 1; frame <= 110; frame++) {  // 30 ms frames
    headless_advance_clock(30);
    uint32_t stamp = fps_stamp;
    int before = fps;
    count_fps();
    if (fps_stamp != stamp) {
      update_frames.push_back(frame);
      EXPECT_EQ(fps, 34) << "frame " << frame;
    } else {
      EXPECT_EQ(fps, before) << "frame " << frame;
    }
  }
  // A second is complete at 11020, 12040 and 13060 ms.
  EXPECT_EQ(update_frames, (std::vector<int>{34, 68, 102}));
}

// With frame_skip 1, only 20 of 30 frames are drawn, while frame_counter and the title's
// mode_timer still count all 30.
TEST(FrameLoop, FrameSkipDrawsTwoFramesInThreeAndSimulatesEveryFrame) {
  for (int skip : {0, 1}) {
    reset_shell();
    settings.frame_skip = (uint8_t)skip;
    for (int i = 0; i < 30; i++) run_frame();
    EXPECT_EQ(frame_counter, 30) << skip;
    EXPECT_EQ(mode_timer, 30) << "the title counts every frame; frame_skip " << skip;
    EXPECT_EQ(frames_drawn, skip ? 20u : 30u);
  }
}

// Without focus, the turns before the destroy message run no frame at all; with focus back, a
// destroy posted after 5 gives exactly five frames.
TEST(FrameLoop, NoFrameRunsWithoutFocus) {
  reset_shell();
  headless_set_focus(false);
  headless_post_destroy_after(50);
  run_message_loop();
  EXPECT_EQ(running, 0);
  EXPECT_EQ(frame_counter, 0);
  EXPECT_EQ(mode_timer, 0);
  EXPECT_EQ(frames_drawn, 0u);

  // With the focus back, every turn without a message runs one frame.
  headless_set_focus(true);
  headless_post_destroy_after(5);
  run_message_loop();
  EXPECT_EQ(frame_counter, 5);
  EXPECT_EQ(mode_timer, 5);
}

// --- start-up and exit ------------------------------------------------------------

TEST(Program, WithoutConfigFileItFailsBeforeAnyWindow) {
  // A missing config.dat ends vond_main with 0 after one error box, before any window is made or
  // any sound call is made.
  reset_shell();
  headless_reset();  // no window yet
  std::string folder = testing::TempDir() + "no_config";
  mkdir(folder.c_str(), 0755);
  unlink((folder + "/config.dat").c_str());
  EXPECT_EQ(run_program_in(folder), 0);
  ASSERT_EQ(headless_message_boxes().size(), 1u);
  EXPECT_EQ(headless_message_boxes()[0].caption, "error");
  EXPECT_EQ(headless_message_boxes()[0].text, "config vond open failed");
  EXPECT_FALSE(headless_window_created());
  EXPECT_TRUE(headless_sound_calls().empty());
}

// Byte 20 of config.dat turns sound on, so start-up needs the sound library; without it, start-up
// shows one error box and returns 0.
TEST(Program, WithoutSoundLibraryStartUpFails) {
  reset_shell();
  headless_reset();
  headless_set_sound_library_present(false);
  std::string folder = testing::TempDir() + "no_ovda";
  mkdir(folder.c_str(), 0755);
  std::vector<uint8_t> config(SETTINGS_SIZE, 0);
  config[20] = 1;
  temp_file("no_ovda/config.dat", config);
  EXPECT_EQ(run_program_in(folder), 0);
  ASSERT_EQ(headless_message_boxes().size(), 1u);
  EXPECT_EQ(headless_message_boxes()[0].caption, "error");
  EXPECT_EQ(headless_message_boxes()[0].text, "dll load failed");
}

// Byte 20 set with a successful init loads fourteen clips and ends sound at exit; a failing init
// clears sound_enabled and the game runs on silent; byte 20 clear means DSinit is never called.
// Each run closes the window after three frames, still on the title, and returns 1.
TEST(Program, RunsToTheTitleAndEndsWhenTheWindowCloses) {
  struct Case { uint8_t sound_byte, init_answer; bool clips; } cases[] = {
    {1, 1, true},   // sound works: 14 clips at start, DSend at exit
    {1, 0, false},  // the library cannot start: the game runs silent
    {0, 1, false},  // switched off: DSinit is never asked
  };
  for (const Case &c : cases) {
    reset_shell();
    headless_reset();
    headless_set_sound_init_result(c.init_answer);
    std::string folder = testing::TempDir() + "run";
    mkdir(folder.c_str(), 0755);
    // Start-up loads the opening level from the generated data.
    symlink(VOND_GAME_DIR "/vond", (folder + "/vond").c_str());
    std::vector<uint8_t> config(SETTINGS_SIZE, 0);
    // Byte 18 is mouse_sensitivity, by the mapping the settings test checks.
    config[18] = 40;
    config[20] = c.sound_byte;
    temp_file("run/config.dat", config);
    headless_post_destroy_after(3);
    EXPECT_EQ(run_program_in(folder), 1);
    EXPECT_TRUE(headless_message_boxes().empty());
    EXPECT_EQ(frame_counter, 3);
    EXPECT_EQ(game_mode, MODE_TITLE);
    EXPECT_EQ(player_index, -1);
    EXPECT_EQ(settings.sound_enabled, c.clips ? 1 : 0);
    EXPECT_TRUE(headless_cursor_visible()) << "shown again at exit";
    EXPECT_FALSE(headless_window_created()) << "closed at exit";

    std::vector<std::string> expected;
    if (c.sound_byte) expected.push_back("DSinit");
    const char *clips[14] = {"bang1", "bang2", "bang3", "bang4", "hit1", "hit2", "hit3",
                             "bang", "hyu", "ka", "can", "cco", "dan", "bang5"};
    const auto &calls = headless_sound_calls();
    // The clip loads follow DSinit in order, so clip i is call i + 1 with slot i and path
    // ./vond/sound/<clip>.wav; the size check keeps that index in range.
    if (c.clips) {
      for (int i = 0; i < 14; i++) {
        expected.push_back("DSload");
        ASSERT_GT(calls.size(), (size_t)i + 1);
        EXPECT_EQ(calls[i + 1].slot, i);
        EXPECT_EQ(calls[i + 1].path, std::string("./vond/sound/") + clips[i] + ".wav");
      }
      expected.push_back("DSend");
    }
    std::vector<std::string> got;
    for (const auto &call : calls) got.push_back(call.entry);
    EXPECT_EQ(got, expected) << (int)c.sound_byte << " " << (int)c.init_answer;
  }
}
