// The data set holds every file the game opens, under the names it opens them by.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/settings.h"
#include "combat/weapons.h"
#include "data_files.h"
#include "data_set_tables.h"
#include "platform/headless/headless.h"
#include "resources/resources.h"
#include "resources/sound.h"
#include "world/points.h"

using namespace datafiles;

// Walks the game's texture and mesh slot tables, skipping null slots; each named file must exist
// relative to the game folder, and the counts pin how many slots are filled.
TEST(DataFiles, EveryFileOfTheGamesSlotListsExists) {
  int textures = 0, meshes = 0;
  for (int i = 0; i < TEXTURE_SLOT_COUNT; ++i)
    if (texture_files[i]) {
      EXPECT_TRUE(exists(texture_files[i])) << texture_files[i];
      ++textures;
    }
  for (int i = 0; i < MESH_SLOT_COUNT; ++i)
    if (mesh_files[i]) {
      EXPECT_TRUE(exists(mesh_files[i])) << mesh_files[i];
      ++meshes;
    }
  EXPECT_EQ(textures, 35);
  EXPECT_EQ(meshes, 52);
}

TEST(DataFiles, EveryPersonSkinExists) {
  // Skins from the data set's own list are looked up as ./vond/model/<name>.bmp.
  for (const std::string &s : dataset::skin_names()) EXPECT_TRUE(exists("./vond/model/" + s + ".bmp")) << s;
  // and under the names of the game's own skin table, once it is filled in
  for (int i = 0; i < SKIN_COUNT; ++i)
    if (skin_files[i]) {
      EXPECT_TRUE(exists(skin_files[i])) << skin_files[i];
    }
}

TEST(DataFiles, TheGameFindsEveryClipItLoads) {
  // With the headless platform reporting a sound library and an init result of 1, loading the
  // shared clips records every call made; each DSload path must exist, and there must be 14 of
  // them.
  headless_reset();
  headless_set_sound_library_present(true);
  headless_set_sound_init_result(1);
  ASSERT_TRUE(load_sound_library());
  start_sound();
  load_shared_clips();
  int loads = 0;
  for (const HeadlessSoundCall &c : headless_sound_calls())
    if (c.entry == "DSload") {
      ++loads;
      EXPECT_TRUE(exists(c.path)) << c.path;
    }
  EXPECT_EQ(loads, 14);
  // The final reset keeps recorded calls and settings from leaking into later tests.
  stop_sound_library();
  headless_reset();
}

TEST(DataFiles, SkiesAndTheTrainingYard) {
  EXPECT_TRUE(exists("./vond/sky/sky.x"));
  // The five sky pictures are numbered 1 to 5, not from 0.
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(exists("./vond/sky/sky" + std::to_string(i) + ".bmp")) << i;
  for (const char *t : {"concrete", "brick", "metal", "wood", "tile", "grass", "gravel", "plaster", "stripe", "crate",
                        "dirt", "stone", "roof"})
    EXPECT_TRUE(exists(std::string("./vond/map0/") + t + ".bmp")) << t;
}

TEST(DataFiles, WeaponTableNamesExistingModelsAndTextures) {
  // The first loop starts at id 1. The ASSERT stops at a null slot before exists is handed a null
  // path.
  const auto &w = dataset::weapon_places();
  for (size_t id = 1; id < w.size(); ++id) {
    ASSERT_TRUE(mesh_files[w[id].model_mesh] && texture_files[w[id].model_texture]) << id;
    EXPECT_TRUE(exists(mesh_files[w[id].model_mesh])) << id;
    EXPECT_TRUE(exists(texture_files[w[id].model_texture])) << id;
  }
  // the game's own weapon table, once filled in, places the models the same way
  if (weapon_specs[0].model_scale == 90) {
    for (size_t id = 0; id < w.size(); ++id) {
      const WeaponSpec &s = weapon_specs[id];
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(s.grip[k], w[id].grip[k]) << id;
        EXPECT_EQ(s.muzzle[k], w[id].muzzle[k]) << id;
      }
      EXPECT_EQ(s.pose_mesh, w[id].pose_mesh) << id;
      EXPECT_EQ(s.model_mesh, w[id].model_mesh) << id;
      EXPECT_EQ(s.model_texture, w[id].model_texture) << id;
      EXPECT_EQ(s.model_scale, w[id].model_scale) << id;
    }
  }
}

TEST(DataFiles, TheWholeDataSetStaysSmall) {
  uintmax_t total = 0;
  int files = 0;
  // All regular files under ./vond count: more than 130 files, under 20 MiB in total.
  for (const auto &e : std::filesystem::recursive_directory_iterator("./vond"))
    if (e.is_regular_file()) total += e.file_size(), ++files;
  EXPECT_GT(files, 130);
  EXPECT_LT(total, uintmax_t(20) * 1024 * 1024);
}
