// data_set_tables.h — the file lists the game loads at start, as the tests expect them,
// and the weapon columns that place a weapon model in the hands.
#pragma once
#include <string>
#include <vector>

namespace dataset {

inline std::vector<std::string> texture_files() {
  return {"./vond/scope.dds", "./vond/model/weapon/psg1.bmp", "./vond/smoke.dds", "./vond/mflash.dds",
          "./vond/blood.dds", "./vond/yakkyou.dds", "./vond/model/weapon/mp5.bmp",
          "./vond/model/weapon/glock18.bmp", "./vond/model/bullet.bmp", "./vond/model/weapon/m92f.bmp",
          "./vond/char.dds", "./vond/title.dds", "./vond/model/weapon/grenade.bmp",
          "./vond/model/weapon/ak47.bmp", "./vond/model/weapon/mp5sd.bmp", "./vond/model/weapon/p90.bmp",
          "./vond/model/weapon/m249.bmp", "./vond/model/weapon/m4.bmp", "./vond/model/weapon/ump.bmp",
          "./vond/model/weapon/mac10.bmp", "./vond/article/can.bmp", "./vond/model/weapon/case.bmp",
          "./vond/model/weapon/rpg.bmp", "./vond/article/pc.bmp", "./vond/article/isu.bmp",
          "./vond/model/weapon/glock17.bmp", "./vond/article/dan.bmp", "./vond/model/weapon/de.bmp",
          "./vond/model/weapon/aug.bmp", "./vond/article/pc_sw.bmp", "./vond/article/pc_d.bmp",
          "./vond/model/weapon/m1.bmp", "./vond/model/weapon/famas.bmp", "./vond/model/weapon/mk23.bmp",
          "./vond/article/cone.bmp"};
}

// Mesh slots 0..61 in slot order; "" marks the in-between slots the game builds itself.
inline std::vector<std::string> mesh_slot_files() {
  std::vector<std::string> m = {"model/up0", "model/leg"};
  for (int i = 1; i <= 6; ++i) m.push_back("model/run0" + std::to_string(i));
  m.insert(m.end(), {"model/arm01", "model/arm02", "model/weapon/psg1", "model/weapon/mp5", "model/bullet",
                     "model/weapon/m92f", "model/weapon/mac10", "model/weapon/p90", "model/weapon/glock18"});
  for (int i = 1; i <= 4; ++i) m.push_back("model/walk0" + std::to_string(i));
  m.insert(m.end(), {"model/weapon/de", "model/weapon/aug", "model/weapon/grenade", "model/weapon/ak47",
                     "model/weapon/mp5sd", "sky/sky", "model/arm00", "model/weapon/m249", "model/weapon/m4",
                     "model/weapon/ump", "model/up1", "model/weapon/case", "model/up2", "model/weapon/rpg",
                     "model/up3", "model/up4", "article/can", "model/up5", "article/pc", "article/pc2",
                     "article/pc3", "article/pc_w", "article/pc2_w", "article/pc3_w", "article/isu", "article/dan"});
  for (int i = 47; i <= 56; ++i) m.push_back("");
  m.insert(m.end(), {"model/weapon/m1", "model/weapon/famas", "model/weapon/mk23", "model/weapon/mk23sd", "article/cone"});
  for (std::string &s : m)
    if (!s.empty()) s = "./vond/" + s + ".x";
  return m;
}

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

// Texture slot -> file for the slots the weapon table names.
inline std::string texture_slot_file(int slot) {
  static const char *const f[59] = {
      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "scope.dds",
      "model/weapon/psg1.bmp", "smoke.dds", "mflash.dds", "blood.dds", "yakkyou.dds", "model/weapon/mp5.bmp",
      "model/weapon/glock18.bmp", "model/bullet.bmp", "model/weapon/m92f.bmp", nullptr, nullptr, nullptr, nullptr,
      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "char.dds", "title.dds", "model/weapon/grenade.bmp",
      "model/weapon/ak47.bmp", "model/weapon/mp5sd.bmp", nullptr, "model/weapon/p90.bmp", "model/weapon/m249.bmp",
      "model/weapon/m4.bmp", "model/weapon/ump.bmp", "model/weapon/mac10.bmp", "article/can.bmp", nullptr,
      nullptr, "model/weapon/case.bmp", "model/weapon/rpg.bmp", "article/pc.bmp", "article/isu.bmp",
      "model/weapon/glock17.bmp", "article/dan.bmp", "model/weapon/de.bmp", "model/weapon/aug.bmp",
      "article/pc_sw.bmp", "article/pc_d.bmp", "model/weapon/m1.bmp", "model/weapon/famas.bmp",
      "model/weapon/mk23.bmp", "article/cone.bmp", nullptr};
  return slot >= 0 && slot < 59 && f[slot] ? std::string("./vond/") + f[slot] : std::string();
}

}  // namespace dataset
