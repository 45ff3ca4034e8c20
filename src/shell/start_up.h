// start_up.h — the program's command line, and finding the data folder and the player's
// config.dat before the game proper starts.
#pragma once
#include <string>

#include "shell/demo.h"

struct CommandLine {
  std::string data;   // --data DIR; empty when not given
  bool help = false;
  bool version = false;
  DemoOptions demo;   // --record, --play or --timedemo FILE
  std::string error;  // what was wrong with the command line; empty when nothing
};

// Every option the program takes is read here and nowhere else.
CommandLine parse_command_line(int argc, const char *const *argv);

// The whole program: options, data folder (made the working folder before anything is
// read), config.dat, then the game. Returns the exit status.
int vond_start(int argc, const char *const *argv);
