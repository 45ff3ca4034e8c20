// Opening a briefing: the built-in text file read byte by byte, the add-on .mif read
// line by line, the add-on object, and the paths an add-on may name.
#include <gtest/gtest.h>

#include <string>

#include "mission_fixture.h"
#include "resources/sound.h"
#include "world/points.h"

using mission_test::MissionFiles;
using mission_test::picture;
using mission_test::slot_width;

namespace {

// --- built-in briefing ---------------------------------------------------------------

TEST_F(MissionFiles, BuiltinBriefingPicturesSkyAndTextByteForByte) {
  // The widths 2 and 3 let slot_width tell which bitmap landed in which slot; the first two lines
  // name files under vond/briefing/ without their .bmp ending.
  file("vond/briefing/first.bmp", picture(2));
  file("vond/briefing/second.bmp", picture(3));
  // CRLF pairs, a 0xff byte and a tab all come back unchanged, so everything after the sky line is
  // copied raw, not split into lines.
  const std::string text = "Line one\r\nLine \xff two\r\n\tend";
  file("b.txt", "first\r\nsecond\r\n3\r\n" + text);
  ASSERT_TRUE(read_builtin_briefing("b.txt"));
  EXPECT_EQ(slot_width(TEXTURE_BRIEFING_FIRST), 2);
  EXPECT_EQ(slot_width(TEXTURE_BRIEFING_SECOND), 3);
  // A named second picture sets mode_timer to 1; the third line's digit 3 becomes the sky.
  EXPECT_EQ(mode_timer, 1);
  EXPECT_EQ(sky_type, 3);
  EXPECT_EQ(std::string(briefing_text), text);
}

// Each case gives the first three lines; the widths show which file each picture slot ended up
// with.
TEST_F(MissionFiles, BuiltinBriefingLineRules) {
  file("vond/briefing/first.bmp", picture(2));
  // firs.bmp exists for the case with bare line feeds: "first\n" loses its last byte and reads as
  // "firs", giving width 4.
  file("vond/briefing/firs.bmp", picture(4));
  // Width 5 marks a second slot the reader did not touch, as opposed to 0 for a slot it emptied.
  file("vond/briefing/stale.bmp", picture(5));
  struct Case {
    const char *head;
    int first_width, second_width, timer, sky;
    const char *why;
  } cases[] = {
    {"first\r\n!\r\n0\r\n", 2, 5, 0, 0, "'!': one picture; slot 43 is left as it was"},
    {"first\r\n!none\r\n2\r\n", 2, 5, 0, 2, "only the first character counts"},
    // Without CR the last letter of the name is the byte that goes.
    {"first\n!\n4\r\n", 4, 0, 1, 4, "the byte before the line feed is dropped, even a '!'"},
    {"first\r\nmissing\r\n1\r\n", 2, 0, 1, 1, "a missing second picture leaves its slot empty"},
    {"first\r\n!\r\n9\r\n", 2, 5, 0, 0, "sky numbers beyond the fog table mean no sky"},
    {"first\r\n!\r\nA\r\n", 2, 5, 0, 0, "not a digit"},
    {"first\r\n!\r\n", 2, 5, 0, 0, "the file ends before the sky digit"},
  };
  // Every round reloads the stale picture and sets the timer to 0 and the sky to 7, so each
  // expectation shows what the reader wrote, not what an earlier case left behind.
  for (const Case &c : cases) {
    load_texture(TEXTURE_BRIEFING_SECOND, "vond/briefing/stale.bmp", 0);
    mode_timer = 0;
    sky_type = 7;
    file("b.txt", std::string(c.head) + "text");
    ASSERT_TRUE(read_builtin_briefing("b.txt")) << c.why;
    EXPECT_EQ(slot_width(TEXTURE_BRIEFING_FIRST), c.first_width) << c.why;
    EXPECT_EQ(slot_width(TEXTURE_BRIEFING_SECOND), c.second_width) << c.why;
    EXPECT_EQ(mode_timer, c.timer) << c.why;
    EXPECT_EQ(sky_type, c.sky) << c.why;
  }
}

// The body is 2000 letters, but only the first 799 are kept as text.
TEST_F(MissionFiles, BuiltinBriefingTextAndNamesStayInsideTheirBuffers) {
  file("vond/briefing/second.bmp", picture(3));
  std::string body;
  for (int i = 0; i < 2000; i++) body += (char)('a' + i % 26);
  // A picture name far longer than any buffer: read through, and the next line is
  // still the second picture.
  file("b.txt", std::string(600, 'x') + "\r\nsecond\r\n2\r\n" + body);
  ASSERT_TRUE(read_builtin_briefing("b.txt"));
  // The 600-byte name loads nothing into the first slot, yet the reader still skips to its line
  // feed, so "second" is found.
  EXPECT_EQ(slot_width(TEXTURE_BRIEFING_FIRST), 0);
  EXPECT_EQ(slot_width(TEXTURE_BRIEFING_SECOND), 3);
  EXPECT_EQ(sky_type, 2);
  EXPECT_EQ(std::string(briefing_text), body.substr(0, 799));

  // An empty file: no pictures, no text, no sky.
  file("empty.txt", "");
  // Sky 3 is set beforehand so that the 0 afterwards proves an empty file clears it.
  sky_type = 3;
  ASSERT_TRUE(read_builtin_briefing("empty.txt"));
  EXPECT_EQ(sky_type, 0);
  EXPECT_STREQ(briefing_text, "");
}

// Rows 0, 33 and 55 of the catalogue give the switch pairs (0,0), (0,1) and (1,0); each briefing
// file sits at the row's folder plus stem plus .txt.
TEST_F(MissionFiles, OpenBriefingOfBuiltinRowsSetsTheSwitchesOfTheRow) {
  file("vond/briefing/pic.bmp", picture(2));
  struct Case { int row; int probes, tint; } cases[] = {{0, 0, 0}, {33, 0, 1}, {55, 1, 0}};
  for (const Case &c : cases) {
    const MissionEntry &m = mission_catalogue[c.row];
    file(std::string(m.folder) + m.stem + ".txt", "pic\r\n!\r\n5\r\nGo.");
    game_mode = MODE_MENU;
    // In the menu mode_timer holds the list position; open_briefing keeps it in saved_scroll, and
    // the "!" line then leaves the timer at 0.
    mode_timer = 12;  // the list position
    hovered_item = c.row;
    // Both switches start at 7, so any 0 or 1 afterwards was written by the row.
    extra_probes = dark_tint = 7;
    open_briefing();
    EXPECT_EQ(game_mode, MODE_BRIEFING);
    EXPECT_EQ(saved_scroll, 12);
    EXPECT_EQ(mode_timer, 0);
    EXPECT_EQ(sky_type, 5);
    EXPECT_STREQ(briefing_text, "Go.");
    EXPECT_EQ(extra_probes, c.probes) << c.row;
    EXPECT_EQ(dark_tint, c.tint) << c.row;
  }
  // A successful open shows no message box and leaves running at 1.
  EXPECT_TRUE(headless_message_boxes().empty());
  EXPECT_EQ(running, 1);
}

// A briefing that cannot be opened still switches to MODE_BRIEFING, but shows one box and clears
// running.
TEST_F(MissionFiles, MissingBriefingShowsTheBoxAndEndsTheRun) {
  struct Case { int addon_list, item, count; } cases[] = {
    {0, 2, 0},   // no ./vond/map1/ext.txt here
    {1, 0, 1},   // the .mif named in the add-on list is gone
    {1, 3, 1},   // an index beyond the add-on list
    {0, 70, 0},  // a row beyond the catalogue
  };
  for (const Case &c : cases) {
    // headless_reset empties the recorded boxes, so box_texts holds only this round's.
    headless_reset();
    running = 1;
    game_mode = MODE_MENU;
    show_addon_list = c.addon_list;
    addon_count = c.count;
    // With the add-on list shown, the item picks an entry of addon_paths; this one names a file
    // that is not there.
    snprintf(addon_paths[0], ADDON_PATH_SIZE, ".\\addon\\gone.mif");
    hovered_item = c.item;
    open_briefing();
    EXPECT_EQ(game_mode, MODE_BRIEFING);
    EXPECT_EQ(running, 0);
    EXPECT_EQ(mission_test::box_texts(), std::vector<std::string>{"briefing vond open failed"});
  }
  // addon_paths is shared by the following tests, so the entry is cleared.
  addon_paths[0][0] = 0;
}

// --- add-on .mif ------------------------------------------------------------------

const char *const MIF_HEAD =
    "My Mission\r\n"
    "My Mission, the long name\r\n"
    "maps\\my\\level.bd1\r\n"
    "maps\\my\\level.pd1\r\n";

// After the four head lines come sky 4, switches 3, the object file, two pictures and the text.
TEST_F(MissionFiles, AddonMifFillsEveryField) {
  file("addon/pics/one.bmp", picture(6));
  file("addon/pics/two.bmp", picture(7));
  file("addon/obj/crate.x", fixture::quad_x(0.5f, 0));
  file("addon/obj/crate.bmp", picture(8));
  // Object file lines: mesh, texture, size 45, durability, sound clip, debris lift.
  file("addon/obj/crate.txt", "addon\\obj\\crate.x\naddon\\obj\\crate.bmp\n45\n20\naddon\\obj\\bang.wav\n6\n");
  file("addon/m.mif", std::string(MIF_HEAD) +
                          "4\r\n3\r\naddon\\obj\\crate.txt\r\naddon\\pics\\one.bmp\r\naddon\\pics\\two.bmp\r\n"
                          "First line.\r\nSecond line.\r\n");
  // One add-on listed and item 0 hovered makes open_briefing take addon_paths[0], written with
  // backslashes and a leading ".\".
  show_addon_list = 1;
  addon_count = 1;
  snprintf(addon_paths[0], ADDON_PATH_SIZE, ".\\addon\\m.mif");
  hovered_item = 0;
  open_briefing();
  EXPECT_EQ(running, 1);
  EXPECT_EQ(game_mode, MODE_BRIEFING);
  EXPECT_STREQ(addon_display_name, "My Mission, the long name");
  EXPECT_STREQ(addon_map_path, "maps\\my\\level.bd1");
  EXPECT_STREQ(addon_point_path, "maps\\my\\level.pd1");
  EXPECT_EQ(sky_type, 4);
  EXPECT_EQ(extra_probes, 1);
  EXPECT_EQ(dark_tint, 1);
  EXPECT_EQ(slot_width(TEXTURE_BRIEFING_FIRST), 6);
  EXPECT_EQ(slot_width(TEXTURE_BRIEFING_SECOND), 7);
  EXPECT_EQ(mode_timer, 1);
  EXPECT_NE(mesh_table[MESH_ADDON_OBJECT], 0);
  EXPECT_EQ(slot_width(TEXTURE_ADDON_OBJECT), 8);
  EXPECT_EQ(object_kinds[OBJECT_KIND_ADDON].size, 45);
  // Unlike the built-in reader, each text line ends in a plain '\n' here: the CRs are dropped.
  EXPECT_STREQ(briefing_text, "First line.\nSecond line.\n");
  addon_paths[0][0] = 0;
}

// Switches work as bits: 3 gives probes 1 and tint 1, 2 gives tint only, 1 gives probes only, and
// -1 has both bits set.
TEST_F(MissionFiles, AddonMifSwitchesSkyAndSecondPicture) {
  file("p.bmp", picture(6));
  struct Case { const char *sky, *switches, *second; int sky_out, probes, tint, timer; } cases[] = {
    {"0", "3", "!", 0, 1, 1, 0},
    {"2", "2", "!", 2, 0, 1, 0},
    {"5 clouds", "1", "p.bmp", 5, 1, 0, 1},
    {"12", "0", "!x", 0, 0, 0, 0},  // no fog row 12: no sky
    {"-1", "-1", "!", 0, 1, 1, 0},
    {"", "", "", 0, 0, 0, 1},
  };
  for (const Case &c : cases) {
    // Bare line feeds are used here, and the fields still come out whole, as with CRLF in the
    // previous test.
    file("m.mif", std::string(MIF_HEAD) + c.sky + "\n" + c.switches + "\n!\np.bmp\n" + c.second + "\n");
    mode_timer = 0;
    ASSERT_TRUE(read_addon_briefing("m.mif"));
    EXPECT_EQ(sky_type, c.sky_out) << c.sky;
    EXPECT_EQ(extra_probes, c.probes) << c.switches;
    EXPECT_EQ(dark_tint, c.tint) << c.switches;
    // The timer follows only the first character of the second-picture line: "!x" counts as "!",
    // and an empty line counts as a named picture.
    EXPECT_EQ(mode_timer, c.timer) << c.second;
  }
}

// 300 N's and 200 M's are each cut to 127 characters, and the 1100-byte text to 799.
TEST_F(MissionFiles, AddonMifLengthsAreChecked) {
  // Overlong fields are cut and the next field still comes from its own line.
  std::string text;
  for (int i = 0; i < 100; i++) text += "0123456789\n";
  file("m.mif", "L\n" + std::string(300, 'N') + "\n" + std::string(200, 'M') + "\npts\n1\n0\n!\n!\n!\n" + text);
  ASSERT_TRUE(read_addon_briefing("m.mif"));
  EXPECT_EQ(std::string(addon_display_name), std::string(127, 'N'));
  EXPECT_EQ(std::string(addon_map_path), std::string(127, 'M'));
  EXPECT_STREQ(addon_point_path, "pts");
  EXPECT_EQ(sky_type, 1);
  EXPECT_EQ(strlen(briefing_text), 799u);
  EXPECT_EQ(std::string(briefing_text), text.substr(0, 799));

  // A file that stops early leaves the later fields empty.
  file("short.mif", "L\nName");
  ASSERT_TRUE(read_addon_briefing("short.mif"));
  EXPECT_STREQ(addon_display_name, "Name");
  EXPECT_STREQ(addon_map_path, "");
  EXPECT_STREQ(briefing_text, "");
}

// Only a whole ".." part is refused, so "..x" and "x..y.bmp" pass; either separator counts, and a
// leading separator, a drive letter, an empty string or null is refused.
TEST(AddonPaths, OnlyPathsBelowTheWorkingFolder) {
  struct Case { const char *path; bool allowed; } cases[] = {
    {"addon\\my\\level.bd1", true}, {"level.bd1", true}, {"./vond/map1/temp.bd1", true},
    {".\\addon\\x..y.bmp", true}, {"..x", true},
    {"..\\level.bd1", false}, {"addon\\..\\..\\etc\\passwd", false}, {"a/../b", false},
    {"addon\\..", false}, {"\\level.bd1", false}, {"/etc/passwd", false},
    {"C:\\game\\level.bd1", false}, {"", false},
  };
  for (const Case &c : cases) EXPECT_EQ(addon_path_allowed(c.path), c.allowed) << c.path;
  EXPECT_FALSE(addon_path_allowed(nullptr));
}

// Only a backslash splits; the folder keeps its trailing backslash, and forward slashes stay in
// the file part.
TEST(AddonPaths, SplitAtTheLastBackslash) {
  struct Case { const char *path, *folder, *file; } cases[] = {
    {"maps\\my\\level.bd1", "maps\\my\\", "level.bd1"},
    {"level.bd1", "", "level.bd1"},
    {"maps\\", "maps\\", ""},
    {"maps/my/level.bd1", "", "maps/my/level.bd1"},
  };
  for (const Case &c : cases) {
    char folder[128], file[128];
    ASSERT_TRUE(split_level_path(c.path, folder, sizeof folder, file, sizeof file)) << c.path;
    EXPECT_STREQ(folder, c.folder);
    EXPECT_STREQ(file, c.file);
  }
  // "long\" needs 6 bytes with its terminator, more than the 4 of small, and "long" needs 5, so
  // both splits fail.
  char small[4], file[128];
  EXPECT_FALSE(split_level_path("long\\x", small, sizeof small, file, sizeof file));
  EXPECT_FALSE(split_level_path("a\\long", file, sizeof file, small, sizeof small));
}

// --- add-on object ----------------------------------------------------------------

TEST_F(MissionFiles, AddonObjectFillsItsSlotsAndKindTwelveWithEightBitValues) {
  // The library is loaded and started first; the assertion checks that sound stayed on, or no clip
  // would be loaded.
  ASSERT_TRUE(load_sound_library());
  settings.sound_enabled = 1;
  start_sound();
  ASSERT_EQ(settings.sound_enabled, 1);
  headless_sound_calls().clear();
  file("o/m.x", fixture::quad_x(0.5f, 0));
  file("o/t.bmp", picture(9));
  file("o/s.wav", "RIFF");
  file("o/obj.txt", "o\\m.x\r\no\\t.bmp\r\n300\r\n200\r\no\\s.wav\r\n7\r\n");
  // object_kinds is global, so the kind is saved and put back later in this test.
  const ObjectKind before = object_kinds[OBJECT_KIND_ADDON];

  // 300 keeps its low byte (300 - 256 = 44), 200 becomes 200 - 256 = -56, and the kind points at
  // mesh 62; the clip goes to sound slot 14, released before it is loaded.
  load_addon_object("o/obj.txt");
  EXPECT_NE(mesh_table[MESH_ADDON_OBJECT], 0);
  EXPECT_GT(mesh_subsets[MESH_ADDON_OBJECT], 0);
  EXPECT_EQ(slot_width(TEXTURE_ADDON_OBJECT), 9);
  EXPECT_EQ(object_kinds[OBJECT_KIND_ADDON].size, 44);         // 300 keeps its low byte
  EXPECT_EQ(object_kinds[OBJECT_KIND_ADDON].durability, -56);  // 200 as a signed byte
  EXPECT_EQ(object_kinds[OBJECT_KIND_ADDON].debris_lift, 7);
  EXPECT_EQ(object_kinds[OBJECT_KIND_ADDON].mesh, 62);
  const auto &calls = headless_sound_calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].entry, "DSrelease");
  EXPECT_EQ(calls[0].slot, 14);
  EXPECT_EQ(calls[1].entry, "DSload");
  EXPECT_EQ(calls[1].slot, 14);
  EXPECT_EQ(calls[1].path, "o/s.wav");

  // Sound off: no clip. A missing file: the slots are emptied, the kind kept.
  settings.sound_enabled = 0;
  headless_sound_calls().clear();
  load_addon_object("o/obj.txt");
  // With sound off only the release of slot 14 remains.
  EXPECT_EQ(headless_sound_calls().size(), 1u);
  load_addon_object("o/none.txt");
  EXPECT_EQ(mesh_table[MESH_ADDON_OBJECT], 0);
  EXPECT_EQ(texture_table[TEXTURE_ADDON_OBJECT], 0);
  EXPECT_EQ(object_kinds[OBJECT_KIND_ADDON].size, 44);

  // Paths that leave the game folder are not followed, in the object file or to it.
  file("o/bad.txt", "../o/m.x\n/tmp/t.bmp\n1\n2\n..\\s.wav\n3\n");
  load_addon_object("o/bad.txt");
  EXPECT_EQ(mesh_table[MESH_ADDON_OBJECT], 0);
  EXPECT_EQ(texture_table[TEXTURE_ADDON_OBJECT], 0);
  EXPECT_EQ(object_kinds[OBJECT_KIND_ADDON].size, 1);
  object_kinds[OBJECT_KIND_ADDON] = before;
  // An object file reached through ".." is not read at all, so the restored size stays.
  load_addon_object("../o/obj.txt");
  EXPECT_EQ(object_kinds[OBJECT_KIND_ADDON].size, before.size);
  stop_sound_library();
}

// A clip named in an add-on object file opens exactly when a mesh and a texture named
// the same way do: '\' separators and any letter case find the file, and the library
// is handed its path as it is on disk; paths that leave the game folder, and files that
// are not there, leave the clip's slot empty.
TEST_F(MissionFiles, AddonObjectClipFollowsTheSameFileRulesAsItsMeshAndTexture) {
  ASSERT_TRUE(load_sound_library());
  settings.sound_enabled = 1;
  start_sound();
  ASSERT_EQ(settings.sound_enabled, 1);
  file("o/m.x", fixture::quad_x(0.5f, 0));
  file("o/t.bmp", picture(9));
  file("o/s.wav", "RIFF");
  file("Add/Sub/BOOM.X", fixture::quad_x(0.5f, 0));
  file("Add/Sub/BOOM.BMP", picture(9));
  file("Add/Sub/BOOM.WAV", "RIFF");
  // away climbs out of the scratch folder and back in, and here is absolute: both reach real files
  // by paths that are refused.
  const std::string away = "../" + scratch->dir.filename().string() + "/";
  const std::string here = scratch->dir.string() + "/";
  struct Case { std::string mesh, texture, clip, on_disk; } cases[] = {
    {"o/m.x", "o/t.bmp", "o/s.wav", "o/s.wav"},
    {"o\\m.x", "o\\t.bmp", "o\\s.wav", "o/s.wav"},
    {".\\o\\m.x", ".\\o\\t.bmp", ".\\o\\s.wav", "./o/s.wav"},
    {"O\\M.X", "O\\T.BMP", "O\\S.WAV", "o/s.wav"},
    {"add\\sub\\boom.x", "add\\sub\\boom.bmp", ".\\add\\SUB\\boom.wav", "./Add/Sub/BOOM.WAV"},
    // Not followed out of the game folder, even to files that are there.
    {away + "o/m.x", away + "o/t.bmp", away + "o/s.wav", ""},
    {"..\\" + away.substr(3) + "o\\m.x", "..\\" + away.substr(3) + "o\\t.bmp",
     "..\\" + away.substr(3) + "o\\s.wav", ""},
    {here + "o/m.x", here + "o/t.bmp", here + "o/s.wav", ""},
    {"o\\none.x", "o\\none.bmp", "o\\none.wav", ""},
  };
  for (const Case &c : cases) {
    file("obj.txt", c.mesh + "\r\n" + c.texture + "\r\n1\r\n2\r\n" + c.clip + "\r\n3\r\n");
    headless_sound_calls().clear();
    load_addon_object("obj.txt");
    // Mesh, texture and clip open together or not at all; on_disk is the path the library gets,
    // with '/' separators and the case found on disk.
    bool opens = !c.on_disk.empty();
    EXPECT_EQ(mesh_table[MESH_ADDON_OBJECT] != 0, opens) << c.mesh;
    EXPECT_EQ(slot_width(TEXTURE_ADDON_OBJECT), opens ? 9 : 0) << c.texture;
    std::vector<std::string> loads;
    for (const HeadlessSoundCall &call : headless_sound_calls())
      if (call.entry == "DSload") loads.push_back(call.path + " @" + std::to_string(call.slot));
    if (opens) {
      EXPECT_EQ(loads, std::vector<std::string>{c.on_disk + " @14"}) << c.clip;
    } else {
      EXPECT_TRUE(loads.empty()) << c.clip;
      // Even when no clip loads, slot 14 is still released, and that release is the last call.
      ASSERT_FALSE(headless_sound_calls().empty());
      EXPECT_EQ(headless_sound_calls().back().entry, "DSrelease") << c.clip;
    }
  }
  stop_sound_library();
}

TEST_F(MissionFiles, AddonPicturesOutsideTheGameFolderStayUnloaded) {
  file("p.bmp", picture(6));
  // The folder's own name builds a "../name/p.bmp" route that leaves and re-enters it.
  std::string dir = scratch->dir.filename().string();
  file("m.mif", std::string(MIF_HEAD) + "0\n0\n!\n../" + dir + "/p.bmp\n" +
                    scratch->dir.string() + "/p.bmp\n");
  ASSERT_TRUE(read_addon_briefing("m.mif"));
  EXPECT_EQ(slot_width(TEXTURE_BRIEFING_FIRST), 0);
  EXPECT_EQ(slot_width(TEXTURE_BRIEFING_SECOND), 0);
  // Neither picture loads, yet a named second picture still sets the timer to 1.
  EXPECT_EQ(mode_timer, 1) << "a second picture was named, even if it does not show";
}

}  // namespace

namespace {

// Random bytes, many line feeds, NULs and digits: no reader may step outside its buffers
// (run under the sanitizers), and every text stays terminated within its field.
TEST_F(MissionFiles, ReadersSurviveRandomFiles) {
  // A fixed seed keeps the random files the same on every run.
  uint32_t state = 12345;
  auto next = [&state]() {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7FFF;
  };
  const char alphabet[] = "\n\n\n\r!0123456789ab\\/.:-\xff";
  for (int round = 0; round < 300; round++) {
    std::string bytes;
    int n = (int)(next() % 3000);
    for (int i = 0; i < n; i++) {
      unsigned r = next();
      // One byte in four is any value, the rest come from the alphabet, which is weighted toward
      // line feeds.
      bytes += (r % 4 == 0) ? (char)(r >> 3) : alphabet[(r >> 3) % (sizeof alphabet - 1)];
    }
    file("f.bin", bytes);
    // The readers accept any bytes; what is checked is that each text ends inside its buffer and
    // the sky stays in range.
    ASSERT_TRUE(read_builtin_briefing("f.bin"));
    EXPECT_LT(strlen(briefing_text), (size_t)BRIEFING_TEXT_SIZE);
    EXPECT_GE(sky_type, 0);
    EXPECT_LE(sky_type, SKY_TYPE_LAST);
    ASSERT_TRUE(read_addon_briefing("f.bin"));
    EXPECT_LT(strlen(briefing_text), (size_t)BRIEFING_TEXT_SIZE);
    EXPECT_LT(strlen(addon_display_name), (size_t)ADDON_FIELD_SIZE);
    EXPECT_LT(strlen(addon_map_path), (size_t)ADDON_FIELD_SIZE);
    EXPECT_LT(strlen(addon_point_path), (size_t)ADDON_FIELD_SIZE);
    EXPECT_GE(sky_type, 0);
    EXPECT_LE(sky_type, SKY_TYPE_LAST);
    // Whatever the switch line holds, each switch ends up 0 or 1.
    EXPECT_TRUE(extra_probes == 0 || extra_probes == 1);
    EXPECT_TRUE(dark_tint == 0 || dark_tint == 1);
    // The same bytes are also read as an object file, which must not read outside its buffers
    // either.
    load_addon_object("f.bin");
  }
}

}  // namespace
