// skins.cpp — the 30 person skins, painted onto the layout of layout.h: faces with eyes
// and hair, cloth with folds and seams, camouflage, vests, boots; the robot in panels and
// the four creatures in torn and stained clothes.
#include "layout.h"
#include "out.h"

namespace gen {
namespace {

// Pattern picks how pattern() blends a style's three colours, Head decides which face pixels count
// as covered, and Top selects the torso details.
enum Pattern { SOLID, CAMO, STRIPES, CHECK };
enum Head { HAIR_SHORT, BALD, HAIR_LONG, BALACLAVA, HEADSCARF, HAIR_GREY };
enum Top { TSHIRT, SHIRT, SUIT, UNIFORM, HOODIE, BLOUSE, GOWN };

// Every field below is filled positionally by styles(), so the column order there must follow this
// declaration.
struct Style {
  const char *name;
  Col skin, hair;
  Head head;
  Top top;
  Col top_a, top_b, top_c;  // base and pattern colours of the upper clothes
  Pattern top_pat;
  Col legs_a, legs_b, legs_c;
  Pattern legs_pat;
  Col vest, gear, boots;
  bool gloves, sunglasses, tie, short_sleeves;
  Col tie_col;
  // Painting tests the creature range 1..4 for torn, stained looks and eye colour, while 9
  // replaces most regions with robot panels.
  int creature;  // 0 none, 1..4 the creatures (pale, torn, stained), 9 the robot
};



// The painter holds a 256×256 canvas and a reference to one style. paint() fills each body region
// and then multiplies baked shading over the result. The style must outlive the painter.
struct Painter {
  Image im{256, 256};
  const Style &st;
  // Each noise call adds a fixed offset to this seed. Regions therefore get unrelated noise, while
  // a repeated offset (such as +30 for the top pattern) reuses the same field.
  uint32_t seed;
  explicit Painter(const Style &s, uint32_t sd) : st(s), seed(sd) {}

  // A region is {x0, y0, x1, y1} in canvas pixels, with x1 and y1 excluded and bounds truncated to
  // int. The callback gets local coordinates plus the region's width and height. Nothing clips the
  // rectangle, so it must lie inside the canvas.
  template <class F> void region(const float r[4], F f) {
    for (int y = int(r[1]); y < int(r[3]); ++y)
      for (int x = int(r[0]); x < int(r[2]); ++x) im.at(x, y) = f(x - r[0], y - r[1], r[2] - r[0], r[3] - r[1]);
  }

  Col pattern(Col a, Col b, Col c, Pattern p, float x, float y, uint32_t s) {
    switch (p) {
      case CAMO: {
        // Two noise fields at different scales are tested in order, and later tests override
        // earlier ones. High n1 gives b, high n2 gives c, and low n1 finally darkens a.
        float n1 = fbm(x / 24, y / 24, 0, 0, 3, s), n2 = fbm(x / 18 + 7, y / 18, 0, 0, 3, s + 9);
        Col r = a;
        if (n1 > 0.55f) r = b;
        if (n2 > 0.60f) r = c;
        if (n1 < 0.36f) r = shade(a, 0.75f);
        return r;
      }
      // Columns repeat every 12 pixels: x 0–3 take b and x 4–11 take a.
      case STRIPES: return (int(x / 4) % 3 == 0) ? b : a;
      // An 8-pixel checkerboard alternates a with a half-blend of a and b.
      case CHECK: return ((int(x / 8) + int(y / 8)) % 2) ? mix(a, b, 0.5f) : a;
      default: return a;
    }
  }

  // cloth: the colour with fibre noise, and creases: thin ridges where a stretched noise
  // crosses its middle, a shadow line with a lit edge beside it
  Col cloth(Col base, float x, float y, uint32_t s, float folds = 1) {
    float n = fbm(x / 6, y / 6, 0, 0, 3, s);
    float grain = hash01(int(x), int(y), s + 3) * 0.07f;
    float warp = fbm(x / 30, y / 30, 0, 0, 2, s + 5) * 1.2f;
    // ridge peaks at 1 where the stretched noise crosses 0.5 and falls off either side, producing
    // thin horizontal crease lines.
    auto ridge = [&](float yy) { return 1 - std::fabs(2 * fbm(x / 48, yy / 5 + warp, 0, 0, 2, s + 6) - 1); };
    float crease = ridge(y), lit = ridge(y - 1.5f);  // a shadow line with a lit edge above it
    // With folds = 1, a full crease multiplies by 0.84 and a full lit edge adds 0.05. folds scales
    // both effects, and 0 leaves the cloth flat.
    float fold = 1 - folds * 0.16f * smooth(0.8f, 0.97f, crease) + folds * 0.05f * smooth(0.85f, 0.97f, lit);
    // The brightness factor spans roughly 0.88 to 1.13 before the fold factor is applied.
    return shade(base, (0.88f + 0.18f * n + grain) * fold);
  }

  void skin_px(Col &c, float x, float y) {
    float n = fbm(x / 5, y / 5, 0, 0, 2, seed + 77);
    c = shade(st.skin, 0.92f + 0.12f * n);
  }

  void paint_head() {
    // The robot (9) is excluded here, so its eyes and mouth do not get creature colours.
    const bool creature = st.creature > 0 && st.creature < 9;
    region(skin::HEAD, [&](float x, float y, float, float) {
      Col c;
      skin_px(c, x, y);
      // Face features are placed symmetrically around column 64 of the head region.
      float dx = std::fabs(x - 64);  // distance from the middle of the face
      // hair: top rows all round, down the back and sides
      bool hair = false;
      switch (st.head) {
        // Short hair steps down the sides: rows 0–14 within 22 pixels of the middle, to row 22 out
        // to 34, and to row 38 beyond that.
        case HAIR_SHORT: case HAIR_GREY: hair = y < 15 + (dx < 22 ? 0 : (dx < 34 ? 8 : 24)); break;
        // Long hair covers only the top 14 rows at the face and runs down to row 63 from 20 pixels
        // out.
        case HAIR_LONG: hair = y < 14 + (dx < 20 ? 0 : 50); break;
        case BALD: hair = false; break;
        // A balaclava covers everything except an eye slit at rows 23–35 within 18 pixels of the
        // middle.
        case BALACLAVA: hair = !(y > 22 && y < 36 && dx < 18); break;
        case HEADSCARF: hair = !(y > 18 && y < 58 && dx < 19); break;
      }
      if (hair) {
        // Balaclava and headscarf are fabric, so they take the gear colour instead of the hair
        // colour.
        Col hc = st.head == BALACLAVA || st.head == HEADSCARF ? st.gear : st.hair;
        c = shade(hc, 0.8f + 0.3f * fbm(x / 3, y / 1.5f, 0, 0, 2, seed + 11));
        if (st.head == HEADSCARF && int(x + y) % 9 < 2) c = shade(hc, 0.6f);
      }
      if (st.head == BALD && y < 18) c = shade(c, 1.05f + 0.05f * std::sin(x * 0.2f));
      // ears
      if ((std::fabs(x - 32) < 3 || std::fabs(x - 96) < 3) && y > 26 && y < 40 && !hair) c = shade(st.skin, 0.8f);
      // Features are drawn on uncovered skin and also through a balaclava, whose slit is where the
      // eyes sit.
      if (!hair || st.head == BALACLAVA) {
        // eyes, brows, mouth in the middle of the face
        for (int s = -1; s <= 1; s += 2) {
          float ex = 64 + s * 9.0f, ey = 29;
          // Each eye is an ellipse with radii 4 by 1.6 around (64 ± 9, 29). The inner half is the
          // iris and the rest is the white.
          float d = std::hypot((x - ex) / 4.0f, (y - ey) / 1.6f);
          if (d < 1) c = d < 0.5f ? (creature ? rgb(200, 190, 60) : rgb(40, 30, 25)) : rgb(235, 230, 220);
          if (st.head != BALACLAVA && std::fabs(y - 25) < 1.3f && std::fabs(x - ex) < 5.5f) c = shade(st.hair, 0.7f);
          if (!creature && std::fabs(y - 31.5f) < 0.8f && std::fabs(x - ex) < 4) c = shade(c, 0.85f);  // lower lid
          // Lenses over each eye, plus the bridge line tested just below, replace the eyes
          // entirely.
          if (st.sunglasses && std::fabs(y - 29) < 2.8f && std::fabs(x - ex) < 6) c = rgb(15, 15, 20);
        }
        if (st.sunglasses && std::fabs(y - 28) < 0.8f && dx < 16) c = rgb(30, 30, 30);
        if (st.head != BALACLAVA) {
          // The mouth line sits at row 48. The cheek, nose and chin tests that follow darken
          // whatever colour is already there, including the mouth.
          if (std::fabs(y - 48) < 1.2f && dx < 7) c = creature ? rgb(80, 10, 10) : shade(mix(st.skin, rgb(150, 60, 60), 0.35f), 0.6f);
          if (std::fabs(y - 49.8f) < 0.8f && dx < 5) c = shade(st.skin, 0.85f);  // lower lip shadow
          if (dx > 10 && dx < 17 && y > 36 && y < 46) c = shade(c, 0.94f);    // cheeks
          if (y > 36 && y < 44 && dx < 3) c = shade(c, 0.9f);  // nose shadow
          if (y > 50 && dx < 14) c = shade(c, 0.93f);           // chin
        }
      }
      // Mottling is applied after the features, so stains also cross the eyes and mouth.
      if (creature) {
        float n = fbm(x / 7, y / 7, 0, 0, 3, seed + 5);
        if (n > 0.62f) c = mix(c, rgb(90, 20, 15), 0.7f);
        if (n < 0.3f) c = shade(c, 0.7f);
      }
      // The robot discards everything painted above. Only the panel, the red visor and the grille
      // remain.
      if (st.creature == 9) {
        c = robot_panel(x, y, 2);
        float dx9 = std::fabs(x - 64);
        // The visor is brightest on row 29 and fades linearly to its dark red four rows away.
        if (dx9 < 22 && y > 25 && y < 33) c = mix(rgb(120, 10, 10), rgb(255, 60, 40), 1 - std::fabs(y - 29) / 4);  // visor
        if (dx9 < 12 && y > 42 && y < 50 && int(x) % 3 == 0) c = rgb(40, 40, 44);  // grille
      }
      return c;
    });
    region(skin::CROWN, [&](float x, float y, float, float) {
      Col c;
      skin_px(c, x, y);
      if (st.head != BALD) c = shade(st.head == BALACLAVA || st.head == HEADSCARF ? st.gear : st.hair,
                                     0.8f + 0.3f * fbm(x / 3, y / 3, 0, 0, 2, seed + 12));
      if (st.creature == 9) c = robot_panel(x, y, 3);
      return c;
    });
    region(skin::HAIR, [&](float x, float y, float, float) {
      // Noise is stretched six times more vertically than horizontally, giving long streaks down
      // the hair.
      float streak = fbm(x / 2, y / 12, 0, 0, 2, seed + 13);
      return shade(st.hair, 0.7f + 0.45f * streak);
    });
  }

  // This draws 16-pixel panels: a dark seam line at offset 0 and a light line at 1, rivets where
  // both offsets are 4 or 12, and about one cell in five tinted as worn. The s argument gives
  // every region its own noise.
  Col robot_panel(float x, float y, uint32_t s) {
    Col base = rgb(128, 132, 140);
    float n = fbm(x / 8, y / 8, 0, 0, 3, seed + s);
    Col c = shade(base, 0.8f + 0.3f * n);
    int gx = int(x) % 16, gy = int(y) % 16;
    if (gx == 0 || gy == 0) c = shade(base, 0.45f);
    if (gx == 1 || gy == 1) c = shade(base, 1.2f);
    if ((gx == 4 || gx == 12) && (gy == 4 || gy == 12)) c = rgb(60, 60, 66);  // rivets
    if (hash01(int(x / 16), int(y / 16), seed + s) > 0.8f) c = mix(c, rgb(180, 120, 40), 0.25f);  // wear
    return c;
  }

  void paint_gear() {
    region(skin::GEAR, [&](float x, float y, float, float h) {
      float n = fbm(x / 5, y / 5, 0, 0, 3, seed + 21);
      Col c = shade(st.gear, 0.8f + 0.3f * n);
      // Only gear whose channels sum above 0.4 gets scuffs, so near-black gear stays plain.
      if (st.gear.r + st.gear.g + st.gear.b > 0.4f && fbm(x / 12, y / 12, 0, 0, 2, seed + 22) > 0.62f)
        c = shade(st.gear, 0.7f);  // scuffs and cover folds
      // The rim and the strap band are measured from the bottom of the region, so they follow its
      // height.
      if (y > h - 5) c = shade(st.gear, 0.55f);  // rim
      if (y > h - 14 && y < h - 10) c = shade(st.gear, 0.5f);  // strap around the rim
      if (st.creature == 9) c = robot_panel(x, y, 23);
      return c;
    });
    region(skin::GEAR_TOP, [&](float x, float y, float, float) {
      return shade(st.gear, 0.8f + 0.3f * fbm(x / 4, y / 4, 0, 0, 2, seed + 24));
    });
    region(skin::MASK, [&](float x, float y, float w, float h) {
      Col c = shade(rgb(40, 42, 40), 0.8f + 0.3f * fbm(x / 4, y / 4, 0, 0, 2, seed + 25));
      // Every sixth row is a dark rib, and the lens overrides the ribs in the top 30%.
      if (int(y) % 6 == 0) c = rgb(25, 25, 25);  // filter ribs
      if (y < h * 0.3f && std::fabs(x - w / 2) < w * 0.4f) c = rgb(70, 110, 120);  // lens glass
      return c;
    });
    region(skin::PACK, [&](float x, float y, float w, float h) {
      Col c = cloth(mix(st.vest, st.top_a, 0.3f), x, y, seed + 26, 0.5f);
      // Seams fall on every 16th column and along the edges, except the left edge where only
      // column 0 is hit.
      if (int(x) % 16 == 0 || y < 2 || y > h - 3 || x > w - 2) c = shade(c, 0.6f);  // seams
      if (std::fabs(y - 8) < 2) c = shade(c, 0.7f);                                 // flap edge
      return c;
    });
  }

  void paint_torso() {
    region(skin::TORSO, [&](float x, float y, float w, float) {
      float dx = std::fabs(x - w / 2);
      Col c;
      // The top 10 rows are the neck: skin, or gear colour under head coverings.
      if (y < 10) {  // neck
        skin_px(c, x, y);
        if (st.head == BALACLAVA || st.head == HEADSCARF) c = shade(st.gear, 0.85f);
        if (st.creature == 9) c = robot_panel(x, y, 31);
        return c;
      }
      // The top pattern always uses seed + 30. The vest and arm regions sample the same field, so
      // camouflage matches across them.
      Col base = pattern(st.top_a, st.top_b, st.top_c, st.top_pat, x, y, seed + 30);
      c = cloth(base, x, y, seed + 31);
      switch (st.top) {
        case SHIRT:
          if (dx < 1.2f && y > 16) c = shade(c, 0.75f);  // button line
          if (dx < 1.8f && int(y) % 10 == 0 && y > 18) c = rgb(230, 230, 225);
          if (y < 17 && dx < 14) c = shade(c, 1.08f);  // collar
          break;
        case SUIT: {
          // The shirt opening is 12 pixels either side at row 10 and narrows by 0.25 per row, so
          // it is 6 at row 34. The lapel edge follows that same line.
          bool shirt = dx < 12 - (y - 10) * 0.25f && y < 60;
          if (shirt) c = cloth(rgb(232, 232, 236), x, y, seed + 32, 0.3f);
          if (std::fabs(dx - (12 - (y - 10) * 0.25f)) < 1.3f && y < 60) c = shade(st.top_a, 0.6f);  // lapel edge
          // The tie is 2.2 pixels wide above row 22 (the knot) and 3.2 below, ending at row 62.
          if (st.tie && dx < 3.2f - (y < 22 ? 1 : 0) && y < 62) c = shade(st.tie_col, 0.9f + 0.1f * std::sin(y));
          if (dx < 1 && y > 60) c = shade(c, 0.7f);
          if (dx > 3 && dx < 5 && y > 64 && int(y) % 9 == 0) c = rgb(30, 30, 30);  // buttons
          break;
        }
        case UNIFORM:
          // Breast pockets sit 16 pixels either side of the middle, and the badge sits on the left
          // pocket.
          if (std::fabs(x - w / 2 - 16) < 9 && std::fabs(y - 36) < 7) c = shade(c, 0.8f);  // pockets
          if (std::fabs(x - w / 2 + 16) < 9 && std::fabs(y - 36) < 7) c = shade(c, 0.8f);
          if (std::fabs(x - w / 2 + 16) < 4 && std::fabs(y - 33) < 3) c = rgb(200, 180, 60);  // badge
          if (dx < 1 && y > 14) c = shade(c, 0.7f);
          break;
        case HOODIE:
          if (y < 22) c = shade(c, 0.85f);
          if (std::fabs(dx - 5) < 0.8f && y > 14 && y < 40) c = rgb(220, 220, 220);  // strings
          if (std::fabs(y - 70) < 8 && dx < 18) c = shade(c, 0.8f);                   // pocket
          break;
        case BLOUSE:
          // The neckline narrows by 0.6 per row, from 12 at row 10 to 6 at row 20.
          if (y < 22 && dx < 12 - (y - 10) * 0.6f) skin_px(c, x, y);  // neckline
          break;
        case GOWN:
          if (int(x / 6) % 2 == 0) c = shade(c, 0.94f);
          break;
        default:
          if (y < 14 && dx < 10) skin_px(c, x, y);  // round neck
          break;
      }
      // Tearing is the last step for creatures, so holes and stains cover every top detail.
      if (st.creature > 0 && st.creature < 9) c = torn(c, x, y, 33);
      if (st.creature == 9) c = robot_panel(x, y, 34);
      return c;
    });
    region(skin::TORSO_CAP, [&](float x, float y, float, float) { return cloth(st.top_a, x, y, seed + 35, 0.3f); });
    region(skin::VEST_FRONT, [&](float x, float y, float w, float h) { return vest(x, y, w, h, true); });
    region(skin::VEST_BACK, [&](float x, float y, float w, float h) { return vest(x, y, w, h, false); });
  }

  Col vest(float x, float y, float w, float h, bool front) {
    Col c = cloth(st.vest, x, y, seed + 40, 0.4f);
    // Opaque vests over camouflage tops (except suits) get 30% of the top's camo pattern blended
    // in.
    if (st.top_pat == CAMO && st.vest.a > 0.99f && st.top != SUIT) c = mix(c, cloth(pattern(st.top_a, st.top_b, st.top_c, CAMO, x, y, seed + 30), x, y, seed + 41, 0.3f), 0.3f);
    // Webbing rows appear only in the lower 55% of the vest, two rows in every eight.
    if (int(y) % 8 < 2 && y > h * 0.45f) c = shade(c, 0.72f);  // webbing rows
    if (x < 2 || x > w - 3 || y < 2 || y > h - 3) c = shade(c, 0.55f);  // binding
    if (front && std::fabs(x - w / 2) < 1) c = shade(c, 0.6f);          // zip
    // The lettering band appears on the back of uniform vests only when the gear's blue channel
    // exceeds 0.25.
    if (!front && std::fabs(y - 20) < 6 && std::fabs(x - w / 2) < 14 && st.top == UNIFORM && st.gear.b > 0.25f)
      c = rgb(220, 220, 220);  // police lettering band
    if (st.creature == 9) c = robot_panel(x, y, 42);
    return c;
  }

  Col torn(Col c, float x, float y, uint32_t s) {
    float n = fbm(x / 9, y / 9, 0, 0, 3, seed + s);
    // Where noise is high, the cloth is replaced by darkened skin.
    if (n > 0.66f) { Col k; skin_px(k, x, y); c = shade(k, 0.8f); }  // holes show the skin
    float b = fbm(x / 14 + 3, y / 14, 0, 0, 3, seed + s + 1);
    // Stain strength grows by 5 per unit of noise above 0.6 and is capped at 0.85, so b = 0.7
    // blends halfway to dark red.
    if (b > 0.6f) c = mix(c, rgb(90, 10, 8), clampf((b - 0.6f) * 5, 0, 0.85f));  // stains
    return shade(c, 0.85f + 0.15f * fbm(x / 3, y / 3, 0, 0, 2, seed + s + 2));
  }

  void paint_arms() {
    region(skin::ARM, [&](float x, float y, float, float h) {
      Col c;
      // Short sleeves end at 35% of the arm height and long ones at 95%. Below that the arm is
      // bare skin or glove.
      float sleeve_end = st.short_sleeves ? h * 0.35f : h * 0.95f;
      if (y < sleeve_end) {
        // The offset (13, 40) samples a different patch of the top pattern's field than the torso
        // does.
        Col base = pattern(st.top_a, st.top_b, st.top_c, st.top_pat, x + 13, y + 40, seed + 30);
        // Scaling y by 1.6 and folds by 1.3 packs denser, stronger creases along the sleeve.
        c = cloth(base, x, y * 1.6f, seed + 50, 1.3f);
        if (y > sleeve_end - 4) c = shade(c, 0.8f);  // cuff
        if (st.top == UNIFORM && std::fabs(y - 14) < 5 && std::fabs(x - 8) < 5) c = rgb(180, 160, 60);  // patch
      } else {
        skin_px(c, x, y);
        // Gloves cover every bare part of the arm below the sleeve.
        if (st.gloves) c = shade(rgb(30, 30, 30), 0.9f + 0.2f * hash01(int(x), int(y), seed));
      }
      if (st.creature > 0 && st.creature < 9) c = torn(c, x, y, 51);
      if (st.creature == 9) c = robot_panel(x, y, 52);
      return c;
    });
    region(skin::ARM_CAP, [&](float x, float y, float, float) {
      return cloth(pattern(st.top_a, st.top_b, st.top_c, st.top_pat, x, y, seed + 30), x, y, seed + 53, 0.3f);
    });
    region(skin::HAND, [&](float x, float y, float, float) {
      Col c;
      skin_px(c, x, y);
      if (int(x) % 8 == 0 && y > 18) c = shade(c, 0.8f);  // fingers
      if (st.gloves) c = shade(rgb(34, 34, 32), 0.85f + 0.3f * fbm(x / 3, y / 3, 0, 0, 2, seed + 54));
      if (st.creature == 9) c = robot_panel(x, y, 55);
      return c;
    });
  }

  void paint_legs() {
    region(skin::PELVIS, [&](float x, float y, float w, float) {
      Col c = cloth(pattern(st.legs_a, st.legs_b, st.legs_c, st.legs_pat, x, y, seed + 60), x, y, seed + 61);
      if (y < 7) {  // belt with buckle at the front
        // The top 7 rows form the belt, which is in the gown colour for gowns, with a brass buckle
        // 4 pixels either side of the middle.
        c = shade(st.top == GOWN ? st.top_a : rgb(38, 32, 26), 0.9f + 0.15f * hash01(int(x), int(y), seed));
        if (std::fabs(x - w / 2) < 4) c = rgb(170, 160, 120);
      }
      // A gown paints over the whole pelvis, belt included.
      if (st.top == GOWN) c = cloth(st.top_a, x, y, seed + 62);
      if (st.creature == 9) c = robot_panel(x, y, 63);
      return c;
    });
    region(skin::LEG, [&](float x, float y, float w, float h) {
      // Leg cloth samples the same pattern field as the pelvis, shifted 16 rows.
      Col c = cloth(pattern(st.legs_a, st.legs_b, st.legs_c, st.legs_pat, x, y + 16, seed + 60), x, y * 1.5f, seed + 64, 1.2f);
      float dx = std::fabs(x - w / 2);
      if (std::fabs(x - w / 4) < 0.8f || std::fabs(x - 3 * w / 4) < 0.8f) c = shade(c, 0.75f);  // side seams
      if (st.legs_pat == CAMO && std::fabs(y - h * 0.42f) < 5 && dx < 12) c = rgb(35, 35, 32);   // knee pads
      if (st.legs_pat == CAMO && std::fabs(x - w * 0.8f) < 9 && std::fabs(y - 18) < 8) c = shade(c, 0.78f);  // cargo pocket
      // Gowns leave the lower 55% of the leg as bare skin.
      if (st.top == GOWN && y > h * 0.45f) skin_px(c, x, y);
      if (st.creature > 0 && st.creature < 9) c = torn(c, x, y, 65);
      if (st.creature == 9) c = robot_panel(x, y, 66);
      return c;
    });
    region(skin::DARK, [&](float x, float y, float, float) {
      return shade(cloth(st.legs_a, x, y, seed + 67, 0.2f), 0.6f);
    });
    region(skin::BOOT, [&](float x, float y, float w, float h) {
      Col c = shade(st.boots, 0.8f + 0.35f * fbm(x / 4, y / 4, 0, 0, 3, seed + 70));
      if (y > h - 8) c = shade(st.boots, 0.45f);                       // welt
      // Laces are every fifth row in the upper 60% of the boot, within 4 pixels of the middle.
      if (std::fabs(x - w / 2) < 4 && int(y) % 5 == 0 && y < h * 0.6f) c = rgb(20, 20, 20);  // laces
      if (st.creature == 9) c = robot_panel(x, y, 71);
      return c;
    });
    region(skin::SOLE, [&](float x, float y, float, float) {
      // Every fourth row is a dark tread groove.
      return shade(rgb(30, 28, 26), int(y) % 4 == 0 ? 0.6f : 1.0f + 0.1f * hash01(int(x), int(y), seed));
    });
  }

  // Light the game does not compute, painted in: darker under the chin, in the armpits,
  // at the elbows and knees, toward the belt and the boots; lighter on the shoulders.
  void bake_shading() {
    // mul multiplies the pixels already painted, so it must run after all regions are filled.
    auto mul = [&](const float r[4], auto f) {
      for (int y = int(r[1]); y < int(r[3]); ++y)
        for (int x = int(r[0]); x < int(r[2]); ++x) {
          float k = f(x - r[0], y - r[1], r[2] - r[0], r[3] - r[1]);
          im.at(x, y) = shade(im.at(x, y), k);
        }
    };
    mul(skin::HEAD, [](float x, float y, float w, float h) {
      float side = std::min(std::fabs(x - w * 0.25f), std::fabs(x - w * 0.75f));
      // The bottom 12 rows darken by up to 25%, and columns near the quarter lines darken by up to
      // 8%. At the very bottom row on a quarter line the factor is 0.75 × 0.92 = 0.69.
      return (1 - 0.25f * smooth(h - 12, h, y)) * (1 - 0.08f * (1 - smooth(0, 10, side)));
    });
    mul(skin::TORSO, [](float x, float y, float w, float h) {
      float side = std::min(std::fabs(x - w * 0.25f), std::fabs(x - w * 0.75f));
      // The armpit term is strongest within 3 pixels of a quarter column between rows 20 and 34,
      // and fades out by 12 pixels and by rows 14 and 46.
      float armpit = (1 - smooth(3, 12, side)) * (1 - smooth(34, 46, y)) * smooth(14, 20, y);
      return (1 - 0.14f * smooth(h * 0.6f, h, y)) * (1 - 0.28f * armpit) * (1 + 0.06f * (1 - smooth(14, 24, y)) * smooth(8, 12, y));
    });
    mul(skin::ARM, [](float, float y, float, float h) {
      // The elbow darkening is centred at 52% of the arm height and fades over 5 rows.
      float elbow = 1 - smooth(0, 5, std::fabs(y - h * 0.52f));
      return (1 - 0.18f * elbow) * (1 + 0.06f * (1 - smooth(0, 10, y)));
    });
    mul(skin::LEG, [](float x, float y, float w, float h) {
      // The knee needs both closeness to 52% of the height and closeness to the middle column. The
      // top and bottom rows darken separately.
      float knee = (1 - smooth(0, 4, std::fabs(y - h * 0.52f))) * (1 - smooth(10, 24, std::fabs(x - w * 0.5f)));
      return (1 - 0.15f * knee) * (1 - 0.15f * smooth(h - 10, h, y)) * (1 - 0.18f * (1 - smooth(0, 6, y)));
    });
    // This draws a dark line centred on row 8, just below the belt drawn in rows 0–6.
    mul(skin::PELVIS, [](float, float y, float, float) { return 1 - 0.2f * (1 - smooth(0, 3, std::fabs(y - 8))); });
  }

  // The regions are painted in this order and baked shading comes last, so it darkens every
  // painted detail.
  Image paint() {
    paint_head();
    paint_gear();
    paint_torso();
    paint_arms();
    paint_legs();
    bake_shading();
    return im;
  }
};

// C is shorthand for rgb in the table below.
Col C(int r, int g, int b) { return rgb(r, g, b); }

// The order of this table fixes each skin's noise seed in gen_skins. Inserting or moving an entry
// changes the look of every entry after it.
std::vector<Style> styles() {
  const Col pale = C(228, 196, 170), tan = C(198, 152, 112), dark = C(120, 84, 60), olive = C(176, 140, 100);
  // The zero colour serves as tie_col for styles whose tie flag is false, so it is never painted.
  const Col none{0, 0, 0, 0};
  std::vector<Style> s;
  auto add = [&](Style x) { s.push_back(x); };
  //        name            skin   hair            head        top      top a, b, c                             pat     legs a, b, c                                  pat     vest            gear            boots          gloves sun   tie    short  tie col  creature
  add({"soldier_black", pale, C(40, 30, 20), BALACLAVA, UNIFORM, C(34, 34, 38), C(28, 28, 30), C(50, 50, 55), SOLID, C(32, 32, 36), C(26, 26, 28), C(44, 44, 48), SOLID, C(22, 22, 24), C(26, 26, 28), C(18, 18, 18), true, false, false, false, none, 0});
  add({"soldier_green", tan, C(50, 36, 24), HAIR_SHORT, UNIFORM, C(84, 98, 60), C(52, 64, 38), C(110, 96, 66), CAMO, C(84, 98, 60), C(52, 64, 38), C(110, 96, 66), CAMO, C(70, 78, 52), C(74, 86, 56), C(44, 36, 28), false, false, false, false, none, 0});
  add({"soldier_white", pale, C(120, 96, 70), HAIR_SHORT, UNIFORM, C(218, 220, 222), C(170, 174, 178), C(120, 124, 128), CAMO, C(214, 216, 218), C(168, 172, 176), C(118, 122, 126), CAMO, C(200, 202, 204), C(226, 228, 230), C(60, 60, 62), true, false, false, false, none, 0});
  add({"hage", tan, C(60, 40, 30), BALD, TSHIRT, C(46, 46, 50), C(0, 0, 0), C(0, 0, 0), SOLID, C(58, 74, 110), C(0, 0, 0), C(0, 0, 0), SOLID, C(60, 50, 40), C(40, 40, 40), C(50, 36, 26), false, true, false, true, none, 0});
  add({"soldier_violet", pale, C(30, 24, 20), HAIR_SHORT, UNIFORM, C(92, 74, 110), C(62, 48, 78), C(130, 116, 140), CAMO, C(92, 74, 110), C(62, 48, 78), C(130, 116, 140), CAMO, C(60, 50, 70), C(70, 58, 84), C(30, 26, 30), true, false, false, false, none, 0});
  add({"soldier_blue", pale, C(90, 60, 36), HAIR_SHORT, UNIFORM, C(58, 74, 112), C(38, 50, 80), C(96, 110, 140), CAMO, C(58, 74, 112), C(38, 50, 80), C(96, 110, 140), CAMO, C(44, 54, 80), C(52, 64, 96), C(26, 26, 32), false, false, false, false, none, 0});
  add({"robot", C(130, 134, 140), C(90, 90, 96), BALD, UNIFORM, C(128, 132, 140), C(0, 0, 0), C(0, 0, 0), SOLID, C(120, 124, 132), C(0, 0, 0), C(0, 0, 0), SOLID, C(110, 112, 118), C(120, 124, 130), C(80, 82, 88), false, false, false, false, none, 9});
  add({"gs", pale, C(24, 20, 18), HAIR_SHORT, SUIT, C(30, 30, 34), C(0, 0, 0), C(0, 0, 0), SOLID, C(30, 30, 34), C(0, 0, 0), C(0, 0, 0), SOLID, C(30, 30, 34), C(24, 24, 26), C(16, 16, 16), false, true, true, false, C(20, 20, 22), 0});
  add({"soldier0", tan, C(40, 30, 22), HAIR_SHORT, UNIFORM, C(190, 166, 120), C(150, 122, 84), C(112, 96, 70), CAMO, C(190, 166, 120), C(150, 122, 84), C(112, 96, 70), CAMO, C(164, 140, 100), C(176, 152, 110), C(120, 96, 66), false, false, false, false, none, 0});
  add({"police", pale, C(40, 30, 20), HAIR_SHORT, UNIFORM, C(40, 52, 86), C(0, 0, 0), C(0, 0, 0), SOLID, C(34, 40, 60), C(0, 0, 0), C(0, 0, 0), SOLID, C(30, 34, 44), C(30, 40, 70), C(18, 18, 20), false, false, false, false, none, 0});
  add({"riiman", pale, C(26, 22, 20), HAIR_SHORT, SUIT, C(96, 98, 104), C(0, 0, 0), C(0, 0, 0), SOLID, C(92, 94, 100), C(0, 0, 0), C(0, 0, 0), SOLID, C(80, 80, 86), C(40, 40, 40), C(30, 22, 18), false, false, true, false, C(140, 30, 40), 0});
  add({"syatu", pale, C(50, 36, 26), HAIR_SHORT, SHIRT, C(226, 228, 232), C(0, 0, 0), C(0, 0, 0), SOLID, C(70, 72, 80), C(0, 0, 0), C(0, 0, 0), SOLID, C(200, 200, 200), C(40, 40, 40), C(40, 30, 24), false, false, false, true, none, 0});
  add({"islam", olive, C(30, 24, 20), HEADSCARF, TSHIRT, C(130, 120, 90), C(0, 0, 0), C(0, 0, 0), SOLID, C(120, 110, 84), C(0, 0, 0), C(0, 0, 0), SOLID, C(90, 84, 62), C(210, 204, 190), C(70, 54, 40), false, false, false, false, none, 0});
  add({"woman", pale, C(96, 56, 30), HAIR_LONG, BLOUSE, C(160, 40, 50), C(0, 0, 0), C(0, 0, 0), SOLID, C(36, 36, 48), C(0, 0, 0), C(0, 0, 0), SOLID, C(120, 30, 40), C(96, 56, 30), C(30, 20, 20), false, false, false, false, none, 0});
  add({"civ1", tan, C(30, 22, 16), HAIR_SHORT, TSHIRT, C(60, 100, 170), C(0, 0, 0), C(0, 0, 0), SOLID, C(60, 80, 120), C(0, 0, 0), C(0, 0, 0), SOLID, C(60, 100, 170), C(40, 40, 40), C(220, 220, 220), false, false, false, true, none, 0});
  add({"civ2", pale, C(150, 110, 60), HAIR_SHORT, HOODIE, C(120, 122, 126), C(0, 0, 0), C(0, 0, 0), SOLID, C(170, 150, 110), C(0, 0, 0), C(0, 0, 0), SOLID, C(110, 110, 116), C(40, 40, 40), C(70, 50, 40), false, false, false, false, none, 0});
  add({"civ3", dark, C(20, 16, 14), HAIR_SHORT, HOODIE, C(70, 90, 60), C(0, 0, 0), C(0, 0, 0), SOLID, C(90, 70, 50), C(0, 0, 0), C(0, 0, 0), SOLID, C(70, 90, 60), C(40, 40, 40), C(40, 30, 26), false, false, false, false, none, 0});
  add({"soldier1", tan, C(50, 36, 24), HAIR_SHORT, UNIFORM, C(96, 100, 64), C(0, 0, 0), C(0, 0, 0), SOLID, C(92, 96, 62), C(0, 0, 0), C(0, 0, 0), SOLID, C(76, 80, 52), C(86, 90, 58), C(40, 34, 26), false, false, false, false, none, 0});
  add({"soldier2", pale, C(60, 44, 30), HAIR_SHORT, UNIFORM, C(120, 122, 124), C(80, 82, 86), C(164, 166, 168), CAMO, C(120, 122, 124), C(80, 82, 86), C(164, 166, 168), CAMO, C(70, 72, 76), C(90, 92, 96), C(30, 30, 32), true, false, false, false, none, 0});
  add({"zombie1", C(150, 170, 130), C(40, 36, 30), HAIR_SHORT, SHIRT, C(170, 160, 140), C(0, 0, 0), C(0, 0, 0), SOLID, C(70, 66, 60), C(0, 0, 0), C(0, 0, 0), SOLID, C(120, 110, 100), C(40, 40, 40), C(40, 34, 30), false, false, false, true, none, 1});
  add({"zombie2", C(140, 150, 160), C(70, 70, 70), BALD, GOWN, C(150, 170, 175), C(0, 0, 0), C(0, 0, 0), SOLID, C(150, 170, 175), C(0, 0, 0), C(0, 0, 0), SOLID, C(150, 170, 175), C(40, 40, 40), C(120, 130, 140), false, false, false, true, none, 2});
  add({"zombie3", C(150, 130, 100), C(30, 26, 22), HAIR_SHORT, SUIT, C(70, 60, 50), C(0, 0, 0), C(0, 0, 0), SOLID, C(66, 56, 48), C(0, 0, 0), C(0, 0, 0), SOLID, C(60, 50, 44), C(40, 40, 40), C(30, 24, 20), false, false, true, false, C(90, 20, 20), 3});
  add({"zombie4", C(170, 175, 165), C(30, 28, 26), HAIR_LONG, GOWN, C(210, 206, 196), C(0, 0, 0), C(0, 0, 0), SOLID, C(210, 206, 196), C(0, 0, 0), C(0, 0, 0), SOLID, C(200, 196, 186), C(40, 40, 40), C(170, 175, 165), false, false, false, true, none, 4});
  add({"riiman_g", pale, C(40, 30, 24), HAIR_SHORT, SUIT, C(84, 96, 84), C(0, 0, 0), C(0, 0, 0), SOLID, C(80, 92, 80), C(0, 0, 0), C(0, 0, 0), SOLID, C(80, 92, 80), C(40, 40, 40), C(34, 26, 20), false, false, true, false, C(40, 60, 120), 0});
  add({"riiman_k", tan, C(20, 18, 16), HAIR_SHORT, SUIT, C(26, 26, 28), C(0, 0, 0), C(0, 0, 0), SOLID, C(26, 26, 28), C(0, 0, 0), C(0, 0, 0), SOLID, C(26, 26, 28), C(40, 40, 40), C(14, 14, 14), false, false, true, false, C(170, 150, 60), 0});
  add({"islam2", olive, C(20, 18, 16), HEADSCARF, TSHIRT, C(40, 38, 36), C(0, 0, 0), C(0, 0, 0), SOLID, C(46, 44, 40), C(0, 0, 0), C(0, 0, 0), SOLID, C(60, 56, 44), C(170, 40, 40), C(40, 32, 26), false, false, false, false, none, 0});
  add({"riiman_b", pale, C(70, 50, 34), HAIR_SHORT, SUIT, C(40, 52, 90), C(0, 0, 0), C(0, 0, 0), SOLID, C(38, 50, 86), C(0, 0, 0), C(0, 0, 0), SOLID, C(38, 50, 86), C(40, 40, 40), C(44, 30, 20), false, false, true, false, C(180, 170, 60), 0});
  add({"syatu2", tan, C(30, 24, 20), HAIR_SHORT, SHIRT, C(210, 214, 226), C(80, 110, 170), C(0, 0, 0), STRIPES, C(60, 56, 50), C(0, 0, 0), C(0, 0, 0), SOLID, C(200, 200, 200), C(40, 40, 40), C(60, 40, 30), false, false, false, true, none, 0});
  add({"soldier3", tan, C(40, 30, 22), HAIR_SHORT, UNIFORM, C(150, 140, 104), C(100, 110, 70), C(180, 160, 120), CAMO, C(150, 140, 104), C(100, 110, 70), C(180, 160, 120), CAMO, C(120, 112, 84), C(130, 122, 92), C(90, 72, 50), true, false, false, false, none, 0});
  add({"vipman", pale, C(170, 170, 172), HAIR_GREY, SUIT, C(214, 210, 200), C(0, 0, 0), C(0, 0, 0), SOLID, C(208, 204, 194), C(0, 0, 0), C(0, 0, 0), SOLID, C(200, 196, 186), C(40, 40, 40), C(60, 36, 24), false, true, true, false, C(160, 20, 30), 0});
  return s;
}

}  // namespace

void gen_skins(Out &o) {
  std::vector<Style> s = styles();
  for (size_t i = 0; i < s.size(); ++i) {
    // The seed is 1000 + 37 × index, so the third style (index 2) paints with seed 1074.
    Painter p(s[i], uint32_t(1000 + i * 37));
    // Each style is written as model/<name>.bmp.
    o.bmp(std::string("model/") + s[i].name + ".bmp", p.paint());
  }
}

}  // namespace gen
