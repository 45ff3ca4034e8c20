// preview.h — software rendering of meshes for contact sheets made by the generator.
#pragma once
#include "common.h"

namespace gen {
struct View {
  V3 target;
  float yaw = 0, pitch = 0, distance = 4, zoom = 1.5f;
};
void render_mesh(Image &img, std::vector<float> &depth, const Mesh &m, const Image *tex, const View &view,
                 V3 offset = V3{}, float yaw = 0, float scale = 1);
}  // namespace gen
