// autoplayer.h — a scripted player for play-testing the levels. It plays a mission the
// way a person at the keyboard would: each frame it holds the keys of the player's
// bindings and moves the cursor, and the game's own frame turns those into the player's
// request bits. It never writes the game's tables. What it knows is what the briefing
// map shows (where everybody stands, the objective places); it finds its way by a grid
// search over the level built from the collision queries, fires at enemies it can see,
// reloads, switches, drops an empty weapon to pick up a loaded one, throws grenades at
// groups, and follows the current event of each objective chain.
#pragma once
#include <cstdint>
#include <string>

namespace autoplay {

enum Outcome { OUTCOME_TIMEOUT = 0, OUTCOME_WIN = 1, OUTCOME_LOSS = 2, OUTCOME_ERROR = 3 };

struct Run {
  int outcome = OUTCOME_ERROR;
  int frames = 0;     // mission frames played (30 ms each)
  std::string cause;  // for a loss: how the player died or what failed
  int kills = 0;
  int enemy_grenades = 0;  // grenades of the other side that went off
};

// Once per process, in the game folder: settings, the null graphics device, the game's
// start-up (shared meshes, the add-on list). False when the game cannot start.
bool start_game();

// Plays one mission from its briefing click: `row` is a built-in catalogue row, or with
// `addon` an index into the sorted add-on list. Stops at the result or after
// `frame_limit` mission frames.
Run play(int row, bool addon, uint32_t seed, int frame_limit);

}  // namespace autoplay
