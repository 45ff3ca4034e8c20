// The scene code's own work per frame, into the recording graphics body: the particle
// sort over a full table (the repeated maximum search of up to 220 passes), and a whole
// mission scene with 96 persons, 120 bullets, 200 weapons lying about, 40 objects and
// 220 particles, overlays included.
#include <benchmark/benchmark.h>

#include <cstring>

#include "base/random.h"
#include "combat/dropped_weapons.h"
#include "combat/effects.h"
#include "combat/human.h"
#include "combat/weapons.h"
#include "gfx/gfx.h"
#include "gfx/null/gfx_null.h"
#include "missions/mission.h"
#include "player/camera.h"
#include "render/scene.h"
#include "render/text.h"
#include "resources/device.h"
#include "shell/game_modes.h"
#include "world/points.h"

namespace {

float frand(float lo, float hi) { return lo + (hi - lo) * (float)vond_rand() / 32767.0f; }

// The fixed seed 99 fills every particle, person, bullet, dropped weapon and placed object the
// same way on each run. Every particle gets life 50, so the sort always sees a full table.
void fill_tables() {
  vond_srand(99);
  camera_pos[0] = 0, camera_pos[1] = 2, camera_pos[2] = 0;
  camera_yaw = 0.3f, camera_pitch = -0.1f, camera_roll = 0;
  for (Particle &p : particles) {
    memset(&p, 0, sizeof p);
    p.x = frand(-30, 30), p.y = frand(0, 5), p.z = frand(-30, 30);
    p.size = 0.3f, p.alpha = 200, p.life = 50, p.texture = (uint8_t)(12 + vond_rand() % 4);
  }
  for (int i = 0; i < HUMAN_COUNT; i++) {
    Human &h = humans[i];
    memset(&h, 0, sizeof h);
    h.pos_x = frand(-30, 30), h.pos_z = frand(-30, 30), h.yaw = h.body_yaw = frand(-3, 3);
    // Kinds cycle 0 to 9. Slot 1 is selected and holds weapon 1 to 20.
    h.state = HUMAN_READY, h.kind = (int8_t)(i % 10), h.weapon[1] = (int8_t)(1 + i % 20), h.slot = 1;
    h.anim_frame = (int8_t)(i % 21), h.health = 100, h.hit_from = -180;
  }
  player_index = -1;
  // Only life and the x and z positions are set for bullets; their other fields keep what the
  // table held.
  for (Bullet &b : bullets) b.life = 10, b.x = frand(-30, 30), b.z = frand(-30, 30);
  for (DroppedWeapon &d : dropped_weapons) d.weapon = (int8_t)(1 + vond_rand() % 22), d.x = frand(-30, 30);
  for (PlacedObject &o : placed_objects) o.durability = 5, o.kind = (int8_t)(vond_rand() % 12);
  sky_type = 1;
  game_mode = MODE_MISSION;
  mode_timer = 300;
  message_index = -1;
}

void BM_SortParticles(benchmark::State &state) {
  fill_tables();
  for (auto _ : state) {
    // The table is not changed between iterations, so each pass sorts the same particles; reading
    // particle_order[0] keeps the result from being dropped.
    sort_particles();
    benchmark::DoNotOptimize(particle_order[0]);
  }
}
BENCHMARK(BM_SortParticles)->Unit(benchmark::kMicrosecond);

void BM_MissionScene(benchmark::State &state) {
  // The recording body is reset before the device is made. Its call list is cleared each frame so
  // it does not grow over the iterations, and reading its size keeps the recorded work from being
  // dropped.
  gfx_null_reset();
  create_device();
  fill_tables();
  for (auto _ : state) {
    gfx_null_clear_calls();
    set_frame_view();
    draw_scene();
    benchmark::DoNotOptimize(gfx_null_calls().size());
  }
  // Pairs with create_device above.
  release_device();
}
BENCHMARK(BM_MissionScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
