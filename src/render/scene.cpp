#include "render/scene.h"

#include <cmath>

#include "base/modes.h"
#include "base/settings.h"
#include "combat/dropped_weapons.h"
#include "combat/effects.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "gfx/gfx.h"
#include "missions/mission.h"
#include "player/camera.h"
#include "render/hud.h"
#include "render/screens.h"
#include "render/text.h"
#include "resources/resources.h"
#include "world/block_map.h"
#include "world/collision.h"
#include "world/points.h"

const int leg_frame_mesh[LEG_FRAME_COUNT] = {
  1, 56, 2, 51, 3, 52, 4, 53, 5, 54, 6, 55, 7, 50, 17, 47, 18, 48, 19, 49, 20,
};

int32_t particle_order[PARTICLE_ORDER_SIZE];

namespace {

const float PI = 3.14159265f;
const float HALF_PI = 1.5707964f;
const float DEG_TO_RAD = 0.01745329f;
const float FOG_START = 5.0f, FOG_END = 70.0f;
const float NEAR_PLANE = 0.1f, FAR_PLANE = 80.0f, ASPECT = 1.3333334f;
const float SKY_SCALE = 20.0f;
// Slots of the sky dome and its picture, the bullet and its texture, the scope picture.
const int SKY_MESH_SLOT = 26, SKY_TEXTURE_SLOT = 35, BULLET_MESH_SLOT = 12, BULLET_TEXTURE_SLOT = 18,
          SCOPE_TEXTURE_SLOT = 10;
const float PERSON_SCALE = 0.9f, SHOULDER_HEIGHT = 1.6f, OBJECT_SCALE = 0.5f;
const float PROBE_DISTANCE = 0.12f, PROBE_ANGLE = 0.4363323f;  // 25 degrees off the view axis
const uint32_t OTHER_MODES_FOG = 0xFF0A0A0A;

// Fog colour (r, g, b) of sky types 0-5.
const uint8_t sky_fog[6][3] = {
  {15, 15, 15}, {60, 90, 80}, {25, 25, 30}, {10, 20, 30}, {30, 10, 10}, {90, 55, 40},
};

// Angles are evaluated in double and rounded once, like the world's vector helpers.
float f_sin(float x) { return (float)std::sin((double)x); }
float f_cos(float x) { return (float)std::cos((double)x); }

void turn_pair(float *p, float *q, float angle) {
  if (*p == 0.0f && *q == 0.0f) return;
  float r = (float)std::sqrt((double)(*p * *p + *q * *q));
  float theta = (float)std::atan2((double)*p, (double)*q);
  *p = r * f_sin(theta + angle);
  *q = r * f_cos(theta + angle);
}

// The weapon a person holds; ids outside the weapon table count as empty hands.
int weapon_in_hand(const Human &h) {
  int w = h.weapon[h.slot & 1];
  return (w >= 0 && w < WEAPON_COUNT) ? w : 0;
}

bool player_valid() { return player_index >= 0 && player_index < HUMAN_COUNT; }

void full_screen(int red, int green, int blue, int alpha) { fill_rect(0, 0, 640, 480, red, green, blue, alpha); }

// One wall probe: the eye point moved 0.12 along the direction (pitch a, yaw b).
bool probe_in_wall(float a, float b) {
  float x = camera_pos[0] + PROBE_DISTANCE * (f_cos(a) * f_sin(b));
  float y = camera_pos[1] + PROBE_DISTANCE * f_sin(a);
  float z = camera_pos[2] + PROBE_DISTANCE * (f_cos(a) * f_cos(b));
  return point_in_blocks(x, y, z) != 0;
}

void draw_person(int i) {
  const Human &h = humans[i];
  const bool own_eyes = i == player_index && first_person_view == 1;
  if (own_eyes && show_own_body == 0) return;
  if (h.kind < 0 || h.kind >= PERSON_KIND_COUNT) return;
  const PersonKind &kind = person_kinds[h.kind];
  if (kind.skin >= 0 && kind.skin < SKIN_COUNT && skin_texture_id[kind.skin] != 255)
    set_texture_slot(skin_texture_id[kind.skin]);
  // Upper body with the aim heading, legs with the walking heading.
  if (!own_eyes) {
    draw_mesh_untextured(h.pos_x, h.pos_y - 0.02f, h.pos_z, h.tilt, h.yaw + PI, 0, PERSON_SCALE,
                         kind.upper_body_mesh);
    int frame = h.anim_frame;
    if (frame >= 0 && frame < LEG_FRAME_COUNT)
      draw_mesh_untextured(h.pos_x, h.pos_y, h.pos_z, h.tilt, h.body_yaw + PI, 0, PERSON_SCALE,
                           leg_frame_mesh[frame]);
  }
  // Arms at the shoulders, pitched with the aim and the kick.
  const int w = weapon_in_hand(h);
  const WeaponSpec &spec = weapon_specs[w];
  const float aim = h.pitch + h.weapon_kick;
  Vec3 s = {0, SHOULDER_HEIGHT, 0};
  vec3_rotate_euler(&s, 0, h.tilt, h.yaw);
  draw_mesh_untextured(h.pos_x + s.x, h.pos_y + s.y, h.pos_z + s.z, aim + h.tilt, h.yaw + PI, 0,
                       PERSON_SCALE, spec.pose_mesh);
  if (w == 0) return;
  // The weapon at its grip point, which turns with the arms.
  Vec3 g = {spec.grip[0] * 0.01f, spec.grip[1] * 0.01f, spec.grip[2] * 0.01f};
  vec3_rotate_euler(&g, 0, aim, 0);
  g.y += SHOULDER_HEIGHT;
  vec3_rotate_euler(&g, 0, h.tilt, h.yaw);
  draw_mesh(h.pos_x + g.x, h.pos_y + g.y, h.pos_z + g.z, aim + h.tilt, h.yaw + PI, 0,
            spec.model_scale * 0.01f, spec.model_texture, spec.model_mesh);
}

void pdt_fan(const GfxVertexPDT *v) { gfx_draw_up(GFX_TRIANGLE_FAN, 2, v, sizeof v[0]); }

}  // namespace

void vec3_rotate_euler_yxz(Vec3 *v, float a, float b, float c) {
  turn_pair(&v->x, &v->z, a);
  turn_pair(&v->y, &v->z, b);
  turn_pair(&v->x, &v->y, c);
}

uint32_t fog_colour_of_sky(int sky) {
  if (sky < 0 || sky >= 6) return 0xFF000000;
  return 0xFF000000u | (uint32_t)sky_fog[sky][0] << 16 | (uint32_t)sky_fog[sky][1] << 8 | sky_fog[sky][2];
}

float view_field_degrees() {
  if (zoom_on && first_person_view == 1 && player_valid()) {
    int scope = weapon_specs[weapon_in_hand(humans[player_index])].scope;
    if (scope == 2) return 15.0f;
    if (scope == 1) return 30.0f;
  }
  return 65.0f;
}

void set_frame_view() {
  gfx_set_fog_enable(true);
  gfx_set_fog(game_mode == MODE_MISSION ? fog_colour_of_sky(sky_type) : OTHER_MODES_FOG, FOG_START, FOG_END);
  GfxMatrix projection;
  gfx_matrix_perspective_fov_lh(&projection, view_field_degrees() * DEG_TO_RAD, ASPECT, NEAR_PLANE, FAR_PLANE);
  gfx_set_transform(GFX_PROJECTION, &projection);
  gfx_set_vertex_format(GFX_FORMAT_PDT);
  Vec3 forward = {0, 0, 1}, up = {0, 1, 0};
  vec3_rotate_euler(&forward, camera_roll, camera_pitch, camera_yaw);
  vec3_rotate_euler(&up, camera_roll, camera_pitch, camera_yaw);
  GfxVec3 eye = {camera_pos[0], camera_pos[1], camera_pos[2]};
  GfxVec3 at = {eye.x + forward.x, eye.y + forward.y, eye.z + forward.z};
  GfxVec3 up_g = {up.x, up.y, up.z};
  GfxMatrix view;
  gfx_matrix_look_at_lh(&view, &eye, &at, &up_g);
  gfx_set_transform(GFX_VIEW, &view);
}

void draw_sky() {
  // Centred on the eye so it never comes nearer; the caller clears the depth after it.
  draw_mesh(camera_pos[0], camera_pos[1], camera_pos[2], 0, 0, 0, SKY_SCALE, SKY_TEXTURE_SLOT, SKY_MESH_SLOT);
}

void draw_blocks() {
  // Block vertices are in file units, ten to the world unit.
  GfxMatrix world;
  gfx_matrix_scaling(&world, 0.1f, 0.1f, 0.1f);
  gfx_set_transform(GFX_WORLD, &world);
  gfx_set_vertex_format(GFX_FORMAT_PDT);
  for (int t = 0; t < BLOCK_TEXTURE_COUNT; t++) {
    if (!block_vertex_buffer[t]) continue;
    set_texture_slot(t);
    int buffer = (int)reinterpret_cast<intptr_t>(block_vertex_buffer[t]);
    gfx_draw_buffer(buffer, GFX_TRIANGLE_LIST, 0, texture_face_count[t] * 2);
  }
}

void draw_people() {
  for (int i = 0; i < HUMAN_COUNT; i++)
    if (humans[i].state != HUMAN_FREE) draw_person(i);
}

void draw_bullets() {
  set_texture_slot(BULLET_TEXTURE_SLOT);
  for (const Bullet &b : bullets)
    if (b.life != 0) draw_mesh_untextured(b.x, b.y, b.z, b.pitch, b.yaw + PI, 0, 0.1f, BULLET_MESH_SLOT);
}

void draw_grenades() {
  // Both kinds of projectile look like the hand grenade.
  const WeaponSpec &g = weapon_specs[WEAPON_GRENADE];
  for (const Projectile &p : projectiles)
    if (p.in_use)
      draw_mesh(p.x, p.y, p.z, 0, p.spin, HALF_PI, g.model_scale * 0.01f, g.model_texture, g.model_mesh);
}

void draw_dropped_weapons() {
  for (const DroppedWeapon &d : dropped_weapons) {
    if (d.weapon <= 0 || d.weapon >= WEAPON_COUNT) continue;
    const WeaponSpec &w = weapon_specs[d.weapon];
    // Lying on its side.
    draw_mesh(d.x, d.y, d.z, 0, d.facing, HALF_PI, w.model_scale * 0.01f, w.model_texture, w.model_mesh);
  }
}

void draw_objects() {
  for (const PlacedObject &o : placed_objects) {
    if (o.durability == 0 || o.kind < 0 || o.kind >= OBJECT_KIND_COUNT) continue;
    const ObjectKind &k = object_kinds[o.kind];
    draw_mesh(o.x, o.y, o.z, o.tumble, o.heading, 0, OBJECT_SCALE, k.texture, k.mesh);
  }
}

void draw_wall_splats() {
  if (!settings.blood_enabled) return;
  gfx_set_vertex_format(GFX_FORMAT_PDT);
  for (const WallSplat &s : wall_splats) {
    if (s.life == 0) continue;
    GfxMatrix world;
    gfx_matrix_translation(&world, s.pos[0], s.pos[1], s.pos[2]);
    gfx_set_transform(GFX_WORLD, &world);
    float ux = s.axis_u[0] * s.size, uy = s.axis_u[1] * s.size, uz = s.axis_u[2] * s.size;
    float vx = s.axis_v[0] * s.size, vy = s.axis_v[1] * s.size, vz = s.axis_v[2] * s.size;
    uint32_t colour = (uint32_t)s.alpha << 24 | 0x00FFFFFFu;
    const GfxVertexPDT v[4] = {
      {ux, uy, uz, colour, 0, 0},
      {vx, vy, vz, colour, 0, 1},
      {-ux, -uy, -uz, colour, 1, 1},
      {-vx, -vy, -vz, colour, 1, 0},
    };
    set_texture_slot(s.texture);
    pdt_fan(v);
  }
}

void sort_particles() {
  float depth[PARTICLE_COUNT];
  for (int i = 0; i < PARTICLE_COUNT; i++) {
    const Particle &p = particles[i];
    depth[i] = -1.0f;
    if (p.life == 0) continue;
    Vec3 v = {p.x - camera_pos[0], p.y - camera_pos[1], p.z - camera_pos[2]};
    vec3_rotate_euler_yxz(&v, -camera_yaw, -camera_pitch, -camera_roll);
    depth[i] = v.z;
  }
  // Repeated maximum search: far to near, the first of equal depths first, nothing
  // behind the eye.
  int n = 0;
  while (n < PARTICLE_ORDER_SIZE) {
    int best = 0;
    for (int i = 1; i < PARTICLE_COUNT; i++)
      if (depth[i] > depth[best]) best = i;
    if (depth[best] < 0.0f) break;
    particle_order[n++] = best;
    depth[best] = -1.0f;
  }
  if (n < PARTICLE_ORDER_SIZE) particle_order[n] = -1;
}

void draw_particles() {
  sort_particles();
  // B turns the sprite plane to face the eye; each sprite then spins about its own axis.
  GfxMatrix rx, ry, facing;
  gfx_matrix_rotation_x(&rx, camera_pitch + PI);
  gfx_matrix_rotation_y(&ry, camera_yaw + PI);
  gfx_matrix_multiply(&facing, &rx, &ry);
  gfx_set_vertex_format(GFX_FORMAT_PDT);
  int texture = -1;
  for (int n = 0; n < PARTICLE_ORDER_SIZE && particle_order[n] >= 0; n++) {
    const Particle &p = particles[particle_order[n]];
    GfxMatrix rz, move, world;
    gfx_matrix_rotation_z(&rz, p.roll - camera_roll + PI);
    gfx_matrix_translation(&move, p.x, p.y, p.z);
    gfx_matrix_multiply(&world, &rz, &facing);
    gfx_matrix_multiply(&world, &world, &move);
    gfx_set_transform(GFX_WORLD, &world);
    uint32_t grey = (uint32_t)(255 - p.darkness);
    uint32_t colour = (uint32_t)p.alpha << 24 | grey << 16 | grey << 8 | grey;
    float h = p.size;
    const GfxVertexPDT v[4] = {
      {h, h, 0, colour, 1, 0},
      {h, -h, 0, colour, 1, 1},
      {-h, -h, 0, colour, 0, 1},
      {-h, h, 0, colour, 0, 0},
    };
    if (p.texture != texture) {
      texture = p.texture;
      set_texture_slot(texture);
    }
    pdt_fan(v);
  }
}

void draw_mission_overlays() {
  if (dark_tint) full_screen(0, 0, 20, 60);
  if (zoom_on && first_person_view) draw_textured_rect(0, 0, 640, 480, 255, SCOPE_TEXTURE_SLOT);
  // Black out what lies inside a wall when the eye comes too close to one.
  if (!(player_valid() && humans[player_index].state == HUMAN_DEAD)) {
    if (probe_in_wall(camera_pitch + PROBE_ANGLE, camera_yaw)) fill_rect(0, 0, 640, 250, 0, 0, 0, 255);
    if (probe_in_wall(camera_pitch - PROBE_ANGLE, camera_yaw)) fill_rect(0, 230, 640, 480, 0, 0, 0, 255);
    if (probe_in_wall(camera_pitch, camera_yaw - PROBE_ANGLE)) fill_rect(0, 0, 335, 480, 0, 0, 0, 255);
    if (probe_in_wall(camera_pitch, camera_yaw + PROBE_ANGLE)) fill_rect(305, 0, 640, 480, 0, 0, 0, 255);
  }
  draw_hud();
  // One frame of red per hit, however many hits the frame had.
  if (player_valid()) {
    Human &p = humans[player_index];
    if (p.hit_from != -180 && p.health > 0) {
      full_screen(255, 0, 0, 200);
      p.hit_from = -180;
    }
  }
  if (mode_timer < 255) full_screen(0, 0, 0, 255 - mode_timer);
  if (mission_result == 1 || mission_result == 2) full_screen(0, 0, 0, mode_timer & 255);
  draw_text_entries();
}

void draw_brightness() { full_screen(255, 255, 255, (settings.brightness * 5) & 255); }

// Every mode ends with the brightness overlay, after its screen or overlays and their
// text entries, so that the setting lightens every picture the game shows.
void draw_scene() {
  switch (game_mode) {
    case MODE_TITLE:
      // The title shows the sky whatever the level's sky type.
      gfx_set_fog_enable(false);
      draw_sky();
      gfx_clear(GFX_CLEAR_ZBUFFER, 0, 1.0f);
      draw_blocks();
      draw_people();
      draw_bullets();
      draw_dropped_weapons();
      draw_wall_splats();
      draw_particles();
      gfx_set_vertex_format(GFX_FORMAT_SCREEN);
      draw_title_overlays();
      break;
    case MODE_MENU:
      draw_blocks();
      draw_people();
      gfx_set_fog_enable(false);
      gfx_set_vertex_format(GFX_FORMAT_SCREEN);
      draw_menu_overlays();
      break;
    case MODE_BRIEFING:
      gfx_set_fog_enable(false);
      gfx_set_vertex_format(GFX_FORMAT_SCREEN);
      draw_briefing_screen();
      break;
    case MODE_RESULT:
      gfx_set_fog_enable(false);
      gfx_set_vertex_format(GFX_FORMAT_SCREEN);
      draw_result_screen();
      break;
    case MODE_MISSION:
      // Without a sky the frame's clear colour stays behind the world.
      if (sky_type != 0) {
        gfx_set_fog_enable(false);
        draw_sky();
        gfx_clear(GFX_CLEAR_ZBUFFER, 0, 1.0f);
        gfx_set_fog_enable(true);
      }
      draw_blocks();
      draw_people();
      draw_grenades();
      draw_bullets();
      draw_dropped_weapons();
      draw_objects();
      draw_wall_splats();
      draw_particles();
      gfx_set_fog_enable(false);
      gfx_set_vertex_format(GFX_FORMAT_SCREEN);
      draw_mission_overlays();
      break;
    default:
      gfx_set_fog_enable(false);
      gfx_set_vertex_format(GFX_FORMAT_SCREEN);
      break;
  }
  draw_brightness();
}
