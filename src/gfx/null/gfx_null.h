// gfx_null.h — controls and records of the graphics body without OpenGL, for tests:
// it keeps what was loaded and writes down every draw call with the state it used.
#pragma once
#include <string>
#include <vector>

#include "gfx/gfx.h"

enum GfxNullCallKind {
  GFX_CALL_CLEAR, GFX_CALL_BEGIN, GFX_CALL_END, GFX_CALL_PRESENT, GFX_CALL_RESET,
  GFX_CALL_SUBSET, GFX_CALL_BUFFER, GFX_CALL_UP, GFX_CALL_TEXT,
};

struct GfxNullCall {
  GfxNullCallKind kind;
  // State at the time of the call.
  int texture = 0, format = 0, anchor = 0;
  bool fog_on = false;
  uint32_t fog_colour = 0;
  float fog_start = 0, fog_end = 0;
  GfxMatrix world{}, view{}, projection{};
  // Draws.
  int primitive = 0, primitive_count = 0, mesh = 0, subset = 0, buffer = 0, first_vertex = 0;
  std::vector<GfxVertexScreen> screen;  // user-pointer draws in the screen format
  std::vector<GfxVertexPDT> pdt;        // user-pointer draws in the 3-D diffuse format
  // Clear and text.
  int flags = 0;
  uint32_t colour = 0;
  float z = 0;
  int font = 0;
  std::string text;
  int rect[4] = {0, 0, 0, 0};
};

void gfx_null_reset();  // frees everything, forgets the calls and the simulated failures
const std::vector<GfxNullCall> &gfx_null_calls();
void gfx_null_clear_calls();

void gfx_null_fail_create(bool fail);         // gfx_create answers false
void gfx_null_fail_device_kinds(int mask);    // bit k: gfx_create_device(k) answers false
int gfx_null_device_kind();                   // the kind created, -1 for none
void gfx_null_lose_device(int presents);      // the next n presents report a lost device
void gfx_null_fail_reset(bool fail);
int gfx_null_fixed_state_count();             // calls of gfx_set_fixed_states
int gfx_null_font_height(int font);
int gfx_null_live_textures();
int gfx_null_live_meshes();
void gfx_null_display(int *mode, bool *wide);  // the last gfx_set_display
