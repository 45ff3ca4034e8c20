/*
 * Keeps five timed screen-text slots and the mission message's lifetime. show_text fills the first
 * slot whose age is -1 and drops the text when none is free; age_text_entries, run once a frame,
 * frees a slot on its 127th call, and age_message clears message_index once message_age reaches
 * MESSAGE_LIFE.
 */
#include "base/text_entries.h"

#include <cstring>

// Free from the start, before start-up clears them.
TextEntry text_entries[TEXT_ENTRY_COUNT] = {
  {0, 0, 0, 0, {}, 0, 0, 0, -1}, {0, 0, 0, 0, {}, 0, 0, 0, -1}, {0, 0, 0, 0, {}, 0, 0, 0, -1},
  {0, 0, 0, 0, {}, 0, 0, 0, -1}, {0, 0, 0, 0, {}, 0, 0, 0, -1},
};
int32_t message_index = -1;
int32_t message_age = 0;

void show_text(float x, float y, float w, float h, const char *text, int red, int green, int blue) {
  for (TextEntry &e : text_entries) {
    if (e.age != -1) continue;
    e.x = x;
    e.y = y;
    e.glyph_w = w;
    e.glyph_h = h;
    // Longer texts are cut to 63 characters, and the next line supplies the terminator strncpy
    // then leaves out.
    strncpy(e.text, text, TEXT_ENTRY_SIZE - 1);
    e.text[TEXT_ENTRY_SIZE - 1] = 0;
    e.red = (uint8_t)red;
    e.green = (uint8_t)green;
    e.blue = (uint8_t)blue;
    e.age = 0;
    return;
  }
}

void clear_text_entries() {
  for (TextEntry &e : text_entries) e.age = -1;
}

void age_text_entries() {
  for (TextEntry &e : text_entries) {
    if (e.age == -1) continue;
    e.age++;
    if (e.age >= TEXT_ENTRY_LIFE) e.age = -1;
  }
}

void age_message() {
  if (message_index == -1) return;
  message_age++;
  if (message_age >= MESSAGE_LIFE) message_index = -1;
}
