// common.cpp — vectors, noise, drawing and the four file writers.
#include "common.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace gen {

Frame frame_rot_x(float a) {
  float c = std::cos(a), s = std::sin(a);
  return Frame{{1, 0, 0}, {0, c, -s}, {0, s, c}};
}
// For a = 90° the local x axis goes to (0, 0, -1) and local z to (1, 0, 0); each field holds the
// image of one local axis.
Frame frame_rot_y(float a) {
  float c = std::cos(a), s = std::sin(a);
  return Frame{{c, 0, -s}, {0, 1, 0}, {s, 0, c}};
}
// Positive a turns +x toward +y: for a = 90° local x goes to (0, 1, 0) and local y to (-1, 0, 0).
Frame frame_rot_z(float a) {
  float c = std::cos(a), s = std::sin(a);
  return Frame{{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
}
// Each inner axis is sent through outer, so by linearity the result's apply(v) equals
// outer.apply(inner.apply(v)).
Frame frame_mul(const Frame &outer, const Frame &inner) {
  return Frame{outer.apply(inner.x), outer.apply(inner.y), outer.apply(inner.z)};
}
// Gram-Schmidt step: y is the unit direction, z is the hint with its y part removed, and x = y × z
// completes a right-handed set. For dir (0, 2, 0) and hint (0, 1, 1): y = (0, 1, 0), z = (0, 0,
// 1), x = (1, 0, 0).
Frame frame_from_y(V3 dir, V3 hint_z) {
  V3 y = normalize(dir);
  V3 z = hint_z - y * dot(hint_z, y);
  // When the hint is parallel to dir, world z (or world x if y lies within about 25° of z)
  // supplies the fallback.
  if (length(z) < 1e-5f) z = std::fabs(y.z) < 0.9f ? v3(0, 0, 1) - y * y.z : v3(1, 0, 0) - y * y.x;
  z = normalize(z);
  return Frame{cross(y, z), y, z};
}
// Summing two unit axes points halfway between them; opposite y axes sum to zero, which normalize
// turns into (0, 1, 0).
Frame frame_blend(const Frame &a, const Frame &b) {
  return frame_from_y(a.y + b.y, a.z + b.z);
}

// Appended triangle indexes are shifted by the vertex count taken before the copy: with 4 vertices
// already here, o's face 0, 1, 2 becomes 4, 5, 6.
void Mesh::append(const Mesh &o) {
  int base = int(pos.size());
  pos.insert(pos.end(), o.pos.begin(), o.pos.end());
  u.insert(u.end(), o.u.begin(), o.u.end());
  v.insert(v.end(), o.v.begin(), o.v.end());
  for (int i : o.tri) tri.push_back(base + i);
}

float hash01(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 24 bits are scaled by 1 / (2^24 - 1), so the result lies in [0, 1] with both ends
  // reachable.
  return (h & 0xFFFFFF) * (1.0f / 16777215.0f);
}

// Bilinear blend of four hashed lattice corners, weighted by the smoothstep 3t² - 2t³ so the slope
// is zero at cell edges.
float vnoise(float x, float y, int px, int py, uint32_t seed) {
  float fx = std::floor(x), fy = std::floor(y);
  int ix = int(fx), iy = int(fy);
  float tx = x - fx, ty = y - fy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  auto h = [&](int a, int b) {
    // Corner coordinates wrap modulo the period, which makes the noise tile; the double modulo
    // maps negatives correctly, e.g. a = -1, px = 4 gives 3. A period of zero or less disables
    // wrapping.
    if (px > 0) a = ((a % px) + px) % px;
    if (py > 0) b = ((b % py) + py) % py;
    return hash01(a, b, seed);
  };
  float a = h(ix, iy), b = h(ix + 1, iy), c = h(ix, iy + 1), d = h(ix + 1, iy + 1);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Each octave doubles frequency and period, so the tiling distance stays fixed in input units,
// halves the amplitude and shifts the seed. Dividing by the amplitude sum keeps the result in [0,
// 1]: three octaves sum 0.5 + 0.25 + 0.125 = 0.875.
float fbm(float x, float y, int px, int py, int octaves, uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * vnoise(x, y, px, py, seed + uint32_t(o) * 101u);
    norm += amp;
    x *= 2;
    y *= 2;
    px *= 2;
    py *= 2;
    amp *= 0.5f;
  }
  return sum / norm;
}

void fill_rect(Image &im, int x0, int y0, int x1, int y1, Col c) {
  for (int y = std::max(0, y0); y < std::min(im.h, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(im.w, x1); ++x) im.at(x, y) = c;
}

// Effective alpha is a times c.a; colour moves toward c by that amount and coverage composites
// "over": d.a = 0.5 with a = 0.5 gives 0.75.
void blend_px(Image &im, int x, int y, Col c, float a) {
  if (x < 0 || y < 0 || x >= im.w || y >= im.h || a <= 0) return;
  Col &d = im.at(x, y);
  a = clampf(a * c.a, 0, 1);
  d.r += (c.r - d.r) * a;
  d.g += (c.g - d.g) * a;
  d.b += (c.b - d.b) * a;
  d.a = d.a + (1 - d.a) * a;
}

// Coverage comes from each pixel centre's distance to the segment, with t clamped to [0, 1] so the
// ends are round; r - d + 0.5 gives a one-pixel ramp. With width 3, a centre 1.5 away gets 0.5 and
// one 2 away gets 0. A zero-length segment becomes a disc.
void draw_line_aa(Image &im, float x0, float y0, float x1, float y1, float width, Col c) {
  float r = width * 0.5f;
  int minx = int(std::floor(std::min(x0, x1) - r - 1)), maxx = int(std::ceil(std::max(x0, x1) + r + 1));
  int miny = int(std::floor(std::min(y0, y1) - r - 1)), maxy = int(std::ceil(std::max(y0, y1) + r + 1));
  float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  for (int y = miny; y <= maxy; ++y)
    for (int x = minx; x <= maxx; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      float t = len2 > 0 ? clampf(((px - x0) * dx + (py - y0) * dy) / len2, 0, 1) : 0;
      float ex = px - (x0 + dx * t), ey = py - (y0 + dy * t);
      float d = std::sqrt(ex * ex + ey * ey);
      blend_px(im, x, y, c, clampf(r - d + 0.5f, 0, 1));
    }
}

void draw_disc(Image &im, float cx, float cy, float r, Col c) {
  for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
    for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      blend_px(im, x, y, c, clampf(r - d + 0.5f, 0, 1));
    }
}

// Light goes on the top and left edges, dark on the bottom and right; the top-right and
// bottom-left corners receive both blends.
void bevel_rect(Image &im, int x0, int y0, int x1, int y1, float light, float dark) {
  for (int x = x0; x < x1; ++x) {
    blend_px(im, x, y0, Col{1, 1, 1, 1}, light);
    blend_px(im, x, y1 - 1, Col{0, 0, 0, 1}, dark);
  }
  for (int y = y0; y < y1; ++y) {
    blend_px(im, x0, y, Col{1, 1, 1, 1}, light);
    blend_px(im, x1 - 1, y, Col{0, 0, 0, 1}, dark);
  }
}

// Output size truncates, so trailing rows and columns that do not fill a whole f × f block are
// dropped.
Image downscale(const Image &im, int f) {
  Image out(im.w / f, im.h / f);
  float n = 1.0f / float(f * f);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      Col s{0, 0, 0, 0};
      for (int j = 0; j < f; ++j)
        for (int i = 0; i < f; ++i) {
          const Col &c = im.at(x * f + i, y * f + j);
          // premultiplied so transparent texels do not darken the edges
          s.r += c.r * c.a;
          s.g += c.g * c.a;
          s.b += c.b * c.a;
          s.a += c.a;
        }
      // Colour is the alpha-weighted mean, alpha the plain mean: with f = 2, one opaque red texel
      // and three transparent ones give red at alpha 0.25, not a dark red.
      if (s.a > 0) out.at(x, y) = Col{s.r / s.a, s.g / s.a, s.b / s.a, s.a * n};
      else out.at(x, y) = Col{0, 0, 0, 0};
    }
  return out;
}

bool write_file(const std::string &path, const std::string &bytes) {
  std::filesystem::path p(path);
  std::error_code ec;
  // Folder creation errors are ignored here; a missing folder then shows up as the open failing
  // below.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(f);
}

static void put16(std::string &s, uint32_t v) {
  s.push_back(char(v & 0xFF));
  s.push_back(char((v >> 8) & 0xFF));
}
static void put32(std::string &s, uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}
// Rounds to nearest: 0.5 maps to 128.
static uint8_t to8(float c) { return uint8_t(clampf(c, 0, 1) * 255.0f + 0.5f); }

std::string bmp_bytes(const Image &im) {
  // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes, stored as 16.
  uint32_t row = uint32_t((im.w * 3 + 3) & ~3);
  uint32_t data = row * uint32_t(im.h);
  std::string s;
  s += "BM";
  // 54 is the 14-byte file header plus the 40-byte info header; pixels start right after them.
  put32(s, 54 + data);
  put32(s, 0);
  put32(s, 54);
  put32(s, 40);
  put32(s, uint32_t(im.w));
  put32(s, uint32_t(im.h));  // positive height: rows stored bottom-up
  put16(s, 1);
  put16(s, 24);
  put32(s, 0);
  put32(s, data);
  put32(s, 2835);
  put32(s, 2835);
  put32(s, 0);
  put32(s, 0);
  for (int y = im.h - 1; y >= 0; --y) {
    size_t start = s.size();
    for (int x = 0; x < im.w; ++x) {
      const Col &c = im.at(x, y);
      s.push_back(char(to8(c.b)));
      s.push_back(char(to8(c.g)));
      s.push_back(char(to8(c.r)));
    }
    while (s.size() - start < row) s.push_back(0);
  }
  return s;
}

// 4-byte magic plus 124-byte header puts pixel data at byte 128; rows go top-down here, unlike the
// BMP writer.
std::string dds_bytes(const Image &im) {
  std::string s = "DDS ";
  put32(s, 124);
  put32(s, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000);  // caps, height, width, pitch, pixel format
  put32(s, uint32_t(im.h));
  put32(s, uint32_t(im.w));
  put32(s, uint32_t(im.w * 4));
  put32(s, 0);  // depth
  put32(s, 0);  // mip levels: none stored beyond the first
  for (int i = 0; i < 11; ++i) put32(s, 0);
  put32(s, 32);          // pixel format size
  put32(s, 0x40 | 0x1);  // RGB with alpha
  put32(s, 0);           // no FourCC
  put32(s, 32);
  // These masks place red in bits 16-23 of each little-endian word, which is why the bytes below
  // go B, G, R, A.
  put32(s, 0x00FF0000);
  put32(s, 0x0000FF00);
  put32(s, 0x000000FF);
  put32(s, 0xFF000000);
  put32(s, 0x1000);  // texture
  for (int i = 0; i < 4; ++i) put32(s, 0);
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) {
      const Col &c = im.at(x, y);
      s.push_back(char(to8(c.b)));
      s.push_back(char(to8(c.g)));
      s.push_back(char(to8(c.r)));
      s.push_back(char(to8(c.a)));
    }
  return s;
}

std::string wav_bytes(const std::vector<float> &samples, int rate) {
  std::string s = "RIFF";
  // Two bytes per mono sample; the RIFF size at 535 counts everything after its own 8 bytes, hence
  // 36 + data.
  uint32_t data = uint32_t(samples.size() * 2);
  put32(s, 36 + data);
  s += "WAVEfmt ";
  put32(s, 16);
  put16(s, 1);  // PCM
  put16(s, 1);  // mono
  put32(s, uint32_t(rate));
  put32(s, uint32_t(rate * 2));
  put16(s, 2);
  put16(s, 16);
  s += "data";
  put32(s, data);
  for (float f : samples) {
    // Scaling by 32767 maps -1 to -32767; 0.5 gives 16383.5, which lround makes 16384. The casts
    // below keep the two's-complement bits.
    float c = clampf(f, -1, 1) * 32767.0f;
    int v = int(std::lround(c));
    put16(s, uint32_t(uint16_t(int16_t(v))));
  }
  return s;
}

static void putf(std::string &s, float f) {
  char buf[32];
  if (std::fabs(f) < 5e-7f) f = 0;  // no "-0.000000"
  std::snprintf(buf, sizeof buf, "%.6f", double(f));
  s += buf;
}

std::string x_bytes(const Mesh &m, const char *name) {
  std::string s = "xof 0302txt 0032\n\n";
  s += "Mesh ";
  s += name;
  s += " {\n " + std::to_string(m.pos.size()) + ";\n";
  for (size_t i = 0; i < m.pos.size(); ++i) {
    s += " ";
    putf(s, m.pos[i].x);
    s += ";";
    putf(s, m.pos[i].y);
    s += ";";
    putf(s, m.pos[i].z);
    s += i + 1 < m.pos.size() ? ";,\n" : ";;\n";
  }
  // Faces are taken three indexes at a time, so a trailing incomplete triple is not written.
  size_t nf = m.tri.size() / 3;
  s += " " + std::to_string(nf) + ";\n";
  for (size_t f = 0; f < nf; ++f) {
    s += " 3;" + std::to_string(m.tri[f * 3]) + "," + std::to_string(m.tri[f * 3 + 1]) + "," +
         std::to_string(m.tri[f * 3 + 2]);
    s += f + 1 < nf ? ";,\n" : ";;\n";
  }
  // One white material, with every face given index 0.
  s += "\n MeshMaterialList {\n  1;\n  " + std::to_string(nf) + ";\n";
  for (size_t f = 0; f < nf; ++f) s += f + 1 < nf ? "  0,\n" : "  0;;\n";
  s += "  Material {\n   1.000000;1.000000;1.000000;1.000000;;\n   0.000000;\n"
       "   0.000000;0.000000;0.000000;;\n   0.000000;0.000000;0.000000;;\n  }\n }\n";
  // One coordinate pair per vertex, read from u and v, which add keeps the same length as pos.
  s += "\n MeshTextureCoords {\n  " + std::to_string(m.pos.size()) + ";\n";
  for (size_t i = 0; i < m.pos.size(); ++i) {
    s += "  ";
    putf(s, m.u[i]);
    s += ";";
    putf(s, m.v[i]);
    s += i + 1 < m.pos.size() ? ";,\n" : ";;\n";
  }
  s += " }\n}\n";
  return s;
}

}  // namespace gen
