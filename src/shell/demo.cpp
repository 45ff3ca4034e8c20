#include "shell/demo.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <vector>

#include "base/modes.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "missions/catalogue.h"
#include "platform/platform.h"
#include "shell/frame_loop.h"
#include "shell/journal.h"

DemoOptions demo_options;

namespace {

using Clock = std::chrono::steady_clock;

// The moment the program started, as near as the game library can see it: the first
// static initialisation of this file.
const Clock::time_point program_start = Clock::now();

double ms_since(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// --- recording ---------------------------------------------------------------------------

replay::JournalRecorder recorder;
bool recording = false;
int32_t mode_before = MODE_TITLE;
enum { CHECK_EVERY = 100 };

void start_recording() {
  // The journal starts from the state every playback starts from: a fresh game with the
  // chosen briefing open. The menu's backdrop fight ran on the program's own seed and
  // leaves traces in the tables, so the run is restarted here on a new seed.
  replay::Journal j;
  j.seed = (uint32_t)time(nullptr);
  j.row = hovered_item;
  std::string error;
  if (!replay::begin_journal_run(j, &error)) {
    fprintf(stderr, "vondpack: recording not started: %s\n", error.c_str());
    return;
  }
  recorder.begin(j.seed, j.row, reinterpret_cast<const uint8_t *>(&settings));
  recording = true;
  fprintf(stderr, "vondpack: recording mission row %d into %s\n", j.row, demo_options.file.c_str());
}

bool write_recording() {
  if (!recording) {
    fprintf(stderr, "vondpack: nothing recorded into %s (no mission briefing was opened)\n",
            demo_options.file.c_str());
    return false;
  }
  if (recorder.frames() == 0) return false;
  std::string text = recorder.text();
  std::string temp = demo_options.file + ".part";
  {
    std::ofstream f(temp, std::ios::binary);
    if (!(f << text) || !f.flush()) {
      fprintf(stderr, "vondpack: cannot write %s\n", temp.c_str());
      return false;
    }
  }
  // Written whole under another name and then moved, so a full disk never leaves half a
  // journal where a good one stood.
  if (rename(temp.c_str(), demo_options.file.c_str()) != 0) {
    fprintf(stderr, "vondpack: cannot write %s\n", demo_options.file.c_str());
    remove(temp.c_str());
    return false;
  }
  fprintf(stderr, "vondpack: recorded %d frames into %s\n", recorder.frames(), demo_options.file.c_str());
  return true;
}

// --- playing -----------------------------------------------------------------------------

struct Timings {
  std::vector<double> frame_ms;
  double startup_ms = -1;       // program start to the end of the first frame
  double mission_start_ms = -1;  // start of the briefing's click frame to the first mission frame
};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = (size_t)(p * (double)(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

long peak_memory_kb() {
  struct rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

bool any_new_key(const uint8_t now[256], const uint8_t before[256]) {
  for (int vk = 1; vk < 256; vk++)
    if ((now[vk] & 0x80) && !(before[vk] & 0x80)) return true;
  return false;
}

}  // namespace

int demo_option(int argc, char **argv, int i, DemoOptions *out, std::string *error) {
  static const struct { const char *word; DemoMode mode; } words[] = {
    {"--record", DEMO_RECORD}, {"--play", DEMO_PLAY}, {"--timedemo", DEMO_TIME}};
  for (const auto &w : words) {
    if (strcmp(argv[i], w.word) != 0) continue;
    if (i + 1 >= argc || argv[i + 1][0] == 0) {
      *error = std::string(w.word) + " needs a file name";
      return -1;
    }
    if (out->mode != DEMO_NONE) {
      *error = "only one of --record, --play and --timedemo at a time";
      return -1;
    }
    out->mode = w.mode;
    out->file = argv[i + 1];
    return 2;
  }
  return 0;
}

void demo_after_input() {
  if (!recording) return;
  if (recorder.frames() >= replay::JOURNAL_FRAMES_MAX) {
    // As long as a journal may be: it is written now, and the game goes on unrecorded.
    recorder.check(replay::simulation_checksum());
    write_recording();
    recording = false;
    demo_options.mode = DEMO_NONE;
    return;
  }
  int x = 0, y = 0;
  plat_get_cursor(&x, &y);
  recorder.frame(key_state, x, y);
}

void demo_end_of_frame() {
  if (demo_options.mode != DEMO_RECORD) return;
  if (recording) {
    if (recorder.frames() % CHECK_EVERY == 0 || !running) recorder.check(replay::simulation_checksum());
    if (!running) write_recording();
  } else if (mode_before == MODE_MENU && game_mode == MODE_BRIEFING && !show_addon_list &&
             hovered_item >= 0 && hovered_item < BUILTIN_LIST_COUNT && running) {
    start_recording();
  }
  mode_before = game_mode;
}

int run_demo_program() {
  const bool timed = demo_options.mode == DEMO_TIME;
  replay::Journal j;
  std::string error;
  if (!replay::read_journal(demo_options.file, &j, &error)) {
    fprintf(stderr, "vondpack: %s: %s\n", demo_options.file.c_str(), error.c_str());
    return 1;
  }
  if (!read_settings("config.dat")) {
    show_error("error", "config vond open failed");
    return 1;
  }
  if (timed) settings.sound_enabled = 0;
  create_main_window(1);
  if (!init_game()) return 1;
  if (!replay::begin_journal_run(j, &error)) {
    fprintf(stderr, "vondpack: %s: %s\n", demo_options.file.c_str(), error.c_str());
    shutdown_game();
    return 1;
  }
  frame_pacing = !timed;

  replay::JournalPlayer player(j);
  Timings t;
  t.frame_ms.reserve((size_t)j.frames);
  uint8_t device_before[256], device_now[256];
  plat_get_device_keyboard_state(device_before);
  Clock::time_point click_frame{};
  bool click_seen = false;
  int status = 0;
  const Clock::time_point first = Clock::now();
  running = 1;
  while (running) {
    PlatMessage m = plat_pump_message();
    if (m == PLAT_DESTROY) break;
    if (m == PLAT_MESSAGE) continue;  // every waiting event first, as the game loop does
    if (!player.before_frame()) break;
    const int32_t mode = game_mode;
    const Clock::time_point start = Clock::now();
    run_frame();
    const double ms = ms_since(start);
    t.frame_ms.push_back(ms);
    if (t.startup_ms < 0) t.startup_ms = ms_since(program_start);
    if (mode == MODE_BRIEFING && game_mode == MODE_MISSION) {
      click_frame = start;
      click_seen = true;
    }
    if (click_seen && t.mission_start_ms < 0 && game_mode == MODE_MISSION) t.mission_start_ms = ms_since(click_frame);
    if (!player.after_frame()) {
      fprintf(stderr, "vondpack: %s: the demo parts from the recorded game at %s\n",
              demo_options.file.c_str(), player.mismatch().c_str());
      status = 1;
      break;
    }
    // Any key of the player's own ends a demo (the script hides them from the game).
    const uint8_t *now = plat_device_keys();
    memcpy(device_now, now, sizeof device_now);
    if (!timed && any_new_key(device_now, device_before)) break;
    memcpy(device_before, device_now, sizeof device_before);
  }
  const double seconds = ms_since(first) / 1000.0;
  plat_end_script();
  shutdown_game();
  if (timed && status == 0) {
    const int frames = (int)t.frame_ms.size();
    printf("timedemo %s: %d frames, %.2f s, %.1f fps, median %.2f ms, p99 %.2f ms, "
           "start-up %.0f ms, mission start %.1f ms, peak memory %ld MB\n",
           demo_options.file.c_str(), frames, seconds, seconds > 0 ? frames / seconds : 0.0,
           percentile(t.frame_ms, 0.5), percentile(t.frame_ms, 0.99), t.startup_ms,
           t.mission_start_ms, peak_memory_kb() / 1024);
    fflush(stdout);
  }
  return status;
}
