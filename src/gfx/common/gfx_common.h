// gfx_common.h — what both bodies of the graphics layer share: the picture decoders
// (BMP, DDS) with the mip chain, and the X-file mesh reader. Inside the layer only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "gfx/gfx.h"

// A picture as A8R8G8B8 values, top row first; levels[0] is the full size.
struct GfxImage {
  int width = 0, height = 0;
  std::vector<std::vector<uint32_t>> levels;
};

// The largest side a picture may have; larger files are refused.
constexpr int GFX_MAX_IMAGE_SIDE = 8192;

bool gfx_decode_bmp(const uint8_t *data, size_t size, GfxImage *out);
bool gfx_decode_dds(const uint8_t *data, size_t size, GfxImage *out);
bool gfx_decode_image(const uint8_t *data, size_t size, GfxImage *out);  // by its magic
int gfx_full_mip_count(int width, int height);
// Keeps level 0 and rebuilds the smaller levels with a 2 x 2 box filter; levels 0 (or
// more than the chain holds) gives the full chain.
void gfx_build_mips(GfxImage *image, int levels);

// A mesh in the position + texture layout. Triangles are kept per subset, in the order
// of the file's faces; vertices in the order of the file.
struct GfxMeshData {
  std::vector<GfxVertexPT> vertices;
  std::vector<std::vector<uint32_t>> subsets;  // three vertex indexes per triangle
};

// The X format, text ("xof 0302txt") or binary ("xof 0302bin"). False when the file is
// neither, or holds no mesh.
bool gfx_parse_x(const char *text, size_t size, GfxMeshData *out);

// The whole of an open file; false on a read error or when larger than max_bytes.
bool gfx_read_file(FILE *f, std::vector<uint8_t> *out, size_t max_bytes);
