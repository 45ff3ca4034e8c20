// preview.cpp — a tiny software renderer for looking at the generated meshes without the
// game: flat-shaded, textured, depth-buffered, back faces culled like the game culls them.
#include "preview.h"

#include <algorithm>

namespace gen {

// Without a texture, or with a zero-width one, this returns a fixed light grey. Otherwise u and v
// wrap into [0,1) by dropping the whole part, so 1.25 gives 0.25 and -0.25 gives 0.75. The texel
// is picked by nearest pixel. The min keeps a product that rounds up to the full width or height
// on the last column or row.
static Col sample(const Image *tex, float u, float v) {
  if (!tex || tex->w == 0) return Col{0.8f, 0.8f, 0.8f, 1};
  u -= std::floor(u);
  v -= std::floor(v);
  int x = std::min(tex->w - 1, int(u * tex->w)), y = std::min(tex->h - 1, int(v * tex->h));
  return tex->at(x, y);
}

void render_mesh(Image &img, std::vector<float> &depth, const Mesh &m, const Image *tex, const View &view,
                 V3 offset, float yaw, float scale) {
  // An empty or mis-sized buffer is reset to a far depth of 1e30. A buffer that already matches is
  // kept, so several calls with the same image and buffer depth-test against each other.
  if (depth.size() != img.px.size()) depth.assign(img.px.size(), 1e30f);
  Frame ry = frame_rot_y(yaw);
  Frame cam = frame_mul(frame_rot_y(view.yaw), frame_rot_x(view.pitch));
  // camera looks along its +z; world to camera = inverse rotation
  auto to_cam = [&](V3 p) {
    // The model is scaled, turned by yaw and placed at offset, then taken relative to the view
    // target. Dotting with the camera axes expresses it in camera space, and adding distance puts
    // the target at that depth in front of the camera.
    V3 w = ry.apply(p * scale) + offset - view.target;
    V3 c{dot(w, cam.x), dot(w, cam.y), dot(w, cam.z)};
    c.z += view.distance;
    return c;
  };
  auto project = [&](V3 c, float &sx, float &sy) {
    // Pixels per unit at depth z: with zoom 1.5, a 360-pixel-high image and z = 4, one unit spans
    // 135 pixels. Screen y is flipped because camera y points up.
    float f = view.zoom * img.h / c.z;
    sx = img.w * 0.5f + c.x * f;
    sy = img.h * 0.5f - c.y * f;
  };
  V3 light = normalize(V3{-0.4f, 0.8f, -0.5f});
  // A trailing index count that is not a multiple of three is ignored.
  for (size_t t = 0; t + 2 < m.tri.size(); t += 3) {
    int idx[3] = {m.tri[t], m.tri[t + 1], m.tri[t + 2]};
    V3 c[3];
    float sx[3], sy[3];
    bool ok = true;
    for (int k = 0; k < 3; ++k) {
      c[k] = to_cam(m.pos[idx[k]]);
      // There is no clipping: a triangle with any vertex closer than 0.05 is dropped whole. This
      // also keeps project away from zero or negative depths.
      if (c[k].z < 0.05f) ok = false;
      project(c[k], sx[k], sy[k]);
    }
    if (!ok) continue;
    // screen y grows downward: clockwise on the screen has a positive signed area here
    float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
    if (area <= 0) continue;  // counter-clockwise: culled like the game does
    // The normal comes from model-space edges turned only by the model yaw. Lighting therefore
    // stays fixed in the world as the camera moves.
    V3 wn = normalize(cross(ry.apply(m.pos[idx[1]] - m.pos[idx[0]]), ry.apply(m.pos[idx[2]] - m.pos[idx[0]])));
    // Faces turned away from the light keep 0.55 of their colour, and faces turned fully toward it
    // reach 1.
    float shade = 0.55f + 0.45f * std::max(0.0f, dot(wn, light));
    // The triangle's screen bounding box is clamped to the image, so off-screen triangles cost no
    // pixel tests.
    int x0 = std::max(0, int(std::floor(std::min({sx[0], sx[1], sx[2]}))));
    int x1 = std::min(img.w - 1, int(std::ceil(std::max({sx[0], sx[1], sx[2]}))));
    int y0 = std::max(0, int(std::floor(std::min({sy[0], sy[1], sy[2]}))));
    int y1 = std::min(img.h - 1, int(std::ceil(std::max({sy[0], sy[1], sy[2]}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        float px = x + 0.5f, py = y + 0.5f;
        // Edge functions against pixel centres, divided by the positive area, give barycentric
        // weights. At vertex 0, w0 = 1 and the others are 0. A weight below zero means the pixel
        // lies outside the triangle.
        float w0 = ((sx[1] - px) * (sy[2] - py) - (sx[2] - px) * (sy[1] - py)) / area;
        float w1 = ((sx[2] - px) * (sy[0] - py) - (sx[0] - px) * (sy[2] - py)) / area;
        float w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        float z = w0 * c[0].z + w1 * c[1].z + w2 * c[2].z;
        float &d = depth[size_t(y) * img.w + x];
        // The first fragment at an equal depth wins.
        if (z >= d) continue;
        // perspective-correct texture coordinates
        float iz = w0 / c[0].z + w1 / c[1].z + w2 / c[2].z;
        float u = (w0 * m.u[idx[0]] / c[0].z + w1 * m.u[idx[1]] / c[1].z + w2 * m.u[idx[2]] / c[2].z) / iz;
        float v = (w0 * m.v[idx[0]] / c[0].z + w1 * m.v[idx[1]] / c[1].z + w2 * m.v[idx[2]] / c[2].z) / iz;
        Col s = sample(tex, u, v);
        // Nearly transparent texels write neither colour nor depth. Cut-out parts show what lies
        // behind them and do not hide later meshes.
        if (s.a < 0.02f) continue;
        d = z;
        img.at(x, y) = Col{s.r * shade, s.g * shade, s.b * shade, 1};
      }
  }
}

}  // namespace gen
