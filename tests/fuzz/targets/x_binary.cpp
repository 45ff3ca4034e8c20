// An X mesh in the binary form (the target writes the 16-byte header itself, so that
// every input is read as this form): loaded into the add-on object's slot, then drawn
// beside the player for a few frames.
#include <cstring>
#include <vector>

#include "fuzz/fuzz_game.h"
#include "missions/mission.h"
#include "resources/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz_start_game();
  static const char header[] = "xof 0302bin 0032";
  std::vector<uint8_t> file(header, header + 16);
  if (size >= 16 && memcmp(data, "xof ", 4) == 0) {
    data += 16;  // a stored mesh with its own header: keep the body
    size -= 16;
  }
  file.insert(file.end(), data, data + size);
  std::string path = fuzz_write("mb.x", file.data(), file.size());
  load_mesh(path.c_str(), MESH_ADDON_OBJECT, 0);
  fuzz_keep_object_mission();
  fuzz_play_frames(2);
  return 0;
}
