/*
 * Keeps the shared graphics handles in fixed slot tables and draws with them; in each table a slot
 * holds a handle of the graphics layer, and 0 means empty. Each loader releases what its slot held
 * before it fills the slot, so a reload does not leave the old handle behind, and a failed load
 * leaves the slot empty. A mesh is read from its file, cloned, and its subset count is stored
 * beside the handle. The in-between meshes are blended from pairs of key meshes that are already
 * loaded, so load_shared_meshes fills the file slots first. Mesh drawing sets a world matrix,
 * binds a texture slot and draws every subset, while the screen quads and lines use vertices
 * already in pixels.
 */
#include "resources/resources.h"

#include "gfx/gfx.h"

// Texture handles by slot. release_texture puts 0 back after releasing a handle, so releasing the
// same slot a second time does nothing.
int32_t texture_table[TEXTURE_SLOT_COUNT];
int32_t mesh_table[MESH_SLOT_COUNT];
// The number of subsets draw_subsets draws for each mesh slot. Every path that empties a slot sets
// this to 0 as well.
int32_t mesh_subsets[MESH_SLOT_COUNT];
int32_t font_table[FONT_SLOT_COUNT];

// Indexed by slot number. A null entry is a slot that is not read from this table; the comments
// name what fills those slots later.
const char *const texture_files[TEXTURE_SLOT_COUNT] = {
  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 0-9 blocks
  "./vond/scope.dds",                  // 10
  "./vond/model/weapon/psg1.bmp",      // 11
  "./vond/smoke.dds",                  // 12
  "./vond/mflash.dds",                 // 13
  "./vond/blood.dds",                  // 14
  "./vond/yakkyou.dds",                // 15
  "./vond/model/weapon/mp5.bmp",       // 16
  "./vond/model/weapon/glock18.bmp",   // 17
  "./vond/model/bullet.bmp",           // 18
  "./vond/model/weapon/m92f.bmp",      // 19
  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 20-29 skins
  "./vond/char.dds",                   // 30
  "./vond/title.dds",                  // 31
  "./vond/model/weapon/grenade.bmp",   // 32
  "./vond/model/weapon/ak47.bmp",      // 33
  "./vond/model/weapon/mp5sd.bmp",     // 34
  nullptr,                             // 35 sky
  "./vond/model/weapon/p90.bmp",       // 36
  "./vond/model/weapon/m249.bmp",      // 37
  "./vond/model/weapon/m4.bmp",        // 38
  "./vond/model/weapon/ump.bmp",       // 39
  "./vond/model/weapon/mac10.bmp",     // 40
  "./vond/article/can.bmp",            // 41
  nullptr, nullptr,                    // 42, 43 briefing pictures
  "./vond/model/weapon/case.bmp",      // 44
  "./vond/model/weapon/rpg.bmp",       // 45
  "./vond/article/pc.bmp",             // 46
  "./vond/article/isu.bmp",            // 47
  "./vond/model/weapon/glock17.bmp",   // 48
  "./vond/article/dan.bmp",            // 49
  "./vond/model/weapon/de.bmp",        // 50
  "./vond/model/weapon/aug.bmp",       // 51
  "./vond/article/pc_sw.bmp",          // 52
  "./vond/article/pc_d.bmp",           // 53
  "./vond/model/weapon/m1.bmp",        // 54
  "./vond/model/weapon/famas.bmp",     // 55
  "./vond/model/weapon/mk23.bmp",      // 56
  "./vond/article/cone.bmp",           // 57
  nullptr,                             // 58 the mission's extra object
};

// load_shared_meshes loads each non-null entry into the slot with the same index. Slots 47-56 are
// filled by build_inbetween from pairs of key slots listed here, and slot 62 is filled later.
const char *const mesh_files[MESH_SLOT_COUNT] = {
  "./vond/model/up0.x",                // 0
  "./vond/model/leg.x",                // 1
  "./vond/model/run01.x", "./vond/model/run02.x", "./vond/model/run03.x",  // 2-4
  "./vond/model/run04.x", "./vond/model/run05.x", "./vond/model/run06.x",  // 5-7
  "./vond/model/arm01.x",              // 8
  "./vond/model/arm02.x",              // 9
  "./vond/model/weapon/psg1.x",        // 10
  "./vond/model/weapon/mp5.x",         // 11
  "./vond/model/bullet.x",             // 12
  "./vond/model/weapon/m92f.x",        // 13
  "./vond/model/weapon/mac10.x",       // 14
  "./vond/model/weapon/p90.x",         // 15
  "./vond/model/weapon/glock18.x",     // 16
  "./vond/model/walk01.x", "./vond/model/walk02.x",  // 17, 18
  "./vond/model/walk03.x", "./vond/model/walk04.x",  // 19, 20
  "./vond/model/weapon/de.x",          // 21
  "./vond/model/weapon/aug.x",         // 22
  "./vond/model/weapon/grenade.x",     // 23
  "./vond/model/weapon/ak47.x",        // 24
  "./vond/model/weapon/mp5sd.x",       // 25
  "./vond/sky/sky.x",                  // 26
  "./vond/model/arm00.x",              // 27
  "./vond/model/weapon/m249.x",        // 28
  "./vond/model/weapon/m4.x",          // 29
  "./vond/model/weapon/ump.x",         // 30
  "./vond/model/up1.x",                // 31
  "./vond/model/weapon/case.x",        // 32
  "./vond/model/up2.x",                // 33
  "./vond/model/weapon/rpg.x",         // 34
  "./vond/model/up3.x",                // 35
  "./vond/model/up4.x",                // 36
  "./vond/article/can.x",              // 37
  "./vond/model/up5.x",                // 38
  "./vond/article/pc.x", "./vond/article/pc2.x", "./vond/article/pc3.x",        // 39-41
  "./vond/article/pc_w.x", "./vond/article/pc2_w.x", "./vond/article/pc3_w.x",  // 42-44
  "./vond/article/isu.x",              // 45
  "./vond/article/dan.x",              // 46
  nullptr, nullptr, nullptr, nullptr,  // 47-50 in-between walk frames
  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 51-56 in-between run frames
  "./vond/model/weapon/m1.x",          // 57
  "./vond/model/weapon/famas.x",       // 58
  "./vond/model/weapon/mk23.x",        // 59
  "./vond/model/weapon/mk23sd.x",      // 60
  "./vond/article/cone.x",             // 61
  nullptr,                             // 62 the mission's extra object
};

namespace {

// Key mesh pairs of the in-between slots 47-56: the walk cycle, then the run cycle.
const int inbetween_keys[10][2] = {
  {17, 18}, {18, 19}, {19, 20}, {20, 17},
  {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 2},
};

// Bounds check used before any table is indexed by a slot number from a caller.
bool texture_slot_ok(int slot) { return slot >= 0 && slot < TEXTURE_SLOT_COUNT; }
bool mesh_slot_ok(int slot) { return slot >= 0 && slot < MESH_SLOT_COUNT; }

// Multiplies scale, rotation and translation into one matrix in that order, then makes it the
// world transform for every draw that follows until it is set again.
void set_world(float x, float y, float z, float pitch, float yaw, float roll, float scale) {
  GfxMatrix s, r, t, world;
  gfx_matrix_scaling(&s, scale, scale, scale);
  gfx_matrix_rotation_yaw_pitch_roll(&r, yaw, pitch, roll);
  gfx_matrix_translation(&t, x, y, z);
  gfx_matrix_multiply(&world, &s, &r);
  gfx_matrix_multiply(&world, &world, &t);
  gfx_set_transform(GFX_WORLD, &world);
}

// An out-of-range slot or an empty slot draws nothing. Otherwise subsets 0 to count-1 are drawn
// with whatever texture is currently bound.
void draw_subsets(int mesh_slot) {
  if (!mesh_slot_ok(mesh_slot) || !mesh_table[mesh_slot]) return;
  for (int i = 0; i < mesh_subsets[mesh_slot]; i++) gfx_draw_subset(mesh_table[mesh_slot], i);
}

// The four corners are given in fan order starting at (x2, y1), and two triangles cover the
// rectangle. The texture coordinates span the whole texture: u runs from 0 at x1 to 1 at x2, and v
// runs from 0 at y1 to 1 at y2.
void screen_quad(float x1, float y1, float x2, float y2, uint32_t colour) {
  const GfxVertexScreen v[4] = {
    {x2, y1, 0.0f, 1.0f, colour, 1.0f, 0.0f},
    {x2, y2, 0.0f, 1.0f, colour, 1.0f, 1.0f},
    {x1, y2, 0.0f, 1.0f, colour, 0.0f, 1.0f},
    {x1, y1, 0.0f, 1.0f, colour, 0.0f, 0.0f},
  };
  gfx_draw_up(GFX_TRIANGLE_FAN, 2, v, sizeof v[0]);
}

// Each channel is masked to its low 8 bits so that an out-of-range value wraps instead of spilling
// into the neighbouring channel. For example, (255, 16, 32, 64) gives 0xFF102040, and a red of 256
// becomes 0.
uint32_t argb(int alpha, int red, int green, int blue) {
  return (uint32_t)(alpha & 255) << 24 | (uint32_t)(red & 255) << 16 | (uint32_t)(green & 255) << 8 |
         (uint32_t)(blue & 255);
}

}  // namespace

// The slot is released before the load, so a failed load leaves it empty rather than holding the
// previous texture.
bool load_texture(int slot, const char *path, int mip_levels) {
  if (!texture_slot_ok(slot)) return false;
  release_texture(slot);
  texture_table[slot] = gfx_load_texture(path, mip_levels);
  return texture_table[slot] != 0;
}

void release_texture(int slot) {
  if (!texture_slot_ok(slot) || !texture_table[slot]) return;
  gfx_release_texture(texture_table[slot]);
  texture_table[slot] = 0;
}

// Only slots 0 to FONT_SLOT_COUNT-1 are accepted. An existing font in the slot is released before
// the new one is created.
bool create_font(int slot, int height) {
  if (slot < 0 || slot >= FONT_SLOT_COUNT) return false;
  if (font_table[slot]) gfx_release_font(font_table[slot]);
  font_table[slot] = gfx_create_font(height);
  return font_table[slot] != 0;
}

// Every font slot ends at 0, whether or not it held a font.
void release_font() {
  for (int32_t &f : font_table) {
    if (f) gfx_release_font(f);
    f = 0;
  }
}

// The slot is emptied first, so a file that fails to load leaves it empty. The mesh that was read
// is cloned, only the clone is kept, and the mesh that was read is released.
bool load_mesh(const char *path, int slot, int vertex_format) {
  if (!mesh_slot_ok(slot)) return false;
  release_mesh(slot);
  // Every mesh is kept in the position + texture layout; that is the only one asked for.
  (void)vertex_format;
  int subsets = 0;
  int loaded = gfx_load_mesh(path, &subsets);
  if (!loaded) return false;
  mesh_table[slot] = gfx_clone_mesh(loaded);
  gfx_release_mesh(loaded);
  // The subset count is kept only when the clone exists, so an empty slot never has a nonzero
  // count.
  mesh_subsets[slot] = mesh_table[slot] ? subsets : 0;
  return mesh_table[slot] != 0;
}

void release_mesh(int slot) {
  if (!mesh_slot_ok(slot)) return;
  if (mesh_table[slot]) gfx_release_mesh(mesh_table[slot]);
  mesh_table[slot] = 0;
  mesh_subsets[slot] = 0;
}

// If any slot number is out of range, nothing is touched. Otherwise out_slot is emptied first and
// then receives a clone of A whose positions are blended toward B. For example, with factor 0.5,
// A.x = 2 and B.x = 4 give 3. A factor of 1 gives A and 0 gives B.
void build_inbetween(int mesh_a, int mesh_b, int out_slot, float factor) {
  if (!mesh_slot_ok(mesh_a) || !mesh_slot_ok(mesh_b) || !mesh_slot_ok(out_slot)) return;
  release_mesh(out_slot);
  // Without both key meshes there is nothing to blend; the slot stays empty.
  if (!mesh_table[mesh_a] || !mesh_table[mesh_b]) return;
  int clone = gfx_clone_mesh(mesh_table[mesh_a]);
  // When the clone fails, out_slot stays empty.
  if (!clone) return;
  GfxVertexPT *out = gfx_lock_mesh(clone);
  GfxVertexPT *b = gfx_lock_mesh(mesh_table[mesh_b]);
  // When either lock fails, the clone is stored without blending, as an exact copy of A.
  if (out && b) {
    // Key meshes of one cycle share their vertex order; should two ever differ in
    // length, only the vertices both have are blended.
    int n = gfx_mesh_vertex_count(clone);
    int nb = gfx_mesh_vertex_count(mesh_table[mesh_b]);
    // Only the first min(count of A, count of B) vertices are blended; any vertices past that keep
    // A's positions.
    if (nb < n) n = nb;
    for (int i = 0; i < n; i++) {
      out[i].x = (1.0f - factor) * b[i].x + factor * out[i].x;
      out[i].y = (1.0f - factor) * b[i].y + factor * out[i].y;
      out[i].z = (1.0f - factor) * b[i].z + factor * out[i].z;
    }
  }
  // Each mesh is unlocked only if its lock succeeded.
  if (b) gfx_unlock_mesh(mesh_table[mesh_b]);
  if (out) gfx_unlock_mesh(clone);
  mesh_table[out_slot] = clone;
  // The clone has A's subsets, so it takes A's count.
  mesh_subsets[out_slot] = mesh_subsets[mesh_a];
}

// The file slots must be loaded before the in-between loop, because build_inbetween reads the key
// meshes from mesh_table. A key file that fails to load leaves every in-between slot that uses it
// empty.
void load_shared_meshes() {
  for (int slot = 0; slot < MESH_SLOT_COUNT; slot++)
    if (mesh_files[slot]) load_mesh(mesh_files[slot], slot, GFX_FORMAT_PT);
  // Entries 0-3 fill walk slots 47-50 and entries 4-9 fill run slots 51-56, each placed halfway
  // between its two key meshes.
  for (int i = 0; i < 10; i++)
    build_inbetween(inbetween_keys[i][0], inbetween_keys[i][1], MESH_FIRST_INBETWEEN + i, 0.5f);
}

void release_meshes() {
  for (int slot = 0; slot < MESH_SLOT_COUNT; slot++) release_mesh(slot);
}

// An out-of-range slot and an empty slot both bind texture 0, which means no texture.
void set_texture_slot(int slot) { gfx_set_texture(texture_slot_ok(slot) ? texture_table[slot] : 0); }

void draw_mesh(float x, float y, float z, float pitch, float yaw, float roll, float scale,
               int texture_slot, int mesh_slot) {
  set_world(x, y, z, pitch, yaw, roll, scale);
  set_texture_slot(texture_slot);
  draw_subsets(mesh_slot);
}

// Leaves whatever texture is currently bound, so the mesh is drawn with the last texture set.
void draw_mesh_untextured(float x, float y, float z, float pitch, float yaw, float roll,
                          float scale, int mesh_slot) {
  set_world(x, y, z, pitch, yaw, roll, scale);
  draw_subsets(mesh_slot);
}

// Texture 0 is bound so that only the vertex colour shows. The arguments come in red, green, blue,
// alpha order and are repacked by argb.
void fill_rect(float x1, float y1, float x2, float y2, int red, int green, int blue, int alpha) {
  gfx_set_texture(0);
  screen_quad(x1, y1, x2, y2, argb(alpha, red, green, blue));
}

// The vertex colour is white with the given alpha.
void draw_textured_rect(float x1, float y1, float x2, float y2, int alpha, int texture_slot) {
  set_texture_slot(texture_slot);
  screen_quad(x1, y1, x2, y2, argb(alpha, 255, 255, 255));
}

// Texture 0 is bound so that only argb_colour shows. The two vertices form a strip of one line
// segment.
void draw_line(float x1, float y1, float x2, float y2, uint32_t argb_colour) {
  gfx_set_texture(0);
  const GfxVertexScreen v[2] = {
    {x1, y1, 0.0f, 1.0f, argb_colour, 0.0f, 0.0f},
    {x2, y2, 0.0f, 1.0f, argb_colour, 0.0f, 0.0f},
  };
  gfx_draw_up(GFX_LINE_STRIP, 1, v, sizeof v[0]);
}
