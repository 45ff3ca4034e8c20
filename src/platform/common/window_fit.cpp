#include "platform/platform.h"

// Room left around the drawing area for a window manager's frame and title bar.
enum { FRAME_ROOM_W = 16, FRAME_ROOM_H = 48 };

int plat_largest_scale(int usable_w, int usable_h) {
  int sw = (usable_w - FRAME_ROOM_W) / PLAT_VIEW_W, sh = (usable_h - FRAME_ROOM_H) / PLAT_VIEW_H;
  int s = sw < sh ? sw : sh;
  return s < 1 ? 1 : s;
}

void plat_fit_view(int area_w, int area_h, int *x, int *y, int *w, int *h) {
  if (area_w < 1) area_w = 1;
  if (area_h < 1) area_h = 1;
  int vw, vh;
  if ((int64_t)area_w * 3 <= (int64_t)area_h * 4) {
    vw = area_w;
    vh = area_w * 3 / 4;
  } else {
    vh = area_h;
    vw = area_h * 4 / 3;
  }
  // Within a pixel of a whole multiple counts as one, so that it is drawn exactly.
  int s = (vh + 1) / PLAT_VIEW_H;
  if (s >= 1 && PLAT_VIEW_W * s <= area_w && PLAT_VIEW_H * s <= area_h &&
      (vw - PLAT_VIEW_W * s) <= 1 && (vh - PLAT_VIEW_H * s) <= 1 && (PLAT_VIEW_W * s - vw) <= 1) {
    vw = PLAT_VIEW_W * s;
    vh = PLAT_VIEW_H * s;
  }
  if (vw < 1) vw = 1;
  if (vh < 1) vh = 1;
  *x = (area_w - vw) / 2;
  *y = (area_h - vh) / 2;
  *w = vw;
  *h = vh;
}
