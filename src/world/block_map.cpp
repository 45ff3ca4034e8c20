#include "world/block_map.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/run_state.h"
#include "platform/platform.h"
#include "world/vec3.h"

const int face_corners[6][4] = {
    {0, 1, 2, 3}, {7, 6, 5, 4}, {4, 5, 1, 0}, {5, 6, 2, 1}, {6, 7, 3, 2}, {7, 4, 0, 3},
};

int32_t block_count = 0;
MapBlock blocks[BLOCK_COUNT];
char block_texture_name[BLOCK_TEXTURE_COUNT][BLOCK_TEXTURE_NAME_SIZE];
void *block_texture[BLOCK_TEXTURE_COUNT];
void *block_vertex_buffer[BLOCK_TEXTURE_COUNT];
int32_t texture_face_count[BLOCK_TEXTURE_COUNT];
BlockVertex block_vertices[BLOCK_COUNT * 6 * BLOCK_FACE_VERTICES];
int32_t block_vertex_first[BLOCK_TEXTURE_COUNT];

float face_normal[BLOCK_COUNT][6][3];
float face_center[BLOCK_COUNT][6][3];
float face_plane[BLOCK_COUNT][6][4];
uint8_t block_zone_x[BLOCK_COUNT];
uint8_t block_zone_z[BLOCK_COUNT];
float zone_split_x = 0.0f;
float zone_split_z = 0.0f;

// --- reading ------------------------------------------------------------------------

static uint32_t read_u32(const uint8_t *p) {
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

static float read_f32(const uint8_t *p) {
  uint32_t bits = read_u32(p);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Far beyond any map, yet small enough that the geometry's sums and squares stay
// finite (file units).
static const float MAP_COORD_LIMIT = 1.0e6f;

// A block with a number that is not finite, or a corner far outside any map, would
// poison the zone split and every test against it: such a record counts as absent.
static bool block_numbers_sane(const MapBlock &b) {
  for (int i = 0; i < 8; i++) {
    const float c[3] = {b.vertex_x[i], b.vertex_y[i], b.vertex_z[i]};
    for (float v : c)
      if (!std::isfinite(v) || std::fabs(v) > MAP_COORD_LIMIT) return false;
  }
  for (int i = 0; i < 24; i++)
    if (!std::isfinite(b.tex_u[i]) || !std::isfinite(b.tex_v[i])) return false;
  return true;
}

static void parse_block(const uint8_t *p, MapBlock *b) {
  for (int i = 0; i < 8; i++) b->vertex_x[i] = read_f32(p + 4 * i);
  for (int i = 0; i < 8; i++) b->vertex_y[i] = read_f32(p + 32 + 4 * i);
  for (int i = 0; i < 8; i++) b->vertex_z[i] = read_f32(p + 64 + 4 * i);
  for (int i = 0; i < 24; i++) b->tex_u[i] = read_f32(p + 96 + 4 * i);
  for (int i = 0; i < 24; i++) b->tex_v[i] = read_f32(p + 192 + 4 * i);
  for (int i = 0; i < 6; i++) b->face_texture[i] = (int32_t)read_u32(p + 288 + 4 * i);
  b->reserved = (int32_t)read_u32(p + 312);
}

// folder + name with nothing in between. A name field that lacks its NUL ends at the
// field's edge; a path too long for the buffer is cut (and then simply not found).
static void join_path(char *out, size_t size, const char *folder, const char *name,
                      size_t name_max) {
  if (!folder) folder = "";
  if (!name) name = "";
  size_t name_len = strnlen(name, name_max);
  std::snprintf(out, size, "%s%.*s", folder, (int)name_len, name);
}

void load_block_map(const char *folder, const char *file_name) {
  for (int i = 0; i < BLOCK_COUNT; i++) blocks[i].reserved = 0;

  char path[1024];
  join_path(path, sizeof path, folder, file_name, sizeof path);
  FILE *file = plat_fopen(path, "rb");
  if (!file) {
    show_error("error", "block vond open failed");
    running = 0;
    return;
  }

  // A file cut short keeps what it holds: missing name bytes read as empty names, a
  // missing count as no blocks, and only whole records count.
  uint8_t head[BLOCK_NAMES_SIZE + 2] = {};
  size_t got = std::fread(head, 1, sizeof head, file);
  std::memcpy(block_texture_name, head, BLOCK_NAMES_SIZE);
  int count = 0;
  if (got == sizeof head) count = (int16_t)(head[310] | head[311] << 8);
  if (count < 0) count = 0;  // not a count at all: no blocks
  if (count > BLOCK_COUNT) count = BLOCK_COUNT;

  int read = 0, kept = 0;
  uint8_t record[BLOCK_RECORD_SIZE];
  while (read < count && std::fread(record, 1, sizeof record, file) == sizeof record) {
    parse_block(record, &blocks[kept]);
    read++;
    if (block_numbers_sane(blocks[kept])) kept++;
  }
  block_count = kept;
  std::fclose(file);

  load_block_textures(folder);
  build_block_geometry();
}

// The names come from the map file, which may be an add-on's: a name that would leave
// the map's folder (root, drive, "..") leaves its slot without a texture.
void load_block_textures(const char *folder) {
  for (int i = 0; i < BLOCK_TEXTURE_COUNT; i++) {
    char name[BLOCK_TEXTURE_NAME_SIZE + 1];
    size_t len = strnlen(block_texture_name[i], BLOCK_TEXTURE_NAME_SIZE);
    std::memcpy(name, block_texture_name[i], len);
    name[len] = 0;
    if (!plat_path_stays_inside(name)) {
      block_texture[i] = nullptr;
      continue;
    }
    char path[1024];
    join_path(path, sizeof path, folder, name, sizeof name);
    block_texture[i] = block_upload_texture(i, path);
  }
}

// --- geometry -----------------------------------------------------------------------

static Vec3 corner(const MapBlock &b, int k) {
  return Vec3{b.vertex_x[k], b.vertex_y[k], b.vertex_z[k]};
}

static Vec3 sub(const Vec3 &a, const Vec3 &b) { return Vec3{a.x - b.x, a.y - b.y, a.z - b.z}; }

static Vec3 face_normal_of(const MapBlock &blk, int f) {
  const int *t = face_corners[f];
  Vec3 a = corner(blk, t[3]), b = corner(blk, t[2]), c = corner(blk, t[1]);
  if (vec3_collinear(a, b, c)) {
    a = corner(blk, t[2]);
    b = corner(blk, t[1]);
    c = corner(blk, t[0]);
  }
  Vec3 u = sub(b, a), w = sub(c, b);
  Vec3 n{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
  vec3_normalize(&n);
  return n;
}

void block_face_center(int b, int f, float out[3]) {
  const MapBlock &blk = blocks[b];
  const int *t = face_corners[f];
  out[0] = (blk.vertex_x[t[0]] + blk.vertex_x[t[1]] + blk.vertex_x[t[2]] + blk.vertex_x[t[3]]) *
           0.25f * 0.1f;
  out[1] = (blk.vertex_y[t[0]] + blk.vertex_y[t[1]] + blk.vertex_y[t[2]] + blk.vertex_y[t[3]]) *
           0.25f * 0.1f;
  out[2] = (blk.vertex_z[t[0]] + blk.vertex_z[t[1]] + blk.vertex_z[t[2]] + blk.vertex_z[t[3]]) *
           0.25f * 0.1f;
}

int block_zone_of(float c, float s) {
  if (c < -s) return 0;
  if (-s <= c && c <= 0.0f) return 1;
  if (0.0f < c && c <= s) return 2;
  return 3;  // above s, and anything that compares with nothing (NaN)
}

static uint8_t zone_span_bits(const float *coords, float s) {
  int lo = 3, hi = 0;
  for (int i = 0; i < 8; i++) {
    int z = block_zone_of(coords[i], s);
    if (z < lo) lo = z;
    if (z > hi) hi = z;
  }
  uint8_t bits = 0;
  for (int z = lo; z <= hi; z++) bits |= (uint8_t)(1 << z);
  return bits;
}

// Brightness of a face from the angle between the light and its normal: 255 facing
// the light, 129 facing away.
static uint32_t face_colour(const Vec3 &light, const Vec3 &n) {
  float g = vec3_angle(light, n) * 57.29579f;
  float k = (180.0f - g) * 0.7f;
  if (!(k > -1.0f)) k = 0.0f;  // NaN from a broken normal: no darkening
  if (k > 255.0f) k = 255.0f;
  int c = 255 - (int)k;
  return 0xFF000000u | (uint32_t)c << 16 | (uint32_t)c << 8 | (uint32_t)c;
}

void build_block_geometry() {
  int count = block_count;
  if (count < 0) count = 0;
  if (count > BLOCK_COUNT) count = BLOCK_COUNT;

  // 1-3: normals, centres, planes.
  for (int b = 0; b < count; b++) {
    for (int f = 0; f < 6; f++) {
      Vec3 n = face_normal_of(blocks[b], f);
      float c[3];
      block_face_center(b, f, c);
      face_normal[b][f][0] = n.x;
      face_normal[b][f][1] = n.y;
      face_normal[b][f][2] = n.z;
      face_center[b][f][0] = c[0];
      face_center[b][f][1] = c[1];
      face_center[b][f][2] = c[2];
      face_plane[b][f][0] = n.x;
      face_plane[b][f][1] = n.y;
      face_plane[b][f][2] = n.z;
      face_plane[b][f][3] = -(c[0] * n.x + c[1] * n.y + c[2] * n.z);
    }
  }

  // 4: the zone partition. With no blocks the mean is undefined; 0 is as good as any
  // value since no block is ever a candidate then.
  float sx = 0.0f, sz = 0.0f;
  if (count > 0) {
    for (int b = 0; b < count; b++) {
      for (int i = 0; i < 8; i++) {
        sx += std::fabs(blocks[b].vertex_x[i]);
        sz += std::fabs(blocks[b].vertex_z[i]);
      }
    }
    sx /= (float)(count * 8);
    sz /= (float)(count * 8);
  }
  for (int b = 0; b < count; b++) {
    block_zone_x[b] = zone_span_bits(blocks[b].vertex_x, sx);
    block_zone_z[b] = zone_span_bits(blocks[b].vertex_z, sz);
  }
  zone_split_x = 0.1f * sx;
  zone_split_z = 0.1f * sz;

  // 5: lit vertices, grouped by texture slot.
  Vec3 light{6.0f, -10.0f, 2.0f};
  vec3_normalize(&light);
  int next = 0;
  for (int t = 0; t < BLOCK_TEXTURE_COUNT; t++) {
    int faces = 0;
    for (int b = 0; b < count; b++)
      for (int f = 0; f < 6; f++)
        if (blocks[b].face_texture[f] == t) faces++;
    texture_face_count[t] = faces;
    block_vertex_first[t] = next;
    // A buffer left from an earlier build would be lost when the handle is replaced.
    if (block_vertex_buffer[t]) {
      block_release_vertices(block_vertex_buffer[t]);
      block_vertex_buffer[t] = nullptr;
    }
    if (faces == 0) continue;
    int first = next;
    for (int b = 0; b < count; b++) {
      const MapBlock &blk = blocks[b];
      for (int f = 0; f < 6; f++) {
        if (blk.face_texture[f] != t) continue;
        Vec3 n{face_normal[b][f][0], face_normal[b][f][1], face_normal[b][f][2]};
        uint32_t colour = face_colour(light, n);
        const int *tc = face_corners[f];
        // Corner t3 takes texture coordinate 4f, t2 4f + 1, t1 4f + 2, t0 4f + 3.
        BlockVertex v[4];
        for (int c = 0; c < 4; c++) {
          int k = tc[3 - c];
          v[c] = BlockVertex{blk.vertex_x[k], blk.vertex_y[k], blk.vertex_z[k], colour,
                             blk.tex_u[4 * f + c], blk.tex_v[4 * f + c]};
        }
        // Triangles (t3, t2, t1) and (t3, t1, t0).
        block_vertices[next++] = v[0];
        block_vertices[next++] = v[1];
        block_vertices[next++] = v[2];
        block_vertices[next++] = v[0];
        block_vertices[next++] = v[2];
        block_vertices[next++] = v[3];
      }
    }
    block_vertex_buffer[t] =
        block_upload_vertices(&block_vertices[first], faces * 6 * (int)sizeof(BlockVertex));
  }
}

void release_block_map() {
  for (int i = 0; i < BLOCK_TEXTURE_COUNT; i++) {
    if (block_texture[i]) block_release_texture(block_texture[i]);
    block_texture[i] = nullptr;
    if (block_vertex_buffer[i]) block_release_vertices(block_vertex_buffer[i]);
    block_vertex_buffer[i] = nullptr;
  }
}
