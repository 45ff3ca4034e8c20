// The device with its fallbacks and error boxes, the texture and mesh slots, the
// in-between meshes, the drawing primitives and the frame skeleton, on the null body.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fixtures/gfx_files.h"
#include "gfx/gfx.h"
#include "gfx/null/gfx_null.h"
#include "platform/headless/headless.h"
#include "resources/device.h"
#include "resources/resources.h"

namespace {

// Each test starts from a reset headless platform and null graphics body with every texture, mesh,
// subset and font slot zeroed, so no handle from an earlier test survives in the slot tables;
// TearDown releases meshes and the font before the device.
class Resources : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_reset();
    gfx_null_reset();
    for (int32_t &t : texture_table) t = 0;
    for (int i = 0; i < MESH_SLOT_COUNT; i++) mesh_table[i] = mesh_subsets[i] = 0;
    font_table[0] = 0;
  }
  void TearDown() override {
    release_meshes();
    release_font();
    release_device();
  }
};

// Filters the null body's call log down to one kind, keeping the recorded order; the copies stay
// valid after gfx_null_clear_calls empties the log.
std::vector<GfxNullCall> calls_of(GfxNullCallKind kind) {
  std::vector<GfxNullCall> out;
  for (const GfxNullCall &c : gfx_null_calls())
    if (c.kind == kind) out.push_back(c);
  return out;
}

// A leg mesh of three vertices whose positions are shifted by d, two materials.
std::string key_mesh(float d, float u) {
  // Vertices come out as (d,0,0), (1+d,2d,0), (1,1,-d) and (0,1+3d,0), with u on the first two;
  // face 0 uses material 0 and face 1 material 1, so the mesh has two subsets.
  char buf[768];
  snprintf(buf, sizeof buf,
           "xof 0302txt 0032\nFrame Legs { Mesh {\n 4; %g;%g;%g;, %g;%g;%g;, %g;%g;%g;, %g;%g;%g;;\n"
           " 2; 3;0,1,2;, 3;0,2,3;;\n"
           " MeshMaterialList { 2; 2; 0, 1;; Material {1;1;1;1;; 0; 0;0;0;; 0;0;0;;} Material {1;1;1;1;; 0; 0;0;0;; 0;0;0;;} }\n"
           " MeshTextureCoords { 4; %g;0;, %g;1;, 0;1;, 0;0;; } } }\n",
           d, 0.0f, 0.0f, 1.0f + d, 2 * d, 0.0f, 1.0f, 1.0f, -d, 0.0f, 1.0f + 3 * d, 0.0f, u, u);
  return buf;
}

}  // namespace

TEST_F(Resources, DeviceFallsBackToSoftwareVertexWorkThenToTheSoftwareRasteriser) {
  // The failing mask turns device kinds off one after another: mask 1 leaves kind 1, mask 3 leaves
  // kind 2, and mask 7 leaves none, so create_device fails with kind -1 and one message box.
  struct Case { int failing; bool made; int kind; } cases[] = {{0, true, 0}, {1, true, 1}, {3, true, 2}, {7, false, -1}};
  for (const Case &c : cases) {
    // Called again for each case so that message boxes and the fixed-state count belong to this
    // case alone.
    SetUp();
    gfx_null_fail_device_kinds(c.failing);
    EXPECT_EQ(create_device(), c.made) << c.failing;
    EXPECT_EQ(gfx_null_device_kind(), c.kind) << c.failing;
    if (c.made) {
      EXPECT_TRUE(headless_message_boxes().empty());
      EXPECT_EQ(gfx_null_fixed_state_count(), 1);
    } else {
      ASSERT_EQ(headless_message_boxes().size(), 1u);
      EXPECT_EQ(headless_message_boxes()[0].caption, "ERROR");
      EXPECT_EQ(headless_message_boxes()[0].text, "Direct3Dの初期化に失敗しました");
    }
    // Released each round so the next case creates its device from nothing.
    release_device();
  }
}

TEST_F(Resources, NoGraphicsSystemShowsTheCreationError) {
  // Failing creation gives a different text from failing every device kind.
  gfx_null_fail_create(true);
  EXPECT_FALSE(create_device());
  ASSERT_EQ(headless_message_boxes().size(), 1u);
  EXPECT_EQ(headless_message_boxes()[0].caption, "ERROR");
  EXPECT_EQ(headless_message_boxes()[0].text, "Direct3Dの作成に失敗しました");
}

TEST_F(Resources, TextureSlotsFillFromTheirFilesWithFullChainsAndTheFontWithOneLevel) {
  fixture::ScratchDir scratch;
  // A 16 x 8 picture with a full chain gives 5 levels: 16x8, 8x4, 4x2, 2x1, 1x1.
  std::vector<uint32_t> px(16 * 8, 0xFF808080);
  ASSERT_TRUE(fixture::write_file("vond/scope.dds", fixture::dds_argb(16, 8, px)));
  ASSERT_TRUE(fixture::write_file("vond/char.dds", fixture::dds_argb(16, 8, px)));
  ASSERT_TRUE(fixture::write_file("vond/model/weapon/psg1.bmp", fixture::bmp(2, 2, 24, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}})));
  ASSERT_TRUE(fixture::write_file("vond/smoke.dds", {'D', 'D', 'S', ' ', 0}));  // broken
  ASSERT_TRUE(create_device());
  int w, h, levels;
  // Slot 10 is scope.dds, slot 30 the font with one level, and slot 11 the 2 x 2 bitmap whose full
  // chain is 2x2 and 1x1, so 2 levels.
  ASSERT_TRUE(gfx_texture_info(texture_table[10], &w, &h, &levels));
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 8);
  EXPECT_EQ(levels, 5);
  ASSERT_TRUE(gfx_texture_info(texture_table[30], &w, &h, &levels));
  EXPECT_EQ(levels, 1);
  ASSERT_TRUE(gfx_texture_info(texture_table[11], &w, &h, &levels));
  EXPECT_EQ(levels, 2);
  // Missing and broken files leave their slots empty, silently.
  EXPECT_EQ(texture_table[12], 0);
  EXPECT_EQ(texture_table[13], 0);
  EXPECT_TRUE(headless_message_boxes().empty());
  EXPECT_EQ(gfx_null_live_textures(), 3);
  // A refill releases what the slot held; release_device empties every slot.
  ASSERT_TRUE(load_texture(0, "vond/scope.dds", 4));
  ASSERT_TRUE(load_texture(0, "vond/scope.dds", 4));
  EXPECT_EQ(gfx_null_live_textures(), 4);
  release_device();
  for (int32_t t : texture_table) EXPECT_EQ(t, 0);
}

// walk01 lands in slot 17, walk02 in slot 18, and their in-between in slot 47 with both subsets.
TEST_F(Resources, InBetweenSlot47IsExactlyHalfwayBetweenWalk01AndWalk02) {
  fixture::ScratchDir scratch;
  ASSERT_TRUE(fixture::write_text("vond/model/walk01.x", key_mesh(0.0f, 0.25f)));
  ASSERT_TRUE(fixture::write_text("vond/model/walk02.x", key_mesh(0.5f, 0.75f)));
  ASSERT_TRUE(create_device());
  load_shared_meshes();
  ASSERT_NE(mesh_table[17], 0);
  ASSERT_NE(mesh_table[18], 0);
  ASSERT_NE(mesh_table[47], 0);
  EXPECT_EQ(mesh_subsets[47], 2);
  ASSERT_EQ(gfx_mesh_vertex_count(mesh_table[47]), 4);
  GfxVertexPT *a = gfx_lock_mesh(mesh_table[17]);
  GfxVertexPT *b = gfx_lock_mesh(mesh_table[18]);
  GfxVertexPT *mid = gfx_lock_mesh(mesh_table[47]);
  for (int i = 0; i < 4; i++) {
    EXPECT_FLOAT_EQ(mid[i].x, (a[i].x + b[i].x) / 2) << i;
    EXPECT_FLOAT_EQ(mid[i].y, (a[i].y + b[i].y) / 2) << i;
    EXPECT_FLOAT_EQ(mid[i].z, (a[i].z + b[i].z) / 2) << i;
    EXPECT_FLOAT_EQ(mid[i].u, a[i].u) << i;  // texture coordinates of the first key
    EXPECT_FLOAT_EQ(mid[i].v, a[i].v) << i;
  }
  // Vertex 1 has y = 2d: 0 in the first key and 1 in the second, so the midpoint is 0.5.
  EXPECT_FLOAT_EQ(mid[1].y, 0.5f);
  // The other cycles lack their key meshes: their slots stay empty, without a message.
  EXPECT_EQ(mesh_table[48], 0);
  EXPECT_EQ(mesh_table[50], 0);
  EXPECT_EQ(mesh_table[51], 0);
  EXPECT_TRUE(headless_message_boxes().empty());
  release_meshes();
  EXPECT_EQ(gfx_null_live_meshes(), 0);
}

// a.x has four vertices and b.x three at (2,2,2); blended at 0.5, vertex 0 gives x = (0+2)/2 = 1,
// while vertex 3 exists only in a.x and keeps its y of 1.
TEST_F(Resources, InBetweenOfKeysWithDifferentLengthsBlendsOnlyWhatBothHave) {
  fixture::ScratchDir scratch;
  ASSERT_TRUE(fixture::write_text("a.x", key_mesh(0.0f, 0.0f)));
  ASSERT_TRUE(fixture::write_text("b.x", "xof 0302txt 0032\nMesh { 3; 2;2;2;, 2;2;2;, 2;2;2;; 1; 3;0,1,2;; }"));
  ASSERT_TRUE(create_device());
  ASSERT_TRUE(load_mesh("a.x", 2, GFX_FORMAT_PT));
  ASSERT_TRUE(load_mesh("b.x", 3, GFX_FORMAT_PT));
  build_inbetween(2, 3, 51, 0.5f);
  GfxVertexPT *mid = gfx_lock_mesh(mesh_table[51]);
  ASSERT_NE(mid, nullptr);
  EXPECT_FLOAT_EQ(mid[0].x, 1.0f);
  EXPECT_FLOAT_EQ(mid[3].y, 1.0f);  // the fourth vertex kept as the first key has it
}

TEST_F(Resources, DrawMeshScalesRotatesThenMovesAndDrawsEverySubset) {
  fixture::ScratchDir scratch;
  ASSERT_TRUE(fixture::write_text("m.x", key_mesh(0.0f, 0.0f)));
  ASSERT_TRUE(fixture::write_file("t.bmp", fixture::bmp(1, 1, 24, {{1, 2, 3}})));
  ASSERT_TRUE(create_device());
  ASSERT_TRUE(load_mesh("m.x", 12, GFX_FORMAT_PT));
  ASSERT_TRUE(load_texture(18, "t.bmp", 1));
  gfx_null_clear_calls();
  // The local point (1,0,0) is scaled by 2 to (2,0,0), turned a quarter turn by the fifth argument
  // to (0,0,-2), then moved by x = 5 to (5,0,-2), which the checks below read back through the
  // first subset's world matrix.
  draw_mesh(5, 0, 0, 0, 1.5707963f, 0, 2.0f, 18, 12);
  auto subsets = calls_of(GFX_CALL_SUBSET);
  ASSERT_EQ(subsets.size(), 2u);
  EXPECT_EQ(subsets[0].subset, 0);
  EXPECT_EQ(subsets[1].subset, 1);
  EXPECT_EQ(subsets[0].texture, texture_table[18]);
  GfxVec3 p = gfx_vec3_transform_coord({1, 0, 0}, &subsets[0].world);
  EXPECT_NEAR(p.x, 5.0f, 1e-5f);
  EXPECT_NEAR(p.z, -2.0f, 1e-5f);
  // Untextured keeps the texture set before; an empty slot draws nothing.
  gfx_set_texture(0);
  draw_mesh_untextured(0, 0, 0, 0, 0, 0, 1.0f, 12);
  EXPECT_EQ(gfx_null_calls().back().texture, 0);
  gfx_null_clear_calls();
  // Slot 13 was never loaded and slot 99 holds nothing either; neither call records a subset.
  draw_mesh(0, 0, 0, 0, 0, 0, 1.0f, 18, 13);
  draw_mesh(0, 0, 0, 0, 0, 0, 1.0f, 18, 99);
  EXPECT_TRUE(calls_of(GFX_CALL_SUBSET).empty());
}

TEST_F(Resources, ScreenPrimitivesAreFansOfFourCornersAndOneLine) {
  ASSERT_TRUE(create_device());
  texture_table[31] = 7;  // any handle: the rectangle only names it
  gfx_set_vertex_format(GFX_FORMAT_SCREEN);
  gfx_null_clear_calls();
  // Colour 1,2,3 with alpha 128 packs to 0x80010203; the four corners run from the top right
  // clockwise, with u and v at 0 or 1.
  fill_rect(10, 20, 110, 70, 1, 2, 3, 128);
  // Alpha 200 becomes 0xC8 over white.
  draw_textured_rect(0, 0, 640, 480, 200, 31);
  // The line takes its packed colour unchanged, as a one-segment strip.
  draw_line(1, 2, 3, 4, 0x80FF0000);
  const auto &c = gfx_null_calls();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].primitive, GFX_TRIANGLE_FAN);
  EXPECT_EQ(c[0].primitive_count, 2);
  EXPECT_EQ(c[0].texture, 0);
  ASSERT_EQ(c[0].screen.size(), 4u);
  const float corners[4][4] = {{110, 20, 1, 0}, {110, 70, 1, 1}, {10, 70, 0, 1}, {10, 20, 0, 0}};
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(c[0].screen[i].x, corners[i][0]);
    EXPECT_EQ(c[0].screen[i].y, corners[i][1]);
    EXPECT_EQ(c[0].screen[i].u, corners[i][2]);
    EXPECT_EQ(c[0].screen[i].v, corners[i][3]);
    EXPECT_EQ(c[0].screen[i].z, 0.0f);
    EXPECT_EQ(c[0].screen[i].rhw, 1.0f);
    EXPECT_EQ(c[0].screen[i].diffuse, 0x80010203u);
  }
  EXPECT_EQ(c[1].texture, 7);
  EXPECT_EQ(c[1].screen[0].diffuse, 0xC8FFFFFFu);
  EXPECT_EQ(c[2].primitive, GFX_LINE_STRIP);
  EXPECT_EQ(c[2].primitive_count, 1);
  EXPECT_EQ(c[2].texture, 0);
  ASSERT_EQ(c[2].screen.size(), 2u);
  EXPECT_EQ(c[2].screen[1].x, 3.0f);
  EXPECT_EQ(c[2].screen[1].diffuse, 0x80FF0000u);
  // Emptied so that when TearDown releases the device, the slot does not hold the handle 7, which
  // the null body never created.
  texture_table[31] = 0;
}

TEST_F(Resources, FrameClearsBeginsEndsAndPresents) {
  ASSERT_TRUE(create_device());
  gfx_null_clear_calls();
  // A frame is a clear of target and depth to 0xFF0F0F0F at depth 1, a begin, whatever the scene
  // draws, an end and a present.
  draw_frame();
  const auto &c = gfx_null_calls();
  ASSERT_GE(c.size(), 4u);
  EXPECT_EQ(c.front().kind, GFX_CALL_CLEAR);
  EXPECT_EQ(c.front().colour, 0xFF0F0F0Fu);
  EXPECT_EQ(c.front().flags, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER);
  EXPECT_EQ(c.front().z, 1.0f);
  EXPECT_EQ(c[1].kind, GFX_CALL_BEGIN);
  EXPECT_EQ(c[c.size() - 2].kind, GFX_CALL_END);
  EXPECT_EQ(c.back().kind, GFX_CALL_PRESENT);
}

TEST_F(Resources, LostDeviceIsResetAndAFailedResetIsReportedAndRetried) {
  ASSERT_TRUE(create_device());
  // One reset and a second application of the fixed states bring a lost device back without a
  // message.
  gfx_null_lose_device(1);
  draw_frame();
  EXPECT_EQ(calls_of(GFX_CALL_RESET).size(), 1u);
  EXPECT_TRUE(headless_message_boxes().empty());
  EXPECT_EQ(gfx_null_fixed_state_count(), 2);  // states applied again after the reset

  gfx_null_clear_calls();
  gfx_null_lose_device(2);
  // A failed reset shows one box and leaves the device lost, so the next frame resets again.
  gfx_null_fail_reset(true);
  draw_frame();
  ASSERT_EQ(headless_message_boxes().size(), 1u);
  EXPECT_EQ(headless_message_boxes()[0].caption, "ERROR");
  EXPECT_EQ(headless_message_boxes()[0].text, "Resetに失敗しました");
  gfx_null_fail_reset(false);
  draw_frame();  // the next frame tries again and recovers
  EXPECT_EQ(calls_of(GFX_CALL_RESET).size(), 2u);
  EXPECT_EQ(headless_message_boxes().size(), 1u);
  // Once recovered, further frames make no reset, so the count stays at 2.
  draw_frame();
  EXPECT_EQ(calls_of(GFX_CALL_RESET).size(), 2u);
}

TEST_F(Resources, FontSlotHoldsAFontOfTheAskedHeight) {
  ASSERT_TRUE(create_device());
  ASSERT_TRUE(create_font(0, 18));
  EXPECT_EQ(gfx_null_font_height(font_table[0]), 18);
  // Slot 1 is refused; only slot 0 takes a font here.
  EXPECT_FALSE(create_font(1, 18));
  release_font();
  EXPECT_EQ(font_table[0], 0);
}
