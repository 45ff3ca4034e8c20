#include "world/vec3.h"

#include <cmath>

// Transcendental functions are evaluated in double and rounded once to float: the
// results are then the same on every C library, which keeps replays and the exact
// tie-breaks of the block queries reproducible across machines.
static float f_sqrt(float x) { return (float)std::sqrt((double)x); }
static float f_acos(float x) { return (float)std::acos((double)x); }
static float f_atan2(float y, float x) { return (float)std::atan2((double)y, (double)x); }
static float f_sin(float x) { return (float)std::sin((double)x); }
static float f_cos(float x) { return (float)std::cos((double)x); }

// The longest side is the sum of the other two. When two sides tie for longest the
// largest is still the one to test: a tie with the third side zero is a doubled corner,
// which is as collinear as three points get (treating it as a proper triangle would give
// a zero normal and make the whole block hollow for every inside test).
bool vec3_collinear(const Vec3 &a, const Vec3 &b, const Vec3 &c) {
  float d1 = vec3_length(Vec3{a.x - b.x, a.y - b.y, a.z - b.z});
  float d2 = vec3_length(Vec3{c.x - a.x, c.y - a.y, c.z - a.z});
  float d3 = vec3_length(Vec3{b.x - c.x, b.y - c.y, b.z - c.z});
  float e;
  if (d1 > d2 && d1 > d3) {
    e = d1 - (d2 + d3);
  } else if (d3 > d1 && d3 > d2) {
    e = d3 - (d1 + d2);
  } else if (d2 > d1 && d2 > d3) {
    e = d2 - (d1 + d3);
  } else if (d1 >= d3) {  // d1 ties for the longest side
    e = d1 - (d2 + d3);
  } else {                // d2 and d3 tie
    e = d3 - (d1 + d2);
  }
  return std::fabs(e) < 0.0001f;
}

float vec3_angle(const Vec3 &a, const Vec3 &b) {
  float d = vec3_dot(a, b);
  // Rounding can push the dot product of two unit vectors just past +-1; such pairs
  // count as parallel (angle 0), whichever side they fell on.
  if (d > 1.0f || d < -1.0f) return 0.0f;
  return f_acos(d);
}

// One plane step: the pair (p, q) is turned by angle, with theta measured from q
// towards p. A pair at the origin has no direction and is left alone.
static void turn_pair(float *p, float *q, float angle) {
  if (*p == 0.0f && *q == 0.0f) return;
  float r = f_sqrt(*p * *p + *q * *q);
  float theta = f_atan2(*p, *q);
  *p = r * f_sin(theta + angle);
  *q = r * f_cos(theta + angle);
}

void vec3_rotate_euler(Vec3 *v, float a, float b, float c) {
  turn_pair(&v->x, &v->y, a);
  turn_pair(&v->y, &v->z, b);
  turn_pair(&v->x, &v->z, c);
}

void vec3_rotate_about_axis(Vec3 *v, const Vec3 &n, float angle) {
  // atan2(0, 0) is 0 in the C library already; written out so the rule is visible.
  float g = (n.x == 0.0f && n.z == 0.0f) ? 0.0f : f_atan2(n.x, n.z);
  float horizontal = f_sqrt(n.x * n.x + n.z * n.z);
  float f = (horizontal == 0.0f && n.y == 0.0f) ? 0.0f : f_atan2(horizontal, n.y);
  turn_pair(&v->x, &v->z, -g);
  turn_pair(&v->z, &v->y, -f);
  turn_pair(&v->x, &v->z, angle);
  turn_pair(&v->z, &v->y, f);
  turn_pair(&v->x, &v->z, g);
}
