// platform.h — the operating-system services the game uses: one window, its events,
// keyboard and mouse, the clock, message boxes, run-time libraries and files.
// Two bodies: platform_sdl (the real program) and platform_headless (tests).
#pragma once
#include <cstdint>
#include <cstdio>

// Window. The game always sees a 640 x 480 client area; the real window may be any size
// (the picture fits it with its 4:3 shape kept) and maps back to it.
constexpr int PLAT_VIEW_W = 640, PLAT_VIEW_H = 480;
// A resizable window of width x height when both are given, else of scale x 640 x 480;
// either is capped to what fits the desktop's usable area with room for the frame, and
// scale 0 asks for the largest whole multiple that fits.
bool plat_create_window(const char *title, int full_screen, int scale, int width = 0, int height = 0);
void plat_destroy_window();
bool plat_has_window();
void *plat_native_window();  // the SDL_Window of the real body; null headless
// Real window drawing-area size and where the 640 x 480 view lands inside it.
void plat_view_rect(int *x, int *y, int *w, int *h);
void plat_drawable_size(int *w, int *h);
// Desktop full screen (no mode change) or the window; Alt+Enter switches it too.
bool plat_is_full_screen();
void plat_set_full_screen(bool full);
// The window's size in a window (kept while full screen), in desktop points.
void plat_window_size(int *w, int *h);

// Where a window size fits: the largest whole multiple of 640 x 480 inside a usable
// desktop area with room for a window frame (at least 1), and the 4:3 rectangle the
// view takes in a drawing area (a whole multiple when one fills it, else scaled).
int plat_largest_scale(int usable_w, int usable_h);
void plat_fit_view(int area_w, int area_h, int *x, int *y, int *w, int *h);

// Event pump. Returns PLAT_NO_MESSAGE when nothing is waiting, PLAT_MESSAGE when one
// message was handled, PLAT_DESTROY when the window was closed.
enum PlatMessage { PLAT_NO_MESSAGE = 0, PLAT_MESSAGE = 1, PLAT_DESTROY = 2 };
PlatMessage plat_pump_message();
bool plat_is_foreground();

// Keyboard and mouse buttons as 256 bytes indexed by Windows virtual-key code,
// bit 7 set while down. While an input script plays, the script's keys.
void plat_get_keyboard_state(uint8_t state[256]);
// The devices themselves, script or not (a played demo ends on a real key).
void plat_get_device_keyboard_state(uint8_t state[256]);

// Input script (a demo played back): from plat_script_input on, the keyboard and cursor
// answers come from the script, frame by frame, until plat_end_script. Setting the
// cursor moves the script's cursor and leaves the real pointer alone.
void plat_script_input(const uint8_t keys[256], int x, int y);
void plat_end_script();
// The devices' keys as the last plat_get_keyboard_state found them.
const uint8_t *plat_device_keys();
// For the bodies: true (with the answer) while a script plays.
bool plat_script_cursor(int *x, int *y);
bool plat_script_set_cursor(int x, int y);

// Cursor in view pixels (0..639, 0..479).
void plat_get_cursor(int *x, int *y);
void plat_set_cursor(int x, int y);
void plat_show_cursor(bool show);
// In a mission the pointer is captured: hidden, held in the window and read as relative
// motion, one mouse count per view pixel whatever the window's size. Released again in
// the menus and whenever the window loses the focus.
void plat_capture_mouse(bool captured);

// The first game controller attached (hot-plugged ones too), as SDL's game-controller
// layout: sticks -1..1 (y down), triggers 0..1, one bit per button (SDL's order).
enum PlatPadAxis {
  PLAT_PAD_LEFT_X, PLAT_PAD_LEFT_Y, PLAT_PAD_RIGHT_X, PLAT_PAD_RIGHT_Y,
  PLAT_PAD_LEFT_TRIGGER, PLAT_PAD_RIGHT_TRIGGER, PLAT_PAD_AXES
};
struct PlatPad {
  bool present;
  float axis[PLAT_PAD_AXES];
  uint32_t buttons;
};
void plat_get_pad(PlatPad *pad);

// Milliseconds since some fixed moment; wraps like a 32-bit counter.
uint32_t plat_time_ms();
void plat_sleep(uint32_t ms);
// One turn of a busy wait on the clock (a pause instruction on real hardware).
void plat_spin();
void plat_time_begin_period(uint32_t ms);
void plat_time_end_period(uint32_t ms);

// Message box with an OK button; the text also goes to stderr.
void plat_message_box(const char *caption, const char *text);

// Run-time libraries, looked up beside the program first, then in the game's library
// folder of an installation.
void *plat_load_library(const char *name);
// Why the last plat_load_library failed, in the system's terms; "" when unknown.
const char *plat_library_error();
void *plat_get_proc(void *library, const char *name);
void plat_free_library(void *library);

// Lists the plain files of a folder whose names end in suffix (case-insensitive), in
// the order the folder gives them. Calls back once per name.
void plat_list_files(const char *folder, const char *suffix,
                     void (*callback)(const char *name, void *context), void *context);

// Opens a data file. '\' works as a separator, and a path that does not exist as
// written is looked up part by part without regard to case. For reading, only plain
// files open: a device, fifo or folder named by a data file could block or never end.
FILE *plat_fopen(const char *path, const char *mode);
// The same lookup for a library that opens a file itself: writes the path of an
// existing file as it is on disk into out. False, with out empty, when no file matches
// or its path does not fit.
bool plat_find_file(const char *path, char *out, size_t out_size);

// A relative path that stays below the folder it is taken from: not empty, no root, no
// drive letter and no ".." part ('/' and '\' both separate).
bool plat_path_stays_inside(const char *path);
