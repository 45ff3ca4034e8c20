// vondmap — compiles a readable level source into a block map file (.bd1).
//
//   vondmap <source.map> <output.bd1>
//   vondmap <source.pts> <output.pd1>     point sources, see points.h (writes the .msg too)
//
// The source is read line by line; '#' starts a comment; words are separated by
// blanks. All lengths are world units (the file stores ten file units per world unit).
//
//   texture <slot 0..9> <file name>     the map's ten texture files (at most 30 bytes)
//   scale <repeats per unit>            texture scale for the blocks that follow (0.25)
//   use <slot>                          texture for the blocks that follow (0)
//
//   box    x0 y0 z0  x1 y1 z1
//   ramp   x0 z0  x1 z1  y0  y_low y_high  <+x|-x|+z|-z>   top rises towards the side
//   wedge  x0 z0  x1 z1  y0  y_high <+x|-x|+z|-z>          a ramp that starts at y0
//   stairs x0 z0  x1 z1  y0  y1 <+x|-x|+z|-z> <steps>       one box per step, climbing
//   block  x0 y0 z0  x1 y1 z1 ... x7 y7 z7                  eight corners: 0..3 one cap,
//                                                          4..7 the other, k+4 joined to k
// Each block line may end with options:
//   tex <slot>                 every face
//   faces <s0> ... <s5>        per face, in block face order (-1: face not drawn)
//   top <slot> / bottom <slot> / sides <slot>   (box-like blocks: bottom = face 0,
//                              top = face 1, sides = faces 2..5)
//   scale <repeats per unit>   this block's texture scale
//   uv <u v> x 24              texture coordinates in file order (face f, corner c at 4f+c)
//
// Without uv, texture coordinates are world-aligned: each face is projected along the
// axis its normal leans to most, so neighbouring blocks continue one another's pattern.
//
// Every block is checked the way the game will see it: the face normals come from the
// corners exactly as the game computes them, must point out of the block, no face may
// lack area (a face whose normal comes out zero makes the whole block hollow in the
// game), and every corner must lie on the inner side of every face (convex, flat
// faces). A block given inside out (normals pointing in) is turned by swapping its
// caps. Errors name the source line and stop with exit status 1.
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "briefing.h"
#include "checks.h"
#include "points.h"
#include "world/vec3.h"

namespace {

const int MAX_BLOCKS = 160;
const int face_corners[6][4] = {
    {0, 1, 2, 3}, {7, 6, 5, 4}, {4, 5, 1, 0}, {5, 6, 2, 1}, {6, 7, 3, 2}, {7, 4, 0, 3},
};
// A wedge keeps this much of an edge at its low end: a face pressed flat to a line
// would have no normal.
const float WEDGE_LIP = 0.01f;
// Corners may stand this far (file units) off a face plane and still count as on it.
const float FLAT_TOLERANCE = 0.01f;

struct Block {
  float x[8], y[8], z[8];  // file units
  float u[24], v[24];
  int32_t face_texture[6];
};

struct Source {
  const char *path;
  int line = 0;
  std::string names[10];
  float scale = 0.25f;
  int texture = 0;
  std::vector<Block> blocks;
};

[[noreturn]] void fail(const Source &src, const char *format, ...) {
  std::fprintf(stderr, "%s:%d: ", src.path, src.line);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
  std::exit(1);
}

struct Vec {
  float x, y, z;
};
Vec sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float length(Vec v) { return (float)std::sqrt((double)(v.x * v.x + v.y * v.y + v.z * v.z)); }
float dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec corner(const Block &b, int k) { return {b.x[k], b.y[k], b.z[k]}; }

// The game's face normal: (t2 - t3) x (t1 - t2), from t2, t1, t0 when t3, t2, t1 are
// collinear by the game's own rule, normalised; zero when the face has no area.
Vec face_normal(const Block &blk, int f) {
  const int *t = face_corners[f];
  Vec a = corner(blk, t[3]), b = corner(blk, t[2]), c = corner(blk, t[1]);
  if (vec3_collinear(Vec3{a.x, a.y, a.z}, Vec3{b.x, b.y, b.z}, Vec3{c.x, c.y, c.z})) {
    a = corner(blk, t[2]);
    b = corner(blk, t[1]);
    c = corner(blk, t[0]);
  }
  Vec u = sub(b, a), w = sub(c, b);
  Vec n{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
  float len = length(n);
  if (len == 0.0f) return n;
  return {n.x / len, n.y / len, n.z / len};
}

Vec face_centre(const Block &blk, int f) {
  const int *t = face_corners[f];
  Vec c{0, 0, 0};
  for (int i = 0; i < 4; i++) {
    c.x += blk.x[t[i]];
    c.y += blk.y[t[i]];
    c.z += blk.z[t[i]];
  }
  return {c.x * 0.25f, c.y * 0.25f, c.z * 0.25f};
}

// How far the block's corners reach outside face f (positive: outside).
float worst_outside(const Block &blk, int f, int *which) {
  Vec n = face_normal(blk, f), c = face_centre(blk, f);
  float worst = -1e30f;
  for (int k = 0; k < 8; k++) {
    float s = dot(n, sub(corner(blk, k), c));
    if (s > worst) {
      worst = s;
      *which = k;
    }
  }
  return worst;
}

void swap_caps(Block *b) {
  for (int k = 0; k < 4; k++) {
    std::swap(b->x[k], b->x[k + 4]);
    std::swap(b->y[k], b->y[k + 4]);
    std::swap(b->z[k], b->z[k + 4]);
  }
}

void check_block(const Source &src, Block *blk) {
  for (int f = 0; f < 6; f++) {
    Vec n = face_normal(*blk, f);
    if (n.x == 0 && n.y == 0 && n.z == 0) fail(src, "face %d of the block has no area", f);
  }
  // Inside out: the corners stand in front of the faces instead of behind them.
  Vec mid{0, 0, 0};
  for (int k = 0; k < 8; k++) {
    mid.x += blk->x[k] * 0.125f;
    mid.y += blk->y[k] * 0.125f;
    mid.z += blk->z[k] * 0.125f;
  }
  int behind = 0;
  for (int f = 0; f < 6; f++)
    if (dot(face_normal(*blk, f), sub(mid, face_centre(*blk, f))) < 0) behind++;
  if (behind == 0) swap_caps(blk);
  for (int f = 0; f < 6; f++) {
    int k = 0;
    if (worst_outside(*blk, f, &k) > FLAT_TOLERANCE)
      fail(src, "the block is not convex: corner %d lies outside face %d", k, f);
    Vec n = face_normal(*blk, f);
    if (dot(n, sub(mid, face_centre(*blk, f))) >= -FLAT_TOLERANCE)
      fail(src, "the block is not convex: face %d does not face outwards", f);
  }
}

// World-aligned texture coordinates: project along the normal's strongest axis.
void world_uv(Block *blk, float scale) {
  for (int f = 0; f < 6; f++) {
    Vec n = face_normal(*blk, f);
    float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    for (int c = 0; c < 4; c++) {
      int k = face_corners[f][3 - c];  // texture coordinate 4f + c belongs to corner t(3-c)
      float x = blk->x[k] * 0.1f, y = blk->y[k] * 0.1f, z = blk->z[k] * 0.1f;
      float u, v;
      if (ay >= ax && ay >= az) {
        u = x;
        v = z;
      } else if (ax >= az) {
        u = z;
        v = -y;
      } else {
        u = x;
        v = -y;
      }
      blk->u[4 * f + c] = u * scale;
      blk->v[4 * f + c] = v * scale;
    }
  }
}

// --- parsing ---------------------------------------------------------------------------

std::vector<std::string> split(const std::string &line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) i++;
    if (i >= line.size() || line[i] == '#') break;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r' &&
           line[j] != '#')
      j++;
    words.push_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

float number(const Source &src, const std::string &word) {
  char *end = nullptr;
  float v = std::strtof(word.c_str(), &end);
  if (word.empty() || *end != '\0' || !std::isfinite(v)) fail(src, "bad number '%s'", word.c_str());
  return v;
}

int slot(const Source &src, const std::string &word, bool allow_hidden) {
  float v = number(src, word);
  int s = v >= -1.0f && v <= 9.0f ? (int)v : -2;
  if ((float)s != v || s < (allow_hidden ? -1 : 0))
    fail(src, allow_hidden ? "a face texture is a slot 0..9 or -1, not '%s'"
                           : "a texture slot is 0..9, not '%s'",
         word.c_str());
  return s;
}

struct Words {
  const Source &src;
  const std::vector<std::string> &w;
  size_t at = 1;
  float num() {
    if (at >= w.size()) fail(src, "'%s' needs more numbers", w[0].c_str());
    return number(src, w[at++]);
  }
  std::string word() {
    if (at >= w.size()) fail(src, "'%s' is missing a word", w[0].c_str());
    return w[at++];
  }
};

Block box(float x0, float y0, float z0, float x1, float y1, float z1) {
  Block b{};
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  if (z0 > z1) std::swap(z0, z1);
  const float xs[4] = {x0, x0, x1, x1}, zs[4] = {z0, z1, z1, z0};
  for (int k = 0; k < 4; k++) {
    b.x[k] = b.x[k + 4] = xs[k] * 10.0f;
    b.z[k] = b.z[k + 4] = zs[k] * 10.0f;
    b.y[k] = y0 * 10.0f;
    b.y[k + 4] = y1 * 10.0f;
  }
  return b;
}

// Which top corners stand at the high end for a direction: corners 4, 5 are at x0,
// 6, 7 at x1; 4, 7 at z0, 5, 6 at z1.
void slope_top(const Source &src, Block *b, const std::string &dir, float low, float high) {
  bool high_at[4];
  if (dir == "+x") { bool h[4] = {false, false, true, true}; std::memcpy(high_at, h, sizeof h); }
  else if (dir == "-x") { bool h[4] = {true, true, false, false}; std::memcpy(high_at, h, sizeof h); }
  else if (dir == "+z") { bool h[4] = {false, true, true, false}; std::memcpy(high_at, h, sizeof h); }
  else if (dir == "-z") { bool h[4] = {true, false, false, true}; std::memcpy(high_at, h, sizeof h); }
  else fail(src, "a direction is +x, -x, +z or -z, not '%s'", dir.c_str());
  for (int k = 0; k < 4; k++) b->y[k + 4] = (high_at[k] ? high : low) * 10.0f;
}

void parse_options(Words &in, std::vector<Block> &made, Source &src) {
  int faces[6];
  for (int &f : faces) f = src.texture;
  float scale = src.scale;
  bool have_uv = false;
  float uv[48];
  while (in.at < in.w.size()) {
    std::string opt = in.word();
    if (opt == "tex") {
      int s = slot(src, in.word(), true);
      for (int &f : faces) f = s;
    } else if (opt == "faces") {
      for (int &f : faces) f = slot(src, in.word(), true);
    } else if (opt == "top") {
      faces[1] = slot(src, in.word(), true);
    } else if (opt == "bottom") {
      faces[0] = slot(src, in.word(), true);
    } else if (opt == "sides") {
      int s = slot(src, in.word(), true);
      for (int f = 2; f < 6; f++) faces[f] = s;
    } else if (opt == "scale") {
      scale = in.num();
    } else if (opt == "uv") {
      for (float &x : uv) x = in.num();
      have_uv = true;
    } else {
      fail(src, "unknown word '%s'", opt.c_str());
    }
  }
  for (Block &b : made) {
    check_block(src, &b);
    for (int f = 0; f < 6; f++) b.face_texture[f] = faces[f];
    if (have_uv) {
      for (int i = 0; i < 24; i++) {
        b.u[i] = uv[2 * i];
        b.v[i] = uv[2 * i + 1];
      }
    } else {
      world_uv(&b, scale);
    }
    if ((int)src.blocks.size() >= MAX_BLOCKS) fail(src, "more than %d blocks", MAX_BLOCKS);
    src.blocks.push_back(b);
  }
}

void parse_line(Source &src, const std::vector<std::string> &w) {
  Words in{src, w};
  const std::string &what = w[0];
  std::vector<Block> made;
  if (what == "texture") {
    int s = slot(src, in.word(), false);
    std::string name = in.word();
    if (name.size() > 30) fail(src, "texture name '%s' is longer than 30 bytes", name.c_str());
    src.names[s] = name;
    if (in.at != w.size()) fail(src, "unknown word '%s'", w[in.at].c_str());
    return;
  }
  if (what == "scale") {
    src.scale = in.num();
    return;
  }
  if (what == "use") {
    src.texture = slot(src, in.word(), true);
    return;
  }
  if (what == "box") {
    float x0 = in.num(), y0 = in.num(), z0 = in.num(), x1 = in.num(), y1 = in.num(),
          z1 = in.num();
    made.push_back(box(x0, y0, z0, x1, y1, z1));
  } else if (what == "ramp" || what == "wedge") {
    float x0 = in.num(), z0 = in.num(), x1 = in.num(), z1 = in.num(), y0 = in.num();
    float low = what == "ramp" ? in.num() : y0 + WEDGE_LIP;
    float high = in.num();
    std::string dir = in.word();
    if (!(low > y0) || !(high > low)) fail(src, "a ramp needs y0 < y_low < y_high");
    Block b = box(x0, y0, z0, x1, high, z1);
    slope_top(src, &b, dir, low, high);
    made.push_back(b);
  } else if (what == "stairs") {
    float x0 = in.num(), z0 = in.num(), x1 = in.num(), z1 = in.num(), y0 = in.num(),
          y1 = in.num();
    std::string dir = in.word();
    float steps_f = in.num();
    int steps = steps_f >= 1.0f && steps_f <= (float)MAX_BLOCKS ? (int)steps_f : 0;
    if ((float)steps != steps_f)
      fail(src, "a stair has 1..%d steps", MAX_BLOCKS);
    if (!(y1 > y0)) fail(src, "stairs climb: y1 must be above y0");
    if (x0 > x1) std::swap(x0, x1);
    if (z0 > z1) std::swap(z0, z1);
    for (int i = 0; i < steps; i++) {
      float a = (float)i / steps, b = (float)(i + 1) / steps;
      float top = y0 + (y1 - y0) * b;
      float sx0 = x0, sx1 = x1, sz0 = z0, sz1 = z1;
      if (dir == "+x") { sx0 = x0 + (x1 - x0) * a; sx1 = x0 + (x1 - x0) * b; }
      else if (dir == "-x") { sx1 = x1 - (x1 - x0) * a; sx0 = x1 - (x1 - x0) * b; }
      else if (dir == "+z") { sz0 = z0 + (z1 - z0) * a; sz1 = z0 + (z1 - z0) * b; }
      else if (dir == "-z") { sz1 = z1 - (z1 - z0) * a; sz0 = z1 - (z1 - z0) * b; }
      else fail(src, "a direction is +x, -x, +z or -z, not '%s'", dir.c_str());
      made.push_back(box(sx0, y0, sz0, sx1, top, sz1));
    }
  } else if (what == "block") {
    Block b{};
    for (int k = 0; k < 8; k++) {
      b.x[k] = in.num() * 10.0f;
      b.y[k] = in.num() * 10.0f;
      b.z[k] = in.num() * 10.0f;
    }
    made.push_back(b);
  } else {
    fail(src, "unknown word '%s'", what.c_str());
  }
  parse_options(in, made, src);
}

void put32(std::vector<uint8_t> &out, uint32_t v) {
  for (int i = 0; i < 4; i++) out.push_back((uint8_t)(v >> (8 * i)));
}
void putf(std::vector<uint8_t> &out, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  put32(out, v);
}

}  // namespace

int main(int argc, char **argv) {
  // Point sources (.pts) become the level's .pd1 and .msg (points.cpp).
  if (argc == 3 && std::strlen(argv[1]) > 4 && std::strcmp(argv[1] + std::strlen(argv[1]) - 4, ".pts") == 0) {
    // With the level's block map compiled beside the output, persons and routes are
    // checked against it.
    static LevelBlocks level;
    std::string out = argv[2];
    size_t slash = out.find_last_of('/');
    std::string bd1 = (slash == std::string::npos ? std::string() : out.substr(0, slash + 1)) + "temp.bd1";
    if (load_level_blocks(bd1, &level)) {
      point_stand_check = [](float x, float y, float z) { return level_stand_problem(level, x, y, z); };
      point_walk_check = [](const float a[3], const float b[3]) { return level_walk_problem(level, a, b); };
    }
    return run_point_compiler(argv[1], argv[2]);
  }
  // Briefing sources (.txt) become the game's briefing file and the map picture.
  if (argc == 3 && std::strlen(argv[1]) > 4 && std::strcmp(argv[1] + std::strlen(argv[1]) - 4, ".txt") == 0)
    return run_briefing_compiler(argv[1], argv[2]);
  if (argc != 3) {
    std::fprintf(stderr, "usage: vondmap <source.map> <output.bd1>\n");
    return 2;
  }
  Source src;
  src.path = argv[1];
  FILE *in = std::fopen(argv[1], "r");
  if (!in) {
    std::fprintf(stderr, "%s: cannot open\n", argv[1]);
    return 1;
  }
  std::string line;
  int c;
  bool more = true;
  while (more) {
    line.clear();
    while ((c = std::fgetc(in)) != EOF && c != '\n') line.push_back((char)c);
    more = c != EOF;
    src.line++;
    std::vector<std::string> words = split(line);
    if (!words.empty()) parse_line(src, words);
  }
  std::fclose(in);

  std::vector<uint8_t> out(310, 0);
  for (int i = 0; i < 10; i++) std::memcpy(&out[31 * i], src.names[i].data(), src.names[i].size());
  uint16_t count = (uint16_t)src.blocks.size();
  out.push_back((uint8_t)count);
  out.push_back((uint8_t)(count >> 8));
  for (const Block &b : src.blocks) {
    for (float f : b.x) putf(out, f);
    for (float f : b.y) putf(out, f);
    for (float f : b.z) putf(out, f);
    for (float f : b.u) putf(out, f);
    for (float f : b.v) putf(out, f);
    for (int32_t t : b.face_texture) put32(out, (uint32_t)t);
    put32(out, 0);  // reserved
  }
  FILE *f = std::fopen(argv[2], "wb");
  if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    return 1;
  }
  return 0;
}
