#include "player/camera.h"

#include "base/modes.h"
#include "base/settings.h"
#include "base/text_entries.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "missions/mission.h"
#include "platform/platform.h"
#include "world/block_map.h"
#include "world/collision.h"
#include "world/vec3.h"

int hud_style = 0;
int show_own_body = 0;

float cam_yaw_offset = 0.0f, cam_pitch_offset = 0.0f;
int last_view_mode = 0;

float demo_target_pitch = 0.0f, demo_target_yaw = 0.0f, demo_target_y = 0.0f, demo_target_z = 0.0f;
uint8_t demo_targets_taken = 0;

namespace {

// Fixed keys of the developer functions and the keypad camera (virtual-key codes).
enum {
  VK_LEFT = 0x25, VK_RIGHT = 0x27,
  VK_NUMPAD4 = 0x64, VK_NUMPAD5 = 0x65, VK_NUMPAD6 = 0x66, VK_NUMPAD8 = 0x68,
  VK_F2 = 0x71, VK_F5 = 0x74, VK_F6 = 0x75, VK_F7 = 0x76, VK_F8 = 0x77, VK_F12 = 0x7B,
};

enum { VIEW_CENTRE_X = 320, VIEW_CENTRE_Y = 240, MOUSE_LIMIT = 127 };

const float EYE_HEIGHT = 1.9f;
const float ONE_DEGREE = 0.017453289f;
const float TWO_DEGREES = 0.034906577f;
const float DEATH_PITCH_STEP = 0.026179934f;   // 1.5 degrees
const float DEATH_PITCH_HIGH = -1.5533427f;    // -89 degrees
const float DEATH_PITCH_LOW = -1.5882493f;     // -91 degrees
const float BEHIND_PITCH_OFFSET = -0.34906578f;  // -20 degrees: looking down on the player
const float WALL_GAP = 0.05f;                  // camera distance kept in front of a wall

enum { DEMO_PITCH = 1, DEMO_YAW = 2, DEMO_Y = 4, DEMO_Z = 8 };

bool player_valid() { return player_index >= 0 && player_index < HUMAN_COUNT; }

// The row of the weapon table in the person's hand, or null when the record names none.
const WeaponSpec *weapon_in_hand(const Human &h) {
  if (h.slot != 0 && h.slot != 1) return nullptr;
  int w = h.weapon[(int)h.slot];
  if (w < 0 || w >= WEAPON_COUNT) return nullptr;
  return &weapon_specs[w];
}

int clamp_mouse(int v) {
  if (v > MOUSE_LIMIT) return MOUSE_LIMIT;
  if (v < -MOUSE_LIMIT) return -MOUSE_LIMIT;
  return v;
}

// The player's request bits are rebuilt from nothing every frame.
void read_bindings(Human &h) {
  const Settings &s = settings;
  uint16_t in = 0;
  if (binding_down(s.key_look_up)) in |= INPUT_LOOK_UP;
  if (binding_down(s.key_look_down)) in |= INPUT_LOOK_DOWN;
  if (binding_down(s.key_turn_left)) in |= INPUT_TURN_LEFT;
  if (binding_down(s.key_turn_right)) in |= INPUT_TURN_RIGHT;
  if (binding_down(s.key_forward)) in |= INPUT_FORWARD;
  if (binding_down(s.key_backward)) in |= INPUT_BACKWARD;
  if (binding_down(s.key_strafe_left)) in |= INPUT_STRAFE_LEFT;
  if (binding_down(s.key_strafe_right)) in |= INPUT_STRAFE_RIGHT;
  if (binding_down(s.key_walk_slow)) in |= INPUT_WALK_SLOW;
  if (binding_pressed(s.key_jump)) in |= INPUT_JUMP;
  if (binding_pressed(s.key_reload)) in |= INPUT_RELOAD;
  if (binding_pressed(s.key_drop_weapon)) in |= INPUT_DROP_WEAPON;
  if (binding_pressed(s.key_fire_mode)) in |= INPUT_FIRE_MODE;

  // Automatic weapons fire while the key is held; a semi-automatic one, a record naming
  // no weapon, and a biting creature need a new press for every shot.
  const WeaponSpec *w = weapon_in_hand(h);
  bool automatic = w && w->semi_auto == 0 && person_class(h.kind) != CLASS_MELEE;
  if (automatic ? binding_down(s.key_fire) : binding_pressed(s.key_fire)) in |= INPUT_FIRE;

  if (binding_pressed(s.key_slot0) && h.slot == 1) in |= INPUT_SWITCH_WEAPON;
  if (binding_pressed(s.key_slot1) && h.slot == 0) in |= INPUT_SWITCH_WEAPON;
  if (binding_pressed(s.key_switch_weapon)) in |= INPUT_SWITCH_WEAPON;
  h.input = in;

  if (binding_pressed(s.key_zoom)) zoom_on = 1 - zoom_on;
}

void developer_keys() {
  if (key_pressed(VK_F1)) first_person_view = 1 - first_person_view;
  if (key_pressed(VK_F2)) {
    hud_style++;
    if (hud_style >= 3) hud_style = 0;
  }
  // The restart empties the person table; everything below acts on the new player.
  if (key_pressed(VK_F12)) start_mission(0);

  if (player_valid()) {
    Human &h = humans[player_index];
    if (key_down(VK_F5) && key_down(VK_RETURN)) {
      h.pos_y += 0.4f;
      h.vel_y = 0.0f;
    }
    if (h.slot == 0 || h.slot == 1) {
      const int s = h.slot;
      const WeaponSpec *w = weapon_in_hand(h);
      if (w && key_down(VK_F6) && key_pressed(VK_RETURN))
        h.spare[s] = (uint8_t)(h.spare[s] + (uint8_t)w->mag_size);
      // Any row of the table may come into the hand; the rounds stay as they are.
      if (key_down(VK_F7) && key_pressed(VK_LEFT)) {
        int next = h.weapon[s] + 1;
        h.weapon[s] = (int8_t)(next >= WEAPON_COUNT || next < 0 ? 0 : next);
      }
      if (key_down(VK_F7) && key_pressed(VK_RIGHT)) {
        int next = h.weapon[s] - 1;
        h.weapon[s] = (int8_t)(next < 0 || next >= WEAPON_COUNT ? WEAPON_COUNT - 1 : next);
      }
    }
  }

  // Control may pass to any record, even a free or dead one; only a living one acts.
  if (key_down(VK_F8) && key_pressed(VK_LEFT)) {
    player_index++;
    if (player_index >= HUMAN_COUNT || player_index < 0) player_index = 0;
  }
  if (key_down(VK_F8) && key_pressed(VK_RIGHT)) {
    player_index--;
    if (player_index < 0 || player_index >= HUMAN_COUNT) player_index = HUMAN_COUNT - 1;
  }
  if (key_pressed(VK_HOME)) show_own_body ^= 1;
}

// The cursor's distance from the middle of the view is this frame's mouse movement; the
// cursor then goes back to the middle so that the next frame measures afresh.
void read_mouse() {
  int x = VIEW_CENTRE_X, y = VIEW_CENTRE_Y;
  plat_get_cursor(&x, &y);
  mouse_dx = (int8_t)clamp_mouse(VIEW_CENTRE_X - x);
  mouse_dy = (int8_t)clamp_mouse(settings.invert_mouse ? y - VIEW_CENTRE_Y : VIEW_CENTRE_Y - y);
  plat_set_cursor(VIEW_CENTRE_X, VIEW_CENTRE_Y);
}

}  // namespace

void control_player() {
  if (player_valid()) read_bindings(humans[player_index]);
  developer_keys();
  read_mouse();
}

void update_view_camera() {
  if (first_person_view != last_view_mode) {
    last_view_mode = first_person_view;
    cam_yaw_offset = 0.0f;
    cam_pitch_offset = first_person_view == 1 ? 0.0f : BEHIND_PITCH_OFFSET;
  }
  if (!player_valid()) return;
  const Human &h = humans[player_index];

  if (h.state == HUMAN_DEAD) {
    // Circle the body and settle on looking straight down at it (its pitch is +-90°).
    first_person_view = 0;
    cam_yaw_offset += ONE_DEGREE;
    float p = cam_pitch_offset + h.pitch;
    wrap_angle(&p);
    if (p > DEATH_PITCH_HIGH) cam_pitch_offset -= DEATH_PITCH_STEP;
    if (p < DEATH_PITCH_LOW) cam_pitch_offset += DEATH_PITCH_STEP;
  } else if (first_person_view == 0) {
    if (key_down(VK_NUMPAD4)) cam_yaw_offset += TWO_DEGREES;
    if (key_down(VK_NUMPAD6)) cam_yaw_offset -= TWO_DEGREES;
    if (key_down(VK_NUMPAD8)) cam_pitch_offset -= TWO_DEGREES;
    if (key_down(VK_NUMPAD5)) cam_pitch_offset += TWO_DEGREES;
  }

  Vec3 o;
  if (first_person_view == 0) {
    // Behind the player the camera follows the aim with a low-pass filter.
    camera_yaw = (cam_yaw_offset + h.yaw) * 0.2f + camera_yaw * 0.8f;
    camera_pitch = (cam_pitch_offset + h.pitch) * 0.2f + camera_pitch * 0.8f;
    o = Vec3{0.0f, 0.3f, -1.4f};
  } else {
    camera_yaw = cam_yaw_offset + h.yaw;
    camera_pitch = cam_pitch_offset + h.pitch;
    o = Vec3{0.0f, 0.0f, 0.01f};
  }
  vec3_rotate_euler(&o, 0.0f, camera_pitch, camera_yaw);
  const Vec3 eye = {h.pos_x, h.pos_y + EYE_HEIGHT, h.pos_z};
  const Vec3 want = {eye.x + o.x, eye.y + o.y, eye.z + o.z};

  // A wall between the eyes and the wanted point pulls the camera in front of it.
  Vec3 hit;
  int face = segment_first_hit(eye, want, &hit);
  int b = face / 6, f = face % 6;
  if (face < 0 || b >= block_count) {
    camera_pos[0] = want.x;
    camera_pos[1] = want.y;
    camera_pos[2] = want.z;
  } else {
    camera_pos[0] = hit.x + face_normal[b][f][0] * WALL_GAP;
    camera_pos[1] = hit.y + face_normal[b][f][1] * WALL_GAP;
    camera_pos[2] = hit.z + face_normal[b][f][2] * WALL_GAP;
  }
}

void update_demo_camera() {
  const int32_t t = mode_timer;
  if (!(demo_targets_taken & DEMO_PITCH)) demo_target_pitch = camera_pitch;
  if (!(demo_targets_taken & DEMO_YAW)) demo_target_yaw = camera_yaw;
  if (!(demo_targets_taken & DEMO_Y)) demo_target_y = camera_pos[1];
  if (!(demo_targets_taken & DEMO_Z)) demo_target_z = camera_pos[2];
  demo_targets_taken |= DEMO_PITCH | DEMO_YAW | DEMO_Y | DEMO_Z;

  if (t > 100 && t < 180) {
    demo_target_yaw -= 0.01570796f;
    demo_target_pitch -= 0.010471974f;
  }
  if (t > 140) {
    demo_target_y -= 0.005f;
    demo_target_z += 0.008f;
  }
  camera_pitch = camera_pitch * 0.8f + demo_target_pitch * 0.2f;
  camera_yaw = camera_yaw * 0.8f + demo_target_yaw * 0.2f;
  camera_pos[1] = camera_pos[1] * 0.8f + demo_target_y * 0.2f;
  camera_pos[2] = camera_pos[2] * 0.8f + demo_target_z * 0.2f;
}

void start_player_view() {
  look_speed = (float)settings.mouse_sensitivity * 0.01f;
  camera_pos[0] = camera_pos[1] = camera_pos[2] = 0.0f;
  camera_yaw = camera_pitch = camera_roll = 0.0f;
  first_person_view = 1;
  zoom_on = 0;
  plat_set_cursor(VIEW_CENTRE_X, VIEW_CENTRE_Y);
}
