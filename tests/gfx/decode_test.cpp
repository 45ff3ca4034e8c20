// Picture decoding: hand-made BMP and DDS files of a few pixels each, and bad files.
#include <gtest/gtest.h>

#include "fixtures/gfx_files.h"
#include "gfx/common/gfx_common.h"

using fixture::Bytes;

namespace {

GfxImage decode(const Bytes &b) {
  GfxImage img;
  EXPECT_TRUE(gfx_decode_image(b.data(), b.size(), &img));
  return img;
}
uint32_t at(const GfxImage &img, int x, int y) { return img.levels.at(0).at((size_t)y * img.width + x); }

}  // namespace

TEST(Bmp, EightBitPaletteRowsArePaddedAndStoredBottomUp) {
  // 3 x 2: top row palette 0 1 2, bottom row 3 3 0; each row padded to 4 bytes.
  Bytes file = fixture::bmp(3, 2, 8, {{0, 1, 2}, {3, 3, 0}}, {0xFF0000, 0x00FF00, 0x0000FF, 0x808080});
  GfxImage img = decode(file);
  ASSERT_EQ(img.width, 3);
  ASSERT_EQ(img.height, 2);
  EXPECT_EQ(at(img, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(at(img, 1, 0), 0xFF00FF00u);
  EXPECT_EQ(at(img, 2, 0), 0xFF0000FFu);
  EXPECT_EQ(at(img, 0, 1), 0xFF808080u);
  EXPECT_EQ(at(img, 2, 1), 0xFFFF0000u);
}

TEST(Bmp, TwentyFourAndThirtyTwoBitAreBgrAndOpaque) {
  // Pixels as B, G, R (and an unused fourth byte that must not become alpha).
  Bytes b24 = fixture::bmp(3, 2, 24, {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 17, 18}});
  GfxImage i24 = decode(b24);
  EXPECT_EQ(at(i24, 0, 0), 0xFF030201u);
  EXPECT_EQ(at(i24, 2, 0), 0xFF090807u);
  EXPECT_EQ(at(i24, 1, 1), 0xFF0F0E0Du);
  Bytes b32 = fixture::bmp(2, 2, 32, {{1, 2, 3, 0, 4, 5, 6, 0}, {7, 8, 9, 0, 10, 11, 12, 0}}, {}, true);
  GfxImage i32 = decode(b32);
  EXPECT_EQ(at(i32, 0, 0), 0xFF030201u);
  EXPECT_EQ(at(i32, 1, 0), 0xFF060504u);
  EXPECT_EQ(at(i32, 1, 1), 0xFF0C0B0Au);
}

TEST(Bmp, BadFilesAreRefused) {
  Bytes good = fixture::bmp(3, 2, 24, {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}});
  GfxImage img;
  Bytes truncated(good.begin(), good.end() - 1);
  EXPECT_FALSE(gfx_decode_bmp(truncated.data(), truncated.size(), &img));
  Bytes huge = good;
  huge[18] = 0xFF; huge[19] = 0xFF; huge[20] = 0xFF; huge[21] = 0x7F;  // width 2^31 - 1
  EXPECT_FALSE(gfx_decode_bmp(huge.data(), huge.size(), &img));
  Bytes zero = good;
  zero[18] = zero[19] = zero[20] = zero[21] = 0;
  EXPECT_FALSE(gfx_decode_bmp(zero.data(), zero.size(), &img));
  Bytes rle = good;
  rle[30] = 1;
  EXPECT_FALSE(gfx_decode_bmp(rle.data(), rle.size(), &img));
  Bytes offset = good;
  offset[10] = 0xF0; offset[11] = 0xFF; offset[12] = 0xFF; offset[13] = 0xFF;
  EXPECT_FALSE(gfx_decode_bmp(offset.data(), offset.size(), &img));
  Bytes header_only(good.begin(), good.begin() + 20);
  EXPECT_FALSE(gfx_decode_bmp(header_only.data(), header_only.size(), &img));
}

TEST(Bmp, PaletteIndexPastTheColoursUsedIsBlack) {
  Bytes file = fixture::bmp(2, 1, 8, {{1, 200}}, {0xFFFFFF, 0x00FF00});
  GfxImage img = decode(file);
  EXPECT_EQ(at(img, 0, 0), 0xFF00FF00u);
  EXPECT_EQ(at(img, 1, 0), 0xFF000000u);
}

namespace {

// One 4 x 4 DXT colour block: red and blue end points, pixel i uses index i % 4.
void colour_block(Bytes &b, uint16_t c0, uint16_t c1) {
  fixture::put16(b, c0);
  fixture::put16(b, c1);
  fixture::put32(b, 0xE4E4E4E4);  // indexes 0,1,2,3 in every row
}

}  // namespace

TEST(Dds, Dxt1FourColourAndTransparentModes) {
  Bytes four = fixture::dds_header(4, 4, 0x31545844);  // "DXT1"
  colour_block(four, 0xF800, 0x001F);                  // red above blue: four colours
  GfxImage a = decode(four);
  EXPECT_EQ(at(a, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(at(a, 1, 0), 0xFF0000FFu);
  EXPECT_EQ(at(a, 2, 0), 0xFFAA0055u);  // two thirds red
  EXPECT_EQ(at(a, 3, 3), 0xFF5500AAu);
  Bytes three = fixture::dds_header(4, 4, 0x31545844);
  colour_block(three, 0x001F, 0xF800);  // first not above second: three colours and clear
  GfxImage b = decode(three);
  EXPECT_EQ(at(b, 2, 1), 0xFF7F007Fu);
  EXPECT_EQ(at(b, 3, 1), 0x00000000u);
}

TEST(Dds, Dxt3ExplicitAlphaAndDxt5InterpolatedAlpha) {
  Bytes d3 = fixture::dds_header(4, 4, 0x33545844);  // "DXT3"
  // Alpha nibbles: pixel 0 = 0, pixel 1 = 15, pixel 2 = 8, rest 4.
  d3.push_back(0xF0); d3.push_back(0x48);
  for (int i = 0; i < 6; i++) d3.push_back(0x44);
  colour_block(d3, 0xF800, 0x001F);
  GfxImage a = decode(d3);
  EXPECT_EQ(at(a, 0, 0), 0x00FF0000u);
  EXPECT_EQ(at(a, 1, 0), 0xFF0000FFu);
  EXPECT_EQ(at(a, 2, 0) >> 24, 0x88u);
  EXPECT_EQ(at(a, 3, 3) >> 24, 0x44u);

  struct Case { uint8_t a0, a1; uint32_t index; uint32_t alpha; } cases[] = {
    {255, 0, 0, 255}, {255, 0, 1, 0}, {255, 0, 2, 218}, {255, 0, 7, 36},  // eight-step mode
    {0, 255, 2, 51}, {0, 255, 5, 204}, {0, 255, 6, 0}, {0, 255, 7, 255},  // six steps, 0 and 255
  };
  for (const Case &c : cases) {
    Bytes d5 = fixture::dds_header(4, 4, 0x35545844);  // "DXT5"
    d5.push_back(c.a0);
    d5.push_back(c.a1);
    uint64_t bits = 0;
    for (int i = 0; i < 16; i++) bits |= (uint64_t)c.index << (3 * i);
    for (int i = 0; i < 6; i++) d5.push_back((uint8_t)(bits >> (8 * i)));
    colour_block(d5, 0xF800, 0x001F);
    GfxImage img = decode(d5);
    EXPECT_EQ(at(img, 0, 2) >> 24, c.alpha) << (int)c.a0 << "/" << (int)c.a1 << " index " << c.index;
    EXPECT_EQ(at(img, 0, 2) & 0xFFFFFF, 0xFF0000u);
  }
}

TEST(Dds, CompressedSizesThatAreNotMultiplesOfFourUsePartBlocks) {
  Bytes d = fixture::dds_header(5, 3, 0x31545844);
  colour_block(d, 0xF800, 0xF800);  // block (0, 0): red
  colour_block(d, 0x07E0, 0x07E0);  // block (1, 0): green
  GfxImage img = decode(d);
  ASSERT_EQ(img.width, 5);
  ASSERT_EQ(img.height, 3);
  EXPECT_EQ(at(img, 1, 2), 0xFFFF0000u);  // equal end points: index 3 would be clear
  EXPECT_EQ(at(img, 4, 0), 0xFF00FF00u);
}

TEST(Dds, UncompressedLayoutsByTheirMasks) {
  struct Case { const char *name; int bits; uint32_t rm, gm, bm, am, pixel, expected; } cases[] = {
    {"A8R8G8B8", 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0x80123456, 0x80123456},
    {"X8R8G8B8", 32, 0xFF0000, 0xFF00, 0xFF, 0, 0x00123456, 0xFF123456},
    {"R5G6B5 red", 16, 0xF800, 0x07E0, 0x1F, 0, 0xF800, 0xFFFF0000},
    {"R5G6B5 mid green", 16, 0xF800, 0x07E0, 0x1F, 0, 0x0400, 0xFF008200},
    {"A1R5G5B5 opaque blue", 16, 0x7C00, 0x03E0, 0x1F, 0x8000, 0x801F, 0xFF0000FF},
    {"A1R5G5B5 clear red", 16, 0x7C00, 0x03E0, 0x1F, 0x8000, 0x7C00, 0x00FF0000},
  };
  for (const Case &c : cases) {
    Bytes d = fixture::dds_header(2, 1, 0, c.bits, c.rm, c.gm, c.bm, c.am);
    for (int i = 0; i < 2; i++) {
      if (c.bits == 32) fixture::put32(d, c.pixel); else fixture::put16(d, c.pixel);
    }
    GfxImage img = decode(d);
    EXPECT_EQ(at(img, 1, 0), c.expected) << c.name;
  }
}

TEST(Dds, BadFilesAreRefused) {
  GfxImage img;
  Bytes short_dxt = fixture::dds_header(8, 8, 0x31545844);
  colour_block(short_dxt, 1, 2);  // one block of four
  EXPECT_FALSE(gfx_decode_dds(short_dxt.data(), short_dxt.size(), &img));
  Bytes unknown = fixture::dds_header(4, 4, 0x31495441);  // "ATI1"
  unknown.resize(unknown.size() + 64);
  EXPECT_FALSE(gfx_decode_dds(unknown.data(), unknown.size(), &img));
  Bytes huge = fixture::dds_header(100000, 4, 0x31545844);
  EXPECT_FALSE(gfx_decode_dds(huge.data(), huge.size(), &img));
  Bytes short_rgb = fixture::dds_header(4, 4, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  short_rgb.resize(short_rgb.size() + 60);
  EXPECT_FALSE(gfx_decode_dds(short_rgb.data(), short_rgb.size(), &img));
  Bytes header = fixture::dds_header(1, 1, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  header[4] = 100;  // header size must be 124
  header.resize(header.size() + 4);
  EXPECT_FALSE(gfx_decode_dds(header.data(), header.size(), &img));
  Bytes junk = {'D', 'D', 'S', ' ', 1, 2};
  EXPECT_FALSE(gfx_decode_image(junk.data(), junk.size(), &img));
}

TEST(Mips, FullChainHalvesToOnePixelWithBoxFilter) {
  GfxImage img;
  img.width = 4;
  img.height = 2;
  img.levels = {{0xFF000000, 0xFF0000FF, 0xFF000000, 0xFF000000,
                 0xFF0000FF, 0xFF0000FF, 0x00000000, 0x00000000}};
  gfx_build_mips(&img, 0);
  ASSERT_EQ(img.levels.size(), 3u);
  ASSERT_EQ(img.levels[1].size(), 2u);
  EXPECT_EQ(img.levels[1][0], 0xFF0000BFu);  // three quarters blue (191.25 rounds to 191)
  EXPECT_EQ(img.levels[1][1], 0x80000000u);  // half alpha
  ASSERT_EQ(img.levels[2].size(), 1u);
  EXPECT_EQ(gfx_full_mip_count(640, 480), 10);
  EXPECT_EQ(gfx_full_mip_count(1, 1), 1);
  gfx_build_mips(&img, 2);
  EXPECT_EQ(img.levels.size(), 2u);
  gfx_build_mips(&img, 1);
  EXPECT_EQ(img.levels.size(), 1u);
}

TEST(Decoders, CutAndScrambledFilesNeverReadOutOfBounds) {
  Bytes dxt5 = fixture::dds_header(5, 6, 0x35545844);
  for (int i = 0; i < 4 * 16; i++) dxt5.push_back((uint8_t)(i * 37));
  const Bytes files[] = {
    fixture::bmp(3, 2, 8, {{0, 1, 2}, {3, 3, 0}}, {0xFF0000, 0x00FF00}),
    fixture::bmp(3, 3, 24, {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}}),
    fixture::dds_argb(3, 2, {1, 2, 3, 4, 5, 6}),
    dxt5,
  };
  uint32_t seed = 12345;
  for (const Bytes &file : files) {
    GfxImage img;
    for (size_t n = 0; n < file.size(); n++) gfx_decode_image(file.data(), n, &img);
    for (int round = 0; round < 2000; round++) {
      Bytes b = file;
      for (int k = 0; k < 4; k++) {
        seed = seed * 1103515245u + 12345u;
        b[(seed >> 8) % b.size()] = (uint8_t)(seed >> 20);
      }
      if (gfx_decode_image(b.data(), b.size(), &img)) {
        ASSERT_EQ(img.levels[0].size(), (size_t)img.width * img.height);
        gfx_build_mips(&img, 0);
      }
    }
  }
}
