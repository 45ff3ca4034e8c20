// One test scene drawn with the OpenGL body: 1,000 textured triangles from a static
// vertex buffer, 100 screen rectangles and 200 bitmap glyphs, then a wait until the
// picture is done. Each repetition is one frame; read the median of the 200.
// Run under Xvfb (xvfb-run -a) or with SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "gfx/gfx.h"
#include "platform/platform.h"
#include "render/text.h"
#include "resources/device.h"
#include "resources/resources.h"

namespace {

bool ready = false;
int scene_buffer = 0;

bool set_up() {
  if (ready) return true;
  if (!plat_create_window("  VONDpack  ", 0, 1) || !create_device()) return false;
  // A checker texture in the block slot and a font picture, written as DDS files.
  std::vector<uint32_t> px(64 * 64);
  for (int i = 0; i < 64 * 64; i++) px[(size_t)i] = ((i / 64 / 8 + i % 64 / 8) & 1) ? 0xFFC0C0C0 : 0xFF404040;
  FILE *f = fopen("/tmp/vond_bench.dds", "wb");
  if (!f) return false;
  const uint32_t header[32] = {0x20534444, 124, 0x1007, 64, 64, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               32, 0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0x1000, 0, 0, 0, 0};
  fwrite(header, 4, 32, f);  // little-endian machine: the words are the file's bytes
  fwrite(px.data(), 4, px.size(), f);
  fclose(f);
  load_texture(0, "/tmp/vond_bench.dds", 4);
  load_texture(TEXTURE_FONT, "/tmp/vond_bench.dds", 1);
  // 1,000 triangles in a fan of strips across the view, 5 to 60 units ahead.
  std::vector<GfxVertexPDT> v;
  for (int i = 0; i < 1000; i++) {
    float x = (float)(i % 40) - 20.0f, y = (float)(i / 40 % 25) - 12.0f, z = 5.0f + (float)(i % 55);
    v.push_back({x, y, z, 0xFFFFFFFF, 0, 0});
    v.push_back({x, y + 1.0f, z, 0xFFFFFFFF, 0, 1});
    v.push_back({x + 1.0f, y + 1.0f, z, 0xFFFFFFFF, 1, 1});
  }
  scene_buffer = gfx_create_vertex_buffer(v.data(), (int)(v.size() * sizeof v[0]));
  printf("GL_RENDERER: %s\n", gfx_device_description());
  ready = scene_buffer != 0;
  return ready;
}

void draw_test_scene() {
  gfx_clear(GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, FRAME_CLEAR_COLOUR, 1.0f);
  GfxMatrix view, proj, world;
  GfxVec3 eye = {0, 0, 0}, at = {0, 0, 1}, up = {0, 1, 0};
  gfx_matrix_look_at_lh(&view, &eye, &at, &up);
  gfx_matrix_perspective_fov_lh(&proj, 65.0f * 0.01745329f, 1.3333334f, 0.1f, 80.0f);
  gfx_matrix_identity(&world);
  gfx_set_transform(GFX_VIEW, &view);
  gfx_set_transform(GFX_PROJECTION, &proj);
  gfx_set_transform(GFX_WORLD, &world);
  gfx_set_fog_enable(true);
  gfx_set_fog(0xFF0A0A0A, 5.0f, 70.0f);
  gfx_set_vertex_format(GFX_FORMAT_PDT);
  set_texture_slot(0);
  gfx_draw_buffer(scene_buffer, GFX_TRIANGLE_LIST, 0, 1000);
  gfx_set_fog_enable(false);
  gfx_set_vertex_format(GFX_FORMAT_SCREEN);
  for (int i = 0; i < 100; i++) {
    float x = (float)(i % 10) * 64.0f, y = (float)(i / 10) * 48.0f;
    fill_rect(x, y, x + 40.0f, y + 30.0f, 20, 40, 200, 100);
  }
  for (int i = 0; i < 10; i++) draw_text("ABCDEFGHIJKLMNOPQRST", TEXTURE_FONT, 10, 20.0f + 24.0f * i, 16, 20, 0xFFFFFFFF);
  gfx_finish();
}

void BM_DrawTestScene(benchmark::State &state) {
  if (!set_up()) {
    state.SkipWithError("no OpenGL 3.3 device");
    return;
  }
  for (auto _ : state) draw_test_scene();
}
BENCHMARK(BM_DrawTestScene)->Iterations(1)->Repetitions(200)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
