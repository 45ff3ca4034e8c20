// Every catalogue row's level as the game loads it (vond/<folder>/temp.bd1, <stem>.pd1,
// .msg and .txt, compiled from data/levels/): nobody starts inside a block or in the
// air, every reference of the point file names a point of the right type, the briefing
// has the format the reader expects and names pictures that exist, and no error box.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/random.h"
#include "combat/dropped_weapons.h"
#include "combat/human.h"
#include "missions/catalogue.h"
#include "missions/population.h"
#include "platform/headless/headless.h"
#include "world/block_map.h"
#include "world/collision.h"
#include "world/points.h"

namespace {

// True only when the file opens for reading; it is closed at once, so nothing stays open between
// checks.
bool exists(const std::string &path) {
  FILE *f = std::fopen(path.c_str(), "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

// Reads the whole file in binary, 4096 bytes at a time, so the CR bytes the briefing check looks
// for survive. A file that cannot be opened gives an empty string.
std::string read_all(const std::string &path) {
  std::string out;
  if (FILE *f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, got);
    std::fclose(f);
  }
  return out;
}

// Loads a row the way mission start does (without the sky and the skins' textures).
void load_row(int row) {
  const MissionEntry &e = mission_catalogue[row];
  // Clears the tables that populate_mission fills, so no person, dropped weapon or object of the
  // previous row carries over into this one.
  memset(humans, 0, sizeof humans);
  memset(dropped_weapons, 0, sizeof dropped_weapons);
  memset(placed_objects, 0, sizeof placed_objects);
  player_index = -1;
  // Seeding with the row number keeps each row's population the same from run to run.
  vond_srand(row);
  // The previous row's map is released before the next is loaded.
  release_block_map();
  load_block_map(e.folder, "temp.bd1");
  load_point_file(e.folder, (std::string(e.stem) + ".pd1").c_str());
  populate_mission();
}

// The range check comes before the type is read, so a reference out of range fails the expectation
// instead of indexing past the point table.
bool is_person(int i) {
  return i >= 0 && i < point_count &&
         (points[i].type == POINT_PERSON || points[i].type == POINT_PERSON_ONE_WEAPON);
}

bool is_point(int i) { return i >= 0 && i < point_count; }

class Levels : public testing::Test {
 protected:
  // Skipping in SetUp also skips the test body. headless_reset runs before every test of this
  // fixture.
  void SetUp() override {
    if (!exists("./vond/map10/op.pd1")) GTEST_SKIP() << "the levels are not built";
    headless_reset();
  }
};

TEST_F(Levels, EveryRowHasItsFiles) {
  for (int row = 0; row < MISSION_CATALOGUE_COUNT; row++) {
    const MissionEntry &e = mission_catalogue[row];
    std::string base = std::string(e.folder) + e.stem;
    EXPECT_TRUE(exists(std::string(e.folder) + "temp.bd1")) << row << " " << e.folder;
    EXPECT_TRUE(exists(base + ".pd1")) << row << " " << base;
    EXPECT_TRUE(exists(base + ".msg")) << row << " " << base;
    EXPECT_TRUE(exists(base + ".txt")) << row << " " << base;
  }
}

TEST_F(Levels, EveryMapHasItsTenTextures) {
  for (int row = 0; row < MISSION_CATALOGUE_COUNT; row++) {
    const MissionEntry &e = mission_catalogue[row];
    if (!exists(std::string(e.folder) + "temp.bd1")) continue;
    load_block_map(e.folder, "temp.bd1");
    // Each map names ten texture slots. An empty name stops the whole test with ASSERT, because
    // the file check after it would then look for the folder itself.
    for (int i = 0; i < 10; i++) {
      ASSERT_NE(block_texture_name[i][0], 0) << e.folder << " slot " << i;
      EXPECT_TRUE(exists(std::string(e.folder) + block_texture_name[i])) << e.folder << block_texture_name[i];
    }
  }
  EXPECT_TRUE(headless_message_boxes().empty());
}

TEST_F(Levels, BriefingsHaveTheReadersFormatAndTheirPictures) {
  for (int row = 0; row < MISSION_CATALOGUE_COUNT; row++) {
    const MissionEntry &e = mission_catalogue[row];
    std::string path = std::string(e.folder) + e.stem + ".txt";
    if (!exists(path)) continue;
    std::string t = read_all(path);
    // Lines 1 and 2 end in CR LF (the reader drops the byte before the line feed), then
    // one sky digit and its CR LF, then the text.
    size_t l1 = t.find('\n'), l2 = t.find('\n', l1 + 1);
    ASSERT_NE(l2, std::string::npos) << path;
    ASSERT_EQ(t[l1 - 1], '\r') << path;
    ASSERT_EQ(t[l2 - 1], '\r') << path;
    // Both lines are taken without their CR. For example, with l1 = 6 and l2 = 14, second starts
    // at 7 and holds 14 - 6 - 2 = 6 bytes, and index 13 is the CR.
    std::string first = t.substr(0, l1 - 1), second = t.substr(l1 + 1, l2 - l1 - 2);
    EXPECT_TRUE(exists("./vond/briefing/" + first + ".bmp")) << path << " " << first;
    // A second name that starts with '!' names no picture, so it is not looked up.
    if (second[0] != '!') {
      EXPECT_TRUE(exists("./vond/briefing/" + second + ".bmp")) << path << " " << second;
    }
    // The sky digit sits at l2 + 1 and its CR LF at l2 + 2 and l2 + 3, so the size must exceed l2
    // + 3 before they are read.
    ASSERT_GT(t.size(), l2 + 3) << path;
    char sky = t[l2 + 1];
    EXPECT_TRUE(sky >= '0' && sky <= '5') << path;
    EXPECT_EQ(t.substr(l2 + 2, 2), "\r\n") << path;
    std::string text = t.substr(l2 + 4);
    EXPECT_FALSE(text.empty()) << path;
    // The text after the sky line may hold 1 to 799 bytes.
    EXPECT_LE(text.size(), 799u) << path;
  }
}

TEST_F(Levels, PersonsStandOnFloorsAndReferencesResolve) {
  for (int row = 0; row < MISSION_CATALOGUE_COUNT; row++) {
    const MissionEntry &e = mission_catalogue[row];
    if (!exists(std::string(e.folder) + e.stem + ".pd1")) continue;
    SCOPED_TRACE(std::string(e.folder) + e.stem);
    load_row(row);
    // A load that raised an error box would leave the checks below reading a half-built level.
    ASSERT_TRUE(headless_message_boxes().empty());
    EXPECT_GE(player_index, 0) << "no player point (label 0)";
    int persons = 0;
    for (int i = 0; i < HUMAN_COUNT; i++) {
      const Human &h = humans[i];
      if (h.state == HUMAN_FREE) continue;
      persons++;
      // Checks three heights above the feet: low, middle and head.
      for (float up : {0.35f, 1.0f, 1.8f})
        EXPECT_FALSE(point_in_blocks(h.pos_x, h.pos_y + up, h.pos_z))
            << "person " << i << " inside a block at " << h.pos_x << " " << h.pos_y << " " << h.pos_z;
      Vec3 hit{};
      // A vertical segment from 0.3 above to 0.3 below the feet must hit a face. The normal of
      // that face, read at face_normal[face / 6][face % 6], must have a y component above 0.6 for
      // the person to count as standing on a floor.
      int face = segment_first_hit(Vec3{h.pos_x, h.pos_y + 0.3f, h.pos_z},
                                   Vec3{h.pos_x, h.pos_y - 0.3f, h.pos_z}, &hit);
      EXPECT_GE(face, 0) << "person " << i << " in the air at " << h.pos_x << " " << h.pos_y << " " << h.pos_z;
      if (face >= 0) {
        EXPECT_GT(face_normal[face / 6][face % 6][1], 0.6f) << "person " << i << " on a steep face";
      }
    }
    EXPECT_GT(persons, 1);
    std::printf("%s%s: %d persons, %d points, %d blocks\n", e.folder, e.stem, persons, point_count, block_count);
    for (int i = 0; i < point_count; i++) {
      const MapPoint &p = points[i];
      switch (p.type) {
        case POINT_ROUTE:
          EXPECT_TRUE(is_point(p.value_b)) << "route " << i;
          // A route with value_a 3 follows a person, so value_b must be a person point.
          if (p.value_a == 3) {
            EXPECT_TRUE(is_person(p.value_b)) << "route " << i << " follows no person";
          }
          EXPECT_FALSE(point_in_blocks(p.x, p.y + 1.0f, p.z)) << "route " << i;
          break;
        case POINT_BRANCH:
          EXPECT_TRUE(is_point(p.value_a) && is_point(p.value_b)) << "branch " << i;
          break;
        case POINT_GOAL_SUCCESS:
        case POINT_GOAL_FAILURE:
          break;
        case POINT_WAIT_DEAD:
        case POINT_WAIT_ARRIVE:
        case POINT_WAIT_DELIVERY:
        case POINT_JOIN_TEAM:
          EXPECT_TRUE(is_person(p.value_a)) << "event " << i;
          // Only points of type 10 or above are accepted as the next step of an event.
          EXPECT_TRUE(is_point(p.value_b) && points[p.value_b].type >= 10) << "event " << i;
          break;
        case POINT_WAIT_DESTROYED:
          EXPECT_TRUE(is_point(p.value_a) && points[p.value_a].type == POINT_OBJECT) << "event " << i;
          EXPECT_TRUE(is_point(p.value_b) && points[p.value_b].type >= 10) << "event " << i;
          break;
        case POINT_CLEAR_ACTION:
        case POINT_WAIT_TIME:
          EXPECT_TRUE(is_point(p.value_b) && points[p.value_b].type >= 10) << "event " << i;
          break;
        case POINT_MESSAGE:
          // The message index must be in range, and its line must not be empty.
          EXPECT_TRUE(p.value_a >= 0 && p.value_a < MESSAGE_LINES && mission_messages[p.value_a][0])
              << "message " << i;
          EXPECT_TRUE(is_point(p.value_b) && points[p.value_b].type >= 10) << "event " << i;
          break;
        default:
          break;
      }
    }
    // A negative chain start means the chain is unused. Any other start must be an event point.
    for (int c = 0; c < 3; c++) {
      if (objective_start[c] >= 0) {
        EXPECT_GE(points[objective_start[c]].type, 10) << "chain " << c;
      }
    }
    // Only the listed rows must open chain 0. Rows from BUILTIN_LIST_COUNT on are checked for
    // everything else.
    if (row < BUILTIN_LIST_COUNT) {
      EXPECT_GE(objective_start[0], 0) << "no opening message";
    }
  }
  // No row of the whole loop may have raised an error box.
  EXPECT_TRUE(headless_message_boxes().empty());
}

}  // namespace
