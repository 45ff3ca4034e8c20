// ovda.h — the entry points of the run-time sound library "ovda.so", looked up by name.
#pragma once
#include <cstdint>

extern "C" {
typedef uint8_t (*DSinitFn)(void *window);           // non-zero: sound works
typedef void (*DSendFn)();
typedef void (*DSloadFn)(const char *wav_path, int slot);
typedef void (*DSreleaseFn)(int slot);               // harmless on an empty slot
typedef void (*DSplayFn)(int slot, int volume, int flags);  // volume 0..100
typedef int (*DSverFn)();
}

enum { SOUND_SLOT_COUNT = 15 };
