// Mutated and truncated point and message files load and populate without harm.
#include <gtest/gtest.h>

#include <random>

#include "combat/effects.h"
#include "combat/persons_fixture.h"
#include "missions/population.h"
#include "points_fixture.h"
#include "world/points.h"

using namespace points_test;

namespace {

// A small level whose points refer to each other by label and include an objective start labelled
// -100, so mutations hit reference fields as well as plain values.
std::vector<RawPoint> sample_level() {
  std::vector<RawPoint> pts = {
      {0, 0, 0, 0, 4, 0, 1, 50},   {0, 0, 0, 0, 4, 29, 2, 51}, {10, 0, 10, 0, 1, 50, 60, 0},
      {20, 0, 10, 0, 6, 51, 61, 1}, {5, 0, 5, 0, 3, 0, 61, 60}, {6, 0, 5, 0, 8, 60, 62, 61},
      {7, 0, 5, 0, 3, 3, 1, 62},    {0, 5, 0, 0, 2, 9, 70, 2},  {0, 5, 5, 0, 7, 3, 12, 2},
      {3, 30, 3, 0, 5, 7, 1, 3},    {0, 0, 0, 0, 12, 1, 70, -100}, {0, 0, 0, 0, 17, 3, 71, 70},
      {0, 0, 0, 0, 18, 2, 72, 71},  {0, 0, 0, 0, 10, 0, 0, 72},
  };
  return pts;
}

}  // namespace

TEST(PointFuzz, MutatedAndTruncatedFilesAreHarmless) {
  std::string dir = test_folder("fuzz");
  const std::vector<uint8_t> good = encode(sample_level());
  // A fixed seed makes every run mutate the same bytes, so a failure reproduces.
  std::mt19937 gen(1234);
  for (int round = 0; round < 400; round++) {
    std::vector<uint8_t> bytes = good;
    // Between 1 and 12 bytes are replaced with random values, and these may include the count
    // header.
    int flips = 1 + (int)(gen() % 12);
    for (int k = 0; k < flips; k++) bytes[gen() % bytes.size()] = (uint8_t)gen();
    // Every third round also truncates the file to a random length from zero up to the full size.
    if (round % 3 == 0) bytes.resize(gen() % (bytes.size() + 1));
    // Every seventh round rewrites both count bytes. In rounds divisible by 21 this happens after
    // truncating.
    if (round % 7 == 0 && bytes.size() >= 2) {  // a count far beyond the records
      bytes[0] = (uint8_t)gen();
      bytes[1] = (uint8_t)gen();
    }
    write_file(dir + "f.pd1", bytes);
    std::string msg;
    int len = (int)(gen() % 400);
    // About one character in four is a newline. The rest are random bytes, zero bytes included.
    for (int k = 0; k < len; k++) msg.push_back((char)(gen() % 4 == 0 ? '\n' : gen()));
    write_text(dir + "f.msg", msg);

    // The simulation, the placed objects and the floor are globals, so each round rebuilds them
    // before loading.
    persons_test::reset_simulation();
    memset(placed_objects, 0, sizeof placed_objects);
    persons_test::add_floor();
    persons_test::finish_world();
    load_point_file(dir.c_str(), "f.pd1");
    ASSERT_GE(point_count, 0);
    ASSERT_LE(point_count, POINT_COUNT);
    populate_mission();
    // Three frames of human and dropped-weapon updates run on the populated mission before its
    // state is checked.
    for (int f = 0; f < 3; f++) {
      update_humans();
      update_dropped_weapons();
    }
    for (const Human &h : humans) {
      if (h.state == HUMAN_FREE) continue;
      ASSERT_GE(h.kind, 0);
      ASSERT_LT(h.kind, PERSON_KIND_COUNT);
      for (int s = 0; s < 2; s++) ASSERT_LT(h.weapon[s], 23);
    }
    for (const DroppedWeapon &d : dropped_weapons) {
      ASSERT_TRUE(d.weapon >= 0 && d.weapon < 23);
    }
    // Only objects with nonzero durability are checked, and their kind must lie within the object
    // kinds.
    for (const PlacedObject &o : placed_objects) {
      if (o.durability == 0) continue;
      ASSERT_TRUE(o.kind >= 0 && o.kind < OBJECT_KIND_COUNT);
    }
    for (const auto &line : mission_messages) {
      // Each slot must have its terminating NUL within MESSAGE_LINE_SIZE bytes, however long or
      // binary the source line was.
      ASSERT_LT(strnlen(line, MESSAGE_LINE_SIZE), (size_t)MESSAGE_LINE_SIZE);
    }
    // The player index must be -1 or a valid human slot.
    ASSERT_TRUE(player_index >= -1 && player_index < HUMAN_COUNT);
  }
}
