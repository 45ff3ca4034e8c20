#include "render/hud.h"

#include <cstdio>

#include "base/modes.h"
#include "base/settings.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "gfx/gfx.h"
#include "player/camera.h"
#include "render/text.h"
#include "resources/resources.h"

namespace {

uint32_t argb(int alpha, int red, int green, int blue) {
  return (uint32_t)(alpha & 255) << 24 | (uint32_t)(red & 255) << 16 | (uint32_t)(green & 255) << 8 |
         (uint32_t)(blue & 255);
}

const uint32_t WHITE = 0xFFFFFFFF;
const uint32_t BLACK = 0xFF000000;

// The panel pieces are cells of the font picture, one line of glyphs each.
struct PanelLine {
  const char *bytes;
  float x, y;
};
const PanelLine panel_lines[7] = {
  {"\xB0\xB1\xB1\xB1\xB1\xB1\xB1\xB2", 385, 382},      // right panel, line 1
  {"\xC0\xC1\xC1\xC1\xC1\xC1\xC1\xC2", 385, 414},      // right panel, line 2
  {"\xD0\xD1\xD1\xD1\xD1\xD1\xD1\xD2", 385, 446},      // right panel, line 3
  {"\xB3\xB4\xB4\xB4\xB4\xB4\xB4\xB5", 15, 375},       // left panel, line 1
  {"\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC5", 15, 407},       // left panel, line 2
  {"\xB3\xB4\xB4\xB6\xB7\xB7\xB7\xB8\xB9", 15, 425},   // left panel, line 3
  {"\xC3\xC4\xC4\xC6\xC7\xC7\xC7\xC8\xC9", 15, 457},   // left panel, line 4
};

enum { GLYPH_CROSS_LEFT = 0xBD, GLYPH_CROSS_RIGHT = 0xBE };

const char *status_word(int health) {
  if (health >= 80) return "Fine";
  if (health >= 40) return "Caution";
  if (health >= 1) return "Danger";
  return "Dead";
}

// The weapon id of a slot; a record that names no row of the weapon table holds nothing.
int weapon_of(const Human &h, int slot) {
  if (slot != 0 && slot != 1) return 0;
  int w = h.weapon[slot];
  return w >= 0 && w < WEAPON_COUNT ? w : 0;
}

void draw_panels(const Human &h, int w, uint32_t health) {
  for (const PanelLine &line : panel_lines)
    draw_text(line.bytes, TEXTURE_FONT, line.x, line.y, 32, 32, argb(150, 255, 255, 255));

  // The magazine symbol, the rounds in it, then the spare symbol and the spare rounds.
  int slot = h.slot == 1 ? 1 : 0;
  char ammo[32];
  snprintf(ammo, sizeof ammo, "\xBB%d \xBA%d", (int)h.mag[slot], (int)h.spare[slot]);
  draw_text(ammo, TEXTURE_FONT, 23, 385, 24, 24, WHITE);

  draw_text("State", TEXTURE_FONT, 23, 435, 18, 24, health);
  draw_text_centred(status_word(h.health), TEXTURE_FONT, 120, 270, 435, 18, 24, health);
  draw_text(weapon_names[w], TEXTURE_FONT, 394, 386, 16, 20, WHITE);
}

void draw_frame_lines(int w, uint32_t health) {
  uint32_t edge = (health & 0x00FFFFFF) | argb(160, 0, 0, 0);
  draw_line(0, 0, 639, 0, edge);
  draw_line(0, 479, 639, 479, edge);
  draw_line(0, 0, 0, 479, edge);
  draw_line(639, 0, 639, 479, edge);
  fill_rect(8, 448, 228, 474, 10, 10, 10, 60);
  draw_text(weapon_names[w], TEXTURE_FONT, 10, 450, 18, 22, WHITE);
}

void draw_banner(int state) {
  const char *text = state == HUMAN_RELOADING ? "Reloading" : state == HUMAN_SWITCHING ? "Changing" : nullptr;
  if (!text) return;
  draw_text_centred(text, TEXTURE_FONT, 0, 646, 303, 32, 32, argb(120, 0, 0, 0));
  draw_text_centred(text, TEXTURE_FONT, 0, 640, 300, 32, 32, WHITE);
}

void draw_speed_warning() {
  if (fps >= 30) return;
  // The figure is a share of 34 frames a second, the loop's real rate with 30 ms frames.
  char text[48];
  snprintf(text, sizeof text, "PROCESSING SPEED %d%%", (int)((float)fps * 2.941176f));
  draw_text_right(text, TEXTURE_FONT, 635, 5, 14, 18, argb(200, 255, 0, 255));
}

void draw_sniper_reticle() {
  draw_line(0, 240, 640, 240, BLACK);
  draw_line(320, 0, 320, 480, BLACK);
  fill_rect(0, 239, 640, 242, 0, 0, 0, 60);
  fill_rect(319, 0, 322, 480, 0, 0, 0, 60);
}

void draw_scope_reticle() {
  draw_line(316, 240, 270, 240, BLACK);
  draw_line(320, 236, 320, 190, BLACK);
  draw_line(324, 240, 370, 240, BLACK);
  draw_line(320, 244, 320, 290, BLACK);
  fill_rect(270, 239, 370, 242, 0, 0, 0, 60);
  fill_rect(319, 190, 322, 290, 0, 0, 0, 60);
}

// s is the gap: how far the spread stands above the weapon's best.
void draw_crosshair(int s) {
  const float g = (float)s;
  if (settings.crosshair_style == 0) {
    set_texture_slot(TEXTURE_FONT);
    draw_glyph(GLYPH_CROSS_LEFT, 305 - g, 225, 32, 32, argb(80, 255, 255, 255));
    draw_glyph(GLYPH_CROSS_RIGHT, 304 + g, 225, 32, 32, argb(80, 255, 255, 255));
    uint32_t red = argb(255, 255, 0, 0);
    draw_line(317, 240, 306, 240, red);
    draw_line(320, 237, 320, 226, red);
    draw_line(323, 240, 334, 240, red);
    draw_line(320, 243, 320, 254, red);
  } else if (settings.crosshair_style == 1) {
    draw_line(316, 244, 325, 244, argb(255, 255, 0, 0));
    draw_line(320, 240, 320, 244, argb(140, 255, 0, 0));
    if (7 * s < 255) {
      // A gap below the weapon's best (a hit can set the spread under it for a frame)
      // would take the alpha past 255; the side lines are then simply opaque.
      int alpha = 255 - 7 * s;
      if (alpha > 255) alpha = 255;
      float top = (float)(236 - s / 2), bottom = (float)(244 + s / 2);
      draw_line(316 - g, top, 316 - g, bottom, argb(alpha, 255, 0, 0));
      draw_line(324 + g, top, 324 + g, bottom, argb(alpha, 255, 0, 0));
    }
    draw_line(335, 255, 340, 260, argb(180, 255, 0, 0));
    draw_line(305, 255, 300, 260, argb(180, 255, 0, 0));
  }
}

void draw_reticle(const Human &h, int w) {
  const WeaponSpec &spec = weapon_specs[w];
  if (spec.scope == 2) {
    if (zoom_on) draw_sniper_reticle();
    return;
  }
  if (spec.scope == 1 && zoom_on) {
    draw_scope_reticle();
    return;
  }
  if (spec.mag_size > 0) draw_crosshair((int)h.aim_spread + (int)h.move_spread - (int)spec.spread_min);
}

// The carried weapons in a view of their own: the other one small, lying on its side at
// the lower right, and the one in hand turning slowly in front of it.
void draw_weapon_view(const Human &h, int w) {
  gfx_set_vertex_format(GFX_FORMAT_PDT);
  gfx_clear(GFX_CLEAR_ZBUFFER, 0, 1.0f);
  GfxMatrix view, projection;
  const GfxVec3 eye = {0, 0, 0}, at = {0, 0, 1}, up = {0, 1, 0};
  gfx_matrix_look_at_lh(&view, &eye, &at, &up);
  gfx_matrix_perspective_fov_lh(&projection, 1.0471976f, 1.3333334f, 0.1f, 10.0f);
  gfx_set_transform(GFX_VIEW, &view);
  gfx_set_transform(GFX_PROJECTION, &projection);

  int other = weapon_of(h, h.slot == 1 ? 0 : 1);
  if (other != 0) {
    const WeaponSpec &o = weapon_specs[other];
    draw_mesh(1.5f, -1.3f, 2.5f, 0.0f, 1.5707964f, 0.0f, (float)o.model_scale * 0.005f, o.model_texture,
              o.model_mesh);
  }
  gfx_clear(GFX_CLEAR_ZBUFFER, 0, 1.0f);
  if (w != 0) {
    const WeaponSpec &s = weapon_specs[w];
    // A full turn every 180 frames.
    float yaw = (float)(frame_counter % 180) * 2.0f * 0.01745329f;
    draw_mesh(1.1f, -1.2f, 2.5f, 0.0f, yaw, 0.0f, (float)s.model_scale * 0.01f, s.model_texture, s.model_mesh);
  }
  gfx_set_vertex_format(GFX_FORMAT_SCREEN);
}

}  // namespace

uint32_t health_colour(int health) {
  // The factor is the single-precision 5.1 and the product is truncated unrounded, so
  // 20 gives 101 (20 x 5.0999999) rather than 102.
  const double factor = 5.1f;
  if (health >= 100) return argb(255, 0, 255, 0);
  if (health >= 50) return argb(255, (int)((double)(100 - health) * factor), 255, 0);
  if (health >= 1) return argb(255, 255, (int)((double)health * factor), 0);
  return argb(255, 255, 0, 0);
}

void draw_hud() {
  const bool has_player = player_index >= 0 && player_index < HUMAN_COUNT;
  if (has_player) {
    const Human &h = humans[player_index];
    int w = weapon_of(h, h.slot);
    uint32_t health = health_colour(h.health);
    if (hud_style == 0) draw_panels(h, w, health);
    else if (hud_style == 1) draw_frame_lines(w, health);
    draw_banner(h.state);
    draw_speed_warning();
    if (first_person_view == 1) draw_reticle(h, w);
    if (hud_style == 0) draw_weapon_view(h, w);
  } else {
    // Without a player there is nothing of a person to show; the warning still stands.
    draw_speed_warning();
  }
  draw_message();
}
