// A picture (BMP or DDS, told apart by its first bytes as the loader does): loaded into a
// block texture slot with its mip levels and into the add-on object's slot, then drawn
// on the walls and the object for a few frames.
#include "fuzz/fuzz_game.h"
#include "missions/mission.h"
#include "resources/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz_start_game();
  std::string path = fuzz_write("t.bmp", data, size);
  fuzz_keep_object_mission();
  load_texture(0, path.c_str(), 4);
  load_texture(TEXTURE_ADDON_OBJECT, path.c_str(), 0);
  fuzz_play_frames(2);
  return 0;
}
