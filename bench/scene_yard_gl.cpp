// The training yard drawn by draw_frame with the OpenGL body from behind the trainee,
// with 220 smoke particles in view, then a wait until the picture is done. Each
// repetition is one frame. Run in build/game (it reads ./vond) under Xvfb or with
// SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "base/random.h"
#include "base/settings.h"
#include "combat/effects.h"
#include "combat/human.h"
#include "gfx/gfx.h"
#include "missions/mission.h"
#include "missions/population.h"
#include "platform/platform.h"
#include "player/camera.h"
#include "render/scene.h"
#include "render/text.h"
#include "resources/device.h"
#include "resources/resources.h"
#include "shell/game_modes.h"
#include "world/block_map.h"
#include "world/points.h"

namespace {

bool ready = false;

bool set_up() {
  if (ready) return true;
  FILE *f = fopen("./vond/map0/temp.bd1", "rb");
  if (!f) return false;
  fclose(f);
  if (!plat_create_window("  VONDpack  ", 0, 1) || !create_device()) return false;
  frame_draw_hooks = {set_frame_view, draw_scene};  // as init_game hands them over
  load_shared_meshes();
  vond_srand(7);
  load_block_map("./vond/map0/", "temp.bd1");
  load_point_file("./vond/map0/", "tr.pd1");
  populate_mission();
  if (player_index < 0) return false;
  sky_type = 1;
  load_texture(35, "./vond/sky/sky1.bmp", 0);
  game_mode = MODE_MISSION;
  mode_timer = 300;
  first_person_view = 0;
  message_index = -1;
  settings.blood_enabled = 1;
  const Human &me = humans[player_index];
  camera_pos[0] = me.pos_x - 4, camera_pos[1] = me.pos_y + 3, camera_pos[2] = me.pos_z;
  camera_yaw = 1.5707964f, camera_pitch = -0.22f, camera_roll = 0;
  for (int i = 0; i < PARTICLE_COUNT; i++)
    spawn_particle(me.pos_x + 2.0f + (float)(i % 20), 1.0f + (float)(i / 20) * 0.2f, me.pos_z - 3.0f + (float)(i % 7),
                   0, 0.4f, 40, 120, 0, 0, 0, 0, 0, 0, 0, 0, 255, TEX_SMOKE);
  printf("GL_RENDERER: %s\n", gfx_device_description());
  ready = true;
  return true;
}

void BM_TrainingYardFrame(benchmark::State &state) {
  if (!set_up()) {
    state.SkipWithError("no window, device or training yard");
    return;
  }
  for (auto _ : state) {
    draw_frame();
    gfx_finish();
  }
}
BENCHMARK(BM_TrainingYardFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
