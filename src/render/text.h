// text.h — bitmap text, the five timed text entries and the mission message.
#pragma once
#include <cstdint>

enum { TEXT_ENTRY_COUNT = 5, TEXT_ENTRY_SIZE = 64, TEXT_ENTRY_LIFE = 127, MESSAGE_LIFE = 167 };

struct TextEntry {
  float x, y;              // top-left corner of the first glyph, pixels
  float glyph_w, glyph_h;  // glyph cell size on screen
  char text[TEXT_ENTRY_SIZE];
  uint8_t red, green, blue;
  int16_t age;             // frames since queued; -1 = slot free
};

extern TextEntry text_entries[TEXT_ENTRY_COUNT];
extern int32_t message_index;  // line of mission_messages shown, -1 = none
extern int32_t message_age;
extern int hud_style;

// One cell of the 16 x 16 font picture; the caller has set its texture.
void draw_glyph(uint8_t c, float x, float y, float w, float h, uint32_t argb);
void draw_text(const char *text, int texture_slot, float x, float y, float w, float h, uint32_t argb);
void draw_text_right(const char *text, int texture_slot, float x, float y, float w, float h, uint32_t argb);
void draw_text_centred(const char *text, int texture_slot, float left, float right, float y, float w,
                       float h, uint32_t argb);

void show_text(float x, float y, float w, float h, const char *text, int red, int green, int blue);
void clear_text_entries();
void age_text_entries();
void draw_text_entries();

void age_message();
void draw_message();
