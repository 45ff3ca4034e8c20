// frame_loop.h — the entry point, start-up and shutdown, the message loop and the
// 30 ms frame with its pacing.
#pragma once
#include <cstdint>

#include "base/run_state.h"

extern uint32_t last_frame_end;
extern int32_t time_balance;
extern int32_t frames_this_second;
extern uint32_t fps_stamp;
extern uint32_t frames_drawn;  // frames whose picture was drawn (frame_skip leaves some out)
extern bool frame_pacing;      // off: frames follow each other as fast as they are made

// The program: 0 on a failed start, 1 after a normal exit, 2 when a played demo failed.
int vond_main();
bool create_main_window(int show);
bool init_game();
// The game state of a fresh start (title screen and its backdrop), the devices kept.
void start_title();
void run_message_loop();
void shutdown_game();
void run_frame();
void pace_frame();
void count_fps();
