// demo.h — the player's demos: --record FILE writes a journal of the session from the
// first mission briefing on, --play FILE shows one at the game's pace, --timedemo FILE
// plays one as fast as frames can be drawn and prints the timings.
#pragma once
#include <string>

enum DemoMode { DEMO_NONE = 0, DEMO_RECORD, DEMO_PLAY, DEMO_TIME };

struct DemoOptions {
  DemoMode mode = DEMO_NONE;
  std::string file;
};

extern DemoOptions demo_options;

// One command-line option at argv[i]: the number of words it takes (2 for a demo option
// and its file), 0 when the word is not a demo option, -1 (with the message) when it is
// one but wrong (no file, or a second demo option).
int demo_option(int argc, char **argv, int i, DemoOptions *out, std::string *error);

// Called by the frame loop: after the keyboard snapshot, and at the end of each frame.
void demo_after_input();
void demo_end_of_frame();

// The program in a demo mode; the exit status (0 good, 1 on a failed start, a bad journal
// or checksums that part).
int run_demo_program();
