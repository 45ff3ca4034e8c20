// block_map.h — the level's blocks and everything derived from them.
#pragma once

void load_block_map(const char *folder, const char *file_name);
void release_block_map();
