/*
 * Defines the run flag, 0 until set, and the error box, which formats its text into 256 bytes and
 * hands it to the platform.
 */
#include "base/run_state.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"

int32_t running = 0;

void show_error(const char *caption, const char *format, ...) {
  char text[256];
  if (strchr(format, '%') || strchr(format, '\\')) {
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
  } else {
    snprintf(text, sizeof text, "%s", format);
  }
  plat_message_box(caption, text);
}
