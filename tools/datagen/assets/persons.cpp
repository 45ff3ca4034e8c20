// persons.cpp — the person part meshes: six upper bodies, the standing legs, the run and
// walk key frames (each cycle built by one procedure, so every key frame has the same
// vertices in the same order) and the three arm poses.
//
// Model space: y up, the person faces -z, so its right hand is on -x (the game draws every
// part turned by yaw + pi). Units are model units; the game draws persons at scale 0.9, so
// the head top at 2.29 stands 2.06 high and, with the upper body lowered by 0.02, 2.04.
#include <cstring>

#include "layout.h"

namespace gen {

const WeaponFit weapon_fits[22] = {
    {1, "mp5", "mp5", {8, 9, 35}, {8, 15, 68}, 75, 8},
    {2, "psg1", "psg1", {8, 8, 44}, {8, 13, 108}, 80, 8},
    {3, "m92f", "m92f", {2, 7, 57}, {2, 15, 73}, 70, 9},
    {4, "glock18", "glock18", {2, 8, 56}, {2, 13, 70}, 50, 9},
    {5, "de", "de", {2, 11, 59}, {2, 14, 75}, 110, 9},
    {6, "mac10", "mac10", {2, 4, 54}, {2, 15, 73}, 55, 9},
    {7, "ump", "ump", {8, 6, 28}, {8, 13, 64}, 60, 8},
    {8, "p90", "p90", {9, 6, 37}, {8, 13, 82}, 63, 8},
    {9, "m4", "m4", {9, 6, 37}, {8, 13, 82}, 63, 8},
    {10, "ak47", "ak47", {9, 11, 39}, {9, 9, 86}, 60, 8},
    {11, "aug", "aug", {8, 10, 37}, {8, 12, 77}, 78, 8},
    {12, "m249", "m249", {8, 12, 44}, {9, 13, 102}, 75, 8},
    {13, "grenade", "grenade", {1, 6, 57}, {1, 6, 57}, 80, 9},
    {14, "mp5sd", "mp5sd", {8, 8, 44}, {8, 13, 108}, 80, 8},
    {15, "case", "case", {2, 7, 57}, {2, 15, 73}, 70, 9},
    {16, "glock18", "glock18", {2, 8, 56}, {2, 13, 70}, 50, 9},
    {17, "rpg", "rpg", {2, 7, 61}, {2, 14, 74}, 68, 8},
    {18, "glock18", "glock17", {2, 8, 56}, {2, 13, 70}, 50, 9},
    {19, "m1", "m1", {8, 7, 45}, {8, 11, 94}, 77, 8},
    {20, "famas", "famas", {9, 10, 32}, {9, 12, 70}, 80, 8},
    {21, "mk23", "mk23", {8, 9, 35}, {8, 15, 68}, 75, 8},
    {22, "mk23sd", "mk23", {8, 9, 35}, {8, 15, 68}, 75, 8},
};

const WeaponFit *fit_for_mesh(const char *mesh) {
  for (const WeaponFit &w : weapon_fits)
    if (std::strcmp(w.mesh, mesh) == 0) return &w;
  return nullptr;
}

// Where the hands are in the shoulder frame of the game (world units, x right, z forward):
// the long-gun pose and the pistol pose. The weapon models put their grips here.
static const V3 LONG_RIGHT{0.085f, 0.035f, 0.36f}, LONG_LEFT{0.08f, 0.045f, 0.54f};
static const V3 PISTOL_RIGHT{0.02f, 0.03f, 0.565f}, PISTOL_LEFT{0.035f, 0.005f, 0.555f};

HandHold hand_hold(const char *mesh) {
  const WeaponFit *w = fit_for_mesh(mesh);
  if (!w) return HandHold{{0, -0.06f, 0}, {0, -0.06f, -0.3f}};
  float s = w->scale * 0.01f;
  V3 g{w->grip[0] * 0.01f, w->grip[1] * 0.01f, w->grip[2] * 0.01f};
  // the model is drawn turned by pi: its +x is the shooter's left, its -z is forward
  auto local = [&](V3 p) { return V3{-(p.x - g.x) / s, (p.y - g.y) / s, -(p.z - g.z) / s}; };
  if (w->pose == 8) return HandHold{local(LONG_RIGHT), local(LONG_LEFT)};
  return HandHold{local(PISTOL_RIGHT), local(PISTOL_LEFT)};
}

namespace {

const Frame UP{};  // identity
const V3 LIMB_HINT{-1, 0, 0};  // keeps the front of every limb at mid u

Ring ring(V3 c, float rx, float rz, const Frame &f = Frame{}) { return Ring{c, f, rx, rz}; }
Ring vring(V3 c, float rx, float rz, const Frame &f, float v) { return Ring{c, f, rx, rz, v}; }
// Tubes around the vertical use a frame turned so that u = 0.5 is the front (-z).
Frame front_frame() { return frame_rot_y(-PI / 2); }
Ring hring(float y, float rx, float rz, float z = 0) {
  // rx is the half width (across x), rz the half depth; in the turned frame x is depth
  return Ring{{0, y, z}, front_frame(), rz, rx};
}

UV U(const float r[4]) { return skin_uv(r); }

// Two-bone reach: from joint s toward target t with lengths l1, l2, bending toward hint.
// Returns the middle joint and moves t onto the reachable sphere.
V3 two_bone(V3 s, V3 &t, float l1, float l2, V3 hint) {
  V3 d = t - s;
  float dist = clampf(length(d), std::fabs(l1 - l2) + 1e-3f, l1 + l2 - 1e-3f);
  V3 dir = normalize(d);
  t = s + dir * dist;
  float a = (l1 * l1 - l2 * l2 + dist * dist) / (2 * dist);
  float h = std::sqrt(std::max(0.0f, l1 * l1 - a * a));
  V3 perp = hint - dir * dot(hint, dir);
  perp = length(perp) > 1e-5f ? normalize(perp) : V3{0, 0, -1};
  return s + dir * a + perp * h;
}

// ---- upper bodies -----------------------------------------------------------------------

void add_torso(Mesh &m, float width, float depth, bool slim_waist) {
  float w = width, d = depth, wa = slim_waist ? 0.85f : 1.0f;
  add_tube(m,
           {hring(1.98f, 0.062f, 0.062f), hring(1.89f, 0.075f, 0.07f),
            hring(1.83f, 0.17f * w, 0.10f * d), hring(1.74f, 0.235f * w, 0.125f * d),
            hring(1.56f, 0.215f * w, 0.135f * d), hring(1.34f, 0.185f * w * wa, 0.12f * d),
            hring(1.13f, 0.178f * w * wa, 0.115f * d)},
           8, U(skin::TORSO), U(skin::TORSO_CAP), false, true);
}

void add_head(Mesh &m, float scale_x) {
  float s = scale_x;
  add_tube(m,
           {hring(2.29f, 0.03f * s, 0.035f), hring(2.26f, 0.08f * s, 0.095f),
            hring(2.19f, 0.107f * s, 0.122f, 0.005f), hring(2.09f, 0.11f * s, 0.125f, -0.005f),
            hring(2.00f, 0.094f * s, 0.108f, -0.015f), hring(1.95f, 0.07f * s, 0.075f)},
           8, U(skin::HEAD), U(skin::CROWN), true, true);
  // nose: a small wedge on the face, mapped to the middle of the face
  float fu = (skin::HEAD[0] + skin::HEAD[2]) * 0.5f / 256, fv = 34.0f / 256;
  V3 top{0, 2.115f, -0.136f}, tip{0, 2.075f, -0.16f}, l{0.02f, 2.06f, -0.125f}, r{-0.02f, 2.06f, -0.125f};
  int a = m.add(top, fu, fv - 4 / 256.f), b = m.add(tip, fu, fv + 2 / 256.f);
  int c = m.add(l, fu - 3 / 256.f, fv + 4 / 256.f), e = m.add(r, fu + 3 / 256.f, fv + 4 / 256.f);
  V3 inside{0, 2.08f, -0.11f};
  tri_out(m, a, b, c, inside);
  tri_out(m, a, e, b, inside);
  tri_out(m, b, e, c, inside);
}

void add_helmet(Mesh &m, float brim) {
  add_tube(m,
           {hring(2.335f, 0.04f, 0.045f), hring(2.31f, 0.10f, 0.115f), hring(2.25f, 0.128f, 0.145f),
            hring(2.17f, 0.135f, 0.152f, 0.005f), hring(2.13f, 0.135f + brim, 0.152f + brim, 0.005f)},
           10, U(skin::GEAR), U(skin::GEAR_TOP), true, true);
}

void add_cap(Mesh &m) {  // police peaked cap
  add_tube(m,
           {hring(2.33f, 0.10f, 0.115f), hring(2.30f, 0.125f, 0.14f), hring(2.22f, 0.118f, 0.133f),
            hring(2.17f, 0.113f, 0.128f)},
           10, U(skin::GEAR), U(skin::GEAR_TOP), true, true);
  UV peak = U(skin::GEAR_TOP);
  add_box(m, {0, 2.185f, -0.175f}, frame_rot_x(0.25f), {0.09f, 0.008f, 0.06f}, peak);
}

void add_vest(Mesh &m, bool pouches) {
  UV front = U(skin::VEST_FRONT), back = U(skin::VEST_BACK), side = U(skin::DARK);
  UV ff[6] = {side, side, side, side, back, front};
  add_box(m, {0, 1.50f, -0.01f}, UP, {0.20f, 0.22f, 0.145f}, ff);
  if (pouches) {
    UV p = U(skin::PACK);
    for (int i = -1; i <= 1; ++i)
      add_box(m, {i * 0.095f, 1.36f, -0.165f}, UP, {0.042f, 0.055f, 0.025f}, p);
  }
}

void add_pack(Mesh &m) {
  UV p = U(skin::PACK);
  add_box(m, {0, 1.52f, 0.20f}, frame_rot_x(-0.06f), {0.15f, 0.2f, 0.07f}, p);
  add_box(m, {0, 1.74f, 0.18f}, UP, {0.13f, 0.035f, 0.06f}, p);  // bed roll
}

void add_long_hair(Mesh &m) {
  UV h = U(skin::HAIR);
  add_box(m, {0, 1.99f, 0.075f}, frame_rot_x(0.12f), {0.115f, 0.16f, 0.055f}, h);
}

void add_collar(Mesh &m) {  // jacket collar and lapels
  add_tube(m, {hring(1.95f, 0.085f, 0.085f), hring(1.87f, 0.105f, 0.095f)}, 8, U(skin::TORSO_CAP),
           U(skin::TORSO_CAP), false, false);
}

void add_mask(Mesh &m) {  // gas mask snout and goggles
  UV mk = U(skin::MASK);
  add_tube(m, {ring({0, 2.04f, -0.12f}, 0.045f, 0.045f, frame_rot_x(PI / 2 - 0.3f)),
               ring({0, 2.03f, -0.175f}, 0.035f, 0.035f, frame_rot_x(PI / 2 - 0.3f))},
           8, mk, mk, false, true);
  add_box(m, {0, 2.135f, -0.118f}, UP, {0.095f, 0.03f, 0.02f}, mk);
}

Mesh upper_body(int variant) {
  Mesh m;
  switch (variant) {
    case 0:  // the general body: soldiers, civilians, the robot, the creatures
      add_torso(m, 1.0f, 1.0f, false);
      add_head(m, 1.0f);
      break;
    case 1:  // jacket and collar: office workers, gangsters, the VIP
      add_torso(m, 1.03f, 0.95f, false);
      add_collar(m);
      add_head(m, 1.0f);
      break;
    case 2:  // police: peaked cap, belt kit on the vest
      add_torso(m, 1.02f, 1.0f, false);
      add_vest(m, false);
      add_head(m, 1.0f);
      add_cap(m);
      break;
    case 3:  // slimmer build with long hair
      add_torso(m, 0.88f, 0.95f, true);
      add_head(m, 0.95f);
      add_long_hair(m);
      break;
    case 4:  // field soldier: helmet, vest with pouches, pack
      add_torso(m, 1.0f, 1.0f, false);
      add_vest(m, true);
      add_pack(m);
      add_head(m, 1.0f);
      add_helmet(m, 0.012f);
      break;
    default:  // special forces: helmet, gas mask, vest
      add_torso(m, 1.04f, 1.02f, false);
      add_vest(m, true);
      add_head(m, 1.0f);
      add_mask(m);
      add_helmet(m, 0.0f);
      break;
  }
  return m;
}

// ---- legs ---------------------------------------------------------------------------------

const float HIP_Y = 1.03f, HIP_X = 0.10f, THIGH = 0.52f, SHIN = 0.50f, ANKLE_Y = 0.10f;

struct FootKey {
  float z, y, toe;  // ankle position relative to the hip (z, forward = -z), foot pitch
};

// A closed foot path as key points over one cycle, sampled with Catmull-Rom.
FootKey foot_path(const std::vector<std::pair<float, FootKey>> &keys, float p) {
  p -= std::floor(p);
  int n = int(keys.size());
  int i = 0;
  while (i + 1 < n && keys[i + 1].first <= p) ++i;
  auto at = [&](int k) { return keys[((k % n) + n) % n].second; };
  float t0 = keys[i].first, t1 = (i + 1 < n) ? keys[i + 1].first : 1.0f + keys[0].first;
  float t = (p - t0) / (t1 - t0);
  FootKey a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
  auto cr = [&](float a0, float b0, float c0, float d0) {
    return 0.5f * ((2 * b0) + (-a0 + c0) * t + (2 * a0 - 5 * b0 + 4 * c0 - d0) * t * t +
                   (-a0 + 3 * b0 - 3 * c0 + d0) * t * t * t);
  };
  return FootKey{cr(a.z, b.z, c.z, d.z), cr(a.y, b.y, c.y, d.y), cr(a.toe, b.toe, c.toe, d.toe)};
}

// Ground contact is linear (the foot stays planted while the body passes over it); the
// stance range is the legs' full reach, so the feet slip as little as the fixed hips allow.
FootKey gait(bool run, float p) {
  p -= std::floor(p);
  if (run) {
    const float stance = 0.30f, front = -0.42f, back = 0.42f;
    if (p < stance) return FootKey{front + (back - front) * p / stance, ANKLE_Y + 0.01f, 0.0f};
    static const std::vector<std::pair<float, FootKey>> k = {
        {0.00f, {front, ANKLE_Y + 0.01f, 0.0f}},  {0.30f, {back, ANKLE_Y + 0.01f, -0.2f}},
        {0.43f, {0.40f, 0.42f, -0.9f}},          {0.60f, {0.05f, 0.58f, -0.5f}},
        {0.78f, {-0.38f, 0.40f, 0.1f}},           {0.92f, {-0.46f, 0.16f, 0.2f}}};
    return foot_path(k, p);
  }
  const float stance = 0.50f, front = -0.40f, back = 0.40f;
  if (p < stance) return FootKey{front + (back - front) * p / stance, ANKLE_Y, 0.0f};
  static const std::vector<std::pair<float, FootKey>> k = {
      {0.00f, {front, ANKLE_Y, 0.05f}}, {0.50f, {back, ANKLE_Y, -0.15f}}, {0.62f, {0.28f, 0.22f, -0.5f}},
      {0.76f, {-0.05f, 0.28f, -0.1f}},  {0.90f, {-0.36f, 0.16f, 0.15f}}};
  return foot_path(k, p);
}

void add_leg(Mesh &m, float side, FootKey fk) {
  V3 hip{side * HIP_X, HIP_Y, 0};
  V3 ankle{side * (HIP_X + 0.01f), fk.y, fk.z};
  V3 knee = two_bone(hip, ankle, THIGH, SHIN, {0, 0, -1});
  Frame pelvis{};
  Frame thigh = frame_from_y(hip - knee, LIMB_HINT);
  Frame shin = frame_from_y(knee - ankle, LIMB_HINT);
  V3 toe_dir = normalize(V3{0, std::sin(fk.toe), -std::cos(fk.toe)});
  Frame foot = frame_from_y(V3{0, std::cos(fk.toe), std::sin(fk.toe)}, toe_dir * -1);
  Frame hipf = frame_blend(pelvis, thigh), kneef = frame_blend(thigh, shin),
        anklef = frame_blend(shin, foot);
  V3 top = hip + thigh.y * 0.07f;
  add_tube(m,
           {vring(top, 0.098f, 0.105f, hipf, 0), vring(lerp(hip, knee, 0.45f), 0.085f, 0.09f, thigh, 0.26f),
            vring(knee, 0.066f, 0.07f, kneef, 0.52f), vring(lerp(knee, ankle, 0.35f), 0.068f, 0.075f, shin, 0.68f),
            vring(lerp(knee, ankle, 0.8f), 0.052f, 0.055f, shin, 0.9f), vring(ankle + V3{0, 0.04f, 0}, 0.05f, 0.05f, anklef, 1)},
           8, U(skin::LEG), U(skin::DARK), true, false);
  // boot: a shaft and heel around the ankle and a lower toe cap ahead of it; the soles
  // mapped apart
  UV b = U(skin::BOOT), s = U(skin::SOLE);
  UV faces[6] = {b, b, b, s, b, b};
  Frame bf{cross(foot.y, toe_dir * -1), foot.y, toe_dir * -1};
  add_box(m, ankle + toe_dir * 0.015f + foot.y * -0.012f, bf, {0.056f, 0.088f, 0.072f}, faces);
  add_box(m, ankle + toe_dir * 0.145f + foot.y * -0.058f, bf, {0.052f, 0.042f, 0.078f}, faces);
}

Mesh legs(bool moving, bool run, float phase) {
  Mesh m;
  add_tube(m, {hring(1.24f, 0.172f, 0.112f), hring(1.12f, 0.188f, 0.122f), hring(0.99f, 0.12f, 0.09f)}, 8,
           U(skin::PELVIS), U(skin::DARK), false, true);
  if (!moving) {
    add_leg(m, 1, FootKey{-0.02f, ANKLE_Y, 0});
    add_leg(m, -1, FootKey{0.02f, ANKLE_Y, 0});
    return m;
  }
  add_leg(m, 1, gait(run, phase));          // left leg (+x)
  add_leg(m, -1, gait(run, phase + 0.5f));  // right leg, half a cycle apart
  return m;
}

// ---- arms ---------------------------------------------------------------------------------

const float SHOULDER_X = 0.21f, UPPER_ARM = 0.34f, FOREARM = 0.31f, HAND_REACH = 0.05f;

// One arm from the shoulder joint to the hand centre, bending toward hint.
void add_arm(Mesh &m, float side, V3 hand_centre, V3 hint, float hand_roll) {
  V3 sh{side * SHOULDER_X, 0, 0};
  V3 target = hand_centre;
  V3 elbow = two_bone(sh, target, UPPER_ARM, FOREARM + HAND_REACH, hint);
  V3 fdir = normalize(target - elbow);
  V3 wrist = target - fdir * HAND_REACH;
  Frame upper = frame_from_y(sh - elbow, LIMB_HINT);
  Frame fore = frame_from_y(elbow - wrist, LIMB_HINT);
  Frame ef = frame_blend(upper, fore);
  add_tube(m,
           {vring(sh + upper.y * 0.05f, 0.07f, 0.075f, upper, 0), vring(lerp(sh, elbow, 0.45f), 0.066f, 0.066f, upper, 0.27f),
            vring(elbow, 0.056f, 0.056f, ef, 0.52f), vring(lerp(elbow, wrist, 0.4f), 0.055f, 0.052f, fore, 0.72f),
            vring(wrist, 0.04f, 0.034f, fore, 1)},
           8, U(skin::ARM), U(skin::ARM_CAP), true, true);
  // hand: a box from the wrist along the forearm, flat across the palm
  Frame hf = frame_mul(fore, frame_rot_y(hand_roll));
  add_box(m, wrist - fdir * 0.055f, hf, {0.026f, 0.06f, 0.045f}, U(skin::HAND));
}

// The game's shoulder frame (x right, z forward, world units) to arm model space.
V3 arm_local(V3 p) { return V3{-p.x / 0.9f, p.y / 0.9f, -p.z / 0.9f}; }

Mesh arms(int pose) {
  Mesh m;
  if (pose == 0) {  // relaxed, hands in front of the hips
    add_arm(m, 1, {0.25f, -0.56f, -0.10f}, {0.4f, 0.0f, 1.0f}, 0);
    add_arm(m, -1, {-0.25f, -0.56f, -0.10f}, {-0.4f, 0.0f, 1.0f}, 0);
  } else if (pose == 1) {  // long gun: right hand on the pistol grip, left on the fore grip
    add_arm(m, -1, arm_local(LONG_RIGHT), {-0.6f, -1.0f, 0.3f}, 0);
    add_arm(m, 1, arm_local(LONG_LEFT), {0.5f, -1.0f, 0.0f}, PI / 2);
  } else {  // pistol: both arms forward, hands together
    add_arm(m, -1, arm_local(PISTOL_RIGHT), {-0.5f, -1.0f, 0.2f}, 0);
    add_arm(m, 1, arm_local(PISTOL_LEFT), {0.5f, -1.0f, 0.2f}, 0.4f);
  }
  return m;
}

}  // namespace

std::vector<std::string> person_part_names() {
  return {"up0", "up1", "up2", "up3", "up4", "up5", "leg", "run01", "run02", "run03", "run04",
          "run05", "run06", "walk01", "walk02", "walk03", "walk04", "arm00", "arm01", "arm02"};
}

Mesh make_person_part(const std::string &name) {
  if (name.rfind("up", 0) == 0) return upper_body(name[2] - '0');
  if (name == "leg") return legs(false, false, 0);
  if (name.rfind("run", 0) == 0) return legs(true, true, (std::stoi(name.substr(3)) - 1) / 6.0f);
  if (name.rfind("walk", 0) == 0) return legs(true, false, (std::stoi(name.substr(4)) - 1) / 4.0f);
  if (name.rfind("arm", 0) == 0) return arms(std::stoi(name.substr(3)));
  return Mesh{};
}

}  // namespace gen

#include "out.h"
namespace gen {
void gen_persons(Out &o) {
  for (const std::string &n : person_part_names()) o.x("model/" + n + ".x", make_person_part(n));
}
}  // namespace gen
