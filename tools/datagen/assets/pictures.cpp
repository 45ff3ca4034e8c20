// pictures.cpp — particles, the scope picture, the title, the font file, the sky
// pictures and the training yard's block textures.
#include <cstring>

#include "out.h"

namespace gen {

Image make_font();
void draw_glyph_strokes(Image &im, int c, float ox, float oy, float unit_x, float unit_y, float w, Col col);

namespace {

Image smoke() {
  Image im(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float d = std::hypot(x - 31.5f, y - 31.5f) / 31.5f;
      float n = fbm(x / 10.0f, y / 10.0f, 0, 0, 4, 501);
      float a = clampf((1 - d) * 1.6f, 0, 1) * (0.45f + 0.75f * n);
      float g = 0.72f + 0.25f * n;
      im.at(x, y) = Col{g, g, g * 1.02f, clampf(a, 0, 1) * 0.8f};
    }
  return im;
}

Image flash() {
  Image im(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float dx = x - 31.5f, dy = y - 31.5f, d = std::hypot(dx, dy) / 31.5f;
      float ang = std::atan2(dy, dx);
      float star = 0.55f + 0.45f * std::pow(std::fabs(std::cos(ang * 2.5f)), 6.0f);  // five prongs
      float a = clampf((star - d) * 2.2f, 0, 1);
      float core = clampf(1 - d * 2.2f, 0, 1);
      im.at(x, y) = Col{1, 0.75f + 0.25f * core, 0.3f + 0.7f * core, a};
    }
  return im;
}

Image blood() {
  Image im(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float dx = x - 31.5f, dy = y - 31.5f, d = std::hypot(dx, dy) / 31.5f;
      float n = fbm(x / 9.0f, y / 9.0f, 0, 0, 4, 601);
      float a = clampf((0.75f - d + (n - 0.5f) * 0.9f) * 4, 0, 1);
      // droplets around the splat
      for (int i = 0; i < 7; ++i) {
        float ang = i * 0.9f + 0.3f, r = 21 + (i % 3) * 4.0f;
        if (std::hypot(x - 31.5f - std::cos(ang) * r, y - 31.5f - std::sin(ang) * r) < 2.5f - (i % 2)) a = 1;
      }
      float s = 0.45f + 0.3f * n;
      im.at(x, y) = Col{s, 0.02f, 0.02f, a * 0.95f};
    }
  return im;
}

Image casing() {  // a brass case lying across the sprite
  Image big(128, 128, Col{0, 0, 0, 0});
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      float u = (x - 20) / 88.0f, v = (y - 64) / 22.0f;
      if (u < 0 || u > 1 || std::fabs(v) > 1) continue;
      if (u > 0.8f && std::fabs(v) > 1 - (u - 0.8f) * 2) continue;  // neck
      float light = 0.6f + 0.5f * (1 - std::fabs(v + 0.35f));
      Col brass{0.85f * light, 0.62f * light, 0.25f * light, 1};
      if (u < 0.06f) brass = shade(brass, 0.7f);  // rim
      big.at(x, y) = brass;
    }
  return downscale(big, 4);
}

Image scope() {
  // drawn over the whole 640 x 480 screen: the clear circle is an ellipse in the picture
  // so that it is round on the screen
  Image im(512, 512);
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) {
      float sx = (x + 0.5f) / 512 * 640 - 320, sy = (y + 0.5f) / 512 * 480 - 240;
      float d = std::hypot(sx, sy);
      float r = 222;
      Col c{0, 0, 0, 1};
      if (d < r) {
        float edge = smooth(r - 26, r, d);  // dark lens rim shading into the black
        c = Col{0.02f, 0.05f, 0.04f, edge * 0.9f};
        if (d > r - 3) c.a = 1;
      }
      im.at(x, y) = c;
    }
  return im;
}

Image title() {
  // shown at 480 x 80 on the mission list (and stretched over the briefing): the letters
  // are drawn narrow so they look right when widened 1.5 times
  const int W = 512, H = 128, S = 2;
  Image big(W * S, H * S, Col{0, 0, 0, 0});
  const char *text = "VONDPACK";
  int n = int(std::strlen(text));
  float ux = 9.5f * S, uy = 12.5f * S, adv = 58.0f * S;
  float ox = (W * S - (n - 1) * adv - 4 * ux) * 0.5f, oy = 10.0f * S;
  // red bar behind the letters
  for (int y = int(56 * S); y < int(72 * S); ++y)
    for (int x = int(14 * S); x < int((W - 14) * S); ++x) {
      float t = float(x) / (W * S);
      big.at(x, y) = Col{0.55f + 0.2f * t, 0.05f, 0.04f, 0.9f};
    }
  for (int i = 0; i < n; ++i)
    draw_glyph_strokes(big, text[i], ox + i * adv + 3 * S, oy + 3 * S, ux, uy, 15.0f * S, Col{0, 0, 0, 0.8f});
  for (int i = 0; i < n; ++i)
    draw_glyph_strokes(big, text[i], ox + i * adv, oy, ux, uy, 11.0f * S, Col{1, 1, 1, 1});
  // metal gradient on the letters: light at the top, steel blue below, a bright edge line
  for (int y = 0; y < H * S; ++y)
    for (int x = 0; x < W * S; ++x) {
      Col &c = big.at(x, y);
      if (c.a < 0.5f || c.r < 0.9f) continue;
      float t = clampf((y - oy) / (6 * uy), 0, 1);
      Col top{0.95f, 0.96f, 0.98f, c.a}, bottom{0.42f, 0.5f, 0.6f, c.a};
      c = mix(top, bottom, t);
      if (std::fabs(t - 0.5f) < 0.02f) c = Col{1, 1, 1, c.a};
    }
  // the subtitle under the bar
  const char *sub = "TACTICAL  ASSAULT";
  int m = int(std::strlen(sub));
  float sux = 2.2f * S, suy = 2.3f * S, sadv = 13.0f * S;
  float sox = (W * S - (m - 1) * sadv - 4 * sux) * 0.5f;
  for (int i = 0; i < m; ++i)
    draw_glyph_strokes(big, sub[i], sox + i * sadv, 104.0f * S, sux, suy, 2.6f * S, Col{0.95f, 0.85f, 0.5f, 1});
  return downscale(big, S);
}

// ---- sky ------------------------------------------------------------------------------------

struct SkyLook {
  Col zenith, horizon;  // the horizon is the fog colour of the sky's row
  Col cloud;
  float cover;          // how much of the sky is cloud
  bool stars, sun;
  Col sun_col;
};

Image sky(const SkyLook &s, uint32_t seed) {
  const int W = 512, H = 256;
  Image im(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      float v = float(y) / (H - 1);  // 0 zenith, 0.85 horizon, below: haze
      float t = clampf(v / 0.85f, 0, 1);
      Col c = mix(s.zenith, s.horizon, std::pow(t, 1.6f));
      // clouds tile around (period 8 cells across the width), flattened toward the horizon
      float n = fbm(x / 64.0f, y / (22.0f + 20 * (1 - t)), 8, 0, 5, seed);
      float cl = smooth(1 - s.cover, 1 - s.cover + 0.25f, n) * (v < 0.86f ? 1 : 0) * (0.4f + 0.6f * t);
      c = mix(c, mix(s.cloud, s.horizon, t * 0.6f), cl);
      if (s.stars && hash01(x, y, seed + 1) > 0.996f && t < 0.8f && cl < 0.2f) c = mix(c, Col{1, 1, 0.95f, 1}, 0.8f);
      // the dome repeats the picture twice around, so no sun disc: a warm glow along the
      // horizon instead, stronger on one side of each repeat
      if (s.sun) {
        float side = 0.5f + 0.5f * std::cos(2 * PI * x / W);
        c = mix(c, s.sun_col, 0.45f * smooth(0.45f, 0.85f, v) * (v < 0.85f ? 1 : 0) * side);
      }
      if (v >= 0.85f) c = s.horizon;
      im.at(x, y) = c;
    }
  return im;
}

}  // namespace

// ---- the training yard's block textures ----------------------------------------------------

Image tile_tex(uint32_t seed, Col base, int kind) {
  const int N = 128;
  Image im(N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      float n = fbm(x / 16.0f, y / 16.0f, 8, 8, 4, seed);  // tileable
      float fine = hash01(x, y, seed + 1);
      Col c = shade(base, 0.82f + 0.3f * n + 0.08f * fine);
      switch (kind) {
        case 0: {  // concrete: slab joints and stains
          if (x % 64 == 0 || y % 64 == 0) c = shade(c, 0.7f);
          if (fbm(x / 32.0f, y / 32.0f, 4, 4, 3, seed + 2) > 0.64f) c = shade(c, 0.85f);
          break;
        }
        case 1: {  // brick: staggered courses with mortar
          int row = y / 16, off = (row % 2) * 16;
          int bx = (x + off) % 32, by = y % 16;
          if (bx < 2 || by < 2) c = shade(rgb(170, 165, 150), 0.8f + 0.2f * fine);
          else c = shade(c, 0.85f + 0.3f * hash01((x + off) / 32, row, seed + 3));
          break;
        }
        case 2: {  // metal plate: panels, rivets, rust at the seams
          int px = x % 64, py = y % 64;
          if (px < 2 || py < 2) c = shade(c, 0.55f);
          else if (px < 4 || py < 4) c = shade(c, 1.2f);
          if ((px == 8 || px == 56) && (py == 8 || py == 56)) c = rgb(60, 62, 66);
          if (fbm(x / 10.0f, y / 10.0f, 0, 0, 3, seed + 4) > 0.66f && (px < 10 || py < 10)) c = mix(c, rgb(120, 60, 30), 0.6f);
          break;
        }
        case 3: {  // wood planks with grain
          int plank = x / 32;
          float g = fbm(x / 3.0f, y / 40.0f + plank * 3, 0, 0, 3, seed + 5 + plank);
          c = shade(base, 0.7f + 0.45f * g);
          if (x % 32 < 1) c = shade(c, 0.5f);
          if (std::hypot(float(x % 32 - 16), float((y + plank * 40) % 128 - 60)) < 3) c = shade(c, 0.6f);  // knot
          break;
        }
        case 4: {  // floor tiles
          int tx = x % 32, ty = y % 32;
          if (tx < 2 || ty < 2) c = rgb(90, 90, 88);
          else c = shade(((x / 32 + y / 32) % 2) ? base : shade(base, 0.85f), 0.92f + 0.12f * n);
          break;
        }
        case 5: {  // grass
          float blades = hash01(x, y / 2, seed + 6);
          c = mix(shade(base, 0.7f + 0.5f * n), rgb(120, 130, 60), blades > 0.93f ? 0.5f : 0);
          break;
        }
        case 6: {  // gravel
          float s = vnoise(x / 3.0f, y / 3.0f, 0, 0, seed + 7);
          c = shade(base, 0.6f + 0.7f * s);
          break;
        }
        case 7: {  // plaster: smooth with cracks and a darker foot
          if (std::fabs(fbm(x / 20.0f, y / 20.0f, 0, 0, 3, seed + 8) - 0.5f) < 0.01f) c = shade(c, 0.7f);
          if (y > 112) c = shade(c, 0.85f);
          break;
        }
        case 8: {  // hazard stripes
          bool yellow = ((x + y) / 16) % 2 == 0;
          c = shade(yellow ? rgb(210, 170, 30) : rgb(30, 30, 30), 0.85f + 0.25f * n);
          if (fbm(x / 8.0f, y / 8.0f, 0, 0, 3, seed + 9) > 0.68f) c = shade(c, 0.75f);  // wear
          break;
        }
        case 10: {  // dirt: soil with pebbles and ruts
          float p = vnoise(x / 2.5f, y / 2.5f, 0, 0, seed + 11);
          c = shade(base, 0.7f + 0.5f * n);
          if (p > 0.82f) c = shade(rgb(150, 140, 120), 0.8f + 0.3f * fine);
          if (std::fabs(std::sin(y * 0.15f + n * 3)) < 0.08f) c = shade(c, 0.8f);
          break;
        }
        case 11: {  // stone: irregular flagstones (a wrapped cell pattern) with dark joints
          const int G = 4;
          float cs = float(N) / G, d1 = 1e9f, d2 = 1e9f;
          int id = 0;
          for (int j = -1; j <= G; ++j)
            for (int i = -1; i <= G; ++i) {
              int wi = (i + G) % G, wj = (j + G) % G;
              float px = (i + 0.2f + 0.6f * hash01(wi, wj, seed + 14)) * cs;
              float py = (j + 0.2f + 0.6f * hash01(wi, wj, seed + 15)) * cs;
              float d = std::hypot(x + 0.5f - px, y + 0.5f - py);
              if (d < d1) d2 = d1, d1 = d, id = wj * G + wi;
              else if (d < d2) d2 = d;
            }
          c = shade(base, 0.72f + 0.3f * hash01(id, 0, seed + 16) + 0.2f * n);
          if (d2 - d1 < 2.5f) c = shade(rgb(70, 66, 60), 0.8f + 0.3f * fine);
          else if (d2 - d1 < 4.0f) c = shade(c, 0.8f);  // worn edges
          break;
        }
        case 12: {  // roof: corrugated sheet with rust streaks running down
          float wave = 0.8f + 0.25f * std::sin(x * 2 * PI / 8);
          c = shade(base, wave * (0.85f + 0.2f * n));
          float streak = fbm(x / 3.0f, y / 40.0f, 0, 0, 3, seed + 13);
          if (streak > 0.62f) c = mix(c, rgb(130, 70, 35), (streak - 0.62f) * 2.5f);
          if (y % 64 == 0) c = shade(c, 0.6f);
          break;
        }
        default: {  // crate: boards, frame and a stencil band
          int px = x % 128, py = y % 128;
          float g = fbm(x / 3.0f, y / 30.0f, 0, 0, 3, seed + 10);
          c = shade(base, 0.72f + 0.4f * g);
          if (py % 32 < 1) c = shade(c, 0.5f);
          if (px < 12 || px > 115 || py < 12 || py > 115) c = shade(base, 0.6f + 0.3f * g);
          if (std::fabs(float(px - py)) < 6) c = shade(base, 0.62f + 0.3f * g);  // brace
          break;
        }
      }
      im.at(x, y) = c;
    }
  return im;
}

void gen_effects(Out &o) {
  o.dds("smoke.dds", smoke());
  o.dds("mflash.dds", flash());
  o.dds("blood.dds", blood());
  o.dds("yakkyou.dds", casing());
  o.dds("scope.dds", scope());
  o.dds("title.dds", title());
  o.dds("char.dds", make_font());
}

void gen_sky(Out &o) {
  const SkyLook looks[5] = {
      // 1: hazy day over green-grey fog
      {rgb(70, 120, 170), rgb(60, 90, 80), rgb(220, 224, 226), 0.45f, false, true, rgb(255, 240, 200)},
      // 2: night
      {rgb(4, 5, 12), rgb(25, 25, 30), rgb(40, 40, 48), 0.3f, true, false, Col{}},
      // 3: deep blue dusk over the docks
      {rgb(6, 10, 28), rgb(10, 20, 30), rgb(30, 40, 60), 0.4f, true, false, Col{}},
      // 4: burning red sky
      {rgb(20, 4, 4), rgb(30, 10, 10), rgb(90, 30, 20), 0.6f, false, false, Col{}},
      // 5: desert evening
      {rgb(70, 90, 130), rgb(90, 55, 40), rgb(200, 140, 100), 0.35f, false, true, rgb(255, 180, 110)},
  };
  for (int i = 0; i < 5; ++i) o.bmp("sky/sky" + std::to_string(i + 1) + ".bmp", sky(looks[i], 700 + uint32_t(i) * 13));
}

void gen_yard(Out &o) {
  struct T { const char *name; Col base; int kind; };
  // the yard's level names ten of these; the others are there for changes to it
  const T ts[13] = {{"concrete", rgb(150, 150, 146), 0}, {"brick", rgb(150, 72, 52), 1},
                    {"metal", rgb(110, 116, 120), 2},    {"wood", rgb(140, 98, 60), 3},
                    {"tile", rgb(190, 186, 176), 4},     {"grass", rgb(70, 110, 40), 5},
                    {"gravel", rgb(130, 124, 112), 6},   {"plaster", rgb(200, 194, 176), 7},
                    {"stripe", rgb(200, 160, 30), 8},    {"crate", rgb(160, 120, 70), 9},
                    {"dirt", rgb(110, 84, 58), 10},      {"stone", rgb(140, 136, 128), 11},
                    {"roof", rgb(120, 124, 126), 12}};
  for (int i = 0; i < 13; ++i) o.bmp(std::string("map0/") + ts[i].name + ".bmp", tile_tex(800 + uint32_t(i) * 17, ts[i].base, ts[i].kind));
}

}  // namespace gen
