// shapes.h — the building blocks of every model: boxes and ring tubes, each face wound
// so that its outside is the front face, and texture coordinates inside a given rectangle.
#pragma once
#include "common.h"

namespace gen {

struct UV {
  float u0, v0, u1, v1;  // a rectangle of the texture, v growing downward
};
// A rectangle given in pixels of a square texture of the given size.
inline UV uvpx(float x0, float y0, float x1, float y1, float size = 256) {
  return UV{x0 / size, y0 / size, x1 / size, y1 / size};
}

// Adds triangle (a, b, c) to m, turned so that it faces away from `inside`.
void tri_out(Mesh &m, int a, int b, int c, V3 inside);

// A box: centre, axes (frame), half sizes; each of the six faces mapped to its rectangle
// in the order +x, -x, +y, -y, +z, -z.
void add_box(Mesh &m, V3 centre, const Frame &f, V3 half, const UV faces[6]);
void add_box(Mesh &m, V3 centre, const Frame &f, V3 half, UV all);
// Axis-aligned box between two corners.
void add_aabb(Mesh &m, V3 lo, V3 hi, UV all);

// One cross-section of a tube: an ellipse of radii rx (along frame x) and rz (along
// frame z) around the centre, in the plane of the frame's x and z axes.
struct Ring {
  V3 c;
  Frame f;
  float rx, rz;
  float v = -1;  // texture v of this ring (0..1 down the rectangle); -1: by distance
};
// A closed tube through the rings (ring 0 at the top of the texture rectangle), `sides`
// faces around; u runs once around from the frame's +x through +z; the ends are closed
// with fans mapped into `cap` (skipped when a radius is 0 there).
void add_tube(Mesh &m, const std::vector<Ring> &rings, int sides, UV side, UV cap,
              bool cap_first = true, bool cap_last = true);

}  // namespace gen
