// Contact sheets of the generated data set drawn by the real OpenGL body: every mesh with
// its texture, persons standing and moving in each arm pose with a weapon in hand (put
// together as the scene does it), the font picture and the title with the HUD pieces.
// The frames are left as PNG files in build/sheets/ for a person to look at.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../data/data_set_tables.h"
#include "gfx/gfx.h"
#include "platform/platform.h"
#include "render/text.h"
#include "resources/device.h"
#include "resources/resources.h"

namespace {

const uint32_t BACKGROUND = 0xFF404850;
std::vector<uint32_t> pixels(PLAT_VIEW_W * PLAT_VIEW_H);

// Saves the frame and answers the share of pixels that differ from the background.
float save_sheet(const char *name) {
  EXPECT_TRUE(gfx_read_back_buffer(pixels.data()));
  std::vector<uint8_t> rgb(pixels.size() * 3);
  size_t drawn = 0;
  for (size_t i = 0; i < pixels.size(); i++) {
    rgb[i * 3] = uint8_t(pixels[i] >> 16), rgb[i * 3 + 1] = uint8_t(pixels[i] >> 8), rgb[i * 3 + 2] = uint8_t(pixels[i]);
    drawn += (pixels[i] & 0xFFFFFF) != (BACKGROUND & 0xFFFFFF);
  }
  std::string dir = std::string(VOND_GAME_DIR) + "/../sheets";
  std::filesystem::create_directories(dir);
  stbi_write_png((dir + "/" + name + ".png").c_str(), PLAT_VIEW_W, PLAT_VIEW_H, 3, rgb.data(), PLAT_VIEW_W * 3);
  return float(drawn) / float(pixels.size());
}

void camera(GfxVec3 eye, GfxVec3 at, float fov_deg) {
  GfxMatrix view, proj;
  GfxVec3 up = {0, 1, 0};
  gfx_matrix_look_at_lh(&view, &eye, &at, &up);
  gfx_matrix_perspective_fov_lh(&proj, fov_deg * 0.01745329f, 1.3333334f, 0.1f, 80.0f);
  gfx_set_transform(GFX_VIEW, &view);
  gfx_set_transform(GFX_PROJECTION, &proj);
  gfx_set_vertex_format(GFX_FORMAT_PT);
}

void begin_sheet() {
  gfx_clear(GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, BACKGROUND, 1.0f);
  gfx_set_fog_enable(false);
}

// A person as the scene draws one (standing upright, tilt 0): upper body, legs, arms at
// shoulder height 1.6 with the aim pitch, the weapon at its grip point.
void draw_person(float x, float z, float yaw, float pitch, int skin_slot, int upper, int legs, int weapon) {
  const dataset::WeaponPlace &w = dataset::weapon_places()[size_t(weapon)];
  const float pi = 3.14159265f;
  set_texture_slot(skin_slot);
  draw_mesh_untextured(x, -0.02f, z, 0, yaw + pi, 0, 0.9f, upper);
  draw_mesh_untextured(x, 0, z, 0, yaw + pi, 0, 0.9f, legs);
  draw_mesh_untextured(x, 1.6f, z, pitch, yaw + pi, 0, 0.9f, w.pose_mesh);
  if (weapon == 0) return;
  float gx = w.grip[0] * 0.01f, gy = w.grip[1] * 0.01f, gz = w.grip[2] * 0.01f;
  float py = gy * std::cos(pitch) + gz * std::sin(pitch), pz = gz * std::cos(pitch) - gy * std::sin(pitch);
  py += 1.6f;
  float wx = gx * std::cos(yaw) + pz * std::sin(yaw), wz = pz * std::cos(yaw) - gx * std::sin(yaw);
  draw_mesh(x + wx, py, z + wz, pitch, yaw + pi, 0, w.model_scale * 0.01f, w.model_texture, w.model_mesh);
}

// The bounding radius of a mesh slot's vertices, to fit it into a sheet cell.
float mesh_radius(int slot, float *centre_y) {
  int n = gfx_mesh_vertex_count(mesh_table[slot]);
  GfxVertexPT *v = gfx_lock_mesh(mesh_table[slot]);
  float lo = 1e9f, hi = -1e9f, r = 0;
  for (int i = 0; v && i < n; i++) lo = std::min(lo, v[i].y), hi = std::max(hi, v[i].y);
  *centre_y = (lo + hi) * 0.5f;
  for (int i = 0; v && i < n; i++)
    r = std::max(r, std::sqrt(v[i].x * v[i].x + (v[i].y - *centre_y) * (v[i].y - *centre_y) + v[i].z * v[i].z));
  gfx_unlock_mesh(mesh_table[slot]);
  return r > 0 ? r : 1;
}

// A grid of mesh slots, each scaled into its cell and turned three quarters.
void mesh_grid(const std::vector<std::pair<int, int>> &items, int columns, float yaw) {
  int rows = int((items.size() + size_t(columns) - 1) / size_t(columns));
  float cell = 2.0f;
  camera({0, 0, -40}, {0, 0, 0}, 2 * std::atan(cell * std::max(float(rows), columns * 0.75f) * 0.55f / 40) * 57.29578f);
  for (size_t i = 0; i < items.size(); i++) {
    int col = int(i) % columns, row = int(i) / columns;
    float cx = (col - (columns - 1) * 0.5f) * cell, cy = ((rows - 1) * 0.5f - row) * cell;
    float centre_y = 0, r = mesh_radius(items[i].first, &centre_y);
    float s = cell * 0.45f / r;
    if (items[i].second >= 0) draw_mesh(cx, cy - centre_y * s, 0, -0.25f, yaw, 0, s, items[i].second, items[i].first);
    else draw_mesh_untextured(cx, cy - centre_y * s, 0, -0.25f, yaw, 0, s, items[i].first);
  }
}

class DataSheet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(plat_create_window("  VONDpack  ", 0, 1));
    ASSERT_TRUE(create_device());  // the shared textures from ./vond of the game folder
    load_shared_meshes();
    const char *skins[] = {"soldier_green", "soldier_black", "police", "riiman", "woman",
                           "zombie1",       "robot",         "soldier1", "gs",   "civ1"};
    for (int i = 0; i < 10; i++)
      load_texture(20 + i, ("./vond/model/" + std::string(skins[i]) + ".bmp").c_str(), 2);
    load_texture(35, "./vond/sky/sky1.bmp", 0);
  }
  static void TearDownTestSuite() {
    release_meshes();
    release_device();
    plat_destroy_window();
  }
};

}  // namespace

TEST_F(DataSheet, PersonsStandingInEachArmPoseWithAWeaponInHand) {
  ASSERT_NE(mesh_table[0], 0) << "no data set in the game folder";
  begin_sheet();
  camera({0, 1.25f, -9.5f}, {0, 1.0f, 0}, 40);
  // skin slot, upper body slot, weapon: rifle, pistol, sniper rifle, empty hands, ...
  struct P { int skin, upper, weapon; } ps[] = {{20, 36, 9}, {22, 33, 3}, {21, 38, 2}, {23, 31, 0}, {24, 35, 0}, {26, 0, 12}};
  for (int i = 0; i < 6; i++) draw_person(-3.0f + i * 1.2f, 0, 3.14159f - 1.0f, -0.1f, ps[i].skin, ps[i].upper, 1, ps[i].weapon);
  EXPECT_GT(save_sheet("persons_standing"), 0.05f);
}

TEST_F(DataSheet, PersonsRunningAndWalkingSeenFromTheSide) {
  begin_sheet();
  camera({-9.5f, 1.25f, 0}, {0, 1.0f, 0}, 40);
  // run key frames 2, 4, 6 and in-betweens 51, 53; walk key frames 17, 19 (facing +z)
  struct P { int skin, upper, legs, weapon; } ps[] = {{27, 36, 2, 1}, {28, 31, 51, 15}, {20, 36, 4, 10},
                                                      {29, 0, 53, 19}, {21, 38, 6, 17}, {25, 0, 17, 0}, {22, 33, 19, 13}};
  for (int i = 0; i < 7; i++) draw_person(0, -3.3f + i * 1.1f, 0, -0.15f * (i % 2), ps[i].skin, ps[i].upper, ps[i].legs, ps[i].weapon);
  EXPECT_GT(save_sheet("persons_moving"), 0.04f);
}

TEST_F(DataSheet, EveryPersonPartMesh) {
  begin_sheet();
  set_texture_slot(20);
  std::vector<std::pair<int, int>> items;
  for (int s : {0, 31, 33, 35, 36, 38, 1, 2, 3, 4, 5, 6, 7, 17, 18, 19, 20, 27, 8, 9, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56})
    items.push_back({s, -1});
  mesh_grid(items, 8, 3.14159f + 0.6f);
  EXPECT_GT(save_sheet("person_parts"), 0.05f);
}

TEST_F(DataSheet, EveryWeaponModelWithItsTexture) {
  begin_sheet();
  std::vector<std::pair<int, int>> items;
  std::vector<int> seen;
  for (size_t id = 1; id < dataset::weapon_places().size(); id++) {
    const dataset::WeaponPlace &w = dataset::weapon_places()[id];
    items.push_back({w.model_mesh, w.model_texture});
  }
  mesh_grid(items, 6, 3.14159f / 2 + 0.35f);
  EXPECT_GT(save_sheet("weapons"), 0.04f);
}

TEST_F(DataSheet, ObjectsBulletAndSky) {
  begin_sheet();
  mesh_grid({{37, 41}, {39, 46}, {40, 46}, {41, 46}, {42, 46}, {43, 46}, {44, 46}, {39, 52}, {39, 53}, {45, 47},
             {46, 49}, {61, 57}, {12, 18}, {26, 35}, {32, 44}},
            5, 0.6f);
  EXPECT_GT(save_sheet("objects"), 0.08f);
}

TEST_F(DataSheet, FontPictureAndTitleWithTheHud) {
  begin_sheet();
  gfx_set_vertex_format(GFX_FORMAT_SCREEN);
  draw_textured_rect(80, 0, 560, 480, 255, TEXTURE_FONT);
  EXPECT_GT(save_sheet("font"), 0.1f);

  begin_sheet();
  gfx_set_vertex_format(GFX_FORMAT_SCREEN);
  for (int y = 0; y < 480; y += 8) fill_rect(0, float(y), 640, float(y + 8), 30 + y / 12, 40 + y / 10, 50 + y / 8, 255);
  draw_textured_rect(20, 20, 500, 100, 255, 31);  // where the mission list shows it
  draw_text("Briefing", TEXTURE_FONT, 200, 120, 60, 40, 0xFFF0DC14);
  draw_text("Left Click To Begin", TEXTURE_FONT, 250, 180, 18, 24, 0xFFFAFAFA);
  // the panels of the head-up display at their places, the ammunition line and state
  const char *left[] = {"\xB3\xB4\xB4\xB4\xB4\xB4\xB4\xB5", "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC5",
                        "\xB3\xB4\xB4\xB6\xB7\xB7\xB7\xB8\xB9", "\xC3\xC4\xC4\xC6\xC7\xC7\xC7\xC8\xC9"};
  const float left_y[] = {375, 407, 425, 457};
  for (int i = 0; i < 4; i++) draw_text(left[i], TEXTURE_FONT, 15, left_y[i], 32, 32, 0x96FFFFFF);
  const char *right[] = {"\xB0\xB1\xB1\xB1\xB1\xB1\xB1\xB2", "\xC0\xC1\xC1\xC1\xC1\xC1\xC1\xC2",
                         "\xD0\xD1\xD1\xD1\xD1\xD1\xD1\xD2"};
  for (int i = 0; i < 3; i++) draw_text(right[i], TEXTURE_FONT, 385, 382.0f + 32 * i, 32, 32, 0x96FFFFFF);
  draw_text("\xBB" "30 \xBA" "60", TEXTURE_FONT, 23, 385, 24, 24, 0xFFFFFFFF);
  draw_text("State", TEXTURE_FONT, 23, 435, 18, 24, 0xFF00FF00);
  draw_text_centred("Fine", TEXTURE_FONT, 120, 270, 435, 18, 24, 0xFF00FF00);
  draw_text("Colt M4A1", TEXTURE_FONT, 394, 386, 16, 20, 0xFFFFFFFF);
  draw_glyph(0xBD, 305 - 6, 225, 32, 32, 0x50FFFFFF);
  draw_glyph(0xBE, 304 + 6, 225, 32, 32, 0x50FFFFFF);
  EXPECT_GT(save_sheet("title_and_hud"), 0.1f);
}

TEST_F(DataSheet, ScopePictureOverTheView) {
  begin_sheet();
  gfx_set_vertex_format(GFX_FORMAT_SCREEN);
  draw_textured_rect(0, 0, 640, 480, 255, 35);  // the sky picture stands for the view
  draw_textured_rect(0, 0, 640, 480, 255, 10);
  save_sheet("scope");
  // black at the corners, the view in the middle, round on the screen
  EXPECT_EQ(pixels[0] & 0xFFFFFF, 0u);
  EXPECT_NE(pixels[240 * 640 + 320] & 0xFFFFFF, 0u);
  EXPECT_NE(pixels[240 * 640 + 320 + 180] & 0xFFFFFF, 0u);
  EXPECT_NE(pixels[(240 + 180) * 640 + 320] & 0xFFFFFF, 0u);
  EXPECT_EQ(pixels[240 * 640 + 320 + 240] & 0xFFFFFF, 0u);
}

TEST_F(DataSheet, WeaponViewOfTheHeadUpDisplay) {
  // the carried weapons as the HUD shows them: the one in hand turning at the lower
  // right, the other slot's weapon beside it at half size
  begin_sheet();
  gfx_set_vertex_format(GFX_FORMAT_SCREEN);
  draw_textured_rect(0, 0, 640, 480, 255, 35);
  gfx_clear(GFX_CLEAR_ZBUFFER, 0, 1.0f);
  GfxMatrix view, proj;
  GfxVec3 eye = {0, 0, 0}, at = {0, 0, 1}, up = {0, 1, 0};
  gfx_matrix_look_at_lh(&view, &eye, &at, &up);
  gfx_matrix_perspective_fov_lh(&proj, 1.0471976f, 1.3333334f, 0.1f, 10.0f);
  gfx_set_transform(GFX_VIEW, &view);
  gfx_set_transform(GFX_PROJECTION, &proj);
  gfx_set_vertex_format(GFX_FORMAT_PT);
  const auto &w = dataset::weapon_places();
  struct Pair { int hand, other; float x, y, yaw; } pairs[] = {{9, 3, -1.1f, 0.9f, 0.5f}, {2, 5, 1.1f, 0.9f, 2.0f},
                                                              {12, 13, -1.1f, -0.4f, 3.6f}, {19, 15, 1.1f, -1.2f, 5.2f}};
  for (const Pair &p : pairs) {
    draw_mesh(p.x + 0.4f, p.y - 0.1f, 2.5f, 0, 1.5707963f, 0, w[size_t(p.other)].model_scale * 0.005f,
              w[size_t(p.other)].model_texture, w[size_t(p.other)].model_mesh);
    gfx_clear(GFX_CLEAR_ZBUFFER, 0, 1.0f);
    draw_mesh(p.x, p.y, 2.5f, 0, p.yaw, 0, w[size_t(p.hand)].model_scale * 0.01f, w[size_t(p.hand)].model_texture,
              w[size_t(p.hand)].model_mesh);
  }
  EXPECT_GT(save_sheet("weapon_view"), 0.5f);
}
