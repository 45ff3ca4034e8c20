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
#include "gfx/gfx.h"
#include "player/camera.h"
#include "render/scene.h"
#include "render/text.h"
#include "resources/device.h"
#include "resources/resources.h"
#include "resources/sound.h"
#include "shell/demo.h"
#include "shell/game_modes.h"
#include "shell/pad_input.h"
#include "shell/screenshot.h"
#include "world/block_map.h"

uint32_t last_frame_end = 0;
int32_t time_balance = 0;
int32_t frames_this_second = 0;
uint32_t fps_stamp = 0;
uint32_t frames_drawn = 0;
bool frame_pacing = true;

enum { FRAME_MS = 30 };

namespace {

int opened_w = 0, opened_h = 0;  // the window's size at the start, to see a resize

// The display choice of config.dat; sharp unless the renderer is a software one.
void apply_display_settings() {
  bool sharp = settings.display_mode == DISPLAY_SHARP ||
               (settings.display_mode == DISPLAY_AUTO && !gfx_software_renderer());
  gfx_set_display(sharp ? GFX_DISPLAY_SHARP : GFX_DISPLAY_CLASSIC, settings.wide != 0);
}

// Alt+Enter's choice is kept for the next start as soon as it is made.
void keep_full_screen_choice() {
  static int last = -1;
  int full = plat_is_full_screen() ? 1 : 0;
  if (last >= 0 && full != last) {
    settings.full_screen = (uint8_t)full;
    write_settings();
  }
  last = full;
}

void keep_window_size() {
  int w, h;
  plat_window_size(&w, &h);
  if (opened_w <= 0 || (w == opened_w && h == opened_h)) return;
  store_window_size(w, h);
  write_settings();
}

void take_screenshot() {
  std::string path = save_screenshot(screenshot_folder());
  if (path.empty()) show_text(10, 10, 10, 14, "screenshot failed", 255, 80, 80);
  else show_text(10, 10, 10, 14, "screenshot saved", 255, 255, 255);
  if (!path.empty()) fprintf(stderr, "screenshot: %s\n", path.c_str());
}

}  // namespace

int vond_main(const char *config_path) {
  if (demo_options.mode == DEMO_PLAY || demo_options.mode == DEMO_TIME)
    return run_demo_program(config_path) == 0 ? 1 : 2;
  if (!read_settings(config_path)) {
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
  bool ok = plat_create_window("  VONDpack  ", settings.full_screen, settings.window_scale,
                               stored_window_width(), stored_window_height());
  plat_window_size(&opened_w, &opened_h);
  return ok;
}

bool init_game() {
  frame_draw_hooks = {set_frame_view, draw_scene};
  // The wall clock, not the program clock: that one starts near 0 in every run.
  vond_srand((uint32_t)time(nullptr));
  if (!load_sound_library()) {
    show_error_because("error", "dll load failed", plat_library_error());
    return false;
  }
  if (!create_device()) {
    release_device();
    return false;
  }
  apply_display_settings();
  create_font(0, 18);
  load_shared_meshes();
  if (settings.sound_enabled) {
    start_sound();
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
      if (plat_is_foreground()) run_frame();
      else plat_sleep(5);  // paused in the background; no need to spin a core meanwhile
    }
  }
}

void shutdown_game() {
  keep_window_size();
  plat_capture_mouse(false);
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
  apply_pad();  // before a recording takes the frame's input
  demo_after_input();
  plat_capture_mouse(game_mode == MODE_MISSION);
  keep_full_screen_choice();
  run_mode_work();
  age_text_entries();
  end_of_frame();
  if (!(settings.frame_skip && frame_counter % 3 == 0)) {
    draw_frame();
    frames_drawn++;
  }
  if (key_pressed(VK_SCREENSHOT)) take_screenshot();
  if (frame_pacing) pace_frame();
  count_fps();
  demo_end_of_frame();
}

void pace_frame() {
  uint32_t now = plat_time_ms();
  int32_t slack = (int32_t)(last_frame_end + FRAME_MS - now);
  if (slack > 0) {
    if (time_balance + slack < FRAME_MS) {
      time_balance += slack;
    } else {
      if (slack >= 10) plat_sleep((uint32_t)(slack - 2));
      while ((int32_t)(plat_time_ms() - (last_frame_end + FRAME_MS)) < 0) plat_spin();
    }
  } else if (last_frame_end != 0) {
    time_balance += slack;
    if (time_balance < -FRAME_MS) time_balance = -FRAME_MS;
  }
  last_frame_end = plat_time_ms();
}

void count_fps() {
  frames_this_second++;
  uint32_t now = plat_time_ms();
  if (now >= fps_stamp + 1000) {
    fps = frames_this_second;
    frames_this_second = 0;
    fps_stamp = now;
  }
}
