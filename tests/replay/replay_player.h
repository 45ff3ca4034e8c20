// replay_player.h — plays a text journal of a game through the headless platform and
// checksums the simulation tables at the frames the journal names.
//
// Journal format (lines; '#' starts a comment, blank lines are skipped):
//   <seed> <row>                     first line: the generator seed set after start-up
//                                    and the built-in mission row started
//   <count> <x> <y> [key ...]        <count> frames with the cursor at (x, y) and exactly
//                                    these virtual keys held (run-length compression)
//   check <frame> <checksum>         the checksum expected after frame <frame> (1-based),
//                                    16 hex digits
// A key is one letter or digit ('W', '1'), a name (LBUTTON RBUTTON SHIFT SPACE RETURN
// ESCAPE LEFT UP RIGHT DOWN F1..F12) or a number (decimal or 0x hex, 1..255).
//
// The run starts the way the program does: config.dat read, the window made, the game
// started (init_game), then the seed, then the briefing of the row opened as a click on
// the list does. The journal's first frames are on the briefing screen; its click starts
// the mission. Demo rows (58 and later) have no player: once the mission has started,
// the marked person is handed to the computer as the mission list's backdrop does.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace replay {

enum { JOURNAL_KEYS_MAX = 16, JOURNAL_FRAMES_MAX = 100000 };

struct Span {
  int count = 0;
  int x = 0, y = 0;
  int key_count = 0;
  uint8_t keys[JOURNAL_KEYS_MAX] = {};
};

struct Check {
  int frame = 0;
  uint64_t expected = 0;
  int line = 0;  // 0-based line of the journal text, for re-recording
};

struct Journal {
  uint32_t seed = 0;
  int row = 0;
  std::vector<Span> spans;
  std::vector<Check> checks;
  std::vector<std::string> lines;  // the text as read
  int frames = 0;                  // total of the span counts
};

// False (with a message naming the line) on any malformed or out-of-range entry.
bool parse_journal(const std::string &text, Journal *out, std::string *error);
bool read_journal(const std::string &path, Journal *out, std::string *error);

// FNV-1a (64-bit) over the live records of the simulation tables, the AI tables, the
// mission state and the generator state.
uint64_t simulation_checksum();

// One line on the game at this moment (mode, result, the player, who stands, who is
// down, shots and live bullets), printed beside the checksums when re-recording.
std::string describe_state();

// Plays the journal from a fresh start and fills one checksum per check, in the
// journal's order. False when the game cannot start, the briefing does not open, an
// error box appears, or a check names a frame past the end.
// With `states`, also the describe_state line at each check.
bool play_journal(const Journal &j, std::vector<uint64_t> *got, std::string *error,
                  std::vector<std::string> *states = nullptr);

// One line per check whose checksum differs; empty when all agree (or counts differ:
// then one line saying so).
std::vector<std::string> compare_checksums(const Journal &j, const std::vector<uint64_t> &got);

// The journal text with every check line's checksum replaced by the given ones.
std::string with_checksums(const Journal &j, const std::vector<uint64_t> &got);

}  // namespace replay
