#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/headless/headless.h"
#include "shell/frame_loop.h"
#include "world/block_map.h"
#include "world/collision.h"
#include "world_fixture.h"

namespace {

std::string temp_folder() {
  std::string dir = testing::TempDir();
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

int load_bytes(const std::vector<uint8_t> &bytes) {
  std::string folder = temp_folder();
  write_file(folder + "test_map.bd1", bytes);
  load_block_map(folder.c_str(), "test_map.bd1");
  return block_count;
}

TEST(BlockMapFile, ReadsNamesCountAndRecordsFieldByField) {
  headless_reset();
  MapBlock b = box_block(-1, 0, -2, 3, 4, 5, 7);
  b.face_texture[2] = -1;
  b.reserved = 0x12345678;
  blocks[100].reserved = 99;
  ASSERT_EQ(load_bytes(bd1_bytes({"concrete.bmp", "", "brick.bmp"}, 1, {b})), 1);
  EXPECT_STREQ(block_texture_name[0], "concrete.bmp");
  EXPECT_STREQ(block_texture_name[1], "");
  EXPECT_STREQ(block_texture_name[2], "brick.bmp");
  EXPECT_EQ(0, std::memcmp(&blocks[0], &b, sizeof b));  // reserved is kept as read
  EXPECT_EQ(blocks[100].reserved, 0);                   // every slot's reserved is cleared
  EXPECT_TRUE(headless_message_boxes().empty());
}

TEST(BlockMapFile, CountsAreClampedAndShortFilesKeepWholeRecords) {
  headless_reset();
  MapBlock b = box_block(0, 0, 0, 1, 1, 1);
  struct Case { int16_t declared; int written; size_t cut; int loaded; } cases[] = {
      {200, 200, 0, 160},  // above the table: the first 160
      {160, 160, 0, 160},
      {-5, 3, 0, 0},       // negative: no blocks
      {5, 3, 0, 3},        // the file ends early: what is there
      {5, 4, 100, 3},      // a torn last record does not count
      {3, 3, 312 + 2 * 316 + 1, 0},  // file cut inside the names area: no count
  };
  for (const Case &c : cases) {
    auto bytes = bd1_bytes({"a.bmp"}, c.declared, std::vector<MapBlock>(c.written, b));
    if (c.cut == 100) bytes.resize(bytes.size() - 100);
    if (c.cut > 100) bytes.resize(200);
    EXPECT_EQ(load_bytes(bytes), c.loaded) << c.declared << " " << c.written;
  }
  EXPECT_TRUE(headless_message_boxes().empty());
}

TEST(BlockMapFile, MissingFileShowsTheErrorAndStopsTheRun) {
  headless_reset();
  use_blocks({box_block(0, 0, 0, 1, 1, 1)});
  running = 1;
  load_block_map(temp_folder().c_str(), "no_such_map.bd1");
  ASSERT_EQ(headless_message_boxes().size(), 1u);
  EXPECT_EQ(headless_message_boxes()[0].caption, "error");
  EXPECT_EQ(headless_message_boxes()[0].text, "block vond open failed");
  EXPECT_EQ(running, 0);
  EXPECT_EQ(block_count, 1);  // the old map stays
}

TEST(BlockGeometry, BoxFacesHaveOutwardNormalsCentresAndPlanes) {
  use_blocks({box_block(1, 2, 3, 5, 8, 13)});
  const float want_normal[6][3] = {{0, -1, 0}, {0, 1, 0}, {-1, 0, 0},
                                   {0, 0, 1},  {1, 0, 0}, {0, 0, -1}};
  const float want_center[6][3] = {{3, 2, 8},  {3, 8, 8}, {1, 5, 8},
                                   {3, 5, 13}, {5, 5, 8}, {3, 5, 3}};
  for (int f = 0; f < 6; f++) {
    for (int a = 0; a < 3; a++) {
      EXPECT_FLOAT_EQ(face_normal[0][f][a], want_normal[f][a]) << f;
      EXPECT_NEAR(face_center[0][f][a], want_center[f][a], 1e-5) << f;
      EXPECT_EQ(face_plane[0][f][a], face_normal[0][f][a]);
    }
    float d = -(face_center[0][f][0] * face_normal[0][f][0] +
                face_center[0][f][1] * face_normal[0][f][1] +
                face_center[0][f][2] * face_normal[0][f][2]);
    EXPECT_EQ(face_plane[0][f][3], d) << f;
  }
}

TEST(BlockGeometry, CollinearFirstCornersTakeTheNormalFromTheNextThree) {
  // Face 0 is the bottom cap (corners 0..3, t3 = 3, t2 = 2, t1 = 1). Move corner 2 onto
  // the line from corner 3 to corner 1, and separately onto corner 3 (a doubled
  // corner): either way the cap is a triangle and its normal still points down.
  MapBlock straight = box_block(0, 0, 0, 2, 2, 2);
  straight.vertex_x[2] = (straight.vertex_x[3] + straight.vertex_x[1]) * 0.5f;
  straight.vertex_z[2] = (straight.vertex_z[3] + straight.vertex_z[1]) * 0.5f;
  MapBlock doubled = box_block(0, 0, 0, 2, 2, 2);
  doubled.vertex_x[2] = doubled.vertex_x[3];
  doubled.vertex_z[2] = doubled.vertex_z[3];
  use_blocks({straight, doubled});
  for (int b = 0; b < 2; b++) {
    EXPECT_NEAR(face_normal[b][0][0], 0.0f, 1e-6) << b;
    EXPECT_NEAR(face_normal[b][0][1], -1.0f, 1e-6) << b;
    EXPECT_NEAR(face_normal[b][0][2], 0.0f, 1e-6) << b;
  }
  EXPECT_EQ(point_in_blocks(0.3f, 1.0f, 0.5f), 1);  // still a solid block
}

TEST(BlockGeometry, FaceColoursComeFromTheLightAngle) {
  use_blocks({box_block(0, 0, 0, 1, 1, 1, 0)});
  // First vertex of each face, in face order: bottom, top, -x, +z, +x, -z.
  auto shade = [](int face) { return block_vertices[6 * face].diffuse & 0xFF; };
  EXPECT_EQ(shade(1), 233u);  // up: 147.7 degrees from the light
  EXPECT_EQ(shade(0), 152u);  // down
  for (int f = 0; f < 6; f++) {
    uint32_t c = block_vertices[6 * f].diffuse;
    EXPECT_EQ(c >> 24, 0xFFu);
    EXPECT_EQ((c >> 16) & 0xFF, c & 0xFF);
    EXPECT_EQ((c >> 8) & 0xFF, c & 0xFF);
    for (int v = 1; v < 6; v++) EXPECT_EQ(block_vertices[6 * f + v].diffuse, c);
  }
  // Light (6, -10, 2): the -x face turns towards it, the +x face away.
  EXPECT_GT(shade(2), shade(4));
}

TEST(BlockGeometry, FacesAreGroupedByTextureAsTwoTriangles) {
  MapBlock a = box_block(0, 0, 0, 1, 2, 3, 4);
  a.face_texture[1] = 2;
  a.face_texture[3] = -1;  // not drawn
  a.face_texture[5] = 10;  // not a slot: not drawn
  MapBlock b = box_block(5, 0, 0, 6, 1, 1, 2);
  use_blocks({a, b});
  int want_count[10] = {0, 0, 7, 0, 3, 0, 0, 0, 0, 0};
  for (int t = 0; t < 10; t++) EXPECT_EQ(texture_face_count[t], want_count[t]) << t;
  EXPECT_EQ(block_vertex_first[2], 0);
  EXPECT_EQ(block_vertex_first[4], 42);
  // Slot 2 starts with block 0 face 1 (the top, corners t0..t3 = 7, 6, 5, 4):
  // triangles (t3, t2, t1), (t3, t1, t0) with texture coordinates 4, 5, 6 / 4, 6, 7.
  const int order[6] = {4, 5, 6, 4, 6, 7};
  const int uv_index[6] = {4, 5, 6, 4, 6, 7};
  for (int v = 0; v < 6; v++) {
    const BlockVertex &bv = block_vertices[v];
    EXPECT_EQ(bv.x, a.vertex_x[order[v]]) << v;
    EXPECT_EQ(bv.y, a.vertex_y[order[v]]) << v;
    EXPECT_EQ(bv.z, a.vertex_z[order[v]]) << v;
    EXPECT_EQ(bv.u, a.tex_u[uv_index[v]]) << v;
    EXPECT_EQ(bv.v, a.tex_v[uv_index[v]]) << v;
  }
  // Slot 4: block 0's faces 0, 2, 4 in face order.
  EXPECT_EQ(block_vertices[42].u, a.tex_u[0]);
  EXPECT_EQ(block_vertices[48].u, a.tex_u[8]);
  EXPECT_EQ(block_vertices[54].u, a.tex_u[16]);
  // The hidden faces still have planes and still stop movement through them.
  EXPECT_FLOAT_EQ(face_normal[0][3][2], 1.0f);
  EXPECT_FLOAT_EQ(face_normal[0][5][2], -1.0f);
  EXPECT_EQ(point_in_blocks(0.5f, 1.0f, 2.999f), 1);
  EXPECT_EQ(segment_first_hit(Vec3{0.5f, 1, 5}, Vec3{0.5f, 1, 1}, nullptr), 0 * 6 + 3);
  EXPECT_EQ(segment_first_hit(Vec3{0.5f, 1, -2}, Vec3{0.5f, 1, 1}, nullptr), 0 * 6 + 5);
}

TEST(BlockGeometry, ZoneBitsSpanTheCornerZones) {
  // Mean |x| over all corners is 50 file units: (8*50 + 8*15 + 8*85) / 24.
  use_blocks({box_block(-6, 0, 0, -4, 1, 1), box_block(1, 0, 0, 2, 1, 1),
              box_block(8, 0, 0, 9, 1, 1)});
  EXPECT_FLOAT_EQ(zone_split_x, 5.0f);
  EXPECT_EQ(block_zone_x[0], 0b0011);
  EXPECT_EQ(block_zone_x[1], 0b0100);
  EXPECT_EQ(block_zone_x[2], 0b1000);
  // Mean |z| is 5 file units; every block spans 0..10, zones 1..3.
  EXPECT_FLOAT_EQ(zone_split_z, 0.5f);
  EXPECT_EQ(block_zone_z[0], 0b1110);
}

TEST(BlockGeometry, ZoneOfACoordinate) {
  struct Case { float c; int zone; } cases[] = {
      {-5.01f, 0}, {-5.0f, 1}, {0.0f, 1}, {-0.0f, 1}, {0.01f, 2}, {5.0f, 2}, {5.01f, 3},
      {NAN, 3}};
  for (const Case &c : cases) EXPECT_EQ(block_zone_of(c.c, 5.0f), c.zone) << c.c;
}

TEST(BlockGeometry, AnEmptyMapAnswersNothing) {
  use_blocks({});
  uint8_t face = 9;
  Vec3 p{1, 2, 3};
  EXPECT_EQ(point_in_blocks(0, 0, 0), 0);
  EXPECT_EQ(find_block_with_memory(0, 0, 0, 0, &face), -1);
  EXPECT_EQ(face, 9);
  EXPECT_EQ(segment_first_hit(Vec3{-100, 0, 0}, Vec3{100, 0, 0}, &p), -1);
  EXPECT_EQ(segment_blocked(Vec3{-100, 0, 0}, Vec3{100, 0, 0}), 0);
  EXPECT_EQ(push_out_of_blocks(Vec3{0, 0, 0}, &p, Vec3{0, 0, 0}, 0, 0), 0);
  EXPECT_EQ(p.x, 1.0f);
  for (int t = 0; t < 10; t++) EXPECT_EQ(texture_face_count[t], 0);
}

}  // namespace
