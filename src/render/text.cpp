#include "render/text.h"

int hud_style = 0;
int message_index = -1;
void show_text(int, int, int, int, const char *, int, int, int) {}
void clear_text_entries() {}
void age_text_entries() {}
void age_message() {}
