/*
 * Draws text as quads cut from a 16 by 16 grid font picture, one cell per byte, and draws the
 * timed text entries and the mission message. draw_text selects the texture once and lays glyphs
 * side by side at a fixed pitch of w. The right-aligned and centred forms only move the start
 * point by the string's length times w. The message goes through the font table's text call
 * instead, with a one-pixel shadow.
 */
#include "render/text.h"

#include <cstring>

#include "gfx/gfx.h"
#include "resources/resources.h"
#include "world/points.h"

void draw_glyph(uint8_t c, float x, float y, float w, float h, uint32_t argb) {
  // Byte c picks column c mod 16 and row c / 16; 'A' (65) is column 1, row 4, so its u runs from
  // about 0.0625 to 0.125.
  float column = (float)(c % 16), row = (float)(c / 16);
  // The cell is inset by 0.0005 on each side so that filtering never reaches a neighbour.
  float left = column / 16.0f + 0.0005f, right = (column + 1.0f) / 16.0f - 0.0005f;
  float top = row / 16.0f + 0.0005f, bottom = (row + 1.0f) / 16.0f - 0.0005f;
  // Corners run from top right round to top left, so two triangles of a fan cover the cell.
  const GfxVertexScreen v[4] = {
    {x + w, y, 0.0f, 1.0f, argb, right, top},
    {x + w, y + h, 0.0f, 1.0f, argb, right, bottom},
    {x, y + h, 0.0f, 1.0f, argb, left, bottom},
    {x, y, 0.0f, 1.0f, argb, left, top},
  };
  gfx_draw_up(GFX_TRIANGLE_FAN, 2, v, sizeof v[0]);
}

void draw_text(const char *text, int texture_slot, float x, float y, float w, float h, uint32_t argb) {
  set_texture_slot(texture_slot);
  for (size_t i = 0; text[i]; i++) draw_glyph((uint8_t)text[i], x + (float)i * w, y, w, h, argb);
}

void draw_text_right(const char *text, int texture_slot, float x, float y, float w, float h, uint32_t argb) {
  draw_text(text, texture_slot, x - (float)strlen(text) * w, y, w, h, argb);
}

void draw_text_centred(const char *text, int texture_slot, float left, float right, float y, float w,
                       float h, uint32_t argb) {
  float n = (float)strlen(text);
  draw_text(text, texture_slot, (left + right) / 2.0f - n * w / 2.0f, y, w, h, argb);
}

void draw_text_entries() {
  for (const TextEntry &e : text_entries) {
    if (e.age == -1) continue;
    // Fade in over 32 ages, hold, then fade out: age 16 gives 128, ages 32 to 95 give 255, age 100
    // gives 223.
    int alpha = e.age < 32 ? e.age * 8 : e.age < 96 ? 255 : 255 - 8 * (e.age - 96);
    uint32_t colour = (uint32_t)(alpha & 255) << 24 | (uint32_t)e.red << 16 | (uint32_t)e.green << 8 | e.blue;
    draw_text(e.text, TEXTURE_FONT, e.x, e.y, e.glyph_w, e.glyph_h, colour);
  }
}

void draw_message() {
  if (message_index < 0 || message_index >= MESSAGE_LINES) return;
  // A line of the message file always ends within its row here, whatever the file held.
  char line[MESSAGE_LINE_SIZE];
  memcpy(line, mission_messages[message_index], MESSAGE_LINE_SIZE);
  line[MESSAGE_LINE_SIZE - 1] = 0;
  // Shadow and text are drawn fainter for the first four ages and after age 162.
  bool dim = message_age < 4 || message_age > 162;
  uint32_t shadow = (uint32_t)(dim ? 100 : 200) << 24;
  uint32_t text = (uint32_t)(dim ? 130 : 255) << 24 | 0xFFFFFF;
  // The shadow sits one pixel right and down and is drawn first so the text lies over it.
  gfx_draw_text(font_table[0], line, 1, 341, 641, 480, GFX_DT_CENTER, shadow);
  gfx_draw_text(font_table[0], line, 0, 340, 640, 480, GFX_DT_CENTER, text);
}
