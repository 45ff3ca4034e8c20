// objectives.h — the two standing rules (player dead, no enemy left), the event chains
// of the point file, and the values of the result page.
#pragma once
#include <cstdint>

enum { CHAIN_COUNT = 3, WEAPON_DELIVERY_ITEM = 15 };

extern int32_t chain_timer[CHAIN_COUNT];  // ticks spent on the current wait-time event

// reset non-zero clears the chain timers (mission start); 0 runs one objective tick.
void tick_objectives(int reset);

// The figures of the result page, from mission_frames and the player's statistics.
struct ResultValues {
  int32_t minutes, seconds;
  int32_t rounds_fired;
  int32_t rounds_on_target;  // hits + pellet_hits / 3
  float accuracy;            // per cent; 0 when nothing was on target or fired
  int32_t kills;
  int32_t head_shots;        // head_shots + pellet_head_shots / 3
};
void result_values(ResultValues *out);
// The five statistics lines of the result page, top to bottom.
enum { RESULT_LINE_COUNT = 5, RESULT_LINE_SIZE = 64 };
void result_lines(char out[RESULT_LINE_COUNT][RESULT_LINE_SIZE]);
