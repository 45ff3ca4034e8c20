// vec3.h — the three-float vector and the vector helpers used throughout the program
// (collision, camera, effects, grenades, computer-controlled persons).
#pragma once

struct Vec3 {
  float x, y, z;
};

// Angle in radians between two unit vectors; a dot product outside -1..1 gives 0.
float vec3_angle(const Vec3 &a, const Vec3 &b);
// Turns v in the x-y plane by a, then the y-z plane by b, then the x-z plane by c.
void vec3_rotate_euler(Vec3 *v, float a, float b, float c);
// Turns v about the axis n by angle; a positive angle turns +z towards +x when n is +y.
void vec3_rotate_about_axis(Vec3 *v, const Vec3 &n, float angle);

// Small exact-order helpers shared by the world code (single precision, fixed
// evaluation order so every caller gets the same bits).
inline float vec3_dot(const Vec3 &a, const Vec3 &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The square root in double, rounded once to float (see vec3.cpp). Inline: the block
// queries call these millions of times a second.
inline float vec3_length(const Vec3 &v) {
  return (float)__builtin_sqrt((double)(v.x * v.x + v.y * v.y + v.z * v.z));
}
// v divided by its length; a vector of length exactly 0 is left unchanged.
inline void vec3_normalize(Vec3 *v) {
  float len = vec3_length(*v);
  if (len == 0.0f) return;
  v->x /= len;
  v->y /= len;
  v->z /= len;
}
// Whether three block corners lie on one line (within 0.0001 file units): a face whose
// first three corners do takes its normal from the next three. The level compiler
// applies the same rule, so that its checks see the faces the game sees.
bool vec3_collinear(const Vec3 &a, const Vec3 &b, const Vec3 &c);
