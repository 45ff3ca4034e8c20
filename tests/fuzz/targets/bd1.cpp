// A block map (.bd1) of an add-on: the mission started on it with a built-in point file,
// then a few frames.
#include "fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz_start_game();
  fuzz_write("m.bd1", data, size);
  fuzz_start_addon(fuzz_addon_path("m.bd1"), ".\\vond\\map10\\ext.pd1");
  fuzz_play_frames(4);
  return 0;
}
