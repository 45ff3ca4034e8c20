// device.h — the graphics device and the frame skeleton.
#pragma once
#include <cstdint>

constexpr uint32_t FRAME_CLEAR_COLOUR = 0xFF0F0F0F;

bool create_device();   // device, fixed states and the file-backed texture slots
void release_device();  // every texture slot, then the device
void draw_frame();      // clear, begin, scene, end, present (with the lost-device path)

// The picture between BeginScene and EndScene belongs to the scene drawing, a layer above
// the device: the frame loop hands both steps over at start-up.
struct FrameDrawHooks {
  void (*set_view)();    // fog, projection and view of the frame
  void (*draw_scene)();  // the scene and the overlays of the current mode
};
extern FrameDrawHooks frame_draw_hooks;
