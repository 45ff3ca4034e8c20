// The level compiler checks persons and routes against the block faces the game builds:
// its planes must be the game's, also for blocks whose faces start with a doubled corner.
#include "../../tools/datagen/vondmap/checks.cpp"  // the checker is a tool, not game code

#include <gtest/gtest.h>

#include <string>

#include "points_fixture.h"
#include "world_fixture.h"

TEST(VondmapPlanes, CheckerPlanesAreTheGamesForDoubledAndCollinearCorners) {
  // For every face, the box with the face's first corner (t3) doubled by moving t2 onto
  // it, and the box with t2 moved onto the middle of t3-t1: the game takes such a
  // face's normal from the next three corners.
  std::vector<MapBlock> cases = {box_block(0, 0, 0, 2, 1, 3)};
  for (int f = 0; f < 6; f++) {
    const int *t = ::face_corners[f];
    MapBlock doubled = box_block(0, 0, 0, 2, 1, 3);
    doubled.vertex_x[t[2]] = doubled.vertex_x[t[3]];
    doubled.vertex_y[t[2]] = doubled.vertex_y[t[3]];
    doubled.vertex_z[t[2]] = doubled.vertex_z[t[3]];
    cases.push_back(doubled);
    MapBlock middle = box_block(0, 0, 0, 2, 1, 3);
    middle.vertex_x[t[2]] = (middle.vertex_x[t[3]] + middle.vertex_x[t[1]]) * 0.5f;
    middle.vertex_y[t[2]] = (middle.vertex_y[t[3]] + middle.vertex_y[t[1]]) * 0.5f;
    middle.vertex_z[t[2]] = (middle.vertex_z[t[3]] + middle.vertex_z[t[1]]) * 0.5f;
    cases.push_back(middle);
  }
  std::string path = points_test::test_folder("vondmap_planes") + "blocks.bd1";
  write_file(path, bd1_bytes({}, (int16_t)cases.size(), cases));
  LevelBlocks checker;
  ASSERT_TRUE(load_level_blocks(path, &checker));
  ASSERT_EQ(checker.planes.size(), cases.size() * 24);
  use_blocks(cases);
  for (size_t b = 0; b < cases.size(); b++) {
    for (int f = 0; f < 6; f++) {
      const float *mine = &checker.planes[(b * 6 + f) * 4];
      for (int k = 0; k < 4; k++)
        EXPECT_NEAR(mine[k], face_plane[b][f][k], 1e-5f) << "block " << b << " face " << f << " [" << k << "]";
    }
  }
}
