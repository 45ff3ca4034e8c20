// text_entries.h — the five timed text entries queued with show_text and the mission
// message shown from the message file. They live below every subsystem that queues a text
// (objectives, player control, the modes); render/text.cpp draws them.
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

void show_text(float x, float y, float w, float h, const char *text, int red, int green, int blue);
void clear_text_entries();
void age_text_entries();
void age_message();
