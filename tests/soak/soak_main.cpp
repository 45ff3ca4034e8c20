// vond_soak — plays the menu's demo levels and then every catalogue row in turn, headless
// with the null graphics and the computer driving everybody, for a given number of
// frames, and reports frames run, missions started and the peak memory after the first
// pass over the levels and at the end. Built under the sanitizers (scripts/soak), so a
// memory error or undefined behaviour anywhere in a long run ends it with a report.
// Exits 1 when the peak at the end is more than 5% above the peak after the first pass:
// memory must not grow per mission.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "combat/human.h"
#include "gfx/null/gfx_null.h"
#include "missions/catalogue.h"
#include "missions/mission.h"
#include "platform/headless/headless.h"
#include "shell/frame_loop.h"
#include "base/modes.h"
#include "base/run_state.h"
#include "shell/game_modes.h"
#include "base/random.h"
#include "base/settings.h"

namespace {

enum { FRAMES_PER_MISSION = 400 };

long peak_kb() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

}  // namespace

int main(int argc, char **argv) {
  long frames_wanted = argc > 1 ? atol(argv[1]) : 100000;
  if (frames_wanted <= 0) {
    fprintf(stderr, "usage: vond_soak [FRAMES]   (run from the game folder)\n");
    return 2;
  }
  headless_reset();
  if (!read_settings("config.dat")) {
    fprintf(stderr, "soak: no config.dat here; run from the game folder\n");
    return 2;
  }
  create_main_window(1);
  if (!init_game()) return 2;
  vond_srand(1);

  // One pass: the six demo levels as the mission list shows them behind the menu, then
  // every row of the catalogue as a mission with nobody at the controls.
  std::vector<int> pass;
  for (int row = DEMO_FIRST_ROW; row < OPENING_ROW; row++) pass.push_back(row);
  for (int row = 0; row < MISSION_CATALOGUE_COUNT; row++) pass.push_back(row);

  long frames = 0, missions = 0, passes = 0, first_pass_peak = 0;
  size_t at = 0;
  while (frames < frames_wanted) {
    int row = pass[at];
    bool menu = at < (size_t)(OPENING_ROW - DEMO_FIRST_ROW);
    running = 1;
    show_addon_list = 0;
    hovered_item = row;
    start_mission(-1);
    missions++;
    if (!running) {
      fprintf(stderr, "soak: row %d did not start\n", row);
      return 1;
    }
    follow_index = menu ? player_index : -1;
    player_index = -1;  // the computer drives the player's person too
    game_mode = menu ? MODE_MENU : MODE_MISSION;
    for (int f = 0; f < FRAMES_PER_MISSION && frames < frames_wanted; f++) {
      headless_advance_clock(30);
      run_frame();
      gfx_null_clear_calls();
      frames++;
      if (!running) {
        fprintf(stderr, "soak: row %d ended the program (error box)\n", row);
        return 1;
      }
      if (game_mode == MODE_RESULT) break;  // the mission ended: next row
    }
    if (++at == pass.size()) {
      at = 0;
      if (++passes == 1) first_pass_peak = peak_kb();
    }
  }
  long end_peak = peak_kb();
  if (passes == 0) first_pass_peak = end_peak;
  double growth = first_pass_peak ? 100.0 * (double)(end_peak - first_pass_peak) / (double)first_pass_peak : 0.0;
  printf("soak: %ld frames, %ld missions started, %ld whole passes of %zu levels\n", frames, missions, passes,
         pass.size());
  printf("soak: peak memory after the first pass %ld KB, at the end %ld KB (%+.1f%%)\n", first_pass_peak, end_peak,
         growth);
  shutdown_game();
  if (growth > 5.0) {
    printf("soak: memory grew by more than 5%%\n");
    return 1;
  }
  return 0;
}
