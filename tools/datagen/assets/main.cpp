// datagen — writes the game's models, textures, font, pictures and sounds into a vond
// folder. Usage: datagen VOND_DIR [--sheets DIR], or datagen --icons DIR for the
// desktop icons.
// The output depends on nothing but this program: two runs write the same bytes.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "out.h"

namespace gen {
void Out::put(const std::string &rel, const std::string &data) {
  if (!write_file(root + "/" + rel, data)) {
    std::fprintf(stderr, "datagen: cannot write %s/%s\n", root.c_str(), rel.c_str());
    ok = false;
  }
  bytes += data.size();
  ++files;
}
void Out::x(const std::string &rel, const Mesh &m) {
  std::string name = rel.substr(rel.find_last_of('/') + 1);
  name = name.substr(0, name.find('.'));
  put(rel, x_bytes(m, ("mesh_" + name).c_str()));
  meshes[rel] = m;
}
void Out::bmp(const std::string &rel, const Image &im) {
  put(rel, bmp_bytes(im));
  images[rel] = im;
}
void Out::dds(const std::string &rel, const Image &im) {
  put(rel, dds_bytes(im));
  images[rel] = im;
}
void Out::wav(const std::string &rel, const std::vector<float> &s, int rate) { put(rel, wav_bytes(s, rate)); }
}  // namespace gen

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: datagen VOND_DIR [--sheets DIR]\n");
    return 2;
  }
  if (std::strcmp(argv[1], "--icons") == 0) {
    if (argc != 3) {
      std::fprintf(stderr, "usage: datagen --icons DIR\n");
      return 2;
    }
    return gen::write_icons(argv[2]) ? 0 : 1;
  }
  auto t0 = std::chrono::steady_clock::now();
  gen::Out o;
  o.root = argv[1];
  gen::gen_persons(o);
  gen::gen_skins(o);
  gen::gen_weapons(o);
  gen::gen_objects(o);
  gen::gen_effects(o);
  gen::gen_sky(o);
  gen::gen_yard(o);
  gen::gen_map_textures(o);
  gen::gen_sounds(o);
  gen::gen_briefing(o);
  if (argc >= 4 && std::strcmp(argv[2], "--sheets") == 0) gen::draw_contact_sheets(o, argv[3]);
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("datagen: %d files, %.1f MB in %s (%.2f s)\n", o.files, o.bytes / 1048576.0, o.root.c_str(), secs);
  return o.ok ? 0 : 1;
}
