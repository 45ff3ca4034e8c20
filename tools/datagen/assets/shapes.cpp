// shapes.cpp — boxes and tubes.
#include "shapes.h"

namespace gen {

void tri_out(Mesh &m, int a, int b, int c, V3 inside) {
  V3 n = cross(m.pos[b] - m.pos[a], m.pos[c] - m.pos[a]);
  V3 mid = (m.pos[a] + m.pos[b] + m.pos[c]) * (1.0f / 3);
  if (dot(n, mid - inside) >= 0) m.face(a, b, c);
  else m.face(a, c, b);
}

void add_box(Mesh &m, V3 c, const Frame &f, V3 h, const UV faces[6]) {
  // For each face: outward axis n, right R and up U as seen from outside (left-handed).
  struct F { V3 n, r, u; float hn, hr, hu; };
  V3 X = f.x, Y = f.y, Z = f.z;
  const F fs[6] = {
      {X, Z, Y, h.x, h.z, h.y},      {X * -1, Z * -1, Y, h.x, h.z, h.y},
      {Y, X, Z, h.y, h.x, h.z},      {Y * -1, X, Z * -1, h.y, h.x, h.z},
      {Z, X * -1, Y, h.z, h.x, h.y}, {Z * -1, X, Y, h.z, h.x, h.y},
  };
  for (int i = 0; i < 6; ++i) {
    const F &q = fs[i];
    const UV &t = faces[i];
    V3 o = c + q.n * q.hn;
    int bl = m.add(o - q.r * q.hr - q.u * q.hu, t.u0, t.v1);
    int tl = m.add(o - q.r * q.hr + q.u * q.hu, t.u0, t.v0);
    int tr = m.add(o + q.r * q.hr + q.u * q.hu, t.u1, t.v0);
    int br = m.add(o + q.r * q.hr - q.u * q.hu, t.u1, t.v1);
    tri_out(m, bl, tl, tr, c);
    tri_out(m, bl, tr, br, c);
  }
}

void add_box(Mesh &m, V3 c, const Frame &f, V3 h, UV all) {
  UV faces[6] = {all, all, all, all, all, all};
  add_box(m, c, f, h, faces);
}

void add_aabb(Mesh &m, V3 lo, V3 hi, UV all) {
  add_box(m, (lo + hi) * 0.5f, Frame{}, (hi - lo) * 0.5f, all);
}

void add_tube(Mesh &m, const std::vector<Ring> &rings, int sides, UV side, UV cap, bool cap_first,
              bool cap_last) {
  int n = int(rings.size());
  if (n < 2) return;
  // v follows the distance along the centres so the texture does not stretch
  std::vector<float> acc(n, 0);
  for (int i = 1; i < n; ++i) acc[i] = acc[i - 1] + length(rings[i].c - rings[i - 1].c);
  float total = acc[n - 1] > 0 ? acc[n - 1] : 1;
  std::vector<int> first(n);
  for (int i = 0; i < n; ++i) {
    const Ring &r = rings[i];
    first[i] = int(m.pos.size());
    // rings with a fixed v keep their texture coordinates whatever the pose
    float f = r.v >= 0 ? r.v : acc[i] / total;
    float v = side.v0 + (side.v1 - side.v0) * f;
    for (int k = 0; k <= sides; ++k) {
      float t = 2 * PI * float(k % sides) / float(sides);
      V3 p = r.c + r.f.x * (r.rx * std::cos(t)) + r.f.z * (r.rz * std::sin(t));
      m.add(p, side.u0 + (side.u1 - side.u0) * float(k) / float(sides), v);
    }
  }
  for (int i = 0; i + 1 < n; ++i) {
    V3 inside = (rings[i].c + rings[i + 1].c) * 0.5f;
    for (int k = 0; k < sides; ++k) {
      int a = first[i] + k, b = first[i] + k + 1, c = first[i + 1] + k + 1, d = first[i + 1] + k;
      // the inside point of a tube section is its axis; tri_out needs a point behind
      // each face, so use the axis point nearest the quad
      tri_out(m, a, c, b, inside);
      tri_out(m, a, d, c, inside);
    }
  }
  auto add_cap = [&](int ri, V3 away) {
    const Ring &r = rings[ri];
    if (r.rx <= 0 || r.rz <= 0) return;
    float cu = (cap.u0 + cap.u1) * 0.5f, cv = (cap.v0 + cap.v1) * 0.5f;
    float hu = (cap.u1 - cap.u0) * 0.5f, hv = (cap.v1 - cap.v0) * 0.5f;
    int centre = m.add(r.c, cu, cv);
    int base = int(m.pos.size());
    for (int k = 0; k < sides; ++k) {
      float t = 2 * PI * float(k) / float(sides);
      V3 p = r.c + r.f.x * (r.rx * std::cos(t)) + r.f.z * (r.rz * std::sin(t));
      m.add(p, cu + hu * std::cos(t), cv + hv * std::sin(t));
    }
    for (int k = 0; k < sides; ++k) tri_out(m, centre, base + k, base + (k + 1) % sides, r.c - away);
  };
  if (cap_first) add_cap(0, normalize(rings[0].c - rings[1].c));
  if (cap_last) add_cap(n - 1, normalize(rings[n - 1].c - rings[n - 2].c));
}

}  // namespace gen
