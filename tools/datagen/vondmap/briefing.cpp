// briefing.cpp — compiles a mission's briefing source (stem.txt) into the file the game
// reads, and draws the briefing's map picture from the compiled level (see briefing.h).
#include "briefing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Shown 160 x 150 on the briefing screen; 8 bits a pixel keeps the 65 pictures small.
const int PICTURE = 128;
enum { TEXT_LIMIT = 799, LINE_LIMIT = 44, MAX_TEXT_LINES = 14 };

// Reads the whole file in 4096-byte chunks. It returns false only when the file cannot be opened,
// and it clears out first so a reused string keeps none of its old bytes.
bool read_all(const std::string &path, std::string *out) {
  FILE *f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buf[4096];
  size_t got;
  out->clear();
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) out->append(buf, got);
  std::fclose(f);
  return true;
}

// Succeeds only if every byte was written and the close also succeeded. The file is closed even
// after a short write.
bool write_all(const std::string &path, const std::string &data) {
  FILE *f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  return std::fclose(f) == 0 && ok;
}

// Builds the 32-bit pattern little-endian from four bytes and copies it into a float, so the
// result does not depend on the host's byte order. Callers check that the whole record fits before
// reading from it.
float get_f32(const std::string &b, size_t at) {
  uint32_t u = (uint32_t)(uint8_t)b[at] | (uint32_t)(uint8_t)b[at + 1] << 8 |
               (uint32_t)(uint8_t)b[at + 2] << 16 | (uint32_t)(uint8_t)b[at + 3] << 24;
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

struct Rgb {
  uint8_t r, g, b;
};

struct Picture {
  // Every pixel starts as the dark background colour, stored row by row at index y * PICTURE + x.
  std::vector<Rgb> px = std::vector<Rgb>(PICTURE * PICTURE, Rgb{24, 30, 28});
  void set(int x, int y, Rgb c) {
    // Coordinates outside the picture are dropped silently. Every drawing routine relies on this,
    // so shapes may run past the edges.
    if (x >= 0 && y >= 0 && x < PICTURE && y < PICTURE) px[(size_t)y * PICTURE + x] = c;
  }
  void disc(float cx, float cy, float r, Rgb c) {
    // Fills each pixel whose centre (x + 0.5, y + 0.5) lies within r of the centre, scanning a
    // bounding box padded by one pixel.
    for (int y = (int)(cy - r - 1); y <= (int)(cy + r + 1); y++)
      for (int x = (int)(cx - r - 1); x <= (int)(cx + r + 1); x++)
        if ((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy) <= r * r) set(x, y, c);
  }
  void ring(float cx, float cy, float r, float w, Rgb c) {
    for (int y = (int)(cy - r - w - 1); y <= (int)(cy + r + w + 1); y++)
      for (int x = (int)(cx - r - w - 1); x <= (int)(cx + r + w + 1); x++) {
        float d = std::sqrt((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy));
        // Keeps pixels whose centre distance lies within w/2 of r. For example, r 3.5 and w 1.5
        // colour distances from 2.75 to 4.25.
        if (std::fabs(d - r) <= w * 0.5f) set(x, y, c);
      }
  }
  void line(float x0, float y0, float x1, float y1, Rgb c) {
    // Uses at least one step per pixel along the longer axis, so the line has no gaps, and i runs
    // up to n so both ends are drawn. For example, (0,0) to (6,-2) gives n = 7.
    int n = (int)std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)) + 1;
    for (int i = 0; i <= n; i++) {
      float t = (float)i / n;
      set((int)(x0 + (x1 - x0) * t), (int)(y0 + (y1 - y0) * t), c);
    }
  }
  // An 8-bit BMP with the picture's own palette (a map picture has few colours).
  std::string bmp() const {
    // Colours enter the palette in order of first appearance, found by a linear search, and each
    // pixel stores its palette slot.
    std::vector<Rgb> palette;
    std::vector<uint8_t> index(px.size());
    for (size_t i = 0; i < px.size(); i++) {
      size_t k = 0;
      while (k < palette.size() && !(palette[k].r == px[i].r && palette[k].g == px[i].g && palette[k].b == px[i].b)) k++;
      if (k == palette.size()) {
        if (palette.size() == 256) k = 0;  // never with the colours drawn here
        else palette.push_back(px[i]);
      }
      index[i] = (uint8_t)k;
    }
    // BMP rows are padded to a multiple of four bytes; with PICTURE at 128 no padding is added.
    const int row = (PICTURE + 3) & ~3;
    // 14 bytes of file header and 40 of info header, then 256 four-byte palette entries, then the
    // pixels. Unused palette entries stay zero.
    std::string out(54 + 1024 + (size_t)row * PICTURE, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
      for (int k = 0; k < 4; k++) out[at + k] = (char)(v >> (8 * k));
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, (uint32_t)out.size());
    put32(10, 54 + 1024);
    put32(14, 40);
    put32(18, PICTURE);
    // A positive height makes the rows bottom-up.
    put32(22, PICTURE);
    out[26] = 1;
    out[28] = 8;
    put32(34, (uint32_t)row * PICTURE);
    put32(46, 256);
    // Palette entries are stored blue, green, red, with the fourth byte left zero.
    for (size_t k = 0; k < palette.size(); k++) {
      out[54 + 4 * k] = (char)palette[k].b;
      out[54 + 4 * k + 1] = (char)palette[k].g;
      out[54 + 4 * k + 2] = (char)palette[k].r;
    }
    for (int y = 0; y < PICTURE; y++)  // bottom-up rows
      for (int x = 0; x < PICTURE; x++)
        out[54 + 1024 + (size_t)y * row + x] = (char)index[(size_t)(PICTURE - 1 - y) * PICTURE + x];
    return out;
  }
};

struct Foot {
  float x, z;
};

// Convex hull of the block's corners seen from above (monotone chain).
std::vector<Foot> hull(std::vector<Foot> p) {
  // Monotone chain needs the points ordered by x, then by z.
  std::sort(p.begin(), p.end(), [](Foot a, Foot b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  // 2n slots bound how many points both passes can push before popping.
  std::vector<Foot> h(2 * p.size());
  size_t k = 0;
  // The cross product of (a-o) and (b-o). Popping while it is <= 0 drops collinear and repeated
  // corners and leaves the hull counter-clockwise in x-z.
  auto turn = [](Foot o, Foot a, Foot b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
  for (size_t i = 0; i < p.size(); i++) {
    while (k >= 2 && turn(h[k - 2], h[k - 1], p[i]) <= 0) k--;
    h[k++] = p[i];
  }
  // t = k + 1 stops the upper pass from popping points of the lower hull. The first point visited
  // is the second to last.
  for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && turn(h[k - 2], h[k - 1], p[i]) <= 0) k--;
    h[k++] = p[i];
  }
  // The last pushed point repeats the first, so it is dropped. A box whose eight corners share
  // four footprints yields four points.
  h.resize(k > 1 ? k - 1 : k);
  return h;
}

struct Block {
  std::vector<Foot> outline;
  float top, bottom;
};

struct Pt {
  float x, y, z, heading;
  int type, a, b, label;
};

// The level seen from above: blocks shaded by the height of their tops, persons as dots
// coloured by side, the player green with an arrow, objective places ringed in yellow.
std::string draw_map(const std::string &bd1, const std::string &pd1) {
  std::vector<Block> blocks;
  if (bd1.size() >= 312) {
    // The block count is a signed 16-bit little-endian value at bytes 310–311; a negative count
    // reads no blocks.
    int n = (int16_t)((uint8_t)bd1[310] | (uint8_t)bd1[311] << 8);
    // Stops at the first 316-byte record that would run past the end, so a short file gives fewer
    // blocks.
    for (int i = 0; i < n && 312 + (size_t)(i + 1) * 316 <= bd1.size(); i++) {
      size_t at = 312 + (size_t)i * 316;
      Block b;
      std::vector<Foot> feet;
      b.top = -1e9f;
      b.bottom = 1e9f;
      // Each record holds eight x floats, then eight y floats, then eight z floats, all scaled by
      // 0.1. x and z make the footprint, and y gives the top and bottom.
      for (int k = 0; k < 8; k++) {
        float x = get_f32(bd1, at + 4 * k) * 0.1f, y = get_f32(bd1, at + 32 + 4 * k) * 0.1f,
              z = get_f32(bd1, at + 64 + 4 * k) * 0.1f;
        feet.push_back({x, z});
        b.top = std::max(b.top, y);
        b.bottom = std::min(b.bottom, y);
      }
      b.outline = hull(feet);
      blocks.push_back(b);
    }
  }
  std::vector<Pt> pts;
  if (pd1.size() >= 2) {
    int n = (int16_t)((uint8_t)pd1[0] | (uint8_t)pd1[1] << 8);
    // Point records are 20 bytes: four floats (only the first three scaled) and four signed bytes.
    for (int i = 0; i < n && 2 + (size_t)(i + 1) * 20 <= pd1.size(); i++) {
      size_t at = 2 + (size_t)i * 20;
      Pt p{get_f32(pd1, at) * 0.1f, get_f32(pd1, at + 4) * 0.1f, get_f32(pd1, at + 8) * 0.1f,
           get_f32(pd1, at + 12), (int8_t)pd1[at + 16], (int8_t)pd1[at + 17],
           (int8_t)pd1[at + 18], (int8_t)pd1[at + 19]};
      pts.push_back(p);
    }
  }
  // Returns the index of the first point with that label, or -1.
  auto find = [&](int label) {
    for (size_t i = 0; i < pts.size(); i++)
      if (pts[i].label == label) return (int)i;
    return -1;
  };

  // The frame: the ground's extent, kept square.
  float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f, lo = 1e9f, hi = -1e9f;
  for (const Block &b : blocks) {
    for (Foot f : b.outline) {
      x0 = std::min(x0, f.x);
      x1 = std::max(x1, f.x);
      z0 = std::min(z0, f.z);
      z1 = std::max(z1, f.z);
    }
    lo = std::min(lo, b.top);
    hi = std::max(hi, b.top);
  }
  Picture pic;
  // With no blocks there is no extent to frame, so the plain background is returned with no grid
  // or border.
  if (blocks.empty()) return pic.bmp();
  // Widens the larger side by 8% plus one unit to leave a margin. For example, extents of 100 by
  // 60 give a span of 109 and k ≈ 1.17 pixels per unit.
  float span = std::max(x1 - x0, z1 - z0) * 1.08f + 1.0f;
  float cx = (x0 + x1) * 0.5f, cz = (z0 + z1) * 0.5f, k = PICTURE / span;
  auto sx = [&](float x) { return (x - cx) * k + PICTURE * 0.5f; };
  // z is flipped so that larger z is drawn higher up.
  auto sy = [&](float z) { return PICTURE * 0.5f - (z - cz) * k; };

  // Grid lines every 10 units under everything.
  for (int i = -20; i <= 20; i++) {
    // Lines fall at multiples of 10 within 200 units of the centre; the ones off the picture are
    // clipped by set.
    float gx = sx(std::floor(cx / 10) * 10 + 10.0f * i), gy = sy(std::floor(cz / 10) * 10 + 10.0f * i);
    for (int t = 0; t < PICTURE; t++) {
      pic.set((int)gx, t, Rgb{40, 50, 46});
      pic.set(t, (int)gy, Rgb{40, 50, 46});
    }
  }
  std::vector<size_t> order(blocks.size());
  for (size_t i = 0; i < order.size(); i++) order[i] = i;
  // Lower tops are painted first so higher blocks cover them; the stable sort keeps file order for
  // equal tops.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return blocks[a].top < blocks[b].top; });
  for (size_t i : order) {
    const Block &b = blocks[i];
    // Fewer than three hull points enclose no area.
    if (b.outline.size() < 3) continue;
    // Shade snaps to steps of 1/20, and equal tops everywhere give the middle shade. For example,
    // lo 0, hi 10 and top 7.3 give 14.6, floored to 14, so t = 0.7 and the fill is (175, 176,
    // 154).
    float t = hi > lo ? std::floor((b.top - lo) / (hi - lo) * 20.0f) / 20.0f : 0.5f;
    Rgb fill{(uint8_t)(70 + 150 * t), (uint8_t)(78 + 140 * t), (uint8_t)(70 + 120 * t)};
    Rgb edge{(uint8_t)(fill.r / 2), (uint8_t)(fill.g / 2), (uint8_t)(fill.b / 2)};
    float bx0 = 1e9f, bx1 = -1e9f, by0 = 1e9f, by1 = -1e9f;
    for (Foot f : b.outline) {
      bx0 = std::min(bx0, sx(f.x));
      bx1 = std::max(bx1, sx(f.x));
      by0 = std::min(by0, sy(f.z));
      by1 = std::max(by1, sy(f.z));
    }
    for (int y = (int)std::floor(by0); y <= (int)std::ceil(by1); y++)
      for (int x = (int)std::floor(bx0); x <= (int)std::ceil(bx1); x++) {
        // Maps the pixel centre back to world x and z, the inverse of sx and sy.
        float wx = (x + 0.5f - PICTURE * 0.5f) / k + cx, wz = (PICTURE * 0.5f - (y + 0.5f)) / k + cz;
        bool inside = true, near_edge = false;
        for (size_t e = 0; e < b.outline.size() && inside; e++) {
          Foot p = b.outline[e], q = b.outline[(e + 1) % b.outline.size()];
          float ex = q.x - p.x, ez = q.z - p.z, len = std::sqrt(ex * ex + ez * ez);
          // Signed distance from the point to the edge line, positive to the left of p→q, which is
          // inside for a counter-clockwise hull. side * k is that distance in pixels, so points
          // within one pixel of any edge take the edge colour.
          float side = (ex * (wz - p.z) - ez * (wx - p.x)) / (len > 0 ? len : 1);
          if (side < 0) inside = false;
          else if (side * k < 1.0f) near_edge = true;
        }
        if (inside) pic.set(x, y, near_edge ? edge : fill);
      }
  }

  const Rgb yellow{255, 220, 40};
  for (size_t i = 0; i < pts.size(); i++) {
    const Pt &p = pts[i];
    float px = sx(p.x), py = sy(p.z);
    // Team comes from field b of the point labelled a, and is 1 when no such point exists. Label 0
    // gets a larger green disc and a 6-pixel heading line, where heading 0 points up and std::sin
    // takes radians.
    if (p.type == 1 || p.type == 6) {
      int t = find(p.a);
      int team = t >= 0 ? pts[(size_t)t].b : 1;
      Rgb c = team == 0 ? Rgb{80, 150, 255} : team == 1 ? Rgb{230, 40, 30} : Rgb{255, 140, 30};
      if (p.label == 0) c = Rgb{60, 240, 60};
      pic.disc(px, py, p.label == 0 ? 2.2f : 1.4f, c);
      if (p.label == 0)
        pic.line(px, py, px + std::sin(p.heading) * 6, py - std::cos(p.heading) * 6, c);
    } else if (p.type == 5) {
      // Type 5 is a 3x3 square.
      for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) pic.set((int)px + dx, (int)py + dy, Rgb{200, 200, 255});
    } else if (p.type == 2 && p.a == 15) {
      pic.ring(px, py, 3.5f, 1.5f, yellow);
    } else if (p.type == 13 || p.type == 16) {
      // The radius covers 2.5 world units but never less than 3 pixels.
      pic.ring(px, py, std::max(2.5f * k, 3.0f), 1.5f, yellow);
    }
  }
  // Persons and objects an event waits for: ringed where they start.
  for (const Pt &p : pts) {
    if (p.type != 12 && p.type != 15) continue;
    int t = find(p.a);
    if (t >= 0) pic.ring(sx(pts[(size_t)t].x), sy(pts[(size_t)t].z), 4, 1.5f, yellow);
  }
  // A frame around the picture.
  for (int i = 0; i < PICTURE; i++)
    for (int w = 0; w < 2; w++) {
      Rgb c{150, 160, 150};
      pic.set(i, w, c);
      pic.set(i, PICTURE - 1 - w, c);
      pic.set(w, i, c);
      pic.set(PICTURE - 1 - w, i, c);
    }
  return pic.bmp();
}

}  // namespace

// Splits on LF and strips a trailing CR, so LF and CR LF sources both work. A last line without a
// line end is kept, and trailing blank lines are dropped.
bool compile_briefing(const std::string &source, std::string *out, std::string *picture,
                      std::string *second, std::string *error) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < source.size()) {
    size_t end = source.find('\n', at);
    if (end == std::string::npos) end = source.size();
    std::string line = source.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.size() < 4) {
    *error = "a briefing needs the picture, the second picture or '!', the sky digit and text";
    return false;
  }
  *picture = lines[0];
  *second = lines[1];
  // Rejects names containing a space, tab or slash of either kind. '!' passes the second check.
  if (picture->empty() || picture->find_first_of(" \t/\\") != std::string::npos) {
    *error = "line 1: the first picture's name, without spaces or folders";
    return false;
  }
  if (second->empty() || second->find_first_of(" \t/\\") != std::string::npos) {
    *error = "line 2: the second picture's name or '!'";
    return false;
  }
  if (lines[2].size() != 1 || lines[2][0] < '0' || lines[2][0] > '5') {
    *error = "line 3: the sky number, one digit 0..5";
    return false;
  }
  // lines.size() is at least 4 here, so the subtraction cannot wrap.
  if (lines.size() - 3 > MAX_TEXT_LINES) {
    *error = "more than " + std::to_string((int)MAX_TEXT_LINES) + " lines of text";
    return false;
  }
  std::string text;
  for (size_t i = 3; i < lines.size(); i++) {
    // Length is counted in bytes, so a multibyte character counts more than once.
    if (lines[i].size() > LINE_LIMIT) {
      *error = "line " + std::to_string(i + 1) + ": longer than " + std::to_string((int)LINE_LIMIT) +
               " characters (the briefing box is narrow)";
      return false;
    }
    text += lines[i] + "\r\n";
  }
  if (text.size() > TEXT_LIMIT) {
    *error = "the text is longer than 799 bytes";
    return false;
  }
  *out = lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n" + text;
  return true;
}

// Returns 1 at the first failure. The briefing file is written before the map, so a failed map
// still leaves the briefing in place.
int run_briefing_compiler(const char *source_path, const char *out_path) {
  std::string source, out, picture, second, error;
  if (!read_all(source_path, &source)) {
    std::fprintf(stderr, "%s: cannot open\n", source_path);
    return 1;
  }
  if (!compile_briefing(source, &out, &picture, &second, &error)) {
    std::fprintf(stderr, "%s: %s\n", source_path, error.c_str());
    return 1;
  }
  if (!write_all(out_path, out)) {
    std::fprintf(stderr, "%s: cannot write\n", out_path);
    return 1;
  }
  // The map picture is drawn from the level compiled beside the output: the folder's
  // temp.bd1 and the point file of the same stem; it goes to ../briefing/<name>.bmp.
  std::string dir = out_path, stem = out_path;
  // Only '/' separates folders. With no slash the folder is "./" and the whole name is the stem.
  size_t slash = dir.find_last_of('/');
  dir = slash == std::string::npos ? std::string("./") : dir.substr(0, slash + 1);
  stem = stem.substr(slash == std::string::npos ? 0 : slash + 1);
  // Cuts at the last '.'; with no dot, npos keeps the whole name.
  stem = stem.substr(0, stem.find_last_of('.'));
  std::string bd1, pd1;
  if (!read_all(dir + "temp.bd1", &bd1)) {
    std::fprintf(stderr, "%s: %stemp.bd1 is not built\n", source_path, dir.c_str());
    return 1;
  }
  // The point file is optional: if it cannot be read, pd1 stays empty and only blocks and the grid
  // are drawn.
  read_all(dir + stem + ".pd1", &pd1);
  // The picture is named by the first line and placed relative to the output's folder.
  std::string bmp_path = dir + "../briefing/" + picture + ".bmp";
  if (!write_all(bmp_path, draw_map(bd1, pd1))) {
    std::fprintf(stderr, "%s: cannot write\n", bmp_path.c_str());
    return 1;
  }
  return 0;
}
