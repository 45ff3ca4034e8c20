// screenshot.h — the screenshot key: the picture as the window shows it, as a PNG.
#pragma once
#include <string>

enum { VK_SCREENSHOT = 0x79 };  // F10

// The folder pictures go to: the user's pictures folder when there is one, else the
// game's own folder (the working folder).
std::string screenshot_folder();
// Saves the current picture at its real size under a new name in folder; the path
// written, or "" when that failed.
std::string save_screenshot(const std::string &folder);
