// out.h — the generator's output folder: writes each file and keeps what it wrote, so the
// contact sheets can be drawn from the same meshes and pictures.
#pragma once
#include <map>
#include <string>

#include "common.h"

namespace gen {
struct Out {
  std::string root;  // the vond folder
  bool ok = true;
  std::map<std::string, Mesh> meshes;    // by path below root
  std::map<std::string, Image> images;
  size_t bytes = 0;
  int files = 0;
  void put(const std::string &rel, const std::string &bytes);
  void x(const std::string &rel, const Mesh &m);
  void bmp(const std::string &rel, const Image &im);
  void dds(const std::string &rel, const Image &im);
  void wav(const std::string &rel, const std::vector<float> &s, int rate);
};

void gen_persons(Out &o);
void gen_skins(Out &o);
void gen_weapons(Out &o);
void gen_objects(Out &o);
void gen_effects(Out &o);   // particles, scope, title, font
void gen_sky(Out &o);
void gen_yard(Out &o);      // the training yard's block textures
void gen_map_textures(Out &o);  // the ten block textures of every other map folder
// A tileable 128 x 128 block texture of one look (kinds: see pictures.cpp and maps.cpp).
Image tile_tex(uint32_t seed, Col base, int kind);
void gen_sounds(Out &o);
void gen_briefing(Out &o);
void draw_contact_sheets(const Out &o, const std::string &dir);
// The desktop icon as PNG files in an icon theme's size folders under dir.
bool write_icons(const std::string &dir);
}  // namespace gen
