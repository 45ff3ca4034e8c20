// The level compiler's point sources: names become labels the game resolves back to the
// intended points, and bad sources are refused with the line that is wrong.
#include <gtest/gtest.h>

#include "../../tools/datagen/vondmap/points.cpp"  // the compiler is a tool, not game code
#include "combat/persons_fixture.h"
#include "missions/population.h"
#include "points_fixture.h"
#include "world/points.h"

using namespace points_test;

namespace {

const char *const kYard = R"(# a small level
kind soldier kind 0 team 1
kind enemy kind 26 team 2
person me at 1 0 2 heading 90 kind soldier player
person guard at 5 0 5 kind enemy route post
person kind enemy at 7 0 7 route walk1 one_weapon
route walk1 at 8 0 8 action run next post
route post at 9 0 9 heading 180 action guard next walk1
branch fork next walk1 post
route tail at 1 0 1 action follow next guard
weapon at 3 0.5 3 heading 45 id 9 rounds 70
random_weapon at 4 0.5 4 ids 3 12
object crate at 6 3 6 kind 7 drop
text hello "Find the crate."
text bye "Done."
message say text bye next end start 1
wait_dead kill person guard next say start 0
wait_destroyed boom object crate next end start 2
success end
)";

bool compile(const std::string &src, std::vector<uint8_t> *pd1, std::string *msg, std::string *err) {
  return compile_points(src, "yard.pts", pd1, msg, err);
}

}  // namespace

TEST(PointCompiler, NamesResolveToTheIntendedPointsInTheGame) {
  std::vector<uint8_t> pd1;
  std::string msg, err;
  ASSERT_TRUE(compile(kYard, &pd1, &msg, &err)) << err;
  EXPECT_EQ(msg, "Find the crate.\nDone.\n");
  std::string dir = test_folder("compiler");
  write_file(dir + "yard.pd1", pd1);
  write_text(dir + "yard.msg", msg);
  persons_test::reset_simulation();
  memset(placed_objects, 0, sizeof placed_objects);
  persons_test::add_floor();
  persons_test::finish_world();
  load_point_file(dir.c_str(), "yard.pd1");
  ASSERT_EQ(point_count, 16);
  EXPECT_STREQ(mission_messages[1], "Done.");
  EXPECT_EQ(points[5].value_b, 6);   // walk1 -> post
  EXPECT_EQ(points[6].value_b, 5);   // post -> walk1
  EXPECT_EQ(points[7].value_a, 5);   // fork
  EXPECT_EQ(points[7].value_b, 6);
  EXPECT_EQ(points[8].value_a, 3);   // follow
  EXPECT_EQ(points[8].value_b, 3);   // ... the guard
  EXPECT_EQ(points[12].value_a, 1);  // message line "Done."
  EXPECT_EQ(points[12].value_b, 15);
  EXPECT_EQ(objective_start[0], 13);
  EXPECT_EQ(objective_start[1], 12);
  EXPECT_EQ(objective_start[2], 14);
  EXPECT_EQ(points[13].value_a, 3);   // wait for the guard
  EXPECT_EQ(points[13].value_b, 12);  // then the message
  EXPECT_EQ(points[14].value_a, 11);  // the crate
  EXPECT_FLOAT_EQ(points[2].x, 1.0f);
  EXPECT_NEAR(points[2].heading, 1.5707964f, 1e-6f);

  populate_mission();
  EXPECT_EQ(player_index, 0);
  EXPECT_EQ(humans[0].kind, 0);
  EXPECT_EQ(humans[0].team, 1);
  EXPECT_EQ(humans[1].kind, 26);
  EXPECT_EQ(humans[1].ai_point, 6);   // the guard starts at its post
  EXPECT_EQ(humans[2].ai_point, 5);
  EXPECT_EQ(humans[2].weapon[1], 0);  // one weapon only
  EXPECT_EQ(humans[0].ai_point, 2);   // no route: its own point
  EXPECT_EQ(dropped_weapons[0].mag, 30);
  EXPECT_EQ(dropped_weapons[0].spare, 40);
  EXPECT_NEAR(placed_objects[0].y, 0.56f, 1e-5f);
}

// Every message line the compiler accepts is read back by the game into its own slot,
// whatever its length, the first line as long as the others; a line the game would split
// across two slots is refused.
TEST(PointCompiler, AcceptedMessageLinesEachFillOneSlotOfTheGame) {
  std::string dir = test_folder("messages");
  for (int length : {0, 1, 40, 70, 71, 72, 73, 80, 200}) {
    std::string source = "kind a kind 0 team 1\nperson me at 0 0 0 kind a player\n";
    std::vector<std::string> lines;
    for (int i = 0; i < MESSAGE_LINES; i++) {
      std::string line(length, (char)('a' + i));
      if (length > 0) line[0] = (char)('A' + i);  // each line its own
      lines.push_back(line);
      source += "text t" + std::to_string(i) + " \"" + line + "\"\n";
    }
    std::vector<uint8_t> pd1;
    std::string msg, err;
    bool accepted = compile(source, &pd1, &msg, &err);
    EXPECT_EQ(accepted, length <= 71) << length << ": " << err;
    if (!accepted) {
      EXPECT_EQ(err, "yard.pts:3: message line longer than 71 characters") << length;
      continue;
    }
    write_text(dir + "yard.msg", msg);
    load_message_file((dir + "yard.msg").c_str());
    for (int i = 0; i < MESSAGE_LINES; i++) EXPECT_EQ(mission_messages[i], lines[i]) << length << " line " << i;
  }
}

TEST(PointCompiler, BadSourcesNameTheLine) {
  struct Case { const char *src, *error; } cases[] = {
      {"kind a kind 0 team 1\nperson at 0 0 0 kind b\n", "yard.pts:2: unknown name 'b'"},
      {"route r at 0 0 0 action walk next nowhere\n", "yard.pts:1: unknown name 'nowhere'"},
      {"\n\nteleport at 0 0 0\n", "yard.pts:3: unknown word 'teleport'"},
      {"weapon at 0 0 0 id 23 rounds 5\n", "yard.pts:1: weapon id 23 is outside 1..22"},
      {"object at 0 0 0 kind 13\n", "yard.pts:1: kind 13 is outside 0..12"},
      {"kind a kind 43 team 1\n", "yard.pts:1: kind 43 is outside 0..42"},
      {"kind a kind 0 team 1\nkind a kind 1 team 1\n", "yard.pts:2: name 'a' defined twice"},
      {"kind a kind 0 team 1\nperson at 0 0 0 kind a player\nperson at 1 0 0 kind a player\n",
       "yard.pts:3: a second player"},
      {"success s start 0\nfailure f start 0\n", "yard.pts:2: objective chain 0 started twice"},
      {"message m text nothing next m\n", "yard.pts:1: unknown text 'nothing'"},
      {"route r at 0 0 0 action walk\n", "yard.pts:1: 'route' needs 'next'"},
      {"route r at 0 0 x action walk next r\n", "yard.pts:1: bad z 'x'"},
      {"kind a kind 0 team 1\nroute r at 0 0 0 action walk next r\nperson at 0 0 0 kind r\n",
       "yard.pts:3: 'r' is not a kind"},
      {"text t \"unterminated\n", "yard.pts:1: unterminated text"},
      {"weapon at 0 0 0 id 3 rounds 5 colour red\n", "yard.pts:1: unknown word 'colour' in 'weapon'"},
  };
  for (const Case &c : cases) {
    std::vector<uint8_t> pd1;
    std::string msg, err;
    EXPECT_FALSE(compile(c.src, &pd1, &msg, &err)) << c.src;
    EXPECT_EQ(err, c.error) << c.src;
  }
}
