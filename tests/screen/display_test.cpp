// The real SDL and OpenGL bodies with today's desktops in mind: the same mission frame
// drawn classic and sharp at 1280 x 960, mouse look from synthetic relative motion at
// several window sizes, and SDL's virtual joystick played as a game controller.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "player/camera.h"
#include "combat/dropped_weapons.h"
#include "combat/effects.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "gfx/gfx.h"
#include "missions/catalogue.h"
#include "missions/mission.h"
#include "missions/population.h"
#include "platform/platform.h"
#include "render/scene.h"
#include "render/text.h"
#include "resources/device.h"
#include "resources/resources.h"
#include "shell/frame_loop.h"
#include "shell/game_modes.h"
#include "shell/pad_input.h"
#include "base/random.h"
#include "base/settings.h"
#include "world/block_map.h"
#include "world/points.h"

namespace {

// What the mission reads each frame: the cursor's distance from the middle of the view,
// the cursor then put back there.
void read_cursor_motion(int *dx, int *dy) {
  int x, y;
  plat_get_cursor(&x, &y);
  *dx = x - 320;
  *dy = y - 240;
  plat_set_cursor(320, 240);
}

bool exists(const char *path) { return std::filesystem::exists(path); }

struct Picture {
  std::vector<uint32_t> argb;
  int w = 0, h = 0;
  uint32_t at(int x, int y) const { return argb[(size_t)y * w + x] & 0xFFFFFF; }
};

Picture take(const char *name) {
  Picture p;
  EXPECT_TRUE(gfx_read_picture(&p.argb, &p.w, &p.h));
  std::vector<uint8_t> rgb(p.argb.size() * 3);
  for (size_t i = 0; i < p.argb.size(); i++) {
    rgb[i * 3] = (uint8_t)(p.argb[i] >> 16);
    rgb[i * 3 + 1] = (uint8_t)(p.argb[i] >> 8);
    rgb[i * 3 + 2] = (uint8_t)p.argb[i];
  }
  std::string dir = std::string(VOND_GAME_DIR) + "/../display";
  std::filesystem::create_directories(dir);
  stbi_write_png((dir + "/" + name + ".png").c_str(), p.w, p.h, 3, rgb.data(), p.w * 3);
  return p;
}

// 2 x 2 cells (on even corners) whose four pixels are not all the same colour: detail
// finer than a view pixel, which a picture drawn at 640 x 480 and doubled has none of.
int split_cells(const Picture &p, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) {
      uint32_t c = p.at(x, y);
      n += p.at(x + 1, y) != c || p.at(x, y + 1) != c || p.at(x + 1, y + 1) != c;
    }
  return n;
}

int distinct_colours(const Picture &p, int x0, int y0, int x1, int y1) {
  std::set<uint32_t> colours;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) colours.insert(p.at(x, y));
  return (int)colours.size();
}

class Display : public ::testing::Test {
 protected:
  Settings saved_settings{};
  static void SetUpTestSuite() {
    ASSERT_TRUE(plat_create_window("  VONDpack  ", 0, 1));
    ASSERT_TRUE(create_device());
    frame_draw_hooks = {set_frame_view, draw_scene};  // as init_game hands them over
    load_shared_meshes();
  }
  static void TearDownTestSuite() {
    gfx_set_display(GFX_DISPLAY_CLASSIC, false);
    release_block_map();
    release_meshes();
    release_device();
    plat_destroy_window();
  }
  void SetUp() override { saved_settings = settings; }
  // The suites after this one start from a quiet title, as the program does.
  void TearDown() override {
    settings = saved_settings;
    release_block_map();
    memset(humans, 0, sizeof humans);
    memset(bullets, 0, sizeof bullets);
    memset(particles, 0, sizeof particles);
    memset(wall_splats, 0, sizeof wall_splats);
    memset(projectiles, 0, sizeof projectiles);
    memset(dropped_weapons, 0, sizeof dropped_weapons);
    memset(placed_objects, 0, sizeof placed_objects);
    clear_text_entries();
    message_index = -1;
    game_mode = MODE_TITLE;
    mode_timer = 0;
    player_index = -1;
    zoom_on = 0;
    plat_capture_mouse(false);
    gfx_set_display(GFX_DISPLAY_CLASSIC, false);
    SDL_SetWindowSize((SDL_Window *)plat_native_window(), PLAT_VIEW_W, PLAT_VIEW_H);
    gfx_present();
  }
  static void resize(int w, int h) {
    SDL_SetWindowSize((SDL_Window *)plat_native_window(), w, h);
    while (plat_pump_message() != PLAT_NO_MESSAGE) {
    }
    gfx_present();  // the target follows the window from the next frame on
  }
  void load_yard() {
    if (!exists("./vond/map0/temp.bd1") || !exists("./vond/map0/tr.pd1") || !mesh_table[0])
      GTEST_SKIP() << "the data set or the training yard is not built";
    memset(humans, 0, sizeof humans);
    memset(bullets, 0, sizeof bullets);
    memset(particles, 0, sizeof particles);
    memset(wall_splats, 0, sizeof wall_splats);
    memset(projectiles, 0, sizeof projectiles);
    memset(dropped_weapons, 0, sizeof dropped_weapons);
    memset(placed_objects, 0, sizeof placed_objects);
    vond_srand(7);
    load_block_map("./vond/map0/", "temp.bd1");
    load_point_file("./vond/map0/", "tr.pd1");
    populate_mission();
    ASSERT_GE(player_index, 0);
    sky_type = 1;
    load_texture(35, "./vond/sky/sky1.bmp", 0);
    dark_tint = 0;
    game_mode = MODE_MISSION;
    mode_timer = 300;
    hud_style = 0;
    settings.brightness = 0;
  }
};

TEST_F(Display, SharpDrawsTheSceneAtTheRealSizeAndTheHudWhereClassicHasIt) {
  load_yard();
  resize(1280, 960);
  const Human &p = humans[player_index];
  camera_pos[0] = p.pos_x;
  camera_pos[1] = p.pos_y + 1.6f;
  camera_pos[2] = p.pos_z;
  camera_yaw = p.yaw;
  camera_pitch = 0.1f;
  camera_roll = 0;
  first_person_view = 1;
  gfx_set_display(GFX_DISPLAY_CLASSIC, false);
  draw_frame();
  Picture classic = take("mission_classic_1280x960");
  gfx_set_display(GFX_DISPLAY_SHARP, false);
  draw_frame();
  Picture sharp = take("mission_sharp_1280x960");
  ASSERT_EQ(classic.w, 1280);
  ASSERT_EQ(classic.h, 960);
  ASSERT_EQ(sharp.w, 1280);
  ASSERT_EQ(sharp.h, 960);

  // The 3-D part above the HUD: classic is 640 x 480 doubled, sharp has its own pixels.
  EXPECT_EQ(split_cells(classic, 0, 0, 1280, 700), 0);
  int sharp_split = split_cells(sharp, 0, 0, 1280, 700);
  EXPECT_GT(sharp_split, 1280 * 700 / 4 / 10) << "a tenth of the cells at least";
  int classic_colours = distinct_colours(classic, 0, 0, 1280, 700);
  int sharp_colours = distinct_colours(sharp, 0, 0, 1280, 700);
  EXPECT_GT(sharp_colours, classic_colours * 5 / 4) << classic_colours << " against " << sharp_colours;

  // The HUD's panels sit at the same place, twice the size: averaged over 2 x 2 cells,
  // the sharp picture's lower panel band matches classic's closely, and far less so
  // when shifted by a few view pixels.
  auto band_difference = [&](int shift) {
    long total = 0, count = 0;
    for (int y = 750; y < 958; y += 2)
      for (int x = 16; x < 1264; x += 2) {
        for (int ch = 0; ch < 24; ch += 8) {
          int s = 0;
          for (int k = 0; k < 4; k++) s += (int)((sharp.at(x + (k & 1), y + (k >> 1)) >> ch) & 255);
          int c = (int)((classic.at(x + shift, y) >> ch) & 255);
          total += abs(s / 4 - c);
          count++;
        }
      }
    return (double)total / (double)count;
  };
  double same_place = band_difference(0), shifted = band_difference(8);
  EXPECT_LT(same_place, 12.0);
  EXPECT_LT(same_place * 1.5, shifted);
}

// Relative motion pushed as SDL would deliver it in relative mode: each count is one
// view pixel at every window size, both ways alike, and nothing is lost.
TEST_F(Display, RelativeMotionTurnsTheSameAtEveryWindowSize) {
  SDL_Window *window = (SDL_Window *)plat_native_window();
  settings.invert_mouse = 0;
  for (float scale : {1.0f, 2.0f, 2.25f}) {
    resize((int)(PLAT_VIEW_W * scale), (int)(PLAT_VIEW_H * scale));
    plat_capture_mouse(true);
    int sum_x = 0, sum_y = 0, pushed = 0;
    for (int m : {-3, -2, -1, 1, 2, 3}) {
      for (int axis = 0; axis < 2; axis++) {
        plat_set_cursor(320, 240);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window);
        e.motion.x = 100;
        e.motion.y = 100;
        e.motion.xrel = axis == 0 ? m : 0;
        e.motion.yrel = axis == 1 ? m : 0;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        while (plat_pump_message() != PLAT_NO_MESSAGE) {
        }
        int dx, dy;
        read_cursor_motion(&dx, &dy);
        EXPECT_EQ(axis == 0 ? dx : dy, m) << "scale " << scale << " axis " << axis;
        EXPECT_EQ(axis == 0 ? dy : dx, 0) << "scale " << scale;
        sum_x += dx;
        sum_y += dy;
        pushed += m;
      }
    }
    EXPECT_EQ(sum_x, 0) << "scale " << scale;  // -3 .. 3 both ways: symmetric
    EXPECT_EQ(sum_y, 0) << "scale " << scale;
    // A run of small moves one way adds up to the whole motion.
    int total = 0;
    for (int i = 0; i < 7; i++) {
      SDL_Event e{};
      e.type = SDL_MOUSEMOTION;
      e.motion.windowID = SDL_GetWindowID(window);
      e.motion.xrel = 1;
      SDL_PushEvent(&e);
      while (plat_pump_message() != PLAT_NO_MESSAGE) {
      }
      int dx, dy;
      read_cursor_motion(&dx, &dy);
      total += dx;
    }
    EXPECT_EQ(total, 7) << "scale " << scale;
    plat_capture_mouse(false);
  }
}

// SDL's virtual joystick as a game controller: A clicks the briefing away, the left
// stick walks the player forward, the right trigger fires.
TEST_F(Display, VirtualControllerStartsWalksAndFires) {
  load_yard();
  if (::testing::Test::IsSkipped()) return;
  // The offscreen window never holds the keyboard focus, and SDL keeps controller
  // input from windows without it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick *stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr);
  auto frame = [] {
    while (plat_pump_message() != PLAT_NO_MESSAGE) {
    }
    snapshot_keyboard();
    apply_pad();
    run_mode_work();
    age_text_entries();
    end_of_frame();
  };
  frame();
  PlatPad pad;
  plat_get_pad(&pad);
  ASSERT_TRUE(pad.present) << "the controller was not picked up";

  // The training yard's briefing, then A.
  memset(&settings, 0, sizeof settings);
  const uint8_t W = 32 + ('W' - 'A'), S = 32 + ('S' - 'A'), A = 32 + ('A' - 'A'), D = 32 + ('D' - 'A');
  settings.key_forward = W;
  settings.key_backward = S;
  settings.key_strafe_left = A;
  settings.key_strafe_right = D;
  settings.key_fire = 18;
  settings.key_zoom = 19;
  settings.key_jump = 17;
  settings.key_reload = 32 + ('R' - 'A');
  settings.mouse_sensitivity = 40;
  vond_srand(7);
  show_addon_list = 0;
  hovered_item = 0;
  running = 1;
  open_briefing();
  ASSERT_EQ(game_mode, MODE_BRIEFING);
  player_index = -1;
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  frame();
  plat_get_pad(&pad);
  ASSERT_EQ(pad.buttons, 1u << SDL_CONTROLLER_BUTTON_A);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
  frame();
  ASSERT_EQ(game_mode, MODE_MISSION);
  ASSERT_GE(player_index, 0);
  for (int i = 0; i < 40; i++) frame();  // standing, the fade-in under way

  Human &p = humans[player_index];
  float x0 = p.pos_x, z0 = p.pos_z;
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32767);
  for (int i = 0; i < 20; i++) frame();
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 0);
  float moved = hypotf(p.pos_x - x0, p.pos_z - z0);
  EXPECT_GT(moved, 0.5f) << "the left stick did not walk the player";

  int slot = p.slot == 1 ? 1 : 0;
  int rounds = p.mag[slot];
  ASSERT_GT(rounds, 0);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  for (int i = 0; i < 10; i++) frame();
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  frame();
  EXPECT_LT((int)p.mag[slot], rounds) << "the right trigger did not fire";

  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  frame();
  plat_get_pad(&pad);
  EXPECT_FALSE(pad.present) << "the unplugged controller is still there";
}

}  // namespace
