// The player's controls: request bits rebuilt every frame from the bindings (held versus
// pressed), the fire key per weapon and kind, the slot keys, the zoom switch with the
// end-of-frame rules, the developer keys and the mouse with its re-centring.
#include <gtest/gtest.h>

#include "combat/weapons.h"
#include "platform/platform.h"
#include "player/player_fixture.h"

using namespace player_test;

namespace {

class PlayerControl : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_player_and_view();
    me = place_player();
  }
  Human &h() { return humans[player_index]; }
  int me = -1;
};

}  // namespace

TEST_F(PlayerControl, HeldBindingsRequestEveryFramePressedOnesOnlyTheFirst) {
  struct Case { int vk; uint16_t bit; bool held; } cases[] = {
    {VK_UP, INPUT_LOOK_UP, true},           {VK_DOWN, INPUT_LOOK_DOWN, true},
    {VK_LEFT, INPUT_TURN_LEFT, true},       {VK_RIGHT, INPUT_TURN_RIGHT, true},
    {'W', INPUT_FORWARD, true},             {'S', INPUT_BACKWARD, true},
    {'A', INPUT_STRAFE_LEFT, true},         {'D', INPUT_STRAFE_RIGHT, true},
    {VK_SHIFT, INPUT_WALK_SLOW, true},      {VK_SPACE, INPUT_JUMP, false},
    {'R', INPUT_RELOAD, false},             {'G', INPUT_DROP_WEAPON, false},
    {'B', INPUT_FIRE_MODE, false},          {'Q', INPUT_SWITCH_WEAPON, false},
    {VK_LBUTTON, INPUT_FIRE, true},  // an MP5K in hand fires while held
  };
  for (const Case &c : cases) {
    control_frame({});
    control_frame({c.vk});
    EXPECT_EQ(h().input, c.bit) << c.vk;
    control_frame({c.vk});
    EXPECT_EQ(h().input, c.held ? c.bit : 0) << c.vk;
    control_frame({});
    EXPECT_EQ(h().input, 0) << c.vk;
  }
  // Every bit at once, and nothing survives into a frame without keys.
  control_frame({VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, 'W', 'S', 'A', 'D', VK_SHIFT, VK_SPACE,
                 'R', 'G', 'B', 'Q', VK_LBUTTON});
  EXPECT_EQ(h().input, 0x7FFF);
  h().input = 0xFFFF;
  control_frame({});
  EXPECT_EQ(h().input, 0);
}

TEST_F(PlayerControl, ABindingOf75OrMoreIsNeverActive) {
  for (int value : {75, 76, 200, 255}) {
    memset(&settings, value, 18);  // every binding
    // Every key the bindings could name, held through a press and a hold.
    for (int frame = 0; frame < 2; frame++) {
      headless_clear_keys();
      for (int k = 0; k < KEY_CODE_COUNT; k++) headless_set_key(KeyCodeTable[k], true);
      snapshot_keyboard();
      control_player();
      EXPECT_EQ(h().input, 0) << value;
      EXPECT_EQ(zoom_on, 0) << value;
    }
  }
  // The last valid index still works: keypad '.'.
  settings.key_forward = 74;
  control_frame({0x6E});
  EXPECT_EQ(h().input, INPUT_FORWARD);
}

TEST_F(PlayerControl, FireIsHeldForAutomaticsAndPressedForSemiAutomaticsAndBiters) {
  struct Case { int weapon, kind; const char *what; bool every_frame; } cases[] = {
    {1, 0, "MP5K, automatic", true},
    {16, 0, "Beretta on full auto", true},
    {0, 0, "empty hand (semi_auto 0)", true},
    {3, 0, "Five-seveN, semi-automatic", false},
    {2, 0, "Mosin-Nagant, bolt action", false},
    {13, 0, "grenade", false},
    {1, 29, "melee creature holding an automatic", false},
    {0, 32, "melee creature, empty hand", false},
  };
  for (const Case &c : cases) {
    h().weapon[1] = (int8_t)c.weapon;
    h().kind = (int8_t)c.kind;
    control_frame({});
    int fired = 0;
    for (int f = 0; f < 5; f++) {
      control_frame({VK_LBUTTON});
      fired += (h().input & INPUT_FIRE) != 0;
    }
    EXPECT_EQ(fired, c.every_frame ? 5 : 1) << c.what;
    // A new press after a release fires again in either case.
    control_frame({});
    EXPECT_EQ(h().input & INPUT_FIRE, 0) << c.what;
    control_frame({VK_LBUTTON});
    EXPECT_EQ(h().input & INPUT_FIRE, INPUT_FIRE) << c.what;
  }
}

TEST_F(PlayerControl, SlotKeysSwitchOnlyFromTheOtherSlot) {
  struct Case { int slot, vk; bool switches; } cases[] = {
    {1, VK_1, true}, {1, VK_2, false}, {0, VK_1, false}, {0, VK_2, true},
    {0, 'Q', true}, {1, 'Q', true},
  };
  for (const Case &c : cases) {
    h().slot = (int8_t)c.slot;
    control_frame({});
    control_frame({c.vk});
    EXPECT_EQ(h().input, c.switches ? INPUT_SWITCH_WEAPON : 0) << c.slot << " " << c.vk;
    control_frame({c.vk});  // held: no second switch
    EXPECT_EQ(h().input, 0);
  }
}

TEST_F(PlayerControl, ZoomTogglesOnPressAndTheEndOfFrameKeepsItOnlyWithAScope) {
  h().weapon[1] = 9;  // Colt M4A1, low-power scope
  control_frame({VK_RBUTTON});
  EXPECT_EQ(zoom_on, 1);
  EXPECT_EQ(h().input, 0);  // the zoom is no request bit
  end_of_frame();
  EXPECT_EQ(zoom_on, 1);
  EXPECT_FLOAT_EQ(look_speed, 40 * 0.006f);
  control_frame({VK_RBUTTON});  // still held
  EXPECT_EQ(zoom_on, 1);
  control_frame({});
  control_frame({VK_RBUTTON});
  EXPECT_EQ(zoom_on, 0);
  end_of_frame();
  EXPECT_FLOAT_EQ(look_speed, 40 * 0.01f);

  // Without a scope the zoom never outlasts the frame.
  h().weapon[1] = 1;
  control_frame({});
  control_frame({VK_RBUTTON});
  EXPECT_EQ(zoom_on, 1);
  end_of_frame();
  EXPECT_EQ(zoom_on, 0);
  EXPECT_FLOAT_EQ(look_speed, 40 * 0.01f);

  // A reload ends it at the end of the frame in which it starts.
  h().weapon[1] = 2;
  control_frame({});
  control_frame({VK_RBUTTON});
  end_of_frame();
  ASSERT_EQ(zoom_on, 1);
  control_frame({'R'});
  update_humans();
  ASSERT_EQ(h().state, HUMAN_RELOADING);
  EXPECT_EQ(zoom_on, 1);
  end_of_frame();
  EXPECT_EQ(zoom_on, 0);
  EXPECT_FLOAT_EQ(look_speed, 40 * 0.01f);
}

TEST_F(PlayerControl, AWeaponSwitchLeavesTheZoomInTheSameFrame) {
  h().weapon[1] = 11;  // SR-25, sniper scope
  control_frame({VK_RBUTTON});
  end_of_frame();
  ASSERT_EQ(zoom_on, 1);
  control_frame({VK_1});
  EXPECT_EQ(h().input, INPUT_SWITCH_WEAPON);
  update_humans();
  EXPECT_EQ(h().state, HUMAN_SWITCHING);
  EXPECT_EQ(zoom_on, 0);
}

TEST_F(PlayerControl, DeveloperKeys) {
  // F1 and F2 act on the press only.
  control_frame({VK_F1});
  EXPECT_EQ(first_person_view, 0);
  control_frame({VK_F1});
  EXPECT_EQ(first_person_view, 0);
  control_frame({});
  control_frame({VK_F1});
  EXPECT_EQ(first_person_view, 1);
  const int styles[] = {1, 2, 0, 1};
  for (int s : styles) {
    control_frame({});
    control_frame({VK_F2});
    EXPECT_EQ(hud_style, s);
  }

  // F5 with Enter held lifts the player 0.4 every frame and stops the fall.
  h().vel_y = -0.3f;
  float y = h().pos_y;
  for (int f = 0; f < 3; f++) control_frame({VK_F5, VK_RETURN});
  EXPECT_FLOAT_EQ(h().pos_y, y + 1.2f);
  EXPECT_EQ(h().vel_y, 0.0f);
  control_frame({VK_F5});
  control_frame({VK_RETURN});
  EXPECT_FLOAT_EQ(h().pos_y, y + 1.2f);

  // F6 held, Enter pressed: a magazine more of spare rounds, in byte arithmetic.
  control_frame({});
  h().spare[1] = 250;  // MP5K, 30 a magazine
  control_frame({VK_F6, VK_RETURN});
  EXPECT_EQ(h().spare[1], 24);
  control_frame({VK_F6, VK_RETURN});
  EXPECT_EQ(h().spare[1], 24);
  control_frame({VK_RETURN});
  control_frame({VK_F6, VK_RETURN});  // F6 came down with the Enter still held: no press
  EXPECT_EQ(h().spare[1], 24);

  // F7 cycles the weapon in hand through all 23 rows, rounds untouched.
  h().weapon[1] = 22;
  h().mag[1] = 7;
  control_frame({VK_F7});
  control_frame({VK_F7, VK_LEFT});
  EXPECT_EQ(h().weapon[1], 0);
  EXPECT_EQ(h().weapon[0], 3);
  control_frame({VK_F7});
  control_frame({VK_F7, VK_RIGHT});
  EXPECT_EQ(h().weapon[1], 22);
  control_frame({VK_F7});
  control_frame({VK_F7, VK_RIGHT});
  EXPECT_EQ(h().weapon[1], 21);
  EXPECT_EQ(h().mag[1], 7);
  // The arrows are also the turn bindings: without F7 they only turn.
  control_frame({VK_LEFT});
  EXPECT_EQ(h().weapon[1], 21);
  EXPECT_EQ(h().input, INPUT_TURN_LEFT);

  // F8 passes control around the table, to free records too.
  player_index = 95;
  control_frame({VK_F8});
  control_frame({VK_F8, VK_LEFT});
  EXPECT_EQ(player_index, 0);
  control_frame({VK_F8});
  control_frame({VK_F8, VK_RIGHT});
  EXPECT_EQ(player_index, 95);
  control_frame({VK_F8});
  control_frame({VK_F8, VK_RIGHT});
  EXPECT_EQ(player_index, 94);
  control_frame({'W'});
  EXPECT_EQ(humans[94].input, INPUT_FORWARD);
  EXPECT_EQ(humans[94].state, HUMAN_FREE);
  player_index = me;

  // Home flips the own-body switch on each press.
  control_frame({VK_HOME});
  EXPECT_EQ(show_own_body, 1);
  control_frame({VK_HOME});
  EXPECT_EQ(show_own_body, 1);
  control_frame({});
  control_frame({VK_HOME});
  EXPECT_EQ(show_own_body, 0);
}

TEST_F(PlayerControl, MouseMovementIsClampedInvertibleAndTheCursorGoesBackToTheMiddle) {
  struct Case { int x, y, invert, dx, dy; } cases[] = {
    {320, 240, 0, 0, 0},       {300, 250, 0, 20, -10},    {300, 250, 1, 20, 10},
    {340, 200, 0, -20, 40},    {340, 200, 7, -20, -40},   {0, 479, 0, 127, -127},
    {639, 0, 0, -127, 127},    {639, 0, 1, -127, -127},   {193, 367, 0, 127, -127},
    {447, 113, 0, -127, 127},
  };
  for (const Case &c : cases) {
    settings.invert_mouse = (uint8_t)c.invert;
    headless_set_cursor_pos(c.x, c.y);
    control_frame({});
    EXPECT_EQ(mouse_dx, c.dx) << c.x << "," << c.y;
    EXPECT_EQ(mouse_dy, c.dy) << c.x << "," << c.y;
    int cx, cy;
    plat_get_cursor(&cx, &cy);
    EXPECT_EQ(cx, 320);
    EXPECT_EQ(cy, 240);
  }
  // The next frame without movement reads nothing.
  control_frame({});
  EXPECT_EQ(mouse_dx, 0);
  EXPECT_EQ(mouse_dy, 0);

  // Without a player the mouse is still read and re-centred.
  player_index = -1;
  headless_set_cursor_pos(310, 230);
  control_frame({'W', VK_F5, VK_RETURN});
  EXPECT_EQ(mouse_dx, 10);
  int cx, cy;
  plat_get_cursor(&cx, &cy);
  EXPECT_EQ(cx, 320);
}

TEST_F(PlayerControl, MouseUpLooksUpUnlessInverted) {
  look_speed = 0.4f;
  for (int invert : {0, 1}) {
    settings.invert_mouse = (uint8_t)invert;
    h().pitch = 0.0f;
    h().yaw = 0.0f;
    headless_set_cursor_pos(310, 230);  // ten pixels left and up
    control_frame({});
    update_humans();
    const float step = 10 * 0.4f * 0.017453289f;
    EXPECT_FLOAT_EQ(h().pitch, invert ? -step : step) << invert;
    EXPECT_FLOAT_EQ(h().yaw, -step) << invert;  // moved left: turned left
  }
}
