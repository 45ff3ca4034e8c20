#include "world/block_map.h"

void load_block_map(const char *, const char *) {}
void release_block_map() {}
