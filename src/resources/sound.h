// sound.h — the run-time sound library and the positional play rule.
#pragma once
#include <cstdint>

bool load_sound_library();   // false: the library is missing or incomplete
void start_sound();          // DSinit; its answer goes into settings.sound_enabled
void load_shared_clips();    // slots 0-13 from ./vond/sound/
void stop_sound_library();   // DSend and unload
void sound_load(const char *path, int slot);  // only while sound works
void sound_release(int slot);                 // always allowed
void play_sound_at(float x, float y, float z, int clip, int8_t loudness);
