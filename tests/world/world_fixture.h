// world_fixture.h — small block worlds for the world tests: boxes and free-form blocks
// placed straight into the block table, and .bd1 files written byte by byte.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "world/block_map.h"

// Corner layout of a box: 0..3 the bottom cap, 4..7 the top cap, k + 4 above k,
// wound so that every face normal points out.
inline MapBlock box_block(float x0, float y0, float z0, float x1, float y1, float z1,
                          int texture = 0) {
  MapBlock b{};
  const float xs[4] = {x0, x0, x1, x1}, zs[4] = {z0, z1, z1, z0};
  for (int k = 0; k < 4; k++) {
    b.vertex_x[k] = b.vertex_x[k + 4] = xs[k] * 10.0f;
    b.vertex_z[k] = b.vertex_z[k + 4] = zs[k] * 10.0f;
    b.vertex_y[k] = y0 * 10.0f;
    b.vertex_y[k + 4] = y1 * 10.0f;
  }
  for (int f = 0; f < 6; f++) b.face_texture[f] = texture;
  for (int i = 0; i < 24; i++) {
    b.tex_u[i] = (float)i;
    b.tex_v[i] = (float)(100 + i);
  }
  return b;
}

// Replaces the block table with these blocks and rebuilds the derived data.
inline void use_blocks(const std::vector<MapBlock> &list) {
  block_count = (int32_t)list.size();
  for (size_t i = 0; i < list.size(); i++) blocks[i] = list[i];
  build_block_geometry();
}

inline void put_u32(std::vector<uint8_t> &out, uint32_t v) {
  for (int i = 0; i < 4; i++) out.push_back((uint8_t)(v >> (8 * i)));
}
inline void put_f32(std::vector<uint8_t> &out, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  put_u32(out, v);
}

inline void put_record(std::vector<uint8_t> &out, const MapBlock &b) {
  for (float f : b.vertex_x) put_f32(out, f);
  for (float f : b.vertex_y) put_f32(out, f);
  for (float f : b.vertex_z) put_f32(out, f);
  for (float f : b.tex_u) put_f32(out, f);
  for (float f : b.tex_v) put_f32(out, f);
  for (int32_t t : b.face_texture) put_u32(out, (uint32_t)t);
  put_u32(out, (uint32_t)b.reserved);
}

// The bytes of a .bd1 file: ten names, the declared count, then the records.
inline std::vector<uint8_t> bd1_bytes(const std::vector<std::string> &names, int16_t count,
                                      const std::vector<MapBlock> &records) {
  std::vector<uint8_t> out(310, 0);
  for (size_t i = 0; i < names.size() && i < 10; i++)
    std::memcpy(&out[31 * i], names[i].data(), names[i].size() < 31 ? names[i].size() : 31);
  out.push_back((uint8_t)(count & 0xFF));
  out.push_back((uint8_t)((uint16_t)count >> 8));
  for (const MapBlock &b : records) put_record(out, b);
  return out;
}

inline void write_file(const std::string &path, const std::vector<uint8_t> &bytes) {
  FILE *f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}
