// The head-up display drawn by the real OpenGL body over a cleared screen, with the
// generated font and weapon models. Each frame is left in build/screens/.
#include <gtest/gtest.h>

#include <cstring>

#include "base/settings.h"
#include "combat/human.h"
#include "player/camera.h"
#include "render/hud.h"
#include "render/text.h"
#include "resources/device.h"
#include "resources/resources.h"
#include "screen/screens_shot.h"
#include "shell/frame_loop.h"
#include "shell/game_modes.h"
#include "world/points.h"

namespace {

class HudOnScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(plat_create_window("  VONDpack  ", 0, 1));
    ASSERT_TRUE(create_device());
    ASSERT_TRUE(create_font(0, 18));
    load_shared_meshes();
  }
  static void TearDownTestSuite() {
    release_meshes();
    release_font();
    release_device();
    plat_destroy_window();
  }
  void SetUp() override {
    ASSERT_NE(texture_table[TEXTURE_FONT], 0) << "run from build/game with the generated data";
    gfx_set_fixed_states();
    gfx_clear(GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, FRAME_CLEAR_COLOUR, 1.0f);
    gfx_set_fog_enable(false);
    gfx_set_vertex_format(GFX_FORMAT_SCREEN);
    clear_text_entries();
    settings = Settings{};
    memset(humans, 0, sizeof humans);
    player_index = 0;
    Human &p = humans[0];
    p.state = HUMAN_READY;
    p.health = 100;
    p.slot = 1;
    p.weapon[0] = 2;   // a sniper rifle carried
    p.weapon[1] = 9;   // a rifle with a low-power scope in hand
    p.mag[1] = 27;
    p.spare[1] = 60;
    p.aim_spread = 6;
    first_person_view = 1;
    zoom_on = 0;
    hud_style = 0;
    fps = 33;
    frame_counter = 20;
    message_index = -1;
  }
  void TearDown() override {
    player_index = -1;
    hud_style = 0;
    message_index = -1;
  }
};

bool is_red(int r, int g, int b) { return r > 180 && g < 60 && b < 60; }

}  // namespace

TEST_F(HudOnScreen, FullDisplayWhileReloadingOnASlowMachine) {
  Human &p = humans[0];
  p.health = 45;
  p.state = HUMAN_RELOADING;
  fps = 25;
  settings.crosshair_style = 0;
  snprintf(mission_messages[0], MESSAGE_LINE_SIZE, "%s", "Secure the radio room");
  message_index = 0;
  message_age = 40;
  draw_hud();
  shot::Frame f;
  ASSERT_TRUE(shot::take("hud_full", &f));

  // "Caution" in (255, 229, 0).
  EXPECT_GT(f.count(120, 435, 270, 459, [](int r, int g, int b) { return r > 200 && g > 170 && b < 60; }), 100);
  // The speed warning, magenta, ends at x 635.
  auto magenta = [](int r, int g, int b) { return r > 150 && b > 150 && g < 60; };
  EXPECT_GT(f.count(355, 5, 635, 23, magenta), 200);
  EXPECT_EQ(f.count(0, 5, 350, 23, magenta), 0);
  // The red crosshair lines around the centre.
  EXPECT_TRUE(is_red(f.red(310, 240), f.green(310, 240), f.blue(310, 240))) << std::hex << f.at(310, 240);
  EXPECT_TRUE(is_red(f.red(320, 250), f.green(320, 250), f.blue(320, 250))) << std::hex << f.at(320, 250);
  // The banner and the message are white.
  auto white = [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; };
  EXPECT_GT(f.count(176, 300, 464, 332, white), 500);
  EXPECT_GT(f.count(200, 340, 440, 362, white), 50);
}

TEST_F(HudOnScreen, FrameStyleWithTheLineCrosshair) {
  hud_style = 1;
  settings.crosshair_style = 1;
  draw_hud();
  shot::Frame f;
  ASSERT_TRUE(shot::take("hud_frame", &f));
  // Green edges at full health, the line crosshair, no panels.
  EXPECT_GT(f.green(320, 0), 150);  // alpha 160 over the clear colour
  EXPECT_LT(f.red(320, 0), 40);
  EXPECT_GT(f.green(0, 240), 150);
  EXPECT_TRUE(is_red(f.red(320, 244), f.green(320, 244), f.blue(320, 244)));
  EXPECT_GT(f.count(10, 450, 228, 472, [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; }), 100);
  EXPECT_EQ(f.count(385, 382, 630, 478, [](int r, int g, int b) { return r > 100 || g > 100 || b > 100; }), 0);
}

TEST_F(HudOnScreen, ZoomedSniperRifleShowsTheFullCross) {
  humans[0].weapon[1] = 2;
  humans[0].weapon[0] = 9;
  zoom_on = 1;
  hud_style = 2;
  gfx_clear(GFX_CLEAR_TARGET, 0xFF808080, 1.0f);  // a light view, for the black cross
  draw_hud();
  shot::Frame f;
  ASSERT_TRUE(shot::take("hud_sniper", &f));
  EXPECT_EQ(f.at(100, 240), 0u);
  EXPECT_EQ(f.at(320, 100), 0u);
  EXPECT_EQ(f.at(100, 100), 0x808080u);
  // The bands darken the rows beside the line.
  EXPECT_LT(f.red(100, 241), 0x80);
  EXPECT_GT(f.red(100, 241), 0x40);
}
