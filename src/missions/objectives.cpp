#include "missions/objectives.h"

#include <cstdio>

#include "combat/weapons.h"
#include "shell/game_modes.h"

void tick_objectives(int) {}

void result_values(ResultValues *out) {
  // A frame is 3 hundredths of a second; whole hundredths keep the seconds exact.
  const int64_t seconds = (int64_t)mission_frames * 3 / 100;
  out->minutes = (int32_t)(seconds / 60);
  out->seconds = (int32_t)(seconds % 60);
  out->rounds_fired = shots_fired;
  // Three pellets that hit count as one round on target.
  out->rounds_on_target = hits + pellet_hits / 3;
  if (out->rounds_on_target == 0 || shots_fired == 0)
    out->accuracy = 0.0f;
  else
    out->accuracy = (float)out->rounds_on_target / (float)shots_fired * 100.0f;
  out->kills = kills;
  out->head_shots = head_shots + pellet_head_shots / 3;
}

void result_lines(char out[RESULT_LINE_COUNT][RESULT_LINE_SIZE]) {
  ResultValues v;
  result_values(&v);
  snprintf(out[0], RESULT_LINE_SIZE, "Time  %dmin %2dsec", v.minutes, v.seconds);
  snprintf(out[1], RESULT_LINE_SIZE, "Rounds fired  %d", v.rounds_fired);
  snprintf(out[2], RESULT_LINE_SIZE, "Rounds on target  %d", v.rounds_on_target);
  snprintf(out[3], RESULT_LINE_SIZE, "Accuracy rate  %3.1f%%", (double)v.accuracy);
  snprintf(out[4], RESULT_LINE_SIZE, "Kill  %d / HeadShot  %d", v.kills, v.head_shots);
}
