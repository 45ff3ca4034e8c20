#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "base/settings.h"
#include "platform/headless/headless.h"
#include "platform/ovda.h"
#include "player/camera.h"
#include "resources/sound.h"

// --- the positional play rule, against the recording library ----------------------

namespace {

void start_recording_library(uint8_t sound_on) {
  headless_reset();
  memset(&settings, 0, sizeof settings);
  settings.sound_enabled = sound_on;
  ASSERT_TRUE(load_sound_library());
  camera_pos[0] = 1.0f;
  camera_pos[1] = 2.0f;
  camera_pos[2] = 3.0f;
  headless_sound_calls().clear();
}

}  // namespace

TEST(PlaySoundAt, VolumeFallsWithDistanceAndStopsAt100) {
  start_recording_library(1);
  struct Case { float distance; int8_t loudness; bool plays; int volume; } cases[] = {
    {0, 90, true, 90}, {20, 90, true, 36}, {34, 90, false, 0}, {33.3f, 90, true, 0},
    {10, 100, true, 70},
    {33.4f, 100, false, 0},  // 3 x 33.4 = 100.2: out of earshot
    {0, -10, true, -10},     // a negative loudness is passed on as it is
  };
  int axis = 0;
  for (const Case &c : cases) {
    headless_sound_calls().clear();
    float at[3] = {camera_pos[0], camera_pos[1], camera_pos[2]};
    at[axis] += axis == 1 ? -c.distance : c.distance;  // every axis takes its turn
    axis = (axis + 1) % 3;
    play_sound_at(at[0], at[1], at[2], 6, c.loudness);
    auto &calls = headless_sound_calls();
    if (!c.plays) {
      EXPECT_TRUE(calls.empty()) << c.distance;
      continue;
    }
    ASSERT_EQ(calls.size(), 1u) << c.distance;
    EXPECT_EQ(calls[0].entry, "DSplay");
    EXPECT_EQ(calls[0].slot, 6);
    EXPECT_EQ(calls[0].volume, c.volume) << c.distance << " " << (int)c.loudness;
    EXPECT_EQ(calls[0].flags, 0);
  }
}

// Positions from a damaged level or a NaN camera: silence, never a float-to-int
// conversion out of range (the sanitizer build reported one for NaN).
TEST(PlaySoundAt, PositionsThatAreNoNumberOrTooFarAreSilent) {
  start_recording_library(1);
  const float nan = std::nanf(""), inf = INFINITY;
  const float at[][3] = {{nan, 0, 0}, {0, inf, 0}, {0, 0, -inf}, {1e30f, 0, 0}, {-3e38f, 3e38f, 0}};
  for (const auto &p : at) play_sound_at(p[0], p[1], p[2], 6, 100);
  camera_pos[0] = nan;
  play_sound_at(1, 2, 3, 6, 100);
  EXPECT_TRUE(headless_sound_calls().empty());
}

// A clip name that exists but is no plain file (an add-on may name a device or a fifo)
// is never handed to the library, which would read it until memory or patience ends.
TEST(PlaySoundAt, OnlyPlainFilesReachTheLibrary) {
  start_recording_library(1);
  for (const char *path : {"/dev/zero", "/dev/stdin", "/tmp"}) sound_load(path, 14);
  for (const HeadlessSoundCall &c : headless_sound_calls()) EXPECT_NE(c.entry, "DSload") << c.path;
}

TEST(PlaySoundAt, SilentGameCallsOnlyRelease) {
  start_recording_library(0);
  play_sound_at(1, 2, 3, 0, 100);
  sound_load("./vond/sound/bang1.wav", 14);
  sound_release(14);
  ASSERT_EQ(headless_sound_calls().size(), 1u);
  EXPECT_EQ(headless_sound_calls()[0].entry, "DSrelease");
  EXPECT_EQ(headless_sound_calls()[0].slot, 14);
}

TEST(PlaySoundAt, StartAnswerDecidesWhetherSoundWorks) {
  for (uint8_t answer : {0, 1}) {
    start_recording_library(1);
    headless_set_sound_init_result(answer);
    start_sound();
    EXPECT_EQ(settings.sound_enabled, answer);
    stop_sound_library();
  }
}

// --- the real library ------------------------------------------------------------

namespace {

struct Ovda {
  void *lib = nullptr;
  DSinitFn init;
  DSendFn end;
  DSloadFn load;
  DSreleaseFn release;
  DSplayFn play;
  DSverFn ver;
  bool open() {
    std::string path = std::string(VOND_GAME_DIR) + "/ovda.so";
    // Kept mapped after dlclose, as in the game, which links SDL itself: an unmapped SDL
    // would turn its few start-up allocations into reported leaks.
    lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!lib) return false;
    init = reinterpret_cast<DSinitFn>(dlsym(lib, "DSinit"));
    end = reinterpret_cast<DSendFn>(dlsym(lib, "DSend"));
    load = reinterpret_cast<DSloadFn>(dlsym(lib, "DSload"));
    release = reinterpret_cast<DSreleaseFn>(dlsym(lib, "DSrelease"));
    play = reinterpret_cast<DSplayFn>(dlsym(lib, "DSplay"));
    ver = reinterpret_cast<DSverFn>(dlsym(lib, "DSver"));
    return init && end && load && release && play && ver;
  }
};

// A mono 16-bit WAV holding a square wave of the given amplitude.
std::string write_square_wav(const char *name, int amplitude, int samples) {
  std::string path = testing::TempDir() + name;
  FILE *f = fopen(path.c_str(), "wb");
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; i++) fputc((v >> (8 * i)) & 255, f); };
  auto u16 = [&](uint16_t v) { fputc(v & 255, f); fputc(v >> 8, f); };
  uint32_t data = (uint32_t)samples * 2;
  fwrite("RIFF", 1, 4, f); u32(36 + data); fwrite("WAVEfmt ", 1, 8, f);
  u32(16); u16(1); u16(1); u32(44100); u32(88200); u16(2); u16(16);
  fwrite("data", 1, 4, f); u32(data);
  for (int i = 0; i < samples; i++) u16((uint16_t)(int16_t)((i / 50) % 2 ? amplitude : -amplitude));
  fclose(f);
  return path;
}

int peak_of(const std::string &path) {
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return -1;
  int peak = 0;
  int16_t s;
  while (fread(&s, 2, 1, f) == 1) peak = std::max(peak, std::abs((int)s));
  fclose(f);
  return peak;
}

}  // namespace

TEST(OvdaLibrary, AcceptsEveryCallWithAndWithoutAudio) {
  Ovda ds;
  ASSERT_TRUE(ds.open()) << dlerror();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Before DSinit, and on slots never loaded or out of range: harmless.
  ds.release(3);
  ds.release(-1);
  ds.release(99);
  ds.play(0, 100, 0);
  ASSERT_EQ(ds.init(nullptr), 1);
  std::string wav = write_square_wav("clip.wav", 8000, 4410);
  ds.load(wav.c_str(), 0);
  ds.load(wav.c_str(), 14);
  ds.load(wav.c_str(), 15);  // no such slot
  ds.load("./no/such/file.wav", 1);
  ds.load(nullptr, 2);
  for (int i = 0; i < 40; i++) ds.play(0, 100, 0);  // overlapping plays of one clip
  ds.play(1, 100, 0);  // the failed load left the slot empty
  ds.play(14, 0, 0);
  ds.play(14, 250, 0);
  ds.release(0);
  ds.release(0);
  ds.end();
  ds.end();
  ds.release(14);
  ASSERT_EQ(ds.init(nullptr), 1) << "starts again after DSend";
  ds.end();
  dlclose(ds.lib);
}

TEST(OvdaLibrary, VolumeScalesTheWrittenSamples) {
  Ovda ds;
  ASSERT_TRUE(ds.open()) << dlerror();
  std::string wav = write_square_wav("loud.wav", 16000, 2205);
  std::vector<int> peaks;
  for (int volume : {100, 36}) {
    std::string out = testing::TempDir() + "ovda_out_" + std::to_string(volume) + ".raw";
    remove(out.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    ASSERT_EQ(ds.init(nullptr), 1);
    ds.load(wav.c_str(), 5);
    ds.play(5, volume, 0);
    for (int i = 0; i < 50; i++) {
      struct timespec ts = {0, 4 * 1000 * 1000};
      nanosleep(&ts, nullptr);
    }
    ds.end();
    peaks.push_back(peak_of(out));
    remove(out.c_str());
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  dlclose(ds.lib);
  ASSERT_GT(peaks[0], 8000) << "the clip reached the output";
  EXPECT_NEAR((double)peaks[1] / peaks[0], 0.36, 0.03);
}
