// The title, mission-select, briefing and result screens drawn by the real OpenGL body
// over a cleared screen, with the generated font, title and briefing pictures. Each frame
// is left in build/screens/ to be looked at.
#include <gtest/gtest.h>

#include <cstring>

#include "base/settings.h"
#include "combat/weapons.h"
#include "missions/catalogue.h"
#include "missions/mission.h"
#include "render/screens.h"
#include "render/text.h"
#include "resources/device.h"
#include "resources/resources.h"
#include "screen/screens_shot.h"
#include "shell/game_modes.h"

namespace {

bool is_clear(int r, int g, int b) { return r == 15 && g == 15 && b == 15; }

class ScreensOnScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(plat_create_window("  VONDpack  ", 0, 1));
    ASSERT_TRUE(create_device());  // the font and title pictures from the data folder
    ASSERT_TRUE(create_font(0, 18));
  }
  static void TearDownTestSuite() {
    release_font();
    release_device();
    plat_destroy_window();
  }
  void SetUp() override {
    ASSERT_NE(texture_table[TEXTURE_FONT], 0) << "run from build/game with the generated data";
    gfx_clear(GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, FRAME_CLEAR_COLOUR, 1.0f);
    gfx_set_fog_enable(false);
    gfx_set_vertex_format(GFX_FORMAT_SCREEN);
    clear_text_entries();
    memset(key_state, 0, sizeof key_state);
    settings = Settings{};
    show_addon_list = 0;
    addon_count = 0;
    frame_counter = 10;
  }
  void TearDown() override {
    addon_count = 0;
    memset(key_state, 0, sizeof key_state);
  }
};

}  // namespace

TEST_F(ScreensOnScreen, MenuWithAHoveredRowTheThumbAndTheCursor) {
  game_mode = MODE_MENU;
  mode_timer = 4;
  hovered_item = 6;  // the third visible row
  addon_count = 3;
  for (int i = 0; i < 3; i++) snprintf(addon_names[i], ADDON_NAME_SIZE, "ADDON %d", i);
  thumb_len = BUILTIN_THUMB_LEN;
  thumb_pos = 21;
  drag_state = 2;
  menu_fade = 255;
  plat_set_cursor(400, 237);
  draw_menu_overlays();
  shot::Frame f;
  ASSERT_TRUE(shot::take("menu", &f));

  // The cursor's horizontal line left of the panel is red.
  EXPECT_GT(f.red(100, 237), 150);
  EXPECT_LT(f.green(100, 237), 40);
  // The panel darkens what lies behind it: (5, 10, 0) at alpha 160 over the clear colour.
  EXPECT_TRUE(shot::near(f.red(600, 150), 9, 3) && shot::near(f.green(600, 150), 12, 3) && shot::near(f.blue(600, 150), 6, 3))
      << std::hex << f.at(600, 150);
  // The hovered row is red, the others blue.
  EXPECT_GT(f.count(280, 230, 620, 255, [](int r, int g, int b) { return r > 200 && b < 180 && g < 180; }), 50);
  EXPECT_GT(f.count(280, 170, 620, 195, [](int r, int, int b) { return b > 200 && r < 180; }), 50);
  EXPECT_EQ(f.count(280, 170, 395, 195, [](int r, int g, int b) { return r > 200 && b < 180 && g < 180; }), 0);  // left of the cursor line
  // The thumb in its mouse-over colour (80, 200, 160).
  EXPECT_GT(f.green(630, 180), 150);
  EXPECT_LT(f.red(630, 180), 120);
  // The title picture covers its box.
  EXPECT_LT(f.count(20, 20, 500, 100, is_clear), 480 * 80 / 2);
}

TEST_F(ScreensOnScreen, BriefingWithTwoPicturesAndWithOne) {
  game_mode = MODE_BRIEFING;
  hovered_item = 3;
  snprintf(briefing_text, sizeof briefing_text, "%s",
           "The snow base is held by a small\r\nunit. Clear it before dawn.\r\n\r\nNo prisoners.");
  ASSERT_TRUE(load_texture(42, "./vond/briefing/target_soldier0.bmp", 0));
  ASSERT_TRUE(load_texture(43, "./vond/briefing/target_robot.bmp", 0));

  mode_timer = 1;
  draw_briefing_screen();
  shot::Frame two;
  ASSERT_TRUE(shot::take("briefing_two", &two));
  auto yellow = [](int r, int g, int b) { return r > 150 && g > 130 && b < 90; };
  auto white = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
  EXPECT_GT(two.count(80, 30, 560, 70, yellow), 200);         // "Briefing"
  EXPECT_GT(two.count(230, 180, 640, 260, white), 100);       // the text
  EXPECT_GT(two.count(250, 430, 592, 454, white), 200);       // "Left Click To Begin"
  // Both pictures stand out from the dark panel.
  auto lit = [](int r, int g, int b) { return r + g + b > 120; };
  EXPECT_GT(two.count(40, 130, 200, 280, lit), 1000);
  EXPECT_GT(two.count(40, 300, 200, 450, lit), 1000);

  gfx_clear(GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, FRAME_CLEAR_COLOUR, 1.0f);
  mode_timer = 0;
  draw_briefing_screen();
  shot::Frame one;
  ASSERT_TRUE(shot::take("briefing_one", &one));
  EXPECT_GT(one.count(40, 180, 200, 330, lit), 1000);
  EXPECT_LT(one.count(40, 130, 200, 175, lit), 200);  // nothing above it
  EXPECT_LT(one.count(40, 340, 200, 450, lit), 200);  // nor below
  release_texture(42);
  release_texture(43);
}

TEST_F(ScreensOnScreen, ResultPageOfAWonMission) {
  game_mode = MODE_RESULT;
  hovered_item = 16;
  mission_result = 1;
  mission_frames = 4167;
  shots_fired = 57;
  hits = 31;
  head_shots = 6;
  pellet_hits = pellet_head_shots = 0;
  kills = 9;
  draw_result_screen();
  shot::Frame f;
  ASSERT_TRUE(shot::take("result", &f));
  auto green = [](int r, int g, int b) { return g > 200 && r < 100 && b < 100; };
  auto white = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
  EXPECT_GT(f.count(0, 150, 640, 180, green), 300);   // "mission successful"
  EXPECT_GT(f.count(0, 210, 640, 440, white), 1000);  // the figures
}

TEST_F(ScreensOnScreen, TitleLetterboxWithACreditLine) {
  game_mode = MODE_TITLE;
  mode_timer = 200;
  show_text(100, 180, 20, 20, credit_lines[1], 255, 255, 255);
  for (int i = 0; i < 40; i++) age_text_entries();
  draw_title_overlays();
  shot::Frame f;
  ASSERT_TRUE(shot::take("title", &f));
  EXPECT_EQ(f.at(320, 20), 0u);
  EXPECT_EQ(f.at(320, 460), 0u);
  EXPECT_EQ(f.at(320, 300), 0x0F0F0Fu);
  EXPECT_GT(f.count(100, 180, 600, 200, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }), 100);
}
