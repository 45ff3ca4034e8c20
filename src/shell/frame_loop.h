// frame_loop.h — the entry point, start-up and shutdown, the message loop and the
// 30 ms frame with its pacing.
#pragma once
#include <cstdint>

extern int32_t running;
extern uint32_t last_frame_end;
extern int32_t time_balance;
extern int32_t frames_this_second;
extern uint32_t fps_stamp;
extern int32_t fps;
extern uint32_t frames_drawn;  // frames whose picture was drawn (frame_skip leaves some out)

// The program: 0 on a failed start, 1 after a normal exit. The settings are read from
// config_path (relative to the working folder, which is the game's data folder).
int vond_main(const char *config_path = "config.dat");
bool create_main_window(int show);
bool init_game();
void run_message_loop();
void shutdown_game();
void run_frame();
void pace_frame();
void count_fps();
void show_error(const char *caption, const char *format, ...);
// The game's own error text, then on the next line the cause in this system's terms
// (left out when the layer below knows none).
void show_error_because(const char *caption, const char *text, const char *cause);
