#include "world/collision.h"

#include <cmath>

#include "world/block_map.h"

uint8_t separating_face[160][SEPARATING_FACE_COLUMNS];

// A face separates a point from its block when the angle between the face normal and
// the direction from the point to the face centre exceeds this, the single-precision
// constant just below pi/2: a point on the face plane is then outside.
static const float SEPARATING_ANGLE = 1.570796f;

// vec3_angle(d, n) > SEPARATING_ANGLE, without the arc cosine: the angle only grows
// as the dot product falls, so it exceeds the constant exactly for dot products from
// -1 up to (not including) the first float whose angle no longer does. That boundary
// is found once, by stepping through the floats next to cos(SEPARATING_ANGLE) with the
// very vec3_angle the rule is defined by; the tests compare both forms.
static float separating_dot_limit() {
  Vec3 x{1.0f, 0.0f, 0.0f};
  auto angle_of_dot = [&](float d) { return vec3_angle(Vec3{d, 0.0f, 0.0f}, x); };
  float d = (float)std::cos((double)SEPARATING_ANGLE);
  while (angle_of_dot(d) > SEPARATING_ANGLE) d = std::nextafter(d, 2.0f);
  while (!(angle_of_dot(std::nextafter(d, -2.0f)) > SEPARATING_ANGLE))
    d = std::nextafter(d, -2.0f);
  return d;
}
static const float separating_dot = separating_dot_limit();

static inline bool face_separates(float cx, float cy, float cz, const float *n, float x,
                                  float y, float z) {
  Vec3 d{cx - x, cy - y, cz - z};
  // Most points lie far from both edges of the rule (the face plane, where the angle
  // passes 90 degrees, and the exactly parallel pair): there the sign of the unscaled
  // dot product decides, without the square root and the divisions. The margins (a
  // cosine of 0.01 and of 0.95 against a normal of length 1 or 0) are far wider than the
  // rounding of either form, so the answer is the same bit for bit.
  const float raw = d.x * n[0] + d.y * n[1] + d.z * n[2];
  const float len2 = d.x * d.x + d.y * d.y + d.z * d.z;
  const float raw2 = raw * raw;
  if (raw2 > 1e-4f * len2 && raw2 < 0.9f * len2) return raw < 0.0f;
  vec3_normalize(&d);
  float dot = d.x * n[0] + d.y * n[1] + d.z * n[2];
  // Below -1 the angle helper answers 0 (rounding of a parallel pair): no separation.
  return dot >= -1.0f && dot < separating_dot;
}

bool point_in_block(int b, float x, float y, float z) {
  for (int k = 0; k < 6; k++) {
    const float *c = face_center[b][k];
    if (face_separates(c[0], c[1], c[2], face_normal[b][k], x, y, z)) return false;
  }
  return true;
}

static inline bool candidate(int b, uint8_t bit_x, uint8_t bit_z) {
  return (block_zone_x[b] & bit_x) && (block_zone_z[b] & bit_z);
}

static inline int used_blocks() {
  return block_count < 0 ? 0 : (block_count > BLOCK_COUNT ? BLOCK_COUNT : block_count);
}

int point_in_blocks(float x, float y, float z) {
  uint8_t bx = (uint8_t)(1 << block_zone_of(x, zone_split_x));
  uint8_t bz = (uint8_t)(1 << block_zone_of(z, zone_split_z));
  int count = used_blocks();
  for (int b = 0; b < count; b++)
    if (candidate(b, bx, bz) && point_in_block(b, x, y, z)) return 1;
  return 0;
}

int find_block_with_memory(float x, float y, float z, int column, uint8_t *face_out) {
  uint8_t bx = (uint8_t)(1 << block_zone_of(x, zone_split_x));
  uint8_t bz = (uint8_t)(1 << block_zone_of(z, zone_split_z));
  // A column outside the table has no memory: it starts at face 0 and keeps nothing.
  bool has_column = column >= 0 && column < SEPARATING_FACE_COLUMNS;
  int count = used_blocks();
  int result = -1;
  for (int b = 0; b < count; b++) {
    if (!candidate(b, bx, bz)) continue;
    int s = has_column ? separating_face[b][column] : 0;
    if (s > 5) s = 0;
    bool inside = true;
    for (int i = 0; i < 6; i++) {
      int k = (s + i) % 6;
      float c[3];
      block_face_center(b, k, c);
      if (face_separates(c[0], c[1], c[2], face_normal[b][k], x, y, z)) {
        if (has_column) separating_face[b][column] = (uint8_t)k;
        inside = false;
        break;
      }
    }
    if (inside) {
      if (face_out) *face_out = (uint8_t)s;
      result = b;
    }
  }
  return result;
}

bool plane_intersect_line(const float plane[4], const Vec3 &a, const Vec3 &b, Vec3 *out) {
  Vec3 dir{b.x - a.x, b.y - a.y, b.z - a.z};
  float dot = plane[0] * dir.x + plane[1] * dir.y + plane[2] * dir.z;
  if (dot == 0.0f) return false;
  float t = (plane[3] + (plane[0] * a.x + plane[1] * a.y + plane[2] * a.z)) / dot;
  out->x = a.x - t * dir.x;
  out->y = a.y - t * dir.y;
  out->z = a.z - t * dir.z;
  return true;
}

static float distance(const Vec3 &a, const Vec3 &b) {
  return vec3_length(Vec3{a.x - b.x, a.y - b.y, a.z - b.z});
}

// distance(a, b) > len, with the square root only where the squares lie too close to
// tell: a relative margin of 1e-4 on the squares is far beyond the rounding of either.
static inline bool farther_than(const Vec3 &a, const Vec3 &b, float len) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  const float s = dx * dx + dy * dy + dz * dz, l2 = len * len;
  if (s > l2 * 1.0001f) return true;
  if (s < l2 * 0.9999f) return false;
  return distance(a, b) > len;
}

// The scan shared by segment_first_hit (nearest entry) and segment_blocked (any entry).
static int segment_scan(const Vec3 &a, const Vec3 &b, bool first_only, Vec3 *hit_out) {
  float len = distance(a, b);
  Vec3 v{b.x - a.x, b.y - a.y, b.z - a.z};
  vec3_normalize(&v);
  v.x *= 0.001f;
  v.y *= 0.001f;
  v.z *= 0.001f;

  int zax = block_zone_of(a.x, zone_split_x), zaz = block_zone_of(a.z, zone_split_z);
  int zbx = block_zone_of(b.x, zone_split_x), zbz = block_zone_of(b.z, zone_split_z);
  bool pruned = zax == zbx && zaz == zbz;
  uint8_t bx = (uint8_t)(1 << zax), bz = (uint8_t)(1 << zaz);

  int best = -1;
  float best_dist = 0.0f;
  Vec3 best_hit{};
  int count = used_blocks();
  for (int blk = 0; blk < count; blk++) {
    if (pruned && !candidate(blk, bx, bz)) continue;
    for (int k = 0; k < 6; k++) {
      Vec3 hit;
      if (!plane_intersect_line(face_plane[blk][k], a, b, &hit)) continue;
      if (farther_than(a, hit, len) || farther_than(b, hit, len)) continue;
      if (!point_in_block(blk, hit.x + v.x, hit.y + v.y, hit.z + v.z)) continue;
      if (first_only) return blk * 6 + k;
      float from_a = distance(a, hit);
      if (best == -1 || from_a < best_dist) {
        best = blk * 6 + k;
        best_dist = from_a;
        best_hit = hit;
      }
    }
  }
  if (best != -1 && hit_out) *hit_out = best_hit;
  return best;
}

int segment_first_hit(const Vec3 &a, const Vec3 &b, Vec3 *hit_out) {
  return segment_scan(a, b, false, hit_out);
}

int segment_blocked(const Vec3 &a, const Vec3 &b) {
  return segment_scan(a, b, true, nullptr) != -1 ? 1 : 0;
}

int push_out_of_blocks(const Vec3 &q, Vec3 *p, const Vec3 &o, int column, int vertical_mode) {
  // The arguments may share storage with each other; work on copies.
  Vec3 probe = q, from = o, pos = *p;
  uint8_t f = 0;
  int b = find_block_with_memory(probe.x, probe.y, probe.z, column, &f);
  if (b == -1) return 0;
  Vec3 n{face_normal[b][f][0], face_normal[b][f][1], face_normal[b][f][2]};
  float y0 = pos.y;

  Vec3 d{pos.x - from.x, pos.y - from.y, pos.z - from.z};
  float len = vec3_length(d);
  vec3_normalize(&d);

  // t = 0 straight into the face, 1 along it: how much of the move survives.
  float a = vec3_angle(d, n);
  float t = a != 0.0f ? 3.141592f / a - 1.0f : 0.0f;
  // A move that leaves the remembered face (a below a right angle) would give t above 1
  // and throw the body many times its own move, through corners and out of the map;
  // keep at most the whole move.
  if (t > 1.0f) t = 1.0f;

  Vec3 m{d.x + n.x, d.y + n.y, d.z + n.z};
  vec3_normalize(&m);
  Vec3 slide{(1.0f - t) * m.x + t * d.x, (1.0f - t) * m.y + t * d.y, (1.0f - t) * m.z + t * d.z};
  if (slide.x == 0.0f && slide.y == 0.0f) slide = n;
  vec3_normalize(&slide);

  float s = t * len;
  pos.x = from.x + s * slide.x;
  pos.y = from.y + s * slide.y;
  pos.z = from.z + s * slide.z;
  if (point_in_blocks(pos.x, pos.y, pos.z)) pos = from;

  if (vertical_mode == 1) {
    if (pos.y > y0) pos.y = y0;
  } else if (vertical_mode == 2) {
    pos.y = y0;
  }
  *p = pos;
  return 1;
}
