// A point file (.pd1) and its message file (.msg) of an add-on: the input holds the
// point file, then, after a line "MSG", the message file. The mission is started on a
// built-in map, then played for a few frames.
#include <cstring>

#include "fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz_start_game();
  static const char mark[] = "\nMSG\n";
  size_t cut = size;
  for (size_t i = 0; i + 5 <= size; i++)
    if (memcmp(data + i, mark, 5) == 0) {
      cut = i;
      break;
    }
  fuzz_write("m.pd1", data, cut);
  if (cut < size) {
    fuzz_write("m.msg", data + cut + 5, size - cut - 5);
  } else {
    fuzz_write("m.msg", data, 0);
  }
  fuzz_start_addon(".\\vond\\map10\\temp.bd1", fuzz_addon_path("m.pd1"));
  fuzz_play_frames(4);
  return 0;
}
