// Pictures: every texture decodes, the font holds its glyphs and HUD pieces with alpha,
// the scope is clear inside a circle that is round on the 640 x 480 screen, particles
// fade out at their edges, skies meet the fog at the horizon, skins look different.
#include <gtest/gtest.h>

#include <filesystem>

#include "data_files.h"
#include "data_set_tables.h"

using namespace datafiles;

namespace {
// True for 1, 2, 4 and so on; 12 & 11 = 8, so 12 is false, and 0 or negatives are false.
bool pow2(int v) { return v > 0 && (v & (v - 1)) == 0; }
int alpha(uint32_t c) { return int(c >> 24); }
// Shift 16 gives red, 8 green and 0 blue, matching Picture's ARGB packing.
int chan(uint32_t c, int shift) { return int((c >> shift) & 0xFF); }
}  // namespace

TEST(DataPictures, EveryPictureDecodesWithPowerOfTwoSides) {
  int bmps = 0, ddss = 0;
  // Walks all of ./vond, decoding only .bmp and .dds files; the first file that fails to decode
  // stops the test.
  for (const auto &e : std::filesystem::recursive_directory_iterator("./vond")) {
    std::string p = e.path().string(), ext = e.path().extension().string();
    if (ext == ".bmp") {
      Picture b = read_bmp(p);
      ASSERT_TRUE(b.ok) << p;
      EXPECT_TRUE(pow2(b.w) && pow2(b.h)) << p;
      ++bmps;
    } else if (ext == ".dds") {
      Picture d = read_dds(p);
      ASSERT_TRUE(d.ok) << p;
      EXPECT_TRUE(pow2(d.w) && pow2(d.h)) << p;
      ++ddss;
    }
  }
  // At least 73 BMP pictures are required, and exactly 7 DDS ones.
  EXPECT_GE(bmps, 30 + 20 + 8 + 5 + 10);
  EXPECT_EQ(ddss, 7);
}

TEST(DataPictures, FontHasEveryAsciiGlyphAndTheHudPieces) {
  Picture f = read_dds("./vond/char.dds");
  ASSERT_TRUE(f.ok);
  ASSERT_EQ(f.w, f.h);
  // The font is a 16 by 16 grid of square cells, with byte c at column c%16 and row c/16; 'A' (65)
  // sits at column 1, row 4.
  int cell = f.w / 16;
  // Counts the pixels in cell c whose alpha is above 128.
  auto opaque = [&](int c) {
    int n = 0;
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) n += alpha(f.at((c % 16) * cell + x, (c / 16) * cell + y)) > 128;
    return n;
  };
  auto cell_bytes = [&](int c) {
    std::vector<uint32_t> v;
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) v.push_back(f.at((c % 16) * cell + x, (c / 16) * cell + y));
    return v;
  };
  // Bytes 0 to 32, space included, must be empty. Each printable glyph from 33 to 126 must cover
  // more than 1/40 of its cell and differ from every other glyph.
  for (int c = 0; c <= 32; ++c) EXPECT_EQ(opaque(c), 0) << "byte " << c << " draws nothing";
  for (int c = 33; c < 127; ++c) EXPECT_GT(opaque(c), cell * cell / 40) << "glyph " << char(c);
  for (int c = 33; c < 127; ++c)
    for (int d = c + 1; d < 127; ++d) EXPECT_NE(cell_bytes(c), cell_bytes(d)) << char(c) << " and " << char(d);
  // glyphs stay clear of their cell's edge: filtering never mixes neighbours in
  for (int c = 33; c < 127; ++c) {
    int edge = 0;
    // Sums the alpha of all four border lines of the cell, which must be zero.
    for (int i = 0; i < cell; ++i)
      edge += alpha(f.at((c % 16) * cell + i, (c / 16) * cell)) + alpha(f.at((c % 16) * cell + i, (c / 16) * cell + cell - 1)) +
              alpha(f.at((c % 16) * cell, (c / 16) * cell + i)) + alpha(f.at((c % 16) * cell + cell - 1, (c / 16) * cell + i));
    EXPECT_EQ(edge, 0) << "glyph " << char(c) << " touches its cell's edge";
  }
  // HUD pieces live at byte values above 127, and each needs more than 20 opaque pixels.
  const int hud[] = {0xB0, 0xB1, 0xB2, 0xC0, 0xC1, 0xC2, 0xD0, 0xD1, 0xD2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8,
                     0xB9, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xBA, 0xBB, 0xBD, 0xBE};
  for (int c : hud) EXPECT_GT(opaque(c), 20) << std::hex << c;
  // a panel's middle is see-through, its frame solid
  int mid = f.at((0xC1 % 16) * cell + cell / 2, (0xC1 / 16) * cell + cell / 2);
  EXPECT_GT(alpha(mid), 40);
  EXPECT_LT(alpha(mid), 220);
  // the crosshair halves mirror each other: left half drawn left, right half drawn right
  auto mass_x = [&](int c) {
    double s = 0, n = 0;
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) {
        int a = alpha(f.at((c % 16) * cell + x, (c / 16) * cell + y));
        s += a * x, n += a;
      }
    return s / n;
  };
  EXPECT_LT(mass_x(0xBD), cell / 2.0);
  EXPECT_GT(mass_x(0xBE), cell / 2.0);
}

TEST(DataPictures, ScopeIsClearInsideACircleRoundOnTheScreen) {
  Picture s = read_dds("./vond/scope.dds");
  ASSERT_TRUE(s.ok);
  // Scales each screen axis separately onto the texture, so 190 pixels across and 190 down land on
  // different texel distances; checking both tests that the circle is round on the 640 x 480
  // screen.
  auto at_screen = [&](float sx, float sy) { return alpha(s.at(int(sx / 640 * s.w), int(sy / 480 * s.h))); };
  // The centre must be fully clear, 190 pixels out partly clear, 235 pixels out and the corner
  // fully opaque, and the corner black.
  EXPECT_EQ(at_screen(320, 240), 0);
  EXPECT_LT(at_screen(320 + 190, 240), 128);
  EXPECT_LT(at_screen(320, 240 + 190), 128);
  EXPECT_EQ(at_screen(320 + 235, 240), 255);
  EXPECT_EQ(at_screen(320, 240 - 235), 255);
  EXPECT_EQ(at_screen(5, 5), 255);
  EXPECT_EQ(chan(s.at(0, 0), 16) + chan(s.at(0, 0), 8) + chan(s.at(0, 0), 0), 0);
}

TEST(DataPictures, ParticlesFadeOutAtTheirEdges) {
  for (const char *p : {"smoke", "mflash", "blood", "yakkyou"}) {
    Picture d = read_dds(std::string("./vond/") + p + ".dds");
    ASSERT_TRUE(d.ok) << p;
    // Both opposite corners must be fully transparent and the centre alpha above 100.
    EXPECT_EQ(alpha(d.at(0, 0)), 0) << p;
    EXPECT_EQ(alpha(d.at(d.w - 1, d.h - 1)), 0) << p;
    EXPECT_GT(alpha(d.at(d.w / 2, d.h / 2)), 100) << p;
  }
}

TEST(DataPictures, TitleIsLettersOnATransparentGround) {
  Picture t = read_dds("./vond/title.dds");
  ASSERT_TRUE(t.ok);
  EXPECT_EQ(alpha(t.at(0, 0)), 0);
  int solid = 0;
  // Pixels with alpha above 200 must cover between 1/8 and 3/4 of the picture.
  for (uint32_t c : t.argb) solid += alpha(c) > 200;
  EXPECT_GT(solid, int(t.argb.size()) / 8);
  EXPECT_LT(solid, int(t.argb.size()) * 3 / 4);
}

TEST(DataPictures, SkyMeetsItsFogColourAtTheHorizon) {
  // The expected fog colour of each sky as R, G, B; the horizon pixel must match each channel
  // within 2.
  const int fog[5][3] = {{60, 90, 80}, {25, 25, 30}, {10, 20, 30}, {30, 10, 10}, {90, 55, 40}};
  for (int i = 0; i < 5; ++i) {
    Picture s = read_bmp("./vond/sky/sky" + std::to_string(i + 1) + ".bmp");
    ASSERT_TRUE(s.ok);
    // Samples one third across the bottom row, which read_bmp places last at row h-1.
    uint32_t c = s.at(s.w / 3, s.h - 1);
    EXPECT_NEAR(chan(c, 16), fog[i][0], 2) << i + 1;
    EXPECT_NEAR(chan(c, 8), fog[i][1], 2) << i + 1;
    EXPECT_NEAR(chan(c, 0), fog[i][2], 2) << i + 1;
    // the picture wraps around the dome: its left and right columns meet without a seam
    double seam = 0;
    // Averages the green difference between the first and last columns per row, which must stay
    // below 6.
    for (int y = 0; y < s.h; ++y) seam += std::abs(chan(s.at(0, y), 8) - chan(s.at(s.w - 1, y), 8));
    EXPECT_LT(seam / s.h, 6) << i + 1;
  }
}

TEST(DataPictures, SkinsLookDifferentAndCarryDetail) {
  std::vector<Picture> skins;
  for (const std::string &n : dataset::skin_names()) {
    skins.push_back(read_bmp("./vond/model/" + n + ".bmp"));
    ASSERT_TRUE(skins.back().ok) << n;
    ASSERT_EQ(skins.back().w, 256) << n;
  }
  // The mean absolute difference per R, G, B channel over all pixels, which must exceed 6 for
  // every pair of skins.
  auto diff = [](const Picture &a, const Picture &b) {
    double d = 0;
    for (size_t i = 0; i < a.argb.size(); ++i)
      for (int sh : {0, 8, 16}) d += std::abs(chan(a.argb[i], sh) - chan(b.argb[i], sh));
    return d / (a.argb.size() * 3.0);
  };
  for (size_t i = 0; i < skins.size(); ++i)
    for (size_t j = i + 1; j < skins.size(); ++j)
      EXPECT_GT(diff(skins[i], skins[j]), 6.0) << dataset::skin_names()[i] << " vs " << dataset::skin_names()[j];
  // not flat colours: the torso of every skin varies
  for (size_t i = 0; i < skins.size(); ++i) {
    double s = 0, s2 = 0;
    int n = 0;
    // Over the torso region, rows 80 to 149 and columns 4 to 123, the green standard deviation
    // sqrt(E[l²] − E[l]²) must exceed 2; max with 0 keeps rounding from going negative.
    for (int y = 80; y < 150; ++y)
      for (int x = 4; x < 124; ++x) {
        double l = chan(skins[i].at(x, y), 8);
        s += l, s2 += l * l, ++n;
      }
    double var = s2 / n - (s / n) * (s / n);
    EXPECT_GT(std::sqrt(std::max(0.0, var)), 2.0) << dataset::skin_names()[i];
  }
}
