// block_map.h — the level's blocks (read from a .bd1 file) and everything derived from
// them: face normals, centres and planes, the 4 x 4 zone partition, and the pre-lit
// drawing vertices grouped by texture slot.
#pragma once
#include <cstdint>

enum {
  BLOCK_COUNT = 160,          // blocks per map
  BLOCK_TEXTURE_COUNT = 10,   // texture slots per map
  BLOCK_TEXTURE_NAME_SIZE = 31,
  BLOCK_RECORD_SIZE = 316,    // one MapBlock in the file
  BLOCK_NAMES_SIZE = 310,     // the ten texture names at the head of the file
  BLOCK_FACE_VERTICES = 6,    // two triangles per face
};

// One block as stored in the file: coordinates in file units (ten per world unit).
struct MapBlock {
  float vertex_x[8];
  float vertex_y[8];
  float vertex_z[8];
  float tex_u[24];          // face f, face corner c at 4f + c
  float tex_v[24];
  int32_t face_texture[6];  // 0..9; anything else: face not drawn (still solid)
  int32_t reserved;         // kept, never interpreted
};
static_assert(sizeof(MapBlock) == 316, "MapBlock must match the file record");

// A drawing vertex: position in file units, ARGB diffuse, texture coordinates.
struct BlockVertex {
  float x, y, z;
  uint32_t diffuse;
  float u, v;
};
static_assert(sizeof(BlockVertex) == 24, "BlockVertex must be 24 bytes");

// The four corners t0..t3 of each face.
extern const int face_corners[6][4];

extern int32_t block_count;
extern MapBlock blocks[BLOCK_COUNT];
extern char block_texture_name[BLOCK_TEXTURE_COUNT][BLOCK_TEXTURE_NAME_SIZE];
extern void *block_texture[BLOCK_TEXTURE_COUNT];        // null where loading failed
extern void *block_vertex_buffer[BLOCK_TEXTURE_COUNT];  // null where no face uses the slot
extern int32_t texture_face_count[BLOCK_TEXTURE_COUNT];

// Drawing geometry, kept in memory as well: slot t owns texture_face_count[t] x 6
// vertices starting at block_vertices[block_vertex_first[t]] (triangle list).
extern BlockVertex block_vertices[BLOCK_COUNT * 6 * BLOCK_FACE_VERTICES];
extern int32_t block_vertex_first[BLOCK_TEXTURE_COUNT];

// Derived per-face data in world units.
extern float face_normal[BLOCK_COUNT][6][3];
extern float face_center[BLOCK_COUNT][6][3];
extern float face_plane[BLOCK_COUNT][6][4];
extern uint8_t block_zone_x[BLOCK_COUNT];
extern uint8_t block_zone_z[BLOCK_COUNT];
extern float zone_split_x;
extern float zone_split_z;

// Opens folder + file_name (plain concatenation), loads blocks, textures and geometry.
// A missing file shows "block vond open failed" and clears `running`.
void load_block_map(const char *folder, const char *file_name);
void load_block_textures(const char *folder);
void build_block_geometry();
void release_block_map();

// Face centre of block b, face f from the raw corners, in world units.
void block_face_center(int b, int f, float out[3]);
// Zone 0..3 of coordinate c against threshold s (shared by the map and the queries).
int block_zone_of(float c, float s);

// The graphics hooks (block_gfx.cpp): a texture from a file and a static vertex
// buffer from memory; both may answer null.
void *block_upload_texture(const char *path);
void *block_upload_vertices(const void *data, int bytes);
void block_release_texture(void *texture);
void block_release_vertices(void *buffer);
