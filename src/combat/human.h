// human.h — the person record, its states and request bits, the person kinds, the noise
// events the computer-controlled persons listen to, and the angle helpers.
#pragma once
#include <cstdint>

enum { HUMAN_COUNT = 96, NOISE_COUNT = 100, PERSON_KIND_COUNT = 43 };

enum HumanState : uint8_t {
  HUMAN_FREE = 0, HUMAN_DEAD = 1, HUMAN_READY = 2, HUMAN_RELOADING = 3,
  HUMAN_DYING = 4, HUMAN_SWITCHING = 5,
};

enum InputBits : uint16_t {
  INPUT_LOOK_UP = 0x0001, INPUT_LOOK_DOWN = 0x0002, INPUT_TURN_LEFT = 0x0004,
  INPUT_TURN_RIGHT = 0x0008, INPUT_FORWARD = 0x0010, INPUT_BACKWARD = 0x0020,
  INPUT_STRAFE_LEFT = 0x0040, INPUT_STRAFE_RIGHT = 0x0080, INPUT_JUMP = 0x0100,
  INPUT_FIRE = 0x0200, INPUT_RELOAD = 0x0400, INPUT_SWITCH_WEAPON = 0x0800,
  INPUT_DROP_WEAPON = 0x1000, INPUT_WALK_SLOW = 0x2000, INPUT_FIRE_MODE = 0x4000,
};

struct Human {
  float pos_x, pos_y, pos_z;  // feet; eyes are 1.9 above
  float yaw;
  float tilt;
  float pitch;
  float weapon_kick;
  float body_yaw;
  float vel_y;
  float vel_x, vel_z;
  float yaw_rate;
  float pitch_rate;
  int8_t anim_frame;
  int8_t anim_step;
  int8_t anim_mode;
  uint8_t state;  // HumanState
  uint8_t state_timer;
  int8_t kind;
  int8_t team;
  int16_t health;
  int8_t slot;
  int8_t fire_cooldown;
  int8_t aim_spread;
  int8_t move_spread;  // in HUMAN_DYING: the rebound flag
  int8_t weapon[2];
  uint8_t mag[2];
  uint8_t spare[2];
  uint16_t input;
  int8_t skill;
  int16_t ai_point;
  int16_t hit_from;  // whole degrees toward the last hit's source; -180 = none
};

enum KindClass { CLASS_NORMAL = 0, CLASS_ROBOT = 1, CLASS_MELEE = 2 };

struct PersonKind {
  int16_t skin, upper_body_mesh, health, skill, weapon_a, weapon_b, kind_class;
};

struct NoiseEvent {
  float x, y, z, radius;
  uint8_t source;  // 0 free; team + 1 = not heard by that team; 255 heard by all
};

extern Human humans[HUMAN_COUNT];
extern int32_t player_index;  // -1 = nobody is player-controlled
extern const PersonKind person_kinds[PERSON_KIND_COUNT];
extern NoiseEvent noise_events[NOISE_COUNT];
extern int32_t slide_timer[HUMAN_COUNT];  // frames of forced sliding down a steep slope
// Two more wall probes per person at mid-body height; the briefing of the mission sets it.
extern int extra_probes;

void post_noise(float x, float y, float z, float radius, uint8_t source);
void wrap_angle(float *a);
float angle_of(float y, float x);
// kind_class of a person kind; kinds outside the table count as CLASS_NORMAL.
int person_class(int kind);

// Per-frame step of every person (movement, collision, dying).
void update_humans();
