// run_state.h — the run flag and the error box. Every layer may stop the program this way:
// a failure shows its box and clears `running`, and the frame loop ends after the frame.
#pragma once
#include <cstdint>

extern int32_t running;
void show_error(const char *caption, const char *format, ...);
