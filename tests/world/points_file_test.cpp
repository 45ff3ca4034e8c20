// Reading the point file and its message file: conversion, references, objective starts,
// the clamps and the failures.
#include <gtest/gtest.h>

#include <string>

#include "points_fixture.h"
#include "platform/headless/headless.h"
#include "render/text.h"
#include "shell/frame_loop.h"
#include "world/points.h"

using namespace points_test;

// The record gives x, y and z as 10, -25 and 300 file units and expects 1, -2.5 and 30, so
// positions are divided by ten. The heading is compared exactly, so it is kept as stored.
TEST(PointFile, ConvertsUnitsAndSignExtendsTheBytes) {
  std::string dir = test_folder("convert");
  write_file(dir + "a.pd1", encode({{10, -25, 300, 1.25f, 3, 0xF6, 0x7F, 0x80}}));
  load_point_file(dir.c_str(), "a.pd1");
  ASSERT_EQ(point_count, 1);
  EXPECT_FLOAT_EQ(points[0].x, 1.0f);
  EXPECT_FLOAT_EQ(points[0].y, -2.5f);
  EXPECT_FLOAT_EQ(points[0].z, 30.0f);
  EXPECT_EQ(points[0].heading, 1.25f);
  EXPECT_EQ(points[0].type, 3);
  // 0xF6 read as a signed byte is -10, and 0x80 is -128, so the byte fields are read as signed
  // 8-bit values.
  EXPECT_EQ(points[0].value_a, -10);
  EXPECT_EQ(points[0].value_b, 127);  // no label 127: stays the raw value
  EXPECT_EQ(points[0].label, -128);
}

// A label shared by several points resolves to the first of them. Among points that start an
// objective chain, the last one overwrites the chain's entry.
TEST(PointFile, ReferencesTakeTheLowerIndexObjectivesTheHigher) {
  std::string dir = test_folder("labels");
  write_file(dir + "b.pd1", encode({
      {0, 0, 0, 0, 3, 1, 5, 5},          // 0: route, label 5
      {0, 0, 0, 0, 3, 1, 5, 5},          // 1: the same label again
      {0, 0, 0, 0, 8, 5, 7, 2},          // 2: branch: both fields are references
      {0, 0, 0, 0, 17, 5, 5, -100},      // 3: wait: seconds stay, next event resolves
      {0, 0, 0, 0, 2, 5, 5, -100},       // 4: weapon: nothing is a reference
      {0, 0, 0, 0, 12, 2, -100, -120},   // 5: wait for death
      {0, 0, 0, 0, 1, 7, 9, 7},          // 6: person, template and route by label
  }));
  load_point_file(dir.c_str(), "b.pd1");
  ASSERT_EQ(point_count, 7);
  EXPECT_EQ(points[0].value_b, 0);  // its own label: itself, the lower index
  EXPECT_EQ(points[1].value_b, 0);
  EXPECT_EQ(points[2].value_a, 0);
  EXPECT_EQ(points[2].value_b, 6);
  EXPECT_EQ(points[3].value_a, 5);
  EXPECT_EQ(points[3].value_b, 0);
  EXPECT_EQ(points[4].value_a, 5);
  EXPECT_EQ(points[4].value_b, 5);
  EXPECT_EQ(points[5].value_a, 2);
  EXPECT_EQ(points[5].value_b, 3);   // the first point labelled -100
  EXPECT_EQ(points[6].value_a, 6);
  EXPECT_EQ(points[6].value_b, 9);   // no label 9
  // Label -100 selects chain 0 and label -120 selects chain 2. Chain 1 has no start point, so its
  // entry stays -1.
  EXPECT_EQ(objective_start[0], 4);  // the last point labelled -100
  EXPECT_EQ(objective_start[1], -1);
  EXPECT_EQ(objective_start[2], 5);
}

// 300 records are declared and written, but only the table's 256 slots are filled.
TEST(PointFile, CountsAreClampedAndShortFilesKeepWholeRecords) {
  std::string dir = test_folder("counts");
  std::vector<RawPoint> many(300, RawPoint{1, 2, 3, 0, 3, 0, 0, 1});
  write_file(dir + "c.pd1", encode(many));
  load_point_file(dir.c_str(), "c.pd1");
  EXPECT_EQ(point_count, 256);

  // Three 20-byte records after the 2-byte count make 62 bytes. Cutting 5 leaves 57 bytes: two
  // whole records and 15 stray bytes, and the partial record is dropped.
  std::vector<uint8_t> bytes = encode(std::vector<RawPoint>(3, RawPoint{1, 2, 3, 0, 3, 0, 0, 1}));
  bytes.resize(bytes.size() - 5);  // the third record is cut short
  write_file(dir + "d.pd1", bytes);
  load_point_file(dir.c_str(), "d.pd1");
  EXPECT_EQ(point_count, 2);

  // encode writes the low 16 bits of -4, so the header holds a negative count. No record is
  // loaded, even though one follows.
  write_file(dir + "e.pd1", encode({{0, 0, 0, 0, 3, 0, 0, 1}}, -4));
  load_point_file(dir.c_str(), "e.pd1");
  EXPECT_EQ(point_count, 0);

  // One byte cannot hold the 2-byte count, so nothing is loaded.
  write_file(dir + "f.pd1", "\x01", 1);  // not even a count
  load_point_file(dir.c_str(), "f.pd1");
  EXPECT_EQ(point_count, 0);
}

// A good file and its messages are loaded first, so the test can show that the failed load leaves
// both untouched.
TEST(PointFile, MissingFileReportsAndKeepsThePoints) {
  std::string dir = test_folder("missing");
  write_file(dir + "g.pd1", encode({{0, 0, 0, 0, 3, 0, 0, 1}, {0, 0, 0, 0, 3, 0, 0, 2}}));
  write_text(dir + "g.msg", "kept\n");
  load_point_file(dir.c_str(), "g.pd1");
  // The message-box log is cleared after the good load, so the single box checked below can only
  // come from the missing file.
  headless_reset();
  running = 1;
  load_point_file(dir.c_str(), "nothing.pd1");
  EXPECT_EQ(running, 0);
  ASSERT_EQ(headless_message_boxes().size(), 1u);
  EXPECT_EQ(headless_message_boxes()[0].caption, "error");
  EXPECT_EQ(headless_message_boxes()[0].text, "point vond open failed");
  EXPECT_EQ(point_count, 2);
  EXPECT_STREQ(mission_messages[0], "kept");
  // running is a shared global. Setting it back keeps later tests in the same process from seeing
  // a stopped run.
  running = 1;
}

// A slot holds at most 72 characters, so a 100-character line fills one slot with 72 and the next
// with the other 28. A CR before the newline is dropped, an empty line still takes a slot, and the
// extra lines fill the slots up to the last.
TEST(MessageFile, LongLinesSpillIntoTheNextSlot) {
  std::string dir = test_folder("messages");
  std::string text = std::string(100, 'a') + "\nsecond\r\n\nlast\n";
  for (int k = 0; k < 20; k++) text += "more\n";
  write_text(dir + "ext.msg", text);
  write_file(dir + "ext.pd1", encode({}));
  // message_index is given a stray value so the test can show that loading resets it to -1.
  message_index = 4;
  load_point_file(dir.c_str(), "ext.pd1");  // the message file beside it comes along
  EXPECT_EQ(message_index, -1);
  EXPECT_EQ(std::string(mission_messages[0]), std::string(72, 'a'));
  EXPECT_EQ(std::string(mission_messages[1]), std::string(28, 'a'));
  EXPECT_STREQ(mission_messages[2], "second");
  EXPECT_STREQ(mission_messages[3], "");
  EXPECT_STREQ(mission_messages[4], "last");
  EXPECT_STREQ(mission_messages[15], "more");

  // A missing message file empties every slot instead of keeping the lines just loaded.
  load_message_file((dir + "none.msg").c_str());
  for (int k = 0; k < MESSAGE_LINES; k++) EXPECT_STREQ(mission_messages[k], "") << k;
}

// 'ext.pd1' becomes 'ext.msg' by swapping its last three characters. The decoy 'ext.pd1.msg',
// which appending would produce, must not be read.
TEST(MessageFile, PathIsThePointPathWithItsLastThreeCharactersReplaced) {
  std::string dir = test_folder("msgpath");
  write_file(dir + "ext.pd1", encode({}));
  write_text(dir + "ext.msg", "from ext.msg\n");
  write_text(dir + "ext.pd1.msg", "wrong\n");
  load_point_file(dir.c_str(), "ext.pd1");
  EXPECT_STREQ(mission_messages[0], "from ext.msg");
}
