// weapons.cpp — the weapon models and their textures. Every model is built around three
// points taken from the weapon table: the muzzle (the barrel ends there), the pistol grip
// (where the arm poses put the right hand) and, for long guns, the fore grip (the left
// hand). The origin is the table's grip point and the weapon points along -z, as the game
// draws it turned by yaw + pi.
#include <cstring>

#include "layout.h"
#include "out.h"

namespace gen {
namespace {

// Texture regions of a 128 x 128 weapon picture.
const UV METAL = uvpx(1, 1, 63, 63, 128), METAL2 = uvpx(65, 1, 127, 63, 128), FURN = uvpx(1, 65, 63, 127, 128),
         DETAIL = uvpx(65, 65, 95, 95, 128), LENS = uvpx(97, 65, 127, 95, 128), MARK = uvpx(65, 97, 127, 127, 128);

// Collects every part of one weapon into a single mesh, so the builders only add boxes and tubes
// and return m at the end. box is axis aligned; obox is centred on c and turned by pitch about the
// x axis.
struct Kit {
  Mesh m;
  void box(V3 lo, V3 hi, UV uv) { add_aabb(m, lo, hi, uv); }
  void obox(V3 c, V3 half, float pitch, UV uv) { add_box(m, c, frame_rot_x(pitch), half, uv); }
  // a round part along z from z0 to z1 (z1 < z0 is fine) at (x, y)
  void rod(float x, float y, float z0, float z1, float r0, float r1, int sides, UV uv) {
    // The frame's y axis is picked from which end is larger, so the same call works for either
    // order of z0 and z1; its x axis is always +x.
    Frame f = frame_from_y({0, 0, z0 > z1 ? 1.0f : -1.0f}, {1, 0, 0});
    add_tube(m, {Ring{{x, y, z0}, f, r0, r0}, Ring{{x, y, z1}, f, r1, r1}}, sides, uv, uv, true, true);
  }
  // Builds one tube through a (z, radius) profile, each ring round with that radius. zr must not
  // be empty, since front() and back() decide the direction the same way rod does.
  void rods(float x, float y, const std::vector<std::pair<float, float>> &zr, int sides, UV uv) {
    std::vector<Ring> rs;
    Frame f = frame_from_y({0, 0, zr.front().first > zr.back().first ? 1.0f : -1.0f}, {1, 0, 0});
    for (auto &p : zr) rs.push_back(Ring{{x, y, p.first}, f, p.second, p.second});
    add_tube(m, rs, sides, uv, uv, true, true);
  }
};

// The muzzle, right hand and left hand in model space, with the pistol grip at the origin.
struct Anchors {
  V3 muzzle, right, left;
};

// Converts the fit table into model space. Table values are scaled by 0.01 and the muzzle's offset
// from the grip is divided by the weapon's scale. z is negated because the model points along -z.
// For example, grip z 0, muzzle z 50 and scale 100 put the muzzle at z -0.5. The hand points come
// from hand_hold unchanged.
Anchors anchors(const char *mesh) {
  const WeaponFit *w = fit_for_mesh(mesh);
  float s = w->scale * 0.01f;
  V3 g{w->grip[0] * 0.01f, w->grip[1] * 0.01f, w->grip[2] * 0.01f};
  V3 mz{w->muzzle[0] * 0.01f, w->muzzle[1] * 0.01f, w->muzzle[2] * 0.01f};
  HandHold h = hand_hold(mesh);
  return Anchors{{0, (mz.y - g.y) / s, -(mz.z - g.z) / s}, h.right, h.left};
}

// the pistol grip: a slanted block whose middle is the hand point, top at the receiver
void pistol_grip(Kit &k, V3 hand, float top, float len, UV uv) {
  // The grip runs down from top to half of len below the hand, and is never shorter than 0.09.
  // With top -0.06, hand.y -0.1 and len 0.14: -0.06 - (-0.17) gives h 0.11 and a centre at y
  // -0.115.
  float h = std::max(0.09f, top - (hand.y - len * 0.5f));
  // The centre sits 1.2 cm behind the hand; the block is then tilted by -0.3 about x.
  V3 c{0, top - h * 0.5f, hand.z + 0.012f};
  k.obox(c, {0.022f, h * 0.5f, 0.032f}, -0.3f, uv);
}

// ---- long guns ------------------------------------------------------------------------------

struct Rifle {
  // Heights are offsets from the bore height, which is the muzzle's y.
  float rec_top = 0.04f, rec_bottom = -0.07f, rec_w = 0.032f;  // receiver around the bore
  // rec_back extends toward +z (the stock side) and rec_front toward -z (the muzzle side), both
  // measured from the right hand.
  float rec_back = 0.14f, rec_front = 0.32f;   // from the hand, backward and forward
  float guard_len = 0.30f, guard_r = 0.035f;   // hand guard from the receiver front
  float barrel_r = 0.014f;
  // Any value other than 1, 2 or 3 draws only a short end cap.
  int stock = 1;         // 0 none, 1 solid, 2 skeleton, 3 wooden hunting stock
  float stock_len = 0.42f, stock_drop = 0.05f;
  // Any value other than 1, 2 or 3 draws no magazine.
  int mag = 1;           // 0 none, 1 curved, 2 straight, 3 box
  // mag_z is the magazine's z offset from the right hand; negative values move it forward.
  float mag_len = 0.2f, mag_z = -0.09f;
  // Values 4 and above all draw the rail.
  int top = 0;           // 0 iron sights, 1 carry handle, 2 short scope, 3 long scope, 4 rail
  bool fore_grip = false, bipod = false, tube_mag = false, bolt = false, wood_guard = false;
  // Because forward is -z, the barrel stops this far behind the muzzle and the suppressor fills
  // the gap.
  float suppressor = 0;  // length of a suppressor that ends at the muzzle
};

// Places every part relative to the bore height b and the hand z hz taken from anchors, so the
// grip and fore grip land where the arm poses put the hands.
Mesh build_rifle(const char *mesh, const Rifle &r) {
  Anchors a = anchors(mesh);
  Kit k;
  float b = a.muzzle.y, hz = a.right.z;
  // rf is less than rb because forward is -z. With hz 0 and the default sizes, rf is -0.32 and rb
  // is 0.14.
  float rf = hz - r.rec_front, rb = hz + r.rec_back;
  k.box({-r.rec_w, b + r.rec_bottom, rf}, {r.rec_w, b + r.rec_top, rb}, METAL);
  // ejection port and bolt detail on the right side (-x)
  k.box({-r.rec_w - 0.004f, b - 0.02f, hz - 0.16f}, {-r.rec_w + 0.002f, b + 0.02f, hz - 0.05f}, DETAIL);
  // The bolt handle sits on -x, the same side as the ejection port.
  if (r.bolt) {  // bolt handle and knob sticking out to the right
    k.obox({-r.rec_w - 0.04f, b, hz - 0.03f}, {0.04f, 0.008f, 0.008f}, 0, METAL2);
    k.obox({-r.rec_w - 0.08f, b - 0.005f, hz - 0.03f}, {0.014f, 0.014f, 0.014f}, 0, METAL2);
  }
  // the hand guard never reaches past the barrel's last few centimetres
  float gf = std::max(rf - r.guard_len, a.muzzle.z + 0.08f);
  // Without a suppressor this is the muzzle itself.
  float barrel_end = a.muzzle.z + r.suppressor;
  // When guard_len is 0 no guard is drawn, and gf falls back to rf or the clamp, so the barrel
  // starts at the receiver front.
  if (r.guard_len > 0) {
    if (r.wood_guard) k.box({-r.guard_r, b - r.guard_r * 1.5f, gf}, {r.guard_r, b + r.guard_r * 0.6f, rf}, FURN);
    else k.rod(0, b - 0.008f, rf, gf, r.guard_r, r.guard_r * 0.92f, 8, METAL2);
  }
  // The barrel starts 1 cm behind the guard's front end so the two overlap.
  k.rod(0, b, gf + 0.01f, barrel_end, r.barrel_r, r.barrel_r, 6, METAL);
  // The suppressor is 2.6 times the barrel radius and overlaps the barrel by 1 cm. Without one, a
  // 3.5 cm flash hider ends exactly at the muzzle.
  if (r.suppressor > 0) k.rod(0, b, barrel_end + 0.01f, a.muzzle.z, r.barrel_r * 2.6f, r.barrel_r * 2.6f, 8, METAL2);
  else k.rod(0, b, a.muzzle.z + 0.035f, a.muzzle.z, r.barrel_r * 1.5f, r.barrel_r * 1.3f, 6, METAL);  // flash hider
  // The tube magazine hangs 4.5 cm under the bore and runs from the receiver front to 4 cm short
  // of the muzzle.
  if (r.tube_mag) k.rod(0, b - 0.045f, rf, a.muzzle.z + 0.04f, 0.016f, 0.016f, 6, METAL);
  // front sight
  if (r.top == 0 || r.top == 1)
    k.box({-0.006f, b, a.muzzle.z + 0.05f + r.suppressor}, {0.006f, b + 0.055f, a.muzzle.z + 0.07f + r.suppressor}, METAL);
  // Case 0 is a small rear sight near the back of the receiver. Case 1 is a carry handle, drawn as
  // a tall box with a wider strip on top.
  switch (r.top) {
    case 0: k.box({-0.012f, b + r.rec_top, rb - 0.06f}, {0.012f, b + r.rec_top + 0.025f, rb - 0.03f}, METAL); break;
    case 1:
      k.box({-0.012f, b + r.rec_top, rf + 0.02f}, {0.012f, b + r.rec_top + 0.07f, rb - 0.03f}, METAL);
      k.box({-0.016f, b + r.rec_top + 0.055f, rf + 0.02f}, {0.016f, b + r.rec_top + 0.075f, rb - 0.03f}, METAL);
      break;
    case 2: case 3: {
      // A short or long scope. Its rear end sz + len/2 always lands at hz - 0.03. With len 0.36 it
      // reaches forward to hz - 0.39.
      float len = r.top == 2 ? 0.16f : 0.36f, rad = r.top == 2 ? 0.022f : 0.026f;
      float sy = b + r.rec_top + 0.045f, sz = hz - 0.03f - len * 0.5f;
      // The mount covers the middle 60 percent of the scope's length.
      k.box({-0.012f, b + r.rec_top, sz - len * 0.3f}, {0.012f, sy, sz + len * 0.3f}, METAL);
      // The scope's profile flares at both ends: 1.35 times the radius at the back and 1.45 times
      // at the front.
      k.rods(0, sy, {{sz + len * 0.5f, rad * 1.35f}, {sz + len * 0.3f, rad}, {sz - len * 0.3f, rad}, {sz - len * 0.5f, rad * 1.45f}}, 8, METAL);
      // The lenses are 3 mm thick LENS-textured boxes set just outside each end of the tube.
      k.box({-rad * 0.9f, sy - rad * 0.9f, sz - len * 0.5f - 0.003f}, {rad * 0.9f, sy + rad * 0.9f, sz - len * 0.5f}, LENS);
      k.box({-rad * 0.9f, sy - rad * 0.9f, sz + len * 0.5f}, {rad * 0.9f, sy + rad * 0.9f, sz + len * 0.5f + 0.003f}, LENS);
      break;
    }
    default: k.box({-0.014f, b + r.rec_top, rf}, {0.014f, b + r.rec_top + 0.018f, rb - 0.02f}, METAL2); break;
  }
  // The grip's top sits 1 cm above the receiver's underside so the two overlap.
  pistol_grip(k, a.right, b + r.rec_bottom + 0.01f, 0.14f, FURN);
  // trigger guard
  k.box({-0.006f, b + r.rec_bottom - 0.045f, hz - 0.09f}, {0.006f, b + r.rec_bottom - 0.035f, hz - 0.01f}, METAL);
  // Magazines hang from the receiver's underside at hz + mag_z.
  switch (r.mag) {
    // The lower box is moved forward by 12 percent of the length and pitched more steeply, which
    // gives the curve.
    case 1: {  // curved: two boxes bending forward
      float z = hz + r.mag_z;
      k.obox({0, b + r.rec_bottom - r.mag_len * 0.25f, z}, {0.018f, r.mag_len * 0.27f, 0.04f}, 0.12f, METAL);
      k.obox({0, b + r.rec_bottom - r.mag_len * 0.72f, z - r.mag_len * 0.12f}, {0.018f, r.mag_len * 0.24f, 0.038f}, 0.42f, METAL);
      break;
    }
    case 2:
      k.obox({0, b + r.rec_bottom - r.mag_len * 0.5f, hz + r.mag_z}, {0.016f, r.mag_len * 0.5f, 0.035f}, 0.05f, METAL);
      break;
    // The box magazine reaches further toward -x than toward +x.
    case 3:
      k.box({-0.07f, b + r.rec_bottom - r.mag_len, hz + r.mag_z - 0.07f}, {0.03f, b + r.rec_bottom, hz + r.mag_z + 0.07f}, METAL2);
      break;
    default: break;
  }
  // The fore grip sits at the left hand point, 2 cm lower, so the hand closes around it.
  if (r.fore_grip) k.obox({0, a.left.y - 0.02f, a.left.z}, {0.02f, 0.065f, 0.024f}, -0.1f, FURN);
  // Every stock starts at the receiver's back end rb and runs toward +z.
  switch (r.stock) {
    case 1:
      // A solid stock pitched -0.12, with a METAL butt plate at its far end.
      k.obox({0, b - r.stock_drop, rb + r.stock_len * 0.5f}, {0.026f, 0.06f, r.stock_len * 0.5f}, -0.12f, FURN);
      k.box({-0.028f, b - r.stock_drop - 0.09f, rb + r.stock_len - 0.02f}, {0.028f, b - r.stock_drop + 0.05f, rb + r.stock_len + 0.01f}, METAL);
      break;
    // The skeleton stock is a top bar, a lower bar from 30 percent of its length, and a butt
    // plate.
    case 2:
      k.box({-0.008f, b - 0.012f, rb}, {0.008f, b + 0.004f, rb + r.stock_len}, METAL);
      k.box({-0.008f, b - 0.09f, rb + r.stock_len * 0.3f}, {0.008f, b - 0.074f, rb + r.stock_len}, METAL);
      k.box({-0.02f, b - 0.1f, rb + r.stock_len - 0.02f}, {0.02f, b + 0.01f, rb + r.stock_len}, METAL);
      break;
    // The fore end runs under the barrel from 5 cm ahead of the guard front back to the receiver.
    case 3: {  // one piece hunting stock: wrist, comb and butt, and a fore end under the barrel
      k.obox({0, b - 0.05f, rb + 0.1f}, {0.024f, 0.04f, 0.12f}, -0.15f, FURN);
      k.obox({0, b - 0.06f - r.stock_drop * 0.5f, rb + 0.2f + r.stock_len * 0.5f}, {0.03f, 0.075f, r.stock_len * 0.45f}, -0.08f, FURN);
      k.box({-0.03f, b - 0.075f, gf - 0.05f}, {0.03f, b - 0.01f, rb}, FURN);
      k.box({-0.031f, b - 0.16f - r.stock_drop, rb + 0.2f + r.stock_len * 0.93f}, {0.031f, b, rb + 0.22f + r.stock_len * 0.95f}, DETAIL);
      break;
    }
    default: k.box({-r.rec_w, b + r.rec_bottom, rb}, {r.rec_w, b + r.rec_top - 0.01f, rb + 0.02f}, METAL2); break;
  }
  // Two legs 25 cm behind the muzzle, 3 cm to each side, pitched 0.5.
  if (r.bipod) {
    float z = a.muzzle.z + 0.25f;
    k.obox({0.03f, b - 0.12f, z}, {0.006f, 0.1f, 0.006f}, 0.5f, METAL);
    k.obox({-0.03f, b - 0.12f, z}, {0.006f, 0.1f, 0.006f}, 0.5f, METAL);
  }
  return k.m;
}

// ---- pistols ----------------------------------------------------------------------------------

struct Pistol {
  // The slide extends 45 percent of slide_h below the bore and 55 percent above it.
  float slide_h = 0.055f, slide_w = 0.016f, slide_back = 0.1f;
  // mag_extra adds length to the bottom of the grip.
  float grip_len = 0.15f, mag_extra = 0;
  bool front_grip = false, hammer = false, wood = false, compensator = false;
};

// The slide runs from the muzzle back to slide_back behind the hand. The frame, sights and grip
// are all placed from the slide's underside.
Mesh build_pistol(const char *mesh, const Pistol &p) {
  Anchors a = anchors(mesh);
  Kit k;
  float b = a.muzzle.y, hz = a.right.z;
  float back = hz + p.slide_back;
  k.box({-p.slide_w, b - p.slide_h * 0.45f, a.muzzle.z}, {p.slide_w, b + p.slide_h * 0.55f, back}, METAL);
  // The frame below the slide, slightly narrower, 3 cm deep.
  k.box({-p.slide_w * 0.9f, b - p.slide_h * 0.45f - 0.03f, a.muzzle.z + 0.02f}, {p.slide_w * 0.9f, b - p.slide_h * 0.45f, back - 0.01f}, METAL2);
  // The front sight is near the muzzle; the next line places the rear sight at the back of the
  // slide.
  k.box({-0.005f, b + p.slide_h * 0.55f, a.muzzle.z + 0.01f}, {0.005f, b + p.slide_h * 0.55f + 0.012f, a.muzzle.z + 0.025f}, METAL);
  k.box({-0.01f, b + p.slide_h * 0.55f, back - 0.02f}, {0.01f, b + p.slide_h * 0.55f + 0.012f, back - 0.005f}, METAL);
  k.box({-p.slide_w - 0.002f, b + 0.004f, hz - 0.05f}, {-p.slide_w + 0.002f, b + 0.018f, hz + 0.02f}, DETAIL);
  // The compensator is a slightly wider 4 cm box behind the muzzle.
  if (p.compensator) k.box({-p.slide_w * 1.1f, b - p.slide_h * 0.5f, a.muzzle.z - 0.04f}, {p.slide_w * 1.1f, b + p.slide_h * 0.5f, a.muzzle.z}, METAL2);
  // The grip top sits 2 cm below the slide.
  float gtop = b - p.slide_h * 0.45f - 0.02f;
  // Unlike pistol_grip, there is no minimum height here. With b 0, slide_h 0.055, hand.y -0.08 and
  // grip_len 0.15: gtop is -0.04475 and gh is 0.11025.
  float gh = gtop - (a.right.y - p.grip_len * 0.5f) + p.mag_extra;
  // The grip is moved back by 12 percent of its height to follow its -0.22 tilt.
  k.obox({0, gtop - gh * 0.5f, hz + 0.015f + gh * 0.12f}, {0.019f, gh * 0.5f, 0.03f}, -0.22f, p.wood ? FURN : METAL2);
  // The next line is the trigger, inside the guard.
  k.box({-0.005f, gtop - 0.06f, hz - 0.08f}, {0.005f, gtop - 0.05f, hz - 0.02f}, METAL);  // trigger guard
  k.box({-0.004f, gtop - 0.055f, hz - 0.085f}, {0.004f, gtop, hz - 0.075f}, METAL);
  if (p.hammer) k.obox({0, b + 0.01f, back + 0.01f}, {0.006f, 0.02f, 0.008f}, 0.4f, METAL);
  if (p.front_grip) k.obox({0, gtop - 0.05f, a.muzzle.z + 0.05f}, {0.012f, 0.05f, 0.012f}, 0.3f, METAL2);
  return k.m;
}

// Fixed dimensions, unlike the other builders; only the anchors vary.
Mesh build_revolver(const char *mesh) {
  Anchors a = anchors(mesh);
  Kit k;
  float b = a.muzzle.y, hz = a.right.z;
  // the Mateba fires from the bottom chamber: the barrel runs low, the cylinder above it
  float cyl_front = hz - 0.1f, cyl_back = hz - 0.01f;
  // The barrel runs from the muzzle back to the cylinder front.
  k.box({-0.014f, b - 0.018f, a.muzzle.z}, {0.014f, b + 0.024f, cyl_front}, METAL);
  k.box({-0.008f, b + 0.024f, a.muzzle.z + 0.01f}, {0.008f, b + 0.036f, a.muzzle.z + 0.03f}, METAL);  // sight
  // The cylinder is centred 3.2 cm above the bore, with its edges bevelled by the profile.
  k.rods(0, b + 0.032f, {{cyl_back, 0.036f}, {cyl_back - 0.01f, 0.044f}, {cyl_front + 0.01f, 0.044f}, {cyl_front, 0.036f}}, 8, METAL2);
  // The two frame boxes both end 5 cm above the right hand, behind and below the cylinder.
  k.box({-0.016f, a.right.y + 0.05f, cyl_back}, {0.016f, b + 0.075f, hz + 0.05f}, METAL);       // frame
  k.box({-0.016f, a.right.y + 0.05f, cyl_front - 0.005f}, {0.016f, b - 0.018f, cyl_back}, METAL);
  k.obox({0, b + 0.07f, hz + 0.055f}, {0.006f, 0.018f, 0.01f}, 0.5f, METAL);                     // hammer
  k.obox({0, a.right.y - 0.005f, hz + 0.045f}, {0.021f, 0.075f, 0.032f}, -0.32f, FURN);          // grip
  k.box({-0.005f, a.right.y + 0.02f, hz - 0.07f}, {0.005f, a.right.y + 0.03f, hz - 0.005f}, METAL);  // guard
  return k.m;
}

// The tube runs from 30 cm behind the hand to the muzzle. The warhead tapers forward from the
// muzzle over 24 cm to a near point.
Mesh build_launcher(const char *mesh) {
  Anchors a = anchors(mesh);
  Kit k;
  float b = a.muzzle.y;
  k.rods(0, b, {{a.right.z + 0.3f, 0.05f}, {a.right.z + 0.25f, 0.045f}, {a.muzzle.z + 0.02f, 0.045f}, {a.muzzle.z, 0.052f}}, 10, METAL);
  k.rods(0, b, {{a.muzzle.z, 0.03f}, {a.muzzle.z - 0.08f, 0.05f}, {a.muzzle.z - 0.16f, 0.04f}, {a.muzzle.z - 0.24f, 0.004f}}, 8, METAL2);
  // The launcher always has both hand holds.
  pistol_grip(k, a.right, b - 0.04f, 0.14f, FURN);
  // A fore grip at the left hand point, like the rifles' fore_grip.
  k.obox({0, a.left.y - 0.02f, a.left.z}, {0.02f, 0.07f, 0.024f}, -0.1f, FURN);
  k.box({-0.012f, b + 0.045f, a.right.z - 0.12f}, {0.012f, b + 0.08f, a.right.z - 0.03f}, METAL);  // sight
  return k.m;
}

// Built around the origin with no anchors: a round body profile plus a fuse, a lever and a pin
// ring.
Mesh build_grenade() {
  Kit k;
  k.rods(0, 0, {{0.06f, 0.008f}, {0.05f, 0.03f}, {0.02f, 0.048f}, {-0.025f, 0.048f}, {-0.05f, 0.03f}, {-0.06f, 0.015f}}, 10, METAL);
  k.box({-0.012f, -0.01f, -0.085f}, {0.012f, 0.012f, -0.055f}, METAL2);  // fuse head
  k.obox({0, 0.035f, -0.02f}, {0.008f, 0.004f, 0.055f}, 0.35f, METAL2);  // lever
  k.rod(0.02f, 0.0f, -0.07f, -0.075f, 0.015f, 0.015f, 6, DETAIL);       // pin ring
  return k.m;
}

// tex names the output picture. wood switches the furniture region to grain. seed varies the noise
// between weapons.
struct WeaponLook {
  const char *tex;
  Col metal, metal2, furn;
  bool wood;
  uint32_t seed;
};

// Paints the regions in the same layout as the UV constants above, so each mesh part picks up its
// own surface.
Image paint_weapon(const WeaponLook &w) {
  Image im(128, 128);
  // kind is 0 for metal, 1 for metal2, 2 for furniture, 3 for detail and 4 for markings. Kind 2
  // without wood uses the metal path.
  auto region = [&](int x0, int y0, int x1, int y1, Col base, int kind) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        float lx = float(x - x0), ly = float(y - y0);
        Col c;
        if (kind == 2 && w.wood) {  // wood: stretched grain with rings and a varnish sheen
          // x is stretched ten times more than y, so the noise streaks run along x.
          float n = fbm(lx / 40, ly / 4, 0, 0, 3, w.seed + 3);
          float ring = std::sin((ly + n * 18) * 0.9f);
          // The factor is 0.78 + 0.09 * ring + 0.25 * n.
          c = shade(base, 0.78f + 0.18f * ring * 0.5f + 0.25f * n);
        } else {  // metal or polymer: fine noise, scratches, worn lighter edges
          // The seed is offset by kind * 11 so each region gets different noise.
          float n = fbm(lx / 5, ly / 5, 0, 0, 3, w.seed + uint32_t(kind) * 11);
          c = shade(base, 0.85f + 0.25f * n);
          // fine diagonal scratches
          float sc = hash01((x + y) / 2, (y - x) / 24, w.seed + 5);
          if (sc > 0.992f) c = shade(c, 1.45f);
        }
        // light from above painted in: every face reads lighter at its top edge
        c = shade(c, 1.1f - 0.25f * float(ly) / float(y1 - y0));
        // The pixel's distance to the nearest border of its region.
        float edge = std::min(std::min(lx, ly), std::min(float(x1 - 1 - x), float(y1 - 1 - y)));
        // Within 3 pixels of the border, the pixel is mixed toward pale grey: weight 0.39 on the
        // border for metal and 0.18 for wood.
        if (edge < 3) c = mix(c, Col{0.75f, 0.74f, 0.7f, 1}, (3 - edge) * (kind == 2 ? 0.06f : 0.13f));
        // The outermost pixel ring is darkened to 60 percent.
        if (edge < 1) c = shade(c, 0.6f);
        im.at(x, y) = c;
      }
  };
  region(0, 0, 64, 64, w.metal, 0);
  region(64, 0, 128, 64, w.metal2, 1);
  region(0, 64, 64, 128, w.furn, 2);
  // The detail region is the main metal colour at 60 percent.
  region(64, 64, 96, 96, shade(w.metal, 0.6f), 3);
  // lens: dark glass with a reflection
  for (int y = 64; y < 96; ++y)
    for (int x = 96; x < 128; ++x) {
      // d is 0 at the lens centre (112, 80) and 1 at 16 pixels out.
      float d = std::hypot(x - 112.0f, y - 80.0f) / 16;
      Col c = mix(rgb(30, 60, 80), rgb(5, 10, 20), d);
      // A highlight of radius 3 pixels, up and left of the centre.
      if (std::hypot(x - 107.0f, y - 75.0f) < 3) c = rgb(200, 230, 240);
      im.at(x, y) = c;
    }
  region(64, 96, 128, 128, w.metal2, 4);
  // Five bars, starting every 11 pixels from x 70, in a lighter metal2.
  for (int i = 0; i < 5; ++i) fill_rect(im, 70 + i * 11, 108, 77 + i * 11, 111, shade(w.metal2, 1.4f));  // markings
  return im;
}

}  // namespace

// Paints one texture per look entry, then builds the models. Each mesh name passed to a builder
// goes to fit_for_mesh and hand_hold, so it must be in the weapon table.
void gen_weapons(Out &o) {
  const Col black = rgb(38, 38, 40), gun = rgb(52, 54, 58), poly = rgb(30, 30, 30), wood = rgb(120, 70, 36),
            dark_wood = rgb(90, 52, 28), tan = rgb(170, 150, 110), od = rgb(80, 84, 60), steel = rgb(150, 152, 156);
  // Each entry writes model/weapon/<tex>.bmp.
  const WeaponLook looks[] = {
      {"mp5", black, rgb(60, 60, 64), poly, false, 1},      {"psg1", gun, black, wood, true, 2},
      {"m92f", black, rgb(44, 44, 48), poly, false, 3},     {"glock18", black, rgb(28, 28, 30), poly, false, 4},
      {"glock17", steel, rgb(110, 112, 116), poly, false, 5}, {"de", steel, rgb(160, 162, 166), dark_wood, true, 6},
      {"mac10", gun, black, poly, false, 7},                {"ump", black, gun, rgb(40, 36, 30), false, 8},
      {"p90", rgb(70, 72, 70), poly, rgb(50, 52, 50), false, 9}, {"m4", black, rgb(44, 44, 46), poly, false, 10},
      {"ak47", gun, black, wood, true, 11},                 {"aug", black, od, od, false, 12},
      {"m249", gun, black, dark_wood, true, 13},            {"grenade", od, rgb(150, 140, 90), od, false, 14},
      {"mp5sd", rgb(30, 30, 34), gun, wood, true, 15},      {"case", rgb(48, 50, 56), gun, dark_wood, true, 16},
      {"rpg", od, rgb(90, 96, 70), rgb(60, 50, 40), false, 17}, {"m1", black, poly, poly, false, 18},
      {"famas", tan, black, tan, false, 19},                {"mk23", black, rgb(56, 56, 60), poly, false, 20},
  };
  for (const WeaponLook &l : looks) o.bmp(std::string("model/weapon/") + l.tex + ".bmp", paint_weapon(l));

  // Fields that are not set keep the Rifle defaults.
  Rifle mp5;  // MP5K: no stock, vertical fore grip
  mp5.stock = 0, mp5.rec_front = 0.38f, mp5.guard_len = 0.08f, mp5.mag = 1, mp5.mag_len = 0.22f, mp5.mag_z = -0.1f, mp5.fore_grip = true;
  Rifle mosin;  // scoped bolt-action rifle with a wooden stock
  mosin.stock = 3, mosin.rec_front = 0.22f, mosin.guard_len = 0.22f, mosin.mag = 0, mosin.top = 3, mosin.bolt = true, mosin.wood_guard = true, mosin.stock_len = 0.5f;
  Rifle mp40;
  mp40.stock = 2, mp40.rec_front = 0.4f, mp40.guard_len = 0.0f, mp40.mag = 2, mp40.mag_len = 0.3f, mp40.mag_z = -0.3f, mp40.rec_top = 0.03f, mp40.rec_bottom = -0.04f, mp40.rec_w = 0.026f;
  Rifle g36;
  g36.stock = 2, g36.rec_front = 0.3f, g36.guard_len = 0.2f, g36.mag = 2, g36.mag_len = 0.24f, g36.top = 1, g36.guard_r = 0.04f;
  Rifle m4;
  m4.stock = 1, m4.stock_len = 0.36f, m4.rec_front = 0.28f, m4.guard_len = 0.3f, m4.mag = 1, m4.mag_len = 0.22f, m4.top = 2;
  Rifle galil;
  galil.stock = 2, galil.rec_front = 0.3f, galil.guard_len = 0.28f, galil.mag = 1, galil.mag_len = 0.3f, galil.wood_guard = true, galil.rec_top = 0.06f, galil.rec_bottom = -0.05f;
  Rifle sr25;
  sr25.stock = 1, sr25.stock_len = 0.4f, sr25.rec_front = 0.28f, sr25.guard_len = 0.34f, sr25.mag = 2, sr25.mag_len = 0.14f, sr25.top = 3, sr25.bipod = true, sr25.barrel_r = 0.017f;
  Rifle rpk;
  rpk.stock = 3, rpk.stock_len = 0.42f, rpk.rec_front = 0.3f, rpk.guard_len = 0.26f, rpk.mag = 1, rpk.mag_len = 0.36f, rpk.wood_guard = true, rpk.bipod = true, rpk.barrel_r = 0.018f;
  Rifle m700;
  m700.stock = 3, m700.stock_len = 0.5f, m700.rec_front = 0.22f, m700.guard_len = 0.3f, m700.mag = 0, m700.bolt = true, m700.wood_guard = true;
  Rifle benelli;
  benelli.stock = 1, benelli.stock_len = 0.44f, benelli.rec_front = 0.3f, benelli.guard_len = 0.24f, benelli.mag = 0, benelli.tube_mag = true, benelli.barrel_r = 0.022f, benelli.top = 4;
  Rifle scar;
  scar.stock = 1, scar.stock_len = 0.34f, scar.rec_front = 0.3f, scar.guard_len = 0.2f, scar.mag = 2, scar.mag_len = 0.2f, scar.top = 4, scar.guard_r = 0.04f, scar.rec_top = 0.05f;
  Rifle tmp;
  tmp.stock = 0, tmp.rec_front = 0.3f, tmp.guard_len = 0.05f, tmp.mag = 2, tmp.mag_len = 0.12f, tmp.mag_z = 0.0f, tmp.fore_grip = true, tmp.rec_back = 0.1f;
  // A copy of tmp whose barrel stops 30 cm behind the muzzle, with the suppressor covering the
  // rest.
  Rifle tmpsd = tmp;
  tmpsd.suppressor = 0.3f;

  // Each preset is built around the anchors of the mesh name it is passed with.
  o.x("model/weapon/mp5.x", build_rifle("mp5", mp5));
  o.x("model/weapon/psg1.x", build_rifle("psg1", mosin));
  o.x("model/weapon/ump.x", build_rifle("ump", mp40));
  o.x("model/weapon/p90.x", build_rifle("p90", g36));
  o.x("model/weapon/m4.x", build_rifle("m4", m4));
  o.x("model/weapon/ak47.x", build_rifle("ak47", galil));
  o.x("model/weapon/aug.x", build_rifle("aug", sr25));
  o.x("model/weapon/m249.x", build_rifle("m249", rpk));
  o.x("model/weapon/mp5sd.x", build_rifle("mp5sd", m700));
  o.x("model/weapon/m1.x", build_rifle("m1", benelli));
  o.x("model/weapon/famas.x", build_rifle("famas", scar));
  o.x("model/weapon/mk23.x", build_rifle("mk23", tmp));
  o.x("model/weapon/mk23sd.x", build_rifle("mk23sd", tmpsd));

  // All default Pistol fields.
  Pistol fiveseven;
  o.x("model/weapon/m92f.x", build_pistol("m92f", fiveseven));
  Pistol m93r;
  // A grip 7 cm longer, plus a front grip and a compensator.
  m93r.mag_extra = 0.07f, m93r.front_grip = true, m93r.compensator = true;
  o.x("model/weapon/glock18.x", build_pistol("glock18", m93r));
  Pistol hp;
  hp.hammer = true, hp.wood = true;
  o.x("model/weapon/case.x", build_pistol("case", hp));
  Pistol uzi;  // the micro sub-machine gun: tall box receiver over the grip magazine
  // slide_h 0.2 turns the slide into a tall box receiver.
  uzi.slide_h = 0.2f, uzi.slide_w = 0.03f, uzi.slide_back = 0.12f, uzi.mag_extra = 0.05f;
  o.x("model/weapon/mac10.x", build_pistol("mac10", uzi));
  // The revolver, launcher and grenade use fixed builders with no presets.
  o.x("model/weapon/de.x", build_revolver("de"));
  o.x("model/weapon/rpg.x", build_launcher("rpg"));
  o.x("model/weapon/grenade.x", build_grenade());
}

}  // namespace gen
