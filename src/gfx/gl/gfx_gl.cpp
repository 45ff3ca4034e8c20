// The graphics body on OpenGL 3.3 core. The game draws into a 640 x 480 offscreen
// buffer with depth, which is scaled into the window at present. One shader pair does
// the fixed-function work the game relies on: the three transforms with left-handed
// row-vector matrices and 0..1 depth, diffuse x texture, alpha test, source-alpha
// blending, linear vertex fog and pre-transformed screen vertices.
#include <GL/glcorearb.h>
#include <SDL.h>
#include <SDL_ttf.h>
#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

#include "gfx/common/gfx_common.h"
#include "gfx/common/gfx_pool.h"
#include "platform/platform.h"

// OpenGL entry points, fetched from the context once it exists.
#define GFX_GL_FUNCTIONS(X) \
  X(PFNGLCLEARPROC, glClear) X(PFNGLCLEARCOLORPROC, glClearColor) X(PFNGLCLEARDEPTHPROC, glClearDepth) \
  X(PFNGLVIEWPORTPROC, glViewport) X(PFNGLENABLEPROC, glEnable) X(PFNGLDISABLEPROC, glDisable) \
  X(PFNGLBLENDFUNCPROC, glBlendFunc) X(PFNGLDEPTHFUNCPROC, glDepthFunc) X(PFNGLDEPTHMASKPROC, glDepthMask) \
  X(PFNGLCULLFACEPROC, glCullFace) X(PFNGLFRONTFACEPROC, glFrontFace) X(PFNGLGETSTRINGPROC, glGetString) \
  X(PFNGLGETINTEGERVPROC, glGetIntegerv) X(PFNGLGETERRORPROC, glGetError) X(PFNGLSCISSORPROC, glScissor) \
  X(PFNGLGENTEXTURESPROC, glGenTextures) X(PFNGLDELETETEXTURESPROC, glDeleteTextures) \
  X(PFNGLBINDTEXTUREPROC, glBindTexture) X(PFNGLTEXIMAGE2DPROC, glTexImage2D) \
  X(PFNGLTEXPARAMETERIPROC, glTexParameteri) X(PFNGLPIXELSTOREIPROC, glPixelStorei) \
  X(PFNGLACTIVETEXTUREPROC, glActiveTexture) X(PFNGLGENBUFFERSPROC, glGenBuffers) \
  X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers) X(PFNGLBINDBUFFERPROC, glBindBuffer) \
  X(PFNGLBUFFERDATAPROC, glBufferData) X(PFNGLBUFFERSUBDATAPROC, glBufferSubData) \
  X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays) X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray) \
  X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays) \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray) \
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray) \
  X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer) X(PFNGLVERTEXATTRIB4FPROC, glVertexAttrib4f) \
  X(PFNGLDRAWARRAYSPROC, glDrawArrays) X(PFNGLDRAWELEMENTSPROC, glDrawElements) \
  X(PFNGLCREATESHADERPROC, glCreateShader) X(PFNGLSHADERSOURCEPROC, glShaderSource) \
  X(PFNGLCOMPILESHADERPROC, glCompileShader) X(PFNGLGETSHADERIVPROC, glGetShaderiv) \
  X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog) X(PFNGLCREATEPROGRAMPROC, glCreateProgram) \
  X(PFNGLATTACHSHADERPROC, glAttachShader) X(PFNGLLINKPROGRAMPROC, glLinkProgram) \
  X(PFNGLGETPROGRAMIVPROC, glGetProgramiv) X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog) \
  X(PFNGLUSEPROGRAMPROC, glUseProgram) X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation) \
  X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv) X(PFNGLUNIFORM1IPROC, glUniform1i) \
  X(PFNGLUNIFORM2FPROC, glUniform2f) X(PFNGLUNIFORM3FPROC, glUniform3f) X(PFNGLUNIFORM4FPROC, glUniform4f) \
  X(PFNGLUNIFORM2FVPROC, glUniform2fv) X(PFNGLUNIFORM3FVPROC, glUniform3fv) X(PFNGLUNIFORM4FVPROC, glUniform4fv) \
  X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation) X(PFNGLDELETESHADERPROC, glDeleteShader) \
  X(PFNGLDELETEPROGRAMPROC, glDeleteProgram) X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers) \
  X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer) X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D) \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer) \
  X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers) X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer) \
  X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage) \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus) \
  X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer) X(PFNGLREADPIXELSPROC, glReadPixels) \
  X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers) X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers) \
  X(PFNGLFINISHPROC, glFinish) X(PFNGLCOLORMASKPROC, glColorMask)

namespace {

// Each listed entry point becomes a file-local pointer of its own type. It stays null until
// load_gl_functions runs with a current context, so no gl call below may run before
// gfx_create_device has loaded them.
#define GFX_GL_DECLARE(type, name) type name = nullptr;
GFX_GL_FUNCTIONS(GFX_GL_DECLARE)
#undef GFX_GL_DECLARE

bool load_gl_functions() {
  // ok stays true only while every name resolves. One missing entry point fails the whole load,
  // though the names after it are still fetched.
  bool ok = true;
#define GFX_GL_LOAD(type, name) \
  name = (type)SDL_GL_GetProcAddress(#name); \
  ok = ok && name != nullptr;
  GFX_GL_FUNCTIONS(GFX_GL_LOAD)
#undef GFX_GL_LOAD
  return ok;
}

// The vertex shader has two paths. Screen vertices map pixel x 0..640 to -1..1 and y 0..480 (top
// down) to 1..-1; for example, pixel (320, 240) lands at clip (0, 0). The 3-D path takes Direct3D
// clip z in 0..w to OpenGL's -w..w with 2z - w. Fog is (end - depth) / (end - start) clamped to
// 0..1; with start 10, end 110 and depth 60 it is 0.5. Screen vertices keep fog 1, so they are
// never fogged.
const char *const vertex_shader_text = R"(#version 330 core
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec4 a_diffuse;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_wvp;          // world x view x projection, uploaded row-major as D3DX keeps it
uniform vec4 u_eye_depth;    // the column of world x view that gives the eye-space depth
uniform int u_screen;        // 1: x, y in pixels from the top left, z 0..1
uniform vec2 u_pixel_offset;
uniform int u_fog;
uniform vec2 u_fog_range;    // start, end
out vec4 v_diffuse;
out vec2 v_uv;
out float v_fog;
void main() {
  if (u_screen != 0) {
    vec2 p = a_position.xy + u_pixel_offset;
    gl_Position = vec4(p.x / 320.0 - 1.0, 1.0 - p.y / 240.0, a_position.z * 2.0 - 1.0, 1.0);
    v_fog = 1.0;
  } else {
    vec4 p = vec4(a_position.xyz, 1.0);
    vec4 c = u_wvp * p;
    gl_Position = vec4(c.x, c.y, 2.0 * c.z - c.w, c.w);  // depth 0..1 as Direct3D has it
    float depth = dot(p, u_eye_depth);
    v_fog = u_fog != 0 ? clamp((u_fog_range.y - depth) / (u_fog_range.y - u_fog_range.x), 0.0, 1.0) : 1.0;
  }
  v_diffuse = a_diffuse;
  v_uv = a_uv;
}
)";

// Compiled twice: with the alpha test (CUT 1) for draws that may hold pixels of alpha 0
// or 1, and without it for the rest, so that the software renderers can reject hidden
// pixels by depth before shading them (a discard in the program forbids that).
const char *const fragment_shader_head[2] = {"#version 330 core\n#define CUT 0\n",
                                             "#version 330 core\n#define CUT 1\n"};
// Alpha is compared on the 0..255 scale against 1.5, so a pixel of alpha 1 is discarded and one of
// alpha 2 survives. v_fog 1 keeps the lit colour and 0 gives the fog colour.
const char *const fragment_shader_text = R"(
in vec4 v_diffuse;
in vec2 v_uv;
in float v_fog;
uniform sampler2D u_texture;
uniform int u_has_texture;
uniform vec3 u_fog_colour;
out vec4 o_colour;
void main() {
  vec4 c = v_diffuse;
  if (u_has_texture != 0) c *= texture(u_texture, v_uv);
#if CUT
  if (c.a * 255.0 <= 1.5) discard;  // alpha test: only alpha above 1 passes
#endif
  c.rgb = mix(u_fog_colour, c.rgb, v_fog);
  o_colour = c;
}
)";

// One loaded texture. min_alpha lets choose_pipeline skip the alpha test and blending for fully
// opaque textures.
struct GlTexture {
  GLuint id = 0;
  int width = 0, height = 0, levels = 0;
  int min_alpha = 0;  // the least alpha of any texel of any level
};

// data is the CPU copy that gfx_lock_mesh hands out. vbo holds its vertices and ibo the index
// lists of every subset placed end to end.
struct GlMesh {
  GfxMeshData data;
  GLuint vbo = 0, ibo = 0;
  // For subsets of 6 and 9 indices this holds 0 and 6, which gfx_draw_subset turns into a byte
  // offset into ibo.
  std::vector<size_t> subset_first;  // first index of each subset in the index buffer
};

// A static vertex buffer. data is empty when it was created from a null pointer, and such a buffer
// then always gets the full pipeline.
struct GlBuffer {
  GLuint id = 0;
  int bytes = 0;
  std::vector<uint8_t> data;  // kept to find the alpha range of its vertices
  // -1 means the vertices were never scanned. The range is found again whenever the buffer is
  // drawn in a different format, because the diffuse byte sits at a different offset.
  int alpha_format = -1;      // the format alpha_min and alpha_max were found for
  int alpha_min = 0, alpha_max = 255;
};

// A rendered line of text. id stays 0 when the line could not be rendered, and that empty entry is
// kept in the cache so the line is not tried again.
struct LineTexture {
  GLuint id = 0;
  int w = 0, h = 0;
};

// lines is keyed by the line's raw bytes before any Shift-JIS conversion.
struct GlFont {
  TTF_Font *font = nullptr;
  std::unordered_map<std::string, LineTexture> lines;
};

// Uniform locations of one program. Names the compiler dropped come back as -1, which glUniform
// calls ignore.
struct Uniforms {
  GLint wvp, eye_depth, screen, pixel_offset, fog, fog_range, texture, has_texture, fog_colour;
};

// What a program last received, so that a draw sends only what changed.
struct UniformValues {
  // Kept per program, since each program holds its own uniform values.
  float wvp[16], eye_depth[4], pixel_offset[2], fog_range[2], fog_colour[3];
  int screen, fog, has_texture;
};

// The per-draw pipeline choice: the program with or without the alpha test, blending on
// or off.
enum { PROGRAM_SOLID = 0, PROGRAM_CUT = 1 };

// All state of this body lives in the single instance g, shared by every function below.
struct GlState {
  SDL_Window *window = nullptr;
  SDL_GLContext context = nullptr;
  bool created = false;
  GLuint program = 0, vao = 0, stream = 0, fbo = 0, colour = 0, depth = 0;
  GLuint programs[2] = {};   // PROGRAM_SOLID, PROGRAM_CUT; program is the one in use
  Uniforms u{};              // of the program in use
  Uniforms program_u[2]{};
  UniformValues sent[2]{};
  // false forces apply_state_uniforms to send every uniform of that program on its next call, as
  // after a rebuild.
  bool sent_valid[2] = {};
  // Caches the GL_BLEND state so set_blend calls GL only when it changes.
  int blend = -1;            // -1 unknown, else whether GL_BLEND is on
  GLuint bound_texture = 0;
  // Dropped whenever a texture is bound or deleted outside bind_texture, so the next bind_texture
  // call really binds.
  bool bound_valid = false;
  // Indexed by GfxTransform; all three start as identity.
  GfxMatrix transforms[3];
  bool fog_on = false;
  uint32_t fog_colour = 0;
  float fog_start = 0, fog_end = 1;
  int format = GFX_FORMAT_PDT;
  // A handle from g.textures, not a GL name; 0 or an unknown handle draws untextured.
  int texture = 0;
  std::string renderer;
  GfxPool<GlTexture> textures;
  GfxPool<GlMesh> meshes;
  GfxPool<GlBuffer> buffers;
  GfxPool<GlFont> fonts;
  bool ttf_started = false;
  // Starts the world, view and projection transforms as identity.
  GlState() {
    for (GfxMatrix &m : transforms) gfx_matrix_identity(&m);
  }
};

GlState g;

// A live context is what counts as a device here.
bool has_device() { return g.context != nullptr; }

// Returns the shader, or 0 after printing the compiler's log (cut to 1024 bytes) to stderr.
GLuint compile(GLenum kind, const char *text) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    fprintf(stderr, "shader: %s\n", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// The head goes first because GLSL needs #version on the first line; its CUT define switches the
// alpha test on or off. Both shaders are flagged for deletion after linking, and the program keeps
// them until it is itself deleted. On success the program is left in use with its sampler on
// texture unit 0.
GLuint link_program(int cut, Uniforms *u) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertex_shader_text);
  std::string fs_text = std::string(fragment_shader_head[cut]) + fragment_shader_text;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fs_text.c_str());
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    glDeleteProgram(program);
    return 0;
  }
  u->wvp = glGetUniformLocation(program, "u_wvp");
  u->eye_depth = glGetUniformLocation(program, "u_eye_depth");
  u->screen = glGetUniformLocation(program, "u_screen");
  u->pixel_offset = glGetUniformLocation(program, "u_pixel_offset");
  u->fog = glGetUniformLocation(program, "u_fog");
  u->fog_range = glGetUniformLocation(program, "u_fog_range");
  u->texture = glGetUniformLocation(program, "u_texture");
  u->has_texture = glGetUniformLocation(program, "u_has_texture");
  u->fog_colour = glGetUniformLocation(program, "u_fog_colour");
  glUseProgram(program);
  glUniform1i(u->texture, 0);
  return program;
}

// Builds the solid program and then the cut one. If the cut one fails, the solid one stays in
// g.programs for destroy_context to delete. It starts with the cut program in use and marks both
// value caches stale.
bool build_program() {
  for (int k = 0; k < 2; k++) {
    g.programs[k] = link_program(k, &g.program_u[k]);
    if (!g.programs[k]) return false;
    g.sent_valid[k] = false;
  }
  g.program = g.programs[PROGRAM_CUT];
  g.u = g.program_u[PROGRAM_CUT];
  glUseProgram(g.program);
  return true;
}

// Makes the 640 x 480 offscreen target: an RGBA8 colour texture read with nearest filtering at
// present, plus a 24-bit depth renderbuffer. The framebuffer stays bound, so all drawing goes into
// it.
bool build_back_buffer() {
  glGenTextures(1, &g.colour);
  glBindTexture(GL_TEXTURE_2D, g.colour);
  // The bind above changed texture unit 0 behind bind_texture's cache.
  g.bound_valid = false;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, PLAT_VIEW_W, PLAT_VIEW_H, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenRenderbuffers(1, &g.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, PLAT_VIEW_W, PLAT_VIEW_H);
  glGenFramebuffers(1, &g.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Deletes every GL object while the context is still current, then the context itself. It resets
// the program, blend and binding caches so that a new context starts from nothing.
void destroy_context() {
  if (!g.context) return;
  if (g.fbo) glDeleteFramebuffers(1, &g.fbo);
  if (g.depth) glDeleteRenderbuffers(1, &g.depth);
  if (g.colour) glDeleteTextures(1, &g.colour);
  g.bound_valid = false;
  if (g.stream) glDeleteBuffers(1, &g.stream);
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  for (GLuint &p : g.programs)
    if (p) glDeleteProgram(p);
  g.programs[0] = g.programs[1] = 0;
  g.fbo = g.depth = g.colour = g.stream = g.vao = g.program = 0;
  g.blend = -1;
  g.bound_valid = false;
  SDL_GL_DeleteContext(g.context);
  g.context = nullptr;
}

// Switches programs only when needed, but always copies that program's uniform locations into g.u.
void use_program(int which) {
  if (g.program != g.programs[which]) {
    g.program = g.programs[which];
    glUseProgram(g.program);
  }
  g.u = g.program_u[which];
}

void set_blend(bool on) {
  if (g.blend == (int)on) return;
  if (on) glEnable(GL_BLEND);
  else glDisable(GL_BLEND);
  g.blend = on;
}

// Skips the bind when the cached name already matches.
void bind_texture(GLuint id) {
  if (g.bound_valid && g.bound_texture == id) return;
  glBindTexture(GL_TEXTURE_2D, id);
  g.bound_valid = false;
  g.bound_texture = id;
  g.bound_valid = true;
}

// Chooses the program and blending for a draw whose vertices have diffuse alpha within
// [alpha_min, alpha_max] (0..255) with the current texture, and tells whether the draw
// can show anything at all. A pixel's alpha is the diffuse alpha times the texel's; the
// alpha test drops alpha of 1 and less:
// - with every vertex at alpha 1 or less, every pixel would be dropped: no draw;
// - when no pixel can come out at 2 or less, the test is left out;
// - when every vertex and texel is fully opaque, blending gives the source colour and is
//   left out as well.
bool choose_pipeline(int alpha_min, int alpha_max) {
  // With every vertex at alpha 1 or below, every pixel has alpha 1 or below and the alpha test
  // drops it, so nothing is drawn.
  if (alpha_max <= 1) return false;
  GlTexture *t = g.textures.get(g.texture);
  // Without a texture the shader does not multiply by a texel, which acts like a texel alpha of
  // 255.
  const int texel_min = t ? t->min_alpha : 255;
  // A pixel's alpha on the 0..255 scale is diffuse x texel / 255, so a product of at least 765
  // keeps it at 3 or above, clear of the test. For example, 3 x 255 passes as solid, while 2 x 255
  // needs the cut program.
  const bool solid = alpha_min * texel_min >= 3 * 255;
  use_program(solid ? PROGRAM_SOLID : PROGRAM_CUT);
  // Blending is turned off only when both the vertex alpha and the texel alpha are at 255.
  set_blend(!(alpha_min == 255 && texel_min == 255));
  return true;
}

// Returns true when the array is bitwise unchanged; otherwise it stores the new values and returns
// false.
template <size_t N> bool same_floats(float (&cache)[N], const float *v) {
  if (memcmp(cache, v, sizeof cache) == 0) return true;
  memcpy(cache, v, sizeof cache);
  return false;
}

// Finds which program is in use from g.program, then sends only the values that differ from what
// that program last got. World x view and the full product are rebuilt on every call.
void apply_state_uniforms(bool line) {
  const int which = g.program == g.programs[PROGRAM_SOLID] ? PROGRAM_SOLID : PROGRAM_CUT;
  UniformValues &c = g.sent[which];
  // After a build or context reset, every value goes out once whatever the cache holds.
  const bool all = !g.sent_valid[which];
  g.sent_valid[which] = true;
  GfxMatrix wv, wvp;
  gfx_matrix_multiply(&wv, &g.transforms[GFX_WORLD], &g.transforms[GFX_VIEW]);
  gfx_matrix_multiply(&wvp, &wv, &g.transforms[GFX_PROJECTION]);
  // same_floats is called before the || so the cache is refreshed even when all is set. The
  // row-major matrix, read by GLSL as column-major, is its transpose, so u_wvp * p equals the row
  // vector p * M.
  if (!same_floats(c.wvp, &wvp.m[0][0]) || all) glUniformMatrix4fv(g.u.wvp, 1, GL_FALSE, &wvp.m[0][0]);
  // The eye-space z of the row vector p is its dot product with column 2 of world x view.
  const float eye[4] = {wv.m[0][2], wv.m[1][2], wv.m[2][2], wv.m[3][2]};
  if (!same_floats(c.eye_depth, eye) || all) glUniform4fv(g.u.eye_depth, 1, eye);
  const int screen = g.format == GFX_FORMAT_SCREEN;
  if (c.screen != screen || all) glUniform1i(g.u.screen, c.screen = screen);
  // Direct3D puts pixel centres on whole coordinates; OpenGL half way between them.
  // Lines land on the same pixels when moved by half a pixel; filled shapes with whole
  // corners already cover the same pixels.
  const float offset[2] = {line ? 0.5f : 0.0f, line ? 0.5f : 0.0f};
  if (!same_floats(c.pixel_offset, offset) || all) glUniform2fv(g.u.pixel_offset, 1, offset);
  // Screen vertices are never fogged, whatever the fog switch says.
  const int fog = g.fog_on && g.format != GFX_FORMAT_SCREEN;
  if (c.fog != fog || all) glUniform1i(g.u.fog, c.fog = fog);
  // Equal start and end would divide by zero in the shader; moving the end by 1e-6 turns the fog
  // into a sharp step instead.
  const float range[2] = {g.fog_start, g.fog_end == g.fog_start ? g.fog_start + 1e-6f : g.fog_end};
  if (!same_floats(c.fog_range, range) || all) glUniform2fv(g.u.fog_range, 1, range);
  // Only the RGB bytes are used; the fog colour's alpha byte is ignored.
  const float fog_colour[3] = {((g.fog_colour >> 16) & 255) / 255.0f, ((g.fog_colour >> 8) & 255) / 255.0f,
                               (g.fog_colour & 255) / 255.0f};
  if (!same_floats(c.fog_colour, fog_colour) || all) glUniform3fv(g.u.fog_colour, 1, fog_colour);
  GlTexture *t = g.textures.get(g.texture);
  const int has_texture = t != nullptr;
  if (c.has_texture != has_texture || all) glUniform1i(g.u.has_texture, c.has_texture = has_texture);
  // Binds 0 when there is no texture, so the shader's has_texture flag and the binding agree.
  bind_texture(t ? t->id : 0);
}

// The alpha range of vertices in a format (the diffuse colour's top byte); the formats
// without a diffuse colour are opaque white.
void vertex_alpha_range(int format, const void *vertices, int count, int stride, int *lo, int *hi) {
  // This format has no diffuse colour; set_layout feeds it constant white, so its alpha is 255.
  if (format == GFX_FORMAT_PT) {
    *lo = *hi = 255;
    return;
  }
  // The diffuse colour follows xyz (12 bytes) in PDT and xyz rhw (16 bytes) in the screen layout.
  const size_t offset = format == GFX_FORMAT_PDT ? 12 : 16;
  // With count 0 the range stays at 255..0, and choose_pipeline then skips the draw.
  int a_lo = 255, a_hi = 0;
  for (int i = 0; i < count; i++) {
    uint32_t argb;
    // memcpy reads the colour without assuming the stride keeps it aligned.
    memcpy(&argb, (const uint8_t *)vertices + (size_t)i * (size_t)stride + offset, sizeof argb);
    int a = (int)(argb >> 24);
    if (a < a_lo) a_lo = a;
    if (a > a_hi) a_hi = a;
  }
  *lo = a_lo;
  *hi = a_hi;
}

// Attribute layout of a vertex format in the bound array buffer.
void set_layout(int format, int stride, size_t base) {
  // Offsets are relative to base within the bound GL_ARRAY_BUFFER, as glVertexAttribPointer
  // expects.
  auto at = [base](size_t offset) { return (const void *)(base + offset); };
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(2);
  switch (format) {
    case GFX_FORMAT_PT:
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
      glDisableVertexAttribArray(1);
      // With its array off, attribute 1 takes this constant, so PT vertices come out as opaque
      // white.
      glVertexAttrib4f(1, 1.0f, 1.0f, 1.0f, 1.0f);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(12));
      break;
    case GFX_FORMAT_PDT:
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
      glEnableVertexAttribArray(1);
      // GL_BGRA as the size reads the little-endian ARGB word, whose bytes lie B, G, R, A in
      // memory, as RGBA normalised to 0..1.
      glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(12));
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(16));
      break;
    default:
      // Any format other than PT or PDT takes the screen layout, 4 floats (x, y, z, rhw); the
      // shader uses only x, y and z.
      glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, at(0));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(16));
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(20));
      break;
  }
}

// The byte sizes of GfxVertexPT, GfxVertexPDT and GfxVertexScreen. Any unknown format is treated
// as screen.
int format_stride(int format) {
  return format == GFX_FORMAT_PT ? 20 : format == GFX_FORMAT_PDT ? 24 : 28;
}

// Converts a primitive count to a vertex count. A list of n triangles takes 3n vertices, a fan n +
// 2 (two triangles take 4) and a line strip n + 1.
GLenum gl_primitive(int primitive, int count, int *vertices) {
  switch (primitive) {
    case GFX_TRIANGLE_FAN: *vertices = count + 2; return GL_TRIANGLE_FAN;
    case GFX_LINE_STRIP: *vertices = count + 1; return GL_LINE_STRIP;
    default: *vertices = count * 3; return GL_TRIANGLES;
  }
}

// Creates fresh GL buffers from m->data; it runs at load and at clone. Subsets are joined in
// order, and each one's start index is recorded.
void upload_mesh(GlMesh *m) {
  glGenBuffers(1, &m->vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
  glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(m->data.vertices.size() * sizeof(GfxVertexPT)),
               m->data.vertices.data(), GL_STATIC_DRAW);
  std::vector<uint32_t> indices;
  m->subset_first.clear();
  for (const auto &s : m->data.subsets) {
    m->subset_first.push_back(indices.size());
    indices.insert(indices.end(), s.begin(), s.end());
  }
  glGenBuffers(1, &m->ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
}

void free_mesh(GlMesh *m) {
  if (m->vbo) glDeleteBuffers(1, &m->vbo);
  if (m->ibo) glDeleteBuffers(1, &m->ibo);
  m->vbo = m->ibo = 0;
}

// Deletes every cached line texture, then closes the TTF font.
void free_font(GlFont *f) {
  for (auto &kv : f->lines) glDeleteTextures(1, &kv.second.id);
  g.bound_valid = false;
  f->lines.clear();
  if (f->font) TTF_CloseFont(f->font);
  f->font = nullptr;
}

// max is passed to gfx_read_file as the cap on how much it may read; false when the file cannot be
// opened or read.
bool read_path(const char *path, std::vector<uint8_t> *bytes, size_t max) {
  FILE *f = plat_fopen(path, "rb");
  if (!f) return false;
  bool ok = gfx_read_file(f, bytes, max);
  fclose(f);
  return ok;
}

// Text bytes past ASCII are Shift-JIS (the briefings of the original data are).
std::string to_utf8(const std::string &text) {
  // Pure ASCII is returned as it is, without opening iconv.
  bool ascii = true;
  for (unsigned char c : text) ascii = ascii && c < 0x80;
  if (ascii) return text;
  std::string out;
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd != (iconv_t)-1) {
    // Room for four output bytes per input byte plus four; if iconv still reports an error, the
    // fallback below is used.
    std::vector<char> buf(text.size() * 4 + 4);
    char *in = const_cast<char *>(text.data());
    size_t in_left = text.size(), out_left = buf.size();
    char *o = buf.data();
    size_t r = iconv(cd, &in, &in_left, &o, &out_left);
    iconv_close(cd);
    if (r != (size_t)-1) return std::string(buf.data(), (size_t)(o - buf.data()));
  }
  // Fallback: every byte past ASCII becomes '?', so a two-byte character shows as two.
  for (unsigned char c : text) out += c < 0x80 ? (char)c : '?';
  return out;
}

// Returns the cached texture for a line, rendering it on a miss. The pointer stays valid until a
// later call clears the cache or the font is freed. Once 256 lines are cached, the whole cache is
// dropped before adding another.
const LineTexture *line_texture(GlFont *f, const std::string &line) {
  auto it = f->lines.find(line);
  if (it != f->lines.end()) return &it->second;
  if (f->lines.size() >= 256) {  // a bounded cache: the lines of one screen fit easily
    for (auto &kv : f->lines) glDeleteTextures(1, &kv.second.id);
    g.bound_valid = false;
    f->lines.clear();
  }
  LineTexture lt;
  std::string utf8 = to_utf8(line);
  // Glyphs are rendered in white so the vertex diffuse colour alone sets the text colour.
  SDL_Surface *s = utf8.empty() ? nullptr : TTF_RenderUTF8_Blended(f->font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (s) {
    // Converted so that the pixel layout matches the BGRA / 8_8_8_8_REV upload below.
    SDL_Surface *c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (c) {
      lt.w = c->w;
      lt.h = c->h;
      glGenTextures(1, &lt.id);
      glBindTexture(GL_TEXTURE_2D, lt.id);
      g.bound_valid = false;
      // The row length in pixels comes from the pitch, so padded surface rows upload correctly; it
      // is reset to 0 afterwards for other uploads.
      glPixelStorei(GL_UNPACK_ROW_LENGTH, c->pitch / 4);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, c->w, c->h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, c->pixels);
      glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      // Only level 0 is uploaded.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
      SDL_FreeSurface(c);
    }
  }
  // The entry is stored even when rendering failed (id 0), so the line is not retried on each
  // draw.
  return &f->lines.emplace(line, lt).first->second;
}

// Tried in order by gfx_create_font; the first file that opens at a fitting size is used.
const char *const font_files[] = {
  "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
  "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
  "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
  "/usr/share/fonts/TTF/DejaVuSansMono.ttf",
};

}  // namespace

const char *gfx_device_description() { return g.renderer.c_str(); }

// Takes the window from the platform layer; gfx_create_device does nothing until this has
// succeeded.
bool gfx_create() {
  g.window = (SDL_Window *)plat_native_window();
  g.created = g.window != nullptr;
  return g.created;
}

bool gfx_create_device(int kind) {
  // A second call while a device exists reports success without making another context.
  if (!g.created || has_device()) return has_device();
  // Mesa reads LIBGL_ALWAYS_SOFTWARE when the context is created, which pushes the software kind
  // onto its rasteriser.
  if (kind == GFX_DEVICE_SOFTWARE) setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  // 1 asks SDL for a hardware context, 0 for one without acceleration, and -1 (the mixed kind)
  // accepts either.
  SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, kind == GFX_DEVICE_HARDWARE ? 1 : kind == GFX_DEVICE_SOFTWARE ? 0 : -1);
  g.context = SDL_GL_CreateContext(g.window);
  if (!g.context) return false;
  SDL_GL_MakeCurrent(g.window, g.context);
  GLint major = 0, minor = 0;
  // Entry points are fetched only after the context is current; then the version must be at least
  // 3.3.
  bool ok = load_gl_functions();
  if (ok) {
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    ok = major > 3 || (major == 3 && minor >= 3);
  }
  // Stops at the first step that fails, and the context is torn down before returning false.
  ok = ok && build_program() && build_back_buffer();
  if (!ok) {
    destroy_context();
    return false;
  }
  SDL_GL_SetSwapInterval(0);  // the frame loop keeps its own 30 ms pace
  const GLubyte *r = glGetString(GL_RENDERER);
  g.renderer = r ? (const char *)r : "";
  // The core profile draws nothing without a bound vertex array. g.stream carries the per-call
  // vertices of gfx_draw_up and gfx_draw_text.
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.stream);
  glViewport(0, 0, PLAT_VIEW_W, PLAT_VIEW_H);
  gfx_set_fixed_states();
  return true;
}

// Frees the GL objects behind every handle and empties all four pools, so every earlier handle
// becomes invalid, then drops the context.
void gfx_release_device() {
  if (!has_device()) return;
  for (auto &t : g.textures.items)
    if (t) glDeleteTextures(1, &t->id);
  for (auto &m : g.meshes.items)
    if (m) free_mesh(m.get());
  for (auto &b : g.buffers.items)
    if (b) glDeleteBuffers(1, &b->id);
  for (auto &f : g.fonts.items)
    if (f) free_font(f.get());
  g.textures.items.clear();
  g.meshes.items.clear();
  g.buffers.items.clear();
  g.fonts.items.clear();
  destroy_context();
}

// Stops SDL_ttf and forgets the window; gfx_create must run again before another device can be
// made.
void gfx_release() {
  if (g.ttf_started) TTF_Quit();
  g.ttf_started = false;
  g.created = false;
  g.window = nullptr;
}

// Restores the whole fixed setup and also rebinds the program, vertex array and offscreen
// framebuffer, so drawing after this call lands in the 640 x 480 target. Depth uses LEQUAL so that
// equal depths still pass.
void gfx_set_fixed_states() {
  if (!has_device()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // Both put clip-space y up at the top of the picture, so a face that Direct3D sees
  // clockwise on screen is clockwise for OpenGL too; those are the ones kept.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_BLEND);
  // The blend cache is set to match, so set_blend knows the real state.
  g.blend = 1;
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  glUseProgram(g.program);
  glBindVertexArray(g.vao);
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  glViewport(0, 0, PLAT_VIEW_W, PLAT_VIEW_H);
}

// Clears only what flags select. The colour comes from the ARGB bytes, alpha included.
void gfx_clear(int flags, uint32_t argb, float z) {
  if (!has_device()) return;
  GLbitfield mask = 0;
  if (flags & GFX_CLEAR_TARGET) {
    glClearColor(((argb >> 16) & 255) / 255.0f, ((argb >> 8) & 255) / 255.0f, (argb & 255) / 255.0f,
                 (argb >> 24) / 255.0f);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (flags & GFX_CLEAR_ZBUFFER) {
    glClearDepth(z);
    // glClear respects the depth write mask, so the mask is forced on before a depth clear.
    glDepthMask(GL_TRUE);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  if (mask) glClear(mask);
}

// OpenGL needs no scene brackets; these keep the interface's call order working.
void gfx_begin_scene() {}
void gfx_end_scene() {}

// Blits the offscreen picture into the default framebuffer. The drawable size can differ from the
// window size on high-DPI displays, so it is queried. plat_view_rect measures y from the top, and
// the blit flips it to OpenGL's bottom-up rows: with a drawable 1080 high, y 0 and h 1080, the
// target rows are 0..1080.
int gfx_present() {
  if (!has_device()) return GFX_PRESENT_OK;
  int ww = PLAT_VIEW_W, wh = PLAT_VIEW_H, x, y, w, h;
  SDL_GL_GetDrawableSize(g.window, &ww, &wh);
  plat_view_rect(&x, &y, &w, &h);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, ww, wh);
  glClearColor(0, 0, 0, 1);
  // Clears the whole drawable so the bars outside the view rectangle are black.
  glClear(GL_COLOR_BUFFER_BIT);
  // Whole multiples such as 1280 x 960 scale with nearest sampling, and all other sizes are
  // filtered linearly.
  bool exact = w % PLAT_VIEW_W == 0 && h % PLAT_VIEW_H == 0;
  glBlitFramebuffer(0, 0, PLAT_VIEW_W, PLAT_VIEW_H, x, wh - y - h, x + w, wh - y, GL_COLOR_BUFFER_BIT,
                    exact ? GL_NEAREST : GL_LINEAR);
  // Blending leaves odd values in the back buffer's alpha; a composited desktop must
  // not take them for window transparency.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
  // With only alpha writable, the clear sets every pixel's alpha to 1.
  glClear(GL_COLOR_BUFFER_BIT);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  SDL_GL_SwapWindow(g.window);
  // Rebinds the offscreen target and its viewport for the next frame's drawing.
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  glViewport(0, 0, PLAT_VIEW_W, PLAT_VIEW_H);
  return GFX_PRESENT_OK;
}

// An OpenGL context is not lost the way a Direct3D device is; nothing to restore.
bool gfx_reset() { return has_device(); }

// Blocks until all submitted GL work is done.
void gfx_finish() {
  if (has_device()) glFinish();
}

// argb_out must hold 640 x 480 values. OpenGL returns the bottom row first, so rows are flipped,
// and the alpha byte is forced to 255.
bool gfx_read_back_buffer(uint32_t *argb_out) {
  if (!has_device()) return false;
  std::vector<uint32_t> rows((size_t)PLAT_VIEW_W * PLAT_VIEW_H);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, PLAT_VIEW_W, PLAT_VIEW_H, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
  for (int y = 0; y < PLAT_VIEW_H; y++)
    for (int x = 0; x < PLAT_VIEW_W; x++)
      argb_out[(size_t)y * PLAT_VIEW_W + x] = rows[(size_t)(PLAT_VIEW_H - 1 - y) * PLAT_VIEW_W + x] | 0xFF000000u;
  return true;
}

// An index outside 0..2 is ignored.
void gfx_set_transform(int which, const GfxMatrix *m) {
  if (which >= 0 && which < 3) g.transforms[which] = *m;
}
void gfx_get_transform(int which, GfxMatrix *out) {
  if (which >= 0 && which < 3) *out = g.transforms[which];
}
// Fog and format settings are only stored here; apply_state_uniforms sends them at the next draw.
void gfx_set_fog_enable(bool on) { g.fog_on = on; }
void gfx_set_fog(uint32_t argb, float start, float end) {
  g.fog_colour = argb;
  g.fog_start = start;
  g.fog_end = end;
}
void gfx_set_vertex_format(int format) { g.format = format; }
// Only the handle is stored; it is looked up at each draw, so a released handle draws untextured.
void gfx_set_texture(int texture) { g.texture = texture; }

// Files above 256 MiB are refused. Each mip level halves its size, rounding down, but never below
// 1: a 256 x 64 image goes 128 x 32, ..., 2 x 1, 1 x 1. MAX_LEVEL is capped at the levels actually
// uploaded so a shortened chain is still complete for mipmapped filtering.
int gfx_load_texture(const char *path, int mip_levels) {
  std::vector<uint8_t> bytes;
  if (!has_device() || !read_path(path, &bytes, 256u << 20)) return 0;
  GfxImage image;
  if (!gfx_decode_image(bytes.data(), bytes.size(), &image)) return 0;
  gfx_build_mips(&image, mip_levels);
  auto t = std::make_unique<GlTexture>();
  t->width = image.width;
  t->height = image.height;
  t->levels = (int)image.levels.size();
  t->min_alpha = 255;
  // Scans every texel of every level for choose_pipeline's opacity test.
  for (const auto &level : image.levels)
    for (uint32_t texel : level) t->min_alpha = std::min(t->min_alpha, (int)(texel >> 24));
  glGenTextures(1, &t->id);
  glBindTexture(GL_TEXTURE_2D, t->id);
  g.bound_valid = false;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  int w = image.width, h = image.height;
  for (int l = 0; l < t->levels; l++) {
    glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 image.levels[(size_t)l].data());
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, t->levels - 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return g.textures.add(std::move(t));
}

// Deleting a bound texture unbinds it, so the binding cache is dropped.
void gfx_release_texture(int texture) {
  auto t = g.textures.take(texture);
  if (t && has_device()) glDeleteTextures(1, &t->id);
  g.bound_valid = false;
}

bool gfx_texture_info(int texture, int *width, int *height, int *levels) {
  GlTexture *t = g.textures.get(texture);
  if (!t) return false;
  *width = t->width;
  *height = t->height;
  *levels = t->levels;
  return true;
}

// Files above 64 MiB are refused, and a parse failure returns 0 with the half-built mesh freed.
int gfx_load_mesh(const char *path, int *subset_count) {
  std::vector<uint8_t> bytes;
  if (!has_device() || !read_path(path, &bytes, 64u << 20)) return 0;
  auto m = std::make_unique<GlMesh>();
  if (!gfx_parse_x((const char *)bytes.data(), bytes.size(), &m->data)) return 0;
  upload_mesh(m.get());
  if (subset_count) *subset_count = (int)m->data.subsets.size();
  return g.meshes.add(std::move(m));
}

// The clone gets its own CPU copy and GL buffers, so locking and editing it leaves the source mesh
// as it was.
int gfx_clone_mesh(int mesh) {
  GlMesh *m = g.meshes.get(mesh);
  if (!m) return 0;
  auto c = std::make_unique<GlMesh>();
  c->data = m->data;
  upload_mesh(c.get());
  return g.meshes.add(std::move(c));
}

void gfx_release_mesh(int mesh) {
  auto m = g.meshes.take(mesh);
  if (m && has_device()) free_mesh(m.get());
}

int gfx_mesh_vertex_count(int mesh) {
  GlMesh *m = g.meshes.get(mesh);
  return m ? (int)m->data.vertices.size() : 0;
}

int gfx_mesh_subset_count(int mesh) {
  GlMesh *m = g.meshes.get(mesh);
  return m ? (int)m->data.subsets.size() : 0;
}

// Edits to these vertices reach the GPU only at gfx_unlock_mesh, and the pointer dies with the
// mesh.
GfxVertexPT *gfx_lock_mesh(int mesh) {
  GlMesh *m = g.meshes.get(mesh);
  return m && !m->data.vertices.empty() ? m->data.vertices.data() : nullptr;
}

// Uploads the whole vertex array, whatever part was changed.
void gfx_unlock_mesh(int mesh) {
  GlMesh *m = g.meshes.get(mesh);
  if (!m || !m->vbo) return;
  glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
  glBufferSubData(GL_ARRAY_BUFFER, 0, (GLsizeiptr)(m->data.vertices.size() * sizeof(GfxVertexPT)),
                  m->data.vertices.data());
}

void gfx_draw_subset(int mesh, int subset) {
  GlMesh *m = g.meshes.get(mesh);
  if (!has_device() || !m || subset < 0 || (size_t)subset >= m->data.subsets.size()) return;
  // The selected format stays PT after this call, for the draws that follow too.
  g.format = GFX_FORMAT_PT;  // a subset draws in its mesh's own layout
  size_t count = m->data.subsets[(size_t)subset].size();
  // Mesh vertices carry no diffuse, so only the texture's alpha can bring in the alpha test or
  // blending.
  if (!count || !choose_pipeline(255, 255)) return;
  apply_state_uniforms(false);
  glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
  set_layout(GFX_FORMAT_PT, sizeof(GfxVertexPT), 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo);
  // The last argument is the subset's first index as a byte offset into ibo.
  glDrawElements(GL_TRIANGLES, (GLsizei)count, GL_UNSIGNED_INT,
                 (const void *)(m->subset_first[(size_t)subset] * sizeof(uint32_t)));
}

// The bytes are copied so the alpha range can be found later. With null data the GL buffer is
// sized but its contents are undefined.
int gfx_create_vertex_buffer(const void *data, int bytes) {
  if (!has_device() || bytes <= 0) return 0;
  auto b = std::make_unique<GlBuffer>();
  b->bytes = bytes;
  if (data) b->data.assign((const uint8_t *)data, (const uint8_t *)data + bytes);
  glGenBuffers(1, &b->id);
  glBindBuffer(GL_ARRAY_BUFFER, b->id);
  glBufferData(GL_ARRAY_BUFFER, bytes, data, GL_STATIC_DRAW);
  return g.buffers.add(std::move(b));
}

void gfx_release_vertex_buffer(int buffer) {
  auto b = g.buffers.take(buffer);
  if (b && has_device()) glDeleteBuffers(1, &b->id);
}

void gfx_draw_buffer(int buffer, int primitive, int first_vertex, int primitive_count) {
  GlBuffer *b = g.buffers.get(buffer);
  if (!has_device() || !b || primitive_count <= 0 || first_vertex < 0) return;
  int vertices;
  GLenum mode = gl_primitive(primitive, primitive_count, &vertices);
  int stride = format_stride(g.format);
  // Refuses draws that would read past the buffer. For example, 2 triangles from vertex 4 at
  // stride 24 need (4 + 6) x 24 = 240 bytes.
  if ((int64_t)(first_vertex + (int64_t)vertices) * stride > b->bytes) return;  // past the end
  // The alpha range covers the whole buffer (whole vertices only), not just the part being drawn,
  // and is cached per format.
  if (b->alpha_format != g.format) {
    if (b->data.empty()) {
      b->alpha_min = 0;  // contents unknown: the full pipeline
      b->alpha_max = 255;
    } else {
      vertex_alpha_range(g.format, b->data.data(), b->bytes / stride, stride, &b->alpha_min, &b->alpha_max);
    }
    b->alpha_format = g.format;
  }
  if (!choose_pipeline(b->alpha_min, b->alpha_max)) return;
  apply_state_uniforms(primitive == GFX_LINE_STRIP);
  glBindBuffer(GL_ARRAY_BUFFER, b->id);
  set_layout(g.format, stride, 0);
  glDrawArrays(mode, first_vertex, vertices);
}

// Trusts stride and that vertices holds n vertices. They are copied into the stream buffer on
// every call, after the alpha scan decides whether anything shows.
void gfx_draw_up(int primitive, int primitive_count, const void *vertices, int stride) {
  if (!has_device() || primitive_count <= 0 || !vertices) return;
  int n;
  GLenum mode = gl_primitive(primitive, primitive_count, &n);
  int alpha_min, alpha_max;
  vertex_alpha_range(g.format, vertices, n, stride, &alpha_min, &alpha_max);
  if (!choose_pipeline(alpha_min, alpha_max)) return;
  apply_state_uniforms(primitive == GFX_LINE_STRIP);
  glBindBuffer(GL_ARRAY_BUFFER, g.stream);
  glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)n * stride, vertices, GL_STREAM_DRAW);
  if (primitive == GFX_LINE_STRIP && g.format == GFX_FORMAT_SCREEN && stride >= (int)sizeof(GfxVertexScreen)) {
    // A line that starts on a pixel centre lights that pixel in Direct3D; OpenGL's
    // diamond rule does so only when the line leaves the pixel's diamond, so the start
    // is moved back a hundredth of a pixel.
    GfxVertexScreen a, b;
    memcpy(&a, vertices, sizeof a);
    memcpy(&b, (const uint8_t *)vertices + stride, sizeof b);
    float dx = b.x - a.x, dy = b.y - a.y, len = sqrtf(dx * dx + dy * dy);
    // A zero-length line is left where it is.
    if (len > 0.0f) {
      a.x -= dx / len * 0.01f;
      a.y -= dy / len * 0.01f;
      glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof a, &a);
    }
  }
  set_layout(g.format, stride, 0);
  glDrawArrays(mode, 0, n);
}

// SDL_ttf starts on first use. For each file, sizes go down from height to 5, and the first whose
// line height fits is taken; size 5 is taken even when it does not fit. For height 16, a font 19
// pixels high at size 16 leads on to size 15, and so on. A file that will not open moves on to the
// next file.
int gfx_create_font(int height) {
  if (!has_device() || height <= 0) return 0;
  if (!g.ttf_started) {
    if (TTF_Init() != 0) return 0;
    g.ttf_started = true;
  }
  for (const char *file : font_files) {
    // The largest size whose cell is no taller than the height asked for.
    for (int size = height; size > 4; size--) {
      TTF_Font *f = TTF_OpenFont(file, size);
      if (!f) break;
      if (TTF_FontHeight(f) <= height || size == 5) {
        auto font = std::make_unique<GlFont>();
        font->font = f;
        return g.fonts.add(std::move(font));
      }
      TTF_CloseFont(f);
    }
  }
  return 0;
}

void gfx_release_font(int font) {
  auto f = g.fonts.take(font);
  if (f && has_device()) free_font(f.get());
}

// Draws each line as a textured screen quad, within the scissor rectangle clamped to 640 x 480.
// Scissor rows count from the bottom, hence 480 - ey. Lines advance by the font's line skip, empty
// lines included, and drawing stops at the first line starting at or below bottom. The selected
// format and texture are put back at the end.
void gfx_draw_text(int font, const char *text, int left, int top, int right, int bottom, int flags,
                   uint32_t argb) {
  GlFont *f = g.fonts.get(font);
  if (!has_device() || !f || !text || right <= left || bottom <= top) return;
  int saved_format = g.format, saved_texture = g.texture;
  g.format = GFX_FORMAT_SCREEN;
  glEnable(GL_SCISSOR_TEST);
  int sx = left < 0 ? 0 : left, sy = top < 0 ? 0 : top;
  int ex = right > PLAT_VIEW_W ? PLAT_VIEW_W : right, ey = bottom > PLAT_VIEW_H ? PLAT_VIEW_H : bottom;
  glScissor(sx, PLAT_VIEW_H - ey, ex > sx ? ex - sx : 0, ey > sy ? ey - sy : 0);
  int skip = TTF_FontLineSkip(f->font);
  float y = (float)top;
  const char *p = text;
  while (*p && y < (float)bottom) {
    const char *eol = strchr(p, '\n');
    size_t len = eol ? (size_t)(eol - p) : strlen(p);
    std::string line(p, len);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) {
      const LineTexture *lt = line_texture(f, line);
      if (lt->id) {
        // Centring divides in integers, so an odd leftover pixel goes to the right.
        float x = (flags & GFX_DT_CENTER) ? (float)((left + right - lt->w) / 2) : (float)left;
        float x2 = x + (float)lt->w, y2 = y + (float)lt->h;
        const GfxVertexScreen v[4] = {
          {x2, y, 0.0f, 1.0f, argb, 1.0f, 0.0f},
          {x2, y2, 0.0f, 1.0f, argb, 1.0f, 1.0f},
          {x, y2, 0.0f, 1.0f, argb, 0.0f, 1.0f},
          {x, y, 0.0f, 1.0f, argb, 0.0f, 0.0f},
        };
        // Clears the texture handle so apply_state_uniforms binds no game texture; the line
        // texture and the has_texture flag are then set by hand below.
        g.texture = 0;
        // Glyphs are cut out by the alpha test and blended at their edges.
        use_program(PROGRAM_CUT);
        set_blend(true);
        apply_state_uniforms(false);
        UniformValues &c = g.sent[PROGRAM_CUT];
        // The flag goes through the cut program's cache so the next draw knows it was changed.
        if (c.has_texture != 1) glUniform1i(g.u.has_texture, c.has_texture = 1);
        bind_texture(lt->id);
        glBindBuffer(GL_ARRAY_BUFFER, g.stream);
        glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
        set_layout(GFX_FORMAT_SCREEN, sizeof v[0], 0);
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
      }
    }
    y += (float)skip;
    if (!eol) break;
    p = eol + 1;
  }
  glDisable(GL_SCISSOR_TEST);
  g.format = saved_format;
  g.texture = saved_texture;
}
