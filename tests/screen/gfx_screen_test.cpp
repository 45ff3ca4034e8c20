// The real OpenGL body drawing into its 640 x 480 back buffer, read back pixel by
// pixel. Each test also leaves its frame as a PNG file in build/screen/.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/human.h"
#include "fixtures/gfx_files.h"
#include "gfx/gfx.h"
#include "platform/platform.h"
#include "render/scene.h"
#include "render/text.h"
#include "resources/device.h"
#include "resources/resources.h"
#include "screen/screens_shot.h"
#include "shell/frame_loop.h"
#include "shell/game_modes.h"

namespace {

std::vector<uint32_t> frame(PLAT_VIEW_W * PLAT_VIEW_H);

int red(uint32_t c) { return (c >> 16) & 255; }
int green(uint32_t c) { return (c >> 8) & 255; }
int blue(uint32_t c) { return c & 255; }
uint32_t px(int x, int y) { return frame[(size_t)y * PLAT_VIEW_W + x]; }

void read_frame(const char *name) {
  shot::Frame shot_frame;
  ASSERT_TRUE(shot::take(name, &shot_frame, "screen"));
  frame = shot_frame.argb;
}

::testing::AssertionResult rgb_near(uint32_t c, int r, int g, int b, int tol) {
  if (abs(red(c) - r) <= tol && abs(green(c) - g) <= tol && abs(blue(c) - b) <= tol)
    return ::testing::AssertionSuccess();
  char buf[96];
  snprintf(buf, sizeof buf, "pixel %06X, expected %02X%02X%02X within %d", c & 0xFFFFFF, r, g, b, tol);
  return ::testing::AssertionFailure() << buf;
}
#define EXPECT_RGB_NEAR(c, r, g, b, tol) EXPECT_TRUE(rgb_near((c), (r), (g), (b), (tol)))

class Screen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fixture::ScratchDir scratch;  // no data files: every slot starts empty
    ASSERT_TRUE(plat_create_window("  VONDpack  ", 0, 1));
    ASSERT_TRUE(create_device());
    frame_draw_hooks = {set_frame_view, draw_scene};  // as init_game hands them over
    printf("GL_RENDERER: %s\n", gfx_device_description());
  }
  static void TearDownTestSuite() {
    release_meshes();
    release_device();
    plat_destroy_window();
  }
  void SetUp() override {
    gfx_clear(GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, FRAME_CLEAR_COLOUR, 1.0f);
    gfx_set_fog_enable(false);
    gfx_set_vertex_format(GFX_FORMAT_SCREEN);
  }
  // Fills a texture slot with the given pixels through a DDS file.
  static void texture_from(int slot, int w, int h, const std::vector<uint32_t> &pixels, int levels) {
    fixture::ScratchDir scratch;
    ASSERT_TRUE(fixture::write_file("t.dds", fixture::dds_argb(w, h, pixels)));
    ASSERT_TRUE(load_texture(slot, "t.dds", levels));
  }
};

TEST_F(Screen, FrameIsClearedToTheFrameColour) {
  // A mission past its fade-in with nothing in it draws nothing over the clear colour.
  game_mode = MODE_MISSION;
  mode_timer = 300;
  player_index = -1;
  fps = 33;
  draw_frame();
  game_mode = MODE_TITLE;
  mode_timer = 0;
  read_frame("clear");
  for (int y : {0, 240, 479})
    for (int x : {0, 320, 639}) EXPECT_EQ(px(x, y) & 0xFFFFFF, 0x0F0F0Fu) << x << "," << y;
}

TEST_F(Screen, TexturedMeshFadesTowardTheFogColourLinearlyWithDepth) {
  texture_from(11, 2, 2, std::vector<uint32_t>(4, 0xFFFFFFFF), 0);
  {
    fixture::ScratchDir scratch;
    ASSERT_TRUE(fixture::write_text("quad.x", fixture::quad_x(1.0f, 0.0f)));
    ASSERT_TRUE(load_mesh("quad.x", 10, GFX_FORMAT_PT));
  }
  GfxMatrix view, proj;
  GfxVec3 eye = {0, 0, 0}, at = {0, 0, 1}, up = {0, 1, 0};
  gfx_matrix_look_at_lh(&view, &eye, &at, &up);
  gfx_matrix_perspective_fov_lh(&proj, 65.0f * 0.01745329f, 1.3333334f, 0.1f, 80.0f);
  gfx_set_transform(GFX_VIEW, &view);
  gfx_set_transform(GFX_PROJECTION, &proj);
  gfx_set_fog_enable(true);
  gfx_set_fog(0xFF0000FF, 5.0f, 70.0f);  // blue fog
  // Near quad on the left at depth 10, far quad on the right at depth 40.
  draw_mesh(-3.0f, 0.0f, 10.0f, 0, 0, 0, 1.0f, 11, 10);
  draw_mesh(12.0f, 0.0f, 40.0f, 0, 0, 0, 1.0f, 11, 10);
  read_frame("fog");
  struct Case { float depth, x; } cases[] = {{10.0f, -3.0f}, {40.0f, 12.0f}};
  for (const Case &c : cases) {
    GfxVec3 centre = gfx_vec3_transform_coord(gfx_vec3_transform_coord({c.x, 0, c.depth}, &view), &proj);
    int sx = (int)((centre.x + 1.0f) * 320.0f), sy = (int)((1.0f - centre.y) * 240.0f);
    float f = (70.0f - c.depth) / 65.0f;
    int white = (int)lroundf(255.0f * f);
    int fog_blue = (int)lroundf(255.0f * f + 255.0f * (1.0f - f));
    EXPECT_RGB_NEAR(px(sx, sy), white, white, fog_blue, 3) << "depth " << c.depth;
  }
  gfx_set_fog_enable(false);
  // Turned half about x the quad shows its back, counter-clockwise on screen: culled.
  gfx_clear(GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, FRAME_CLEAR_COLOUR, 1.0f);
  draw_mesh(0.0f, 0.0f, 10.0f, 3.1415927f, 0, 0, 1.0f, 11, 10);
  read_frame("culled");
  EXPECT_EQ(px(320, 240) & 0xFFFFFF, 0x0F0F0Fu);
  release_mesh(10);
}

TEST_F(Screen, TexelsWithAlphaOneOrLessLeaveTheBackground) {
  // Columns: alpha 0, 1, 2, 255 of a red texture.
  std::vector<uint32_t> texels;
  for (int y = 0; y < 4; y++)
    for (uint32_t a : {0u, 1u, 2u, 255u}) texels.push_back(a << 24 | 0xFF0000);
  texture_from(12, 4, 4, texels, 1);
  draw_textured_rect(0, 0, 400, 400, 255, 12);
  read_frame("alpha_test");
  EXPECT_EQ(px(50, 200) & 0xFFFFFF, 0x0F0F0Fu);   // alpha 0
  EXPECT_EQ(px(150, 200) & 0xFFFFFF, 0x0F0F0Fu);  // alpha 1
  EXPECT_NE(px(250, 200) & 0xFFFFFF, 0x0F0F0Fu);  // alpha 2 passes, blended a little
  EXPECT_RGB_NEAR(px(350, 200), 255, 0, 0, 1);   // alpha 255
}

TEST_F(Screen, FillRectWithAlpha128BlendsHalfWay) {
  fill_rect(100, 100, 300, 200, 255, 255, 255, 128);
  fill_rect(0, 0, 640, 10, 255, 0, 0, 255);
  read_frame("fill_rect");
  int half = (int)lroundf(15.0f + (255.0f - 15.0f) * 128.0f / 255.0f);
  EXPECT_RGB_NEAR(px(200, 150), half, half, half, 1);
  // Whole-pixel corners cover exactly the pixels from x1, y1 up to x2 - 1, y2 - 1.
  EXPECT_RGB_NEAR(px(100, 100), half, half, half, 1);
  EXPECT_RGB_NEAR(px(299, 199), half, half, half, 1);
  EXPECT_EQ(px(300, 150) & 0xFFFFFF, 0x0F0F0Fu);
  EXPECT_EQ(px(200, 200) & 0xFFFFFF, 0x0F0F0Fu);
  EXPECT_EQ(px(99, 150) & 0xFFFFFF, 0x0F0F0Fu);
  EXPECT_RGB_NEAR(px(0, 0), 255, 0, 0, 0);
  EXPECT_RGB_NEAR(px(639, 9), 255, 0, 0, 0);
  EXPECT_EQ(px(0, 10) & 0xFFFFFF, 0x0F0F0Fu);
}

TEST_F(Screen, LinesLightThePixelsOnTheirRowAndColumn) {
  draw_line(10, 100, 200, 100, 0xFFFF0000);
  draw_line(320, 0, 320, 480, 0xFF00FF00);
  // The crosshair's strokes run toward the centre from all four sides; each lights its
  // first pixel and leaves its last one.
  draw_line(117, 300, 106, 300, 0xFFFFFF00);
  draw_line(120, 297, 120, 286, 0xFFFFFF00);
  draw_line(123, 300, 134, 300, 0xFFFFFF00);
  draw_line(120, 303, 120, 314, 0xFFFFFF00);
  read_frame("lines");
  struct Stroke { int x0, y0, dx, dy; } strokes[] = {{117, 300, -1, 0}, {120, 297, 0, -1}, {123, 300, 1, 0}, {120, 303, 0, 1}};
  for (const Stroke &s : strokes) {
    for (int i = 0; i < 11; i++) EXPECT_RGB_NEAR(px(s.x0 + i * s.dx, s.y0 + i * s.dy), 255, 255, 0, 0) << i;
    EXPECT_EQ(px(s.x0 + 11 * s.dx, s.y0 + 11 * s.dy) & 0xFFFFFF, 0x0F0F0Fu);
  }
  EXPECT_EQ(px(120, 300) & 0xFFFFFF, 0x0F0F0Fu);
  for (int x : {10, 50, 150, 198}) {
    EXPECT_RGB_NEAR(px(x, 100), 255, 0, 0, 0) << x;
    EXPECT_EQ(px(x, 99) & 0xFFFFFF, 0x0F0F0Fu) << x;
    EXPECT_EQ(px(x, 101) & 0xFFFFFF, 0x0F0F0Fu) << x;
  }
  for (int y : {0, 240, 478}) {
    EXPECT_RGB_NEAR(px(320, y), 0, 255, 0, 0) << y;
    EXPECT_EQ(px(319, y) & 0xFFFFFF, 0x0F0F0Fu) << y;
    EXPECT_EQ(px(321, y) & 0xFFFFFF, 0x0F0F0Fu) << y;
  }
}

TEST_F(Screen, GlyphLandsInItsCellWithoutBleeding) {
  // A 256 x 256 font picture of 16 x 16-texel cells, each cell its own colour.
  std::vector<uint32_t> texels(256 * 256);
  for (int y = 0; y < 256; y++)
    for (int x = 0; x < 256; x++) {
      int cell = (y / 16) * 16 + x / 16;
      texels[(size_t)y * 256 + x] = cell == 'A' ? 0xFF20C040u : 0xFF000000u | (uint32_t)(cell * 0x010507);
    }
  texture_from(TEXTURE_FONT, 256, 256, texels, 1);
  draw_text("A", TEXTURE_FONT, 100, 120, 16, 16, 0xFFFFFFFF);
  draw_text("AA", TEXTURE_FONT, 200, 120, 32, 32, 0xFFFFFFFF);
  read_frame("glyph");
  for (int y = 120; y < 136; y++)
    for (int x = 100; x < 116; x++) EXPECT_RGB_NEAR(px(x, y), 0x20, 0xC0, 0x40, 2) << x << "," << y;
  EXPECT_EQ(px(99, 127) & 0xFFFFFF, 0x0F0F0Fu);
  EXPECT_EQ(px(116, 127) & 0xFFFFFF, 0x0F0F0Fu);
  // Magnified twice: the inner pixels of both glyphs keep the cell's colour.
  for (int x : {204, 227, 236, 259}) EXPECT_RGB_NEAR(px(x, 136), 0x20, 0xC0, 0x40, 2) << x;
}

TEST_F(Screen, SystemFontDrawsCentredTextClippedToItsRectangle) {
  ASSERT_TRUE(create_font(0, 18));
  gfx_draw_text(font_table[0], "MISSION", 0, 340, 640, 480, GFX_DT_CENTER, 0xFFFFFFFF);
  gfx_draw_text(font_table[0], "clipped", 0, 0, 640, 5, GFX_DT_LEFT, 0xFFFFFFFF);
  read_frame("system_font");
  int min_x = 640, max_x = -1, min_y = 480, max_y = -1;
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++)
      if (red(px(x, y)) > 128) {
        if (y < 5) continue;
        min_x = std::min(min_x, x); max_x = std::max(max_x, x);
        min_y = std::min(min_y, y); max_y = std::max(max_y, y);
      }
  ASSERT_GE(max_x, 0);
  EXPECT_NEAR((min_x + max_x) / 2.0, 320.0, 6.0);
  EXPECT_GE(min_y, 340);
  EXPECT_LE(max_y, 340 + 18);
  for (int y = 5; y < 20; y++)
    for (int x = 0; x < 100; x++) EXPECT_EQ(px(x, y) & 0xFFFFFF, 0x0F0F0Fu) << x << "," << y;

  // Line breaks start new lines at the left edge; Shift-JIS bytes draw as Japanese.
  gfx_clear(GFX_CLEAR_TARGET, FRAME_CLEAR_COLOUR, 1.0f);
  gfx_draw_text(font_table[0], "ONE\r\nTWO\n\x93\xfa\x96\x7b", 230, 180, 640, 480, GFX_DT_LEFT, 0xFFFFFFFF);
  read_frame("system_font_lines");
  int lit_rows[3] = {0, 0, 0};
  for (int band = 0; band < 3; band++)
    for (int y = 180 + band * 20; y < 180 + band * 20 + 18; y++)
      for (int x = 230; x < 300; x++) lit_rows[band] += red(px(x, y)) > 128;
  for (int band = 0; band < 3; band++) EXPECT_GT(lit_rows[band], 10) << band;
  for (int y = 170; y < 480; y++)
    for (int x = 0; x < 230; x++) ASSERT_EQ(px(x, y) & 0xFFFFFF, 0x0F0F0Fu);
  release_font();
}

}  // namespace
