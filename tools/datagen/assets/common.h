// common.h — the generator's small toolbox: vectors, a seeded random source, value noise,
// images, meshes and the writers of the four file formats the game reads.
// Everything here is deterministic: the same program writes the same bytes on every run.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

constexpr float PI = 3.14159265358979f;

struct V3 {
  float x = 0, y = 0, z = 0;
};
inline V3 v3(float x, float y, float z) { return V3{x, y, z}; }
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float length(V3 a) { return std::sqrt(dot(a, a)); }
inline V3 normalize(V3 a) {
  float l = length(a);
  return l > 1e-9f ? a * (1.0f / l) : V3{0, 1, 0};
}
inline V3 lerp(V3 a, V3 b, float t) { return a + (b - a) * t; }

// A rotation as three orthonormal axes (the images of local x, y, z).
struct Frame {
  V3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  V3 apply(V3 v) const { return x * v.x + y * v.y + z * v.z; }
};
Frame frame_rot_x(float a);  // positive raises +z toward +y
Frame frame_rot_y(float a);
Frame frame_rot_z(float a);
Frame frame_mul(const Frame &outer, const Frame &inner);  // apply inner, then outer
Frame frame_blend(const Frame &a, const Frame &b);        // halfway, re-orthonormalised
Frame frame_from_y(V3 dir, V3 hint_z);  // local y along dir, local z close to hint

// Seeded random source (xorshift); the same seed gives the same sequence everywhere.
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed * 2654435761u + 0x9E3779B9u) {
    if (s == 0) s = 1;
  }
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  float uni() { return (next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
  float range(float a, float b) { return a + (b - a) * uni(); }
  int below(int n) { return n > 0 ? int(next() % uint32_t(n)) : 0; }
};

// Lattice value noise in [0, 1], tileable with the given period (in lattice cells).
float hash01(int x, int y, uint32_t seed);
float vnoise(float x, float y, int period_x, int period_y, uint32_t seed);
float fbm(float x, float y, int period_x, int period_y, int octaves, uint32_t seed);

inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float smooth(float e0, float e1, float v) {
  float t = clampf((v - e0) / (e1 - e0), 0, 1);
  return t * t * (3 - 2 * t);
}

struct Col {
  float r = 0, g = 0, b = 0, a = 1;
};
inline Col rgb(int r, int g, int b) { return Col{r / 255.0f, g / 255.0f, b / 255.0f, 1}; }
inline Col operator*(Col c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }
inline Col shade(Col c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }
inline Col mix(Col a, Col b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// An RGBA picture, row 0 at the top, channels 0..1.
struct Image {
  int w = 0, h = 0;
  std::vector<Col> px;
  Image() = default;
  Image(int w_, int h_, Col fill = Col{0, 0, 0, 1}) : w(w_), h(h_), px(size_t(w_) * h_, fill) {}
  Col &at(int x, int y) { return px[size_t(y) * w + x]; }
  const Col &at(int x, int y) const { return px[size_t(y) * w + x]; }
  Col &atw(int x, int y) { return at(((x % w) + w) % w, ((y % h) + h) % h); }
};

// Drawing helpers used by the texture painters.
void fill_rect(Image &im, int x0, int y0, int x1, int y1, Col c);  // x1, y1 exclusive
void blend_px(Image &im, int x, int y, Col c, float a);
void draw_line_aa(Image &im, float x0, float y0, float x1, float y1, float width, Col c);
void draw_disc(Image &im, float cx, float cy, float r, Col c);
void bevel_rect(Image &im, int x0, int y0, int x1, int y1, float light, float dark);
Image downscale(const Image &im, int factor);  // box filter, for anti-aliased drawings

// A mesh: positions with texture coordinates, triangles wound clockwise seen from
// outside (the winding Direct3D keeps with counter-clockwise culling).
struct Mesh {
  std::vector<V3> pos;
  std::vector<float> u, v;
  std::vector<int> tri;  // 3 indexes per face
  int add(V3 p, float uu, float vv) {
    pos.push_back(p);
    u.push_back(uu);
    v.push_back(vv);
    return int(pos.size()) - 1;
  }
  void face(int a, int b, int c) { tri.insert(tri.end(), {a, b, c}); }
  void append(const Mesh &o);
};

// Writers. Each returns false when the file cannot be written.
bool write_file(const std::string &path, const std::string &bytes);
std::string bmp_bytes(const Image &im);   // 24-bit, bottom-up rows
std::string dds_bytes(const Image &im);   // uncompressed A8R8G8B8, one level
std::string wav_bytes(const std::vector<float> &samples, int rate);  // mono 16-bit PCM
std::string x_bytes(const Mesh &m, const char *name);                 // X text format
}  // namespace gen
