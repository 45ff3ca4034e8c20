// A WAV clip through the sound library itself (not the headless stand-in): loaded into
// a slot and played, over and over as gunfire does, on SDL's dummy audio driver.
#include <cstdlib>

#include "fuzz/fuzz_game.h"

extern "C" {
uint8_t DSinit(void *);
void DSload(const char *path, int slot);
void DSplay(int slot, int volume, int flags);
void DSrelease(int slot);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static bool open = false;
  if (!open) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!DSinit(nullptr)) abort();
    open = true;
  }
  std::string path = fuzz_write("s.wav", data, size);
  DSload(path.c_str(), 14);
  for (int i = 0; i < 3; i++) DSplay(14, 100 - 30 * i, 0);
  DSrelease(14);
  return 0;
}
