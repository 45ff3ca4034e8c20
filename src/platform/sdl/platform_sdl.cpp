// The real platform body on SDL2.
#include "platform/platform.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

// The one window. It is null before plat_create_window succeeds and after plat_destroy_window, so
// the helpers below check it before asking SDL for sizes or flags.
SDL_Window *window = nullptr;
// Set when the window is created and on focus gain, and cleared on focus loss. plat_is_foreground
// also accepts SDL's own keyboard focus.
bool focused = false;
// Kept as floats so that relative-mode moves smaller than a view pixel add up instead of being
// truncated away. clamp_cursor keeps it within 0..PLAT_VIEW_W-1 and 0..PLAT_VIEW_H-1.
float cursor_x = 320, cursor_y = 240;  // in view pixels
// Decided by warping_works when the window is created. When false, plat_set_cursor never warps and
// plat_show_cursor switches relative mode instead.
bool warp_allowed = true;  // false where the system ignores pointer warps (Wayland)

// Key and button state kept from the events. A key pressed and released between two
// snapshots (a quick tap, or xdotool's press-release pair) is latched so that one
// snapshot still sees it down; otherwise the game would never see the press.
enum { MOUSE_BUTTONS = 2 };
// Indexed by scancode. A key-up only clears key_held, so the snapshot reads the code stored at
// press time and never maps the key again.
uint8_t key_vk[SDL_NUM_SCANCODES];      // virtual-key code a held key was pressed as; 0 free
bool key_held[SDL_NUM_SCANCODES];
// Set on each non-repeat press and cleared only by plat_get_device_keyboard_state, so a press
// shows in the next snapshot even after its release.
bool key_latched[SDL_NUM_SCANCODES];
// Index 0 is the left button and 1 the right; no other button is kept.
bool button_held[MOUSE_BUTTONS];
bool button_latched[MOUSE_BUTTONS];

// Position table for keys vk_of does not map by layout. Left and right modifiers share a code, so
// either one sets the same snapshot entry.
struct KeyMap { SDL_Scancode sc; uint8_t vk; };
const KeyMap key_map[] = {
  {SDL_SCANCODE_UP, 0x26}, {SDL_SCANCODE_DOWN, 0x28}, {SDL_SCANCODE_LEFT, 0x25},
  {SDL_SCANCODE_RIGHT, 0x27},
  {SDL_SCANCODE_KP_0, 0x60}, {SDL_SCANCODE_KP_1, 0x61}, {SDL_SCANCODE_KP_2, 0x62},
  {SDL_SCANCODE_KP_3, 0x63}, {SDL_SCANCODE_KP_4, 0x64}, {SDL_SCANCODE_KP_5, 0x65},
  {SDL_SCANCODE_KP_6, 0x66}, {SDL_SCANCODE_KP_7, 0x67}, {SDL_SCANCODE_KP_8, 0x68},
  {SDL_SCANCODE_KP_9, 0x69},
  {SDL_SCANCODE_BACKSPACE, 0x08}, {SDL_SCANCODE_RETURN, 0x0D}, {SDL_SCANCODE_KP_ENTER, 0x0D},
  {SDL_SCANCODE_TAB, 0x09}, {SDL_SCANCODE_SPACE, 0x20},
  {SDL_SCANCODE_LSHIFT, 0x10}, {SDL_SCANCODE_RSHIFT, 0x10},
  {SDL_SCANCODE_LCTRL, 0x11}, {SDL_SCANCODE_RCTRL, 0x11},
  {SDL_SCANCODE_LALT, 0x12}, {SDL_SCANCODE_RALT, 0x12},
  {SDL_SCANCODE_0, 0x30}, {SDL_SCANCODE_1, 0x31}, {SDL_SCANCODE_2, 0x32},
  {SDL_SCANCODE_3, 0x33}, {SDL_SCANCODE_4, 0x34}, {SDL_SCANCODE_5, 0x35},
  {SDL_SCANCODE_6, 0x36}, {SDL_SCANCODE_7, 0x37}, {SDL_SCANCODE_8, 0x38},
  {SDL_SCANCODE_9, 0x39},
  {SDL_SCANCODE_SLASH, 0xBF}, {SDL_SCANCODE_SEMICOLON, 0xBA}, {SDL_SCANCODE_EQUALS, 0xBB},
  {SDL_SCANCODE_MINUS, 0xBD}, {SDL_SCANCODE_GRAVE, 0xC0}, {SDL_SCANCODE_LEFTBRACKET, 0xDB},
  {SDL_SCANCODE_RIGHTBRACKET, 0xDD}, {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
  {SDL_SCANCODE_BACKSLASH, 0xDC}, {SDL_SCANCODE_COMMA, 0xBC}, {SDL_SCANCODE_PERIOD, 0xBE},
  {SDL_SCANCODE_APOSTROPHE, 0xDE},
  {SDL_SCANCODE_KP_MULTIPLY, 0x6A}, {SDL_SCANCODE_KP_DIVIDE, 0x6F},
  {SDL_SCANCODE_KP_PLUS, 0x6B}, {SDL_SCANCODE_KP_MINUS, 0x6D}, {SDL_SCANCODE_KP_PERIOD, 0x6E},
  {SDL_SCANCODE_ESCAPE, 0x1B}, {SDL_SCANCODE_HOME, 0x24}, {SDL_SCANCODE_END, 0x23},
  {SDL_SCANCODE_PAGEUP, 0x21}, {SDL_SCANCODE_PAGEDOWN, 0x22}, {SDL_SCANCODE_INSERT, 0x2D},
  {SDL_SCANCODE_DELETE, 0x2E},
  {SDL_SCANCODE_F1, 0x70}, {SDL_SCANCODE_F2, 0x71}, {SDL_SCANCODE_F3, 0x72},
  {SDL_SCANCODE_F4, 0x73}, {SDL_SCANCODE_F5, 0x74}, {SDL_SCANCODE_F6, 0x75},
  {SDL_SCANCODE_F7, 0x76}, {SDL_SCANCODE_F8, 0x77}, {SDL_SCANCODE_F9, 0x78},
  {SDL_SCANCODE_F10, 0x79}, {SDL_SCANCODE_F11, 0x7A}, {SDL_SCANCODE_F12, 0x7B},
};

// Virtual-key code of a key event. Letters and the punctuation keys follow the keyboard
// layout, as Windows virtual-key codes do (on AZERTY the key marked A is 'A'); every other
// key, and any key whose character has no code of its own, goes by its position.
uint8_t vk_of(const SDL_Keysym &k) {
  // A letter goes by its character whatever key made it; for example sym c gives 0x41 + 2 = 0x43.
  if (k.sym >= SDLK_a && k.sym <= SDLK_z) return (uint8_t)(0x41 + (k.sym - SDLK_a));
  // A digit counts only when it comes from a top-row digit key. A keypad key sending a digit sym
  // falls through to its key_map entry, and a top-row key that yields another character is later
  // matched by position.
  if (k.sym >= SDLK_0 && k.sym <= SDLK_9 && k.scancode >= SDL_SCANCODE_1 && k.scancode <= SDL_SCANCODE_0)
    return (uint8_t)(0x30 + (k.sym - SDLK_0));
  // The non-US backslash key skips the layout lookup, so it always takes its own key_map entry
  // rather than the code of the character it types.
  if (k.scancode != SDL_SCANCODE_NONUSBACKSLASH) {
    static const struct { SDL_Keycode sym; uint8_t vk; } punctuation[] = {
      {SDLK_SLASH, 0xBF}, {SDLK_SEMICOLON, 0xBA}, {SDLK_EQUALS, 0xBB}, {SDLK_MINUS, 0xBD},
      {SDLK_BACKQUOTE, 0xC0}, {SDLK_LEFTBRACKET, 0xDB}, {SDLK_RIGHTBRACKET, 0xDD},
      {SDLK_BACKSLASH, 0xDC}, {SDLK_COMMA, 0xBC}, {SDLK_PERIOD, 0xBE}, {SDLK_QUOTE, 0xDE},
    };
    for (const auto &p : punctuation)
      if (k.sym == p.sym) return p.vk;
  }
  // Letter positions are tried after the layout punctuation, so a letter-position key that types
  // punctuation takes the punctuation code.
  if (k.scancode >= SDL_SCANCODE_A && k.scancode <= SDL_SCANCODE_Z)
    return (uint8_t)(0x41 + (k.scancode - SDL_SCANCODE_A));
  for (const KeyMap &m : key_map)
    if (m.sc == k.scancode) return m.vk;
  // Zero means no code, and plat_pump_message then records nothing for the press.
  return 0;
}

// Called at window creation and on focus loss. It clears the latches too, so a press not yet taken
// by a snapshot is dropped.
void release_everything() {
  memset(key_vk, 0, sizeof key_vk);
  memset(key_held, 0, sizeof key_held);
  memset(key_latched, 0, sizeof key_latched);
  memset(button_held, 0, sizeof button_held);
  memset(button_latched, 0, sizeof button_latched);
}

// Window coordinates (what mouse events carry) to view pixels.
void window_to_view(float wx, float wy, float *vx, float *vy) {
  int x, y, w, h, win_w = PLAT_VIEW_W, win_h = PLAT_VIEW_H, draw_w = PLAT_VIEW_W, draw_h = PLAT_VIEW_H;
  // The view rectangle is in drawable pixels, so window points are first scaled to drawable pixels
  // and then offset and scaled to the view. Example: a 640x480-point window with a 1280x960
  // drawable and a view at 0,0 of width 1280 maps wx 160 to 160 × 2 × 640 / 1280 = 160.
  plat_view_rect(&x, &y, &w, &h);
  if (window) {
    SDL_GetWindowSize(window, &win_w, &win_h);
    SDL_GL_GetDrawableSize(window, &draw_w, &draw_h);
  }
  // High-density displays: the drawable has more pixels than the window has points.
  float dx = win_w > 0 ? (float)draw_w / (float)win_w : 1.0f;
  float dy = win_h > 0 ? (float)draw_h / (float)win_h : 1.0f;
  *vx = (wx * dx - (float)x) * PLAT_VIEW_W / (float)(w > 0 ? w : PLAT_VIEW_W);
  *vy = (wy * dy - (float)y) * PLAT_VIEW_H / (float)(h > 0 ? h : PLAT_VIEW_H);
}

// View pixels to window coordinates, for warping the pointer.
void view_to_window(float vx, float vy, int *wx, int *wy) {
  int x, y, w, h, win_w = PLAT_VIEW_W, win_h = PLAT_VIEW_H, draw_w = PLAT_VIEW_W, draw_h = PLAT_VIEW_H;
  plat_view_rect(&x, &y, &w, &h);
  if (window) {
    SDL_GetWindowSize(window, &win_w, &win_h);
    SDL_GL_GetDrawableSize(window, &draw_w, &draw_h);
  }
  // This is the inverse of window_to_view. The results are truncated to int, so a round trip can
  // land up to a point short.
  float dx = draw_w > 0 ? (float)win_w / (float)draw_w : 1.0f;
  float dy = draw_h > 0 ? (float)win_h / (float)draw_h : 1.0f;
  *wx = (int)(((float)x + vx * (float)w / PLAT_VIEW_W) * dx);
  *wy = (int)(((float)y + vy * (float)h / PLAT_VIEW_H) * dy);
}

// Relative movement in window coordinates to view pixels.
void scale_relative(float rx, float ry, float *vx, float *vy) {
  float x0, y0, x1, y1;
  // Subtracting the mapped origin removes the letterbox offset and leaves only the scale. In the
  // example above, a 10-point move becomes 10 × 2 × 640 / 1280 = 10 view pixels.
  window_to_view(0, 0, &x0, &y0);
  window_to_view(rx, ry, &x1, &y1);
  *vx = x1 - x0;
  *vy = y1 - y0;
}

void clamp_cursor() {
  if (cursor_x < 0) cursor_x = 0;
  if (cursor_y < 0) cursor_y = 0;
  if (cursor_x > PLAT_VIEW_W - 1) cursor_x = PLAT_VIEW_W - 1;
  if (cursor_y > PLAT_VIEW_H - 1) cursor_y = PLAT_VIEW_H - 1;
}

// Wayland lets no program move the pointer, and neither does XWayland reliably; there
// the hidden pointer runs in relative mode and the cursor is our own sum of its moves.
bool warping_works() {
  // Warping is refused under the wayland driver, and under x11 while WAYLAND_DISPLAY is non-empty.
  // A null driver name counts as warping working.
  const char *driver = SDL_GetCurrentVideoDriver();
  if (driver && strcmp(driver, "wayland") == 0) return false;
  const char *wayland = getenv("WAYLAND_DISPLAY");
  if (driver && strcmp(driver, "x11") == 0 && wayland && *wayland) return false;
  return true;
}

std::string program_folder() {
  char buf[PATH_MAX];
  // One byte is held back for the terminator that readlink does not write. A failure or empty
  // result falls back to the current folder, as does a path with no slash.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = 0;
  std::string p(buf);
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? "." : p.substr(0, slash);
}

}  // namespace

bool plat_create_window(const char *title, int full_screen, int scale) {
  // A click that brings the window to the front counts as a click, as on Windows.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Only video and timer are started here, and plat_destroy_window and the failure path below quit
  // the same pair.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return false;
  // A scale under 1 would give a zero or negative window size.
  if (scale < 1) scale = 1;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
  int w = PLAT_VIEW_W * scale, h = PLAT_VIEW_H * scale;
  if (full_screen) {
    // Desktop full screen takes the desktop's size, so the view size is only the nominal request.
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w = PLAT_VIEW_W;
    h = PLAT_VIEW_H;
  }
  // These attributes must be set before SDL_CreateWindow to shape its context: GL 3.3 core,
  // double-buffered, with a 24-bit depth buffer.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window = SDL_CreateWindow(title, 0, 0, w, h, flags);
  if (!window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER);
    return false;
  }
  // Checked here because the current video driver is known only once video has started.
  warp_allowed = warping_works();
  release_everything();
  // Xvfb has no window manager to hand out the focus; take it ourselves.
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
  focused = true;
  int mx, my;
  // The cursor starts where the system pointer already is.
  SDL_GetMouseState(&mx, &my);
  window_to_view((float)mx, (float)my, &cursor_x, &cursor_y);
  clamp_cursor();
  return true;
}

void plat_destroy_window() {
  if (!window) return;
  // Relative mode is left before the window goes.
  SDL_SetRelativeMouseMode(SDL_FALSE);
  SDL_DestroyWindow(window);
  window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER);
}
bool plat_has_window() { return window != nullptr; }
void *plat_native_window() { return window; }

void plat_view_rect(int *x, int *y, int *w, int *h) {
  int ww = PLAT_VIEW_W, wh = PLAT_VIEW_H;
  if (window) SDL_GL_GetDrawableSize(window, &ww, &wh);
  // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so desktop full screen
  // takes this branch.
  bool full = window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
  if (full) {
    // 4:3 letterbox, any scale.
    int vw = ww, vh = ww * 3 / 4;
    if (vh > wh) { vh = wh; vw = wh * 4 / 3; }
    *x = (ww - vw) / 2; *y = (wh - vh) / 2; *w = vw; *h = vh;
  } else {
    // Windowed, the view takes the largest whole multiple that fits, at least 1, and is centred. A
    // 1600x1000 drawable gives s 2, so 1280x960 at 160,20. A smaller drawable keeps s 1 and gets a
    // negative offset.
    int s = ww / PLAT_VIEW_W < wh / PLAT_VIEW_H ? ww / PLAT_VIEW_W : wh / PLAT_VIEW_H;
    if (s < 1) s = 1;
    *w = PLAT_VIEW_W * s; *h = PLAT_VIEW_H * s;
    *x = (ww - *w) / 2; *y = (wh - *h) / 2;
  }
}

PlatMessage plat_pump_message() {
  SDL_Event e;
  // One event per call; PLAT_NO_MESSAGE comes back only once the queue is empty.
  if (!SDL_PollEvent(&e)) return PLAT_NO_MESSAGE;
  switch (e.type) {
    case SDL_QUIT:
      return PLAT_DESTROY;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return PLAT_DESTROY;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focused = false;
        // Releases that happen elsewhere never reach us; start clean on return.
        release_everything();
      }
      break;
    case SDL_KEYDOWN:
      // Auto-repeats are skipped so that a held key does not latch again, and the bound check
      // guards the arrays.
      if (!e.key.repeat && e.key.keysym.scancode < SDL_NUM_SCANCODES) {
        uint8_t vk = vk_of(e.key.keysym);
        if (vk) {
          key_vk[e.key.keysym.scancode] = vk;
          key_held[e.key.keysym.scancode] = true;
          key_latched[e.key.keysym.scancode] = true;
        }
      }
      break;
    case SDL_KEYUP:
      // key_vk and the latch stay, so a key released before the next snapshot still reports down
      // once.
      if (e.key.keysym.scancode < SDL_NUM_SCANCODES) key_held[e.key.keysym.scancode] = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : -1;
      if (b < 0) break;
      button_held[b] = e.type == SDL_MOUSEBUTTONDOWN;
      if (button_held[b]) button_latched[b] = true;
      // In relative mode an event's position is not the game cursor, so only the button state
      // changes.
      if (!SDL_GetRelativeMouseMode()) {
        window_to_view((float)e.button.x, (float)e.button.y, &cursor_x, &cursor_y);
        clamp_cursor();
      }
      break;
    }
    case SDL_MOUSEMOTION:
      if (SDL_GetRelativeMouseMode()) {
        float dx, dy;
        // Relative moves are summed into the cursor after scaling to view pixels.
        scale_relative((float)e.motion.xrel, (float)e.motion.yrel, &dx, &dy);
        cursor_x += dx;
        cursor_y += dy;
      } else {
        window_to_view((float)e.motion.x, (float)e.motion.y, &cursor_x, &cursor_y);
      }
      clamp_cursor();
      break;
    default:
      break;
  }
  return PLAT_MESSAGE;
}

bool plat_is_foreground() {
  // Either the tracked flag or SDL's keyboard focus is enough.
  return window && (focused || SDL_GetKeyboardFocus() == window);
}

void plat_get_device_keyboard_state(uint8_t state[256]) {
  // Each code entry reads 0x80 while its key is held or was pressed since the last call. key_vk is
  // freed only after being read, and the latches are then cleared. The buttons land in entries 1
  // and 2.
  memset(state, 0, 256);
  for (int sc = 0; sc < SDL_NUM_SCANCODES; sc++) {
    if ((key_held[sc] || key_latched[sc]) && key_vk[sc]) state[key_vk[sc]] = 0x80;
    if (!key_held[sc]) key_vk[sc] = 0;
    key_latched[sc] = false;
  }
  for (int b = 0; b < MOUSE_BUTTONS; b++) {
    if (button_held[b] || button_latched[b]) state[b == 0 ? 0x01 : 0x02] = 0x80;
    button_latched[b] = false;
  }
}

void plat_get_cursor(int *x, int *y) {
  // When plat_script_cursor supplies a position, it takes precedence over the tracked cursor.
  if (plat_script_cursor(x, y)) return;
  *x = (int)cursor_x;
  *y = (int)cursor_y;
}

void plat_set_cursor(int x, int y) {
  if (plat_script_set_cursor(x, y)) return;
  cursor_x = (float)x;
  cursor_y = (float)y;
  clamp_cursor();
  // In relative mode or without warps only the stored cursor moves. A warp comes back as a motion
  // event.
  if (window && !SDL_GetRelativeMouseMode() && warp_allowed) {
    int wx, wy;
    view_to_window(cursor_x, cursor_y, &wx, &wy);
    // The warp comes back as a motion event to the same place.
    SDL_WarpMouseInWindow(window, wx, wy);
  }
}

void plat_show_cursor(bool show) {
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  // Without warps, hiding the pointer turns on relative mode so that moves keep arriving past the
  // window edges, and showing it turns relative mode off.
  if (window && !warp_allowed) SDL_SetRelativeMouseMode(show ? SDL_FALSE : SDL_TRUE);
}

// SDL_GetTicks counts milliseconds since SDL started in 32 bits, so the count wraps after about
// 49.7 days.
uint32_t plat_time_ms() { return SDL_GetTicks(); }
void plat_sleep(uint32_t ms) { SDL_Delay(ms); }
void plat_spin() {
#if defined(__x86_64__) || defined(__i386__)
  // A spin-wait hint on x86; elsewhere the call does nothing.
  __builtin_ia32_pause();
#endif
}
// Both period calls do nothing on this platform.
void plat_time_begin_period(uint32_t) {}
void plat_time_end_period(uint32_t) {}

void plat_message_box(const char *caption, const char *text) {
  // The message always goes to stderr, and the dialog is tried only when DISPLAY or
  // WAYLAND_DISPLAY is non-empty.
  fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
  const char *display = getenv("DISPLAY");
  const char *wayland = getenv("WAYLAND_DISPLAY");
  if ((display && *display) || (wayland && *wayland))
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}

void *plat_load_library(const char *name) {
  if (!name) return nullptr;
  // Only the running program's folder is searched, never the system library path.
  std::string beside = program_folder() + "/" + name;
  void *lib = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
  return lib;
}
void *plat_get_proc(void *library, const char *name) {
  return library && name ? dlsym(library, name) : nullptr;
}
void plat_free_library(void *library) {
  if (library) dlclose(library);
}
