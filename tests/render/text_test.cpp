// Bitmap text placement, the five timed text entries and the mission message.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gfx/gfx.h"
#include "gfx/null/gfx_null.h"
#include "platform/headless/headless.h"
#include "render/text.h"
#include "resources/device.h"
#include "resources/resources.h"
#include "world/points.h"

namespace {

class Text : public ::testing::Test {
 protected:
  // Each test starts from the same known state: headless and null devices reset, every texture
  // handle zeroed, the font created at size 18, the screen vertex format set, all text entries
  // cleared and no mission message.
  void SetUp() override {
    headless_reset();
    gfx_null_reset();
    for (int32_t &t : texture_table) t = 0;
    ASSERT_TRUE(create_device());
    ASSERT_TRUE(create_font(0, 18));
    // The font texture gets handle 3 so tests can check that glyph draws name this handle.
    texture_table[TEXTURE_FONT] = 3;  // the font picture's handle, as the draws name it
    gfx_set_vertex_format(GFX_FORMAT_SCREEN);
    // A message_index of -1 means no mission message; the message tests rely on draw_message
    // drawing nothing in that state.
    clear_text_entries();
    message_index = -1;
    message_age = 0;
    // The draws recorded during setup are dropped, so each test sees only its own calls.
    gfx_null_clear_calls();
  }
  // Teardown undoes setup in reverse order: the font handle is unset before the font and device
  // are released.
  void TearDown() override {
    texture_table[TEXTURE_FONT] = 0;
    release_font();
    release_device();
  }
};

// One frame as the loop runs it: the mode's work (which may queue texts), the ageing,
// then the drawing. Answers the alphas of the glyph quads drawn, one per entry.
std::vector<int> frame_alphas() {
  // Ageing runs before drawing, so an entry queued before the first frame is first drawn at age 1,
  // not age 0.
  age_text_entries();
  gfx_null_clear_calls();
  draw_text_entries();
  // The alpha is the top byte of the first vertex's diffuse colour; each glyph quad gives one
  // value.
  std::vector<int> alphas;
  for (const GfxNullCall &c : gfx_null_calls())
    if (!c.screen.empty()) alphas.push_back((int)(c.screen[0].diffuse >> 24));
  return alphas;
}

}  // namespace

TEST_F(Text, GlyphQuadCoversItsCellInsetByAFraction) {
  // The font picture is a 16 by 16 grid, so the low nibble of the byte picks the column and the
  // high nibble picks the row. The quad runs from x 10 to 26 and from y 20 to 44.
  draw_glyph('A', 10, 20, 16, 24, 0x80FFFFFF);  // 'A' = 0x41: column 1, row 4
  const auto &c = gfx_null_calls();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].primitive, GFX_TRIANGLE_FAN);
  EXPECT_EQ(c[0].primitive_count, 2);
  ASSERT_EQ(c[0].screen.size(), 4u);
  // Each edge is pulled 0.0005 into the cell. For example, the left edge of column 1 is 0.0625 +
  // 0.0005.
  float left = 1 / 16.0f + 0.0005f, right = 2 / 16.0f - 0.0005f, top = 4 / 16.0f + 0.0005f,
        bottom = 5 / 16.0f - 0.0005f;
  // The vertices are listed as top right, bottom right, bottom left, then top left.
  const float e[4][4] = {{26, 20, right, top}, {26, 44, right, bottom}, {10, 44, left, bottom}, {10, 20, left, top}};
  for (int i = 0; i < 4; i++) {
    EXPECT_FLOAT_EQ(c[0].screen[i].x, e[i][0]) << i;
    EXPECT_FLOAT_EQ(c[0].screen[i].y, e[i][1]) << i;
    EXPECT_FLOAT_EQ(c[0].screen[i].u, e[i][2]) << i;
    EXPECT_FLOAT_EQ(c[0].screen[i].v, e[i][3]) << i;
    EXPECT_EQ(c[0].screen[i].diffuse, 0x80FFFFFFu);
  }
  // Byte 0xFF is the last cell, bottom right.
  draw_glyph(0xFF, 0, 0, 8, 8, 0xFFFFFFFF);
  EXPECT_FLOAT_EQ(gfx_null_calls().back().screen[1].u, 1.0f - 0.0005f);
  EXPECT_FLOAT_EQ(gfx_null_calls().back().screen[1].v, 1.0f - 0.0005f);
}

TEST_F(Text, LeftRightAndCentredPlacement) {
  // Text in "Fine" is four glyphs, each 10 wide. Left placement starts at 100. Right placement
  // ends at 100, so it starts at 60. Centred placement between 100 and 300 starts at 200 − 20 =
  // 180.
  struct Case { int kind; float expected_first_x; } cases[] = {{0, 100}, {1, 100 - 4 * 10}, {2, (100 + 300) / 2.0f - 4 * 10 / 2.0f}};
  for (const Case &c : cases) {
    gfx_null_clear_calls();
    if (c.kind == 0) draw_text("Fine", TEXTURE_FONT, 100, 50, 10, 12, 0xFFFFFFFF);
    if (c.kind == 1) draw_text_right("Fine", TEXTURE_FONT, 100, 50, 10, 12, 0xFFFFFFFF);
    if (c.kind == 2) draw_text_centred("Fine", TEXTURE_FONT, 100, 300, 50, 10, 12, 0xFFFFFFFF);
    const auto &calls = gfx_null_calls();
    ASSERT_EQ(calls.size(), 4u);
    for (int i = 0; i < 4; i++) {
      // Vertex 3 is the top-left corner, so the first x of glyph i is the starting x plus 10·i.
      EXPECT_FLOAT_EQ(calls[i].screen[3].x, c.expected_first_x + 10.0f * i) << c.kind;
      EXPECT_EQ(calls[i].texture, 3);
    }
  }
}

TEST_F(Text, EntryFadesInHoldsFadesOutAndIsFreedAt127) {
  show_text(10, 20, 16, 16, "A", 255, 128, 0);
  int expected_frames = 0;
  std::vector<int> seen;
  for (int frame = 0; frame < 200; frame++) {
    std::vector<int> a = frame_alphas();
    // The first frame that draws nothing means the entry has been freed.
    if (a.empty()) break;
    ASSERT_EQ(a.size(), 1u);
    seen.push_back(a[0]);
    expected_frames++;
  }
  // Drawn first with age 1 and last with age 126.
  ASSERT_EQ(expected_frames, 126);
  // The entry fades in at 8 per age step: age 31 gives 248, and age 32 is clamped to 255. It holds
  // through age 96, then fades out by 8 per step: age 97 gives 247, age 120 gives 63, and age 126
  // gives 15.
  struct Point { int age, alpha; } points[] = {{1, 8}, {2, 16}, {31, 248}, {32, 255}, {95, 255}, {96, 255},
                                               {97, 247}, {120, 63}, {126, 15}};
  for (const Point &p : points) EXPECT_EQ(seen[(size_t)p.age - 1], p.alpha) << "age " << p.age;
  // An age of -1 marks a free slot.
  EXPECT_EQ(text_entries[0].age, -1);
  show_text(0, 0, 8, 8, "B", 1, 2, 3);
  EXPECT_EQ(text_entries[0].age, 0);  // the freed slot is taken again
}

TEST_F(Text, EntryColourAndPlacementComeFromShowText) {
  show_text(10, 20, 16, 18, "AB", 255, 128, 7);
  age_text_entries();
  gfx_null_clear_calls();
  draw_text_entries();
  const auto &c = gfx_null_calls();
  ASSERT_EQ(c.size(), 2u);
  // At age 1 the alpha is 8, and the colour bytes follow as 255, 128, 7.
  EXPECT_EQ(c[0].screen[0].diffuse, 0x08FF8007u);
  // The second glyph starts at 10 + 16 = 26, and its bottom edge is at 20 + 18 = 38.
  EXPECT_FLOAT_EQ(c[1].screen[3].x, 26.0f);
  EXPECT_FLOAT_EQ(c[1].screen[3].y, 20.0f);
  EXPECT_FLOAT_EQ(c[1].screen[1].y, 38.0f);
  EXPECT_EQ(c[0].texture, 3);
}

TEST_F(Text, SixthEntryIsLostWhileFiveShow) {
  // There are only five slots, so the sixth text, "f", is never stored.
  for (int i = 0; i < 6; i++) show_text(0, (float)(20 * i), 8, 8, std::string(1, (char)('a' + i)).c_str(), 255, 255, 255);
  std::vector<int> a = frame_alphas();
  EXPECT_EQ(a.size(), 5u);
  for (const TextEntry &e : text_entries) EXPECT_NE(e.text[0], 'f');
  clear_text_entries();
  EXPECT_TRUE(frame_alphas().empty());
}

TEST_F(Text, LongTextIsCutTo63Bytes) {
  // Of the 100 bytes only 63 are kept. Byte 62 is the last one kept, and each kept byte draws one
  // glyph.
  std::string long_text(100, 'x');
  long_text[62] = 'y';
  show_text(0, 0, 8, 8, long_text.c_str(), 255, 255, 255);
  EXPECT_EQ(strlen(text_entries[0].text), 63u);
  EXPECT_EQ(text_entries[0].text[62], 'y');
  EXPECT_EQ(frame_alphas().size(), 63u);
}

TEST_F(Text, MissionMessageLives167FramesAndIsDimAtBothEnds) {
  // The message is drawn at ages 0 through 166, with ageing after each draw. It is dim at ages 0–3
  // and 163–166.
  snprintf(mission_messages[2], MESSAGE_LINE_SIZE, "%s", "Reach the roof");
  message_index = 2;
  message_age = 0;
  int frames = 0;
  while (message_index != -1 && frames < 500) {
    gfx_null_clear_calls();
    draw_message();
    const auto &c = gfx_null_calls();
    ASSERT_EQ(c.size(), 2u);
    bool dim = message_age < 4 || message_age > 162;
    EXPECT_EQ(c[0].kind, GFX_CALL_TEXT);
    EXPECT_EQ(c[0].text, "Reach the roof");
    // The shadow is drawn first, with the text drawn over it.
    EXPECT_EQ(c[0].colour, dim ? 0x64000000u : 0xC8000000u) << message_age;  // shadow 100 / 200
    EXPECT_EQ(c[1].colour, dim ? 0x82FFFFFFu : 0xFFFFFFFFu) << message_age;  // text 130 / 255
    age_message();
    frames++;
  }
  EXPECT_EQ(frames, 167);
  EXPECT_EQ(message_age, 167);
  gfx_null_clear_calls();
  draw_message();
  EXPECT_TRUE(gfx_null_calls().empty());
}

TEST_F(Text, MissionMessageRectanglesAreCentredWithAShadowOnePixelOff) {
  snprintf(mission_messages[0], MESSAGE_LINE_SIZE, "%s", "Go");
  message_index = 0;
  message_age = 10;
  draw_message();
  const auto &c = gfx_null_calls();
  ASSERT_EQ(c.size(), 2u);
  // The text rectangle is 0,340 to 640,480, and the shadow is moved one pixel right and down.
  const int shadow[4] = {1, 341, 641, 480}, text[4] = {0, 340, 640, 480};
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(c[0].rect[i], shadow[i]);
    EXPECT_EQ(c[1].rect[i], text[i]);
  }
  EXPECT_EQ(c[0].flags, GFX_DT_CENTER);
  EXPECT_EQ(c[0].font, font_table[0]);
  // A line that fills its whole row is still drawn safely.
  memset(mission_messages[0], 'z', MESSAGE_LINE_SIZE);
  gfx_null_clear_calls();
  draw_message();
  EXPECT_EQ(gfx_null_calls()[1].text.size(), (size_t)MESSAGE_LINE_SIZE - 1);
  // An index outside the message table draws nothing.
  message_index = 40;  // not a line of the table
  gfx_null_clear_calls();
  draw_message();
  EXPECT_TRUE(gfx_null_calls().empty());
}
