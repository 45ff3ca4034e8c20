// Aiming, firing and weapon handling: lead and the grenade arc, firing odds and
// tolerance by skill and scope, the three ammunition checks, fire mode, the grenade
// switch and throw, bare hands, and the melee creature.
#include "ai/ai_fixture.h"

using namespace ai_test;

namespace {
const uint16_t TURNS = INPUT_TURN_LEFT | INPUT_TURN_RIGHT;

// Frames out of n in which person i (engaged on j in `state`) ends with `bits` held,
// starting each frame from an empty input at a fixed place and facing.
int frames_with(int i, int j, int state, uint16_t bits, int n) {
  // Only person i is saved and restored. Each frame starts from the same position, facing,
  // ammunition and cooldowns, so frames differ only in the random draws, which carry on from one
  // frame to the next. Other persons, the target j included, are not restored.
  Human keep = humans[i];
  int count = 0;
  for (int f = 0; f < n; f++) {
    humans[i] = keep;
    humans[i].input = 0;
    // State and target are written again every frame because ai_update may change them. The
    // unarmed test shows an engaged person dropping to AI_ALERT.
    ai_state[i] = (int8_t)state;
    ai_target[i] = (int8_t)j;
    ai_update(1);
    // With several bits, a frame counts only when all of them are held together.
    count += (humans[i].input & bits) == bits;
  }
  return count;
}
}  // namespace

TEST_F(AiScene, AimTurnsTowardTheLeadPointNearAndFar) {
  struct Case {
    int state;
    float dist, vel_x;
    uint16_t turn;
    const char *why;
  } cases[] = {
      {AI_ENGAGE_NEAR, 10, 0.0f, 0, "dead ahead: no turn"},
      {AI_ENGAGE_NEAR, 10, 0.2f, INPUT_TURN_RIGHT, "1.5 frames of a rightward run"},
      {AI_ENGAGE_NEAR, 10, -0.2f, INPUT_TURN_LEFT, "1.5 frames of a leftward run"},
      {AI_ENGAGE_FAR, 30, -0.2f, INPUT_TURN_LEFT, "0.12 x 30 frames of a leftward run"},
      {AI_ENGAGE_FAR, 30, 0.2f, INPUT_TURN_RIGHT, "0.12 x 30 frames of a rightward run"},
  };
  for (const Case &c : cases) {
    // SetUp runs again for each case. It clears every table, rebuilds the floor and reseeds the
    // generator with 2024, so each case draws the same random sequence.
    SetUp();
    int i = person(0, 0, 0, 1, 3);
    humans[i].pitch = 0;
    // The target stands on +z, straight ahead of a person at yaw 0. Positive x is its right, as
    // the melee prey cases show: off_deg 30 gives a right turn.
    int j = target(0, c.dist);
    humans[j].vel_x = c.vel_x;
    int right = frames_with(i, j, c.state, INPUT_TURN_RIGHT, 100);
    int left = frames_with(i, j, c.state, INPUT_TURN_LEFT, 100);
    if (c.turn == 0) {
      EXPECT_EQ(right + left, 0) << c.why;
    } else {
      // want is the count for the expected turn key and other is the count for the opposite one.
      // Any frame with the opposite key fails the case.
      int want = c.turn == INPUT_TURN_RIGHT ? right : left, other = right + left - want;
      // Corrected on 3 frames of 4 near, 4 of 5 far, for skill 3.
      EXPECT_GT(want, 60) << c.why;
      EXPECT_EQ(other, 0) << c.why;
    }
  }
}

TEST_F(AiScene, GrenadeIsAimedAboveAFarTargetAndBelowANearOne) {
  struct Case {
    int state;
    float dist;
    uint16_t look;
  } cases[] = {
      {AI_ENGAGE_NEAR, 30, INPUT_LOOK_UP}, {AI_ENGAGE_NEAR, 10, INPUT_LOOK_DOWN},
      {AI_ENGAGE_FAR, 30, INPUT_LOOK_UP},  {AI_ENGAGE_FAR, 10, INPUT_LOOK_DOWN},
  };
  for (const Case &c : cases) {
    SetUp();
    int i = person(0, 0, 0, 1, 3, WEAPON_GRENADE);
    humans[i].pitch = 0;
    // An empty slot draws reload, switch or drop requests, as the ammunition test shows. One round
    // keeps these cases on aiming.
    humans[i].mag[0] = 1;
    int j = target(0, c.dist);
    uint16_t other = c.look == INPUT_LOOK_UP ? INPUT_LOOK_DOWN : INPUT_LOOK_UP;
    EXPECT_GT(frames_with(i, j, c.state, c.look, 100), 60) << c.dist;
    EXPECT_EQ(frames_with(i, j, c.state, other, 100), 0) << c.dist;
  }
}

TEST_F(AiScene, FiringOddsAndToleranceFollowSkillAndScope) {
  struct Case {
    int state, skill, weapon;
    float off_deg;
    int odds;  // 0: never fires
    const char *why;
  } cases[] = {
      {AI_ENGAGE_NEAR, 5, 1, 0, 10, "skill 5 near: 1 in 10"},
      {AI_ENGAGE_NEAR, 1, 1, 0, 18, "skill 1 near: 1 in 18"},
      {AI_ENGAGE_FAR, 5, 1, 0, 11, "skill 5 far: 1 in 11"},
      {AI_ENGAGE_NEAR, 1, 1, 8.8f, 18, "skill 1 unscoped near: within 9 degrees"},
      {AI_ENGAGE_NEAR, 1, 1, 9.2f, 0, "skill 1 unscoped near: not beyond 9 degrees"},
      {AI_ENGAGE_FAR, 5, 2, 1.3f, 11, "skill 5 sniper far: within 1.4 degrees"},
      {AI_ENGAGE_FAR, 5, 2, 1.5f, 0, "skill 5 sniper far: not beyond 1.4 degrees"},
      {AI_ENGAGE_NEAR, 3, 9, 5.4f, 14, "skill 3 low-power scope near: 6 - 0.5 degrees"},
      {AI_ENGAGE_NEAR, 3, 9, 5.6f, 0, "skill 3 low-power scope near: not beyond 5.5"},
  };
  for (const Case &c : cases) {
    SetUp();
    // The shooter's yaw is off_deg, so the target straight ahead on +z lies exactly off_deg off
    // its aim. Cases in pairs straddle each tolerance: 8.8 and 9.2 for skill 1 unscoped.
    int i = person(0, 0, c.off_deg, 1, c.skill, c.weapon);
    humans[i].pitch = 0;
    int j = target(0, c.state == AI_ENGAGE_NEAR ? 10.0f : 30.0f);
    // Example: at odds 10 the expected count is 400. The 25% band allows 300 to 500, about five
    // standard deviations, since sqrt(4000 x 0.1 x 0.9) is about 19.
    const int n = 4000;
    int fired = frames_with(i, j, c.state, INPUT_FIRE, n);
    if (c.odds == 0) {
      EXPECT_EQ(fired, 0) << c.why;
    } else {
      // The random release may take fire back in the same frame (1 in 7 near, 1 in 5 far
      // before the aim; never after it), so the rate is 1 / odds.
      double rate = (double)fired / n, want = 1.0 / c.odds;
      EXPECT_NEAR(rate, want, want * 0.25) << c.why;
    }
  }
}

TEST_F(AiScene, ChargingWidensTheNearToleranceByHalf) {
  // Skill 1 unscoped: 9 degrees, 13.5 while charging.
  int p = route(0, 10, ROUTE_CHARGE, 0);
  // The 13 degree yaw lies between the 9 degree plain band and the 13.5 degree charging band.
  int i = person(0, 0, 13, 1, 1);
  humans[i].pitch = 0;
  int j = target(0, 10);
  // ai_point is still -1 from the fixture, so the plain band applies and no shot comes in 400
  // frames.
  EXPECT_EQ(frames_with(i, j, AI_ENGAGE_NEAR, INPUT_FIRE, 400), 0);
  humans[i].ai_point = (int16_t)p;
  EXPECT_GT(frames_with(i, j, AI_ENGAGE_NEAR, INPUT_FIRE, 400), 0);
}

TEST_F(AiScene, AmmunitionChecksReloadSwitchOrDropByState) {
  struct Case {
    int state, weapon, mag, spare, other_rounds;
    uint16_t expect;  // the one request seen; 0 = none of the three ever
    int within;
    const char *why;
  } cases[] = {
      {AI_CALM, 1, 0, 30, 0, INPUT_RELOAD, 1, "calm reloads at once"},
      {AI_CALM, 1, 0, 0, 50, INPUT_DROP_WEAPON, 1, "calm never switches: drops the empty gun"},
      {AI_CALM, 15, 0, 0, 0, 0, 0, "calm keeps the empty item pistol"},
      {AI_CALM, 1, 5, 0, 0, 0, 0, "loaded"},
      {AI_ALERT, 1, 0, 30, 0, INPUT_RELOAD, 100, "alert reloads within a few frames"},
      {AI_ALERT, 1, 0, 0, 50, INPUT_SWITCH_WEAPON, 100, "alert switches to the loaded slot"},
      {AI_ALERT, 1, 0, 0, 0, INPUT_DROP_WEAPON, 100, "alert drops a gun empty everywhere"},
      {AI_ALERT, 15, 0, 0, 0, 0, 0, "alert keeps the empty item pistol"},
      {AI_ENGAGE_NEAR, 1, 0, 30, 0, INPUT_RELOAD, 100, "near reloads"},
      {AI_ENGAGE_NEAR, 1, 0, 0, 50, INPUT_SWITCH_WEAPON, 100, "near switches"},
      {AI_ENGAGE_NEAR, 15, 0, 0, 0, INPUT_DROP_WEAPON, 100, "fighting drops even the pistol"},
      {AI_ENGAGE_FAR, 1, 0, 30, 0, INPUT_RELOAD, 100, "far reloads"},
      {AI_ENGAGE_FAR, 1, 0, 0, 50, INPUT_SWITCH_WEAPON, 100, "far switches"},
  };
  const uint16_t acts = INPUT_RELOAD | INPUT_SWITCH_WEAPON | INPUT_DROP_WEAPON;
  for (const Case &c : cases) {
    SetUp();
    int i = person(0, 0, 0, 1, 3, c.weapon);
    humans[i].mag[0] = (uint8_t)c.mag;
    humans[i].spare[0] = (uint8_t)c.spare;
    // Slot 1 holds weapon 3 with other_rounds in it. 50 rounds gives a loaded slot to switch to,
    // and 0 rounds leaves the gun empty everywhere.
    humans[i].weapon[1] = 3;
    humans[i].mag[1] = (uint8_t)c.other_rounds;
    int j = target(0, c.state == AI_ENGAGE_FAR ? 30.0f : 10.0f);
    humans[i].hit_from = 0;  // an alert person stays alert meanwhile
    int first = -1;
    uint16_t seen = 0;
    // Unlike frames_with, this loop does not restore the person. A reload or switch started on one
    // frame carries into the next. Only state, target and input are rewritten.
    for (int f = 0; f < 300; f++) {
      ai_state[i] = (int8_t)c.state;
      ai_target[i] = (int8_t)j;
      humans[i].input = 0;
      ai_update(1);
      if ((humans[i].input & acts) && first < 0) first = f;
      // seen collects every request over 300 frames, so comparing it with expect also proves that
      // no other of the three requests ever appeared.
      seen |= humans[i].input & acts;
    }
    EXPECT_EQ(seen, c.expect) << c.why;
    if (c.expect) {
      // within is 1 for calm cases, which must act on the very first frame, and 100 for the rest.
      EXPECT_LT(first, c.within) << c.why;
    }
  }
}

TEST_F(AiScene, FireModeGoesAutomaticNearAndSingleFar) {
  struct Case {
    int state, weapon;
    bool toggles;
  } cases[] = {{AI_ENGAGE_NEAR, 4, true}, {AI_ENGAGE_NEAR, 16, false},
               {AI_ENGAGE_FAR, 16, true}, {AI_ENGAGE_FAR, 4, false}};
  for (const Case &c : cases) {
    SetUp();
    int i = person(0, 0, 0, 1, 3, c.weapon);
    int j = target(0, c.state == AI_ENGAGE_NEAR ? 10.0f : 30.0f);
    engage(i, c.state, j);
    ai_update(1);
    // Each of weapons 4 and 16 toggles in one range and not in the other. Only the first frame
    // from a zeroed person is checked.
    EXPECT_EQ(held(i, INPUT_FIRE_MODE), c.toggles) << c.weapon;
  }
}

TEST_F(AiScene, GrenadeHolderSwitchesBackToItsGunNowAndThen) {
  for (int other_rounds : {30, 0}) {
    SetUp();
    int i = person(0, 0, 0, 1, 3, WEAPON_GRENADE);
    humans[i].mag[0] = 1;
    humans[i].weapon[1] = 1;
    humans[i].mag[1] = (uint8_t)other_rounds;
    int j = target(0, 10);
    // 2000 frames at 1 in 100 gives an expected 20 switches. The band of 12 covers the random
    // spread.
    int switched = frames_with(i, j, AI_ENGAGE_NEAR, INPUT_SWITCH_WEAPON, 2000);
    if (other_rounds) {
      EXPECT_NEAR(switched, 20, 12);  // 1 in 100
    } else {
      // With the gun in slot 1 empty there is nothing to switch back to.
      EXPECT_EQ(switched, 0);
    }
  }
}

TEST_F(AiScene, ThrowPointThrowsWhenAimedSwitchesFirstOrIsSkipped) {
  // The mark lies 10 ahead on the ground; aimed from the eyes it is atan(1.9 / 10) down.
  const float aimed_pitch = -atan2f(1.9f, 10.0f);
  struct Case {
    int weapon0, weapon1;
    float pitch;
    const char *why;
  } cases[] = {
      {WEAPON_GRENADE, 0, aimed_pitch, "aimed: throws and goes on"},
      {WEAPON_GRENADE, 0, 0.0f, "not yet aimed: raises nothing, looks down"},
      {1, WEAPON_GRENADE, aimed_pitch, "grenade in the other slot: switches first"},
      {1, 0, aimed_pitch, "no grenade: skips the point"},
  };
  for (const Case &c : cases) {
    SetUp();
    // Action 99 only makes a distinct far point. It lets the test see whether ai_point advanced
    // past the mark.
    int next = route(30, 30, 99, 0);
    int mark = route(0, 10, ROUTE_THROW, next);
    int i = person(0, 0, 0, 1, 3, c.weapon0);
    humans[i].weapon[1] = (int8_t)c.weapon1;
    humans[i].mag[0] = humans[i].mag[1] = 1;
    humans[i].pitch = c.pitch;
    humans[i].ai_point = (int16_t)mark;
    ai_update(1);
    const Human &h = humans[i];
    // Four outcomes follow. Grenade in hand and aimed: fire and advance. Grenade in hand but not
    // aimed: look down and stay. Grenade in slot 1: switch and stay. No grenade: advance without
    // firing.
    if (c.weapon0 == WEAPON_GRENADE && c.pitch != 0) {
      EXPECT_TRUE(held(i, INPUT_FIRE)) << c.why;
      EXPECT_EQ(h.ai_point, next) << c.why;
    } else if (c.weapon0 == WEAPON_GRENADE) {
      EXPECT_FALSE(held(i, INPUT_FIRE)) << c.why;
      EXPECT_TRUE(held(i, INPUT_LOOK_DOWN)) << c.why;
      EXPECT_EQ(h.ai_point, mark) << c.why;
    } else if (c.weapon1 == WEAPON_GRENADE) {
      EXPECT_TRUE(held(i, INPUT_SWITCH_WEAPON)) << c.why;
      EXPECT_FALSE(held(i, INPUT_FIRE)) << c.why;
      EXPECT_EQ(h.ai_point, mark) << c.why;
    } else {
      EXPECT_FALSE(held(i, INPUT_FIRE)) << c.why;
      EXPECT_EQ(h.ai_point, next) << c.why;
    }
  }
}

TEST_F(AiScene, UnarmedPersonBacksOffFromAGunAndLosesInterestInTheUnarmed) {
  int i = person(0, 0, 0, 1, 3, 0);
  int j = target(0, 10);
  engage(i, AI_ENGAGE_NEAR, j);
  // The input starts with keys set. After the update FORWARD and LOOK_DOWN are gone, so the
  // controller rewrites the input rather than adding to it.
  humans[i].input = INPUT_FORWARD | INPUT_LOOK_DOWN;
  ai_update(1);
  EXPECT_EQ(ai_state[i], AI_ENGAGE_NEAR);
  EXPECT_TRUE(held(i, INPUT_LOOK_UP));
  EXPECT_FALSE(held(i, INPUT_LOOK_DOWN));
  EXPECT_FALSE(held(i, INPUT_FORWARD));
  EXPECT_GT(frames_with(i, j, AI_ENGAGE_NEAR, INPUT_BACKWARD, 2000), 20);
  // Empty hands count as an empty weapon (1 in 8 frames); the person step drops nothing.
  EXPECT_GT(frames_with(i, j, AI_ENGAGE_NEAR, INPUT_DROP_WEAPON, 200), 10);

  // Once the target is unarmed too, the engagement ends: the state falls back to AI_ALERT.
  humans[j].weapon[0] = 0;
  engage(i, AI_ENGAGE_NEAR, j);
  ai_update(1);
  EXPECT_EQ(ai_state[i], AI_ALERT);
}

TEST_F(AiScene, UnarmedOrItemHolderKeepsLookingDown) {
  // Weapon 15 is the item pistol of the ammunition test.
  for (int weapon : {0, 15}) {
    SetUp();
    int i = person(0, 0, 0, 1, 3, weapon);
    humans[i].pitch = -80 * DEG;  // below the calm band, which would raise it
    ai_update(1);
    EXPECT_TRUE(held(i, INPUT_LOOK_DOWN)) << weapon;
    EXPECT_FALSE(held(i, INPUT_LOOK_UP)) << weapon;
  }
}

TEST_F(AiScene, MeleeCreatureLungesWhenCloseAndReadyAndBitesOnItsTimer) {
  struct Case {
    float dist;
    int cooldown;
    uint16_t move;
    bool bites;
  } cases[] = {
      {2.0f, 0, INPUT_FORWARD, true},
      {2.0f, 30, INPUT_WALK_SLOW, false},
      {3.0f, 10, INPUT_WALK_SLOW, false},
      {10.0f, 1, INPUT_WALK_SLOW, true},
  };
  for (const Case &c : cases) {
    SetUp();
    int i = person(0, 0, 0, 1, 3, 0);
    humans[i].kind = MELEE_KIND;
    humans[i].pitch = -12 * DEG;
    humans[i].fire_cooldown = (int8_t)c.cooldown;
    int j = target(0, c.dist);
    engage(i, AI_ENGAGE_NEAR, j);
    ai_update(1);
    EXPECT_EQ(humans[i].input & (INPUT_FORWARD | INPUT_WALK_SLOW), c.move) << c.dist;
    EXPECT_EQ(held(i, INPUT_FIRE), c.bites) << c.dist;
    // A bite sets the cooldown to 50. Otherwise it drops by one each update. The case at 10 units
    // with cooldown 1 shows the bite follows the timer whatever the distance.
    EXPECT_EQ(humans[i].fire_cooldown, c.bites ? 50 : c.cooldown - 1) << c.dist;
    // No backing off or strafing in any case.
    EXPECT_FALSE(humans[i].input & (INPUT_BACKWARD | INPUT_STRAFE_LEFT | INPUT_STRAFE_RIGHT));
    // Every target here stands straight ahead on +z.
    EXPECT_FALSE(humans[i].input & TURNS) << "straight ahead";
  }
}

TEST_F(AiScene, MeleeCreatureStrikesOnlyAVictimCloseInFrontAtItsHeight) {
  struct Case {
    float dist, off_deg, dy;
    bool struck;
  } cases[] = {
      {0.5f, 31, 0, true},   {0.5f, 33, 0, false}, {0.1f, 43, 0, true},
      {0.1f, 45, 0, false},  {0.5f, 0, 1.0f, false}, {0.95f, 0, 0, false},
  };
  for (const Case &c : cases) {
    SetUp();
    int i = person(0, 0, 0, 1, 3, 0);
    humans[i].kind = MELEE_KIND;
    humans[i].pitch = -12 * DEG;
    humans[i].fire_cooldown = 30;
    // The victim is placed dist away at off_deg from the creature's facing. At 0.5 the reach
    // covers 31 but not 33 degrees, and at 0.1 it covers 43 but not 45.
    int j = target(c.dist * sinf(c.off_deg * DEG), c.dist * cosf(c.off_deg * DEG));
    humans[j].pos_y = c.dy;
    // The victim gets a known velocity and a level pitch, so any strike shows up as a change. An
    // unstruck victim must keep exactly 0.2 and 0.5.
    humans[j].vel_x = 0.2f;
    humans[j].vel_y = 0.5f;
    humans[j].pitch = 0;
    engage(i, AI_ENGAGE_NEAR, j);
    ai_update(1);
    const Human &v = humans[j];
    if (c.struck) {
      EXPECT_NEAR(v.vel_y, 0.4f, 1e-6f) << c.dist << " " << c.off_deg;
      // Held (0.02 left of the run) and pulled toward the point 0.5 ahead of the jaws.
      EXPECT_LT(v.vel_x, 0.02f) << c.off_deg;
      EXPECT_GT(v.vel_z, 0.0f) << c.off_deg;
      EXPECT_LE(fabsf(v.pitch), 3.01f * DEG);
    } else {
      EXPECT_FLOAT_EQ(v.vel_x, 0.2f) << c.dist << " " << c.off_deg;
      EXPECT_FLOAT_EQ(v.vel_y, 0.5f);
    }
  }
}

TEST_F(AiScene, CalmMeleeCreatureOnlyWalksWithItsHeadLow) {
  int p = route(0, 10, ROUTE_RUN, 0);
  int i = person(0, 0, 0, 1, 3, 0);
  humans[i].kind = MELEE_KIND;
  humans[i].pitch = -30 * DEG;
  humans[i].ai_point = (int16_t)p;
  int cooldown = humans[i].fire_cooldown = 7;
  ai_update(1);
  // The route asks for a run, yet a calm creature only walks slowly.
  EXPECT_TRUE(held(i, INPUT_WALK_SLOW));
  EXPECT_FALSE(held(i, INPUT_FORWARD));
  EXPECT_TRUE(held(i, INPUT_LOOK_DOWN));  // toward -60 degrees
  // The cooldown stays at 7 while calm, unlike the one-per-update drop when engaged.
  EXPECT_EQ(humans[i].fire_cooldown, cooldown);
}

TEST_F(AiScene, MeleeCreatureHeadsForWhereItsPreyWillBe) {
  struct Case {
    float off_deg, vel_x;
    uint16_t turn;
    const char *why;
  } cases[] = {
      {30, 0.0f, INPUT_TURN_RIGHT, "standing prey to the right"},
      {-30, 0.0f, INPUT_TURN_LEFT, "standing prey to the left"},
      {0, -0.3f, INPUT_TURN_LEFT, "prey ahead running left: head it off"},
      {0, 0.3f, INPUT_TURN_RIGHT, "prey ahead running right"},
  };
  for (const Case &c : cases) {
    SetUp();
    int i = person(0, 0, 0, 1, 3, 0);
    humans[i].kind = MELEE_KIND;
    humans[i].pitch = -12 * DEG;
    // frames_with restores 40 every frame, so the creature is never ready to lunge or bite. Only
    // its turning is sampled.
    humans[i].fire_cooldown = 40;
    int j = target(5 * sinf(c.off_deg * DEG), 5 * cosf(c.off_deg * DEG));
    humans[j].vel_x = c.vel_x;
    // XOR with both turn bits gives the opposite turn key.
    uint16_t other = c.turn ^ TURNS;
    int with = frames_with(i, j, AI_ENGAGE_NEAR, c.turn, 300);
    EXPECT_NEAR(with, 250, 30) << c.why;  // 5 frames in 6
    EXPECT_EQ(frames_with(i, j, AI_ENGAGE_NEAR, other, 300), 0) << c.why;
  }
}
