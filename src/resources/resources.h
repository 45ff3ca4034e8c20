// resources.h — the shared texture, mesh and font slots and the drawing primitives.
// A slot holds a handle of the graphics layer; 0 means empty.
#pragma once
#include <cstdint>

enum { TEXTURE_SLOT_COUNT = 59, MESH_SLOT_COUNT = 63, FONT_SLOT_COUNT = 1 };

// Slot numbers other parts name.
enum { TEXTURE_FONT = 30, MESH_FIRST_INBETWEEN = 47, MESH_LAST_INBETWEEN = 56 };

extern int32_t texture_table[TEXTURE_SLOT_COUNT];
extern int32_t mesh_table[MESH_SLOT_COUNT];
extern int32_t mesh_subsets[MESH_SLOT_COUNT];
extern int32_t font_table[FONT_SLOT_COUNT];

// The files of the shared slots filled at start (null where a slot is filled later).
extern const char *const texture_files[TEXTURE_SLOT_COUNT];
extern const char *const mesh_files[MESH_SLOT_COUNT];

// Fills a texture slot from a file, releasing what it held; a file that does not load
// leaves the slot empty. mip_levels 0 is a full chain.
bool load_texture(int slot, const char *path, int mip_levels);
void release_texture(int slot);

bool create_font(int slot, int height);
void release_font();
// Fills a mesh slot from an X file in the position + texture layout, releasing what it
// held; a file that does not load leaves the slot empty.
bool load_mesh(const char *path, int slot, int vertex_format);
void release_mesh(int slot);
// The mesh (1 - f) x B + f x A, vertex by vertex, with A's texture coordinates.
void build_inbetween(int mesh_a, int mesh_b, int out_slot, float factor);
// Mesh slots 0-46 and 57-61 from their files, then the in-between meshes 47-56.
void load_shared_meshes();
void release_meshes();

// Drawing primitives. Meshes: position, pitch, yaw, roll (radians), uniform scale.
void draw_mesh(float x, float y, float z, float pitch, float yaw, float roll, float scale,
               int texture_slot, int mesh_slot);
void draw_mesh_untextured(float x, float y, float z, float pitch, float yaw, float roll,
                          float scale, int mesh_slot);
// Screen primitives in pixels; the caller has selected the screen vertex format.
void fill_rect(float x1, float y1, float x2, float y2, int red, int green, int blue, int alpha);
void draw_textured_rect(float x1, float y1, float x2, float y2, int alpha, int texture_slot);
void draw_line(float x1, float y1, float x2, float y2, uint32_t argb);
// The texture of a slot on stage 0 (an empty or unknown slot: none, drawn white).
void set_texture_slot(int slot);
