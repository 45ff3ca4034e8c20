// fuzz_game.h — what every fuzz target shares: the game started once per process the
// way the program starts it (config.dat, window, init_game) on the headless platform
// and the null graphics, a scratch folder for the file under test, and the frames the
// game runs after loading it. Run from the game folder (the one holding vond/).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Starts the game on the first call; later calls do nothing.
void fuzz_start_game();

// Writes the bytes to ./fuzz_scratch/<name> and returns that path ('/' separated).
std::string fuzz_write(const char *name, const uint8_t *data, size_t size);

// The same file named the way an add-on writes paths ("fuzz_scratch\<name>").
std::string fuzz_addon_path(const char *name);

// Starts built-in row `row` as the mission list does.
void fuzz_start_builtin(int row);
// Starts an add-on level from its two paths (add-on spelling), as the briefing's click does.
void fuzz_start_addon(const std::string &map, const std::string &points);

// Runs n frames of whatever mode the game is in (nothing when an error box ended the run;
// the run is then started again for the next input).
void fuzz_play_frames(int n);

// A mission on a small built-in level with the add-on object placed in front of the
// camera, started once and kept for targets that only swap one file.
void fuzz_keep_object_mission();
