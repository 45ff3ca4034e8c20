// ovda.so — the game's sound library on SDL2_mixer: 15 clip slots of WAV chunks, each
// play on a free channel so that plays of one clip may overlap.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>

#define OVDA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
enum { SLOTS = 15, CHANNELS = 32 };
Mix_Chunk *chunks[SLOTS];
bool open = false;
}  // namespace

OVDA_EXPORT uint8_t DSinit(void *) {
  if (open) return 1;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  Mix_AllocateChannels(CHANNELS);
  open = true;
  return 1;
}

OVDA_EXPORT void DSrelease(int slot) {
  if (slot < 0 || slot >= SLOTS || !chunks[slot]) return;
  // A chunk must not be freed while a channel still plays it.
  for (int c = 0; c < CHANNELS && open; c++)
    if (Mix_Playing(c) && Mix_GetChunk(c) == chunks[slot]) Mix_HaltChannel(c);
  Mix_FreeChunk(chunks[slot]);
  chunks[slot] = nullptr;
}

OVDA_EXPORT void DSend() {
  if (!open) return;
  Mix_HaltChannel(-1);
  for (int i = 0; i < SLOTS; i++) DSrelease(i);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open = false;
}

OVDA_EXPORT void DSload(const char *path, int slot) {
  if (!open || !path || slot < 0 || slot >= SLOTS) return;
  DSrelease(slot);
  chunks[slot] = Mix_LoadWAV(path);
}

OVDA_EXPORT void DSplay(int slot, int volume, int) {
  if (!open || slot < 0 || slot >= SLOTS || !chunks[slot]) return;
  if (volume <= 0) return;
  if (volume > 100) volume = 100;
  int channel = Mix_PlayChannel(-1, chunks[slot], 0);
  if (channel >= 0) Mix_Volume(channel, volume * MIX_MAX_VOLUME / 100);
}

OVDA_EXPORT int DSver() { return 100; }
