// screens_shot.h — the back buffer of the real OpenGL body, read back, kept as a PNG in
// build/screens/ for a person to look at, and asked about single pixels.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "gfx/gfx.h"
#include "platform/platform.h"

namespace shot {

struct Frame {
  std::vector<uint32_t> argb = std::vector<uint32_t>(PLAT_VIEW_W * PLAT_VIEW_H);
  uint32_t at(int x, int y) const { return argb[(size_t)y * PLAT_VIEW_W + (size_t)x] & 0xFFFFFF; }
  int red(int x, int y) const { return (int)(at(x, y) >> 16) & 255; }
  int green(int x, int y) const { return (int)(at(x, y) >> 8) & 255; }
  int blue(int x, int y) const { return (int)at(x, y) & 255; }
  // Pixels inside the rectangle [x1, x2) x [y1, y2) whose colour passes the test.
  template <class Test>
  int count(int x1, int y1, int x2, int y2, Test test) const {
    int n = 0;
    for (int y = y1; y < y2; y++)
      for (int x = x1; x < x2; x++) n += test(red(x, y), green(x, y), blue(x, y)) ? 1 : 0;
    return n;
  }
};

inline bool near(int a, int b, int tolerance) { return std::abs(a - b) <= tolerance; }

// Reads the back buffer and writes it to build/<folder>/<name>.png.
inline bool take(const char *name, Frame *frame, const char *folder = "screens") {
  if (!gfx_read_back_buffer(frame->argb.data())) return false;
  std::vector<uint8_t> rgb(frame->argb.size() * 3);
  for (size_t i = 0; i < frame->argb.size(); i++) {
    rgb[i * 3] = (uint8_t)(frame->argb[i] >> 16);
    rgb[i * 3 + 1] = (uint8_t)(frame->argb[i] >> 8);
    rgb[i * 3 + 2] = (uint8_t)frame->argb[i];
  }
  std::string dir = std::string(VOND_GAME_DIR) + "/../" + folder;
  std::filesystem::create_directories(dir);
  return stbi_write_png((dir + "/" + name + ".png").c_str(), PLAT_VIEW_W, PLAT_VIEW_H, 3, rgb.data(),
                        PLAT_VIEW_W * 3) != 0;
}

}  // namespace shot
