// checks.cpp — see checks.h. The face planes come from the corners exactly as the game
// builds them; a block is the set of points behind all six of its planes, so a vertical
// line meets it in one interval, which gives the ground and the inside tests directly.
#include "checks.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "world/vec3.h"

namespace {

const int face_corners[6][4] = {
    {0, 1, 2, 3}, {7, 6, 5, 4}, {4, 5, 1, 0}, {5, 6, 2, 1}, {6, 7, 3, 2}, {7, 4, 0, 3},
};

struct V {
  float x, y, z;
};
V sub(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float len(V v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

float get_f32(const std::vector<uint8_t> &b, size_t at) {
  uint32_t u = (uint32_t)b[at] | (uint32_t)b[at + 1] << 8 | (uint32_t)b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

// The interval of y in which the vertical line through (x, z) is inside block k.
bool column(const LevelBlocks &lb, size_t k, float x, float z, float *lo, float *hi) {
  *lo = -1e9f;
  *hi = 1e9f;
  for (int f = 0; f < 6; f++) {
    const float *p = &lb.planes[(k * 6 + f) * 4];
    float rest = p[0] * x + p[2] * z + p[3];  // inside: p[1] * y + rest < 0
    if (p[1] > 1e-6f) {
      float y = -rest / p[1];
      if (y < *hi) *hi = y;
    } else if (p[1] < -1e-6f) {
      float y = -rest / p[1];
      if (y > *lo) *lo = y;
    } else if (rest > 1e-4f) {  // a point on a side face still stands on the top
      return false;
    }
  }
  return *lo < *hi;
}

}  // namespace

bool load_level_blocks(const std::string &bd1_path, LevelBlocks *out) {
  FILE *f = std::fopen(bd1_path.c_str(), "rb");
  if (!f) return false;
  std::vector<uint8_t> b;
  uint8_t buf[4096];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) b.insert(b.end(), buf, buf + got);
  std::fclose(f);
  if (b.size() < 312) return false;
  int n = (int16_t)(b[310] | b[311] << 8);
  out->planes.clear();
  for (int i = 0; i < n && 312 + (size_t)(i + 1) * 316 <= b.size(); i++) {
    size_t at = 312 + (size_t)i * 316;
    // The corners in file units for the game's collinearity rule, in world units for
    // the planes (the normal's direction does not depend on the scale).
    Vec3 raw[8];
    V c[8];
    for (int k = 0; k < 8; k++) {
      raw[k] = {get_f32(b, at + 4 * k), get_f32(b, at + 32 + 4 * k), get_f32(b, at + 64 + 4 * k)};
      c[k] = {raw[k].x * 0.1f, raw[k].y * 0.1f, raw[k].z * 0.1f};
    }
    for (int fc = 0; fc < 6; fc++) {
      const int *t = face_corners[fc];
      V a = c[t[3]], bb = c[t[2]], cc = c[t[1]];
      if (vec3_collinear(raw[t[3]], raw[t[2]], raw[t[1]])) {
        a = c[t[2]];
        bb = c[t[1]];
        cc = c[t[0]];
      }
      V u = sub(bb, a), w = sub(cc, bb);
      V nrm{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
      float l = len(nrm);
      if (l > 0) nrm = {nrm.x / l, nrm.y / l, nrm.z / l};
      V mid{0, 0, 0};
      for (int q = 0; q < 4; q++) {
        mid.x += c[t[q]].x * 0.25f;
        mid.y += c[t[q]].y * 0.25f;
        mid.z += c[t[q]].z * 0.25f;
      }
      out->planes.insert(out->planes.end(),
                         {nrm.x, nrm.y, nrm.z, -(nrm.x * mid.x + nrm.y * mid.y + nrm.z * mid.z)});
    }
  }
  return true;
}

bool level_point_inside(const LevelBlocks &lb, float x, float y, float z) {
  size_t n = lb.planes.size() / 24;
  float lo, hi;
  for (size_t k = 0; k < n; k++)
    if (column(lb, k, x, z, &lo, &hi) && y > lo && y < hi) return true;
  return false;
}

float level_ground(const LevelBlocks &lb, float x, float z, float y_max) {
  size_t n = lb.planes.size() / 24;
  float best = -1e9f, lo, hi;
  for (size_t k = 0; k < n; k++)
    if (column(lb, k, x, z, &lo, &hi) && hi <= y_max + 0.001f && hi > best) best = hi;
  return best;
}

std::string level_stand_problem(const LevelBlocks &lb, float x, float y, float z) {
  char why[128];
  for (float up : {0.35f, 1.0f, 1.8f})
    if (level_point_inside(lb, x, y + up, z)) {
      std::snprintf(why, sizeof why, "stands inside a block at (%.2f, %.2f, %.2f)", x, y, z);
      return why;
    }
  float g = level_ground(lb, x, z, y + 0.05f);
  if (g < y - 0.5f) {
    if (g < -1e8f) std::snprintf(why, sizeof why, "has no floor below (%.2f, %.2f, %.2f)", x, y, z);
    else std::snprintf(why, sizeof why, "stands %.2f above the floor at (%.2f, %.2f)", y - g, x, z);
    return why;
  }
  return "";
}

std::string level_walk_problem(const LevelBlocks &lb, const float a[3], const float b[3]) {
  float dx = b[0] - a[0], dz = b[2] - a[2];
  int n = (int)(std::sqrt(dx * dx + dz * dz) / 0.2f) + 1;
  float y = level_ground(lb, a[0], a[2], a[1] + 0.05f);
  if (y < -1e8f) y = a[1];
  char why[128];
  for (int i = 1; i <= n; i++) {
    float t = (float)i / n, x = a[0] + dx * t, z = a[2] + dz * t;
    float g = level_ground(lb, x, z, y + 0.33f);
    if (g < y - 1.3f) {
      std::snprintf(why, sizeof why, "no floor at (%.1f, %.1f)", x, z);
      return why;
    }
    if (level_point_inside(lb, x, g + 0.4f, z) || level_point_inside(lb, x, g + 1.0f, z) ||
        level_point_inside(lb, x, g + 1.8f, z)) {
      std::snprintf(why, sizeof why, "blocked at (%.1f, %.1f)", x, z);
      return why;
    }
    y = g;
  }
  return "";
}
