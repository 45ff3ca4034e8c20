// The X-file reader: frames and their transforms, polygons split into fans, one subset
// per material, texture coordinates, vertex order, and broken files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gfx/common/gfx_common.h"

namespace {

const char *const two_frames =
    "xof 0302txt 0032\n"
    "template Frame { <3D82AB46-62DA-11cf-AB39-0020AF71E433> [...] }\n"
    "// a comment\n"
    "Material Red { 1.0;0.0;0.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }\n"
    "Frame Body {\n"
    "  FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 10.0,0.0,0.0,1.0;; }\n"
    "  Mesh Torso {\n"
    "    5;\n"
    "    0.0;0.0;0.0;, 1.0;0.0;0.0;, 1.0;1.0;0.0;, 0.0;1.0;0.0;, 2.0;2.0;2.0;;\n"
    "    2;\n"
    "    4;0,1,2,3;,\n"
    "    3;0,2,4;;\n"
    "    MeshNormals { 1; 0.0;0.0;1.0;; 2; 4;0,0,0,0;, 3;0,0,0;; }\n"
    "    MeshMaterialList { 2; 2; 1, 0;;\n"
    "      { Red }\n"
    "      Material Blue { 0.0;0.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; TextureFilename { \"b.bmp\"; } }\n"
    "    }\n"
    "    MeshTextureCoords { 5; 0.0;0.0;, 1.0;0.0;, 1.0;1.0;, 0.0;1.0;, 0.5;0.25;; }\n"
    "  }\n"
    "  Frame Arm {\n"
    "    FrameTransformMatrix { 2.0,0.0,0.0,0.0, 0.0,2.0,0.0,0.0, 0.0,0.0,2.0,0.0, 0.0,5.0,0.0,1.0;; }\n"
    "    Mesh { 3; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;; 1; 3;0,1,2;; }\n"
    "  }\n"
    "}\n";

bool parse(const std::string &text, GfxMeshData *m) { return gfx_parse_x(text.data(), text.size(), m); }

}  // namespace

TEST(XFile, TwoFramesTwoMaterialsKeepFileOrderSplitFansAndApplyTransforms) {
  GfxMeshData m;
  ASSERT_TRUE(parse(two_frames, &m));
  // Torso moved by its frame (x + 10); the arm scaled 2, moved up 5, then by the parent.
  struct V { float x, y, z, u, v; } expected[] = {
    {10, 0, 0, 0, 0}, {11, 0, 0, 1, 0}, {11, 1, 0, 1, 1}, {10, 1, 0, 0, 1}, {12, 2, 2, 0.5f, 0.25f},
    {10, 5, 0, 0, 0}, {12, 5, 0, 0, 0}, {10, 7, 0, 0, 0},
  };
  ASSERT_EQ(m.vertices.size(), 8u);
  for (size_t i = 0; i < 8; i++) {
    EXPECT_FLOAT_EQ(m.vertices[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(m.vertices[i].y, expected[i].y) << i;
    EXPECT_FLOAT_EQ(m.vertices[i].z, expected[i].z) << i;
    EXPECT_FLOAT_EQ(m.vertices[i].u, expected[i].u) << i;
    EXPECT_FLOAT_EQ(m.vertices[i].v, expected[i].v) << i;
  }
  // Subset 0 (first material) holds the triangle, subset 1 the quad as a fan, and the
  // arm's mesh without materials comes after them as one subset.
  ASSERT_EQ(m.subsets.size(), 3u);
  EXPECT_EQ(m.subsets[0], (std::vector<uint32_t>{0, 2, 4}));
  EXPECT_EQ(m.subsets[1], (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(m.subsets[2], (std::vector<uint32_t>{5, 6, 7}));
}

TEST(XFile, PentagonBecomesThreeTrianglesAroundItsFirstCorner) {
  GfxMeshData m;
  ASSERT_TRUE(parse("xof 0302txt 0064\nMesh { 5; 0;0;0;, 1;0;0;, 2;1;0;, 1;2;0;, 0;1;0;; 1; 5;4,3,2,1,0;; }", &m));
  ASSERT_EQ(m.subsets.size(), 1u);
  EXPECT_EQ(m.subsets[0], (std::vector<uint32_t>{4, 3, 2, 4, 2, 1, 4, 1, 0}));
}

TEST(XFile, FewerMaterialIndexesThanFacesRepeatTheLast) {
  GfxMeshData m;
  ASSERT_TRUE(parse("xof 0302txt 0032\nMesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 3; 3;0,1,2;, 3;0,2,1;, 3;1,2,0;;"
                    " MeshMaterialList { 2; 1; 1;; Material {1;1;1;1;; 0; 0;0;0;; 0;0;0;;} Material {1;1;1;1;; 0; 0;0;0;; 0;0;0;;} } }",
                    &m));
  // Material 0 has no face: no subset is made for it.
  ASSERT_EQ(m.subsets.size(), 1u);
  EXPECT_EQ(m.subsets[0].size(), 9u);
}

// Counts are bounded by what the rest of the file can hold: a 56-byte file declaring
// 4,194,304 materials (once 4.2 million empty subsets, 194 MB), and vertex, face and
// index counts far past the file's end, leave the slot empty without sizing anything.
TEST(XFile, CountsTheFileCannotHoldAreRefused) {
  const std::string materials = "xof 0302txt 0032\nMesh{0;0;MeshMaterialList{4194304;0;;}}";
  ASSERT_EQ(materials.size(), 56u);
  GfxMeshData m;
  EXPECT_FALSE(gfx_parse_x(materials.data(), materials.size(), &m));
  EXPECT_TRUE(m.subsets.empty());
  const char *const texts[] = {
    "xof 0302txt 0032\nMesh{4000000;0;0;0;;0;}",
    "xof 0302txt 0032\nMesh{1;0;0;0;;4000000;3;0,0,0;;}",
    "xof 0302txt 0032\nMesh{1;0;0;0;;1;3;0,0,0;;MeshMaterialList{1;4000000;0;;}}",
    "xof 0302txt 0032\nMesh{1;0;0;0;;1;3;0,0,0;;MeshTextureCoords{4000000;0;0;;}}",
  };
  for (const char *t : texts) EXPECT_FALSE(parse(t, &m)) << t;
  // The same count that a file does hold still loads.
  ASSERT_TRUE(parse("xof 0302txt 0032\nMesh{1;0;0;0;;1;3;0,0,0;;MeshMaterialList{3;1;2;;}}", &m));
  ASSERT_EQ(m.subsets.size(), 1u);
}

TEST(XFile, BadFacesAreLeftOutAndBrokenFilesRefused) {
  GfxMeshData m;
  // Face 2 names vertex 7 of 3, face 3 a material that does not exist: both left out.
  ASSERT_TRUE(parse("xof 0302txt 0032\nMesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 3; 3;0,1,2;, 3;0,1,7;, 3;2,1,0;;"
                    " MeshMaterialList { 1; 3; 0, 0, 5;; } }",
                    &m));
  ASSERT_EQ(m.subsets.size(), 1u);
  EXPECT_EQ(m.subsets[0], (std::vector<uint32_t>{0, 1, 2}));

  const char *const broken[] = {
    "",                                                          // empty
    "xof 0302bin 0032",                                          // binary, no mesh
    "xof 0302tzip0032",                                          // compressed form
    "xof 0302txt 0032\n",                                        // no mesh
    "xof 0302txt 0032\nMesh { 3; 0;0;0;, 1;0;0;",                // cut short
    "xof 0302txt 0032\nMesh { 99999999; 0;0;0; }",               // count past the limit
    "xof 0302txt 0032\nMesh { -3; 0;0;0; }",                     // negative count
    "xof 0302txt 0032\nMesh { 1; 0;0;0;; 1; 999999; 0;; }",      // face corner count
    "xof 0302txt 0032\nMesh { 1; a;b;c;; 0;; }",                 // not numbers
    "xof 0302txt 0032\nFrame A { Frame B { Frame C { ",          // unclosed frames
    "xof 0302txt 0032\nMesh { 1; 0;0;0;; 0;; MeshTextureCoords { 1; 0; } ",
  };
  for (const char *text : broken) EXPECT_FALSE(parse(text, &m)) << text;
  EXPECT_TRUE(m.vertices.empty());
}

TEST(XFile, DeepNestingIsSkippedWithoutRunningOutOfStack) {
  std::string text = "xof 0302txt 0032\nMesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }\n";
  for (int i = 0; i < 100000; i++) text += "Frame {";
  for (int i = 0; i < 100000; i++) text += "}";
  GfxMeshData m;
  ASSERT_TRUE(parse(text, &m));
  EXPECT_EQ(m.vertices.size(), 3u);
}

TEST(XFile, CutAndScrambledFilesNeverReadOutOfBounds) {
  std::string file = two_frames;
  GfxMeshData m;
  for (size_t n = 0; n < file.size(); n++) gfx_parse_x(file.data(), n, &m);
  uint32_t seed = 99;
  const char junk[] = "{};,\"0123456789-.eE x";
  for (int round = 0; round < 3000; round++) {
    std::string t = file;
    for (int k = 0; k < 3; k++) {
      seed = seed * 1103515245u + 12345u;
      t[16 + (seed >> 8) % (t.size() - 16)] = junk[(seed >> 20) % (sizeof junk - 1)];
    }
    if (gfx_parse_x(t.data(), t.size(), &m)) {
      for (const auto &s : m.subsets)
        for (uint32_t i : s) ASSERT_LT(i, m.vertices.size());
    }
  }
}

namespace {

// Writer of the binary form's tokens.
struct BinaryX {
  std::string s = "xof 0302bin 0032";
  void word(uint16_t t) { s += (char)(t & 255); s += (char)(t >> 8); }
  void dword(uint32_t v) { word((uint16_t)(v & 0xFFFF)); word((uint16_t)(v >> 16)); }
  void name(const std::string &n) { word(1); dword((uint32_t)n.size()); s += n; }
  void open() { word(10); }
  void close() { word(11); }
  void ints(std::initializer_list<uint32_t> v) { word(6); dword((uint32_t)v.size()); for (uint32_t x : v) dword(x); }
  void floats(std::initializer_list<float> v) {
    word(7);
    dword((uint32_t)v.size());
    for (float f : v) { uint32_t b; memcpy(&b, &f, 4); dword(b); }
  }
};

}  // namespace

TEST(XFile, BinaryFormReadsLikeTheText) {
  BinaryX x;
  x.word(31); x.name("Frame"); x.open(); x.word(5); x.s += std::string(16, '\x7f'); x.word(14); x.word(15); x.close();
  x.name("Frame"); x.name("Root"); x.open();
  x.name("FrameTransformMatrix"); x.open();
  x.floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 3, 0, 1}); x.close();
  x.name("Mesh"); x.open();
  x.ints({4}); x.floats({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});
  x.ints({1, 4, 0, 1, 2, 3});
  x.name("MeshTextureCoords"); x.open(); x.ints({4}); x.floats({0, 0, 1, 0, 1, 1, 0, 1}); x.close();
  x.close();
  x.close();
  GfxMeshData m;
  ASSERT_TRUE(gfx_parse_x(x.s.data(), x.s.size(), &m));
  ASSERT_EQ(m.vertices.size(), 4u);
  EXPECT_FLOAT_EQ(m.vertices[2].x, 1.0f);
  EXPECT_FLOAT_EQ(m.vertices[2].y, 4.0f);  // moved up 3 by the frame
  EXPECT_FLOAT_EQ(m.vertices[3].v, 1.0f);
  ASSERT_EQ(m.subsets.size(), 1u);
  EXPECT_EQ(m.subsets[0], (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
  // Cut anywhere, or with a list longer than the file, it is refused without harm.
  for (size_t n = 16; n < x.s.size(); n++) gfx_parse_x(x.s.data(), n, &m);
  std::string long_list = x.s.substr(0, 16) + std::string("\x06\x00\xff\xff\xff\x7f", 6);
  EXPECT_FALSE(gfx_parse_x(long_list.data(), long_list.size(), &m));
  uint32_t seed = 7;
  for (int round = 0; round < 3000; round++) {
    std::string t = x.s;
    for (int k = 0; k < 3; k++) {
      seed = seed * 1103515245u + 12345u;
      t[16 + (seed >> 8) % (t.size() - 16)] = (char)(seed >> 20);
    }
    if (gfx_parse_x(t.data(), t.size(), &m)) {
      for (const auto &sub : m.subsets)
        for (uint32_t i : sub) ASSERT_LT(i, m.vertices.size());
    }
  }
}
