// ai.h — the controller of every person but the player.
#pragma once

// run 0 resets the controller's tables; any other value runs one pass.
void ai_update(int run);
