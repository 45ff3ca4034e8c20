// The training yard (vond/map0/temp.bd1 populated from tr.pd1) drawn by the real OpenGL
// body through draw_frame, from fixed cameras: blocks with their textures, the sky, the
// persons put together from their parts, weapons, objects, particles, a wall splat and
// the fog. Each frame is left as a PNG in build/scene/ to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/random.h"
#include "base/settings.h"
#include "combat/dropped_weapons.h"
#include "combat/effects.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "gfx/gfx.h"
#include "missions/mission.h"
#include "missions/population.h"
#include "platform/platform.h"
#include "player/camera.h"
#include "render/scene.h"
#include "render/text.h"
#include "resources/device.h"
#include "resources/resources.h"
#include "screen/screens_shot.h"
#include "shell/frame_loop.h"
#include "shell/game_modes.h"
#include "world/block_map.h"
#include "world/points.h"

namespace {

std::vector<uint32_t> frame(PLAT_VIEW_W * PLAT_VIEW_H);

int red(uint32_t c) { return (c >> 16) & 255; }
int green(uint32_t c) { return (c >> 8) & 255; }
int blue(uint32_t c) { return c & 255; }
uint32_t px(int x, int y) { return frame[(size_t)y * PLAT_VIEW_W + x]; }

void save_frame(const char *name) {
  shot::Frame shot_frame;
  ASSERT_TRUE(shot::take(name, &shot_frame, "scene"));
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

bool exists(const char *path) { return std::filesystem::exists(path); }

void look(float x, float y, float z, float yaw, float pitch) {
  camera_pos[0] = x, camera_pos[1] = y, camera_pos[2] = z;
  camera_yaw = yaw, camera_pitch = pitch, camera_roll = 0;
}

// Where a world point lands on the screen with this frame's camera.
void project(float x, float y, float z, int *sx, int *sy) {
  set_frame_view();
  GfxMatrix view, proj, vp;
  gfx_get_transform(GFX_VIEW, &view);
  gfx_get_transform(GFX_PROJECTION, &proj);
  gfx_matrix_multiply(&vp, &view, &proj);
  GfxVec3 p = gfx_vec3_transform_coord({x, y, z}, &vp);
  *sx = (int)std::lround((p.x + 1) * 320);
  *sy = (int)std::lround((1 - p.y) * 240);
}

// A count of pixels in a rectangle that are neither the clear colour nor the fog.
int busy_pixels(int x0, int y0, int x1, int y1, uint32_t fog) {
  int n = 0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) {
      uint32_t c = px(x, y) & 0xFFFFFF;
      n += c != (FRAME_CLEAR_COLOUR & 0xFFFFFF) && c != (fog & 0xFFFFFF);
    }
  return n;
}

class SceneYard : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(plat_create_window("  VONDpack  ", 0, 1));
    ASSERT_TRUE(create_device());
    frame_draw_hooks = {set_frame_view, draw_scene};  // as init_game hands them over
    load_shared_meshes();
  }
  static void TearDownTestSuite() {
    release_block_map();
    release_meshes();
    release_device();
    plat_destroy_window();
  }
  void SetUp() override {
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
    mode_timer = 300;  // the fade-in is over
    mission_result = 0;
    first_person_view = 0;
    zoom_on = 0;
    show_own_body = 0;
    message_index = -1;
    clear_text_entries();
    settings.blood_enabled = 1;
    settings.brightness = 0;
    fps = 33;  // no processing-speed warning over the pictures
  }
};

}  // namespace

TEST_F(SceneYard, TheYardFromBehindTheTraineeWithSkyPersonsAndWeapons) {
  // Behind and above the trainee, looking east along the yard towards the targets.
  const Human &me = humans[player_index];
  look(me.pos_x - 4.0f, me.pos_y + 3.0f, me.pos_z, 1.5707964f, -0.22f);
  int tx, ty;
  project(me.pos_x, me.pos_y + 1.0f, me.pos_z, &tx, &ty);
  draw_frame();
  save_frame("yard_mission");
  // The sky fills the top rows (no clear colour), the ground the bottom ones.
  EXPECT_NE(px(320, 5) & 0xFFFFFF, FRAME_CLEAR_COLOUR & 0xFFFFFF);
  EXPECT_GT(busy_pixels(0, 0, 640, 60, fog_colour_of_sky(1)), 640 * 50);
  EXPECT_GT(busy_pixels(0, 400, 640, 480, fog_colour_of_sky(1)), 640 * 70);
  // The trainee's body is drawn where its hips project: a textured skin, not the ground.
  ASSERT_GT(tx, 0);
  ASSERT_LT(ty, 480);
  uint32_t body = px(tx, ty);
  uint32_t ground = px(tx, 470);
  EXPECT_NE(body & 0xFFFFFF, ground & 0xFFFFFF);
}

TEST_F(SceneYard, FarWallsFadeIntoTheFogColourOfTheSkyType) {
  // From the west wall along the yard, north of the hut: the east wall is 76 units off,
  // past the fog's end.
  struct Case { int sky; } cases[] = {{1}, {0}, {4}};
  for (const Case &c : cases) {
    sky_type = c.sky;
    look(-37.0f, 1.5f, 35.0f, 1.5707964f, 0.0f);
    for (Human &h : humans) h.state = HUMAN_FREE;  // nobody in the way
    draw_frame();
    save_frame(("yard_fog_sky" + std::to_string(c.sky)).c_str());
    uint32_t fog = fog_colour_of_sky(c.sky);
    EXPECT_RGB_NEAR(px(320, 240), red(fog), green(fog), blue(fog), 2) << c.sky;
    // Near ground is textured and lit, not fog.
    EXPECT_FALSE(rgb_near(px(320, 470), red(fog), green(fog), blue(fog), 6)) << c.sky;
    if (c.sky == 0) {
      // No sky in a mission: the frame's clear colour shows above the walls.
      EXPECT_EQ(px(320, 3) & 0xFFFFFF, FRAME_CLEAR_COLOUR & 0xFFFFFF);
    } else {
      EXPECT_NE(px(320, 3) & 0xFFFFFF, FRAME_CLEAR_COLOUR & 0xFFFFFF);
    }
  }
}

TEST_F(SceneYard, TargetsCloseUpStandingWalkingAndFallingOver) {
  // Three persons near the camera: one standing, one in the run cycle aiming up, one
  // dying (tilted), each with a weapon in hand.
  for (Human &h : humans) h.state = HUMAN_FREE;
  const float x = 0, z = 20;
  struct P { float dx; int kind, weapon, frame; float yaw, pitch, tilt; } ps[] = {
    {-1.6f, 0, 9, 0, 3.1415927f - 0.5f, -0.1f, 0},
    {0.0f, 36, 1, 5, 3.1415927f + 0.9f, 0.35f, 0},
    {1.8f, 19, 3, 0, 3.1415927f, 0, -1.0f},
  };
  for (int i = 0; i < 3; i++) {
    Human &h = humans[i];
    memset(&h, 0, sizeof h);
    h.pos_x = x + ps[i].dx, h.pos_y = 0, h.pos_z = z;
    h.yaw = h.body_yaw = ps[i].yaw;
    h.pitch = ps[i].pitch;
    h.tilt = ps[i].tilt;
    h.state = ps[i].tilt != 0 ? HUMAN_DYING : HUMAN_READY;
    h.kind = (int8_t)ps[i].kind;
    h.weapon[1] = (int8_t)ps[i].weapon;
    h.slot = 1;
    h.anim_frame = (int8_t)ps[i].frame;
    h.health = 100;
    h.hit_from = -180;
  }
  player_index = -1;
  load_person_skins();
  look(x, 1.3f, z - 5.0f, 0, -0.05f);
  int sx, sy;
  project(x, 1.2f, z, &sx, &sy);
  draw_frame();
  save_frame("yard_persons");
  // The middle person's chest sits at the screen's middle column.
  EXPECT_NEAR(sx, 320, 2);
  int behind = busy_pixels(0, 0, 640, 480, fog_colour_of_sky(1));
  EXPECT_GT(behind, 0);
  // Each person covers its column; between them the wall behind shows through.
  for (int i = 0; i < 3; i++) {
    project(x + ps[i].dx, ps[i].tilt != 0 ? 0.4f : 1.2f, z, &sx, &sy);
    uint32_t c = px(sx, sy);
    uint32_t wall = px(sx, 40);
    EXPECT_NE(c & 0xFFFFFF, wall & 0xFFFFFF) << i;
  }
}

TEST_F(SceneYard, SmokeBloodAndAWallSplatAreBlendedIntoTheView) {
  for (Human &h : humans) h.state = HUMAN_FREE;
  look(0, 1.5f, 30.0f, 0, 0);  // facing the north wall 9 units away
  // A grey smoke puff, a red blood puff and a splat on the wall.
  spawn_particle(-1.0f, 1.5f, 34.0f, 0, 0.6f, 60, 200, 0, 0, 0, 0, 0, 0, 0, 0, 100, TEX_SMOKE);
  spawn_particle(1.0f, 1.5f, 34.0f, 0.7f, 0.5f, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 100, TEX_BLOOD);
  // One behind the eye is never drawn.
  spawn_particle(0.0f, 1.5f, 28.0f, 0, 3.0f, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 100, TEX_BLOOD);
  const float hit[3] = {0.0f, 2.5f, 38.98f}, normal[3] = {0, 0, -1};
  place_wall_splat(hit, nullptr, normal, 0.3f, 0.5f, 0, 255, 0, TEX_BLOOD, 100, 100);
  int smoke_x, smoke_y, blood_x, blood_y, splat_x, splat_y;
  project(-1.0f, 1.5f, 34.0f, &smoke_x, &smoke_y);
  project(1.0f, 1.5f, 34.0f, &blood_x, &blood_y);
  project(0.0f, 2.5f, 38.98f, &splat_x, &splat_y);
  sort_particles();
  EXPECT_EQ(particle_order[2], -1);  // two drawn, the one behind the eye left out
  draw_frame();
  save_frame("yard_effects");
  uint32_t blood = px(blood_x, blood_y), splat = px(splat_x, splat_y);
  EXPECT_GT(red(blood), green(blood) + 40);
  EXPECT_GT(red(splat), green(splat) + 40);
  uint32_t smoke = px(smoke_x, smoke_y);
  EXPECT_LT(abs(red(smoke) - green(smoke)), 40);  // grey, not the wall's colour
}

TEST_F(SceneYard, ScopedSniperViewWithOverlays) {
  // The trainee with a scoped rifle (weapon 2, scope 2) zoomed at the eye: 15 degrees,
  // the scope picture's black corners, the dark tint over everything.
  Human &me = humans[player_index];
  me.weapon[me.slot & 1] = 2;
  ASSERT_EQ(weapon_specs[2].scope, 2);
  first_person_view = 1;
  zoom_on = 1;
  look(me.pos_x, me.pos_y + 1.9f, me.pos_z, 1.5707964f, 0);
  EXPECT_FLOAT_EQ(view_field_degrees(), 15.0f);
  draw_frame();
  save_frame("yard_scope");
  EXPECT_EQ(px(5, 5) & 0xFFFFFF, 0u);
  EXPECT_NE(px(300, 200) & 0xFFFFFF, 0u);  // inside the circle, off the reticle's lines
  dark_tint = 1;
  zoom_on = 0;
  draw_frame();
  save_frame("yard_dark_tint");
}

TEST_F(SceneYard, EyeAgainstAWallBlacksOutThatSideAndTheHitFlashIsRed) {
  // The west wall's inner face is at x = -39: an eye 0.05 from it, looking at it,
  // has its left, right, upper and lower probes inside.
  Human &me = humans[player_index];
  first_person_view = 1;
  look(-38.95f, 1.5f, 0.0f, -1.5707964f, 0);
  draw_frame();
  save_frame("yard_blackout");
  EXPECT_EQ(px(320, 100) & 0xFFFFFF, 0u);
  EXPECT_EQ(px(320, 400) & 0xFFFFFF, 0u);
  // Facing along the wall (north), only the left probe, 25 degrees towards the wall,
  // reaches into it.
  look(-38.97f, 1.5f, 0.0f, 0, 0);
  draw_frame();
  save_frame("yard_blackout_side");
  EXPECT_EQ(px(10, 240) & 0xFFFFFF, 0u);
  EXPECT_NE(px(630, 240) & 0xFFFFFF, 0u);

  look(me.pos_x, me.pos_y + 1.9f, me.pos_z, 1.5707964f, 0);
  me.hit_from = 90;
  draw_frame();
  save_frame("yard_hit_flash");
  EXPECT_GT(red(px(320, 200)), 190);
  EXPECT_LT(green(px(320, 200)), 80);
  EXPECT_EQ(me.hit_from, -180);
}

TEST_F(SceneYard, TitleDemoShowsTheSkyWithoutFogEvenWithSkyTypeZero) {
  // The title draws the sky whatever the level's sky type, and no fog at all: the far
  // east wall keeps its bricks instead of the fog colour.
  sky_type = 0;
  game_mode = MODE_TITLE;
  mode_timer = 200;  // between the title's fade-in and fade-out
  player_index = -1;
  look(-37.0f, 1.5f, 35.0f, 1.5707964f, 0.0f);
  draw_frame();
  save_frame("yard_title");
  EXPECT_NE(px(320, 100) & 0xFFFFFF, FRAME_CLEAR_COLOUR & 0xFFFFFF);
  uint32_t wall = px(320, 240);
  EXPECT_GT(red(wall), green(wall) + 20);  // brick red, not a grey fog
  game_mode = MODE_MISSION;
}

TEST_F(SceneYard, BrightnessLightensTheTitleAndTheMissionList) {
  // Identical frames of the yard as the title and as the list behind the menu, drawn
  // with brightness 0 and 10: with 10 every pixel is carried a fifth of the way (alpha
  // 50) to white, and the mean brightness rises by that much.
  auto mean_brightness = []() {
    double sum = 0;
    for (uint32_t c : frame) sum += red(c) + green(c) + blue(c);
    return sum / (3.0 * 255.0 * (double)frame.size());
  };
  const Human &me = humans[player_index];
  struct Case { int mode; const char *name; } cases[] = {{MODE_TITLE, "brightness_title"}, {MODE_MENU, "brightness_list"}};
  for (const Case &c : cases) {
    double mean[2];
    int darkest[2];
    for (int i = 0; i < 2; i++) {
      game_mode = c.mode;
      mode_timer = c.mode == MODE_TITLE ? 200 : 0;  // between the title's fades; the first row
      menu_fade = 255;
      show_addon_list = 0;
      hovered_item = -1;
      thumb_len = 41, thumb_pos = 0, drag_state = 0;
      look(me.pos_x - 4.0f, me.pos_y + 3.0f, me.pos_z, 1.5707964f, -0.22f);
      settings.brightness = i == 0 ? 0 : 10;
      draw_frame();
      save_frame((std::string(c.name) + (i == 0 ? "_0" : "_10")).c_str());
      mean[i] = mean_brightness();
      darkest[i] = 255;
      for (uint32_t p : frame) darkest[i] = std::min({darkest[i], red(p), green(p), blue(p)});
    }
    printf("%s: mean brightness %.3f with brightness 0, %.3f with 10\n", c.name, mean[0], mean[1]);
    EXPECT_NEAR(mean[1], mean[0] + (1.0 - mean[0]) * 50.0 / 255.0, 0.01) << c.name;
    EXPECT_GT(mean[1] - mean[0], 0.1) << c.name;
    EXPECT_EQ(darkest[0], 0) << c.name << ": the letterbox or the list's shadows are black";
    EXPECT_GE(darkest[1], 49) << c.name;
  }
  game_mode = MODE_MISSION;
  settings.brightness = 0;
}
