/*
 * Runs run_frame and frame_with_mouse through the shell's mode machine: title, mission list,
 * briefing, mission and result page. mode_timer is shared by the modes: it counts title frames,
 * holds the first shown row of the list, and carries the mission's fade. The list tests set up a
 * menu with enter_menu(add-on count, list shown, first row), then read back the hovered item,
 * scroll, thumb length and position, and drag state from globals; the mission and end-of-frame
 * tests place a player in humans and check what one frame does to it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "combat/weapons.h"
#include "shell_test_util.h"

namespace {

// Returns the index of the first weapon spec the test accepts, or -1 when none does.
int weapon_with(bool (*match)(const WeaponSpec &)) {
  for (int i = 0; i < WEAPON_COUNT; i++)
    if (match(weapon_specs[i])) return i;
  return -1;
}

// The player holds the given weapon in slot 1, with weapon 0 in slot 0.
void place_player(int index, int weapon, uint8_t state) {
  player_index = index;
  Human &h = humans[index];
  h.state = state;
  h.slot = 1;
  h.weapon[0] = 0;
  h.weapon[1] = (int8_t)weapon;
}

}  // namespace

// --- title ------------------------------------------------------------------------

TEST(Title, OpensTheMenuAtFrame550) {
  // The title counts its frames in mode_timer: after 549 frames it is still the title, and the
  // 550th frame opens the menu, where mode_timer becomes the saved scroll, which is 0 after a
  // reset.
  reset_shell();
  for (int i = 0; i < 549; i++) run_frame();
  EXPECT_EQ(game_mode, MODE_TITLE);
  EXPECT_EQ(mode_timer, 549);
  run_frame();
  EXPECT_EQ(game_mode, MODE_MENU);
  EXPECT_EQ(mode_timer, 0) << "the list starts at the saved scroll";
}

TEST(Title, LeftReleaseOrEnterOpensTheMenuAtOnce) {
  // The left button acts on its release, so the title stays until the button goes up; Enter acts
  // on its press.
  struct Case { int vk; bool act_on_press; } cases[] = {{VK_LBUTTON, false}, {VK_RETURN, true}};
  for (const Case &c : cases) {
    reset_shell();
    run_frame();
    headless_set_key(c.vk, true);
    run_frame();
    EXPECT_EQ(game_mode, c.act_on_press ? MODE_MENU : MODE_TITLE) << c.vk;
    headless_set_key(c.vk, false);
    run_frame();
    EXPECT_EQ(game_mode, MODE_MENU) << c.vk;
  }
}

TEST(Title, PressHeldThroughFrame550DoesNothingMoreInTheMenu) {
  // A press held from the title through the switch at frame 550 and released over nothing in the
  // menu does nothing; released over Down, it scrolls one row, because a click is judged only by
  // what is under the cursor at release.
  reset_shell();
  headless_set_cursor_pos(100, 100);  // over nothing
  for (int i = 0; i < 100; i++) frame_with_mouse(false);
  for (int i = 0; i < 450; i++) frame_with_mouse(true);
  EXPECT_EQ(game_mode, MODE_MENU);
  // Starting the demo level centred the cursor (over a row); put it back over nothing.
  for (int i = 0; i < 50; i++) frame_with_mouse(true, 100, 100);
  frame_with_mouse(false);
  EXPECT_EQ(game_mode, MODE_MENU);
  EXPECT_EQ(mode_timer, 0);
  EXPECT_EQ(hovered_item, ITEM_NONE);

  // The same held press released over the Down button scrolls the list.
  for (int i = 0; i < 5; i++) frame_with_mouse(true, 300, 420);
  frame_with_mouse(false);
  EXPECT_EQ(game_mode, MODE_MENU);
  EXPECT_EQ(mode_timer, 1);
}

// --- mission list -----------------------------------------------------------------

TEST(MissionList, HitBoxesOfRowsButtonsAndToggle) {
  // Row 15 "URBAN_DEF2" has 10 characters; with the list at 10 it is row 5 (320..345).
  ASSERT_EQ(strlen(mission_catalogue[15].short_name), 10u);
  // Hit boxes are open at both ends: the row at 320..345 answers from 321 to 344, and x from 281
  // to 479. Rows are 30 pixels apart, with list row 0 at 170, so y 171 is item 10, y 394 is item
  // 17 and y 405 hits nothing. Up spans 141..164 and Down 411..434, both over x 281..619, and the
  // toggle at 440..461 answers only when add-ons exist.
  struct Case { int addons, x, y, expected; } cases[] = {
    {0, 281, 330, 15}, {0, 479, 330, 15}, {0, 480, 330, ITEM_NONE}, {0, 280, 330, ITEM_NONE},
    {0, 300, 321, 15}, {0, 300, 344, 15}, {0, 300, 320, ITEM_NONE}, {0, 300, 345, ITEM_NONE},
    {0, 300, 171, 10}, {0, 300, 394, 17}, {0, 300, 405, ITEM_NONE},
    {0, 281, 141, ITEM_UP}, {0, 619, 164, ITEM_UP}, {0, 280, 150, ITEM_NONE},
    {0, 620, 150, ITEM_NONE}, {0, 300, 140, ITEM_NONE}, {0, 300, 165, ITEM_NONE},
    {0, 300, 411, ITEM_DOWN}, {0, 619, 434, ITEM_DOWN}, {0, 300, 435, ITEM_NONE},
    {0, 300, 450, ITEM_NONE},  // no add-ons: the toggle neither shows nor reacts
    {3, 300, 440, ITEM_TOGGLE}, {3, 619, 461, ITEM_TOGGLE}, {3, 300, 439, ITEM_NONE},
    {3, 300, 462, ITEM_NONE}, {3, 620, 450, ITEM_NONE},
  };
  for (const Case &c : cases) {
    reset_shell();
    enter_menu(c.addons, 0, 10);
    frame_with_mouse(false, c.x, c.y);
    EXPECT_EQ(hovered_item, c.expected) << c.x << "," << c.y << " add-ons " << c.addons;
  }
}

// Three add-ons are shown from row 0: row 1's name is emptied so that it never hits, and y 270 is
// row 3, past the end of the list.
TEST(MissionList, AddonRowsEndWithTheListAndEmptyNamesAreNeverHit) {
  reset_shell();
  enter_menu(3, 1, 0);
  strcpy(addon_names[1], "");
  struct Case { int y, expected; } cases[] = {{180, 0}, {210, ITEM_NONE}, {240, 2}, {270, ITEM_NONE}};
  for (const Case &c : cases) {
    frame_with_mouse(false, 300, c.y);
    EXPECT_EQ(hovered_item, c.expected) << c.y;
  }
  EXPECT_EQ(thumb_len, -1) << "three add-ons need no scroll bar";
}

// A press over Down that is dragged off and released elsewhere does nothing, while a press
// elsewhere that is released over Down scrolls: only the item under the cursor at release counts.
TEST(MissionList, ClickActsOnReleaseOverTheItemUnderTheCursorThen) {
  reset_shell();
  enter_menu();
  frame_with_mouse(true, 300, 420);   // press over Down
  frame_with_mouse(true, 100, 100);   // move away
  frame_with_mouse(false);            // release over nothing
  EXPECT_EQ(mode_timer, 0);
  frame_with_mouse(true, 100, 100);   // press over nothing
  frame_with_mouse(true, 300, 420);
  frame_with_mouse(false);            // release over Down
  EXPECT_EQ(mode_timer, 1);
  EXPECT_EQ(game_mode, MODE_MENU);
}

TEST(MissionList, UpAndDownClampToTheList) {
  // The built-in list can start no later than row 50, and the add-on list no later than its count
  // minus 8, or 0 for eight or fewer, so 9 add-ons allow a start of 1.
  struct Case { int addons, shown, start, y, expected; } cases[] = {
    {0, 0, 0, 150, 0}, {0, 0, 1, 150, 0}, {0, 0, 49, 420, 50}, {0, 0, 50, 420, 50},
    {5, 1, 0, 420, 0},   // 1-8 add-ons: Down stays at 0
    {8, 1, 0, 420, 0}, {9, 1, 0, 420, 1}, {9, 1, 1, 420, 1},
  };
  for (const Case &c : cases) {
    reset_shell();
    enter_menu(c.addons, c.shown, c.start);
    frame_with_mouse(true, 300, c.y);
    frame_with_mouse(false);
    EXPECT_EQ(mode_timer, c.expected) << c.addons << " " << c.start << " " << c.y;
  }
}

// The toggle swaps mode_timer with other_list_scroll, so each list comes back at its own row; the
// thumb is 8 / 20 x 300 = 120 for the 20 add-ons and BUILTIN_THUMB_LEN for the built-in list.
TEST(MissionList, ToggleSwapsListsAndEachKeepsItsPosition) {
  reset_shell();
  enter_menu(20, 0, 12);
  other_list_scroll = 4;
  EXPECT_EQ(thumb_len, BUILTIN_THUMB_LEN);
  frame_with_mouse(true, 300, 450);
  frame_with_mouse(false);
  EXPECT_EQ(show_addon_list, 1);
  EXPECT_EQ(mode_timer, 4);
  EXPECT_EQ(other_list_scroll, 12);
  EXPECT_EQ(thumb_len, 120);  // 8 / 20 x 300
  frame_with_mouse(true, 300, 450);
  frame_with_mouse(false);
  EXPECT_EQ(show_addon_list, 0);
  EXPECT_EQ(mode_timer, 12);
  EXPECT_EQ(thumb_len, BUILTIN_THUMB_LEN);
}

TEST(MissionList, ThumbLengthFollowsTheListShown) {
  // The thumb is 8 x 300 / count, truncated: 9 add-ons give 266.7, so 266, and 64 give 37.5, so
  // 37. The built-in list gives 41 whatever the add-on count, and eight or fewer add-ons give -1,
  // meaning no bar. Entering the menu also clears any drag.
  struct Case { int addons, shown, expected; } cases[] = {
    {0, 0, 41}, {64, 0, 41}, {0, 1, -1}, {8, 1, -1}, {9, 1, 266}, {10, 1, 240}, {64, 1, 37},
  };
  for (const Case &c : cases) {
    reset_shell();
    drag_state = 1;
    enter_menu(c.addons, c.shown);
    EXPECT_EQ(thumb_len, c.expected) << c.addons << " " << c.shown;
    EXPECT_EQ(drag_state, 0);
  }
}

TEST(MissionList, DraggingTheThumbToTheBottomShowsTheLastEightRows) {
  // Hovering the thumb sets drag_state 2 and pressing sets 1. Dragging past the track's end stops
  // the thumb at track length minus thumb length, which shows the last first row (50 for the
  // built-in list, 23 - 8 = 15, 64 - 8 = 56), and releasing ends the drag without selecting a row.
  struct Case { int addons, shown, last_first_row; } cases[] = {{0, 0, 50}, {23, 1, 15}, {64, 1, 56}};
  for (const Case &c : cases) {
    reset_shell();
    enter_menu(c.addons, c.shown);
    int grab = SCROLL_TRACK_TOP + thumb_len / 2;
    frame_with_mouse(false, 630, grab);
    EXPECT_EQ(drag_state, 2) << "hovering the thumb";
    frame_with_mouse(true, 630, grab);
    EXPECT_EQ(drag_state, 1);
    for (int y = grab; y <= 479; y += 40) frame_with_mouse(true, 630, y);
    frame_with_mouse(true, 630, 479);
    EXPECT_EQ(thumb_pos, SCROLL_TRACK_LEN - thumb_len);
    EXPECT_EQ(mode_timer, c.last_first_row) << c.addons;
    frame_with_mouse(false);  // releasing a drag selects nothing
    EXPECT_EQ(game_mode, MODE_MENU);
    EXPECT_EQ(drag_state, 0);
    EXPECT_EQ(mode_timer, c.last_first_row);
  }
}

TEST(MissionList, DragArithmeticRoundsHalvesUp) {
  // Ten add-ons: thumb 240, track span 60, 30 pixels per row of scroll.
  struct Case { int drag, scroll, thumb_after; } cases[] = {
    {14, 0, 0}, {15, 1, 30}, {44, 1, 30}, {45, 2, 60}, {-20, 0, 0},
  };
  // Ten add-ons allow 2 rows of scroll over a 60-pixel span, so row = drag x 2 / 60 rounded with
  // halves up: 14 gives 0.47, so 0; 15 gives 0.5, so 1; 44 gives 1.47, so 1; 45 gives 1.5, so 2;
  // and -20 clamps to 0. On release the thumb snaps to row x 30.
  for (const Case &c : cases) {
    reset_shell();
    enter_menu(10, 1);
    ASSERT_EQ(thumb_len, 240);
    frame_with_mouse(true, 630, 200);
    frame_with_mouse(true, 630, 200 + c.drag);
    EXPECT_EQ(mode_timer, c.scroll) << c.drag;
    frame_with_mouse(false);
    EXPECT_EQ(thumb_pos, c.thumb_after) << "the thumb snaps to the row; drag " << c.drag;
  }
  // The built-in list: span 259 over 50 rows.
  reset_shell();
  // The built-in list at row 3 puts the thumb at 259 x 3 / 50 = 15.54, which an idle frame rounds
  // to 16.
  enter_menu(0, 0, 3);
  frame_with_mouse(false, 100, 100);
  EXPECT_EQ(thumb_pos, 16);  // 5.18 x 3 = 15.54
}

// r is p / q rounded to the nearest integer with halves up exactly when
// r - 1/2 <= p / q < r + 1/2, checked in whole numbers (q > 0).
bool rounds_half_up_to(long p, long q, long r) { return (2 * r - 1) * q <= 2 * p && 2 * p < (2 * r + 1) * q; }

TEST(MissionList, ScrollBarRoundsExactHalvesUp) {
  // Both directions for every list with a bar: each thumb offset dragged to gives the
  // nearest row, and each row puts the thumb at the nearest pixel. Among them the two
  // exact halves: 63 add-ons, thumb at 131 of 262 over 55 rows is row 27.5, and
  // 36 add-ons, row 7 of 28 over 234 pixels is pixel 58.5.
  struct Named { int addons, drag_to, row, idle_row, pixel; } named[] = {{63, 131, 28, -1, -1}, {36, -1, -1, 7, 59}};
  std::vector<int> lists = {0};  // the built-in list
  // Every add-on count that needs a bar, from 9 up to ADDON_MAX, is checked along with the
  // built-in list.
  for (int n = LIST_ROWS + 1; n <= ADDON_MAX; n++) lists.push_back(n);
  int checked = 0;
  for (int addons : lists) {
    bool builtin = addons == 0;
    reset_shell();
    enter_menu(addons, builtin ? 0 : 1);
    const int span = SCROLL_TRACK_LEN - thumb_len;
    const int rows = (builtin ? BUILTIN_LIST_COUNT : addons) - LIST_ROWS;
    ASSERT_GT(span, 0) << addons;
    // One drag down the track, a pixel a frame.
    int grab = SCROLL_TRACK_TOP + 1;
    frame_with_mouse(true, 630, grab);
    ASSERT_EQ(drag_state, 1) << addons;
    for (int pos = 1; pos < span; pos++) {
      frame_with_mouse(true, 630, grab + pos);
      ASSERT_EQ(thumb_pos, pos) << addons;
      EXPECT_TRUE(rounds_half_up_to((long)pos * rows, span, mode_timer))
          << addons << " add-ons: thumb " << pos << " gave row " << mode_timer;
      for (const Named &c : named)
        if (c.addons == addons && c.drag_to == pos) {
          EXPECT_EQ(mode_timer, c.row);
          checked++;
        }
    }
    frame_with_mouse(false);
    // mode_timer is set directly, and an idle frame away from the bar recomputes thumb_pos from
    // it.
    for (int row = 0; row <= rows; row++) {
      mode_timer = row;
      frame_with_mouse(false, 100, 100);
      EXPECT_TRUE(rounds_half_up_to((long)span * row, rows, thumb_pos))
          << addons << " add-ons: row " << row << " put the thumb at " << thumb_pos;
      for (const Named &c : named)
        if (c.addons == addons && c.idle_row == row) {
          EXPECT_EQ(thumb_pos, c.pixel);
          checked++;
        }
    }
  }
  // Both named cases must have been reached, so a changed table cannot pass by skipping them.
  EXPECT_EQ(checked, 2);
}

// --- briefing, mission, result ----------------------------------------------------

TEST(Modes, EscLeavesEveryModeForTheMenuAndEndsTheProgramThere) {
  // Esc from each mode returns to the menu with the saved scroll restored, no player, menu_fade
  // back to 0, and one of the six demo rows from DEMO_FIRST_ROW hovered; a fresh press of Esc
  // while the list shows then sets running to 0.
  for (int mode : {MODE_TITLE, MODE_BRIEFING, MODE_MISSION, MODE_RESULT}) {
    reset_shell();
    game_mode = mode;
    saved_scroll = 7;
    player_index = 3;
    headless_set_key(VK_ESCAPE, true);
    run_frame();
    EXPECT_EQ(game_mode, MODE_MENU) << mode;
    EXPECT_EQ(running, 1) << mode;
    EXPECT_EQ(mode_timer, 7) << "list position restored; mode " << mode;
    EXPECT_EQ(player_index, -1) << "everyone computer-controlled behind the list";
    EXPECT_EQ(menu_fade, 0);
    EXPECT_GE(hovered_item, DEMO_FIRST_ROW);
    EXPECT_LE(hovered_item, DEMO_FIRST_ROW + 5);
    // Held Esc does not act again; a fresh press on the list ends the program.
    run_frame();
    EXPECT_EQ(running, 1);
    headless_set_key(VK_ESCAPE, false);
    run_frame();
    headless_set_key(VK_ESCAPE, true);
    run_frame();
    EXPECT_EQ(running, 0) << mode;
    EXPECT_EQ(game_mode, MODE_MENU);
  }
}

TEST(Modes, DemoLevelBehindTheListIsDrawnFromTheGenerator) {
  reset_shell();
  // The level's population draws from the generator too, so each menu gets its own seed.
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    // open_menu draws one number r and picks row 63 - r % 6; reseeding makes its draw equal the r
    // read here.
    vond_srand(seed);
    int r = vond_rand();
    vond_srand(seed);
    open_menu();
    EXPECT_EQ(hovered_item, 63 - r % 6) << seed;
  }
}

TEST(Modes, ResultPageLeavesOnRelease) {
  // The result page, like the title with the mouse, acts on the release of the button, not on its
  // press.
  reset_shell();
  game_mode = MODE_RESULT;
  frame_with_mouse(true);
  EXPECT_EQ(game_mode, MODE_RESULT);
  frame_with_mouse(false);
  EXPECT_EQ(game_mode, MODE_MENU);
}

TEST(Mission, FadeInThenResultPageAfterTheFadeOut) {
  // The fade-in raises mode_timer by 4 a frame to 256 (64 x 4) and holds it there, while
  // mission_frames counts each frame until a result. After the result the timer rises by 2 a
  // frame: 256 + 127 x 2 = 510 is still the mission, and reaching 512 opens the result page.
  reset_shell();
  game_mode = MODE_MISSION;
  for (int i = 0; i < 64; i++) run_frame();
  EXPECT_EQ(mode_timer, 256);
  run_frame();
  EXPECT_EQ(mode_timer, 256) << "stays once the fade-in is done";
  EXPECT_EQ(mission_frames, 65);

  mission_result = 1;
  for (int i = 0; i < 127; i++) run_frame();
  EXPECT_EQ(mode_timer, 510);
  EXPECT_EQ(game_mode, MODE_MISSION);
  EXPECT_EQ(mission_frames, 65) << "no frames counted after the result";
  run_frame();
  EXPECT_EQ(game_mode, MODE_RESULT);
  EXPECT_EQ(mode_timer, 512);
}

TEST(Mission, ResultDuringTheFadeInRisesBySix) {
  // While the fade-in is unfinished, a result makes the timer climb by 6 a frame: 43 x 6 = 258,
  // and from there by 2, giving 260.
  reset_shell();
  game_mode = MODE_MISSION;
  mission_result = 2;
  run_frame();
  EXPECT_EQ(mode_timer, 6);
  for (int i = 0; i < 42; i++) run_frame();
  EXPECT_EQ(mode_timer, 258);  // 43 x 6
  run_frame();
  EXPECT_EQ(mode_timer, 260);
}

TEST(Mission, EmptyHandsSetTheKickOnlyWhenReadyOrSwitching) {
  // Empty hands are the weapon whose pose_mesh is 27. With them, a frame sets weapon_kick to
  // -1.2217302 minus the pitch while the player is ready or switching, and in no other case
  // tested.
  int empty = weapon_with([](const WeaponSpec &w) { return w.pose_mesh == 27; });
  int other = weapon_with([](const WeaponSpec &w) { return w.pose_mesh != 27; });
  ASSERT_GE(other, 0);
  struct Case { bool empty_hands; uint8_t state; bool kicked; } cases[] = {
    {true, HUMAN_READY, true}, {true, HUMAN_SWITCHING, true}, {true, HUMAN_RELOADING, false},
    {true, HUMAN_DYING, false}, {false, HUMAN_READY, false},
  };
  for (const Case &c : cases) {
    if (c.empty_hands && empty < 0) continue;  // the weapon table is not filled in yet
    reset_shell();
    game_mode = MODE_MISSION;
    place_player(4, c.empty_hands ? empty : other, c.state);
    humans[4].health = 100;  // alive through the person step
    humans[4].pitch = 0.25f;
    humans[4].weapon_kick = 0.5f;
    run_frame();
    // The person step runs first and may move the pitch and halve the kick.
    float kick = -1.2217302f - humans[4].pitch;
    // Reloading empty hands takes no time: the person step may already be ready again.
    bool kicked = c.kicked || (c.empty_hands && humans[4].state == HUMAN_READY);
    if (kicked)
      EXPECT_FLOAT_EQ(humans[4].weapon_kick, kick) << (int)c.state << " " << c.empty_hands;
    else
      EXPECT_NE(humans[4].weapon_kick, kick) << (int)c.state << " " << c.empty_hands;
  }
  if (empty < 0) GTEST_SKIP() << "no weapon with the empty-hands pose yet";
}

// --- end of frame -----------------------------------------------------------------

TEST(EndOfFrame, LookSpeedAndZoomFollowThePlayersWeapon) {
  // With mouse_sensitivity 50, look_speed is 0.3 when a scoped weapon is ready with zoom on, and
  // 0.5 otherwise; zoom is switched off for a plain weapon or while reloading.
  int scoped = weapon_with([](const WeaponSpec &w) { return w.scope != 0; });
  int plain = weapon_with([](const WeaponSpec &w) { return w.scope == 0; });
  ASSERT_GE(plain, 0);
  struct Case { bool scope; uint8_t state; int zoom, zoom_after; float speed; } cases[] = {
    {false, HUMAN_READY, 1, 0, 0.5f},
    {false, HUMAN_READY, 0, 0, 0.5f},
    {true, HUMAN_READY, 1, 1, 0.3f},
    {true, HUMAN_READY, 0, 0, 0.5f},
    {true, HUMAN_RELOADING, 1, 0, 0.5f},
  };
  for (const Case &c : cases) {
    if (c.scope && scoped < 0) continue;
    reset_shell();
    settings.mouse_sensitivity = 50;
    game_mode = MODE_RESULT;  // a mode whose work leaves the player alone
    place_player(2, c.scope ? scoped : plain, c.state);
    zoom_on = c.zoom;
    run_frame();
    EXPECT_EQ(zoom_on, c.zoom_after) << c.scope << " " << (int)c.state << " " << c.zoom;
    EXPECT_FLOAT_EQ(look_speed, c.speed) << c.scope << " " << (int)c.state << " " << c.zoom;
  }

  // Without a player neither is touched.
  reset_shell();
  settings.mouse_sensitivity = 50;
  game_mode = MODE_RESULT;
  zoom_on = 1;
  look_speed = 2.0f;
  // Without a player, the frame still runs but leaves zoom_on and look_speed as they were set.
  run_frame();
  EXPECT_EQ(zoom_on, 1);
  EXPECT_EQ(look_speed, 2.0f);
  EXPECT_EQ(frame_counter, 1);
  if (scoped < 0) GTEST_SKIP() << "no scoped weapon in the table yet";
}

TEST(MissionList, CameraFollowsTheDemoPerson) {
  // The camera sits at the followed person plus (-0.4, 2.2, -1.2), so 10 gives 9.6, 1 gives 3.2
  // and -3 gives -4.2, with a fixed pitch and yaw, and menu_fade rises by 4 a frame. With
  // follow_index -1, the camera is left where it is while the fade still rises.
  reset_shell();
  enter_menu();
  follow_index = 5;
  humans[5].pos_x = 10.0f;
  humans[5].pos_y = 1.0f;
  humans[5].pos_z = -3.0f;
  run_frame();
  EXPECT_FLOAT_EQ(camera_pos[0], 9.6f);
  EXPECT_FLOAT_EQ(camera_pos[1], 3.2f);
  EXPECT_FLOAT_EQ(camera_pos[2], -4.2f);
  EXPECT_FLOAT_EQ(camera_pitch, -0.43633223f);
  EXPECT_FLOAT_EQ(camera_yaw, 0.785398f);
  EXPECT_EQ(menu_fade, 4);
  follow_index = -1;
  camera_pos[0] = 1.0f;
  run_frame();
  EXPECT_EQ(camera_pos[0], 1.0f);
  EXPECT_EQ(menu_fade, 8);
}
