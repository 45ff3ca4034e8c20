// maps.cpp — the ten block textures of every map folder (map1 .. map16). Each map names
// its looks in the order of its texture slots; the level sources (data/levels/mapN/
// temp.map) use the same names. Looks beyond the training yard's (snow, sand, asphalt,
// adobe, hedge, glass panels, carpet, sandstone blocks, marble, grime, awning cloth) are
// painted here; the rest come from the yard's painter.
#include <algorithm>
#include <cstring>

#include "out.h"

namespace gen {

namespace {

struct Look {
  const char *name;
  Col base;
  int kind;
};

const Look looks[] = {
    {"concrete", rgb(150, 150, 146), 0},  {"darkconcrete", rgb(96, 97, 97), 0},
    {"brick", rgb(150, 72, 52), 1},       {"darkbrick", rgb(92, 52, 44), 1},
    {"metal", rgb(110, 116, 120), 2},     {"darkmetal", rgb(70, 74, 78), 2},
    {"tank", rgb(200, 204, 198), 2},      {"wood", rgb(140, 98, 60), 3},
    {"tile", rgb(190, 186, 176), 4},      {"whitetile", rgb(226, 226, 220), 4},
    {"grass", rgb(70, 110, 40), 5},       {"gravel", rgb(130, 124, 112), 6},
    {"plaster", rgb(200, 194, 176), 7},   {"stripe", rgb(200, 160, 30), 8},
    {"crate", rgb(160, 120, 70), 9},      {"dirt", rgb(110, 84, 58), 10},
    {"stone", rgb(140, 136, 128), 11},    {"mossstone", rgb(104, 114, 88), 11},
    {"roof", rgb(120, 124, 126), 12},     {"container", rgb(150, 58, 40), 12},
    {"bluecontainer", rgb(44, 74, 128), 12}, {"snow", rgb(236, 240, 246), 13},
    {"sand", rgb(206, 176, 124), 14},     {"asphalt", rgb(62, 62, 64), 15},
    {"adobe", rgb(176, 132, 92), 16},     {"adobelight", rgb(206, 178, 138), 16},
    {"hedge", rgb(42, 84, 36), 17},       {"glass", rgb(120, 150, 172), 18},
    {"carpet", rgb(82, 88, 112), 19},     {"sandstone", rgb(192, 162, 112), 20},
    {"marble", rgb(222, 218, 208), 21},   {"grime", rgb(86, 92, 80), 22},
    {"sludge", rgb(62, 72, 50), 22},      {"awning", rgb(170, 40, 36), 23},
};

// The maps' slots 0..9, by look name.
struct MapSet {
  const char *folder;
  const char *slots[10];
};
const MapSet map_sets[] = {
    {"map1", {"concrete", "plaster", "tile", "carpet", "brick", "metal", "glass", "wood", "gravel", "asphalt"}},
    {"map2", {"snow", "concrete", "metal", "wood", "roof", "stripe", "crate", "plaster", "tank", "asphalt"}},
    {"map3", {"sand", "adobe", "adobelight", "wood", "stone", "plaster", "awning", "dirt", "crate", "sandstone"}},
    {"map4", {"asphalt", "concrete", "metal", "roof", "stripe", "crate", "grass", "darkmetal", "brick", "gravel"}},
    {"map5", {"grime", "concrete", "brick", "metal", "darkconcrete", "stripe", "tile", "sludge", "roof", "stone"}},
    {"map6", {"tile", "whitetile", "concrete", "metal", "stripe", "gravel", "darkmetal", "glass", "plaster", "darkconcrete"}},
    {"map7", {"asphalt", "concrete", "container", "bluecontainer", "roof", "metal", "stripe", "wood", "crate", "brick"}},
    {"map8", {"asphalt", "concrete", "brick", "plaster", "glass", "tile", "metal", "stripe", "roof", "wood"}},
    {"map9", {"stone", "concrete", "metal", "stripe", "tile", "sandstone", "darkconcrete", "grime", "plaster", "brick"}},
    {"map10", {"asphalt", "brick", "darkbrick", "concrete", "metal", "plaster", "wood", "roof", "gravel", "grime"}},
    {"map11", {"tile", "plaster", "wood", "whitetile", "brick", "metal", "glass", "carpet", "concrete", "roof"}},
    {"map12", {"asphalt", "whitetile", "concrete", "darkconcrete", "stripe", "metal", "grime", "glass", "plaster", "gravel"}},
    {"map13", {"hedge", "concrete", "gravel", "grass", "stone", "brick", "darkconcrete", "dirt", "plaster", "metal"}},
    {"map14", {"dirt", "stone", "brick", "plaster", "darkconcrete", "gravel", "wood", "roof", "grass", "sandstone"}},
    {"map15", {"carpet", "plaster", "glass", "tile", "metal", "wood", "concrete", "whitetile", "darkconcrete", "stripe"}},
    {"map16", {"sandstone", "stone", "sand", "marble", "grass", "dirt", "gravel", "mossstone", "plaster", "wood"}},
};

// Kinds 0 to 12 are passed straight to tile_tex, so only kinds 13 and up are painted here, each on
// a 128 x 128 tile. Each noise layer adds its own small offset to the seed (seed + 1 through seed
// + 13) so that no two layers repeat the same pattern.
Image paint(uint32_t seed, Col base, int kind) {
  if (kind < 13) return tile_tex(seed, base, kind);
  const int N = 128;
  Image im(N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      float n = fbm(x / 16.0f, y / 16.0f, 8, 8, 4, seed);
      float fine = hash01(x, y, seed + 1);
      Col c = shade(base, 0.85f + 0.25f * n + 0.06f * fine);
      switch (kind) {
        // Where the drift noise drops below 0.55 the colour is blended toward blue, at twice the
        // shortfall and at most 60%. For example, drift 0.4 gives a blend of (0.55 - 0.4) * 2 =
        // 0.3. Any pixel with fine above 0.985 turns pure white.
        case 13: {  // snow: soft drifts with blue shadows and sparkle
          float drift = fbm(x / 24.0f, y / 24.0f, 5, 5, 3, seed + 2);
          c = mix(base, rgb(180, 196, 220), clampf((0.55f - drift) * 2.0f, 0, 0.6f));
          c = shade(c, 0.94f + 0.06f * n);
          if (fine > 0.985f) c = rgb(255, 255, 255);
          break;
        }
        case 14: {  // sand: ripples and grains
          // The ripples are a sine along y with a period of 16 pixels, and each row is pushed by
          // up to 6 pixels of noise so that the crests wander.
          float ripple = std::sin((y + 6.0f * fbm(x / 20.0f, y / 20.0f, 6, 6, 2, seed + 3)) * 2 * PI / 16);
          c = shade(base, 0.88f + 0.08f * ripple + 0.1f * n + 0.08f * (fine - 0.5f));
          break;
        }
        case 15: {  // asphalt: dark aggregate with cracks and tar patches
          c = shade(base, 0.8f + 0.3f * n + 0.35f * (fine - 0.5f));
          // Tar patches are flat, at 0.7 of the base, wherever the 12-pixel noise rises above
          // 0.67.
          if (fbm(x / 12.0f, y / 12.0f, 0, 0, 3, seed + 4) > 0.67f) c = shade(base, 0.7f);
          // Cracks are thin lines where the wide noise lies within 0.008 of 0.5, which traces the
          // noise's mid-level contour; the pixel underneath is halved.
          if (std::fabs(fbm(x / 30.0f, y / 30.0f, 0, 0, 3, seed + 5) - 0.5f) < 0.008f) c = shade(c, 0.5f);
          break;
        }
        case 16: {  // adobe: rough mud render with straw flecks and a few exposed bricks
          c = shade(base, 0.8f + 0.35f * n);
          if (fine > 0.97f) c = mix(c, rgb(220, 190, 120), 0.5f);
          {
            // The hidden bricks are 24 x 12 pixels, and every other row is shifted by 12 to make a
            // running bond. They show only where the noise is above 0.66, and the first 2 pixels
            // of each brick form dark mortar. For example, x 5, y 13 gives row 1, bx (5 + 12) % 24
            // = 17 and by 1, so that pixel is mortar.
            int row = y / 12, bx = (x + (row % 2) * 12) % 24, by = y % 12;
            if (fbm(x / 18.0f, y / 18.0f, 0, 0, 2, seed + 6) > 0.66f)
              c = (bx < 2 || by < 2) ? shade(base, 0.55f) : shade(base, 0.75f + 0.2f * fine);
          }
          break;
        }
        case 17: {  // hedge: leaves in clumps, dark gaps
          // The leaf noise is sampled at half-pixel scale and scaled by the 10-pixel clump noise,
          // so the gaps between clumps stay dark. Leaf values above 0.85 are tinted toward a
          // lighter green.
          float leaf = vnoise(x / 2.0f, y / 2.0f, 0, 0, seed + 7);
          float clump = fbm(x / 10.0f, y / 10.0f, 0, 0, 3, seed + 8);
          c = shade(base, 0.5f + 0.6f * leaf * (0.6f + 0.6f * clump));
          if (leaf > 0.85f) c = mix(c, rgb(110, 150, 60), 0.5f);
          break;
        }
        case 18: {  // glass-look panels in thin frames, with a sky reflection
          // The panels are 64 pixels square, with a 3-pixel dark frame on the left and top edge of
          // each. Across every panel runs a diagonal band of sky colour, from sin(x - y).
          int px = x % 64, py = y % 64;
          float refl = clampf(0.5f + 0.5f * std::sin((x - y) * 0.05f), 0, 1);
          c = mix(base, rgb(200, 220, 235), 0.25f * refl + 0.1f * n);
          if (px < 3 || py < 3) c = rgb(70, 74, 78);
          break;
        }
        case 19: {  // carpet: fine loop pile with a faint pattern
          // The pile hash is taken per 2 x 2 block, and the faint pattern darkens every fourth
          // diagonal of 8-pixel cells.
          float pile = hash01(x / 2, y / 2, seed + 9);
          c = shade(base, 0.85f + 0.15f * pile + 0.12f * n);
          if ((x / 8 + y / 8) % 4 == 0) c = shade(c, 0.92f);
          break;
        }
        case 20: {  // sandstone blocks: long courses, weathered
          // The blocks are 64 x 32, and odd courses are shifted by 32. Hashing the block column
          // and course gives each block its own tone, and a 2-pixel joint runs along its left and
          // top edges.
          int row = y / 32, off = (row % 2) * 32;
          int bx = (x + off) % 64, by = y % 32;
          c = shade(base, 0.8f + 0.25f * n + 0.1f * hash01((x + off) / 64, row, seed + 10));
          if (bx < 2 || by < 2) c = shade(base, 0.55f);
          if (fbm(x / 6.0f, y / 6.0f, 0, 0, 3, seed + 11) > 0.7f) c = shade(c, 0.85f);  // pitting
          break;
        }
        case 21: {  // marble: veined slabs
          // A vein is drawn where the warped sine lies within 0.08 of zero. The slab seams fall
          // every 64 pixels in both directions.
          float v = std::sin((x + y * 0.4f) * 0.06f + 6.0f * fbm(x / 20.0f, y / 20.0f, 6, 6, 4, seed + 12));
          c = shade(base, 0.92f + 0.08f * n);
          if (std::fabs(v) < 0.08f) c = mix(c, rgb(140, 136, 130), 0.6f);
          if (x % 64 == 0 || y % 64 == 0) c = shade(c, 0.75f);
          break;
        }
        case 22: {  // grime: damp concrete with dark runs
          // The noise is stretched ten times along y (x / 4, y / 40), so dark streaks run
          // downward. Above 0.6 the pixel darkens in proportion; run 0.8, for example, shades by 1
          // - 0.2 * 1.5 = 0.7.
          float run = fbm(x / 4.0f, y / 40.0f, 0, 0, 3, seed + 13);
          c = shade(base, 0.75f + 0.35f * n);
          if (run > 0.6f) c = shade(c, 1.0f - (run - 0.6f) * 1.5f);
          if (y % 64 == 0) c = shade(c, 0.7f);
          break;
        }
        default: {  // awning cloth: broad stripes, faded
          // The stripes are 16 pixels wide and alternate between the look's base colour and a
          // fixed cream.
          bool red = (x / 16) % 2 == 0;
          c = shade(red ? base : rgb(214, 206, 186), 0.85f + 0.2f * n);
          break;
        }
      }
      im.at(x, y) = c;
    }
  return im;
}

// An 8-bit BMP: the 256 most common colours at 5 bits a channel form the palette and
// every pixel takes the nearest of them. A texture is one look in many shades, so the
// loss is slight, and sixteen maps of ten textures stay a third of the 24-bit size.
std::string bmp8_bytes(const Image &im) {
  // q rounds a channel to 0..255 after clamping, so values outside 0..1 cannot wrap.
  auto q = [](float v) { return int(clampf(v, 0, 1) * 255.0f + 0.5f); };
  std::vector<uint32_t> count(32768, 0);
  std::vector<int> key(im.px.size());
  for (size_t i = 0; i < im.px.size(); ++i) {
    const Col &c = im.px[i];
    int r = q(c.r), g = q(c.g), b = q(c.b);
    // Each pixel is reduced to a 15-bit key of 5 bits per channel. For example, r 200, g 100, b 40
    // become 25, 12 and 5, giving 25 << 10 | 12 << 5 | 5.
    key[i] = (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
    ++count[size_t(key[i])];
  }
  std::vector<int> used;
  for (int k = 0; k < 32768; ++k)
    if (count[size_t(k)]) used.push_back(k);
  // The colours are sorted from most to least common. stable_sort keeps equal counts in ascending
  // key order, so the palette and the bytes come out the same on every run.
  std::stable_sort(used.begin(), used.end(), [&](int a, int b) { return count[size_t(a)] > count[size_t(b)]; });
  // With fewer than 256 colours in use, the remaining palette entries stay zero in the output.
  if (used.size() > 256) used.resize(256);
  // chan widens a 5-bit channel back to 0..255; for example, 25 * 255 / 31 = 205.
  auto chan = [](int k, int shift) { return ((k >> shift) & 31) * 255 / 31; };
  // The search result is cached per key, so the palette is scanned once for each distinct colour
  // rather than once for each pixel.
  std::vector<int> nearest(32768, -1);
  std::vector<uint8_t> index(im.px.size());
  for (size_t i = 0; i < im.px.size(); ++i) {
    int k = key[i];
    if (nearest[size_t(k)] < 0) {
      // The distance is squared RGB, and ties go to the earlier entry, which is the more common
      // colour.
      int best = 0, best_d = 1 << 30;
      for (size_t j = 0; j < used.size(); ++j) {
        int dr = chan(k, 10) - chan(used[j], 10), dg = chan(k, 5) - chan(used[j], 5), db = chan(k, 0) - chan(used[j], 0);
        int d = dr * dr + dg * dg + db * db;
        if (d < best_d) best_d = d, best = int(j);
      }
      nearest[size_t(k)] = best;
    }
    index[i] = uint8_t(nearest[size_t(k)]);
  }
  // BMP rows are padded to a multiple of 4 bytes; a width of 130 gives 132, while 128 is already
  // aligned.
  const int row = (im.w + 3) & ~3;
  // The file holds a 14-byte file header, a 40-byte info header, a 256 x 4-byte palette, and then
  // the padded pixel rows.
  std::string out(54 + 1024 + size_t(row) * im.h, '\0');
  // put32 writes little-endian, which is the byte order BMP headers use.
  auto put32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) out[at + k] = char(v >> (8 * k));
  };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, uint32_t(out.size()));
  put32(10, 54 + 1024);
  put32(14, 40);
  put32(18, uint32_t(im.w));
  put32(22, uint32_t(im.h));
  // This sets one plane and 8 bits per pixel. The compression field at offset 30 stays zero,
  // meaning the pixels are uncompressed.
  out[26] = 1;
  out[28] = 8;
  put32(34, uint32_t(row * im.h));
  put32(46, 256);
  // Palette entries are stored in blue, green, red order, and the fourth byte stays zero.
  for (size_t j = 0; j < used.size(); ++j) {
    out[54 + 4 * j] = char(chan(used[j], 0));
    out[54 + 4 * j + 1] = char(chan(used[j], 5));
    out[54 + 4 * j + 2] = char(chan(used[j], 10));
  }
  // BMP stores rows bottom-up, so file row y receives image row h - 1 - y. The padding bytes stay
  // zero.
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) out[54 + 1024 + size_t(y) * row + x] = char(index[size_t(im.h - 1 - y) * im.w + x]);
  return out;
}

}  // namespace

// m counts the maps from 1 and enters the seed alongside the look's index in looks. A look used by
// several maps therefore gets a different picture in each; concrete, for example, gets seed 907 in
// map1 and 914 in map2. Writing through put rather than bmp keeps these pictures out of o.images.
void gen_map_textures(Out &o) {
  int m = 0;
  for (const MapSet &set : map_sets) {
    ++m;
    for (const char *slot : set.slots)
      for (size_t i = 0; i < sizeof looks / sizeof looks[0]; ++i)
        if (std::strcmp(looks[i].name, slot) == 0)
          o.put(std::string(set.folder) + "/" + slot + ".bmp",
                bmp8_bytes(paint(900 + uint32_t(i) * 23 + uint32_t(m) * 7, looks[i].base, looks[i].kind)));
  }
}

}  // namespace gen
