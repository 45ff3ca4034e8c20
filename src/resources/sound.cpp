#include "resources/sound.h"

#include <cmath>
#include <cstdio>

#include <sys/stat.h>

#include "base/settings.h"
#include "base/view.h"
#include "platform/ovda.h"
#include "platform/platform.h"

namespace {
void *library = nullptr;
DSinitFn ds_init;
DSendFn ds_end;
DSloadFn ds_load;
DSreleaseFn ds_release;
DSplayFn ds_play;

const char *const shared_clips[14] = {
  "bang1", "bang2", "bang3", "bang4", "hit1", "hit2", "hit3",
  "bang", "hyu", "ka", "can", "cco", "dan", "bang5",
};
}  // namespace

bool load_sound_library() {
  library = plat_load_library("ovda.so");
  if (!library) return false;
  ds_init = reinterpret_cast<DSinitFn>(plat_get_proc(library, "DSinit"));
  ds_end = reinterpret_cast<DSendFn>(plat_get_proc(library, "DSend"));
  ds_load = reinterpret_cast<DSloadFn>(plat_get_proc(library, "DSload"));
  ds_release = reinterpret_cast<DSreleaseFn>(plat_get_proc(library, "DSrelease"));
  ds_play = reinterpret_cast<DSplayFn>(plat_get_proc(library, "DSplay"));
  // A library without all of its entry points would crash on the first call.
  if (!ds_init || !ds_end || !ds_load || !ds_release || !ds_play) {
    plat_free_library(library);
    library = nullptr;
    return false;
  }
  return true;
}

void start_sound() {
  settings.sound_enabled = ds_init ? ds_init(plat_native_window()) : 0;
}

void load_shared_clips() {
  char path[64];
  for (int i = 0; i < 14; i++) {
    snprintf(path, sizeof path, "./vond/sound/%s.wav", shared_clips[i]);
    sound_load(path, i);
  }
}

void stop_sound_library() {
  if (ds_end && settings.sound_enabled) ds_end();
  if (library) plat_free_library(library);
  library = nullptr;
  ds_init = nullptr; ds_end = nullptr; ds_load = nullptr; ds_release = nullptr; ds_play = nullptr;
}

// The library opens the clip itself, so it gets the path as it is on disk: clips named
// the Windows way ('\', any letter case) play like the textures named beside them. A
// clip that is not there, or is no plain file of a size a clip can have (a device, a
// fifo, a huge file named by an add-on), empties its slot, as a failed load in the
// library would: reading it could block or exhaust memory.
enum : long long { SOUND_FILE_MAX = 32ll << 20 };

void sound_load(const char *path, int slot) {
  if (!settings.sound_enabled || !ds_load) return;
  char found[1024];
  struct stat st;
  if (plat_find_file(path, found, sizeof found) && stat(found, &st) == 0 &&
      (long long)st.st_size <= SOUND_FILE_MAX)
    ds_load(found, slot);
  else if (ds_release)
    ds_release(slot);
}

void sound_release(int slot) {
  if (ds_release) ds_release(slot);
}

void play_sound_at(float x, float y, float z, int clip, int8_t loudness) {
  if (!settings.sound_enabled || !ds_play) return;
  float dx = x - camera_pos[0], dy = y - camera_pos[1], dz = z - camera_pos[2];
  float d = 3.0f * sqrtf(dx * dx + dy * dy + dz * dz);
  // Written so that a distance that is not a number, or too far for an int, is silent.
  if (!(d < 100.0f)) return;
  ds_play(clip, (int)((100.0f - d) * loudness * 0.01f), 0);
}
