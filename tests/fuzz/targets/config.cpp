// config.dat: read as the program reads it at start, then the window made from it and
// a mission played with its keys, sound and frame-skip settings.
#include "fuzz/fuzz_game.h"
#include "shell/frame_loop.h"
#include "base/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz_start_game();
  std::string path = fuzz_write("config.dat", data, size);
  if (!read_settings(path.c_str())) return 0;
  create_main_window(1);
  fuzz_keep_object_mission();
  fuzz_play_frames(3);
  return 0;
}
