// text.h — bitmap text, and the drawing of the timed text entries and the mission message.
#pragma once
#include <cstdint>

#include "base/text_entries.h"

// One cell of the 16 x 16 font picture; the caller has set its texture.
void draw_glyph(uint8_t c, float x, float y, float w, float h, uint32_t argb);
void draw_text(const char *text, int texture_slot, float x, float y, float w, float h, uint32_t argb);
void draw_text_right(const char *text, int texture_slot, float x, float y, float w, float h, uint32_t argb);
void draw_text_centred(const char *text, int texture_slot, float left, float right, float y, float w,
                       float h, uint32_t argb);

void draw_text_entries();
void draw_message();
