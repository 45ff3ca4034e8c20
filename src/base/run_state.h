// run_state.h — the run flag and the error box. Every layer may stop the program this way:
// a failure shows its box and clears `running`, and the frame loop ends after the frame.
#pragma once
#include <cstdint>

extern int32_t running;
void show_error(const char *caption, const char *format, ...);
// The game's own error text, then on the next line the cause in this system's terms
// (left out when the layer below knows none).
void show_error_because(const char *caption, const char *text, const char *cause);
