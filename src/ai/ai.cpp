/*
 * Gives ai_update an empty body, so a reset or a pass does nothing.
 */
#include "ai/ai.h"

void ai_update(int) {}
