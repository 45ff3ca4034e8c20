// The block map's textures and buffers go through the shared texture table.
#include <gtest/gtest.h>

#include <string>

#include "gfx/null/gfx_null.h"
#include "platform/headless/headless.h"
#include "resources/resources.h"
#include "world/block_map.h"
#include "world_fixture.h"

namespace {

// A 2 x 2 24-bit BMP.
std::vector<uint8_t> tiny_bmp() {
  std::vector<uint8_t> b = {'B', 'M'};
  put_u32(b, 54 + 16);
  put_u32(b, 0);
  put_u32(b, 54);
  put_u32(b, 40);
  put_u32(b, 2);
  put_u32(b, 2);
  b.push_back(1); b.push_back(0);   // planes
  b.push_back(24); b.push_back(0);  // bits
  for (int i = 0; i < 6; i++) put_u32(b, 0);
  for (int row = 0; row < 2; row++) {
    for (int i = 0; i < 6; i++) b.push_back(0x80);
    b.push_back(0); b.push_back(0);  // rows are padded to four bytes
  }
  return b;
}

TEST(BlockGraphics, TexturesComeFromTheMapFolderIntoSlotsZeroToNine) {
  headless_reset();
  gfx_null_reset();
  ASSERT_TRUE(gfx_create());
  ASSERT_TRUE(gfx_create_device(0));
  std::string folder = testing::TempDir();
  if (folder.back() != '/') folder += '/';
  write_file(folder + "wall.bmp", tiny_bmp());
  MapBlock b = box_block(0, 0, 0, 1, 1, 1, 3);  // every face on slot 3
  write_file(folder + "gfx_map.bd1", bd1_bytes({"", "", "", "wall.bmp", "missing.bmp"}, 1, {b}));
  load_block_map(folder.c_str(), "gfx_map.bd1");
  ASSERT_EQ(block_count, 1);
  EXPECT_NE(texture_table[3], 0);
  EXPECT_NE(block_texture[3], nullptr);
  EXPECT_EQ(texture_table[4], 0);  // a missing file leaves the slot empty
  EXPECT_EQ(block_texture[4], nullptr);
  EXPECT_NE(block_vertex_buffer[3], nullptr);
  EXPECT_EQ(block_vertex_buffer[0], nullptr);  // no face uses slot 0
  EXPECT_EQ(texture_face_count[3], 6);

  release_block_map();
  EXPECT_EQ(texture_table[3], 0);
  EXPECT_EQ(block_texture[3], nullptr);
  EXPECT_EQ(block_vertex_buffer[3], nullptr);
  EXPECT_EQ(gfx_null_live_textures(), 0);
}

}  // namespace
