// weapons_test.cpp — the weapon handling of one person: rate of fire, reload, switch,
// fire mode, spread, the shotgun's pellets, throwing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "weapons_fixture.h"

namespace {

const float STEP = 0.0026179939f;  // one spread step, 0.15 degrees

// Runs `frames` weapon frames of person 0 with fire held on the frames `fire_on` says;
// returns the frames on which a bullet left the gun.
template <typename FireOn>
std::vector<int> shot_frames(int frames, FireOn fire_on) {
  std::vector<int> shots;
  for (int f = 0; f < frames; f++) {
    int before = live_bullets();
    humans[0].input = fire_on(f) ? INPUT_FIRE : 0;
    weapon_frame(0);
    if (live_bullets() > before) shots.push_back(f);
  }
  return shots;
}

}  // namespace

TEST(WeaponFire, AutomaticMp5kFiresEveryFourFrames) {
  battlefield_reset();
  place_person(0, 0, 0, 0, 0, 1, 1);
  std::vector<int> shots = shot_frames(20, [](int) { return true; });
  EXPECT_EQ(shots, (std::vector<int>{0, 4, 8, 12, 16}));
  EXPECT_EQ(humans[0].mag[1], 25);
}

TEST(WeaponFire, FiveSevenFiresOncePerPressAtMostEveryFiveFrames) {
  // A semi-automatic weapon sees the fire request only on the frame of a new press, so a
  // press held for 20 frames is one request.
  battlefield_reset();
  place_person(0, 0, 0, 0, 0, 1, 3);
  EXPECT_EQ(shot_frames(20, [](int f) { return f == 0; }), (std::vector<int>{0}));

  // Pressing on every other frame still waits out the five-frame interval.
  battlefield_reset();
  place_person(0, 0, 0, 0, 0, 1, 3);
  EXPECT_EQ(shot_frames(20, [](int f) { return f % 2 == 0; }),
            (std::vector<int>{0, 6, 12, 18}));
  battlefield_reset();
  place_person(0, 0, 0, 0, 0, 1, 3);
  EXPECT_EQ(shot_frames(11, [](int) { return true; }), (std::vector<int>{0, 5, 10}));
}

TEST(WeaponFire, NoShotWhenEmptyBusyOrUnarmed) {
  struct Case { const char *why; int weapon, mag; uint8_t state; int cooldown; } cases[] = {
      {"empty magazine", 1, 0, HUMAN_READY, 0},
      {"reloading", 1, 10, HUMAN_RELOADING, 0},
      {"switching", 1, 10, HUMAN_SWITCHING, 0},
      {"cooling down", 1, 10, HUMAN_READY, 2},
      {"empty hand", 0, 10, HUMAN_READY, 0},
  };
  for (const Case &c : cases) {
    battlefield_reset();
    Human &h = place_person(0, 0, 0, 0, 0, 1, c.weapon);
    h.mag[1] = (uint8_t)c.mag;
    h.spare[1] = 0;
    h.state = c.state;
    h.fire_cooldown = (int8_t)c.cooldown;
    h.input = INPUT_FIRE;
    handle_weapon(0);
    EXPECT_EQ(live_bullets(), 0) << c.why;
  }
}

TEST(WeaponFire, ShotMakesSoundNoiseFlashSmokeAndCasing) {
  battlefield_reset();
  battlefield_sound_on();
  Human &h = place_person(0, 3, 0, 4, 0.5f, 2, 1);
  camera_pos[0] = 3; camera_pos[1] = 1.9f; camera_pos[2] = 4;
  h.input = INPUT_FIRE;
  handle_weapon(0);
  EXPECT_EQ(count_plays(weapon_specs[1].sound_clip), 1);
  EXPECT_EQ(noise_events[0].source, 3);  // team + 1: the shooter's side does not hear it
  EXPECT_FLOAT_EQ(noise_events[0].radius, 12.0f);
  EXPECT_EQ(live_particles(TEX_MUZZLE_FLASH), 1);
  EXPECT_EQ(live_particles(TEX_SMOKE), 2);
  EXPECT_EQ(live_particles(TEX_CASING), 1);
  EXPECT_FLOAT_EQ(particles[0].size, 38 * 0.003f);
  // The bullet leaves from the eye line, not from the muzzle.
  EXPECT_FLOAT_EQ(bullets[0].y, 1.9f);
  EXPECT_EQ(bullets[0].damage, 38);
  EXPECT_EQ(bullets[0].speed, 10);
  EXPECT_EQ(bullets[0].life, 40);
  EXPECT_EQ(bullets[0].team, 2);
  EXPECT_EQ(bullets[0].stat, 0);  // not the player's
  // Recoil widens the spread by the kick and lifts the weapon.
  EXPECT_EQ(h.aim_spread, 0 + 6 - 1);
  EXPECT_FLOAT_EQ(h.weapon_kick, 6 * 0.0087266f);
  settings.sound_enabled = 0;
}

TEST(WeaponFire, SilencedShotIsQuietWithSmallFlash) {
  battlefield_reset();
  Human &h = place_person(0, 0, 0, 0, 0, 1, 22);
  h.input = INPUT_FIRE;
  handle_weapon(0);
  EXPECT_FLOAT_EQ(noise_events[0].radius, 3.0f);
  EXPECT_FLOAT_EQ(particles[0].size, 0.06f);
  EXPECT_EQ(particles[0].alpha, 120);
}

TEST(WeaponFire, MuzzlePointFollowsYawAndPitch) {
  // Weapon 1's muzzle is 0.68 ahead of and 0.15 above the 1.6 line: facing +x, level.
  battlefield_reset();
  Human &h = place_person(0, 1, 0, 1, 1.570796f, 1, 1);
  h.input = INPUT_FIRE;
  handle_weapon(0);
  EXPECT_NEAR(particles[0].x, 1 + 0.68f, 1e-4f);
  EXPECT_NEAR(particles[0].y, 1.75f, 1e-4f);
  EXPECT_NEAR(particles[0].z, 1 - 0.08f, 1e-4f);
}

TEST(WeaponFire, ShotgunShotIsOneShellSixPelletsLastThreeSlower) {
  battlefield_reset();
  Human &h = place_person(0, 0, 0, 0, 0, 1, WEAPON_SHOTGUN);
  player_index = 0;
  h.input = INPUT_FIRE;
  handle_weapon(0);
  EXPECT_EQ(h.mag[1], 7);
  EXPECT_EQ(shots_fired, 1);
  ASSERT_EQ(live_bullets(), 6);
  for (int k = 0; k < 6; k++) {
    EXPECT_EQ(bullets[k].damage, 21) << k;
    EXPECT_EQ(bullets[k].speed, k < 3 ? 11 : 10) << k;
    EXPECT_EQ(bullets[k].stat, 2) << k;
  }
  // Aimed with no spread, the pellets spiral out from the first one's small radius by
  // shrinking steps to a ring of about 2.7 degrees.
  const float ring[5] = {0.0122173f, 0.0230383f, 0.0324631f, 0.0404916f, 0.0471239f};
  float rho0 = hypotf(bullets[0].yaw, bullets[0].pitch);
  EXPECT_LE(rho0, 9 * 0.00017453288f + 1e-6f);
  for (int k = 1; k < 6; k++)
    EXPECT_NEAR(hypotf(bullets[k].yaw, bullets[k].pitch), rho0 + ring[k - 1], 2e-5f) << k;
}

TEST(WeaponFire, PlayerStatisticsAndLostShots) {
  battlefield_reset();
  Human &h = place_person(0, 0, 0, 0, 0, 1, 1);
  player_index = 0;
  h.input = INPUT_FIRE;
  handle_weapon(0);
  EXPECT_EQ(shots_fired, 1);
  EXPECT_EQ(bullets[0].stat, 1);

  // Every bullet slot in flight: the round and the shot still count, nothing is marked.
  for (Bullet &b : bullets) { b.life = 5; b.stat = 0; }
  h.fire_cooldown = 0;
  handle_weapon(0);
  EXPECT_EQ(shots_fired, 2);
  EXPECT_EQ(h.mag[1], 28);
  for (const Bullet &b : bullets) EXPECT_EQ(b.stat, 0);
}

TEST(WeaponFire, PlayersUnzoomedSniperShotSpreadsTwentySteps) {
  // The player's hip shot with a sniper rifle has a spread of 20 steps; zoomed it is the
  // rifle's own minimum (0 for weapon 2).
  struct Case { int zoom, player; int max_steps; } cases[] = {{0, 1, 20}, {1, 1, 0}, {0, 0, 0}};
  for (const Case &c : cases) {
    battlefield_reset(7);
    int widest = 0;
    for (int shot = 0; shot < 300; shot++) {
      memset(bullets, 0, sizeof bullets);
      Human &h = place_person(0, 0, 0, 0, 0, 1, 2);
      player_index = c.player ? 0 : -1;
      zoom_on = c.zoom;
      h.pitch = 0.1f;
      h.input = INPUT_FIRE;
      handle_weapon(0);
      for (float dev : {bullets[0].pitch - 0.1f, bullets[0].yaw})
        widest = std::max(widest, (int)lroundf(fabsf(dev) / STEP));
    }
    EXPECT_EQ(widest, c.max_steps) << c.zoom << c.player;
  }
}

TEST(WeaponFire, RecoilPatterns) {
  // Sniper rifles climb 2.4..3.6 degrees, a zoomed low-power scope 1.2..2.0 degrees for the
  // player; everything else widens the spread.
  battlefield_reset(3);
  for (int n = 0; n < 50; n++) {
    Human &h = place_person(0, 0, 0, 0, 0, 1, 2);
    h.input = INPUT_FIRE;
    handle_weapon(0);
    EXPECT_GE(h.pitch, 2.4f * 0.017453289f - 1e-6f);
    EXPECT_LE(h.pitch, 3.6f * 0.017453289f + 1e-6f);
    EXPECT_FLOAT_EQ(h.weapon_kick, 0.06981317f);
    EXPECT_EQ(h.aim_spread, 0);

    Human &m = place_person(0, 0, 0, 0, 0, 1, 9);
    player_index = 0;
    zoom_on = 1;
    m.input = INPUT_FIRE;
    handle_weapon(0);
    EXPECT_GE(m.pitch, 1.2f * 0.017453289f - 1e-6f);
    EXPECT_LE(m.pitch, 2.0f * 0.017453289f + 1e-6f);
    EXPECT_EQ(m.aim_spread, weapon_specs[9].spread_min);
    player_index = -1;
    zoom_on = 0;
  }
}

TEST(WeaponReload, RefillsAfterReloadTimeAndLosesTheOldMagazine) {
  struct Case { int mag, spare, want_mag, want_spare; } cases[] = {
      {10, 60, 30, 30}, {10, 12, 12, 0}, {0, 30, 30, 0}};
  for (const Case &c : cases) {
    battlefield_reset();
    Human &h = place_person(0, 0, 0, 0, 0, 1, 1);
    h.mag[1] = (uint8_t)c.mag;
    h.spare[1] = (uint8_t)c.spare;
    h.input = INPUT_RELOAD;
    weapon_frame(0);
    h.input = 0;
    EXPECT_EQ(h.state, HUMAN_RELOADING);
    EXPECT_FLOAT_EQ(h.weapon_kick, -0.34906584f);  // held low from the first frame
    for (int f = 1; f < 50; f++) weapon_frame(0);
    EXPECT_EQ(h.state, HUMAN_RELOADING) << "49 frames are not enough";
    EXPECT_EQ(h.mag[1], c.mag);
    weapon_frame(0);  // frame 50 of the reload
    EXPECT_EQ(h.state, HUMAN_READY);
    EXPECT_EQ(h.mag[1], c.want_mag) << c.spare;
    EXPECT_EQ(h.spare[1], c.want_spare) << c.spare;
  }
}

TEST(WeaponReload, NeedsSpareRoundsAndAReadyWeapon) {
  battlefield_reset();
  Human &h = place_person(0, 0, 0, 0, 0, 1, 1);
  h.spare[1] = 0;
  h.input = INPUT_RELOAD;
  weapon_frame(0);
  EXPECT_EQ(h.state, HUMAN_READY);
  h.spare[1] = 30;
  h.state = HUMAN_SWITCHING;
  h.state_timer = 0;
  weapon_frame(0);
  EXPECT_EQ(h.state, HUMAN_SWITCHING);
}

TEST(WeaponSwitch, TakesTenFramesAndEndsTheZoom) {
  battlefield_reset();
  Human &h = place_person(0, 0, 0, 0, 0, 1, 2);
  h.weapon[0] = 3;
  player_index = 0;
  zoom_on = 1;
  h.input = INPUT_SWITCH_WEAPON;
  weapon_frame(0);
  h.input = 0;
  EXPECT_EQ(h.slot, 0);
  EXPECT_EQ(zoom_on, 0);
  EXPECT_EQ(h.state, HUMAN_SWITCHING);
  EXPECT_FLOAT_EQ(h.weapon_kick, -20 * 0.017453289f);
  for (int f = 1; f < 10; f++) {
    weapon_frame(0);
    EXPECT_EQ(h.state, HUMAN_SWITCHING) << f;
    EXPECT_NEAR(h.weapon_kick, (2.0f * f - 20) * 0.017453289f, 1e-6f);
  }
  weapon_frame(0);
  EXPECT_EQ(h.state, HUMAN_READY);
}

TEST(WeaponSwitch, FireModeTogglesThePistolKeepingItsRounds) {
  battlefield_reset();
  Human &h = place_person(0, 0, 0, 0, 0, 1, 4);
  h.mag[1] = 7;
  h.input = INPUT_FIRE_MODE;
  h.state = HUMAN_RELOADING;  // any living state
  handle_weapon(0);
  EXPECT_EQ(h.weapon[1], 16);
  handle_weapon(0);
  EXPECT_EQ(h.weapon[1], 4);
  EXPECT_EQ(h.mag[1], 7);
  h.weapon[1] = 1;
  handle_weapon(0);
  EXPECT_EQ(h.weapon[1], 1);
}

TEST(WeaponSpread, RecoversOneStepPerFrameWithinTheWeaponsBounds) {
  battlefield_reset();
  Human &h = place_person(0, 0, 0, 0, 0, 1, 1);  // bounds 4..21
  struct Case { int before, after; } cases[] = {{10, 9}, {4, 4}, {0, 4}, {60, 21}};
  for (const Case &c : cases) {
    h.aim_spread = (int8_t)c.before;
    handle_weapon(0);
    EXPECT_EQ(h.aim_spread, c.after) << c.before;
  }
  h.weapon[1] = 0;
  h.aim_spread = 12;
  handle_weapon(0);
  EXPECT_EQ(h.aim_spread, 0);  // an empty hand pins it to 0
}

TEST(WeaponThrow, GrenadeFliesQuietlyAndTheNextIsInHand) {
  battlefield_reset();
  Human &h = place_person(0, 2, 0, 3, 0, 1, WEAPON_GRENADE);
  h.mag[1] = 1;
  h.spare[1] = 2;
  player_index = 0;
  h.input = INPUT_FIRE;
  handle_weapon(0);
  ASSERT_EQ(projectiles[0].in_use, 1);
  EXPECT_EQ(projectiles[0].kind, WEAPON_GRENADE);
  EXPECT_EQ(projectiles[0].fuse, 100);
  EXPECT_EQ(projectiles[0].by_player, 1);
  EXPECT_FLOAT_EQ(projectiles[0].y, 1.9f);
  EXPECT_FLOAT_EQ(h.weapon_kick, 0.34906584f);
  EXPECT_EQ(live_bullets(), 0);
  EXPECT_EQ(live_particles(), 0);         // no flash, no casing
  EXPECT_EQ(noise_events[0].source, 0);   // a throw is silent
  EXPECT_EQ(h.mag[1], 1);                 // no reload for grenades
  EXPECT_EQ(h.spare[1], 1);
  EXPECT_EQ(h.fire_cooldown, 35);
}

TEST(WeaponThrow, LastGrenadeLeavesTheHand) {
  battlefield_reset();
  Human &h = place_person(0, 0, 0, 0, 0, 1, WEAPON_GRENADE);
  h.mag[1] = 1;
  h.spare[1] = 0;
  h.input = INPUT_FIRE;
  handle_weapon(0);
  EXPECT_EQ(projectiles[0].in_use, 1);
  EXPECT_EQ(projectiles[0].by_player, 0);
  EXPECT_EQ(h.weapon[1], 0);
}

TEST(WeaponThrow, LauncherShellIsFastAndNeedsReloading) {
  battlefield_reset();
  Human &h = place_person(0, 0, 0, 0, 0, 1, WEAPON_LAUNCHER);
  h.pitch = 0;
  h.aim_spread = 0;
  h.input = INPUT_FIRE;
  handle_weapon(0);
  Projectile &p = projectiles[0];
  EXPECT_EQ(p.kind, WEAPON_LAUNCHER);
  EXPECT_EQ(p.fuse, 60);
  // Aimed straight ahead within the launcher's spread of 5 steps after recoil.
  float speed = sqrtf(p.vel_x * p.vel_x + p.vel_y * p.vel_y + p.vel_z * p.vel_z);
  EXPECT_NEAR(speed, 2.0f, 1e-4f);
  EXPECT_EQ(h.mag[1], 0);
  EXPECT_EQ(h.weapon[1], WEAPON_LAUNCHER);
  EXPECT_FLOAT_EQ(h.weapon_kick, 11 * 0.0087266f);
}
