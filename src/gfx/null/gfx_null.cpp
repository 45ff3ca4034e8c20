// The graphics body for tests: no OpenGL. Textures and meshes are decoded and kept as
// plain data, and every draw call is written down with the state it was made in.
#include "gfx/null/gfx_null.h"

#include <cstring>
#include <memory>

#include "gfx/common/gfx_common.h"
#include "gfx/common/gfx_pool.h"
#include "platform/platform.h"

namespace {

// A graphics body with no GPU work. Textures are decoded into images, meshes are parsed, vertex
// buffers are copied as bytes, and fonts keep only their height, each in a pool inside one static
// state. Clears, scene marks, presents, resets and draws that pass their handle checks each append
// a record. The record snapshots the current texture, vertex format, anchor, fog and the three
// transforms. Test hooks make creation, device creation, present and reset fail on demand.
// Read-back yields a picture filled with the last target clear colour. gfx_create must succeed
// before gfx_create_device, and loads, buffers and fonts need a device; releasing the device
// empties every pool.
struct NullTexture { GfxImage image; };
struct NullMesh { GfxMeshData data; bool locked = false; };
struct NullBuffer { std::vector<uint8_t> bytes; };
struct NullFont { int height; };

// One process-wide instance holds everything; gfx_null_reset replaces it with a default-built one.
struct NullState {
  bool created = false;
  // -1 means no device; loads, buffer and font creation and read-back all refuse while it is
  // negative.
  int device_kind = -1;
  bool fail_create = false;
  // Bit k rejects device kind k, e.g. a mask of 4 makes gfx_create_device(2) fail while kinds 0
  // and 1 still succeed.
  int fail_kinds = 0;
  // Counts down once per present that reports a lost device.
  int lost_presents = 0;
  bool fail_reset = false;
  int fixed_states = 0;
  int texture = 0, format = 0, anchor = 0, display_mode = 0;
  bool wide = false;
  bool fog_on = false;
  uint32_t fog_colour = 0;
  float fog_start = 0, fog_end = 1;
  GfxMatrix transforms[3];
  uint32_t back_colour = 0;  // the last clear colour, the whole of this body's picture
  GfxPool<NullTexture> textures;
  GfxPool<NullMesh> meshes;
  GfxPool<NullBuffer> buffers;
  GfxPool<NullFont> fonts;
  std::vector<GfxNullCall> calls;
  // Starting from identity matrices means a reset state also has identity transforms, not zeroed
  // ones.
  NullState() {
    for (GfxMatrix &m : transforms) gfx_matrix_identity(&m);
  }
};

NullState &st() {
  static NullState s;
  return s;
}

// Builds the snapshot without appending it, so callers can fill in the draw fields or override the
// snapshot, as gfx_draw_subset does with format, before pushing.
GfxNullCall record(GfxNullCallKind kind) {
  NullState &s = st();
  GfxNullCall c;
  c.kind = kind;
  c.texture = s.texture;
  c.format = s.format;
  c.anchor = s.anchor;
  c.fog_on = s.fog_on;
  c.fog_colour = s.fog_colour;
  c.fog_start = s.fog_start;
  c.fog_end = s.fog_end;
  c.world = s.transforms[GFX_WORLD];
  c.view = s.transforms[GFX_VIEW];
  c.projection = s.transforms[GFX_PROJECTION];
  return c;
}

void reset_transforms() {
  for (GfxMatrix &m : st().transforms) gfx_matrix_identity(&m);
}

// Number of vertices to read for a primitive count: 4 list triangles need 12, a 4-triangle fan
// needs 6 and a 4-segment strip needs 5. An unknown primitive gives 0, so nothing is copied.
int vertex_count(int primitive, int count) {
  switch (primitive) {
    case GFX_TRIANGLE_LIST: return count * 3;
    case GFX_TRIANGLE_FAN: return count + 2;
    case GFX_LINE_STRIP: return count + 1;
  }
  return 0;
}

// The file is closed whether or not the read succeeds; max bounds how much gfx_read_file may take.
bool read_path(const char *path, std::vector<uint8_t> *bytes, size_t max) {
  FILE *f = plat_fopen(path, "rb");
  if (!f) return false;
  bool ok = gfx_read_file(f, bytes, max);
  fclose(f);
  return ok;
}

}  // namespace

// Assigning a fresh state destroys the pools and their objects, so every handle given out before
// is dead afterwards.
void gfx_null_reset() {
  st() = NullState();
}
const std::vector<GfxNullCall> &gfx_null_calls() { return st().calls; }
void gfx_null_clear_calls() { st().calls.clear(); }
void gfx_null_fail_create(bool fail) { st().fail_create = fail; }
void gfx_null_fail_device_kinds(int mask) { st().fail_kinds = mask; }
int gfx_null_device_kind() { return st().device_kind; }
void gfx_null_lose_device(int presents) { st().lost_presents = presents; }
void gfx_null_fail_reset(bool fail) { st().fail_reset = fail; }
int gfx_null_fixed_state_count() { return st().fixed_states; }
// An unknown handle answers 0.
int gfx_null_font_height(int font) {
  NullFont *f = st().fonts.get(font);
  return f ? f->height : 0;
}
int gfx_null_live_textures() { return st().textures.live(); }
int gfx_null_live_meshes() { return st().meshes.live(); }

const char *gfx_device_description() { return "null"; }
const char *gfx_failure_cause() { return ""; }

bool gfx_create() {
  if (st().fail_create) return false;
  st().created = true;
  return true;
}

// Kinds outside 0..2, a missing gfx_create or a bit set in the failure mask all fail and leave
// device_kind unchanged. Success resets all three transforms to identity.
bool gfx_create_device(int kind) {
  NullState &s = st();
  if (!s.created || kind < 0 || kind > 2 || (s.fail_kinds & (1 << kind))) return false;
  s.device_kind = kind;
  reset_transforms();
  return true;
}

// Leaves the created flag and the recorded calls alone, so a new device can be made without
// calling gfx_create again.
void gfx_release_device() {
  NullState &s = st();
  s.textures.clear();
  s.meshes.clear();
  s.buffers.clear();
  s.fonts.clear();
  s.device_kind = -1;
}

void gfx_release() { st().created = false; }
void gfx_set_fixed_states() { st().fixed_states++; }

// Only a clear that includes the target changes the picture colour; a depth-only clear is recorded
// but leaves it as before.
void gfx_clear(int flags, uint32_t argb, float z) {
  GfxNullCall c = record(GFX_CALL_CLEAR);
  c.flags = flags;
  c.colour = argb;
  c.z = z;
  if (flags & GFX_CLEAR_TARGET) st().back_colour = argb;
  st().calls.push_back(c);
}

void gfx_begin_scene() { st().calls.push_back(record(GFX_CALL_BEGIN)); }
void gfx_end_scene() { st().calls.push_back(record(GFX_CALL_END)); }

// The present is recorded even when it reports a loss. After gfx_null_lose_device(2), the first
// two presents return lost and the third returns OK.
int gfx_present() {
  st().calls.push_back(record(GFX_CALL_PRESENT));
  if (st().lost_presents > 0) {
    st().lost_presents--;
    return GFX_PRESENT_DEVICE_LOST;
  }
  return GFX_PRESENT_OK;
}

// Recorded whether it fails or not; it does not touch the lost-present counter.
bool gfx_reset() {
  st().calls.push_back(record(GFX_CALL_RESET));
  return !st().fail_reset;
}

void gfx_finish() {}

void gfx_set_display(int mode, bool wide) {
  st().display_mode = mode;
  st().wide = wide;
}
void gfx_null_display(int *mode, bool *wide) {
  *mode = st().display_mode;
  *wide = st().wide;
}
bool gfx_software_renderer() { return true; }
void gfx_set_screen_anchor(int anchor) { st().anchor = anchor; }
// The picture is the view size filled uniformly with back_colour.
bool gfx_read_picture(std::vector<uint32_t> *argb, int *width, int *height) {
  if (st().device_kind < 0) return false;
  *width = PLAT_VIEW_W;
  *height = PLAT_VIEW_H;
  argb->assign((size_t)PLAT_VIEW_W * PLAT_VIEW_H, st().back_colour);
  return true;
}

// argb_out must have room for PLAT_VIEW_W * PLAT_VIEW_H values.
bool gfx_read_back_buffer(uint32_t *argb_out) {
  if (st().device_kind < 0) return false;
  for (int i = 0; i < PLAT_VIEW_W * PLAT_VIEW_H; i++) argb_out[i] = st().back_colour;
  return true;
}

// An out-of-range index is ignored, leaving the stored matrix or *out untouched.
void gfx_set_transform(int which, const GfxMatrix *m) {
  if (which >= 0 && which < 3) st().transforms[which] = *m;
}
void gfx_get_transform(int which, GfxMatrix *out) {
  if (which >= 0 && which < 3) *out = st().transforms[which];
}
void gfx_set_fog_enable(bool on) { st().fog_on = on; }
void gfx_set_fog(uint32_t argb, float start, float end) {
  st().fog_colour = argb;
  st().fog_start = start;
  st().fog_end = end;
}
void gfx_set_vertex_format(int format) { st().format = format; }
void gfx_set_texture(int texture) { st().texture = texture; }

// Returns 0 when there is no device, the file can't be read within 256 MiB or it doesn't decode;
// otherwise the pool's handle.
int gfx_load_texture(const char *path, int mip_levels) {
  std::vector<uint8_t> bytes;
  if (st().device_kind < 0 || !read_path(path, &bytes, 256u << 20)) return 0;
  auto t = std::make_unique<NullTexture>();
  if (!gfx_decode_image(bytes.data(), bytes.size(), &t->image)) return 0;
  gfx_build_mips(&t->image, mip_levels);
  return st().textures.add(std::move(t));
}

void gfx_release_texture(int texture) { st().textures.remove(texture); }

bool gfx_texture_info(int texture, int *width, int *height, int *levels) {
  NullTexture *t = st().textures.get(texture);
  if (!t) return false;
  *width = t->image.width;
  *height = t->image.height;
  *levels = (int)t->image.levels.size();
  return true;
}

// Mesh files are capped at 64 MiB; subset_count is optional and only written on a successful
// parse.
int gfx_load_mesh(const char *path, int *subset_count) {
  std::vector<uint8_t> bytes;
  if (st().device_kind < 0 || !read_path(path, &bytes, 64u << 20)) return 0;
  auto m = std::make_unique<NullMesh>();
  if (!gfx_parse_x((const char *)bytes.data(), bytes.size(), &m->data)) return 0;
  if (subset_count) *subset_count = (int)m->data.subsets.size();
  return st().meshes.add(std::move(m));
}

// Copies the data but not the lock flag, so the clone starts unlocked; no device is needed.
int gfx_clone_mesh(int mesh) {
  NullMesh *m = st().meshes.get(mesh);
  if (!m) return 0;
  auto c = std::make_unique<NullMesh>();
  c->data = m->data;
  return st().meshes.add(std::move(c));
}

void gfx_release_mesh(int mesh) { st().meshes.remove(mesh); }

int gfx_mesh_vertex_count(int mesh) {
  NullMesh *m = st().meshes.get(mesh);
  return m ? (int)m->data.vertices.size() : 0;
}

int gfx_mesh_subset_count(int mesh) {
  NullMesh *m = st().meshes.get(mesh);
  return m ? (int)m->data.subsets.size() : 0;
}

// A mesh with no vertices gives null and stays unlocked. The pointer aims into the mesh's own
// vector, so writes change what later calls see.
GfxVertexPT *gfx_lock_mesh(int mesh) {
  NullMesh *m = st().meshes.get(mesh);
  if (!m || m->data.vertices.empty()) return nullptr;
  m->locked = true;
  return m->data.vertices.data();
}

void gfx_unlock_mesh(int mesh) {
  NullMesh *m = st().meshes.get(mesh);
  if (m) m->locked = false;
}

// A bad mesh or subset records nothing. The triangle count is the subset's index count over 3,
// e.g. 36 indices give 12. The current format stays PT afterwards, so later draws record PT until
// gfx_set_vertex_format is called.
void gfx_draw_subset(int mesh, int subset) {
  NullMesh *m = st().meshes.get(mesh);
  if (!m || subset < 0 || (size_t)subset >= m->data.subsets.size()) return;
  GfxNullCall c = record(GFX_CALL_SUBSET);
  c.format = GFX_FORMAT_PT;  // a subset draws in its mesh's own layout
  c.mesh = mesh;
  c.subset = subset;
  c.primitive = GFX_TRIANGLE_LIST;
  c.primitive_count = (int)m->data.subsets[(size_t)subset].size() / 3;
  st().format = GFX_FORMAT_PT;
  st().calls.push_back(c);
}

int gfx_create_vertex_buffer(const void *data, int bytes) {
  if (st().device_kind < 0 || bytes <= 0) return 0;
  auto b = std::make_unique<NullBuffer>();
  b->bytes.assign((const uint8_t *)data, (const uint8_t *)data + bytes);
  return st().buffers.add(std::move(b));
}

void gfx_release_vertex_buffer(int buffer) { st().buffers.remove(buffer); }

// Only the handle is checked; first_vertex and primitive_count are recorded as given, not compared
// with the buffer size.
void gfx_draw_buffer(int buffer, int primitive, int first_vertex, int primitive_count) {
  if (!st().buffers.get(buffer)) return;
  GfxNullCall c = record(GFX_CALL_BUFFER);
  c.buffer = buffer;
  c.primitive = primitive;
  c.first_vertex = first_vertex;
  c.primitive_count = primitive_count;
  st().calls.push_back(c);
}

// The record's format comes from the current state. Vertices are copied only for the screen or PDT
// format with a stride at least the vertex size; otherwise both lists stay empty.
void gfx_draw_up(int primitive, int primitive_count, const void *vertices, int stride) {
  GfxNullCall c = record(GFX_CALL_UP);
  c.primitive = primitive;
  c.primitive_count = primitive_count;
  int n = vertex_count(primitive, primitive_count);
  const uint8_t *src = (const uint8_t *)vertices;
  for (int i = 0; i < n; i++) {
    if (c.format == GFX_FORMAT_SCREEN && stride >= (int)sizeof(GfxVertexScreen)) {
      GfxVertexScreen v;
      memcpy(&v, src + (size_t)i * stride, sizeof v);
      c.screen.push_back(v);
    } else if (c.format == GFX_FORMAT_PDT && stride >= (int)sizeof(GfxVertexPDT)) {
      GfxVertexPDT v;
      memcpy(&v, src + (size_t)i * stride, sizeof v);
      c.pdt.push_back(v);
    }
  }
  st().calls.push_back(c);
}

int gfx_create_font(int height) {
  if (st().device_kind < 0 || height <= 0) return 0;
  return st().fonts.add(std::make_unique<NullFont>(NullFont{height}));
}

void gfx_release_font(int font) { st().fonts.remove(font); }

// A missing font or null text records nothing; the text is copied into the record.
void gfx_draw_text(int font, const char *text, int left, int top, int right, int bottom, int flags,
                   uint32_t argb) {
  if (!st().fonts.get(font) || !text) return;
  GfxNullCall c = record(GFX_CALL_TEXT);
  c.font = font;
  c.text = text;
  c.rect[0] = left;
  c.rect[1] = top;
  c.rect[2] = right;
  c.rect[3] = bottom;
  c.flags = flags;
  c.colour = argb;
  st().calls.push_back(c);
}
