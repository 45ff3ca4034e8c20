// An add-on object file (mesh, texture, size, durability, sound, debris lift): loaded,
// then placed beside the player in a running mission and drawn for a few frames.
#include "fuzz/fuzz_game.h"
#include "missions/mission.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz_start_game();
  std::string path = fuzz_write("object.txt", data, size);
  load_addon_object(path.c_str());
  fuzz_keep_object_mission();
  fuzz_play_frames(3);
  return 0;
}
