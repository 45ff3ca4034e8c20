// clip_file.h — reading a clip file for the sound library: only a plain file of a size a
// clip can have, with the lengths inside a RIFF file cut to what the file holds.
#pragma once
#include <cstdint>
#include <vector>

enum { CLIP_FILE_MAX = 32 << 20 };

bool read_clip(const char *path, std::vector<uint8_t> *out);
void fit_riff_lengths(std::vector<uint8_t> &bytes);
