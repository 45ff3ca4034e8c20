// The real platform body on SDL2.
#include "platform/platform.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

SDL_Window *window = nullptr;
bool focused = false;
uint8_t mouse_buttons = 0;  // bit 0 left, bit 1 right
float cursor_x = 320, cursor_y = 240;  // in view pixels
bool cursor_shown = true;

// Windows virtual-key code of each SDL scancode the game can ask about.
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

void view_scale(float *scale, int *ox, int *oy) {
  int x, y, w, h;
  plat_view_rect(&x, &y, &w, &h);
  *scale = w > 0 ? (float)w / PLAT_VIEW_W : 1.0f;
  *ox = x;
  *oy = y;
}

void clamp_cursor() {
  if (cursor_x < 0) cursor_x = 0;
  if (cursor_y < 0) cursor_y = 0;
  if (cursor_x > PLAT_VIEW_W - 1) cursor_x = PLAT_VIEW_W - 1;
  if (cursor_y > PLAT_VIEW_H - 1) cursor_y = PLAT_VIEW_H - 1;
}

std::string program_folder() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = 0;
  std::string p(buf);
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? "." : p.substr(0, slash);
}

}  // namespace

bool plat_create_window(const char *title, int full_screen, int scale) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return false;
  if (scale < 1) scale = 1;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
  int w = PLAT_VIEW_W * scale, h = PLAT_VIEW_H * scale;
  if (full_screen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w = PLAT_VIEW_W;
    h = PLAT_VIEW_H;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  window = SDL_CreateWindow(title, 0, 0, w, h, flags);
  if (!window) return false;
  // Xvfb has no window manager to hand out focus; take it ourselves.
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
  focused = true;
  return true;
}

void plat_destroy_window() {
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
}
bool plat_has_window() { return window != nullptr; }
void *plat_native_window() { return window; }

void plat_view_rect(int *x, int *y, int *w, int *h) {
  int ww = PLAT_VIEW_W, wh = PLAT_VIEW_H;
  if (window) SDL_GL_GetDrawableSize(window, &ww, &wh);
  bool full = window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
  if (full) {
    // 4:3 letterbox, any scale.
    int vw = ww, vh = ww * 3 / 4;
    if (vh > wh) { vh = wh; vw = wh * 4 / 3; }
    *x = (ww - vw) / 2; *y = (wh - vh) / 2; *w = vw; *h = vh;
  } else {
    int s = ww / PLAT_VIEW_W < wh / PLAT_VIEW_H ? ww / PLAT_VIEW_W : wh / PLAT_VIEW_H;
    if (s < 1) s = 1;
    *w = PLAT_VIEW_W * s; *h = PLAT_VIEW_H * s;
    *x = (ww - *w) / 2; *y = (wh - *h) / 2;
  }
}

PlatMessage plat_pump_message() {
  SDL_Event e;
  if (!SDL_PollEvent(&e)) return PLAT_NO_MESSAGE;
  switch (e.type) {
    case SDL_QUIT:
      return PLAT_DESTROY;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return PLAT_DESTROY;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      uint8_t bit = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
      if (e.type == SDL_MOUSEBUTTONDOWN) mouse_buttons |= bit; else mouse_buttons &= ~bit;
      break;
    }
    case SDL_MOUSEMOTION: {
      float s; int ox, oy;
      view_scale(&s, &ox, &oy);
      if (SDL_GetRelativeMouseMode()) {
        cursor_x += e.motion.xrel / s;
        cursor_y += e.motion.yrel / s;
      } else {
        cursor_x = (e.motion.x - ox) / s;
        cursor_y = (e.motion.y - oy) / s;
      }
      clamp_cursor();
      break;
    }
    default:
      break;
  }
  return PLAT_MESSAGE;
}

bool plat_is_foreground() {
  return window && (focused || SDL_GetKeyboardFocus() == window);
}

void plat_get_keyboard_state(uint8_t state[256]) {
  memset(state, 0, 256);
  const Uint8 *keys = SDL_GetKeyboardState(nullptr);
  for (const KeyMap &k : key_map)
    if (keys[k.sc]) state[k.vk] = 0x80;
  for (int i = 0; i < 26; i++)
    if (keys[SDL_SCANCODE_A + i]) state[0x41 + i] = 0x80;
  if (mouse_buttons & 1) state[0x01] = 0x80;
  if (mouse_buttons & 2) state[0x02] = 0x80;
}

void plat_get_cursor(int *x, int *y) {
  *x = (int)cursor_x;
  *y = (int)cursor_y;
}

void plat_set_cursor(int x, int y) {
  cursor_x = (float)x;
  cursor_y = (float)y;
  clamp_cursor();
  if (window && !SDL_GetRelativeMouseMode()) {
    float s; int ox, oy;
    view_scale(&s, &ox, &oy);
    SDL_WarpMouseInWindow(window, ox + (int)(x * s), oy + (int)(y * s));
    // The warp comes back as a motion event to the same place; nothing to undo.
  }
}

void plat_show_cursor(bool show) {
  cursor_shown = show;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

uint32_t plat_time_ms() { return SDL_GetTicks(); }
void plat_sleep(uint32_t ms) { SDL_Delay(ms); }
void plat_spin() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}
void plat_time_begin_period(uint32_t) {}
void plat_time_end_period(uint32_t) {}

void plat_message_box(const char *caption, const char *text) {
  fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
  const char *display = getenv("DISPLAY");
  const char *wayland = getenv("WAYLAND_DISPLAY");
  if ((display && *display) || (wayland && *wayland))
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}

void *plat_load_library(const char *name) {
  if (!name) return nullptr;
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
