#include "render/screens.h"

#include <cstdio>
#include <cstring>

#include "base/modes.h"
#include "base/settings.h"  // key_down
#include "gfx/gfx.h"
#include "missions/catalogue.h"
#include "missions/mission.h"
#include "missions/objectives.h"
#include "platform/platform.h"
#include "render/text.h"
#include "resources/resources.h"

const char version_label[7] = "ver1.0";

namespace {

enum { TEXTURE_TITLE = 31, TEXTURE_BRIEFING_1 = 42, TEXTURE_BRIEFING_2 = 43 };

uint32_t argb(int alpha, int red, int green, int blue) {
  return (uint32_t)(alpha & 255) << 24 | (uint32_t)(red & 255) << 16 | (uint32_t)(green & 255) << 8 |
         (uint32_t)(blue & 255);
}

const uint32_t WHITE = 0xFFFFFFFF;
const uint32_t SHADOW = 0x82000000;  // black with alpha 130 under the list's texts

// A remainder that stays in 0..n-1 whatever the sign of the counter.
int cycle(int32_t counter, int n) {
  int r = (int)(counter % n);
  return r < 0 ? r + n : r;
}

void black_over_screen(int alpha) { fill_rect(0, 0, 640, 480, 0, 0, 0, alpha); }

// Last in every screen: the timed texts. The brightness overlay follows in the scene,
// after every mode's picture.
void finish_screen() { draw_text_entries(); }

// --- mission select ---------------------------------------------------------------------

int list_count() { return show_addon_list ? addon_count : BUILTIN_LIST_COUNT; }

// The name shown for list index i, copied so that it always ends; empty past the list.
void list_name(int i, char *out, size_t size) {
  out[0] = 0;
  if (i < 0 || i >= list_count()) return;
  if (show_addon_list) {
    if (i >= ADDON_MAX) return;
    size_t n = strnlen(addon_names[i], ADDON_NAME_SIZE);
    if (n >= size) n = size - 1;
    memcpy(out, addon_names[i], n);
    out[n] = 0;
  } else {
    snprintf(out, size, "%s", mission_catalogue[i].short_name);
  }
}

void draw_thumb() {
  if (thumb_len <= 0) return;
  int r = 200, g = 200, b = 40;                    // idle
  if (drag_state == 2) r = 80, g = 200, b = 160;   // the mouse is over it
  if (drag_state == 1) r = 200, g = 60, b = 40;    // being dragged
  float top = (float)(140 + thumb_pos);
  fill_rect(620, top, 640, top + (float)thumb_len, r, g, b, 160);
  fill_rect(623, top + 3, 637, top + (float)thumb_len - 3, r, g, b, 200);
}

void draw_rows(int list_scroll, int count) {
  char name[ADDON_NAME_SIZE + 1];
  for (int n = 0; n < LIST_ROWS && list_scroll + n < count; n++) {
    int i = list_scroll + n;
    if (i < 0) continue;
    list_name(i, name, sizeof name);
    float y = (float)(170 + 30 * n);
    uint32_t colour = i == hovered_item ? argb(255, 255, 140, 140) : argb(255, 140, 140, 255);
    draw_text(name, TEXTURE_FONT, 281, y + 1, 20, 25, SHADOW);
    draw_text(name, TEXTURE_FONT, 280, y, 20, 25, colour);
  }
}

// A button label: dim and flat when it cannot act, else raised over its shadow, pressed
// down onto the shadow while the left button is held on it, lit while the mouse is on it.
void draw_button(const char *label, float y, float w, float h, int item, bool dim) {
  if (dim) {
    draw_text(label, TEXTURE_FONT, 279, y, w, h, argb(90, 255, 255, 255));
    return;
  }
  bool over = hovered_item == item;
  bool pressed = over && key_down(VK_LBUTTON);
  uint32_t colour = over ? argb(255, 100, 255, 255) : WHITE;
  draw_text(label, TEXTURE_FONT, 281, y + 2, w, h, SHADOW);
  draw_text(label, TEXTURE_FONT, pressed ? 281.0f : 279.0f, pressed ? y + 2 : y, w, h, colour);
}

void draw_cursor_cross() {
  int cx = 0, cy = 0;
  plat_get_cursor(&cx, &cy);
  float x = (float)cx, y = (float)cy;
  draw_line(0, y, 640, y, argb(200, 255, 0, 0));
  draw_line(x, 0, x, 480, argb(200, 255, 0, 0));
  fill_rect(x - 1, 0, x + 2, 480, 255, 0, 0, 60);
  fill_rect(0, y - 1, 640, y + 2, 255, 0, 0, 60);
}

// --- briefing and result ----------------------------------------------------------------

// The chosen mission's long name: the add-on's display name or the catalogue row's.
void mission_name(char *out, size_t size) {
  out[0] = 0;
  if (show_addon_list) {
    size_t n = strnlen(addon_display_name, sizeof addon_display_name);
    if (n >= size) n = size - 1;
    memcpy(out, addon_display_name, n);
    out[n] = 0;
  } else if (hovered_item >= 0 && hovered_item < MISSION_CATALOGUE_COUNT) {
    snprintf(out, size, "%s", mission_catalogue[hovered_item].long_name);
  }
}

void draw_backdrop() {
  draw_textured_rect(0, 0, 640, 480, 100, TEXTURE_TITLE);
  fill_rect(10, 10, 630, 470, 0, 0, 0, 180);
}

}  // namespace

void draw_title_overlays() {
  const int t = mode_timer;
  fill_rect(0, 0, 640, 40, 0, 0, 0, 255);
  fill_rect(0, 440, 640, 480, 0, 0, 0, 255);
  if (t < 64) black_over_screen(255 - 4 * t);
  // The screen goes black and stays so until the mission select takes over.
  if (t >= 372 && t < 500) black_over_screen(2 * (t - 372));
  else if (t >= 500) black_over_screen(255);
  finish_screen();
}

void draw_menu_overlays() {
  const int list_scroll = mode_timer;
  const int count = list_count();

  fill_rect(279, 139, 640, addon_count > 0 ? 465 : 441, 5, 10, 0, 160);
  fill_rect(620, 140, 640, 440, 160, 160, 160, 80);
  draw_thumb();
  draw_rows(list_scroll, count);

  draw_button("<  Up  >", 139, 25, 25, ITEM_UP, list_scroll == 0);
  draw_button("< Down >", 409, 25, 25, ITEM_DOWN, list_scroll >= count - LIST_ROWS);
  if (addon_count > 0)
    draw_button(show_addon_list ? "<<VONDSTANDARD MIFS." : "ADD-ON MISSIONS >>", 439, 17, 22, ITEM_TOGGLE, false);

  draw_text(version_label, TEXTURE_FONT, 522, 76, 15, 20, SHADOW);
  draw_text(version_label, TEXTURE_FONT, 520, 74, 15, 20, WHITE);

  draw_cursor_cross();
  draw_textured_rect(20, 20, 500, 100, 255, TEXTURE_TITLE);
  if (menu_fade < 255) black_over_screen(255 - menu_fade);
  finish_screen();
}

void draw_briefing_screen() {
  const int32_t f = frame_counter;
  draw_backdrop();
  draw_text_centred("Briefing", TEXTURE_FONT, 0, 640, 30, 60, 40, argb(255 - 8 * cycle(f, 25), 240, 220, 20));

  char name[160];
  mission_name(name, sizeof name);
  draw_text_centred(name, TEXTURE_FONT, 0, 640, 90, 18, 24, argb(255, 255, 100, 20));

  const char *begin = "Left Click To Begin";
  draw_text(begin, TEXTURE_FONT, 250, 430, 18, 24, argb(255, 250, 250, 250));
  // Its echo grows towards the viewer and fades, once every 30 frames.
  const int j = cycle(f, 30);
  const float fj = (float)j;
  draw_text(begin, TEXTURE_FONT, 250.0f - 1.71f * fj, 430.0f - 0.5f * fj, 18.0f + 0.18f * fj, 24.0f + fj,
            argb(180 - 6 * j, 250, 250, 250));

  char text[sizeof briefing_text + 1];
  size_t n = strnlen(briefing_text, sizeof briefing_text);
  memcpy(text, briefing_text, n);
  text[n] = 0;
  gfx_draw_text(font_table[0], text, 230, 180, 640, 480, GFX_DT_LEFT | GFX_DT_TOP, WHITE);

  // One picture sits centred where two share the column.
  if (mode_timer == 1) {
    draw_textured_rect(40, 130, 200, 280, 240, TEXTURE_BRIEFING_1);
    draw_textured_rect(40, 300, 200, 450, 240, TEXTURE_BRIEFING_2);
  } else {
    draw_textured_rect(40, 180, 200, 330, 240, TEXTURE_BRIEFING_1);
  }
  finish_screen();
}

void draw_result_screen() {
  const int32_t f = frame_counter;
  draw_backdrop();
  draw_text_centred("RESULT", TEXTURE_FONT, 0, 640, 40, 50, 40, argb(255 - 8 * cycle(f, 25), 255, 20, 255));

  char name[160];
  mission_name(name, sizeof name);
  draw_text_centred(name, TEXTURE_FONT, 0, 640, 100, 18, 24, argb(255, 100, 120, 255));

  if (mission_result == 1)
    draw_text_centred("mission successful", TEXTURE_FONT, 0, 640, 150, 25, 30, argb(255, 10, 255, 20));
  else if (mission_result == 2)
    draw_text_centred("mission failure", TEXTURE_FONT, 0, 640, 150, 25, 30, argb(255, 255, 0, 0));

  char lines[RESULT_LINE_COUNT][RESULT_LINE_SIZE];
  result_lines(lines);
  for (int i = 0; i < RESULT_LINE_COUNT; i++)
    draw_text_centred(lines[i], TEXTURE_FONT, 0, 640, (float)(210 + 50 * i), 20, 30, WHITE);
  finish_screen();
}
