// The title, mission-select, briefing and result screens as drawn through gfx_null.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/settings.h"
#include "combat/weapons.h"
#include "fixtures/gfx_files.h"
#include "gfx/gfx.h"
#include "gfx/null/gfx_null.h"
#include "missions/catalogue.h"
#include "missions/mission.h"
#include "missions/objectives.h"
#include "platform/headless/headless.h"
#include "render/hud_calls.h"
#include "render/screens.h"
#include "render/text.h"
#include "resources/device.h"
#include "resources/resources.h"
#include "shell/game_modes.h"

namespace {

// The handles the slots hold in these tests.
enum { FONT = 3, TITLE = 4, PICTURE_1 = 5, PICTURE_2 = 6 };
const uint32_t WHITE = 0xFFFFFFFF;

class Screens : public ::testing::Test {
 protected:
  fixture::ScratchDir scratch;  // no data files: every file-backed slot stays empty

  void SetUp() override {
    headless_reset();
    gfx_null_reset();
    for (int32_t &t : texture_table) t = 0;
    ASSERT_TRUE(create_device());
    ASSERT_TRUE(create_font(0, 18));
    texture_table[TEXTURE_FONT] = FONT;
    texture_table[31] = TITLE;
    texture_table[42] = PICTURE_1;
    texture_table[43] = PICTURE_2;
    gfx_set_vertex_format(GFX_FORMAT_SCREEN);
    clear_text_entries();
    memset(key_state, 0, sizeof key_state);
    settings = Settings{};

    game_mode = MODE_MENU;
    mode_timer = 0;
    menu_fade = 255;
    hovered_item = ITEM_NONE;
    show_addon_list = 0;
    addon_count = 0;
    thumb_len = BUILTIN_THUMB_LEN;
    thumb_pos = 0;
    drag_state = 0;
    frame_counter = 0;
    mission_result = 0;
    mission_frames = 0;
    shots_fired = hits = head_shots = kills = 0;
    pellet_hits = pellet_head_shots = 0;
    briefing_text[0] = 0;
    addon_display_name[0] = 0;
    headless_set_cursor_pos(10, 10);
  }
  void TearDown() override {
    for (int slot : {(int)TEXTURE_FONT, 31, 42, 43}) texture_table[slot] = 0;
    memset(key_state, 0, sizeof key_state);
    addon_count = 0;
    show_addon_list = 0;
    release_font();
    release_device();
  }

  static drawn::Log draw(void (*screen)()) {
    gfx_null_clear_calls();
    screen();
    return drawn::read(FONT);
  }
  static void add_addons(int n) {
    const char *names[] = {"alpha", "Beta", "gamma", "Delta", "eps", "Zeta", "eta", "theta", "iota", "kappa"};
    addon_count = n;
    for (int i = 0; i < n; i++) snprintf(addon_names[i], ADDON_NAME_SIZE, "%s", names[i % 10]);
  }
  // The full-screen black rectangles drawn (the fades), by alpha.
  static std::vector<int> black_covers(const drawn::Log &log) {
    std::vector<int> alphas;
    for (const drawn::Rect &r : log.rects)
      if (r.x1 == 0 && r.y1 == 0 && r.x2 == 640 && r.y2 == 480 && drawn::rgb(r.colour) == 0) alphas.push_back(drawn::alpha(r.colour));
    return alphas;
  }
};

}  // namespace

// --- title ----------------------------------------------------------------------------

TEST_F(Screens, TitleLetterboxFadesInThenOutToBlack) {
  game_mode = MODE_TITLE;
  struct Case { int t, fade; } cases[] = {{0, 255}, {1, 251}, {63, 3}, {64, -1}, {371, -1}, {372, 0},
                                          {373, 2}, {499, 254}, {500, 255}, {549, 255}};
  for (const Case &c : cases) {
    mode_timer = c.t;
    drawn::Log log = draw(draw_title_overlays);
    ASSERT_TRUE(log.rect(0, 0, 640, 40) && log.rect(0, 440, 640, 480)) << c.t;
    EXPECT_EQ(log.rect(0, 0, 640, 40)->colour, 0xFF000000u);
    EXPECT_EQ(log.rect(0, 440, 640, 480)->colour, 0xFF000000u);
    std::vector<int> fades = black_covers(log);
    if (c.fade < 0) {
      EXPECT_TRUE(fades.empty()) << c.t;
    } else {
      ASSERT_EQ(fades.size(), 1u) << c.t;
      EXPECT_EQ(fades[0], c.fade) << c.t;
    }
  }
}

TEST_F(Screens, EveryScreenEndsWithTheTextEntries) {
  void (*screens[])() = {draw_title_overlays, draw_menu_overlays, draw_briefing_screen, draw_result_screen};
  mode_timer = 10;
  show_text(130, 340, 20, 20, "credits", 255, 0, 0);
  age_text_entries();
  for (auto screen : screens) {
    drawn::Log log = draw(screen);
    const drawn::Text *entry = log.find("credits");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->colour, 0x08FF0000u);
    EXPECT_FLOAT_EQ(entry->x, 130);
    // Its seven glyphs are the last things drawn (the scene adds only the brightness).
    EXPECT_EQ(entry->seq + 7, (int)gfx_null_calls().size());
  }
}

// --- mission select -------------------------------------------------------------------

TEST_F(Screens, MenuPanelAndToggleDependOnAddOns) {
  drawn::Log log = draw(draw_menu_overlays);
  ASSERT_TRUE(log.rect(279, 139, 640, 441));
  EXPECT_EQ(log.rect(279, 139, 640, 441)->colour, 0xA0050A00u);
  ASSERT_TRUE(log.rect(620, 140, 640, 440));
  EXPECT_EQ(log.rect(620, 140, 640, 440)->colour, 0x50A0A0A0u);
  EXPECT_FALSE(log.find("ADD-ON MISSIONS >>"));
  EXPECT_FALSE(log.find("<<VONDSTANDARD MIFS."));

  add_addons(3);
  log = draw(draw_menu_overlays);
  EXPECT_TRUE(log.rect(279, 139, 640, 465));
  EXPECT_FALSE(log.rect(279, 139, 640, 441));
  const drawn::Text *toggle = log.find("ADD-ON MISSIONS >>");
  ASSERT_TRUE(toggle);
  EXPECT_FLOAT_EQ(toggle->x, 281);  // the shadow first
  EXPECT_FLOAT_EQ(toggle->y, 441);
  EXPECT_EQ(toggle->colour, 0x82000000u);
  const drawn::Text &label = log.texts[(size_t)(toggle - log.texts.data()) + 1];
  EXPECT_EQ(label.text, "ADD-ON MISSIONS >>");
  EXPECT_FLOAT_EQ(label.x, 279);
  EXPECT_FLOAT_EQ(label.y, 439);
  EXPECT_FLOAT_EQ(label.w, 17);
  EXPECT_FLOAT_EQ(label.h, 22);
  EXPECT_EQ(label.colour, WHITE);

  show_addon_list = 1;
  hovered_item = ITEM_TOGGLE;
  key_state[VK_LBUTTON] = 0x80;
  log = draw(draw_menu_overlays);
  ASSERT_EQ(log.count("<<VONDSTANDARD MIFS."), 2);
  const drawn::Text *pressed = &log.texts[(size_t)(log.find("<<VONDSTANDARD MIFS.") - log.texts.data()) + 1];
  EXPECT_FLOAT_EQ(pressed->x, 281);
  EXPECT_FLOAT_EQ(pressed->y, 441);
  EXPECT_EQ(pressed->colour, 0xFF64FFFFu);
}

TEST_F(Screens, MenuRowsShowTheVisibleNamesWithTheHoveredOneRed) {
  mode_timer = 5;  // the first visible row
  hovered_item = 7;
  drawn::Log log = draw(draw_menu_overlays);
  for (int n = 0; n < 8; n++) {
    const char *name = mission_catalogue[5 + n].short_name;
    ASSERT_EQ(log.count(name), 2) << name;
    const drawn::Text *shadow = log.find(name);
    const drawn::Text &row = log.texts[(size_t)(shadow - log.texts.data()) + 1];
    EXPECT_FLOAT_EQ(shadow->x, 281);
    EXPECT_FLOAT_EQ(shadow->y, 171 + 30 * n);
    EXPECT_EQ(shadow->colour, 0x82000000u);
    EXPECT_FLOAT_EQ(row.x, 280);
    EXPECT_FLOAT_EQ(row.y, 170 + 30 * n);
    EXPECT_FLOAT_EQ(row.w, 20);
    EXPECT_FLOAT_EQ(row.h, 25);
    EXPECT_EQ(row.colour, 5 + n == 7 ? 0xFFFF8C8Cu : 0xFF8C8CFFu) << name;
  }
  EXPECT_FALSE(log.find(mission_catalogue[4].short_name));
  EXPECT_FALSE(log.find(mission_catalogue[13].short_name));

  // The list's end: the last eight rows, never a demo level.
  mode_timer = 50;
  log = draw(draw_menu_overlays);
  EXPECT_TRUE(log.find(mission_catalogue[57].short_name));
  EXPECT_FALSE(log.find(mission_catalogue[58].short_name));
}

TEST_F(Screens, ShortAddOnListDrawsItsRowsAndNoThumb) {
  add_addons(3);
  show_addon_list = 1;
  update_thumb();
  drawn::Log log = draw(draw_menu_overlays);
  int rows = 0;
  for (const drawn::Text &t : log.texts)
    if (t.x == 280 && t.w == 20) rows++;
  EXPECT_EQ(rows, 3);
  EXPECT_TRUE(log.find("alpha") && log.find("Beta") && log.find("gamma"));
  for (const drawn::Rect &r : log.rects) EXPECT_FALSE(r.x1 == 620 && r.y1 == 140 && r.y2 != 440) << r.y2;
  // Both buttons dim: the list is at its top and shorter than the view.
  EXPECT_EQ(log.count("<  Up  >"), 1);
  EXPECT_EQ(log.count("< Down >"), 1);
  EXPECT_EQ(log.find("< Down >")->colour, 0x5AFFFFFFu);

  // A name that fills its whole field is still drawn safely, cut to its field.
  memset(addon_names[1], 'x', ADDON_NAME_SIZE);
  log = draw(draw_menu_overlays);
  EXPECT_TRUE(log.find(std::string(ADDON_NAME_SIZE, 'x')));
}

TEST_F(Screens, ButtonsAreDimAtTheEndsAndPressedWhileHeld) {
  // At the top: Up is drawn once, dim, even with the mouse held on it.
  hovered_item = ITEM_UP;
  key_state[VK_LBUTTON] = 0x80;
  drawn::Log log = draw(draw_menu_overlays);
  ASSERT_EQ(log.count("<  Up  >"), 1);
  const drawn::Text *up = log.find("<  Up  >");
  EXPECT_FLOAT_EQ(up->x, 279);
  EXPECT_FLOAT_EQ(up->y, 139);
  EXPECT_FLOAT_EQ(up->w, 25);
  EXPECT_FLOAT_EQ(up->h, 25);
  EXPECT_EQ(up->colour, 0x5AFFFFFFu);

  // Scrolled: shadow, then the label raised, lit while hovered, pressed while held.
  mode_timer = 3;
  struct Case { int hovered; bool held; float x, y; uint32_t colour; } cases[] = {
    {ITEM_NONE, false, 279, 139, WHITE},
    {ITEM_UP, false, 279, 139, 0xFF64FFFFu},
    {ITEM_UP, true, 281, 141, 0xFF64FFFFu},
    {ITEM_DOWN, true, 279, 139, WHITE},  // held on another button
  };
  for (const Case &c : cases) {
    hovered_item = c.hovered;
    key_state[VK_LBUTTON] = c.held ? 0x80 : 0;
    log = draw(draw_menu_overlays);
    ASSERT_EQ(log.count("<  Up  >"), 2) << c.hovered;
    const drawn::Text *shadow = log.find("<  Up  >");
    const drawn::Text &label = log.texts[(size_t)(shadow - log.texts.data()) + 1];
    EXPECT_FLOAT_EQ(shadow->x, 281);
    EXPECT_FLOAT_EQ(shadow->y, 141);
    EXPECT_EQ(shadow->colour, 0x82000000u);
    EXPECT_FLOAT_EQ(label.x, c.x) << c.hovered << c.held;
    EXPECT_FLOAT_EQ(label.y, c.y) << c.hovered << c.held;
    EXPECT_EQ(label.colour, c.colour) << c.hovered << c.held;
  }

  // Down: raised at 409 with its shadow at 411 until the list shows its last eight.
  hovered_item = ITEM_DOWN;
  key_state[VK_LBUTTON] = 0x80;
  mode_timer = 49;
  log = draw(draw_menu_overlays);
  ASSERT_EQ(log.count("< Down >"), 2);
  const drawn::Text *shadow = log.find("< Down >");
  EXPECT_FLOAT_EQ(shadow->y, 411);
  const drawn::Text &label = log.texts[(size_t)(shadow - log.texts.data()) + 1];
  EXPECT_FLOAT_EQ(label.x, 281);
  EXPECT_FLOAT_EQ(label.y, 411);
  mode_timer = 50;
  log = draw(draw_menu_overlays);
  ASSERT_EQ(log.count("< Down >"), 1);
  EXPECT_FLOAT_EQ(log.find("< Down >")->y, 409);
  EXPECT_EQ(log.find("< Down >")->colour, 0x5AFFFFFFu);
}

TEST_F(Screens, ThumbColourFollowsTheDragState) {
  thumb_pos = 30;
  struct Case { int state; uint32_t rgb; } cases[] = {{0, 0xC8C828}, {2, 0x50C8A0}, {1, 0xC83C28}};
  for (const Case &c : cases) {
    drag_state = c.state;
    drawn::Log log = draw(draw_menu_overlays);
    const drawn::Rect *outer = log.rect(620, 170, 640, 211), *inner = log.rect(623, 173, 637, 208);
    ASSERT_TRUE(outer && inner) << c.state;
    EXPECT_EQ(outer->colour, 0xA0000000u | c.rgb) << c.state;
    EXPECT_EQ(inner->colour, 0xC8000000u | c.rgb) << c.state;
    EXPECT_LT(outer->seq, inner->seq);
  }
  thumb_len = 0;
  drawn::Log log = draw(draw_menu_overlays);
  for (const drawn::Rect &r : log.rects) EXPECT_FALSE(r.x1 == 620 && r.y1 == 170);
}

TEST_F(Screens, CursorCrossVersionTitlePictureAndFadeComeInOrder) {
  headless_set_cursor_pos(100, 200);
  menu_fade = 100;
  drawn::Log log = draw(draw_menu_overlays);
  const drawn::Line *across = log.line(0, 200, 640, 200), *down = log.line(100, 0, 100, 480);
  ASSERT_TRUE(across && down);
  EXPECT_EQ(across->colour, 0xC8FF0000u);
  EXPECT_EQ(down->colour, 0xC8FF0000u);
  const drawn::Rect *band_x = log.rect(99, 0, 102, 480), *band_y = log.rect(0, 199, 640, 202);
  ASSERT_TRUE(band_x && band_y);
  EXPECT_EQ(band_x->colour, 0x3CFF0000u);
  EXPECT_EQ(band_y->colour, 0x3CFF0000u);

  ASSERT_EQ(log.count(version_label), 2);
  EXPECT_EQ(strlen(version_label), 6u);
  const drawn::Text *shadow = log.find(version_label);
  const drawn::Text &label = log.texts[(size_t)(shadow - log.texts.data()) + 1];
  EXPECT_FLOAT_EQ(shadow->x, 522);
  EXPECT_FLOAT_EQ(shadow->y, 76);
  EXPECT_EQ(shadow->colour, 0x82000000u);
  EXPECT_FLOAT_EQ(label.x, 520);
  EXPECT_FLOAT_EQ(label.y, 74);
  EXPECT_FLOAT_EQ(label.w, 15);
  EXPECT_FLOAT_EQ(label.h, 20);
  EXPECT_EQ(label.colour, WHITE);

  const drawn::Rect *title = log.rect(20, 20, 500, 100);
  ASSERT_TRUE(title);
  EXPECT_EQ(title->texture, TITLE);
  EXPECT_EQ(title->colour, WHITE);
  std::vector<int> fades = black_covers(log);
  ASSERT_EQ(fades.size(), 1u);
  EXPECT_EQ(fades[0], 155);
  // Cross over the list, the title picture over the cross, the fade over everything.
  EXPECT_LT(label.seq, across->seq);
  EXPECT_LT(band_y->seq, title->seq);
  ASSERT_GE(log.rects.size(), 2u);
  EXPECT_EQ(&log.rects[log.rects.size() - 2], title);
  EXPECT_EQ(log.rects.back().colour, 0x9B000000u);

  menu_fade = 256;  // faded in: no cover
  EXPECT_TRUE(black_covers(draw(draw_menu_overlays)).empty());
}

// --- briefing -------------------------------------------------------------------------

TEST_F(Screens, BriefingTitlePulsesAndTheClickLineEchoes) {
  game_mode = MODE_BRIEFING;
  // frame, title alpha, echo x, y, w, h, alpha
  struct Case { int f, title; float x, y, w, h; int echo; } cases[] = {
    {0, 255, 250, 430, 18, 24, 180},
    {10, 175, 232.9f, 425, 19.8f, 34, 120},
    {24, 63, 208.96f, 418, 22.32f, 48, 36},
    {25, 255, 207.25f, 417.5f, 22.5f, 49, 30},
    {29, 223, 200.41f, 415.5f, 23.22f, 53, 6},
    {30, 215, 250, 430, 18, 24, 180},
  };
  for (const Case &c : cases) {
    frame_counter = c.f;
    drawn::Log log = draw(draw_briefing_screen);
    const drawn::Text *title = log.find("Briefing");
    ASSERT_TRUE(title);
    EXPECT_EQ(drawn::alpha(title->colour), c.title) << c.f;
    EXPECT_EQ(drawn::rgb(title->colour), 0xF0DC14u);
    EXPECT_FLOAT_EQ(title->x, 80);
    EXPECT_FLOAT_EQ(title->y, 30);
    EXPECT_FLOAT_EQ(title->w, 60);
    EXPECT_FLOAT_EQ(title->h, 40);
    ASSERT_EQ(log.count("Left Click To Begin"), 2) << c.f;
    const drawn::Text *line = log.find("Left Click To Begin");
    const drawn::Text &echo = log.texts[(size_t)(line - log.texts.data()) + 1];
    EXPECT_FLOAT_EQ(line->x, 250);
    EXPECT_FLOAT_EQ(line->y, 430);
    EXPECT_FLOAT_EQ(line->w, 18);
    EXPECT_FLOAT_EQ(line->h, 24);
    EXPECT_EQ(line->colour, 0xFFFAFAFAu);
    EXPECT_NEAR(echo.x, c.x, 1e-3) << c.f;
    EXPECT_NEAR(echo.y, c.y, 1e-3) << c.f;
    EXPECT_NEAR(echo.w, c.w, 1e-3) << c.f;
    EXPECT_NEAR(echo.h, c.h, 1e-3) << c.f;
    EXPECT_EQ(drawn::alpha(echo.colour), c.echo) << c.f;
    EXPECT_EQ(drawn::rgb(echo.colour), 0xFAFAFAu);
  }
}

TEST_F(Screens, BriefingShowsNameTextAndOneOrTwoPictures) {
  game_mode = MODE_BRIEFING;
  hovered_item = 3;
  snprintf(briefing_text, sizeof briefing_text, "%s", "Clear the base.\r\nNo one leaves.");
  drawn::Log log = draw(draw_briefing_screen);

  const drawn::Rect *back = log.rect(0, 0, 640, 480);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->texture, TITLE);
  EXPECT_EQ(back->colour, 0x64FFFFFFu);
  ASSERT_TRUE(log.rect(10, 10, 630, 470));
  EXPECT_EQ(log.rect(10, 10, 630, 470)->colour, 0xB4000000u);

  const drawn::Text *name = log.find("SNOW BASE extermination");
  ASSERT_TRUE(name);
  EXPECT_FLOAT_EQ(name->x, 320 - 23 * 9);
  EXPECT_FLOAT_EQ(name->y, 90);
  EXPECT_FLOAT_EQ(name->w, 18);
  EXPECT_FLOAT_EQ(name->h, 24);
  EXPECT_EQ(name->colour, 0xFFFF6414u);

  ASSERT_EQ(log.system_texts.size(), 1u);
  const GfxNullCall *text = log.system_texts[0];
  EXPECT_EQ(text->text, "Clear the base.\r\nNo one leaves.");
  EXPECT_EQ(text->font, font_table[0]);
  const int rect[4] = {230, 180, 640, 480};
  for (int i = 0; i < 4; i++) EXPECT_EQ(text->rect[i], rect[i]);
  EXPECT_EQ(text->flags, GFX_DT_LEFT | GFX_DT_TOP);
  EXPECT_EQ(text->colour, WHITE);

  // One picture: in the middle of the column.
  mode_timer = 0;
  log = draw(draw_briefing_screen);
  const drawn::Rect *one = log.rect(40, 180, 200, 330);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->texture, PICTURE_1);
  EXPECT_EQ(one->colour, 0xF0FFFFFFu);
  for (const drawn::Rect &r : log.rects) EXPECT_NE(r.texture, PICTURE_2);
  // Two pictures: one above the other.
  mode_timer = 1;
  log = draw(draw_briefing_screen);
  const drawn::Rect *first = log.rect(40, 130, 200, 280), *second = log.rect(40, 300, 200, 450);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->texture, PICTURE_1);
  EXPECT_EQ(second->texture, PICTURE_2);
  EXPECT_EQ(second->colour, 0xF0FFFFFFu);
  EXPECT_FALSE(log.rect(40, 180, 200, 330));

  // An add-on mission shows its display name; a full text field is still drawn safely.
  show_addon_list = 1;
  hovered_item = 0;
  snprintf(addon_display_name, sizeof addon_display_name, "%s", "HARBOUR night raid");
  memset(briefing_text, 'b', sizeof briefing_text);
  log = draw(draw_briefing_screen);
  EXPECT_TRUE(log.find("HARBOUR night raid"));
  EXPECT_EQ(log.system_texts[0]->text, std::string(sizeof briefing_text, 'b'));
}

// --- result ---------------------------------------------------------------------------

TEST_F(Screens, ResultFiguresFromTheMissionsCounters) {
  // 7 shots with 6 pellets on target (2 rounds), 5 pellet head shots (1) and 1 head shot.
  mission_frames = 4167;  // 125.01 seconds
  shots_fired = 7;
  pellet_hits = 6;
  head_shots = 1;
  pellet_head_shots = 5;
  kills = 3;
  mission_result = 1;
  hovered_item = 0;
  drawn::Log log = draw(draw_result_screen);
  const char *expected[5] = {"Time  2min  5sec", "Rounds fired  7", "Rounds on target  2", "Accuracy rate  28.6%",
                             "Kill  3 / HeadShot  2"};
  for (int i = 0; i < 5; i++) {
    const drawn::Text *t = log.find(expected[i]);
    ASSERT_TRUE(t) << expected[i];
    EXPECT_FLOAT_EQ(t->x, 320 - 10 * (float)strlen(expected[i]));
    EXPECT_FLOAT_EQ(t->y, 210 + 50 * i);
    EXPECT_FLOAT_EQ(t->w, 20);
    EXPECT_FLOAT_EQ(t->h, 30);
    EXPECT_EQ(t->colour, WHITE);
  }

  // Time and accuracy, case by case.
  struct Case { int frames, shots, hits; const char *time, *accuracy; } cases[] = {
    {0, 0, 0, "Time  0min  0sec", "Accuracy rate  0.0%"},
    {2000, 3, 3, "Time  1min  0sec", "Accuracy rate  100.0%"},
    {3333, 0, 4, "Time  1min 39sec", "Accuracy rate  0.0%"},  // hits without shots show 0.0
    {200000, 8, 1, "Time  100min  0sec", "Accuracy rate  12.5%"},
  };
  pellet_hits = 0;
  for (const Case &c : cases) {
    mission_frames = c.frames;
    shots_fired = (int16_t)c.shots;
    hits = (int16_t)c.hits;
    char lines[RESULT_LINE_COUNT][RESULT_LINE_SIZE];
    result_lines(lines);
    EXPECT_STREQ(lines[0], c.time) << c.frames;
    EXPECT_STREQ(lines[3], c.accuracy) << c.frames;
  }
}

TEST_F(Screens, ResultTitleNameAndVerdict) {
  hovered_item = 16;
  struct Case { int result; const char *verdict; uint32_t colour; } cases[] = {
    {1, "mission successful", 0xFF0AFF14u}, {2, "mission failure", 0xFFFF0000u}, {0, nullptr, 0}};
  for (const Case &c : cases) {
    mission_result = c.result;
    frame_counter = 1000 + 7;  // 7 frames into a pulse
    drawn::Log log = draw(draw_result_screen);
    const drawn::Text *title = log.find("RESULT");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->colour, 0xC7FF14FFu);  // alpha 255 - 56
    EXPECT_FLOAT_EQ(title->x, 320 - 3 * 50);
    EXPECT_FLOAT_EQ(title->y, 40);
    EXPECT_FLOAT_EQ(title->h, 40);
    const drawn::Text *name = log.find("WAREHOUSE AREA kill the target");
    ASSERT_TRUE(name);
    EXPECT_FLOAT_EQ(name->y, 100);
    EXPECT_EQ(name->colour, 0xFF6478FFu);
    EXPECT_TRUE(log.rect(10, 10, 630, 470));
    if (!c.verdict) {
      EXPECT_FALSE(log.find("mission successful") || log.find("mission failure"));
      continue;
    }
    const drawn::Text *verdict = log.find(c.verdict);
    ASSERT_TRUE(verdict) << c.result;
    EXPECT_FLOAT_EQ(verdict->x, 320 - 12.5f * (float)strlen(c.verdict));
    EXPECT_FLOAT_EQ(verdict->y, 150);
    EXPECT_FLOAT_EQ(verdict->w, 25);
    EXPECT_FLOAT_EQ(verdict->h, 30);
    EXPECT_EQ(verdict->colour, c.colour);
  }
}
