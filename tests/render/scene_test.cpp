// The scene drawn into the recording graphics body: the fog and projection of each mode
// and sky type, the view from the camera, the order of the 3-D parts and overlays in
// each mode, the persons put together from their part meshes, the particle order and
// billboards, and the full-screen overlays of a mission with their alphas.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/settings.h"
#include "combat/dropped_weapons.h"
#include "combat/effects.h"
#include "combat/human.h"
#include "combat/persons_fixture.h"
#include "combat/weapons.h"
#include "fixtures/gfx_files.h"
#include "gfx/gfx.h"
#include "gfx/null/gfx_null.h"
#include "missions/mission.h"
#include "platform/headless/headless.h"
#include "player/camera.h"
#include "render/scene.h"
#include "render/text.h"
#include "resources/device.h"
#include "resources/resources.h"
#include "shell/game_modes.h"
#include "world/block_map.h"
#include "world/points.h"

namespace {

const float PI = 3.14159265f;
const int TEXTURE_HANDLE_BASE = 1000;  // texture slot s is drawn with handle 1000 + s

int slot_of_mesh(int handle) {
  for (int s = 0; s < MESH_SLOT_COUNT; s++)
    if (mesh_table[s] == handle) return s;
  return -1;
}
int slot_of_texture(int handle) { return handle ? handle - TEXTURE_HANDLE_BASE : -1; }

std::vector<GfxNullCall> subset_calls() {
  std::vector<GfxNullCall> out;
  for (const GfxNullCall &c : gfx_null_calls())
    if (c.kind == GFX_CALL_SUBSET) out.push_back(c);
  return out;
}

std::vector<GfxNullCall> screen_calls() {
  std::vector<GfxNullCall> out;
  for (const GfxNullCall &c : gfx_null_calls())
    if (c.kind == GFX_CALL_UP && c.format == GFX_FORMAT_SCREEN) out.push_back(c);
  return out;
}

// The screen quads drawn between two points of a frame that this file owns: the
// full-screen ones and opaque black ones (the head-up display, drawn in the middle of
// the mission overlays, has neither), plus any with the given top-left corner.
std::vector<GfxNullCall> view_overlays(float x = -1, float y = -1) {
  std::vector<GfxNullCall> out;
  for (const GfxNullCall &c : screen_calls()) {
    if (c.primitive != GFX_TRIANGLE_FAN || c.screen.size() != 4) continue;
    bool full = c.screen[3].x == 0 && c.screen[3].y == 0 && c.screen[1].x == 640 && c.screen[1].y == 480;
    bool black = c.screen[0].diffuse == 0xFF000000u && c.texture == 0;
    bool marked = c.screen[3].x == x && c.screen[3].y == y;
    if (full || black || marked) out.push_back(c);
  }
  return out;
}

void expect_matrix_near(const GfxMatrix &a, const GfxMatrix &b, float tol, const std::string &what) {
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) EXPECT_NEAR(a.m[r][c], b.m[r][c], tol) << what << " [" << r << "][" << c << "]";
}

// The world matrix draw_mesh builds: scale, then yaw-pitch-roll, then the move.
GfxMatrix mesh_world(float x, float y, float z, float pitch, float yaw, float roll, float scale) {
  GfxMatrix s, r, t, w;
  gfx_matrix_scaling(&s, scale, scale, scale);
  gfx_matrix_rotation_yaw_pitch_roll(&r, yaw, pitch, roll);
  gfx_matrix_translation(&t, x, y, z);
  gfx_matrix_multiply(&w, &s, &r);
  gfx_matrix_multiply(&w, &w, &t);
  return w;
}

// A screen rectangle as (x1, y1, x2, y2, ARGB) from a recorded quad.
struct Rect { float x1, y1, x2, y2; uint32_t argb; int texture_slot; };
Rect rect_of(const GfxNullCall &c) {
  return {c.screen[3].x, c.screen[3].y, c.screen[1].x, c.screen[1].y, c.screen[0].diffuse, slot_of_texture(c.texture)};
}

class Scene : public ::testing::Test {
 protected:
  fixture::ScratchDir scratch;
  void SetUp() override {
    headless_reset();
    gfx_null_reset();
    for (int32_t &t : texture_table) t = 0;
    ASSERT_TRUE(create_device());
    ASSERT_TRUE(fixture::write_text("quad.x", fixture::quad_x(0.5f, 0)));
    for (int s = 0; s < MESH_SLOT_COUNT; s++) ASSERT_TRUE(load_mesh("quad.x", s, GFX_FORMAT_PT)) << s;
    for (int s = 0; s < TEXTURE_SLOT_COUNT; s++) texture_table[s] = TEXTURE_HANDLE_BASE + s;
    persons_test::reset_simulation();
    memset(bullets, 0, sizeof bullets);
    memset(particles, 0, sizeof particles);
    memset(wall_splats, 0, sizeof wall_splats);
    memset(projectiles, 0, sizeof projectiles);
    memset(placed_objects, 0, sizeof placed_objects);
    memset(skin_texture_id, 255, sizeof skin_texture_id);
    for (int t = 0; t < BLOCK_TEXTURE_COUNT; t++) block_vertex_buffer[t] = nullptr, texture_face_count[t] = 0;
    clear_text_entries();
    message_index = -1;
    camera_pos[0] = camera_pos[1] = camera_pos[2] = 0;
    camera_yaw = camera_pitch = camera_roll = 0;
    first_person_view = 1;
    zoom_on = 0;
    show_own_body = 0;
    sky_type = 1;
    dark_tint = 0;
    game_mode = MODE_MISSION;
    mode_timer = 300;
    mission_result = 0;
    settings.blood_enabled = 1;
    settings.brightness = 0;
    gfx_null_clear_calls();
  }
  void TearDown() override {
    for (int t = 0; t < BLOCK_TEXTURE_COUNT; t++) block_vertex_buffer[t] = nullptr;
    for (int32_t &t : texture_table) t = 0;
    release_meshes();
    release_device();
  }
  // One frame as draw_frame draws it.
  void frame() {
    gfx_null_clear_calls();
    set_frame_view();
    draw_scene();
  }
};

// The call's kind in a frame of one thing of each sort (see OneOfEverything).
std::string token(const GfxNullCall &c) {
  if (c.kind == GFX_CALL_CLEAR) return c.flags == GFX_CLEAR_ZBUFFER ? "clear-depth" : "clear";
  if (c.kind == GFX_CALL_BUFFER) return "blocks";
  if (c.kind == GFX_CALL_TEXT) return "overlay";
  if (c.kind == GFX_CALL_UP && c.format == GFX_FORMAT_SCREEN) return "overlay";
  if (c.kind == GFX_CALL_UP) return slot_of_texture(c.texture) == TEX_BLOOD ? "splat" : "particle";
  switch (slot_of_mesh(c.mesh)) {
    case 26: return "sky";
    case 12: return "bullet";
    case 23: return "grenade";
    case 11: return "dropped";  // weapon 1's model
    case 37: return "object";   // object kind 0
    default: return "person";
  }
}

// The frame's calls as runs of tokens, each with the fog state it was drawn in.
std::string frame_story() {
  std::string out, last;
  for (const GfxNullCall &c : gfx_null_calls()) {
    std::string t = token(c);
    if (c.kind != GFX_CALL_CLEAR && t != "overlay") t += c.fog_on ? "+fog" : "";
    if (t == last) continue;
    out += (out.empty() ? "" : " ") + t;
    last = t;
  }
  return out;
}

void one_of_everything() {
  // A person (kind 0, empty hands: upper body, legs, arms) facing the camera.
  ASSERT_EQ(weapon_specs[1].model_mesh, 11);
  ASSERT_EQ(weapon_specs[WEAPON_GRENADE].model_mesh, 23);
  ASSERT_EQ(object_kinds[0].mesh, 37);
  int p = persons_test::place(0, 0, 5, PI);
  humans[p].weapon[1] = 0;
  bullets[3].life = 10, bullets[3].z = 4;
  projectiles[2].in_use = 1;
  dropped_weapons[7].weapon = 1;
  placed_objects[1].durability = 5, placed_objects[1].kind = 0;
  const float at[3] = {0, 1, 6}, n[3] = {0, 0, -1};
  place_wall_splat(at, nullptr, n, 0, 0.3f, 0, 255, 0, TEX_BLOOD, 50, 50);
  spawn_particle(0, 1, 4, 0, 0.2f, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 50, TEX_SMOKE);
  // One block texture in use.
  uint8_t bytes[24 * 6] = {};
  block_vertex_buffer[2] = reinterpret_cast<void *>((intptr_t)gfx_create_vertex_buffer(bytes, sizeof bytes));
  texture_face_count[2] = 1;
}

}  // namespace

TEST_F(Scene, FogColourFollowsTheSkyTypeInAMissionAndIsDarkGreyElsewhere) {
  struct Case { int mode, sky; uint32_t fog; } cases[] = {
    {MODE_MISSION, 0, 0xFF0F0F0F}, {MODE_MISSION, 1, 0xFF3C5A50}, {MODE_MISSION, 2, 0xFF19191E},
    {MODE_MISSION, 3, 0xFF0A141E}, {MODE_MISSION, 4, 0xFF1E0A0A}, {MODE_MISSION, 5, 0xFF5A3728},
    // Sky types a briefing may set beyond the table have a black fog.
    {MODE_MISSION, 6, 0xFF000000}, {MODE_MISSION, 9, 0xFF000000}, {MODE_MISSION, -3, 0xFF000000},
    {MODE_TITLE, 1, 0xFF0A0A0A}, {MODE_MENU, 3, 0xFF0A0A0A}, {MODE_BRIEFING, 5, 0xFF0A0A0A},
    {MODE_RESULT, 0, 0xFF0A0A0A},
  };
  GfxMatrix wide;
  gfx_matrix_perspective_fov_lh(&wide, 65 * 0.01745329f, 1.3333334f, 0.1f, 80);
  for (const Case &c : cases) {
    game_mode = c.mode;
    sky_type = c.sky;
    gfx_null_clear_calls();
    set_frame_view();
    draw_mesh(0, 0, 0, 0, 0, 0, 1, 0, 0);
    const GfxNullCall &call = gfx_null_calls().back();
    EXPECT_TRUE(call.fog_on);
    EXPECT_EQ(call.fog_colour, c.fog) << c.mode << " " << c.sky;
    EXPECT_EQ(call.fog_start, 5.0f);
    EXPECT_EQ(call.fog_end, 70.0f);
    expect_matrix_near(call.projection, wide, 1e-6f, "projection");
  }
}

TEST_F(Scene, ZoomNarrowsTheViewOnlyThroughAScopeAtTheEyes) {
  int me = persons_test::place(0, 0, 0);
  player_index = me;
  int sight = 0;  // a weapon with a simple sight (scope 1)
  while (sight < WEAPON_COUNT && weapon_specs[sight].scope != 1) sight++;
  ASSERT_LT(sight, WEAPON_COUNT);
  int plain = 1;  // a weapon without a scope
  while (plain < WEAPON_COUNT && weapon_specs[plain].scope != 0) plain++;
  ASSERT_LT(plain, WEAPON_COUNT);
  ASSERT_EQ(weapon_specs[2].scope, 2);
  struct Case { int weapon, zoom, eyes, player; float fov; } cases[] = {
    {2, 1, 1, 1, 15}, {sight, 1, 1, 1, 30}, {plain, 1, 1, 1, 65}, {2, 0, 1, 1, 65},
    {2, 1, 0, 1, 65},  // third-person view keeps the wide view
    {2, 1, 1, 0, 65},  // no player
  };
  for (const Case &c : cases) {
    humans[me].weapon[1] = (int8_t)c.weapon;
    zoom_on = c.zoom;
    first_person_view = c.eyes;
    player_index = c.player ? me : -1;
    EXPECT_EQ(view_field_degrees(), c.fov) << c.weapon << c.zoom << c.eyes << c.player;
    set_frame_view();
    GfxMatrix proj;
    gfx_get_transform(GFX_PROJECTION, &proj);
    EXPECT_NEAR(proj.m[1][1], 1.0f / std::tan(c.fov * 0.01745329f / 2), 1e-4f);
  }
}

TEST_F(Scene, ViewLooksAlongTheCameraHeadingAndPitchFromTheEye) {
  struct Case { float yaw, pitch, roll; } cases[] = {{0, 0, 0}, {1.2f, 0.3f, 0}, {-2.0245814f, 0.2094395f, 0}, {0.5f, -0.7f, 0.4f}};
  for (const Case &c : cases) {
    camera_pos[0] = -0.5f, camera_pos[1] = 5.8f, camera_pos[2] = 2.9f;
    camera_yaw = c.yaw, camera_pitch = c.pitch, camera_roll = c.roll;
    set_frame_view();
    GfxMatrix view;
    gfx_get_transform(GFX_VIEW, &view);
    // A heading h faces (sin h, 0, cos h); pitch is positive upward.
    GfxVec3 ahead = {camera_pos[0] + 3 * std::cos(c.pitch) * std::sin(c.yaw), camera_pos[1] + 3 * std::sin(c.pitch),
                     camera_pos[2] + 3 * std::cos(c.pitch) * std::cos(c.yaw)};
    GfxVec3 eye = gfx_vec3_transform_coord({camera_pos[0], camera_pos[1], camera_pos[2]}, &view);
    GfxVec3 a = gfx_vec3_transform_coord(ahead, &view);
    EXPECT_NEAR(eye.x, 0, 1e-4f); EXPECT_NEAR(eye.y, 0, 1e-4f); EXPECT_NEAR(eye.z, 0, 1e-4f);
    EXPECT_NEAR(a.x, 0, 1e-4f); EXPECT_NEAR(a.y, 0, 1e-4f); EXPECT_NEAR(a.z, 3, 1e-4f);
    // The world's up stays up on the screen (turned by the roll only).
    GfxVec3 above = gfx_vec3_transform_coord({camera_pos[0], camera_pos[1] + 1, camera_pos[2]}, &view);
    EXPECT_GT(above.y, 0) << c.yaw;
    EXPECT_NEAR(std::atan2(-above.x, above.y), c.roll, 1e-3f) << c.roll;
  }
}

TEST_F(Scene, EachModeDrawsItsPartsInOrderWithFogWhereItBelongs) {
  one_of_everything();
  struct Case { int mode, sky; const char *story; } cases[] = {
    {MODE_MISSION, 1,
     "sky clear-depth blocks+fog person+fog grenade+fog bullet+fog dropped+fog object+fog splat+fog particle+fog overlay"},
    // No sky: the clear colour stays behind the world.
    {MODE_MISSION, 0,
     "blocks+fog person+fog grenade+fog bullet+fog dropped+fog object+fog splat+fog particle+fog overlay"},
    // The title shows the sky whatever the sky type, without fog, and no grenades or objects.
    {MODE_TITLE, 0, "sky clear-depth blocks person bullet dropped splat particle overlay"},
    {MODE_MENU, 2, "blocks+fog person+fog overlay"},
    {MODE_BRIEFING, 2, "overlay"},
    {MODE_RESULT, 2, "overlay"},
  };
  for (const Case &c : cases) {
    game_mode = c.mode;
    sky_type = c.sky;
    frame();
    std::string story = frame_story(), want = c.story;
    if (c.mode != MODE_MISSION) {
      // The other screens draw their own overlays: only the 3-D part is this file's, and
      // no 3-D drawing may follow the screen format.
      auto cut = [](std::string s) {
        size_t at = s.find("overlay");
        s = at == std::string::npos ? s : s.substr(0, at);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
      };
      EXPECT_EQ(cut(story), cut(want)) << c.mode;
      std::string rest = story.substr(cut(story).size());
      EXPECT_TRUE(rest.empty() || rest == " overlay" || rest == "overlay") << c.mode << ": " << story;
      continue;
    }
    EXPECT_EQ(story, want) << c.mode;
    // The last thing drawn in a mission frame is the brightness overlay.
    const GfxNullCall &last = gfx_null_calls().back();
    EXPECT_EQ(last.kind, GFX_CALL_UP);
    EXPECT_EQ(last.format, GFX_FORMAT_SCREEN);
    EXPECT_EQ(last.screen[0].diffuse & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_FALSE(last.fog_on);
  }
  // Without blood no splat is drawn, in the title or the mission.
  settings.blood_enabled = 0;
  game_mode = MODE_MISSION;
  frame();
  EXPECT_EQ(frame_story().find("splat"), std::string::npos);
}

TEST_F(Scene, EveryModeEndsWithTheWhiteBrightnessOverlay) {
  one_of_everything();
  show_text(10, 10, 20, 20, "A", 255, 255, 255);
  age_text_entries();
  mode_timer = 10;
  // brightness x 5 keeps its low 8 bits: 60 gives 300, drawn with alpha 44.
  struct Level { int brightness; uint32_t alpha; } levels[] = {{0, 0}, {10, 50}, {51, 255}, {60, 44}};
  for (int mode : {MODE_TITLE, MODE_MENU, MODE_BRIEFING, MODE_RESULT, MODE_MISSION}) {
    for (const Level &l : levels) {
      game_mode = mode;
      settings.brightness = (uint8_t)l.brightness;
      frame();
      ASSERT_FALSE(gfx_null_calls().empty()) << mode;
      const GfxNullCall &last = gfx_null_calls().back();
      ASSERT_EQ(last.kind, GFX_CALL_UP) << mode;
      EXPECT_EQ(last.format, GFX_FORMAT_SCREEN) << mode;
      EXPECT_FALSE(last.fog_on) << mode;
      ASSERT_EQ(last.screen.size(), 4u) << mode;
      Rect r = rect_of(last);
      EXPECT_EQ(r.x1, 0) << mode;
      EXPECT_EQ(r.y1, 0) << mode;
      EXPECT_EQ(r.x2, 640) << mode;
      EXPECT_EQ(r.y2, 480) << mode;
      EXPECT_EQ(r.texture_slot, -1) << mode;
      for (const GfxVertexScreen &v : last.screen)
        EXPECT_EQ(v.diffuse, l.alpha << 24 | 0xFFFFFFu) << "mode " << mode << ", brightness " << l.brightness;
    }
  }
}

TEST_F(Scene, BlocksDrawOneBufferPerTextureSlotAtATenthScale) {
  uint8_t bytes[24 * 6 * 3] = {};
  int a = gfx_create_vertex_buffer(bytes, sizeof bytes), b = gfx_create_vertex_buffer(bytes, 24 * 6);
  block_vertex_buffer[0] = reinterpret_cast<void *>((intptr_t)a), texture_face_count[0] = 3;
  block_vertex_buffer[7] = reinterpret_cast<void *>((intptr_t)b), texture_face_count[7] = 1;
  draw_blocks();
  const auto &calls = gfx_null_calls();
  ASSERT_EQ(calls.size(), 2u);
  GfxMatrix tenth;
  gfx_matrix_scaling(&tenth, 0.1f, 0.1f, 0.1f);
  struct Want { int buffer, slot, triangles; } want[] = {{a, 0, 6}, {b, 7, 2}};
  for (int i = 0; i < 2; i++) {
    EXPECT_EQ(calls[i].buffer, want[i].buffer);
    EXPECT_EQ(slot_of_texture(calls[i].texture), want[i].slot);
    EXPECT_EQ(calls[i].primitive, GFX_TRIANGLE_LIST);
    EXPECT_EQ(calls[i].primitive_count, want[i].triangles);
    EXPECT_EQ(calls[i].first_vertex, 0);
    EXPECT_EQ(calls[i].format, GFX_FORMAT_PDT);
    expect_matrix_near(calls[i].world, tenth, 0, "world");
  }
}

TEST_F(Scene, LegMeshFollowsTheAnimationFrameThroughRunAndWalkCycles) {
  // The in-between slot of each key pair: walk 17/18..20/17 are 47..50, run 2/3..7/2 are 51..56.
  auto between = [](int a, int b) {
    const int walk[4] = {17, 18, 19, 20};
    for (int i = 0; i < 4; i++)
      if (walk[i] == a && walk[(i + 1) % 4] == b) return 47 + i;
    for (int i = 0; i < 6; i++)
      if (2 + i == a && 2 + (i + 1) % 6 == b) return 51 + i;
    return -1;
  };
  EXPECT_EQ(leg_frame_mesh[0], 1);  // standing
  for (int f = 2; f <= 12; f += 2) EXPECT_EQ(leg_frame_mesh[f], 2 + (f - 2) / 2) << f;
  for (int f = 14; f <= 20; f += 2) EXPECT_EQ(leg_frame_mesh[f], 17 + (f - 14) / 2) << f;
  // Each odd frame is the in-between leading into the next key frame of its cycle.
  for (int f = 1; f <= 11; f += 2) EXPECT_EQ(leg_frame_mesh[f], between(f == 1 ? 7 : leg_frame_mesh[f - 1], leg_frame_mesh[f + 1])) << f;
  for (int f = 13; f <= 19; f += 2) EXPECT_EQ(leg_frame_mesh[f], between(f == 13 ? 20 : leg_frame_mesh[f - 1], leg_frame_mesh[f + 1])) << f;

  first_person_view = 0;
  int p = persons_test::place(1, 0, 2, 0.3f);
  for (int f = -2; f <= 22; f++) {
    humans[p].anim_frame = (int8_t)f;
    gfx_null_clear_calls();
    draw_people();
    auto calls = subset_calls();
    bool valid = f >= 0 && f <= 20;
    ASSERT_EQ(calls.size(), valid ? 3u : 2u) << f;  // body, legs, arms (empty hands)
    if (valid) {
      EXPECT_EQ(slot_of_mesh(calls[1].mesh), leg_frame_mesh[f]) << f;
    }
  }
}

TEST_F(Scene, PersonIsPutTogetherFromBodyLegsArmsAndTheWeaponAtItsGrip) {
  first_person_view = 0;
  const int w = 9;  // a rifle
  const WeaponSpec &spec = weapon_specs[w];
  struct Case { float yaw, body_yaw, pitch, kick, tilt; } cases[] = {
    {PI / 2, PI / 2 - 0.4f, 0, 0, 0}, {0.7f, 1.1f, 0.3f, 0.05f, 0}, {0, 0, 0, 0, -PI / 2}, {-2.0f, -2.0f, -0.2f, 0.1f, -0.8f},
  };
  for (const Case &c : cases) {
    persons_test::reset_simulation();
    int p = persons_test::place(3, 1, -2, c.yaw, 1, 0);
    Human &h = humans[p];
    h.body_yaw = c.body_yaw, h.pitch = c.pitch, h.weapon_kick = c.kick, h.tilt = c.tilt;
    h.anim_frame = 4;
    h.weapon[1] = w;
    skin_texture_id[person_kinds[0].skin] = 23;
    gfx_null_clear_calls();
    draw_people();
    auto calls = subset_calls();
    ASSERT_EQ(calls.size(), 4u);
    const float aim = c.pitch + c.kick + c.tilt;
    // Upper body with the aim heading, legs with the walking heading, both laid over by tilt.
    EXPECT_EQ(slot_of_mesh(calls[0].mesh), person_kinds[0].upper_body_mesh);
    expect_matrix_near(calls[0].world, mesh_world(3, 0.98f, -2, c.tilt, c.yaw + PI, 0, 0.9f), 1e-5f, "body");
    EXPECT_EQ(slot_of_mesh(calls[1].mesh), 3);
    expect_matrix_near(calls[1].world, mesh_world(3, 1, -2, c.tilt, c.body_yaw + PI, 0, 0.9f), 1e-5f, "legs");
    EXPECT_EQ(slot_of_texture(calls[0].texture), 23);
    EXPECT_EQ(slot_of_texture(calls[2].texture), 23);
    // Arms at the shoulders, 1.6 up the tilted body: a body tilted by t leans its
    // shoulders forward along the heading by 1.6 sin(-t).
    float fwd = 1.6f * std::sin(-c.tilt), up = 1.6f * std::cos(c.tilt);
    float sx = 3 + fwd * std::sin(c.yaw), sy = 1 + up, sz = -2 + fwd * std::cos(c.yaw);
    EXPECT_EQ(slot_of_mesh(calls[2].mesh), spec.pose_mesh);
    expect_matrix_near(calls[2].world, mesh_world(sx, sy, sz, aim, c.yaw + PI, 0, 0.9f), 1e-5f, "arms");
    // The weapon's grip point turns with the aim, then with the body.
    float gx = spec.grip[0] * 0.01f, gy = spec.grip[1] * 0.01f, gz = spec.grip[2] * 0.01f;
    float a = c.pitch + c.kick;
    float ay = gy * std::cos(a) + gz * std::sin(a), az = gz * std::cos(a) - gy * std::sin(a);
    ay += 1.6f;
    float ty = ay * std::cos(c.tilt) + az * std::sin(c.tilt), tz = az * std::cos(c.tilt) - ay * std::sin(c.tilt);
    float wx = gx * std::cos(c.yaw) + tz * std::sin(c.yaw), wz = tz * std::cos(c.yaw) - gx * std::sin(c.yaw);
    EXPECT_EQ(slot_of_mesh(calls[3].mesh), spec.model_mesh);
    EXPECT_EQ(slot_of_texture(calls[3].texture), spec.model_texture);
    expect_matrix_near(calls[3].world, mesh_world(3 + wx, 1 + ty, -2 + wz, aim, c.yaw + PI, 0, spec.model_scale * 0.01f),
                       2e-5f, "weapon");
  }
}

TEST_F(Scene, OwnBodyAndSkinsFollowTheViewSwitches) {
  int me = persons_test::place(0, 0, 0);
  int kind = 1;  // a kind with another skin
  while (kind < PERSON_KIND_COUNT && person_kinds[kind].skin == person_kinds[0].skin) kind++;
  ASSERT_LT(kind, PERSON_KIND_COUNT);
  int other = persons_test::place(2, 0, 0, 0, 2, kind);
  player_index = me;
  humans[me].weapon[1] = 9;
  humans[other].weapon[1] = 0;
  skin_texture_id[person_kinds[0].skin] = 21;
  struct Case { int eyes, own_body; size_t own_parts; } cases[] = {{1, 0, 0}, {1, 1, 2}, {0, 0, 4}, {0, 1, 4}};
  for (const Case &c : cases) {
    first_person_view = c.eyes;
    show_own_body = c.own_body;
    gfx_null_clear_calls();
    draw_people();
    auto calls = subset_calls();
    ASSERT_EQ(calls.size(), c.own_parts + 3) << c.eyes << c.own_body;
    if (c.own_parts == 2) {
      EXPECT_EQ(slot_of_mesh(calls[0].mesh), weapon_specs[9].pose_mesh);
    }
    // The other person's skin has no texture this mission: the last one set stays.
    for (size_t i = c.own_parts; i < calls.size(); i++)
      EXPECT_EQ(slot_of_texture(calls[i].texture), c.own_parts ? weapon_specs[9].model_texture : -1);
  }
  // Records that name no person kind are left out.
  humans[other].kind = 60;
  first_person_view = 0;
  gfx_null_clear_calls();
  draw_people();
  EXPECT_EQ(subset_calls().size(), 4u);
}

TEST_F(Scene, BulletsGrenadesWeaponsAndObjectsAtTheirPlaces) {
  bullets[5] = {};
  bullets[5].x = 1, bullets[5].y = 2, bullets[5].z = 3, bullets[5].yaw = 0.4f, bullets[5].pitch = -0.1f, bullets[5].life = -3;
  projectiles[1].in_use = 1, projectiles[1].x = 4, projectiles[1].spin = 2.0f, projectiles[1].kind = WEAPON_LAUNCHER;
  dropped_weapons[0].weapon = 19, dropped_weapons[0].z = 6, dropped_weapons[0].facing = 0.8f;
  dropped_weapons[1].weapon = 23;  // outside the weapon table: left out
  dropped_weapons[2].weapon = -4;
  placed_objects[3].durability = -2, placed_objects[3].kind = 7, placed_objects[3].tumble = 0.3f, placed_objects[3].heading = 1.0f;
  placed_objects[4].durability = 9, placed_objects[4].kind = OBJECT_KIND_COUNT;  // no such kind
  draw_bullets();
  draw_grenades();
  draw_dropped_weapons();
  draw_objects();
  auto calls = subset_calls();
  ASSERT_EQ(calls.size(), 4u);
  const WeaponSpec &g = weapon_specs[WEAPON_GRENADE], &s = weapon_specs[19];
  struct Want { GfxMatrix world; int mesh, texture; } want[] = {
    {mesh_world(1, 2, 3, -0.1f, 0.4f + PI, 0, 0.1f), 12, 18},
    {mesh_world(4, 0, 0, 0, 2.0f, PI / 2, g.model_scale * 0.01f), g.model_mesh, g.model_texture},
    {mesh_world(0, 0, 6, 0, 0.8f, PI / 2, s.model_scale * 0.01f), s.model_mesh, s.model_texture},
    {mesh_world(0, 0, 0, 0.3f, 1.0f, 0, 0.5f), object_kinds[7].mesh, object_kinds[7].texture},
  };
  for (int i = 0; i < 4; i++) {
    expect_matrix_near(calls[i].world, want[i].world, 1e-5f, std::to_string(i));
    EXPECT_EQ(slot_of_mesh(calls[i].mesh), want[i].mesh) << i;
    EXPECT_EQ(slot_of_texture(calls[i].texture), want[i].texture) << i;
  }
}

TEST_F(Scene, WallSplatIsAQuadAcrossItsAxesWithItsAlpha) {
  const float at[3] = {1, 2, 3}, n[3] = {0, 0, -1};
  place_wall_splat(at, nullptr, n, 0, 0.4f, 0, 120, 0, TEX_BLOOD, 50, 50);
  const WallSplat &w = wall_splats[0];
  draw_wall_splats();
  ASSERT_EQ(gfx_null_calls().size(), 1u);
  const GfxNullCall &c = gfx_null_calls()[0];
  EXPECT_EQ(c.primitive, GFX_TRIANGLE_FAN);
  EXPECT_EQ(c.primitive_count, 2);
  EXPECT_EQ(slot_of_texture(c.texture), TEX_BLOOD);
  ASSERT_EQ(c.pdt.size(), 4u);
  const float sign[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}, uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int i = 0; i < 4; i++) {
    EXPECT_FLOAT_EQ(c.pdt[i].x, 0.4f * (sign[i][0] * w.axis_u[0] + sign[i][1] * w.axis_v[0]));
    EXPECT_FLOAT_EQ(c.pdt[i].y, 0.4f * (sign[i][0] * w.axis_u[1] + sign[i][1] * w.axis_v[1]));
    EXPECT_FLOAT_EQ(c.pdt[i].z, 0.4f * (sign[i][0] * w.axis_u[2] + sign[i][1] * w.axis_v[2]));
    EXPECT_EQ(c.pdt[i].u, uv[i][0]);
    EXPECT_EQ(c.pdt[i].v, uv[i][1]);
    EXPECT_EQ(c.pdt[i].diffuse, 0x78FFFFFFu);
  }
  EXPECT_EQ(c.world.m[3][0], 1);
  EXPECT_EQ(c.world.m[3][1], 2);
  EXPECT_EQ(c.world.m[3][2], 3);
  settings.blood_enabled = 0;
  gfx_null_clear_calls();
  draw_wall_splats();
  EXPECT_TRUE(gfx_null_calls().empty());
}

TEST_F(Scene, ParticlesAreSortedFarToNearAndThoseBehindTheEyeLeftOut) {
  // The camera at (0, 0, 1) faces +z: a particle's depth is z - 1.
  camera_pos[2] = 1;
  struct P { int slot; float z; } ps[] = {
    {0, 4}, {1, 1},        // depth 3, and exactly at the eye's depth: still drawn
    {2, 0.999f},           // just behind: not drawn
    {5, 9}, {6, 4}, {9, -5},  // slot 6 ties slot 0: the first one first
  };
  for (const P &p : ps) particles[p.slot].life = 10, particles[p.slot].z = p.z;
  sort_particles();
  const int want[] = {5, 0, 6, 1, -1};
  for (int i = 0; i < 5; i++) EXPECT_EQ(particle_order[i], want[i]) << i;
  // Turned to face +x from (1, 0, 0), the depth runs along x instead.
  memset(particles, 0, sizeof particles);
  camera_pos[0] = 1, camera_pos[2] = 0;
  camera_yaw = PI / 2;
  particles[3].life = particles[4].life = particles[8].life = 1;
  particles[3].x = 3, particles[3].z = 5;   // depth 2
  particles[4].x = 6, particles[4].z = -4;  // depth 5
  particles[8].x = -2;                      // behind
  sort_particles();
  EXPECT_EQ(particle_order[0], 4);
  EXPECT_EQ(particle_order[1], 3);
  EXPECT_EQ(particle_order[2], -1);
  // A full table fills the order with no end marker.
  camera_pos[0] = 0, camera_yaw = 0;
  for (int i = 0; i < PARTICLE_COUNT; i++) particles[i].life = 1, particles[i].x = 0, particles[i].z = 2.0f + (float)(i % 7);
  sort_particles();
  float last = 1e9f;
  for (int i = 0; i < PARTICLE_ORDER_SIZE; i++) {
    ASSERT_GE(particle_order[i], 0);
    float d = particles[particle_order[i]].z;
    EXPECT_LE(d, last);
    last = d;
  }
}

TEST_F(Scene, ParticleBillboardsFaceTheEyeWithTheirGreyAndAlpha) {
  camera_pos[0] = 0.5f, camera_pos[1] = 1.5f, camera_pos[2] = -2;
  camera_yaw = 0.6f, camera_pitch = -0.3f, camera_roll = 0.2f;
  spawn_particle(2, 0.5f, 3, 0.7f, 0.25f, 40, 180, 0, 0, 0, 0, 0, 0, 0, 0, 10, TEX_SMOKE);
  spawn_particle(1, 1.0f, 4, 0.0f, 0.5f, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 10, TEX_SMOKE);
  spawn_particle(3, 1.0f, 1, 0.0f, 0.5f, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 10, TEX_BLOOD);
  set_frame_view();
  gfx_null_clear_calls();
  draw_particles();
  const auto &calls = gfx_null_calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(slot_of_texture(calls[0].texture), TEX_SMOKE);
  for (const GfxNullCall &c : calls) {
    ASSERT_EQ(c.pdt.size(), 4u);
    EXPECT_EQ(c.format, GFX_FORMAT_PDT);
    GfxMatrix wv;
    gfx_matrix_multiply(&wv, &c.world, &c.view);
    GfxVec3 v[4];
    for (int i = 0; i < 4; i++) v[i] = gfx_vec3_transform_coord({c.pdt[i].x, c.pdt[i].y, c.pdt[i].z}, &wv);
    // All four corners at one depth: the quad faces the eye; its edge is 2 x size.
    for (int i = 1; i < 4; i++) EXPECT_NEAR(v[i].z, v[0].z, 1e-4f);
    float h = c.pdt[0].x;
    EXPECT_NEAR(std::hypot(v[1].x - v[0].x, v[1].y - v[0].y), 2 * h, 1e-4f);
  }
  // The smoke puff: grey 255 - 40 under alpha 180, corners and texture coordinates.
  const GfxNullCall *smoke = nullptr;
  for (const GfxNullCall &c : calls)
    if (c.pdt[0].diffuse == 0xB4D7D7D7u) smoke = &c;
  ASSERT_NE(smoke, nullptr);
  const float corner[4][4] = {{0.25f, 0.25f, 1, 0}, {0.25f, -0.25f, 1, 1}, {-0.25f, -0.25f, 0, 1}, {-0.25f, 0.25f, 0, 0}};
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(smoke->pdt[i].x, corner[i][0]);
    EXPECT_EQ(smoke->pdt[i].y, corner[i][1]);
    EXPECT_EQ(smoke->pdt[i].z, 0.0f);
    EXPECT_EQ(smoke->pdt[i].u, corner[i][2]);
    EXPECT_EQ(smoke->pdt[i].v, corner[i][3]);
  }
  EXPECT_NEAR(smoke->world.m[3][0], 2, 1e-5f);
  EXPECT_NEAR(smoke->world.m[3][1], 0.5f, 1e-5f);
  EXPECT_NEAR(smoke->world.m[3][2], 3, 1e-5f);
}

TEST_F(Scene, MissionOverlaysComeInTheirOrderWithTheirAlphas) {
  int me = persons_test::place(0, 0, 0);
  player_index = me;
  humans[me].weapon[1] = 2;  // scoped rifle
  humans[me].hit_from = 45;
  dark_tint = 1;
  zoom_on = 1;
  first_person_view = 1;
  mode_timer = 100;      // still fading in
  mission_result = 2;    // and already fading out
  settings.brightness = 60;  // 300: the low 8 bits give 44
  show_text(10, 10, 20, 20, "A", 255, 255, 255);
  age_text_entries();
  gfx_set_vertex_format(GFX_FORMAT_SCREEN);
  gfx_null_clear_calls();
  draw_mission_overlays();
  draw_brightness();
  auto calls = view_overlays(10, 10);
  ASSERT_EQ(calls.size(), 7u);
  struct Want { float x1, y1, x2, y2; uint32_t argb; int texture; } want[] = {
    {0, 0, 640, 480, 0x3C000014, -1},   // dark tint
    {0, 0, 640, 480, 0xFFFFFFFF, 10},   // scope picture
    {0, 0, 640, 480, 0xC8FF0000, -1},   // hit flash
    {0, 0, 640, 480, 0x9B000000, -1},   // fade-in: 255 - 100
    {0, 0, 640, 480, 0x64000000, -1},   // fade-out: 100
    {10, 10, 30, 30, 0x08FFFFFF, TEXTURE_FONT},  // the text entry at age 1
    {0, 0, 640, 480, 0x2CFFFFFF, -1},   // brightness
  };
  for (int i = 0; i < 7; i++) {
    Rect r = rect_of(calls[i]);
    EXPECT_EQ(r.x1, want[i].x1) << i;
    EXPECT_EQ(r.y1, want[i].y1) << i;
    EXPECT_EQ(r.x2, want[i].x2) << i;
    EXPECT_EQ(r.y2, want[i].y2) << i;
    EXPECT_EQ(r.argb, want[i].argb) << i;
    EXPECT_EQ(r.texture_slot, want[i].texture) << i;
  }
  EXPECT_EQ(humans[me].hit_from, -180);
  // The flash shows once per hit however many hits came in one frame; none while dead
  // or dying at health 0, and no fades once they are over.
  mode_timer = 300, mission_result = 0, dark_tint = 0, zoom_on = 0;
  clear_text_entries();
  struct Flash { int16_t hit_from, health; size_t overlays; } flashes[] = {{-180, 100, 0}, {90, 100, 1}, {90, 0, 0}};
  for (const Flash &f : flashes) {
    humans[me].hit_from = f.hit_from;
    humans[me].health = f.health;
    gfx_null_clear_calls();
    draw_mission_overlays();
    EXPECT_EQ(view_overlays().size(), f.overlays) << f.hit_from << " " << f.health;
  }
}

TEST_F(Scene, WallProbesBlackOutTheSideOfTheScreenInsideABlock) {
  // A ceiling slab whose underside is 0.03 above the eye, and a wall 0.03 to its left;
  // the probes reach 0.12 x sin 25 degrees = 0.05 up and sideways.
  persons_test::add_box(-10, 2.03f, -10, 10, 3, 10);
  persons_test::add_box(-10.0f, 0, -10, -0.03f, 3, 10);
  persons_test::finish_world();
  int me = persons_test::place(0, 0, 0);
  player_index = me;
  camera_pos[1] = 2.0f;
  camera_yaw = 0;  // facing +z: left is -x
  struct Case { float x, y; uint8_t state; std::vector<std::array<float, 4>> rects; } cases[] = {
    {3, 2.0f, HUMAN_READY, {{0, 0, 640, 250}}},                       // ceiling only
    {0, 1.0f, HUMAN_READY, {{0, 0, 335, 480}}},                       // wall only
    {0, 2.0f, HUMAN_READY, {{0, 0, 640, 250}, {0, 0, 335, 480}}},     // both
    {0, 2.0f, HUMAN_DEAD, {}},                                        // the dead see through
    {3, 1.0f, HUMAN_READY, {}},
  };
  for (const Case &c : cases) {
    camera_pos[0] = c.x, camera_pos[1] = c.y;
    humans[me].state = c.state;
    humans[me].hit_from = -180;
    gfx_set_vertex_format(GFX_FORMAT_SCREEN);
    gfx_null_clear_calls();
    draw_mission_overlays();
    auto calls = view_overlays();
    ASSERT_EQ(calls.size(), c.rects.size()) << c.x << " " << c.y;
    for (size_t i = 0; i < calls.size(); i++) {
      Rect r = rect_of(calls[i]);
      EXPECT_EQ(r.x1, c.rects[i][0]); EXPECT_EQ(r.y1, c.rects[i][1]);
      EXPECT_EQ(r.x2, c.rects[i][2]); EXPECT_EQ(r.y2, c.rects[i][3]);
      EXPECT_EQ(r.argb, 0xFF000000u);
    }
  }
}

TEST_F(Scene, RotateEulerYxzUndoesTheCameraTurn) {
  // vec3_rotate_euler turns by roll, pitch, yaw; the yxz form with the negated angles in
  // reverse order brings the vector back.
  struct Case { float x, y, z, roll, pitch, yaw; } cases[] = {
    {0, 0, 1, 0.2f, 0.3f, 1.1f}, {1, 2, 3, -0.5f, 0.9f, -2.5f}, {0, 0, 0, 1, 1, 1}, {0, 1, 0, 0, 0, 3},
  };
  for (const Case &c : cases) {
    Vec3 v = {c.x, c.y, c.z};
    vec3_rotate_euler(&v, c.roll, c.pitch, c.yaw);
    vec3_rotate_euler_yxz(&v, -c.yaw, -c.pitch, -c.roll);
    EXPECT_NEAR(v.x, c.x, 1e-5f); EXPECT_NEAR(v.y, c.y, 1e-5f); EXPECT_NEAR(v.z, c.z, 1e-5f);
  }
  // The first step turns in the x-z plane: +z by a quarter turn becomes +x.
  Vec3 v = {0, 0, 1};
  vec3_rotate_euler_yxz(&v, PI / 2, 0, 0);
  EXPECT_NEAR(v.x, 1, 1e-6f); EXPECT_NEAR(v.z, 0, 1e-6f);
}
