// The game's own readers take every generated file, and its start-up fills every slot:
// all textures, all meshes and the in-between meshes built from the key frames.
#include <gtest/gtest.h>

#include <filesystem>

#include "data_files.h"
#include "gfx/common/gfx_common.h"
#include "gfx/gfx.h"
#include "gfx/null/gfx_null.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "resources/device.h"
#include "resources/resources.h"

TEST(DataReaders, EveryPictureAndMeshDecodesWithTheGamesReaders) {
  int pictures = 0, meshes = 0;
  for (const auto &e : std::filesystem::recursive_directory_iterator("./vond")) {
    std::string p = e.path().string(), ext = e.path().extension().string();
    std::string bytes = datafiles::read_bytes(p);
    if (ext == ".bmp" || ext == ".dds") {
      GfxImage img;
      EXPECT_TRUE(gfx_decode_image(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), &img)) << p;
      EXPECT_GT(img.width, 0) << p;
      ++pictures;
    } else if (ext == ".x") {
      GfxMeshData m;
      ASSERT_TRUE(gfx_parse_x(bytes.data(), bytes.size(), &m)) << p;
      EXPECT_EQ(m.subsets.size(), 1u) << p;
      ++meshes;
    }
  }
  EXPECT_GT(pictures, 70);
  EXPECT_EQ(meshes, 52);
}

TEST(DataReaders, ThePictureReaderSeesWhatTheFilesHold) {
  // the alpha of the font survives the reader: the panel middle is see-through
  std::string bytes = datafiles::read_bytes("./vond/char.dds");
  GfxImage img;
  ASSERT_TRUE(gfx_decode_image(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), &img));
  datafiles::Picture own = datafiles::read_dds("./vond/char.dds");
  ASSERT_TRUE(own.ok);
  ASSERT_EQ(img.width, own.w);
  ASSERT_EQ(img.levels[0].size(), own.argb.size());
  EXPECT_TRUE(img.levels[0] == own.argb);
  // and a BMP comes out the right way up
  bytes = datafiles::read_bytes("./vond/sky/sky1.bmp");
  ASSERT_TRUE(gfx_decode_image(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), &img));
  datafiles::Picture sky = datafiles::read_bmp("./vond/sky/sky1.bmp");
  ASSERT_TRUE(sky.ok);
  EXPECT_EQ(img.levels[0][0], sky.argb[0]);
  EXPECT_EQ(img.levels[0].back(), sky.argb.back());
}

TEST(DataReaders, StartUpFillsEverySharedSlot) {
  headless_reset();
  gfx_null_reset();
  ASSERT_TRUE(plat_create_window("  VONDpack  ", 0, 1));
  ASSERT_TRUE(create_device());
  for (int i = 0; i < TEXTURE_SLOT_COUNT; ++i)
    if (texture_files[i]) {
      EXPECT_NE(texture_table[i], 0) << texture_files[i];
    }
  EXPECT_NE(texture_table[TEXTURE_FONT], 0);
  int w = 0, h = 0, levels = 0;
  ASSERT_TRUE(gfx_texture_info(texture_table[TEXTURE_FONT], &w, &h, &levels));
  EXPECT_EQ(w, 512);
  EXPECT_EQ(levels, 1);  // the font has a single level
  load_shared_meshes();
  for (int i = 0; i <= 61; ++i) {
    EXPECT_NE(mesh_table[i], 0) << "mesh slot " << i;
    EXPECT_EQ(mesh_subsets[i], 1) << "mesh slot " << i;
  }
  // the in-between meshes have the key frames' vertices: walk 17/18 halfway between
  ASSERT_EQ(gfx_mesh_vertex_count(mesh_table[47]), gfx_mesh_vertex_count(mesh_table[17]));
  GfxVertexPT *a = gfx_lock_mesh(mesh_table[17]);
  std::vector<GfxVertexPT> walk1(a, a + gfx_mesh_vertex_count(mesh_table[17]));
  gfx_unlock_mesh(mesh_table[17]);
  GfxVertexPT *b = gfx_lock_mesh(mesh_table[18]);
  std::vector<GfxVertexPT> walk2(b, b + gfx_mesh_vertex_count(mesh_table[18]));
  gfx_unlock_mesh(mesh_table[18]);
  GfxVertexPT *mid = gfx_lock_mesh(mesh_table[47]);
  for (size_t i = 0; i < walk1.size(); ++i) {
    EXPECT_NEAR(mid[i].x, (walk1[i].x + walk2[i].x) * 0.5f, 1e-5f) << i;
    EXPECT_NEAR(mid[i].z, (walk1[i].z + walk2[i].z) * 0.5f, 1e-5f) << i;
    if (HasFailure()) break;
  }
  gfx_unlock_mesh(mesh_table[47]);
  for (int i = 51; i <= 56; ++i) EXPECT_EQ(gfx_mesh_vertex_count(mesh_table[i]), gfx_mesh_vertex_count(mesh_table[2])) << i;
  release_meshes();
  release_device();
  plat_destroy_window();
  headless_reset();
}

TEST(DataReaders, EverySkinSkyAndYardTextureLoads) {
  headless_reset();
  gfx_null_reset();
  ASSERT_TRUE(plat_create_window("  VONDpack  ", 0, 1));
  ASSERT_TRUE(create_device());
  std::vector<std::string> files;
  for (const auto &e : std::filesystem::recursive_directory_iterator("./vond"))
    if (e.path().extension() == ".bmp") files.push_back(e.path().string());
  for (const std::string &f : files) {
    ASSERT_TRUE(load_texture(20, f.c_str(), 2)) << f;  // the skin slots take two levels
    int w = 0, h = 0, levels = 0;
    ASSERT_TRUE(gfx_texture_info(texture_table[20], &w, &h, &levels));
    EXPECT_EQ(levels, 2) << f;
  }
  release_texture(20);
  release_device();
  plat_destroy_window();
  headless_reset();
}
