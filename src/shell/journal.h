// journal.h — text journals of a game: what was held frame by frame from a mission's
// briefing on, and checksums of the simulation tables at named frames. The replay tests
// and the player's demos (--record, --play, --timedemo) read and write the same format.
//
// Journal format (lines; '#' starts a comment, blank lines are skipped):
//   <seed> <row>                     first line: the generator seed set after start-up
//                                    and the built-in mission row started
//   settings <94 hex digits>         optional: the 47 bytes of config.dat the journal was
//                                    made with; their bindings, mouse and blood switches
//                                    replace the player's while it plays
//   <count> <x> <y> [key ...]        <count> frames with the cursor at (x, y) and exactly
//                                    these virtual keys held (run-length compression)
//   check <frame> <checksum>         the checksum expected after frame <frame> (1-based),
//                                    16 hex digits
// A key is one letter or digit ('W', '1'), a name (LBUTTON RBUTTON SHIFT SPACE RETURN
// ESCAPE HOME LEFT UP RIGHT DOWN F1..F12) or a number (decimal or 0x hex, 1..255).
//
// A run starts the way the program does: config.dat read, the window made, the game
// started (init_game); then begin_journal_run brings the game back to the state of a
// fresh start, sets the seed and opens the briefing of the row as a click on the list
// does. The journal's first frames are on the briefing screen; its click starts the
// mission. Demo rows (58 and later) have no player: once the mission has started, the
// marked person is handed to the computer as the mission list's backdrop does.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/settings.h"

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
  bool has_settings = false;
  uint8_t settings[SETTINGS_SIZE] = {};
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

// One line per check whose checksum differs; empty when all agree (or counts differ:
// then one line saying so).
std::vector<std::string> compare_checksums(const Journal &j, const std::vector<uint64_t> &got);

// The journal text with every check line's checksum replaced by the given ones.
std::string with_checksums(const Journal &j, const std::vector<uint64_t> &got);

// What a fresh process starts with: the simulation tables zeroed, the frame counters and
// the view switches back to their first values.
void reset_program_globals();

// After init_game: the state of a fresh start, the journal's settings and seed, and the
// briefing of its row open. False (with the reason) when the briefing does not open.
bool begin_journal_run(const Journal &j, std::string *error);

// Walks a journal frame by frame: before each frame the script input of that frame,
// after it the hand-over of a demo row's player and the checksums of the frame.
class JournalPlayer {
 public:
  explicit JournalPlayer(const Journal &j) : j_(j) {}
  // Sets the platform's script input for the next frame; false after the last frame.
  bool before_frame();
  // Call after run_frame. False when a checksum of this frame differs (see mismatch).
  bool after_frame();
  int frame() const { return frame_; }                    // frames played so far
  const std::vector<uint64_t> &got() const { return got_; }  // one per check reached
  const std::string &mismatch() const { return mismatch_; }
  // With true, each reached check also gets describe_state in states().
  void keep_states(bool on) { keep_states_ = on; }
  const std::vector<std::string> &states() const { return states_; }

 private:
  const Journal &j_;
  size_t span_ = 0;
  int in_span_ = 0;
  int frame_ = 0;
  bool handed_over_ = false;
  bool keep_states_ = false;
  std::vector<uint64_t> got_;
  std::vector<std::string> states_;
  std::string mismatch_;
};

// Writes a journal as the program plays: begin once the briefing is open (after
// begin_journal_run), then one frame() per frame with what the frame saw, and check()
// after the frames that carry a checksum.
class JournalRecorder {
 public:
  void begin(uint32_t seed, int row, const uint8_t settings_bytes[SETTINGS_SIZE]);
  void frame(const uint8_t keys[256], int x, int y);
  void check(uint64_t sum);
  int frames() const { return frames_; }
  std::string text() const;

 private:
  Journal j_;
  int frames_ = 0;
};

}  // namespace replay
