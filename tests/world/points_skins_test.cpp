// The skins of the persons present go into the ten skin texture slots, one slot per skin.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "combat/persons_fixture.h"
#include "gfx/gfx.h"
#include "gfx/null/gfx_null.h"
#include "missions/population.h"
#include "platform/headless/headless.h"
#include "points_fixture.h"
#include "resources/resources.h"
#include "world/points.h"

using namespace points_test;

namespace {

// A 2 x 2 24-bit BMP.
std::vector<uint8_t> tiny_bmp() {
  std::vector<uint8_t> b = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                            2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0};
  b.resize(54, 0);
  for (int row = 0; row < 2; row++) {
    for (int i = 0; i < 6; i++) b.push_back(0x80);
    b.push_back(0);
    b.push_back(0);
  }
  return b;
}

}  // namespace

TEST(PersonSkins, OneSlotPerSkinAndAMissingPictureLeavesItsSlotEmpty) {
  headless_reset();
  gfx_null_reset();
  ASSERT_TRUE(gfx_create());
  ASSERT_TRUE(gfx_create_device(0));
  // The skins are found relative to the working folder, as the game finds them.
  std::string dir = test_folder("skins");
  ASSERT_EQ(system(("mkdir -p '" + dir + "vond/model'").c_str()), 0);
  for (const char *name : {"soldier_black", "hage", "robot", "civ1", "civ2", "civ3", "syatu",
                           "woman", "police", "riiman", "islam", "gs"})
    write_file(dir + "vond/model/" + name + ".bmp", tiny_bmp());
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);

  persons_test::reset_simulation();
  ASSERT_TRUE(load_texture(25, "./vond/model/hage.bmp", 1));  // left over from before
  // Skins in order of the persons: 0, 1 (no picture), 3, 0 again, 6, 14, 15, 16, 11, 13,
  // 9, 10 (an eleventh skin: no slot left).
  const int kinds[] = {0, 2, 7, 1, 10, 19, 20, 21, 16, 18, 14, 15, 12};
  for (int k : kinds) spawn_human(0, 0, 0, 0, k, 1, -1, -1, 0);
  load_person_skins();
  ASSERT_EQ(chdir(here), 0);

  EXPECT_EQ(skin_texture_id[0], 20);
  EXPECT_NE(texture_table[20], 0);
  EXPECT_EQ(skin_texture_id[1], 21);  // tried slot 21, which stayed empty ...
  EXPECT_EQ(skin_texture_id[3], 21);  // ... so the next skin took it
  EXPECT_NE(texture_table[21], 0);
  EXPECT_EQ(skin_texture_id[6], 22);
  EXPECT_EQ(skin_texture_id[10], 29);
  EXPECT_EQ(skin_texture_id[7], 255);  // the eleventh skin found no slot
  EXPECT_EQ(skin_texture_id[2], 255);  // nobody wears it
  for (int j = 20; j < 30; j++) EXPECT_NE(texture_table[j], 0) << j;
  gfx_release_device();
}
