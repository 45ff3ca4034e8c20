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
