// The level compiler, run as the build runs it: good sources load into the game as
// intended, bad ones stop with the line and the reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/headless/headless.h"
#include "world/block_map.h"
#include "world/collision.h"

namespace {

const std::string vondmap = std::string(VOND_GAME_DIR) + "/../tools/vondmap";

std::string folder() {
  std::string dir = testing::TempDir();
  if (dir.back() != '/') dir += '/';
  return dir;
}

// Compiles source text; answers the exit status and fills the error text.
int compile(const std::string &text, std::string *errors) {
  std::string src = folder() + "case.map", out = folder() + "case.bd1",
              err = folder() + "case.err";
  FILE *f = std::fopen(src.c_str(), "w");
  std::fputs(text.c_str(), f);
  std::fclose(f);
  std::remove(out.c_str());
  std::string cmd = vondmap + " " + src + " " + out + " 2> " + err;
  int status = std::system(cmd.c_str());
  errors->clear();
  if (FILE *e = std::fopen(err.c_str(), "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, e)) *errors += buf;
    std::fclose(e);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Vondmap : public testing::Test {
 protected:
  void SetUp() override {
    if (FILE *f = std::fopen(vondmap.c_str(), "rb")) {
      std::fclose(f);
    } else {
      GTEST_SKIP() << "vondmap not built";
    }
    headless_reset();
  }
};

TEST_F(Vondmap, ShapesLoadAsSolidConvexBlocks) {
  std::string errors;
  ASSERT_EQ(compile("texture 0 a.bmp\ntexture 3 b.bmp\n"
                    "box 0 0 0 2 1 2 tex 3 top -1\n"
                    "ramp 4 0 8 2 0 0.5 1.5 +x\n"
                    "wedge 10 0 12 2 0 1 -z faces 0 1 2 3 4 5\n"
                    "stairs 0 4 4 6 0 1 +x 4\n"
                    "# inside out: the caps swapped\n"
                    "block 0 2 10 0 2 12 2 2 12 2 2 10 0 0 10 0 0 12 2 0 12 2 0 10\n",
                    &errors),
            0)
      << errors;
  load_block_map(folder().c_str(), "case.bd1");
  ASSERT_EQ(block_count, 8);
  EXPECT_STREQ(block_texture_name[3], "b.bmp");
  EXPECT_EQ(blocks[0].face_texture[1], -1);
  EXPECT_EQ(blocks[0].face_texture[0], 3);
  EXPECT_EQ(blocks[2].face_texture[5], 5);
  for (int b = 0; b < block_count; b++) {
    float c[3] = {0, 0, 0};
    for (int k = 0; k < 8; k++) {
      c[0] += blocks[b].vertex_x[k] * 0.0125f;
      c[1] += blocks[b].vertex_y[k] * 0.0125f;
      c[2] += blocks[b].vertex_z[k] * 0.0125f;
    }
    EXPECT_TRUE(point_in_block(b, c[0], c[1], c[2])) << b;
  }
  EXPECT_GT(face_normal[1][1][1], 0.9f);   // the ramp's top faces up...
  EXPECT_LT(face_normal[1][1][0], -0.2f);  // ...and back towards -x, rising to +x
  EXPECT_GT(face_normal[2][1][2], 0.3f);   // the wedge rises towards -z
  EXPECT_NEAR(face_normal[7][1][1], 1.0f, 1e-6);  // the turned block's top faces up
  // Stairs: four boxes, the last one 1 high.
  EXPECT_FLOAT_EQ(blocks[6].vertex_y[4], 10.0f);
  EXPECT_FLOAT_EQ(blocks[3].vertex_y[4], 2.5f);
  // World-aligned texture coordinates: the top of the box at scale 0.25 maps x and z.
  EXPECT_FLOAT_EQ(blocks[0].tex_u[4 + 0], 0.25f * blocks[0].vertex_x[4] * 0.1f);
  EXPECT_FLOAT_EQ(blocks[0].tex_v[4 + 0], 0.25f * blocks[0].vertex_z[4] * 0.1f);
}

TEST_F(Vondmap, BadSourcesNameTheLine) {
  std::string many;
  for (int i = 0; i < 161; i++) many += "box 0 0 " + std::to_string(i) + " 1 1 " +
                                         std::to_string(i + 1) + "\n";
  struct Case { std::string text, want; } cases[] = {
      {"box 0 0 0 1 1 1\n\nboxx 0 0 0 1 1 1\n", ":3: unknown word 'boxx'"},
      {"box 0 0 0 1 1 1 colour 4\n", ":1: unknown word 'colour'"},
      {many, ":161: more than 160 blocks"},
      {"box 0 0 0 1 1\n", ":1: 'box' needs more numbers"},
      {"box 0 0 0 1 1 x\n", ":1: bad number 'x'"},
      {"texture 10 a.bmp\n", ":1: a texture slot is 0..9"},
      {"box 0 0 0 1 1 1 tex 10\n", ":1: a face texture is a slot 0..9 or -1"},
      {"texture 1 abcdefghijabcdefghijabcdefghij1.bmp\n", "longer than 30 bytes"},
      // A dented block: corner 6 pushed into the middle.
      {"block 0 0 0 0 0 2 2 0 2 2 0 0 0 2 0 0 2 2 1 1 1 2 2 0\n", ":1: the block is not convex"},
      // A wedge pressed flat at one end: a face with no area.
      {"block 0 0 0 0 0 2 2 0 2 2 0 0 0 0 0 0 0 2 2 2 2 2 2 0\n", ":1: face 2 of the block has no area"},
  };
  for (const Case &c : cases) {
    std::string errors;
    EXPECT_EQ(compile(c.text, &errors), 1) << c.want;
    EXPECT_NE(errors.find(c.want), std::string::npos) << errors << " wanted " << c.want;
  }
}

}  // namespace
