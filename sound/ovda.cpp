// ovda.so — the game's sound library on SDL2_mixer: 15 clip slots of WAV chunks, each
// play on a free channel so that plays of one clip may overlap.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <vector>

#include "clip_file.h"

#define OVDA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
enum { SLOTS = 15, FIRST_CHANNELS = 32, MAX_CHANNELS = 256 };
Mix_Chunk *chunks[SLOTS];
bool open = false;
int channels = 0;
}  // namespace

OVDA_EXPORT uint8_t DSinit(void *) {
  if (open) return 1;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  channels = Mix_AllocateChannels(FIRST_CHANNELS);
  open = true;
  return 1;
}

OVDA_EXPORT void DSrelease(int slot) {
  if (slot < 0 || slot >= SLOTS || !chunks[slot]) return;
  // A chunk must not be freed while a channel still plays it.
  for (int c = 0; c < channels && open; c++)
    if (Mix_Playing(c) && Mix_GetChunk(c) == chunks[slot]) Mix_HaltChannel(c);
  Mix_FreeChunk(chunks[slot]);
  chunks[slot] = nullptr;
}

OVDA_EXPORT void DSend() {
  if (!open) return;
  Mix_HaltChannel(-1);
  for (int i = 0; i < SLOTS; i++) DSrelease(i);
  Mix_CloseAudio();
  Mix_Quit();
  channels = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // When the game itself does not use SDL, nothing else holds it: release all of it, so
  // that unloading this library leaves nothing behind.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  open = false;
}

OVDA_EXPORT void DSload(const char *path, int slot) {
  if (!open || !path || slot < 0 || slot >= SLOTS) return;
  DSrelease(slot);
  std::vector<uint8_t> bytes;
  if (!read_clip(path, &bytes) || bytes.empty()) return;
  fit_riff_lengths(bytes);
  chunks[slot] = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), (int)bytes.size()), 1);
}

OVDA_EXPORT void DSplay(int slot, int volume, int) {
  if (!open || slot < 0 || slot >= SLOTS || !chunks[slot]) return;
  if (volume <= 0) return;
  if (volume > 100) volume = 100;
  // A free channel of our own choosing, so that its volume is set before it starts;
  // when every channel sounds, a few more are added (bursts of fire overlap a lot).
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0 && channels < MAX_CHANNELS) {
    channel = channels;
    channels = Mix_AllocateChannels(channels + 16);
    if (channel >= channels) channel = -1;
  }
  if (channel < 0) return;
  Mix_Volume(channel, volume * MIX_MAX_VOLUME / 100);
  Mix_PlayChannel(channel, chunks[slot], 0);
}

OVDA_EXPORT int DSver() { return 100; }
