// layout.h — where each body part sits on a 256 x 256 person skin, shared by the person
// meshes (texture coordinates) and the skin painters; and the weapon rows the arm poses
// and the weapon models are fitted to.
#pragma once
#include "shapes.h"

namespace gen {

namespace skin {
// pixel rectangles on the skin picture; every tube runs top to bottom, front at mid u
constexpr float HEAD[4] = {0, 0, 128, 64};        // crown (top) to neck, face in the middle
constexpr float CROWN[4] = {128, 0, 160, 32};     // top of the head
constexpr float GEAR[4] = {160, 0, 256, 48};      // helmet or cap band
constexpr float GEAR_TOP[4] = {128, 32, 160, 48}; // top of helmet or cap
constexpr float TORSO[4] = {0, 64, 128, 160};     // neck to waist
constexpr float TORSO_CAP[4] = {128, 48, 160, 64};
constexpr float VEST_FRONT[4] = {160, 48, 208, 112};
constexpr float VEST_BACK[4] = {208, 48, 256, 112};
constexpr float ARM[4] = {128, 64, 160, 176};     // shoulder to wrist
constexpr float ARM_CAP[4] = {160, 112, 192, 144};
constexpr float HAND[4] = {192, 112, 224, 144};
constexpr float HAIR[4] = {224, 112, 256, 176};   // long hair at the back
constexpr float PACK[4] = {160, 144, 224, 176};   // back pack, mask, pouches
constexpr float PELVIS[4] = {0, 160, 128, 176};   // belt line
constexpr float LEG[4] = {0, 176, 112, 240};      // hip to ankle
constexpr float BOOT[4] = {112, 176, 176, 224};
constexpr float SOLE[4] = {176, 176, 192, 224};
constexpr float MASK[4] = {192, 176, 256, 224};   // gas mask, goggles, visor
constexpr float DARK[4] = {0, 240, 128, 256};     // caps of the leg tubes, crotch
}  // namespace skin
inline UV skin_uv(const float r[4]) { return uvpx(r[0] + 0.5f, r[1] + 0.5f, r[2] - 0.5f, r[3] - 0.5f, 256); }

// The weapon rows the models are fitted to: mesh slot file, texture file, grip, muzzle
// (0.01 units from the shoulder line, x to the right, z forward), model scale in percent,
// arm pose (8 long gun, 9 pistol).
struct WeaponFit {
  int id;
  const char *mesh, *texture;
  int grip[3], muzzle[3];
  int scale, pose;
};
extern const WeaponFit weapon_fits[22];  // ids 1..22
// A weapon row's shape for the drawing (several rows share one model).
const WeaponFit *fit_for_mesh(const char *mesh);

// Where the hands hold a weapon, in the weapon model's own units (origin = grip point,
// facing -z): the pistol grip and, for long guns, the fore grip.
struct HandHold {
  V3 right, left;
};
HandHold hand_hold(const char *mesh);

Mesh make_person_part(const std::string &name);  // up0..up5, leg, run01.., walk01.., arm00..
std::vector<std::string> person_part_names();
}  // namespace gen
