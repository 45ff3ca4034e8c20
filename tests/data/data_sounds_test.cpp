// Sounds: mono 16-bit PCM, audible, never clipped, each clip its own, and SDL opens them.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <dlfcn.h>

#include "data_files.h"

using namespace datafiles;

namespace {
const char *const CLIPS[14] = {"bang1", "bang2", "bang3", "bang4", "hit1", "hit2", "hit3",
                               "bang",  "hyu",   "ka",    "can",   "cco",  "dan",  "bang5"};
std::string clip_path(const char *c) { return std::string("./vond/sound/") + c + ".wav"; }
}  // namespace

TEST(DataSounds, EveryClipIsAudibleMonoPcmWithoutClipping) {
  for (const char *c : CLIPS) {
    Wave w = read_wav(clip_path(c));
    ASSERT_TRUE(w.ok) << c;
    EXPECT_EQ(w.channels, 1) << c;
    EXPECT_EQ(w.bits, 16) << c;
    EXPECT_EQ(w.rate, 22050) << c;
    double secs = double(w.samples.size()) / w.rate;
    EXPECT_GT(secs, 0.1) << c;
    EXPECT_LT(secs, 3.0) << c;
    int peak = 0;
    for (int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_LT(peak, 32000) << c << " clips";
    EXPECT_GT(peak, 16000) << c << " is too quiet";
    EXPECT_LT(std::abs(int(w.samples.back())), 200) << c << " ends with a click";
  }
}

TEST(DataSounds, NoTwoClipsSoundAlike) {
  std::vector<Wave> w;
  for (const char *c : CLIPS) w.push_back(read_wav(clip_path(c)));
  // compare the loudness envelopes in 10 ms steps
  auto envelope = [](const Wave &v) {
    std::vector<double> e;
    for (size_t i = 0; i < v.samples.size(); i += 220) {
      double s = 0;
      for (size_t k = i; k < std::min(v.samples.size(), i + 220); ++k) s += std::abs(double(v.samples[k]));
      e.push_back(s / 220);
    }
    return e;
  };
  for (size_t i = 0; i < w.size(); ++i)
    for (size_t j = i + 1; j < w.size(); ++j) {
      std::vector<double> a = envelope(w[i]), b = envelope(w[j]);
      double d = 0, n = double(std::max(a.size(), b.size()));
      for (size_t k = 0; k < size_t(n); ++k) d += std::abs((k < a.size() ? a[k] : 0) - (k < b.size() ? b[k] : 0));
      // also different in colour: count the zero crossings of the first 50 ms
      auto crossings = [](const Wave &v) {
        int c = 0;
        for (size_t k = 1; k < std::min<size_t>(v.samples.size(), 1100); ++k) c += (v.samples[k - 1] < 0) != (v.samples[k] < 0);
        return c;
      };
      bool differ = d / n > 300 || std::abs(crossings(w[i]) - crossings(w[j])) > 20;
      EXPECT_TRUE(differ) << CLIPS[i] << " and " << CLIPS[j];
    }
}

TEST(DataSounds, SdlOpensEveryClip) {
  void *sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!sdl) GTEST_SKIP() << "SDL2 is not installed";
  using FromFile = SDL_RWops *(*)(const char *, const char *);
  using LoadWav = SDL_AudioSpec *(*)(SDL_RWops *, int, SDL_AudioSpec *, Uint8 **, Uint32 *);
  using FreeWav = void (*)(Uint8 *);
  auto from_file = reinterpret_cast<FromFile>(dlsym(sdl, "SDL_RWFromFile"));
  auto load_wav = reinterpret_cast<LoadWav>(dlsym(sdl, "SDL_LoadWAV_RW"));
  auto free_wav = reinterpret_cast<FreeWav>(dlsym(sdl, "SDL_FreeWAV"));
  ASSERT_TRUE(from_file && load_wav && free_wav);
  for (const char *c : CLIPS) {
    SDL_AudioSpec spec{};
    Uint8 *buf = nullptr;
    Uint32 len = 0;
    SDL_RWops *rw = from_file(clip_path(c).c_str(), "rb");
    ASSERT_NE(rw, nullptr) << c;
    ASSERT_NE(load_wav(rw, 1, &spec, &buf, &len), nullptr) << c;
    EXPECT_EQ(spec.freq, 22050) << c;
    EXPECT_EQ(spec.format, AUDIO_S16LSB) << c;
    EXPECT_EQ(spec.channels, 1) << c;
    EXPECT_GT(len, 4000u) << c;
    free_wav(buf);
  }
  dlclose(sdl);
}
