// An add-on's mission information file (.mif): its briefing read, the briefing screen
// shown, then the mission it names started and played for a few frames.
#include "fuzz/fuzz_game.h"
#include "missions/mission.h"
#include "base/modes.h"
#include "base/run_state.h"
#include "shell/game_modes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz_start_game();
  std::string path = fuzz_write("m.mif", data, size);
  game_mode = MODE_BRIEFING;
  mode_timer = 0;
  if (!read_addon_briefing(path.c_str())) return 0;
  fuzz_play_frames(2);
  game_mode = MODE_BRIEFING;
  show_addon_list = 1;
  fuzz_start_addon(addon_map_path, addon_point_path);
  fuzz_play_frames(3);
  return 0;
}
