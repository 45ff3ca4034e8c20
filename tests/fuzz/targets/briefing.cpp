// A built-in briefing text (pictures, sky digit, text): read, shown, then its row
// started with the sky it chose and played for a few frames.
#include "fuzz/fuzz_game.h"
#include "missions/mission.h"
#include "base/modes.h"
#include "base/run_state.h"
#include "shell/game_modes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz_start_game();
  std::string path = fuzz_write("b.txt", data, size);
  game_mode = MODE_BRIEFING;
  mode_timer = 0;
  if (!read_builtin_briefing(path.c_str())) return 0;
  fuzz_play_frames(2);
  int row = (int)(size % 58);
  fuzz_start_builtin(row);
  fuzz_play_frames(2);
  return 0;
}
