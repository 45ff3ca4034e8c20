// font.cpp — the bitmap font char.dds: a 16 x 16 grid of 32-pixel cells holding stroke
// drawn ASCII glyphs with a dark outline, and the head-up display pieces (panel frames,
// ammunition symbols, crosshair halves) in the cells the HUD uses.
#include <cstring>
#include <sstream>

#include "out.h"

namespace gen {

// Glyph strokes on a grid 4 wide; capitals from y 0 to the baseline at 6, descenders to 8.
static const char *const GLYPHS[95] = {
    "",                                                                    // space
    "2,0 2,4.2|2,5.6 2,6",                                                 // !
    "1.2,0 1.2,1.6|2.8,0 2.8,1.6",                                         // "
    "1.3,0.5 0.8,5.5|3.2,0.5 2.7,5.5|0,2 4,2|0,4 4,4",                     // #
    "4,1 3,0.3 1,0.3 0,1.3 0,2.2 1,3 3,3 4,3.8 4,4.8 3,5.7 1,5.7 0,5|2,0 2,6.2",  // $
    "0,6 4,0|0.5,0.3 1.2,0.3 1.2,1.5 0.5,1.5 0.5,0.3|2.8,4.5 3.5,4.5 3.5,5.7 2.8,5.7 2.8,4.5",  // %
    "4,6 1,2 1,0.8 1.8,0 2.6,0.8 2.6,1.6 0,4 0,5.2 1,6 2.4,6 4,3.8",      // &
    "2,0 2,1.6",                                                           // '
    "2.8,0 1.6,1.4 1.2,3.2 1.6,5 2.8,6.6",                                // (
    "1.2,0 2.4,1.4 2.8,3.2 2.4,5 1.2,6.6",                                // )
    "2,1 2,5|0.3,2 3.7,4|0.3,4 3.7,2",                                     // *
    "2,1.5 2,5.5|0,3.5 4,3.5",                                             // +
    "2.2,5.4 2.2,6.2 1.5,7.2",                                             // ,
    "0.5,3.5 3.5,3.5",                                                     // -
    "2,5.5 2,6",                                                           // .
    "0.3,6.6 3.7,0",                                                       // /
    "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|0.3,5.2 3.7,0.8",                 // 0
    "0.8,1.2 2.2,0 2.2,6|0.8,6 3.6,6",                                     // 1
    "0,1 1,0 3,0 4,1 4,2.3 0,6 4,6",                                       // 2
    "0,0.6 1,0 3,0 4,1 4,2 3,3 1.5,3|3,3 4,4 4,5 3,6 1,6 0,5.4",           // 3
    "3,6 3,0 0,4.2 4,4.2",                                                 // 4
    "4,0 0.3,0 0,2.8 3,2.6 4,3.6 4,5 3,6 1,6 0,5.3",                       // 5
    "3.6,0.3 2.5,0 1.2,0 0,1.5 0,5 1,6 3,6 4,5 4,3.8 3,2.8 1,2.8 0,3.8",   // 6
    "0,0 4,0 1.5,6",                                                       // 7
    "1,3 0.2,2.2 0.2,0.9 1,0 3,0 3.8,0.9 3.8,2.2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3",  // 8
    "4,2.2 3,3.2 1,3.2 0,2.2 0,1 1,0 3,0 4,1 4,4.5 2.8,6 1.4,6 0.4,5.6",   // 9
    "2,1.8 2,2.3|2,5.5 2,6",                                               // :
    "2,1.8 2,2.3|2.2,5.4 2.2,6.2 1.5,7.2",                                 // ;
    "3.6,0.8 0.4,3 3.6,5.2",                                               // <
    "0.3,2.3 3.7,2.3|0.3,4.3 3.7,4.3",                                     // =
    "0.4,0.8 3.6,3 0.4,5.2",                                               // >
    "0,1 1,0 3,0 4,1 4,2 2,3.3 2,4.2|2,5.6 2,6",                           // ?
    "3,4 3,2 1.8,2 1.2,3 1.6,4 3,4 4,3.5 4,1 3,0 1,0 0,1 0,5 1,6 3.5,6",   // @
    "0,6 2,0 4,6|0.7,4 3.3,4",                                             // A
    "0,0 0,6 3,6 4,5 4,4 3,3 0,3|0,0 2.8,0 3.8,0.8 3.8,2.2 3,3",           // B
    "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5",                                     // C
    "0,0 0,6 2.5,6 4,4.5 4,1.5 2.5,0 0,0",                                 // D
    "4,0 0,0 0,6 4,6|0,3 3,3",                                             // E
    "4,0 0,0 0,6|0,3 3,3",                                                 // F
    "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.2 2.2,3.2",                       // G
    "0,0 0,6|4,0 4,6|0,3 4,3",                                             // H
    "1,0 3,0|2,0 2,6|1,6 3,6",                                             // I
    "1.5,0 4,0|3,0 3,5 2,6 1,6 0,5",                                       // J
    "0,0 0,6|4,0 0,3.6|1.3,2.8 4,6",                                       // K
    "0,0 0,6 4,6",                                                         // L
    "0,6 0,0 2,3.5 4,0 4,6",                                               // M
    "0,6 0,0 4,6 4,0",                                                     // N
    "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0",                                 // O
    "0,6 0,0 3,0 4,1 4,2.2 3,3.2 0,3.2",                                   // P
    "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|2.4,4.4 3.8,6.4",                 // Q
    "0,6 0,0 3,0 4,1 4,2.2 3,3.2 0,3.2|2,3.2 4,6",                         // R
    "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5",                     // S
    "0,0 4,0|2,0 2,6",                                                     // T
    "0,0 0,5 1,6 3,6 4,5 4,0",                                             // U
    "0,0 2,6 4,0",                                                         // V
    "0,0 1,6 2,2.5 3,6 4,0",                                               // W
    "0,0 4,6|4,0 0,6",                                                     // X
    "0,0 2,3 4,0|2,3 2,6",                                                 // Y
    "0,0 4,0 0,6 4,6",                                                     // Z
    "3,0 1.5,0 1.5,6.6 3,6.6",                                             // [
    "0.3,0 3.7,6.6",                                                       // backslash
    "1,0 2.5,0 2.5,6.6 1,6.6",                                             // ]
    "0.5,2 2,0 3.5,2",                                                     // ^
    "0,7 4,7",                                                             // _
    "1.3,0 2.5,1.2",                                                       // `
    "0.5,2 3,2 4,3 4,6|4,3.6 1,3.6 0,4.4 0,5.2 1,6 3,6 4,5",               // a
    "0,0 0,6|0,3 1,2 3,2 4,3 4,5 3,6 1,6 0,5",                             // b
    "4,2.6 3,2 1,2 0,3 0,5 1,6 3,6 4,5.4",                                 // c
    "4,0 4,6|4,3 3,2 1,2 0,3 0,5 1,6 3,6 4,5",                             // d
    "0,4 4,4 4,3 3,2 1,2 0,3 0,5 1,6 3.4,6",                               // e
    "3.8,0.4 3,0 2,0 1.4,0.8 1.4,6|0.2,2.2 3.2,2.2",                       // f
    "4,2 4,7 3,8 1,8 0.3,7.5|4,3 3,2 1,2 0,3 0,4.5 1,5.5 3,5.5 4,4.5",     // g
    "0,0 0,6|0,3 1,2 3,2 4,3 4,6",                                         // h
    "2,2.2 2,6|2,0.4 2,0.9",                                               // i
    "2.6,2.2 2.6,7 1.8,8 0.6,8|2.6,0.4 2.6,0.9",                           // j
    "0.3,0 0.3,6|3.6,2 0.3,4.4|1.5,3.6 3.8,6",                             // k
    "1.2,0 2,0 2,5.3 2.7,6 3.4,6",                                         // l
    "0,6 0,2|0,2.8 0.6,2 1.4,2 2,2.8 2,6|2,2.8 2.6,2 3.4,2 4,2.8 4,6",     // m
    "0,6 0,2|0,3 1,2 3,2 4,3 4,6",                                         // n
    "1,2 3,2 4,3 4,5 3,6 1,6 0,5 0,3 1,2",                                 // o
    "0,2 0,8|0,3 1,2 3,2 4,3 4,5 3,6 1,6 0,5",                             // p
    "4,2 4,8|4,3 3,2 1,2 0,3 0,5 1,6 3,6 4,5",                             // q
    "0.5,2 0.5,6|0.5,3.4 1.7,2.2 3.5,2.2",                                 // r
    "4,2.6 3,2 1,2 0,2.8 1,3.8 3,4.2 4,5 3,6 1,6 0,5.4",                   // s
    "1.4,0.6 1.4,5.2 2.2,6 3.4,6|0.2,2.2 3.4,2.2",                         // t
    "0,2 0,5 1,6 3,6 4,5|4,2 4,6",                                         // u
    "0,2 2,6 4,2",                                                         // v
    "0,2 1,6 2,3.2 3,6 4,2",                                               // w
    "0,2 4,6|4,2 0,6",                                                     // x
    "0,2 2,6|4,2 1.3,8 0.3,8",                                             // y
    "0,2 4,2 0,6 4,6",                                                     // z
    "3,0 2.2,0.5 2.2,2.7 1.2,3.3 2.2,3.9 2.2,6.1 3,6.6",                   // {
    "2,0 2,6.6",                                                           // |
    "1,0 1.8,0.5 1.8,2.7 2.8,3.3 1.8,3.9 1.8,6.1 1,6.6",                   // }
    "0.3,3.5 1.2,2.8 2.8,3.6 3.7,2.9",                                     // ~
};

const char *glyph_strokes(int c) { return (c >= 32 && c < 127) ? GLYPHS[c - 32] : ""; }

// Draws glyph c with its top-left grid corner at (ox, oy), grid unit `unit` pixels, in
// a colour, with line width w. Returns nothing; used by the font and the title.
void draw_glyph_strokes(Image &im, int c, float ox, float oy, float unit_x, float unit_y, float w, Col col) {
  std::stringstream ss(glyph_strokes(c));
  std::string stroke;
  while (std::getline(ss, stroke, '|')) {
    std::stringstream ps(stroke);
    std::string pt;
    float px = 0, py = 0;
    bool first = true;
    while (ps >> pt) {
      float x = std::stof(pt.substr(0, pt.find(','))), y = std::stof(pt.substr(pt.find(',') + 1));
      float sx = ox + x * unit_x, sy = oy + y * unit_y;
      if (first) draw_disc(im, sx, sy, w * 0.5f, col);
      else draw_line_aa(im, px, py, sx, sy, w, col);
      px = sx, py = sy, first = false;
    }
  }
}

namespace {

const int CELL = 32;

void glyph_cell(Image &im, int c) {
  int cx = (c % 16) * CELL, cy = (c / 16) * CELL;
  // drawn at 4x and reduced, for smooth edges; outline first, then the white strokes
  Image big(CELL * 4, CELL * 4, Col{0, 0, 0, 0});
  // the glyph and its outline keep a pixel clear of the cell's edge, so filtering never
  // pulls a neighbour's strokes into the cell
  float unit_x = 4.6f * 4, unit_y = 3.0f * 4, ox = (CELL * 4 - 4 * unit_x) * 0.5f, oy = 3.6f * 4;
  draw_glyph_strokes(big, c, ox, oy, unit_x, unit_y, 3.2f * 4 + 2.0f * 4, Col{0, 0, 0, 0.85f});
  draw_glyph_strokes(big, c, ox, oy, unit_x, unit_y, 3.2f * 4, Col{1, 1, 1, 1});
  Image small = downscale(big, 4);
  for (int y = 0; y < CELL; ++y)
    for (int x = 0; x < CELL; ++x) im.at(cx + x, cy + y) = small.at(x, y);
}

// HUD panels: a dark translucent fill with a light border 3 pixels in from the panel's
// outer edge; `edges` says which sides of this cell are outer sides (1 left, 2 top,
// 4 right, 8 bottom). `field` adds the inset status field (1 left end, 2 middle, 4 right
// end) in the top (row 0) or bottom (row 1) cell of a two-cell panel.
void panel_cell(Image &im, int c, int edges, int field, int row) {
  int cx = (c % 16) * CELL, cy = (c / 16) * CELL;
  const Col fill{0.12f, 0.16f, 0.2f, 0.62f}, line{0.78f, 0.84f, 0.9f, 1}, field_fill{0.03f, 0.05f, 0.07f, 0.8f};
  for (int y = 0; y < CELL; ++y)
    for (int x = 0; x < CELL; ++x) {
      Col col = fill;
      float g = 0.9f + 0.2f * (1 - float(y) / CELL) * (row == 0 ? 1 : 0.4f);  // soft top light
      col = Col{col.r * g, col.g * g, col.b * g, col.a};
      bool outside = ((edges & 1) && x < 3) || ((edges & 2) && y < 3) || ((edges & 4) && x > CELL - 4) ||
                     ((edges & 8) && y > CELL - 4);
      // cut corners
      if ((edges & 3) == 3 && x + y < 9) outside = true;
      if ((edges & 6) == 6 && (CELL - 1 - x) + y < 9) outside = true;
      if ((edges & 9) == 9 && x + (CELL - 1 - y) < 9) outside = true;
      if ((edges & 12) == 12 && (CELL - 1 - x) + (CELL - 1 - y) < 9) outside = true;
      bool border = ((edges & 1) && x >= 3 && x < 5) || ((edges & 2) && y >= 3 && y < 5) ||
                    ((edges & 4) && x <= CELL - 4 && x > CELL - 6) || ((edges & 8) && y <= CELL - 4 && y > CELL - 6);
      if ((edges & 3) == 3 && x + y >= 9 && x + y < 11) border = true;
      if ((edges & 6) == 6 && (CELL - 1 - x) + y >= 9 && (CELL - 1 - x) + y < 11) border = true;
      if ((edges & 9) == 9 && x + (CELL - 1 - y) >= 9 && x + (CELL - 1 - y) < 11) border = true;
      if ((edges & 12) == 12 && (CELL - 1 - x) + (CELL - 1 - y) >= 9 && (CELL - 1 - x) + (CELL - 1 - y) < 11) border = true;
      if (field) {
        int fx0 = (field & 1) ? 6 : 0, fx1 = (field & 4) ? CELL - 6 : CELL;
        int fy0 = row == 0 ? 9 : 0, fy1 = row == 0 ? CELL : CELL - 9;
        if (x >= fx0 && x < fx1 && y >= fy0 && y < fy1) {
          col = field_fill;
          bool fb = (x == fx0 && (field & 1)) || (x == fx1 - 1 && (field & 4)) || (row == 0 && y == fy0) ||
                    (row == 1 && y == fy1 - 1);
          if (fb) col = Col{0.5f, 0.56f, 0.62f, 1};
        }
      }
      if (border) col = line;
      if (outside) col = Col{0, 0, 0, 0};
      im.at(cx + x, cy + y) = col;
    }
}

void symbol_cell(Image &im, int c, void (*draw)(Image &)) {
  Image big(CELL * 4, CELL * 4, Col{0, 0, 0, 0});
  draw(big);
  Image small = downscale(big, 4);
  int cx = (c % 16) * CELL, cy = (c / 16) * CELL;
  for (int y = 0; y < CELL; ++y)
    for (int x = 0; x < CELL; ++x) im.at(cx + x, cy + y) = small.at(x, y);
}

void fill_poly4(Image &im, V3 a, V3 b, V3 c, V3 d, Col col) {  // convex quad, x/y only
  V3 p[4] = {a, b, c, d};
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) {
      bool in = true;
      float sgn = 0;
      for (int i = 0; i < 4; ++i) {
        V3 e = p[(i + 1) % 4] - p[i];
        float cr = e.x * (y + 0.5f - p[i].y) - e.y * (x + 0.5f - p[i].x);
        if (sgn == 0) sgn = cr;
        else if (cr * sgn < 0) in = false;
      }
      if (in) blend_px(im, x, y, col, 1);
    }
}

void draw_magazine(Image &im) {  // a curved rifle magazine, outlined
  Col dark{0, 0, 0, 0.85f}, white{1, 1, 1, 1};
  fill_poly4(im, {34, 10, 0}, {84, 10, 0}, {100, 118, 0}, {58, 122, 0}, dark);
  fill_poly4(im, {42, 18, 0}, {76, 18, 0}, {90, 110, 0}, {64, 113, 0}, white);
  for (int i = 0; i < 4; ++i) draw_line_aa(im, 48 + i * 4.0f, 40 + i * 20.0f, 78 + i * 3.0f, 38 + i * 20.0f, 5, Col{0.2f, 0.2f, 0.2f, 1});
}

void draw_rounds(Image &im) {  // three cartridges side by side
  for (int i = 0; i < 3; ++i) {
    float x = 24 + i * 30.0f;
    Col dark{0, 0, 0, 0.85f}, white{1, 1, 1, 1};
    fill_poly4(im, {x - 12, 44, 0}, {x + 12, 44, 0}, {x + 12, 118, 0}, {x - 12, 118, 0}, dark);
    fill_poly4(im, {x - 8, 50, 0}, {x + 8, 50, 0}, {x + 8, 112, 0}, {x - 8, 112, 0}, white);
    fill_poly4(im, {x - 9, 48, 0}, {x - 4, 14, 0}, {x + 4, 14, 0}, {x + 9, 48, 0}, dark);
    fill_poly4(im, {x - 6, 46, 0}, {x - 2, 20, 0}, {x + 2, 20, 0}, {x + 6, 46, 0}, white);
  }
}

void draw_cross_left(Image &im) {  // a bracket in the left half, open to the right
  Col c{1, 1, 1, 1};
  draw_line_aa(im, 44, 18, 14, 64, 9, c);
  draw_line_aa(im, 14, 64, 44, 110, 9, c);
  draw_line_aa(im, 4, 64, 50, 64, 7, c);
}
void draw_cross_right(Image &im) {
  Col c{1, 1, 1, 1};
  draw_line_aa(im, 84, 18, 114, 64, 9, c);
  draw_line_aa(im, 114, 64, 84, 110, 9, c);
  draw_line_aa(im, 78, 64, 124, 64, 7, c);
}

}  // namespace

Image make_font() {
  Image im(16 * CELL, 16 * CELL, Col{0, 0, 0, 0});
  for (int c = 33; c < 127; ++c) glyph_cell(im, c);
  // right panel, three rows of eight: B0 B1.. B2 / C0 C1.. C2 / D0 D1.. D2
  panel_cell(im, 0xB0, 1 | 2, 0, 0), panel_cell(im, 0xB1, 2, 0, 0), panel_cell(im, 0xB2, 2 | 4, 0, 0);
  panel_cell(im, 0xC0, 1, 0, 0), panel_cell(im, 0xC1, 0, 0, 0), panel_cell(im, 0xC2, 4, 0, 0);
  panel_cell(im, 0xD0, 1 | 8, 0, 1), panel_cell(im, 0xD1, 8, 0, 1), panel_cell(im, 0xD2, 4 | 8, 0, 1);
  // left panels, two rows: B3 B4.. B5 / C3 C4.. C5, and the wider one with its status field
  panel_cell(im, 0xB3, 1 | 2, 0, 0), panel_cell(im, 0xB4, 2, 0, 0), panel_cell(im, 0xB5, 2 | 4, 0, 0);
  panel_cell(im, 0xC3, 1 | 8, 0, 1), panel_cell(im, 0xC4, 8, 0, 1), panel_cell(im, 0xC5, 4 | 8, 0, 1);
  panel_cell(im, 0xB6, 2, 1, 0), panel_cell(im, 0xB7, 2, 2, 0), panel_cell(im, 0xB8, 2, 4, 0), panel_cell(im, 0xB9, 2 | 4, 0, 0);
  panel_cell(im, 0xC6, 8, 1, 1), panel_cell(im, 0xC7, 8, 2, 1), panel_cell(im, 0xC8, 8, 4, 1), panel_cell(im, 0xC9, 4 | 8, 0, 1);
  symbol_cell(im, 0xBB, draw_magazine);
  symbol_cell(im, 0xBA, draw_rounds);
  symbol_cell(im, 0xBD, draw_cross_left);
  symbol_cell(im, 0xBE, draw_cross_right);
  return im;
}

}  // namespace gen
