// The mission's head-up display as drawn through gfx_null: what each piece shows, where,
// and in which colour.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/settings.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "fixtures/gfx_files.h"
#include "gfx/gfx.h"
#include "gfx/null/gfx_null.h"
#include "platform/headless/headless.h"
#include "player/camera.h"
#include "render/hud.h"
#include "render/hud_calls.h"
#include "render/text.h"
#include "resources/device.h"
#include "resources/resources.h"
#include "shell/frame_loop.h"
#include "shell/game_modes.h"
#include "world/points.h"

namespace {

// drawn::read compares each quad's texture against this handle to tell glyph cells from pictures,
// so SetUp must put this same value in the font slot or every text would be logged as rectangles.
const int FONT = 3;  // the handle the font slot holds in these tests
const uint32_t WHITE = 0xFFFFFFFF;

// Weapons of the table with the traits the display tells apart.
enum { MP5K = 1, SNIPER = 2, SCOPED_RIFLE = 9, G36C = 8 };

// Each test starts from one live person in record 0, ready, holding slot 1 (the MP5K) with the
// G36C in slot 0, seen in first person with hud_style 0; tests change single globals and call
// draw() again.
class Hud : public ::testing::Test {
 protected:
  fixture::ScratchDir scratch;  // no data files: every file-backed slot stays empty

  // The recorder and the headless layer are reset before the device is created, and every texture
  // handle is zeroed, so the font slot is the only texture carrying FONT.
  void SetUp() override {
    headless_reset();
    gfx_null_reset();
    for (int32_t &t : texture_table) t = 0;
    ASSERT_TRUE(create_device());
    ASSERT_TRUE(create_font(0, 18));
    texture_table[TEXTURE_FONT] = FONT;
    gfx_set_vertex_format(GFX_FORMAT_SCREEN);
    clear_text_entries();
    // No message is shown by default; tests that want one fill a mission_messages line and set the
    // index themselves.
    message_index = -1;
    message_age = 0;

    // Zeroing every record leaves record 0 as the only person the display can read.
    memset(humans, 0, sizeof humans);
    player_index = 0;
    Human &p = humans[0];
    p.state = HUMAN_READY;
    p.health = 100;
    p.slot = 1;
    p.weapon[0] = G36C;
    p.weapon[1] = MP5K;
    // Slot 1's counts, 25 and 90, are the ones the full-style test expects, because slot 1 is in
    // hand.
    p.mag[0] = 30, p.spare[0] = 60;
    p.mag[1] = 25, p.spare[1] = 90;
    p.aim_spread = 4;  // the MP5K's best
    // The tests use a crosshair gap of aim + move - 4, so 4 and 0 give a gap of 0, the tightest
    // crosshair.
    p.move_spread = 0;

    hud_style = 0;
    first_person_view = 1;
    zoom_on = 0;
    // 33 is at or above 30, the level at which the speed test stops expecting a warning, so no
    // PROCESSING SPEED text appears unless a test lowers fps.
    fps = 33;
    frame_counter = 0;
    settings.crosshair_style = 0;
  }
  // These are globals that outlive the fixture, so the font slot, player index, style and settings
  // are put back for later tests; meshes and the font are released before the device.
  void TearDown() override {
    texture_table[TEXTURE_FONT] = 0;
    release_meshes();
    release_font();
    release_device();
    player_index = -1;
    hud_style = 0;
    settings = Settings{};
  }

  // Clearing the recorded calls first means the log holds only this frame's draws, so each seq
  // counts from this frame's first call.
  static drawn::Log draw() {
    gfx_null_clear_calls();
    draw_hud();
    return drawn::read(FONT);
  }
  static Human &player() { return humans[0]; }
};

// Joining s("\xBB") + "25 " instead of writing one literal matters: in a single literal the digits
// after \xBB would be read as part of the hex escape.
std::string s(const char *bytes) { return std::string(bytes); }

}  // namespace

// The table fits red rising by about 5.1 per point below 100 and green falling by about 5.1 per
// point below 50, truncated: health 75 gives 25 x 5.1 = 127.5, so red 127.
TEST_F(Hud, HealthWordAndItsColourFollowHealth) {
  // red, green of the colour; the word centred between 120 and 270.
  struct Case { int health, red, green; const char *word; } cases[] = {
    {120, 0, 255, "Fine"},     {100, 0, 255, "Fine"},    {80, 101, 255, "Fine"},
    {79, 107, 255, "Caution"}, {75, 127, 255, "Caution"}, {50, 254, 255, "Caution"},
    {49, 255, 249, "Caution"}, {45, 255, 229, "Caution"}, {40, 255, 203, "Caution"},
    {39, 255, 198, "Danger"},  {20, 255, 101, "Danger"},  {1, 255, 5, "Danger"},
    {0, 255, 0, "Dead"},       {-40, 255, 0, "Dead"},
  };
  for (const auto &c : cases) {
    player().health = (int16_t)c.health;
    // Alpha is always full and blue always zero; only red and green carry the health.
    const uint32_t colour = 0xFF000000u | (uint32_t)c.red << 16 | (uint32_t)c.green << 8;
    EXPECT_EQ(health_colour(c.health), colour) << c.health;
    drawn::Log log = draw();
    const drawn::Text *state = log.find("State");
    const drawn::Text *word = log.find(c.word);
    // ASSERT stops the whole test at the first case whose texts are missing, since dereferencing a
    // null pointer below would crash.
    ASSERT_TRUE(state && word) << c.health;
    EXPECT_EQ(state->colour, colour) << c.health;
    EXPECT_EQ(word->colour, colour) << c.health;
    EXPECT_FLOAT_EQ(state->x, 23);
    EXPECT_FLOAT_EQ(state->y, 435);
    // Half the word's width is 9 per 18-wide cell, so the word is centred at 195: "Fine" starts at
    // 195 - 36 = 159 and ends at 231.
    EXPECT_FLOAT_EQ(word->x, 195.0f - 9.0f * (float)strlen(c.word)) << c.word;
    EXPECT_FLOAT_EQ(word->y, 435);
    EXPECT_FLOAT_EQ(word->w, 18);
    EXPECT_FLOAT_EQ(word->h, 24);
  }
}

TEST_F(Hud, FullStyleDrawsThePanelsAmmunitionAndWeaponName) {
  drawn::Log log = draw();
  struct Panel { const char *bytes; float x, y; } panels[] = {
    {"\xB0\xB1\xB1\xB1\xB1\xB1\xB1\xB2", 385, 382},    {"\xC0\xC1\xC1\xC1\xC1\xC1\xC1\xC2", 385, 414},
    {"\xD0\xD1\xD1\xD1\xD1\xD1\xD1\xD2", 385, 446},    {"\xB3\xB4\xB4\xB4\xB4\xB4\xB4\xB5", 15, 375},
    {"\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC5", 15, 407},     {"\xB3\xB4\xB4\xB6\xB7\xB7\xB7\xB8\xB9", 15, 425},
    {"\xC3\xC4\xC4\xC6\xC7\xC7\xC7\xC8\xC9", 15, 457},
  };
  // Each panel row must come back as one merged Text; find compares the whole byte string, so a
  // cell too many, too few or in another colour fails the lookup.
  for (const Panel &p : panels) {
    const drawn::Text *t = log.find(p.bytes);
    ASSERT_TRUE(t) << p.y;
    EXPECT_FLOAT_EQ(t->x, p.x);
    EXPECT_FLOAT_EQ(t->y, p.y);
    EXPECT_FLOAT_EQ(t->w, 32);
    EXPECT_FLOAT_EQ(t->h, 32);
    EXPECT_EQ(t->colour, 0x96FFFFFFu);
  }
  // The slot in hand (1) counts: 25 in the magazine, 90 spare.
  const drawn::Text *ammo = log.find(s("\xBB") + "25 " + s("\xBA") + "90");
  // Icon bytes, digits and the space merge into one text only because they share colour, row and
  // cell size and follow one another in call order; any break would split the string.
  ASSERT_TRUE(ammo);
  EXPECT_FLOAT_EQ(ammo->x, 23);
  EXPECT_FLOAT_EQ(ammo->y, 385);
  EXPECT_FLOAT_EQ(ammo->w, 24);
  EXPECT_FLOAT_EQ(ammo->h, 24);
  EXPECT_EQ(ammo->colour, WHITE);
  const drawn::Text *name = log.find("H&K MP5K");
  ASSERT_TRUE(name);
  // The name sits inside the top panel, which starts at 385, 382.
  EXPECT_FLOAT_EQ(name->x, 394);
  EXPECT_FLOAT_EQ(name->y, 386);
  EXPECT_FLOAT_EQ(name->w, 16);
  EXPECT_FLOAT_EQ(name->h, 20);
  EXPECT_EQ(name->colour, WHITE);

  // Slot 0 in hand, with a full spare of 255 and an empty magazine.
  player().slot = 0;
  // An empty magazine must still print "0", and 255 spare prints three digits, so the line grows
  // by one character.
  player().mag[0] = 0;
  player().spare[0] = 255;
  log = draw();
  EXPECT_TRUE(log.find(s("\xBB") + "0 " + s("\xBA") + "255"));
  EXPECT_TRUE(log.find("H&K G36C"));
}

TEST_F(Hud, FrameStyleDrawsEdgesInHealthColourAndASmallName) {
  hud_style = 1;
  player().health = 45;
  drawn::Log log = draw();
  // Edges run along the last pixel row and column, 639 and 479, not 640 and 480.
  const float edges[4][4] = {{0, 0, 639, 0}, {0, 479, 639, 479}, {0, 0, 0, 479}, {639, 0, 639, 479}};
  for (const auto &e : edges) {
    const drawn::Line *l = log.line(e[0], e[1], e[2], e[3]);
    ASSERT_TRUE(l) << e[0] << "," << e[1] << "-" << e[2] << "," << e[3];
    EXPECT_EQ(l->colour, 0xA0FFE500u);  // health 45: red 255, green 229, alpha 160
  }
  const drawn::Rect *box = log.rect(8, 448, 228, 474);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->colour, 0x3C0A0A0Au);
  const drawn::Text *name = log.find("H&K MP5K");
  ASSERT_TRUE(name);
  EXPECT_FLOAT_EQ(name->x, 10);
  EXPECT_FLOAT_EQ(name->y, 450);
  EXPECT_FLOAT_EQ(name->w, 18);
  EXPECT_FLOAT_EQ(name->h, 22);
  // No panels, no status word, no weapon models.
  EXPECT_FALSE(log.find("State"));
  EXPECT_FALSE(log.find(s("\xB0\xB1\xB1\xB1\xB1\xB1\xB1\xB2")));
  // With no panels there are no weapon models, and the depth clears that come with them are gone
  // too.
  EXPECT_TRUE(log.meshes.empty());
  EXPECT_TRUE(log.clears.empty());
}

TEST_F(Hud, NoStyleKeepsOnlyTheBannerSpeedReticleAndMessage) {
  hud_style = 2;
  player().state = HUMAN_RELOADING;
  fps = 20;
  snprintf(mission_messages[1], MESSAGE_LINE_SIZE, "%s", "Hold the door");
  message_index = 1;
  message_age = 20;
  drawn::Log log = draw();
  EXPECT_FALSE(log.find("State"));
  EXPECT_FALSE(log.find("H&K MP5K"));
  EXPECT_TRUE(log.clears.empty());
  // Two "Reloading" texts: the shadow and the label differ in colour, so read keeps them apart.
  EXPECT_EQ(log.count("Reloading"), 2);
  // fps 20 gives 20 x 2.941176 = 58.8, truncated to 58.
  EXPECT_TRUE(log.find("PROCESSING SPEED 58%"));
  // The glyph crosshair's red line shows that the reticle survives with the display style turned
  // off.
  EXPECT_TRUE(log.line(317, 240, 306, 240));
  ASSERT_EQ(log.system_texts.size(), 2u);
  // The mission message comes last.
  EXPECT_EQ(&gfx_null_calls().back(), log.system_texts[1]);
}

TEST_F(Hud, BannerHasAShadowThreePixelsOffAndShowsOnlyWhileReloadingOrChanging) {
  struct Case { uint8_t state; const char *text; } cases[] = {
    {HUMAN_RELOADING, "Reloading"}, {HUMAN_SWITCHING, "Changing"}, {HUMAN_READY, nullptr}, {HUMAN_DYING, nullptr}};
  for (const Case &c : cases) {
    player().state = c.state;
    drawn::Log log = draw();
    if (!c.text) {
      EXPECT_FALSE(log.find("Reloading") || log.find("Changing")) << (int)c.state;
      continue;
    }
    ASSERT_EQ(log.count(c.text), 2) << c.text;
    const drawn::Text *shadow = log.find(c.text);  // drawn first
    // The label is the Text logged right after the shadow, found by its index in texts.
    const drawn::Text *label = &log.texts[(size_t)(shadow - log.texts.data()) + 1];
    float n = (float)strlen(c.text);
    // Both are centred on 320 with 32-wide cells: "Reloading" has 9 cells, so the label starts at
    // 320 - 144 = 176 and the shadow 3 pixels right and down.
    EXPECT_FLOAT_EQ(shadow->x, 323 - n * 16);
    EXPECT_FLOAT_EQ(shadow->y, 303);
    EXPECT_EQ(shadow->colour, 0x78000000u);
    EXPECT_EQ(label->text, c.text);
    EXPECT_FLOAT_EQ(label->x, 320 - n * 16);
    EXPECT_FLOAT_EQ(label->y, 300);
    EXPECT_FLOAT_EQ(label->w, 32);
    EXPECT_EQ(label->colour, WHITE);
  }
}

TEST_F(Hud, SpeedWarningBelowThirtyFramesShowsAShareOf34) {
  // The figure is fps x 2.941176 truncated: 17 frames give 49, a hair under half.
  struct Case { int fps; int figure; } cases[] = {{25, 73}, {29, 85}, {17, 49}, {1, 2}, {0, 0}, {30, -1}, {34, -1}};
  for (const Case &c : cases) {
    fps = c.fps;
    drawn::Log log = draw();
    const drawn::Text *warning = nullptr;
    for (const drawn::Text &t : log.texts)
      if (t.text.rfind("PROCESSING SPEED ", 0) == 0) warning = &t;
    // A figure of -1 marks the cases in which no warning may be drawn.
    if (c.figure < 0) {
      EXPECT_FALSE(warning) << c.fps;
      continue;
    }
    ASSERT_TRUE(warning) << c.fps;
    std::string expected = "PROCESSING SPEED " + std::to_string(c.figure) + "%";
    EXPECT_EQ(warning->text, expected);
    // The text is right-aligned: "PROCESSING SPEED 73%" has 20 cells of 14, so it starts at 635 -
    // 280 = 355.
    EXPECT_FLOAT_EQ(warning->x + warning->w * (float)expected.size(), 635) << c.fps;  // ends at 635
    EXPECT_FLOAT_EQ(warning->y, 5);
    EXPECT_FLOAT_EQ(warning->w, 14);
    EXPECT_FLOAT_EQ(warning->h, 18);
    EXPECT_EQ(warning->colour, 0xC8FF00FFu);
  }
}

TEST_F(Hud, GlyphCrosshairOpensWithTheGap) {
  settings.crosshair_style = 0;
  player().aim_spread = 10;
  player().move_spread = 3;  // gap 10 + 3 - 4 = 9
  drawn::Log log = draw();
  const drawn::Text *left = log.find(s("\xBD")), *right = log.find(s("\xBE"));
  ASSERT_TRUE(left && right);
  // The two glyphs stand 17 apart at gap 9.
  EXPECT_FLOAT_EQ(left->x, 296);
  EXPECT_FLOAT_EQ(right->x, 313);
  for (const drawn::Text *t : {left, right}) {
    EXPECT_FLOAT_EQ(t->y, 225);
    EXPECT_FLOAT_EQ(t->w, 32);
    EXPECT_FLOAT_EQ(t->h, 32);
    EXPECT_EQ(t->colour, 0x50FFFFFFu);
  }
  // These red lines are the same ones checked at gap 0 in other tests, so only the glyphs open
  // with the gap.
  const float red_lines[4][4] = {{317, 240, 306, 240}, {320, 237, 320, 226}, {323, 240, 334, 240}, {320, 243, 320, 254}};
  for (const auto &l : red_lines) {
    const drawn::Line *line = log.line(l[0], l[1], l[2], l[3]);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->colour, 0xFFFF0000u);
  }
  // Glyphs are quads, not lines, so the glyph style logs only the four red lines.
  EXPECT_EQ(log.lines.size(), 4u);
}

TEST_F(Hud, LineCrosshairSideLinesFadeWithTheGapAndVanishAt37) {
  settings.crosshair_style = 1;
  // gap, expected side alpha (-1: no side lines), half gap toward zero.
  struct Case { int gap, alpha, half; } cases[] = {{0, 255, 0}, {9, 192, 4}, {36, 3, 18}, {37, -1, 0}, {60, -1, 0}, {-3, 255, -1}};
  for (const Case &c : cases) {
    // With move 0 the gap is aim - 4, so each case sets the aim to 4 + gap.
    player().aim_spread = (int8_t)(4 + c.gap);
    drawn::Log log = draw();
    const drawn::Line *base = log.line(316, 244, 325, 244), *stem = log.line(320, 240, 320, 244);
    ASSERT_TRUE(base && stem) << c.gap;
    EXPECT_EQ(base->colour, 0xFFFF0000u);
    EXPECT_EQ(stem->colour, 0x8CFF0000u);
    const drawn::Line *r = log.line(335, 255, 340, 260), *l = log.line(305, 255, 300, 260);
    ASSERT_TRUE(r && l) << c.gap;
    EXPECT_EQ(r->colour, 0xB4FF0000u);
    EXPECT_EQ(l->colour, 0xB4FF0000u);
    // The table fits a side alpha of 255 - 7 x gap: gap 9 gives 192, gap 36 gives 3, and gap 37
    // would be negative, so the lines are dropped. The half gap is integer division, so -3 gives
    // -1.
    float top = (float)(236 - c.half), bottom = (float)(244 + c.half);
    const drawn::Line *sl = log.line((float)(316 - c.gap), top, (float)(316 - c.gap), bottom);
    const drawn::Line *sr = log.line((float)(324 + c.gap), top, (float)(324 + c.gap), bottom);
    if (c.alpha < 0) {
      // With no side lines only the base, stem and two diagonals remain.
      EXPECT_EQ(log.lines.size(), 4u) << c.gap;
      continue;
    }
    ASSERT_TRUE(sl && sr) << c.gap;
    EXPECT_EQ(drawn::alpha(sl->colour), c.alpha) << c.gap;
    EXPECT_EQ(drawn::alpha(sr->colour), c.alpha) << c.gap;
    EXPECT_EQ(drawn::rgb(sl->colour), 0xFF0000u);
    EXPECT_EQ(log.lines.size(), 6u);
  }
  EXPECT_FALSE(draw().find(s("\xBD")));  // no glyphs in the line style
}

TEST_F(Hud, OtherCrosshairStylesDrawNothing) {
  for (uint8_t style : {2, 7, 255}) {
    settings.crosshair_style = style;
    drawn::Log log = draw();
    EXPECT_TRUE(log.lines.empty()) << (int)style;
    EXPECT_FALSE(log.find(s("\xBD"))) << (int)style;
  }
}

TEST_F(Hud, ScopesReplaceTheCrosshairOnlyWhenZoomed) {
  auto sniper_lines = [](const drawn::Log &log) {
    return log.line(0, 240, 640, 240) && log.line(320, 0, 320, 480) && log.rect(0, 239, 640, 242) &&
           log.rect(319, 0, 322, 480);
  };
  auto scope_lines = [](const drawn::Log &log) {
    return log.line(316, 240, 270, 240) && log.line(320, 236, 320, 190) && log.line(324, 240, 370, 240) &&
           log.line(320, 244, 320, 290) && log.rect(270, 239, 370, 242) && log.rect(319, 190, 322, 290);
  };
  auto crosshair = [](const drawn::Log &log) { return log.line(317, 240, 306, 240) != nullptr; };

  // A sniper rifle shows nothing until zoomed, then the full-screen cross.
  player().weapon[1] = SNIPER;
  drawn::Log log = draw();
  // Unzoomed, the sniper rifle draws no crosshair at all, neither lines nor glyphs.
  EXPECT_TRUE(log.lines.empty());
  EXPECT_FALSE(log.find(s("\xBD")));
  zoom_on = 1;
  log = draw();
  ASSERT_TRUE(sniper_lines(log));
  EXPECT_FALSE(crosshair(log));
  EXPECT_EQ(log.line(0, 240, 640, 240)->colour, 0xFF000000u);
  EXPECT_EQ(log.rect(319, 0, 322, 480)->colour, 0x3C000000u);
  // Only two lines: the cross is two lines plus two rectangles, and the rectangles are logged
  // apart.
  EXPECT_EQ(log.lines.size(), 2u);

  // A low-power scope: its reticle when zoomed, the ordinary crosshair otherwise.
  player().weapon[1] = SCOPED_RIFLE;
  // zoom_on is still 1 from the sniper case.
  log = draw();
  ASSERT_TRUE(scope_lines(log));
  EXPECT_FALSE(crosshair(log));
  EXPECT_EQ(log.line(324, 240, 370, 240)->colour, 0xFF000000u);
  EXPECT_EQ(log.rect(270, 239, 370, 242)->colour, 0x3C000000u);
  zoom_on = 0;
  log = draw();
  EXPECT_FALSE(scope_lines(log));
  EXPECT_TRUE(crosshair(log));

  // Nothing in third person, zoomed or not, and nothing for an empty hand.
  zoom_on = 1;
  first_person_view = 0;
  EXPECT_TRUE(draw().lines.empty());
  first_person_view = 1;
  zoom_on = 0;
  player().weapon[1] = 0;
  log = draw();
  EXPECT_TRUE(log.lines.empty());
  // find compares whole strings, so the name must match with its trailing spaces exactly.
  EXPECT_TRUE(log.find("NONE        "));
}

TEST_F(Hud, WeaponViewTurnsTheWeaponInHandAndShowsTheOtherSmall) {
  {
    // The mesh file lives only in this scope; the loaded meshes stay in their slots after the
    // directory goes.
    fixture::ScratchDir dir;
    ASSERT_TRUE(fixture::write_text("w.x", fixture::quad_x(1.0f, 0.0f)));
    ASSERT_TRUE(load_mesh("w.x", weapon_specs[MP5K].model_mesh, GFX_FORMAT_PT));
    ASSERT_TRUE(load_mesh("w.x", weapon_specs[G36C].model_mesh, GFX_FORMAT_PT));
  }
  // Whole cycles of 180 frames drop out, so only 45 counts, and both yaws expected below are a
  // quarter turn.
  frame_counter = 180 * 7 + 45;  // a quarter turn into the cycle
  drawn::Log log = draw();
  ASSERT_EQ(log.meshes.size(), 2u);
  ASSERT_EQ(log.clears.size(), 2u);
  // Depth cleared, the other weapon, depth cleared again, the weapon in hand.
  const GfxNullCall *other = log.meshes[0], *in_hand = log.meshes[1];
  // The log keeps pointers into the single vector gfx_null_calls returns, so pointer order is call
  // order.
  EXPECT_TRUE(log.clears[0] < other && other < log.clears[1] && log.clears[1] < in_hand);
  for (const GfxNullCall *c : log.clears) {
    EXPECT_EQ(c->flags, GFX_CLEAR_ZBUFFER);
    EXPECT_FLOAT_EQ(c->z, 1.0f);
  }
  EXPECT_EQ(other->mesh, mesh_table[weapon_specs[G36C].model_mesh]);
  EXPECT_EQ(other->texture, texture_table[weapon_specs[G36C].model_texture]);
  EXPECT_EQ(in_hand->mesh, mesh_table[weapon_specs[MP5K].model_mesh]);

  // The same build order as a mesh's world matrix: scale, then yaw, then the move, multiplied left
  // to right.
  auto world = [](float x, float y, float z, float yaw, float scale) {
    GfxMatrix s, r, t, w;
    gfx_matrix_scaling(&s, scale, scale, scale);
    gfx_matrix_rotation_yaw_pitch_roll(&r, yaw, 0, 0);
    gfx_matrix_translation(&t, x, y, z);
    gfx_matrix_multiply(&w, &s, &r);
    gfx_matrix_multiply(&w, &w, &t);
    return w;
  };
  // The other weapon is drawn at half the scale factor of the one in hand, 0.005 against 0.01 per
  // unit of model_scale.
  GfxMatrix expect_other = world(1.5f, -1.3f, 2.5f, 1.5707964f, (float)weapon_specs[G36C].model_scale * 0.005f);
  GfxMatrix expect_hand = world(1.1f, -1.2f, 2.5f, 90 * 0.01745329f, (float)weapon_specs[MP5K].model_scale * 0.01f);
  GfxMatrix view, projection;
  GfxVec3 eye = {0, 0, 0}, at = {0, 0, 1}, up = {0, 1, 0};
  gfx_matrix_look_at_lh(&view, &eye, &at, &up);
  // A field of pi/3 with a 4:3 aspect, unlike the scene's own projection; the view looks from the
  // origin along +z.
  gfx_matrix_perspective_fov_lh(&projection, 1.0471976f, 1.3333334f, 0.1f, 10.0f);
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) {
      EXPECT_NEAR(other->world.m[r][c], expect_other.m[r][c], 1e-5f);
      EXPECT_NEAR(in_hand->world.m[r][c], expect_hand.m[r][c], 1e-5f);
      EXPECT_FLOAT_EQ(in_hand->view.m[r][c], view.m[r][c]);
      EXPECT_FLOAT_EQ(in_hand->projection.m[r][c], projection.m[r][c]);
    }
  // The screen format is back for whatever follows.
  draw_line(0, 0, 1, 1, WHITE);
  EXPECT_EQ(gfx_null_calls().back().format, GFX_FORMAT_SCREEN);

  // Nothing in the other slot: only the weapon in hand; an empty hand: nothing turns.
  player().weapon[0] = 0;
  EXPECT_EQ(draw().meshes.size(), 1u);
  player().weapon[1] = 0;
  log = draw();
  EXPECT_TRUE(log.meshes.empty());
  // With an empty hand the two depth clears are still made, but no mesh is drawn.
  EXPECT_EQ(log.clears.size(), 2u);
}

TEST_F(Hud, WithoutAPlayerOnlyTheWarningAndMessageShow) {
  player_index = -1;
  // fps 10 gives 29.41, truncated to 29.
  fps = 10;
  snprintf(mission_messages[0], MESSAGE_LINE_SIZE, "%s", "Wait");
  message_index = 0;
  drawn::Log log = draw();
  // With no player the warning is the only bitmap text.
  ASSERT_EQ(log.texts.size(), 1u);
  EXPECT_EQ(log.texts[0].text, "PROCESSING SPEED 29%");
  EXPECT_EQ(log.system_texts.size(), 2u);
  EXPECT_TRUE(log.lines.empty());
  // A record whose weapon byte names no weapon shows the empty hand.
  player_index = 0;
  // 99 is past the weapon table, and the display treats it like weapon 0.
  player().weapon[1] = 99;
  log = draw();
  EXPECT_TRUE(log.find("NONE        "));
}
