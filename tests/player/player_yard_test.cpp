// The trainee on the training yard (vond/map0/temp.bd1 with tr.pd1), driven for a few
// hundred whole mission frames by scripted keys and mouse through the headless platform:
// it walks, turns and looks exactly as the keys and the mouse say, and the eye camera
// follows it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "combat/effects.h"
#include "combat/weapons.h"
#include "gfx/gfx.h"
#include "gfx/null/gfx_null.h"
#include "missions/mission.h"
#include "platform/platform.h"
#include "player/player_fixture.h"
#include "render/text.h"
#include "shell/frame_loop.h"
#include "world/block_map.h"
#include "world/points.h"

using namespace player_test;

namespace {

const float DEG = 0.017453289f;

bool built(const char *path) {
  FILE *f = fopen(path, "rb");
  if (f) fclose(f);
  return f != nullptr;
}

// One frame of the program without drawing and pacing: the keyboard snapshot, the
// mission frame, the text entries and the end-of-frame rules.
void mission_frame(std::initializer_list<int> vks, int cx = 320, int cy = 240) {
  headless_clear_keys();
  for (int vk : vks) headless_set_key(vk, true);
  headless_set_cursor_pos(cx, cy);
  snapshot_keyboard();
  run_mode_work();
  age_text_entries();
  end_of_frame();
  int x, y;
  plat_get_cursor(&x, &y);
  ASSERT_EQ(x, 320);
  ASSERT_EQ(y, 240);
}

struct Spot { float x, y, z; };
Spot where(const Human &h) { return {h.pos_x, h.pos_y, h.pos_z}; }

// Horizontal move from a to b split along heading `yaw` into ahead and to the right.
void split(const Spot &a, const Spot &b, float yaw, float *ahead, float *right) {
  float dx = b.x - a.x, dz = b.z - a.z;
  *ahead = dx * sinf(yaw) + dz * cosf(yaw);
  *right = dx * cosf(yaw) - dz * sinf(yaw);
}

// The training yard as the player starts it: its briefing opened from the list, then a
// click (press and release) on the briefing screen.
void start_training_yard() {
  reset_player_and_view();
  gfx_null_reset();
  ASSERT_TRUE(gfx_create());
  ASSERT_TRUE(gfx_create_device(0));
  running = 1;
  vond_srand(7);
  show_addon_list = 0;
  hovered_item = 0;  // TRAINING YARD
  open_briefing();
  ASSERT_EQ(game_mode, MODE_BRIEFING);
  player_index = -1;
  mission_frame({VK_LBUTTON});
  mission_frame({});
  ASSERT_EQ(game_mode, MODE_MISSION);
  ASSERT_TRUE(headless_message_boxes().empty());
  ASSERT_EQ(running, 1);
}

}  // namespace

TEST(PlayerOnTheTrainingYard, WalksTurnsAndLooksAsTheKeysAndTheMouseSay) {
  if (!built("./vond/map0/temp.bd1") || !built("./vond/map0/tr.pd1"))
    GTEST_SKIP() << "the training yard is not built";
  start_training_yard();
  ASSERT_GE(player_index, 0);
  const int me = player_index;
  Human &h = humans[me];
  ASSERT_EQ(h.weapon[1], 9);  // the trainee holds a Colt M4A1

  int frames = 0;
  auto run = [&](int n, std::initializer_list<int> vks, int cx = 320, int cy = 240) {
    for (int f = 0; f < n; f++, frames++) {
      mission_frame(vks, cx, cy);
      ASSERT_EQ(game_mode, MODE_MISSION) << frames;
      ASSERT_EQ(player_index, me) << frames;
      // The eye camera follows: 0.01 ahead of the eyes.
      float ex = camera_pos[0] - h.pos_x, ey = camera_pos[1] - h.pos_y - 1.9f,
            ez = camera_pos[2] - h.pos_z;
      ASSERT_NEAR(sqrtf(ex * ex + ey * ey + ez * ez), 0.01f, 1e-4f) << frames;
      ASSERT_EQ(camera_yaw, h.yaw) << frames;
    }
  };

  const float yaw0 = h.yaw;  // about 85 degrees: toward the stairs
  run(10, {});                // settle on the ground, without a turn
  EXPECT_EQ(h.yaw, yaw0);

  // Forward: about 0.14 a frame along the heading.
  Spot a = where(h);
  run(25, {'W'});
  Spot b = where(h);
  float ahead, right;
  split(a, b, yaw0, &ahead, &right);
  EXPECT_GT(ahead, 3.0f);
  EXPECT_NEAR(right, 0.0f, 0.05f);
  EXPECT_EQ(h.yaw, yaw0);
  run(10, {});

  // The mouse ten pixels left for 30 frames: 4 degrees a frame to the left.
  run(30, {}, 310, 240);
  const float yaw1 = h.yaw;
  EXPECT_NEAR(yaw1, yaw0 - 30 * 10 * 0.4f * DEG, 1e-4f);
  EXPECT_EQ(mouse_dx, 10);

  // Forward again goes the new way.
  a = where(h);
  run(20, {'W'});
  b = where(h);
  split(a, b, yaw1, &ahead, &right);
  EXPECT_GT(ahead, 2.0f);
  EXPECT_NEAR(right, 0.0f, 0.05f);
  run(10, {});

  // Backward and to the right, each as held.
  a = where(h);
  run(20, {'S'});
  b = where(h);
  split(a, b, yaw1, &ahead, &right);
  EXPECT_LT(ahead, -1.0f);
  EXPECT_NEAR(right, 0.0f, 0.05f);
  run(10, {});
  a = where(h);
  run(20, {'D'});
  b = where(h);
  split(a, b, yaw1, &ahead, &right);
  EXPECT_GT(right, 1.5f);
  EXPECT_NEAR(ahead, 0.0f, 0.05f);
  run(10, {});

  // The turn key turns right every frame while held, and stops when let go.
  float last = h.yaw;
  for (int f = 0; f < 20; f++) {
    run(1, {VK_RIGHT});
    EXPECT_GT(h.yaw, last) << f;
    last = h.yaw;
  }
  run(1, {});
  const float yaw2 = h.yaw;
  run(5, {});
  EXPECT_EQ(h.yaw, yaw2);

  // The mouse up looks up, 4 degrees a frame from 30 degrees down, up to the 70 limit.
  EXPECT_NEAR(h.pitch, -30 * DEG, 1e-5f);
  run(10, {}, 320, 230);
  EXPECT_NEAR(h.pitch, 10 * DEG, 1e-4f);
  run(20, {}, 320, 230);
  EXPECT_NEAR(h.pitch, 70 * DEG, 1e-5f);
  run(15, {}, 320, 250);
  EXPECT_NEAR(h.pitch, 10 * DEG, 1e-4f);

  // Through the scope the mouse turns at 60% speed.
  run(1, {VK_RBUTTON});
  EXPECT_EQ(zoom_on, 1);
  const float yaw3 = h.yaw;
  run(10, {}, 310, 240);
  EXPECT_NEAR(h.yaw, yaw3 - 10 * 10 * 0.24f * DEG, 1e-4f);

  // The M4A1 fires while the button is held.
  ASSERT_EQ(h.state, HUMAN_READY);
  const int mag = h.mag[1];
  const int shots = shots_fired;
  run(20, {VK_LBUTTON});
  EXPECT_GE(mag - h.mag[1], 4);
  EXPECT_EQ(shots_fired - shots, mag - h.mag[1]);
  EXPECT_GE(frames, 250);
}

TEST(PlayerOnTheTrainingYard, F12StartsTheMissionAgainAndTheKeysActOnTheNewPlayer) {
  if (!built("./vond/map0/temp.bd1") || !built("./vond/map0/tr.pd1"))
    GTEST_SKIP() << "the training yard is not built";
  start_training_yard();
  ASSERT_GE(player_index, 0);
  const Human first = humans[player_index];
  // Walk away, zoom in, look behind, fire a few rounds.
  for (int f = 0; f < 30; f++) mission_frame({'W'});
  mission_frame({VK_RBUTTON, VK_F1});
  for (int f = 0; f < 10; f++) mission_frame({VK_LBUTTON});
  ASSERT_EQ(zoom_on, 1);
  ASSERT_EQ(first_person_view, 0);
  ASSERT_GT(shots_fired, 0);
  ASSERT_GT(humans[player_index].pos_x, first.pos_x + 3.0f);
  mission_frame({});

  // F12 with F5 and Enter held: the yard starts afresh, and the lift of F5 already
  // raises the new trainee in the same frame.
  mission_frame({VK_F12, VK_F5, VK_RETURN, 'W'});
  ASSERT_GE(player_index, 0);
  const Human &h = humans[player_index];
  EXPECT_EQ(h.state, HUMAN_READY);
  EXPECT_NEAR(h.pos_x, first.pos_x, 0.01f);  // back at the start, give or take a settling step
  EXPECT_NEAR(h.pos_z, first.pos_z, 0.01f);
  EXPECT_GT(h.pos_y, first.pos_y + 0.3f);  // lifted 0.4, then one frame of falling
  EXPECT_EQ(h.input, 0);                    // the held W went to the old record
  EXPECT_EQ(zoom_on, 0);
  EXPECT_EQ(first_person_view, 1);
  EXPECT_EQ(shots_fired, 0);
  EXPECT_EQ(mission_frames, 1);
  EXPECT_EQ(game_mode, MODE_MISSION);
  // The next frames drive the new trainee.
  float x = h.pos_x;
  for (int f = 0; f < 10; f++) mission_frame({'W'});
  EXPECT_GT(h.pos_x, x + 1.0f);
}
