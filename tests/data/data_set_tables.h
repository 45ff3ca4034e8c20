// data_set_tables.h — the skin names and the weapon columns that place a weapon model in
// the hands, as the tests expect them (the start-up file lists come from the game itself).
#pragma once
#include <string>
#include <vector>

namespace dataset {

inline std::vector<std::string> skin_names() {
  return {"soldier_black", "soldier_green", "soldier_white", "hage", "soldier_violet", "soldier_blue",
          "robot", "gs", "soldier0", "police", "riiman", "syatu", "islam", "woman", "civ1", "civ2", "civ3",
          "soldier1", "soldier2", "zombie1", "zombie2", "zombie3", "zombie4", "riiman_g", "riiman_k",
          "islam2", "riiman_b", "syatu2", "soldier3", "vipman"};
}

// The weapon columns used to put a model in the hands: grip and muzzle (0.01 units from
// the shoulder line), pose mesh slot, texture slot, mesh slot, scale in percent.
struct WeaponPlace {
  int grip[3], muzzle[3], pose_mesh, model_texture, model_mesh, model_scale;
};
inline const std::vector<WeaponPlace> &weapon_places() {
  static const std::vector<WeaponPlace> w = {
      {{0, 0, 0}, {0, 0, 0}, 27, 0, 0, 90},          {{8, 9, 35}, {8, 15, 68}, 8, 16, 11, 75},
      {{8, 8, 44}, {8, 13, 108}, 8, 11, 10, 80},     {{2, 7, 57}, {2, 15, 73}, 9, 19, 13, 70},
      {{2, 8, 56}, {2, 13, 70}, 9, 17, 16, 50},      {{2, 11, 59}, {2, 14, 75}, 9, 50, 21, 110},
      {{2, 4, 54}, {2, 15, 73}, 9, 40, 14, 55},      {{8, 6, 28}, {8, 13, 64}, 8, 39, 30, 60},
      {{9, 6, 37}, {8, 13, 82}, 8, 36, 15, 63},      {{9, 6, 37}, {8, 13, 82}, 8, 38, 29, 63},
      {{9, 11, 39}, {9, 9, 86}, 8, 33, 24, 60},      {{8, 10, 37}, {8, 12, 77}, 8, 51, 22, 78},
      {{8, 12, 44}, {9, 13, 102}, 8, 37, 28, 75},    {{1, 6, 57}, {1, 6, 57}, 9, 32, 23, 80},
      {{8, 8, 44}, {8, 13, 108}, 8, 34, 25, 80},     {{2, 7, 57}, {2, 15, 73}, 9, 44, 32, 70},
      {{2, 8, 56}, {2, 13, 70}, 9, 17, 16, 50},      {{2, 7, 61}, {2, 14, 74}, 8, 45, 34, 68},
      {{2, 8, 56}, {2, 13, 70}, 9, 48, 16, 50},      {{8, 7, 45}, {8, 11, 94}, 8, 54, 57, 77},
      {{9, 10, 32}, {9, 12, 70}, 8, 55, 58, 80},     {{8, 9, 35}, {8, 15, 68}, 8, 56, 59, 75},
      {{8, 9, 35}, {8, 15, 68}, 8, 56, 60, 75}};
  return w;
}

}  // namespace dataset
