/*
 * Runs the program from start to exit. vond_main reads the settings and opens the window, and
 * init_game starts sound, the device, the font, the meshes and the add-on list, then sets up the
 * title screen. run_message_loop then calls run_frame until running drops, and shutdown_game
 * releases everything in roughly the reverse order. run_frame fixes the order of steps in one
 * frame: input, the demo hooks, mode logic, drawing, pacing and fps counting. pace_frame keeps
 * frames FRAME_MS apart, carrying a time balance from frame to frame.
 */
#include "shell/frame_loop.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/random.h"
#include "base/settings.h"
#include "combat/human.h"
#include "missions/catalogue.h"
#include "missions/mission.h"
#include "platform/platform.h"
#include "player/camera.h"
#include "render/scene.h"
#include "render/text.h"
#include "resources/device.h"
#include "resources/resources.h"
#include "resources/sound.h"
#include "shell/demo.h"
#include "shell/game_modes.h"
#include "world/block_map.h"

uint32_t last_frame_end = 0;
int32_t time_balance = 0;
int32_t frames_this_second = 0;
uint32_t fps_stamp = 0;
uint32_t frames_drawn = 0;
bool frame_pacing = true;

enum { FRAME_MS = 30 };

int vond_main() {
  // A demo run returns 1 when run_demo_program succeeds and 2 when it fails; the normal path
  // returns 0 or 1.
  if (demo_options.mode == DEMO_PLAY || demo_options.mode == DEMO_TIME) return run_demo_program() == 0 ? 1 : 2;
  if (!read_settings("config.dat")) {
    show_error("error", "config vond open failed");
    return 0;
  }
  create_main_window(1);
  if (!init_game()) return 0;
  run_message_loop();
  shutdown_game();
  return 1;
}

bool create_main_window(int) {
  int scale = settings.window_scale > 1 ? settings.window_scale : 1;
  return plat_create_window("  VONDpack  ", settings.full_screen, scale);
}

bool init_game() {
  // The hooks are set before any frame can be drawn, because draw_frame calls through them.
  frame_draw_hooks = {set_frame_view, draw_scene};
  // The wall clock, not the program clock: that one starts near 0 in every run.
  vond_srand((uint32_t)time(nullptr));
  if (!load_sound_library()) {
    show_error("error", "dll load failed");
    return false;
  }
  if (!create_device()) {
    release_device();
    return false;
  }
  create_font(0, 18);
  load_shared_meshes();
  if (settings.sound_enabled) {
    start_sound();
    // start_sound can clear sound_enabled, so the flag is checked again before the clips are
    // loaded.
    if (settings.sound_enabled) load_shared_clips();
  }
  scan_addons();
  sort_addons();
  plat_show_cursor(false);
  plat_time_begin_period(1);
  start_title();
  return true;
}

void start_title() {
  show_addon_list = 0;
  other_list_scroll = 0;
  clear_text_entries();
  hud_style = 0;
  show_own_body = 0;
  hovered_item = 64;
  sky_type = 1;
  start_mission(-1);
  game_mode = MODE_TITLE;
  mode_timer = 0;
  menu_fade = 0;
  player_index = -1;
  camera_pos[0] = -0.5f;
  camera_pos[1] = 5.8f;
  camera_pos[2] = 2.9f;
  camera_yaw = -2.0245814f;
  camera_pitch = 0.2094395f;
  camera_roll = 0.0f;
}

void run_message_loop() {
  running = 1;
  while (running) {
    PlatMessage m = plat_pump_message();
    if (m == PLAT_DESTROY) {
      running = 0;
    } else if (m == PLAT_NO_MESSAGE) {
      // Frames run only while nothing is waiting in the message queue, so each pending message is
      // handled first.
      if (plat_is_foreground()) run_frame();
      else plat_sleep(5);  // paused in the background; no need to spin a core meanwhile
    }
  }
}

void shutdown_game() {
  plat_time_end_period(1);
  plat_show_cursor(true);
  if (settings.sound_enabled) stop_sound_library();
  release_meshes();
  release_block_map();
  release_font();
  release_device();
  plat_destroy_window();
}

void run_frame() {
  snapshot_keyboard();
  demo_after_input();
  run_mode_work();
  age_text_entries();
  end_of_frame();
  // With frame_skip on, every frame whose counter is a multiple of 3 runs its logic but is not
  // drawn. end_of_frame has already advanced the counter by this point.
  if (!(settings.frame_skip && frame_counter % 3 == 0)) {
    draw_frame();
    frames_drawn++;
  }
  if (frame_pacing) pace_frame();
  count_fps();
  demo_end_of_frame();
}

void pace_frame() {
  uint32_t now = plat_time_ms();
  // The number of milliseconds left until FRAME_MS after the end of the last frame. The signed
  // difference stays correct when the millisecond clock wraps.
  int32_t slack = (int32_t)(last_frame_end + FRAME_MS - now);
  if (slack > 0) {
    // Small amounts of spare time are banked instead of waited out. For example, with a balance of
    // 20, a slack of 5 gives 25, which is below 30, so there is no wait. A following slack of 8
    // would reach 33, so that frame waits out its full slack.
    if (time_balance + slack < FRAME_MS) {
      time_balance += slack;
    } else {
      // Sleeps until about 2 ms before the target time, then spins the rest of the way for
      // precision.
      if (slack >= 10) plat_sleep((uint32_t)(slack - 2));
      while ((int32_t)(plat_time_ms() - (last_frame_end + FRAME_MS)) < 0) plat_spin();
    }
  } else if (last_frame_end != 0) {
    // A late frame takes its lateness out of the balance, which is floored at -FRAME_MS so that
    // one long stall cannot build up unlimited debt. The very first frame, where last_frame_end is
    // 0, is skipped.
    time_balance += slack;
    if (time_balance < -FRAME_MS) time_balance = -FRAME_MS;
  }
  last_frame_end = plat_time_ms();
}

void count_fps() {
  frames_this_second++;
  uint32_t now = plat_time_ms();
  // Once at least a second has passed since the stamp, fps takes the number of frames counted in
  // that time.
  if (now >= fps_stamp + 1000) {
    fps = frames_this_second;
    frames_this_second = 0;
    fps_stamp = now;
  }
}
