#include "fuzz_game.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "base/view.h"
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
#include "missions/population.h"

namespace {
bool started = false;
bool object_mission = false;
const char *const SCRATCH = "fuzz_scratch";
}  // namespace

void fuzz_start_game() {
  if (started) return;
  started = true;
  headless_reset();
  mkdir(SCRATCH, 0755);
  if (!read_settings("config.dat")) {
    fprintf(stderr, "fuzz: run from the game folder (config.dat and vond/ missing)\n");
    abort();
  }
  create_main_window(1);
  if (!init_game()) {
    fprintf(stderr, "fuzz: the game did not start\n");
    abort();
  }
  vond_srand(1);
  running = 1;
}

std::string fuzz_write(const char *name, const uint8_t *data, size_t size) {
  mkdir(SCRATCH, 0755);
  std::string path = std::string(SCRATCH) + "/" + name;
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) abort();
  if (size && fwrite(data, 1, size, f) != size) abort();
  fclose(f);
  return path;
}

std::string fuzz_addon_path(const char *name) { return std::string(SCRATCH) + "\\" + name; }

void fuzz_start_builtin(int row) {
  object_mission = false;
  running = 1;
  show_addon_list = 0;
  hovered_item = row;
  start_mission(-1);
}

void fuzz_start_addon(const std::string &map, const std::string &points) {
  object_mission = false;
  running = 1;
  show_addon_list = 1;
  snprintf(addon_map_path, sizeof addon_map_path, "%s", map.c_str());
  snprintf(addon_point_path, sizeof addon_point_path, "%s", points.c_str());
  start_mission(0);
}

void fuzz_play_frames(int n) {
  for (int i = 0; i < n && running; i++) {
    // The clock moves a frame's worth so that pacing never waits.
    headless_advance_clock(30);
    run_frame();
    gfx_null_clear_calls();  // the null body records every call; nobody reads them here
  }
  if (!running) {
    headless_reset();
    object_mission = false;
  }
}

void fuzz_keep_object_mission() {
  if (object_mission && game_mode == MODE_MISSION && running) return;
  fuzz_start_builtin(0);
  object_mission = true;
  // Beside the player, where the view sees it every frame.
  float x = 0, y = 0, z = 0;
  if (player_index >= 0 && player_index < HUMAN_COUNT) {
    x = humans[player_index].pos_x;
    y = humans[player_index].pos_y;
    z = humans[player_index].pos_z + 2.0f;
  }
  spawn_object(x, y, z, 0.0f, OBJECT_KIND_ADDON, 1);
}
