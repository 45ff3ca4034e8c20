// gfx.h — the graphics layer in place of Direct3D 8 and D3DX: device, states, textures,
// meshes, vertex buffers, matrices, screen primitives and the system font.
// Two bodies: gfx_gl (OpenGL 3.3 core) and gfx_null (records everything, draws nothing).
// Objects are handed out as small positive handles; 0 means none.
#pragma once
#include <cstdint>
#include <vector>

// --- Maths with D3DX's conventions: left-handed, row vectors (v' = v * M) -------------

struct GfxVec3 { float x, y, z; };
struct GfxPlane { float a, b, c, d; };
struct GfxMatrix { float m[4][4]; };  // m[row][column]; translation in row 3

void gfx_matrix_identity(GfxMatrix *out);
void gfx_matrix_translation(GfxMatrix *out, float x, float y, float z);
void gfx_matrix_scaling(GfxMatrix *out, float sx, float sy, float sz);
void gfx_matrix_rotation_x(GfxMatrix *out, float angle);
void gfx_matrix_rotation_y(GfxMatrix *out, float angle);
void gfx_matrix_rotation_z(GfxMatrix *out, float angle);
// Roll about z, then pitch about x, then yaw about y.
void gfx_matrix_rotation_yaw_pitch_roll(GfxMatrix *out, float yaw, float pitch, float roll);
void gfx_matrix_multiply(GfxMatrix *out, const GfxMatrix *a, const GfxMatrix *b);  // a then b
void gfx_matrix_look_at_lh(GfxMatrix *out, const GfxVec3 *eye, const GfxVec3 *at, const GfxVec3 *up);
void gfx_matrix_perspective_fov_lh(GfxMatrix *out, float fov_y, float aspect, float zn, float zf);

GfxVec3 gfx_vec3_add(GfxVec3 a, GfxVec3 b);
GfxVec3 gfx_vec3_subtract(GfxVec3 a, GfxVec3 b);
GfxVec3 gfx_vec3_scale(GfxVec3 a, float s);
float gfx_vec3_dot(GfxVec3 a, GfxVec3 b);
GfxVec3 gfx_vec3_cross(GfxVec3 a, GfxVec3 b);
float gfx_vec3_length(GfxVec3 a);
GfxVec3 gfx_vec3_normalize(GfxVec3 a);                            // zero stays zero
GfxVec3 gfx_vec3_transform_coord(GfxVec3 v, const GfxMatrix *m);  // with the w divide

void gfx_plane_from_point_normal(GfxPlane *out, const GfxVec3 *point, const GfxVec3 *normal);
// Where the line through a and b meets the plane; false (and *out untouched) when the
// line is parallel to it. Like D3DX, the point may lie outside the segment.
bool gfx_plane_intersect_line(GfxVec3 *out, const GfxPlane *plane, const GfxVec3 *a, const GfxVec3 *b);

// --- Vertex layouts ---------------------------------------------------------------------

struct GfxVertexPT { float x, y, z, u, v; };                       // 20 bytes, meshes
struct GfxVertexPDT { float x, y, z; uint32_t diffuse; float u, v; };  // 24 bytes
struct GfxVertexScreen { float x, y, z, rhw; uint32_t diffuse; float u, v; };  // pixels
enum GfxVertexFormat { GFX_FORMAT_PT = 0, GFX_FORMAT_PDT = 1, GFX_FORMAT_SCREEN = 2 };
enum GfxPrimitive { GFX_TRIANGLE_LIST = 0, GFX_TRIANGLE_FAN = 1, GFX_LINE_STRIP = 2 };

// --- Device -----------------------------------------------------------------------------

// The device kinds tried in turn: accelerated, accelerated with software vertex work,
// and the software rasteriser.
enum GfxDeviceKind { GFX_DEVICE_HARDWARE = 0, GFX_DEVICE_MIXED = 1, GFX_DEVICE_SOFTWARE = 2 };
enum GfxPresentResult { GFX_PRESENT_OK = 0, GFX_PRESENT_DEVICE_LOST = 1 };
enum GfxClearFlags { GFX_CLEAR_TARGET = 1, GFX_CLEAR_ZBUFFER = 2 };

bool gfx_create();                    // the graphics system itself (needs the window)
bool gfx_create_device(int kind);     // 640 x 480 back buffer with depth
void gfx_release_device();            // also frees every texture, mesh, buffer and font
void gfx_release();
// Z-buffer on, counter-clockwise faces culled, linear mip filtering, texture x diffuse,
// no lighting, source-alpha blending, alpha test (alpha > 1).
void gfx_set_fixed_states();
void gfx_clear(int flags, uint32_t argb, float z);
void gfx_begin_scene();
void gfx_end_scene();
int gfx_present();   // GfxPresentResult
bool gfx_reset();    // after a lost device; textures and meshes survive it
void gfx_finish();   // waits until everything drawn so far is done (for measurements)
const char *gfx_device_description();
// Why the last gfx_create_device failed, in the system's terms; "" when unknown.
const char *gfx_failure_cause();  // the renderer's name, for figures and reports
// The back buffer as 640 x 480 ARGB values, top row first; false without a device.
bool gfx_read_back_buffer(uint32_t *argb_out);

// --- Display: how the 640 x 480 picture meets the real window ----------------------

// Classic draws everything at 640 x 480 and scales the finished picture into the window.
// Sharp draws the 3-D scene at the window's real resolution and the screen-vertex
// drawing (given in 640 x 480 coordinates) scaled on top of it. Wide lets the 3-D view
// fill a window wider than 4:3, its vertical field of view kept, while the screen-vertex
// drawing stays in the centred 4:3 area.
enum GfxDisplayMode { GFX_DISPLAY_CLASSIC = 0, GFX_DISPLAY_SHARP = 1 };
void gfx_set_display(int mode, bool wide);
bool gfx_software_renderer();  // a software rasteriser such as Mesa's llvmpipe
// Where the screen-vertex drawing that follows sits in a wide window: the centred 4:3
// area, or held to the window's left or right edge (the HUD's panels).
enum GfxAnchor { GFX_ANCHOR_CENTRE = 0, GFX_ANCHOR_LEFT = 1, GFX_ANCHOR_RIGHT = 2 };
void gfx_set_screen_anchor(int anchor);
// The picture as the window shows it (bars included), at the drawing area's real size,
// ARGB top row first; false without a device.
bool gfx_read_picture(std::vector<uint32_t> *argb, int *width, int *height);

// --- States -----------------------------------------------------------------------------

enum GfxTransform { GFX_WORLD = 0, GFX_VIEW = 1, GFX_PROJECTION = 2 };
void gfx_set_transform(int which, const GfxMatrix *m);
void gfx_get_transform(int which, GfxMatrix *out);
void gfx_set_fog_enable(bool on);
void gfx_set_fog(uint32_t argb, float start, float end);  // linear vertex fog
void gfx_set_vertex_format(int format);                    // GfxVertexFormat
void gfx_set_texture(int texture);                         // 0: none, draws white

// --- Textures ---------------------------------------------------------------------------

// From a BMP or DDS file, as A8R8G8B8 with mip_levels levels (0: the full chain).
// 0 when the file is missing or unreadable.
int gfx_load_texture(const char *path, int mip_levels);
void gfx_release_texture(int texture);
bool gfx_texture_info(int texture, int *width, int *height, int *levels);

// --- Meshes (position + texture layout) ------------------------------------------------

// From an X file: every mesh of the frame hierarchy in one, one subset per material.
int gfx_load_mesh(const char *path, int *subset_count);
int gfx_clone_mesh(int mesh);
void gfx_release_mesh(int mesh);
int gfx_mesh_vertex_count(int mesh);
int gfx_mesh_subset_count(int mesh);
GfxVertexPT *gfx_lock_mesh(int mesh);  // the vertices in file order; null for none
void gfx_unlock_mesh(int mesh);
void gfx_draw_subset(int mesh, int subset);  // with the world, view and projection set

// --- Vertex buffers and user-pointer draws ---------------------------------------------

int gfx_create_vertex_buffer(const void *data, int bytes);  // static, 0 on failure
void gfx_release_vertex_buffer(int buffer);
// Vertices of the selected format; count is in primitives.
void gfx_draw_buffer(int buffer, int primitive, int first_vertex, int primitive_count);
void gfx_draw_up(int primitive, int primitive_count, const void *vertices, int stride);

// --- System font ------------------------------------------------------------------------

enum GfxTextFlags { GFX_DT_LEFT = 0, GFX_DT_TOP = 0, GFX_DT_CENTER = 1 };
int gfx_create_font(int height);  // fixed pitch; 0 on failure
void gfx_release_font(int font);
// Text with line breaks into a rectangle (pixels), clipped to it. Bytes past ASCII are
// read as Shift-JIS.
void gfx_draw_text(int font, const char *text, int left, int top, int right, int bottom,
                   int flags, uint32_t argb);
