// The matrix, vector and plane helpers with the formulas of D3DX: left-handed
// coordinates, row vectors, so a point is transformed as v * M and a chain of
// transforms multiplies left to right in the order they apply.
#include <cmath>
#include <cstring>

#include "gfx/gfx.h"

// Zeroes all sixteen entries, then puts 1 on the diagonal.
void gfx_matrix_identity(GfxMatrix *out) {
  memset(out, 0, sizeof *out);
  for (int i = 0; i < 4; i++) out->m[i][i] = 1.0f;
}

// The offset goes in the bottom row because points are row vectors multiplied as v * M.
void gfx_matrix_translation(GfxMatrix *out, float x, float y, float z) {
  gfx_matrix_identity(out);
  out->m[3][0] = x;
  out->m[3][1] = y;
  out->m[3][2] = z;
}

void gfx_matrix_scaling(GfxMatrix *out, float sx, float sy, float sz) {
  gfx_matrix_identity(out);
  out->m[0][0] = sx;
  out->m[1][1] = sy;
  out->m[2][2] = sz;
}

// With row vectors, (0, 1, 0) becomes (0, cos, sin): a positive angle turns +y toward +z.
void gfx_matrix_rotation_x(GfxMatrix *out, float angle) {
  float c = cosf(angle), s = sinf(angle);
  gfx_matrix_identity(out);
  out->m[1][1] = c;
  out->m[1][2] = s;
  out->m[2][1] = -s;
  out->m[2][2] = c;
}

// (1, 0, 0) becomes (cos, 0, -sin): a positive angle turns +x toward -z.
void gfx_matrix_rotation_y(GfxMatrix *out, float angle) {
  float c = cosf(angle), s = sinf(angle);
  gfx_matrix_identity(out);
  out->m[0][0] = c;
  out->m[0][2] = -s;
  out->m[2][0] = s;
  out->m[2][2] = c;
}

void gfx_matrix_rotation_z(GfxMatrix *out, float angle) {
  float c = cosf(angle), s = sinf(angle);
  gfx_matrix_identity(out);
  out->m[0][0] = c;
  out->m[0][1] = s;
  out->m[1][0] = -s;
  out->m[1][1] = c;
}

// Row 2 is where +z ends up, (cp * sy, -sp, cp * cy): zero yaw and pitch face +z, and a positive
// pitch tilts the forward direction toward -y.
void gfx_matrix_rotation_yaw_pitch_roll(GfxMatrix *out, float yaw, float pitch, float roll) {
  // Closed form of RotationZ(roll) * RotationX(pitch) * RotationY(yaw).
  float sy = sinf(yaw), cy = cosf(yaw);
  float sp = sinf(pitch), cp = cosf(pitch);
  float sr = sinf(roll), cr = cosf(roll);
  gfx_matrix_identity(out);
  out->m[0][0] = cr * cy + sr * sp * sy;
  out->m[0][1] = sr * cp;
  out->m[0][2] = sr * sp * cy - cr * sy;
  out->m[1][0] = cr * sp * sy - sr * cy;
  out->m[1][1] = cr * cp;
  out->m[1][2] = sr * sy + cr * sp * cy;
  out->m[2][0] = cp * sy;
  out->m[2][1] = -sp;
  out->m[2][2] = cp * cy;
}

// The result is built in a temporary and copied last, so out may be the same matrix as a or b.
void gfx_matrix_multiply(GfxMatrix *out, const GfxMatrix *a, const GfxMatrix *b) {
  GfxMatrix r;
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++)
      r.m[i][j] = a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] +
                  a->m[i][2] * b->m[2][j] + a->m[i][3] * b->m[3][j];
  *out = r;  // out may alias a or b
}

// The view's z axis points from eye to at, x is up crossed with z, and y completes the basis; the
// bottom row moves the eye to the origin. An up vector parallel to the view direction gives a zero
// x axis, since normalize returns zero.
void gfx_matrix_look_at_lh(GfxMatrix *out, const GfxVec3 *eye, const GfxVec3 *at, const GfxVec3 *up) {
  GfxVec3 z = gfx_vec3_normalize(gfx_vec3_subtract(*at, *eye));
  GfxVec3 x = gfx_vec3_normalize(gfx_vec3_cross(*up, z));
  GfxVec3 y = gfx_vec3_cross(z, x);
  gfx_matrix_identity(out);
  out->m[0][0] = x.x; out->m[0][1] = y.x; out->m[0][2] = z.x;
  out->m[1][0] = x.y; out->m[1][1] = y.y; out->m[1][2] = z.y;
  out->m[2][0] = x.z; out->m[2][1] = y.z; out->m[2][2] = z.z;
  out->m[3][0] = -gfx_vec3_dot(x, *eye);
  out->m[3][1] = -gfx_vec3_dot(y, *eye);
  out->m[3][2] = -gfx_vec3_dot(z, *eye);
}

// m[2][3] = 1 copies view z into w; after the divide, z = zn maps to 0 and z = zf to 1, since z' =
// zf (z - zn) / (zf - zn) before dividing by z.
void gfx_matrix_perspective_fov_lh(GfxMatrix *out, float fov_y, float aspect, float zn, float zf) {
  float y_scale = 1.0f / tanf(fov_y / 2.0f);
  memset(out, 0, sizeof *out);
  out->m[0][0] = y_scale / aspect;
  out->m[1][1] = y_scale;
  out->m[2][2] = zf / (zf - zn);
  out->m[2][3] = 1.0f;
  out->m[3][2] = -zn * zf / (zf - zn);
}

GfxVec3 gfx_vec3_add(GfxVec3 a, GfxVec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
GfxVec3 gfx_vec3_subtract(GfxVec3 a, GfxVec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
GfxVec3 gfx_vec3_scale(GfxVec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float gfx_vec3_dot(GfxVec3 a, GfxVec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
GfxVec3 gfx_vec3_cross(GfxVec3 a, GfxVec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float gfx_vec3_length(GfxVec3 a) { return sqrtf(gfx_vec3_dot(a, a)); }

GfxVec3 gfx_vec3_normalize(GfxVec3 a) {
  float len = gfx_vec3_length(a);
  // A zero vector returns zero rather than dividing by zero.
  if (len == 0.0f) return {0.0f, 0.0f, 0.0f};
  return gfx_vec3_scale(a, 1.0f / len);
}

// The vector is a point with w = 1; the divide by w is skipped when w is 0 or 1.
GfxVec3 gfx_vec3_transform_coord(GfxVec3 v, const GfxMatrix *m) {
  float r[4];
  for (int j = 0; j < 4; j++) r[j] = v.x * m->m[0][j] + v.y * m->m[1][j] + v.z * m->m[2][j] + m->m[3][j];
  if (r[3] != 0.0f && r[3] != 1.0f) return {r[0] / r[3], r[1] / r[3], r[2] / r[3]};
  return {r[0], r[1], r[2]};
}

// The plane is a x + b y + c z + d = 0, with d chosen so that the point satisfies it.
void gfx_plane_from_point_normal(GfxPlane *out, const GfxVec3 *point, const GfxVec3 *normal) {
  out->a = normal->x;
  out->b = normal->y;
  out->c = normal->z;
  out->d = -gfx_vec3_dot(*point, *normal);
}

// The line through a and b is unbounded, so the point can lie outside the segment; false when the
// line is parallel to the plane. Plane z = 0, a = (0, 0, 2), b = (0, 0, -2): along = -4, t = -0.5,
// out = (0, 0, 0).
bool gfx_plane_intersect_line(GfxVec3 *out, const GfxPlane *plane, const GfxVec3 *a, const GfxVec3 *b) {
  GfxVec3 n = {plane->a, plane->b, plane->c};
  GfxVec3 dir = gfx_vec3_subtract(*b, *a);
  float along = gfx_vec3_dot(n, dir);
  if (along == 0.0f) return false;
  float t = (plane->d + gfx_vec3_dot(n, *a)) / along;
  *out = gfx_vec3_subtract(*a, gfx_vec3_scale(dir, t));
  return true;
}
