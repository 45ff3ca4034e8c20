// hud_calls.h — reads the recorded draws of gfx_null back as what a person would see:
// texts of the bitmap font (bytes recovered from the glyph cells), filled and textured
// rectangles, lines, meshes and system-font texts, each with its place in the order.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "gfx/null/gfx_null.h"

namespace drawn {

struct Text {
  std::string text;
  float x, y, w, h;  // first glyph's corner and the cell size
  uint32_t colour;
  int seq;           // index of the first glyph's call
};
struct Rect {
  float x1, y1, x2, y2;
  uint32_t colour;
  int texture;
  int seq;
};
struct Line {
  float x1, y1, x2, y2;
  uint32_t colour;
  int seq;
};

struct Log {
  std::vector<Text> texts;
  std::vector<Rect> rects;
  std::vector<Line> lines;
  std::vector<const GfxNullCall *> meshes, system_texts, clears;

  const Text *find(const std::string &s) const {
    for (const Text &t : texts)
      if (t.text == s) return &t;
    return nullptr;
  }
  int count(const std::string &s) const {
    int n = 0;
    for (const Text &t : texts) n += t.text == s;
    return n;
  }
  const Line *line(float x1, float y1, float x2, float y2) const {
    for (const Line &l : lines)
      if (l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2) return &l;
    return nullptr;
  }
  const Rect *rect(float x1, float y1, float x2, float y2) const {
    for (const Rect &r : rects)
      if (r.x1 == x1 && r.y1 == y1 && r.x2 == x2 && r.y2 == y2) return &r;
    return nullptr;
  }
};

inline bool near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// font_texture: the handle set for the font slot, so that glyphs tell from pictures.
inline Log read(int font_texture) {
  Log log;
  const std::vector<GfxNullCall> &calls = gfx_null_calls();
  for (size_t i = 0; i < calls.size(); i++) {
    const GfxNullCall &c = calls[i];
    const int seq = (int)i;
    if (c.kind == GFX_CALL_SUBSET) log.meshes.push_back(&c);
    if (c.kind == GFX_CALL_TEXT) log.system_texts.push_back(&c);
    if (c.kind == GFX_CALL_CLEAR) log.clears.push_back(&c);
    if (c.kind != GFX_CALL_UP) continue;
    const std::vector<GfxVertexScreen> &v = c.screen;
    if (c.primitive == GFX_LINE_STRIP && v.size() == 2) {
      log.lines.push_back({v[0].x, v[0].y, v[1].x, v[1].y, v[0].diffuse, seq});
      continue;
    }
    if (c.primitive != GFX_TRIANGLE_FAN || v.size() != 4) continue;
    bool whole_picture = v[3].u == 0.0f && v[3].v == 0.0f && v[1].u == 1.0f && v[1].v == 1.0f;
    if (whole_picture || c.texture != font_texture) {
      log.rects.push_back({v[3].x, v[3].y, v[1].x, v[1].y, v[0].diffuse, c.texture, seq});
      continue;
    }
    int column = (int)std::lround((v[3].u - 0.0005f) * 16.0f), row = (int)std::lround((v[3].v - 0.0005f) * 16.0f);
    char byte = (char)(row * 16 + column);
    float x = v[3].x, y = v[3].y, w = v[0].x - v[3].x, h = v[1].y - v[0].y;
    Text *last = log.texts.empty() ? nullptr : &log.texts.back();
    bool goes_on = last && last->colour == v[0].diffuse && near(last->y, y) && near(last->w, w) &&
                   near(last->h, h) && near(last->x + last->w * (float)last->text.size(), x) &&
                   last->seq + (int)last->text.size() == seq;
    if (goes_on) last->text += byte;
    else log.texts.push_back({std::string(1, byte), x, y, w, h, v[0].diffuse, seq});
  }
  return log;
}

inline int alpha(uint32_t c) { return (int)(c >> 24); }
inline uint32_t rgb(uint32_t c) { return c & 0xFFFFFF; }

}  // namespace drawn
