// icons.cpp — the desktop icon: the title's steel "V" on a dark plate with the title's
// red bar, drawn once large and box-filtered to each size the desktop asks for.
#include <cstdio>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "out.h"

namespace gen {

void draw_glyph_strokes(Image &im, int c, float ox, float oy, float unit_x, float unit_y, float w, Col col);

namespace {

const int BIG = 768;  // 3 x 256, 6 x 128, 16 x 48

// Distance outside a rounded square of half-size h and corner radius r, centred.
float outside_plate(float x, float y, float h, float r) {
  float dx = std::fabs(x) - (h - r), dy = std::fabs(y) - (h - r);
  float ox = dx > 0 ? dx : 0, oy = dy > 0 ? dy : 0;
  return std::hypot(ox, oy) - r;
}

Image icon() {
  Image im(BIG, BIG, Col{0, 0, 0, 0});
  const float c = BIG * 0.5f, half = BIG * 0.47f, radius = BIG * 0.14f;
  for (int y = 0; y < BIG; ++y)
    for (int x = 0; x < BIG; ++x) {
      float d = outside_plate(x + 0.5f - c, y + 0.5f - c, half, radius);
      if (d > 0) continue;
      float t = float(y) / BIG;
      Col plate = mix(Col{0.2f, 0.25f, 0.31f, 1}, Col{0.05f, 0.07f, 0.09f, 1}, t);
      if (d > -14) plate = mix(plate, Col{0.55f, 0.6f, 0.66f, 1}, 0.6f);  // a lighter rim
      im.at(x, y) = plate;
    }
  // The red bar of the title, behind the letter.
  for (int y = 430; y < 500; ++y)
    for (int x = 70; x < BIG - 70; ++x) {
      float t = float(x) / BIG;
      im.at(x, y) = Col{0.55f + 0.2f * t, 0.05f, 0.04f, 1};
    }
  const float ux = 110, uy = 88, ox = (BIG - 4 * ux) * 0.5f, oy = 120;
  draw_glyph_strokes(im, 'V', ox + 14, oy + 14, ux, uy, 120, Col{0, 0, 0, 0.8f});
  draw_glyph_strokes(im, 'V', ox, oy, ux, uy, 92, Col{1, 1, 1, 1});
  // The title's metal: light at the top, steel blue below.
  for (int y = 0; y < BIG; ++y)
    for (int x = 0; x < BIG; ++x) {
      Col &p = im.at(x, y);
      if (p.r < 0.99f || p.g < 0.99f) continue;
      float t = clampf((y - oy) / (6 * uy), 0, 1);
      p = mix(Col{0.95f, 0.96f, 0.98f, 1}, Col{0.42f, 0.5f, 0.6f, 1}, t);
    }
  return im;
}

}  // namespace

// Writes DIR/<n>x<n>/apps/vondpack.png for the icon theme's sizes.
bool write_icons(const std::string &dir) {
  Image big = icon();
  bool ok = true;
  for (int size : {48, 128, 256}) {
    Image small = downscale(big, BIG / size);
    std::vector<unsigned char> rgba(size_t(size) * size * 4);
    for (size_t i = 0; i < small.px.size(); ++i) {
      const Col &p = small.px[i];
      rgba[i * 4 + 0] = (unsigned char)std::lround(clampf(p.r, 0, 1) * 255);
      rgba[i * 4 + 1] = (unsigned char)std::lround(clampf(p.g, 0, 1) * 255);
      rgba[i * 4 + 2] = (unsigned char)std::lround(clampf(p.b, 0, 1) * 255);
      rgba[i * 4 + 3] = (unsigned char)std::lround(clampf(p.a, 0, 1) * 255);
    }
    std::string folder = dir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::string path = folder + "/vondpack.png";
    if (!write_file(path, "") ||
        !stbi_write_png(path.c_str(), size, size, 4, rgba.data(), size * 4)) {
      std::fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
      ok = false;
    }
  }
  return ok;
}

}  // namespace gen
