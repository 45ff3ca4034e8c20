/*
 * Creates the graphics object and a device, trying device kinds in order until one works, then
 * loads the texture slots and sets the fixed states. release_device undoes this in reverse.
 * draw_frame clears, runs the two optional hooks inside one scene and presents; on device loss it
 * resets and sets the fixed states again.
 */
#include "resources/device.h"

#include "base/run_state.h"
#include "gfx/gfx.h"
#include "resources/resources.h"

FrameDrawHooks frame_draw_hooks = {nullptr, nullptr};

namespace {
bool graphics_created = false;
}

bool create_device() {
  if (!gfx_create()) {
    show_error("ERROR", "Direct3Dの作成に失敗しました");
    return false;
  }
  // Lets release_device call gfx_release only once creation has succeeded, even when device
  // creation then fails.
  graphics_created = true;
  // Accelerated first, then accelerated with software vertex work, then software.
  const int kinds[] = {GFX_DEVICE_HARDWARE, GFX_DEVICE_MIXED, GFX_DEVICE_SOFTWARE};
  bool made = false;
  for (int kind : kinds) {
    if (gfx_create_device(kind)) {
      made = true;
      break;
    }
  }
  if (!made) {
    show_error("ERROR", "Direct3Dの初期化に失敗しました");
    return false;
  }
  for (int slot = 0; slot < TEXTURE_SLOT_COUNT; slot++) {
    // The bitmap font keeps a single level so that its cells never blend together.
    if (texture_files[slot]) load_texture(slot, texture_files[slot], slot == TEXTURE_FONT ? 1 : 0);
  }
  // draw_frame repeats this after each successful reset.
  gfx_set_fixed_states();
  return true;
}

void release_device() {
  for (int slot = 0; slot < TEXTURE_SLOT_COUNT; slot++) release_texture(slot);
  gfx_release_device();
  if (graphics_created) gfx_release();
  graphics_created = false;
}

void draw_frame() {
  gfx_clear(GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, FRAME_CLEAR_COLOUR, 1.0f);
  gfx_begin_scene();
  // Either hook may be null and is then skipped.
  if (frame_draw_hooks.set_view) frame_draw_hooks.set_view();
  if (frame_draw_hooks.draw_scene) frame_draw_hooks.draw_scene();
  gfx_end_scene();
  if (gfx_present() == GFX_PRESENT_DEVICE_LOST) {
    if (gfx_reset()) {
      gfx_set_fixed_states();
    } else {
      // A failed reset is reported, but the frame loop goes on.
      show_error("ERROR", "Resetに失敗しました");
    }
  }
}
