// sheets.cpp — pictures drawn by the generator's own software renderer: quick contact
// sheets for working on the models without the game (datagen --sheets), and the
// briefing portraits, which are part of the data set.
#include <cmath>

#include "layout.h"
#include "out.h"
#include "preview.h"

namespace gen {

static const Image *find_img(const Out &o, const std::string &rel) {
  auto it = o.images.find(rel);
  return it == o.images.end() ? nullptr : &it->second;
}
static const Mesh *find_mesh(const Out &o, const std::string &rel) {
  auto it = o.meshes.find(rel);
  return it == o.meshes.end() ? nullptr : &it->second;
}

// Draws a person as the game puts one together: upper body, legs, arms at shoulder
// height 1.6, the weapon at its grip, all at scale 0.9; yaw is the facing of the person.
static void draw_person(Image &img, std::vector<float> &depth, const Out &o, const View &v, V3 at, float yaw,
                        const std::string &up, const std::string &legs, int weapon_id, const std::string &skin) {
  const Image *tex = find_img(o, "model/" + skin + ".bmp");
  float my = yaw + PI;
  auto part = [&](const std::string &rel, V3 p, float scale, const Image *t) {
    if (const Mesh *m = find_mesh(o, rel)) render_mesh(img, depth, *m, t, v, p, my, scale);
  };
  part("model/" + up + ".x", at + V3{0, -0.02f, 0}, 0.9f, tex);
  part("model/" + legs + ".x", at, 0.9f, tex);
  const WeaponFit *w = weapon_id > 0 ? &weapon_fits[weapon_id - 1] : nullptr;
  std::string arm = !w ? "arm00" : (w->pose == 8 ? "arm01" : "arm02");
  part("model/" + arm + ".x", at + V3{0, 1.6f, 0}, 0.9f, tex);
  if (w) {
    V3 g{w->grip[0] * 0.01f, w->grip[1] * 0.01f + 1.6f, w->grip[2] * 0.01f};
    g = frame_rot_y(yaw).apply(g);
    part(std::string("model/weapon/") + w->mesh + ".x", at + g, w->scale * 0.01f,
         find_img(o, std::string("model/weapon/") + w->texture + ".bmp"));
  }
}

void draw_contact_sheets(const Out &o, const std::string &dir) {
  {  // persons: standing and running, each pose, several skins, two views
    Image img(1280, 720, Col{0.35f, 0.4f, 0.45f, 1});
    std::vector<float> depth;
    struct P { const char *up, *legs; int weapon; const char *skin; };
    const P ps[] = {{"up0", "leg", 0, "soldier_green"}, {"up4", "run02", 9, "soldier1"},
                    {"up5", "leg", 2, "soldier_black"}, {"up2", "walk02", 3, "police"},
                    {"up1", "run04", 1, "riiman"},      {"up3", "leg", 0, "woman"},
                    {"up0", "walk01", 0, "zombie1"},    {"up0", "leg", 12, "robot"}};
    for (int row = 0; row < 2; ++row) {
      View v;
      v.target = {4.0f, 1.1f, 0};
      v.distance = 9.5f;
      v.zoom = 2.4f;
      v.yaw = row == 0 ? 0.5f : -1.2f;
      v.pitch = -0.12f;
      Image part(1280, 360, Col{0.35f, 0.4f, 0.45f, 1});
      std::vector<float> d2;
      for (int i = 0; i < 8; ++i)
        draw_person(part, d2, o, v, {i * 1.15f, 0, 0}, PI, ps[i].up, ps[i].legs, ps[i].weapon, ps[i].skin);
      for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 1280; ++x) img.at(x, row * 360 + y) = part.at(x, y);
    }
    write_file(dir + "/sheet_persons.bmp", bmp_bytes(img));
  }
  {  // run and walk cycles side by side
    Image img(1280, 480, Col{0.35f, 0.4f, 0.45f, 1});
    std::vector<float> depth;
    View v;
    v.target = {0, 1.0f, 0};
    v.distance = 10;
    v.zoom = 3.0f;
    v.yaw = -PI / 2;
    v.pitch = -0.05f;
    const char *legs[] = {"run01", "run02", "run03", "run04", "run05", "run06", "walk01", "walk02", "walk03", "walk04"};
    for (int i = 0; i < 10; ++i)
      draw_person(img, depth, o, v, {0, 0, -3.9f + i * 0.85f}, 0, "up4", legs[i], i < 6 ? 9 : 3, "soldier_green");
    write_file(dir + "/sheet_cycles.bmp", bmp_bytes(img));
  }
  {  // weapons, each at its model scale
    Image img(1280, 720, Col{0.5f, 0.52f, 0.55f, 1});
    std::vector<float> depth;
    View v;
    v.target = {0, 0, 0};
    v.distance = 6;
    v.zoom = 1.6f;
    v.yaw = PI / 2 + 0.35f;
    v.pitch = -0.25f;
    int i = 0;
    for (const WeaponFit &w : weapon_fits) {
      V3 at{0, 1.2f - (i / 6) * 0.8f, -2.5f + (i % 6) * 1.0f};
      const Mesh *m = find_mesh(o, std::string("model/weapon/") + w.mesh + ".x");
      if (m) render_mesh(img, depth, *m, find_img(o, std::string("model/weapon/") + w.texture + ".bmp"), v, at, 0, w.scale * 0.01f);
      ++i;
    }
    write_file(dir + "/sheet_weapons.bmp", bmp_bytes(img));
  }
  {  // objects and the remaining meshes
    Image img(1280, 480, Col{0.5f, 0.52f, 0.55f, 1});
    std::vector<float> depth;
    View v;
    v.target = {0, 0.3f, 0};
    v.distance = 7;
    v.yaw = 0.5f;
    v.pitch = -0.35f;
    const char *objs[][2] = {{"article/can.x", "article/can.bmp"},  {"article/pc.x", "article/pc.bmp"},
                             {"article/pc2.x", "article/pc.bmp"},   {"article/pc3.x", "article/pc.bmp"},
                             {"article/pc_w.x", "article/pc.bmp"},  {"article/pc2_w.x", "article/pc.bmp"},
                             {"article/pc3_w.x", "article/pc.bmp"}, {"article/isu.x", "article/isu.bmp"},
                             {"article/dan.x", "article/dan.bmp"},  {"article/cone.x", "article/cone.bmp"},
                             {"model/bullet.x", "model/bullet.bmp"}};
    for (int i = 0; i < 11; ++i) {
      const Mesh *m = find_mesh(o, objs[i][0]);
      V3 at{-3.3f + (i % 6) * 1.3f, i < 6 ? 0.6f : -0.9f, 0};
      if (m) render_mesh(img, depth, *m, find_img(o, objs[i][1]), v, at, 0, i == 10 ? 3.0f : 0.5f);
    }
    write_file(dir + "/sheet_objects.bmp", bmp_bytes(img));
  }
}

}  // namespace gen

namespace gen {
// Briefing portraits: head and shoulders of a person kind's look, for briefings that
// show who the target, the prisoner or the person to protect is ("target_<skin>").
void gen_briefing(Out &o) {
  struct P { const char *skin, *up; };
  const P ps[] = {{"gs", "up1"},       {"vipman", "up1"},  {"hage", "up0"},     {"islam", "up0"},
                  {"islam2", "up0"},   {"riiman_k", "up1"}, {"soldier_black", "up5"}, {"woman", "up3"},
                  {"robot", "up0"},    {"zombie1", "up0"},  {"riiman", "up0"},   {"soldier0", "up4"}};
  for (const P &p : ps) {
    Image img(256, 256);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        float t = y / 255.0f;
        img.at(x, y) = Col{0.32f - 0.12f * t, 0.36f - 0.12f * t, 0.4f - 0.1f * t, 1};
        if (y % 32 == 0) img.at(x, y) = Col{0.22f, 0.25f, 0.28f, 1};  // height chart lines
      }
    std::vector<float> depth;
    View v;
    v.target = {0, 1.88f, 0};
    v.distance = 1.5f;
    v.zoom = 2.2f;
    v.yaw = 0.3f;
    v.pitch = -0.05f;
    draw_person(img, depth, o, v, {0, 0, 0}, PI + 0.3f, p.up, "leg", 0, p.skin);
    bevel_rect(img, 0, 0, 256, 256, 0.4f, 0.6f);
    o.bmp(std::string("briefing/target_") + p.skin + ".bmp", img);
  }
}
}  // namespace gen
