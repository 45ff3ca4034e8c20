/*
 * Finds a folder for screenshots and writes the current picture there as a PNG. screenshot_folder
 * tries the pictures folder named in the XDG user-dirs.dirs file, then $HOME/Pictures, then the
 * working folder. save_screenshot reads the picture from the graphics layer, repacks its ARGB
 * pixels as tightly packed RGB, and names the file with a local-time stamp, adding a counter when
 * that name is taken.
 */
#include "shell/screenshot.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "gfx/gfx.h"

namespace {

// An empty path counts as no folder, so the empty answer from a failed XDG lookup falls through to
// the next choice.
bool is_folder(const std::string &path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// XDG_PICTURES_DIR from user-dirs.dirs: a quoted path, "$HOME/..." or absolute.
std::string xdg_pictures(const std::string &home) {
  const char *config = getenv("XDG_CONFIG_HOME");
  // XDG_CONFIG_HOME is used only when it is absolute; otherwise the default $HOME/.config is read.
  std::string file = config && *config == '/' ? std::string(config) : home + "/.config";
  FILE *f = fopen((file + "/user-dirs.dirs").c_str(), "r");
  if (!f) return "";
  char line[1024];
  std::string found;
  while (fgets(line, sizeof line, f)) {
    const char *key = "XDG_PICTURES_DIR=\"";
    if (strncmp(line, key, strlen(key)) != 0) continue;
    std::string v = line + strlen(key);
    size_t end = v.find('"');
    if (end == std::string::npos) break;
    v.resize(end);
    // Example: "$HOME/Pic" with home "/home/u" becomes "/home/u/Pic"; a relative result stays
    // unfound, so the caller falls back.
    if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
    if (!v.empty() && v[0] == '/') found = v;
    break;
  }
  fclose(f);
  return found;
}

}  // namespace

std::string screenshot_folder() {
  const char *home = getenv("HOME");
  if (home && *home == '/') {
    std::string xdg = xdg_pictures(home);
    if (is_folder(xdg)) return xdg;
    if (is_folder(std::string(home) + "/Pictures")) return std::string(home) + "/Pictures";
  }
  return ".";
}

std::string save_screenshot(const std::string &folder) {
  std::vector<uint32_t> argb;
  int w = 0, h = 0;
  if (!gfx_read_picture(&argb, &w, &h) || w <= 0 || h <= 0) return "";
  std::vector<uint8_t> rgb((size_t)w * h * 3);
  // The alpha byte is dropped: bits 16-23 become red, 8-15 green and 0-7 blue.
  for (size_t i = 0; i < argb.size(); i++) {
    rgb[i * 3] = (uint8_t)(argb[i] >> 16);
    rgb[i * 3 + 1] = (uint8_t)(argb[i] >> 8);
    rgb[i * 3 + 2] = (uint8_t)argb[i];
  }
  char stamp[32];
  time_t now = time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string path;
  // The first try (n = 0) has no counter; later tries append -1 up to -99 until a name is free.
  for (int n = 0; n < 100; n++) {
    char name[64];
    snprintf(name, sizeof name, n ? "vondpack-%s-%d.png" : "vondpack-%s.png", stamp, n);
    path = folder + "/" + name;
    if (!exists(path)) break;
  }
  // Three channels per pixel, so each row is w * 3 bytes.
  if (!stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3)) return "";
  return path;
}
