// objects.cpp — the breakable objects (drawn at half size, origin at the middle so that
// the bottom sits at the kind's size below it), the bullet streak and the sky dome.
#include "out.h"
#include "shapes.h"

namespace gen {
namespace {

// This maps a pixel rectangle of a 128 x 128 texture to UVs, pulled in half a pixel at each edge
// so that sampling stays inside the rectangle.
UV px(float x0, float y0, float x1, float y1) { return uvpx(x0 + 0.5f, y0 + 0.5f, x1 - 0.5f, y1 - 0.5f, 128); }

// object heights: the kind's size in hundredths, doubled for the half-size drawing
float bottom_of(int size) { return -size * 0.02f; }

// With b = -0.2, the rings run from the top at y 0.2 down to the bottom. Rings 0.02 in from each
// end have a radius of 0.17 rather than 0.15, forming the rims. The side uses the texture's upper
// 128 x 96 area and the caps use the 32 x 32 corner below it.
Mesh can() {
  Mesh m;
  float b = bottom_of(10);
  Frame f = frame_rot_y(-PI / 2);
  add_tube(m, {Ring{{0, -b, 0}, f, 0.15f, 0.15f}, Ring{{0, -b - 0.02f, 0}, f, 0.17f, 0.17f},
               Ring{{0, b + 0.02f, 0}, f, 0.17f, 0.17f}, Ring{{0, b, 0}, f, 0.15f, 0.15f}},
           12, px(0, 0, 128, 96), px(0, 96, 32, 128));
  return m;
}

// These five regions match where pc_tex paints the case, the screen, the vents, the keys and the
// front panel.
const UV CASE = px(0, 0, 64, 64), SCREEN = px(64, 0, 128, 48), FRONT = px(0, 64, 64, 128), VENT = px(64, 48, 128, 80),
         KEYS = px(64, 80, 128, 128);

// The monitor is built from a flat base, a short neck and a cabinet of width w whose third face
// shows the vent and sixth face the screen. A smaller box is pushed w / 2 toward +z behind the
// cabinet.
void monitor(Mesh &m, float y0, float z, float w) {
  add_aabb(m, {-0.22f, y0, z - 0.2f}, {0.22f, y0 + 0.05f, z + 0.2f}, CASE);
  add_aabb(m, {-0.06f, y0 + 0.05f, z - 0.05f}, {0.06f, y0 + 0.12f, z + 0.05f}, CASE);
  UV faces[6] = {CASE, CASE, VENT, CASE, CASE, SCREEN};
  add_box(m, {0, y0 + 0.12f + w * 0.4f, z}, Frame{}, {w * 0.5f, w * 0.4f, w * 0.35f}, faces);
  add_box(m, {0, y0 + 0.12f + w * 0.38f, z + w * 0.5f}, Frame{}, {w * 0.32f, w * 0.28f, w * 0.18f}, CASE);
}
// The box is centred at half its height above y0, so its base sits on y0 for any h.
void tower(Mesh &m, float y0, float x, float h) {
  UV faces[6] = {VENT, CASE, CASE, CASE, CASE, FRONT};
  add_box(m, {x, y0 + h * 0.5f, 0}, Frame{}, {0.2f, h * 0.5f, 0.45f}, faces);
}
void keyboard(Mesh &m, float y0, float z) {
  UV faces[6] = {CASE, CASE, KEYS, CASE, CASE, CASE};
  // The keyboard box is tilted 0.08 about x.
  add_box(m, {0, y0 + 0.03f, z}, frame_rot_x(0.08f), {0.4f, 0.03f, 0.14f}, faces);
}

// The variants 0..5 follow the name order in gen_objects. With b = -0.58, every part is placed
// from the bottom up, and the default branch covers 5 and any higher number.
Mesh pc(int variant) {
  Mesh m;
  float b = bottom_of(29);
  switch (variant) {
    case 0: monitor(m, b, 0, 0.9f); break;            // a CRT monitor
    case 1: tower(m, b, 0, 1.1f); break;               // a tower case
    case 2: {                                          // a rack server
      UV faces[6] = {VENT, VENT, CASE, CASE, VENT, FRONT};
      add_box(m, {0, b + 0.55f, 0}, Frame{}, {0.45f, 0.55f, 0.4f}, faces);
      break;
    }
    // The comma operator lets several parts share one case line.
    case 3: monitor(m, b, 0.1f, 0.8f), keyboard(m, b, -0.45f); break;  // workstation
    case 4: tower(m, b, 0.3f, 0.5f), monitor(m, b, -0.05f, 0.8f); break;
    default:
      tower(m, b, -0.45f, 1.0f), monitor(m, b, 0.2f, 0.8f), keyboard(m, b, -0.45f);
      break;
  }
  return m;
}

// With b = -1.12, the base has five legs at steps of 2 pi / 5. Each leg's frame turns both its
// position and its box, and the wheel sits 0.42 out along the same arm.
Mesh chair() {
  Mesh m;
  float b = bottom_of(56);
  const UV fabric = px(0, 0, 64, 64), frame_uv = px(64, 0, 128, 64), wheel = px(0, 64, 64, 128);
  for (int i = 0; i < 5; ++i) {
    float a = i * 2 * PI / 5;
    Frame f = frame_rot_y(a);
    add_box(m, f.apply({0, b + 0.1f, 0.22f}), f, {0.04f, 0.03f, 0.22f}, frame_uv);
    add_box(m, f.apply({0, b + 0.04f, 0.42f}), f, {0.04f, 0.04f, 0.05f}, wheel);
  }
  // The post reaches from the leg hub at b + 0.1 up to just under the seat at b + 0.9.
  add_tube(m, {Ring{{0, b + 0.9f, 0}, Frame{}, 0.04f, 0.04f}, Ring{{0, b + 0.1f, 0}, Frame{}, 0.05f, 0.05f}}, 6, frame_uv, frame_uv);
  add_box(m, {0, b + 0.98f, 0}, Frame{}, {0.42f, 0.08f, 0.4f}, fabric);                    // seat
  add_box(m, {0, b + 1.55f, 0.38f}, frame_rot_x(-0.12f), {0.38f, 0.5f, 0.06f}, fabric);     // back
  add_box(m, {0.44f, b + 1.2f, 0}, Frame{}, {0.03f, 0.03f, 0.26f}, frame_uv);                // arms
  add_box(m, {-0.44f, b + 1.2f, 0}, Frame{}, {0.03f, 0.03f, 0.26f}, frame_uv);
  add_box(m, {0.44f, b + 1.08f, 0}, Frame{}, {0.02f, 0.1f, 0.03f}, frame_uv);
  add_box(m, {-0.44f, b + 1.08f, 0}, Frame{}, {0.02f, 0.1f, 0.03f}, frame_uv);
  return m;
}

// The half-height is -b = 0.56 about the origin, so the box spans b to -b without an offset.
Mesh box_dan() {
  Mesh m;
  float b = bottom_of(28);
  UV side = px(0, 0, 128, 80), top = px(0, 80, 128, 128);
  UV faces[6] = {side, side, top, top, side, side};
  add_box(m, {0, 0, 0}, Frame{}, {0.62f, -b, 0.5f}, faces);
  return m;
}

// With b = -0.7, the base slab sits on the bottom. The body narrows from a radius of 0.36 just
// above the slab to 0.06 at the top, -b.
Mesh cone() {
  Mesh m;
  float b = bottom_of(35);
  UV base = px(0, 96, 128, 128), body = px(0, 0, 128, 96);
  add_box(m, {0, b + 0.04f, 0}, Frame{}, {0.45f, 0.04f, 0.45f}, base);
  add_tube(m, {Ring{{0, -b, 0}, Frame{}, 0.06f, 0.06f}, Ring{{0, b + 0.08f, 0}, Frame{}, 0.36f, 0.36f}}, 12, body, body, true, false);
  return m;
}

Mesh bullet() {
  // a tracer streak along -z (the flight direction once the game turns it by pi)
  Mesh m;
  // Taking the tube's axis along z puts the streak's length from z 4 to z -3, with its widest
  // point, 0.12, at z -2.
  Frame f = frame_from_y({0, 0, 1}, {1, 0, 0});
  UV all = uvpx(0.5f, 0.5f, 31.5f, 31.5f, 32);
  add_tube(m, {Ring{{0, 0, 4.0f}, f, 0.01f, 0.01f}, Ring{{0, 0, -2.0f}, f, 0.12f, 0.12f}, Ring{{0, 0, -3.0f}, f, 0.01f, 0.01f}},
           6, all, all);
  return m;
}

// The dome has 11 rings of 17 vertices each. The vertices at k 0 and k 16 share a position but
// carry u 0 and 2, so the texture's seam is duplicated rather than shared. The elevations are
// given in degrees and converted to radians.
Mesh sky_dome() {
  // seen from inside at scale 20: radius 3 keeps it inside the far plane; u wraps twice
  // around, v runs from the zenith (0) to the horizon (0.85) and a skirt below it
  Mesh out;
  const float R = 3;
  const float elev[] = {89.0f, 72, 56, 42, 30, 19, 10, 3, 0, -30, -89};
  const float vv[] = {0.0f, 0.12f, 0.25f, 0.38f, 0.5f, 0.62f, 0.72f, 0.8f, 0.85f, 0.95f, 1.0f};
  const int sides = 16, nr = 11;
  std::vector<int> first;
  for (int i = 0; i < nr; ++i) {
    first.push_back(int(out.pos.size()));
    float e = elev[i] * PI / 180;
    for (int k = 0; k <= sides; ++k) {
      float a = 2 * PI * k / sides;
      out.add({R * std::cos(e) * std::sin(a), R * std::sin(e), R * std::cos(e) * std::cos(a)}, 2.0f * k / sides, vv[i]);
    }
  }
  for (int i = 0; i + 1 < nr; ++i)
    for (int k = 0; k < sides; ++k) {
      // a and b lie on ring i and c and d on ring i + 1; the two triangles fill the quad between
      // them.
      int a = first[i] + k, b = first[i] + k + 1, c = first[i + 1] + k + 1, d = first[i + 1] + k;
      // This reference point, four times the quad's diagonal midpoint, lies well outside the dome
      // and is passed to tri_out for each triangle.
      V3 outside = (out.pos[a] + out.pos[c]) * 2.0f;  // faces turned toward the centre
      tri_out(out, a, b, c, outside);
      tri_out(out, a, c, d, outside);
    }
  return out;
}

// ---- textures ----------------------------------------------------------------------------

Image can_tex() {
  Image im(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      // The top 96 rows are the side and the rows below are the cap, matching can's UVs.
      float n = fbm(x / 6.0f, y / 6.0f, 0, 0, 3, 901);
      Col c = shade(rgb(180, 30, 30), 0.8f + 0.3f * n);
      if (y < 96) {
        if (y < 8 || y > 88) c = shade(rgb(170, 172, 176), 0.8f + 0.3f * n);  // rims
        if (y > 36 && y < 58) c = shade(rgb(230, 220, 200), 0.9f + 0.1f * n);  // label band
        // The black marks are 6-pixel bars, drawn only between x 10 and 54 of each 64-pixel half,
        // so the pattern appears twice around the can.
        if (y > 42 && y < 52 && (x / 6) % 2 == 0 && x % 64 > 10 && x % 64 < 54) c = rgb(40, 40, 40);
        if (fbm(x / 5.0f, y / 5.0f, 0, 0, 3, 902) > 0.7f) c = mix(c, rgb(110, 70, 40), 0.5f);  // rust spots
      } else {
        c = shade(rgb(170, 172, 176), 0.75f + 0.3f * n);
        // A dark disc of radius 4 at (16, 112) lies at the centre of the 32 x 32 cap region.
        if (std::hypot(x - 16.0f, y - 112.0f) < 4) c = rgb(60, 60, 60);
      }
      im.at(x, y) = c;
    }
  return im;
}

// Screen 0 is dark glass with diagonal glints every 29 pixels, screen 1 is a lit blue display, and
// screen 2 gives the dark case a red status lamp.
Image pc_tex(Col plastic, int screen) {
  Image im(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      float n = fbm(x / 5.0f, y / 5.0f, 0, 0, 3, 911);
      im.at(x, y) = shade(plastic, 0.85f + 0.2f * n);
    }
  bevel_rect(im, 0, 0, 64, 64, 0.3f, 0.4f);
  // screen: dark glass, or a lit display
  for (int y = 0; y < 48; ++y)
    for (int x = 64; x < 128; ++x) {
      bool bezel = x < 68 || x > 123 || y < 4 || y > 43;
      Col c = bezel ? shade(plastic, 0.8f) : Col{0.05f, 0.08f, 0.1f, 1};
      if (!bezel && screen == 1) {
        c = rgb(20, 40, 110);
        // On the lit screen, text lines start every 5 rows and are 2 rows tall, and each line's
        // length comes from a hash of its row number.
        if ((y - 6) % 5 < 2 && x > 70 && x < 70 + int(hash01(0, y / 5, 3) * 50)) c = rgb(200, 220, 255);
      }
      if (!bezel && screen == 0 && (x - y) % 29 == 0) c = rgb(60, 70, 80);  // reflection
      im.at(x, y) = c;
    }
  // front panel: drive bays and buttons
  for (int i = 0; i < 3; ++i) fill_rect(im, 8, 72 + i * 10, 56, 79 + i * 10, shade(plastic, 0.7f));
  draw_disc(im, 20, 112, 4, rgb(50, 50, 50));
  // The lamp is red for screen 2 and green otherwise.
  draw_disc(im, 44, 112, 2, screen == 2 ? rgb(60, 20, 20) : rgb(40, 220, 60));
  // vents
  for (int y = 52; y < 78; y += 4) fill_rect(im, 68, y, 124, y + 2, shade(plastic, 0.55f));
  // keyboard keys
  for (int r = 0; r < 5; ++r)
    for (int k = 0; k < 10; ++k) {
      // The keys lie on a 10 x 5 grid with a pitch of 6 pixels across and 8 down, inside the KEYS
      // region.
      fill_rect(im, 66 + k * 6, 84 + r * 8, 71 + k * 6, 90 + r * 8, shade(plastic, 1.05f));
      bevel_rect(im, 66 + k * 6, 84 + r * 8, 71 + k * 6, 90 + r * 8, 0.3f, 0.4f);
    }
  return im;
}

// The three areas, fabric, frame metal and wheel rubber, match chair's fabric, frame_uv and wheel
// rectangles.
Image chair_tex() {
  Image im(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      Col c;
      if (x < 64 && y < 64) {  // fabric weave
        float w = ((x + y) % 4 < 2) ? 0.92f : 1.0f;
        c = shade(rgb(40, 60, 110), w * (0.85f + 0.25f * fbm(x / 8.0f, y / 8.0f, 0, 0, 3, 921)));
        if (x < 3 || y < 3 || x > 60 || y > 60) c = shade(c, 0.7f);  // piping
      } else if (y < 64) {
        c = shade(rgb(50, 52, 56), 0.85f + 0.3f * fbm(x / 4.0f, y / 4.0f, 0, 0, 2, 922));
      } else {
        c = shade(rgb(25, 25, 25), 0.9f + 0.2f * hash01(x, y, 923));
      }
      im.at(x, y) = c;
    }
  return im;
}

// Rows 0..79 are the side and rows 80 and up the top, as box_dan's UVs expect. The top carries a
// 24-pixel tape strip down its centre, and the sides carry a band near y 8.
Image dan_tex() {
  Image im(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      float corr = 0.94f + 0.06f * std::sin(x * 1.2f);  // corrugation
      Col c = shade(rgb(176, 136, 88), corr * (0.85f + 0.25f * fbm(x / 10.0f, y / 10.0f, 0, 0, 3, 931)));
      if (y >= 80 && std::fabs(x - 64.0f) < 12) c = shade(rgb(200, 170, 110), 0.95f + 0.1f * hash01(x, y, 932));  // tape
      if (y >= 80 && std::fabs(x - 64.0f) < 0.8f) c = shade(c, 0.6f);  // flap gap
      if (y < 80 && std::fabs(y - 8.0f) < 5 && x > 4 && x < 124) c = shade(rgb(176, 136, 88), 0.9f);
      im.at(x, y) = c;
    }
  // stencilled arrows and a handle hole on the sides
  for (int i = 0; i < 2; ++i) {
    // Two stencilled arrows are drawn, at x 30 and 44, each with a shaft and two head strokes.
    float ax = 30 + i * 14.0f;
    draw_line_aa(im, ax, 62, ax, 36, 3, rgb(40, 30, 24));
    draw_line_aa(im, ax - 5, 42, ax, 34, 3, rgb(40, 30, 24));
    draw_line_aa(im, ax + 5, 42, ax, 34, 3, rgb(40, 30, 24));
  }
  fill_rect(im, 78, 22, 104, 30, rgb(40, 30, 20));
  return im;
}

// The white reflective bands cross rows 21..33 and 51..61, and rows 96 and up are black to match
// the base slab's UV region.
Image cone_tex() {
  Image im(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      float n = fbm(x / 6.0f, y / 6.0f, 0, 0, 3, 941);
      Col c = shade(rgb(240, 100, 20), 0.85f + 0.2f * n);
      if ((y > 20 && y < 34) || (y > 50 && y < 62)) c = shade(rgb(235, 235, 230), 0.9f + 0.1f * n);
      if (y >= 96) c = shade(rgb(30, 30, 30), 0.85f + 0.3f * n);
      if (fbm(x / 4.0f, y / 4.0f, 0, 0, 2, 942) > 0.72f) c = shade(c, 0.7f);  // scuffs
      im.at(x, y) = c;
    }
  return im;
}

Image bullet_tex() {
  Image im(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // t runs from 0 at the top row to 1 at the bottom, fading from pale yellow toward orange.
      float t = y / 31.0f;
      im.at(x, y) = Col{1, 0.95f - 0.3f * t, 0.6f - 0.5f * t, 1};
    }
  return im;
}

}  // namespace

// Each x call also keeps the mesh in o.meshes, and each bmp call keeps the image in o.images. The
// six pc names take variants 0..5 in order, while the three pc pictures differ only in casing
// colour and screen state.
void gen_objects(Out &o) {
  o.x("article/can.x", can());
  const char *pcs[] = {"pc", "pc2", "pc3", "pc_w", "pc2_w", "pc3_w"};
  for (int i = 0; i < 6; ++i) o.x(std::string("article/") + pcs[i] + ".x", pc(i));
  o.x("article/isu.x", chair());
  o.x("article/dan.x", box_dan());
  o.x("article/cone.x", cone());
  o.x("model/bullet.x", bullet());
  o.x("sky/sky.x", sky_dome());
  o.bmp("article/can.bmp", can_tex());
  o.bmp("article/pc.bmp", pc_tex(rgb(200, 196, 180), 0));
  o.bmp("article/pc_sw.bmp", pc_tex(rgb(200, 196, 180), 1));
  o.bmp("article/pc_d.bmp", pc_tex(rgb(52, 52, 56), 2));
  o.bmp("article/isu.bmp", chair_tex());
  o.bmp("article/dan.bmp", dan_tex());
  o.bmp("article/cone.bmp", cone_tex());
  o.bmp("model/bullet.bmp", bullet_tex());
}

}  // namespace gen
