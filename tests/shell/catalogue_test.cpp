/*
 * Checks the fixed mission catalogue, the name order used for add-ons, and the scan that fills
 * addon_names and addon_paths from .mif files. The scan and sort tests share those parallel arrays
 * with addon_count, so sort_addons must move each path with its name; the tests tag names or paths
 * with their scan index to trace that pairing. The AddonFolder fixture gives each test an empty
 * working folder with an "addon" folder in it, because scan_addons looks for that folder relative
 * to the working folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "shell_test_util.h"

namespace {

// A fresh folder with an "addon" folder in it, made the working folder for the test.
class AddonFolder : public testing::Test {
 protected:
  // reset_shell comes first so add-on globals left by an earlier test do not leak in; the folder
  // is named after the test, and any copy left by an aborted run is removed before it is made
  // again.
  void SetUp() override {
    reset_shell();
    char buf[1024];
    ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
    old_cwd_ = buf;
    root_ = testing::TempDir() + "addons_" + testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_EQ(system(("rm -rf '" + root_ + "' && mkdir -p '" + root_ + "/addon'").c_str()), 0);
    ASSERT_EQ(chdir(root_.c_str()), 0);
  }
  // The old working folder is restored before the delete, so later tests do not run inside a
  // removed folder.
  void TearDown() override {
    EXPECT_EQ(chdir(old_cwd_.c_str()), 0);
    EXPECT_EQ(system(("rm -rf '" + root_ + "'").c_str()), 0);
  }
  // Paths are relative to the fixture's working folder, so this works only after SetUp has changed
  // into it.
  static void write(const std::string &name, const std::string &text) {
    FILE *f = fopen(("addon/" + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
  }
  std::string old_cwd_, root_;
};

std::vector<std::string> names() {
  std::vector<std::string> v;
  for (int i = 0; i < addon_count; i++) v.push_back(addon_names[i]);
  return v;
}

}  // namespace

// Besides spot checks of fixed rows, every row is checked: extra_probes is "1" only for rows 55 to
// 57, dark_tint is "1" only for rows 33, 34, 35 and 43, each folder starts with "./vond/map" and
// ends with '/', and no name is empty.
TEST(Catalogue, RowsFlagsAndNames) {
  EXPECT_STREQ(mission_catalogue[0].folder, "./vond/map0/");
  EXPECT_STREQ(mission_catalogue[0].short_name, "TRAINING YARD");
  EXPECT_STREQ(mission_catalogue[15].stem, "def2");
  EXPECT_STREQ(mission_catalogue[57].long_name, "SCHOOL destroy");
  EXPECT_STREQ(mission_catalogue[58].short_name, "DEMO1");
  EXPECT_STREQ(mission_catalogue[63].long_name, "RELIC demo");
  EXPECT_STREQ(mission_catalogue[64].folder, "./vond/map10/");
  EXPECT_STREQ(mission_catalogue[64].stem, "op");
  for (int i = 0; i < MISSION_CATALOGUE_COUNT; i++) {
    const MissionEntry &m = mission_catalogue[i];
    bool probes = i >= 55 && i <= 57;
    bool tint = i == 33 || i == 34 || i == 35 || i == 43;
    EXPECT_STREQ(m.extra_probes, probes ? "1" : "0") << i;
    EXPECT_STREQ(m.dark_tint, tint ? "1" : "0") << i;
    ASSERT_NE(m.folder, nullptr);
    EXPECT_EQ(strncmp(m.folder, "./vond/map", 10), 0) << i;
    EXPECT_EQ(m.folder[strlen(m.folder) - 1], '/') << i;
    EXPECT_GT(strlen(m.short_name), 0u) << i;
    EXPECT_GT(strlen(m.long_name), 0u) << i;
  }
}

// With the list scrolled to 50, the row at y = 180 + 30n is item 50 + n for every shown row, and a
// click on Down leaves the scroll at 50, so the last row the list can show is 57.
TEST(Catalogue, TheBuiltInListNeverOffersRows58To64) {
  reset_shell();
  enter_menu(0, 0, 50);
  for (int n = 0; n < LIST_ROWS; n++) {
    frame_with_mouse(false, 290, 180 + 30 * n);
    EXPECT_EQ(hovered_item, 50 + n);
  }
  frame_with_mouse(true, 300, 420);
  frame_with_mouse(false);
  EXPECT_EQ(mode_timer, 50) << "Down stops with row 57 at the bottom";
}

// The result is 0 for equal names, 1 when a comes first and 2 when b comes first. Only A to Z are
// folded, so '_' and '[' sort before 'a'; bytes compare as signed, so a byte above 0x7F is
// negative and sorts even before the terminating NUL, and a proper prefix such as "al" comes
// before "alpha".
TEST(CompareNames, FoldsOnlyCapitalsAndComparesSignedBytes) {
  struct Case { const char *a, *b; int expected; } cases[] = {
    {"alpha", "Alpha", 0}, {"ALPHA", "alpha", 0}, {"", "", 0},
    {"alpha", "beta", 1}, {"Zeta", "alpha", 2}, {"al", "alpha", 1}, {"alpha", "al", 2},
    {"_x", "ax", 1},              // '_' (0x5F) before 'a' after folding
    {"[x", "ax", 1},              // '[' is not a letter: 0x5B stays
    {"\xe9t\xe9", "abc", 1},      // 0xE9 is negative: before every ASCII character
    {"a\x80", "a", 1},            // even before the end of the string
    {"\xc4", "\xe4", 1},          // bytes above 0x7F are never folded
  };
  for (const Case &c : cases) EXPECT_EQ(compare_names(c.a, c.b), c.expected) << c.a << " | " << c.b;
}

// The sort is stable: "alpha", "Alpha" and "ALPHA" compare equal and keep scan order 1, 3, 4, and
// the paths, numbered by scan index, come out as 5, 1, 3, 4, 2, 0, which shows each path moved
// with its name.
TEST(SortAddons, ByNameKeepingTheScanOrderOfEqualNames) {
  reset_shell();
  const char *scanned[] = {"Zeta", "alpha", "beta", "Alpha", "ALPHA", "\xe9t\xe9"};
  addon_count = 6;
  for (int i = 0; i < 6; i++) {
    strcpy(addon_names[i], scanned[i]);
    snprintf(addon_paths[i], ADDON_PATH_SIZE, ".\\addon\\%d.mif", i);
  }
  sort_addons();
  EXPECT_EQ(names(), (std::vector<std::string>{"\xe9t\xe9", "alpha", "Alpha", "ALPHA", "beta", "Zeta"}));
  const char *paths[] = {"5", "1", "3", "4", "2", "0"};
  for (int i = 0; i < 6; i++)
    EXPECT_EQ(std::string(addon_paths[i]), std::string(".\\addon\\") + paths[i] + ".mif") << i;
}

TEST_F(AddonFolder, NoFolderOrNoFilesLeavesTheListEmpty) {
  // A stale count of 5 shows the scan resets the count even when it finds nothing; the second scan
  // runs with the addon folder gone altogether.
  addon_count = 5;
  scan_addons();
  EXPECT_EQ(addon_count, 0);
  ASSERT_EQ(system("rm -rf addon"), 0);
  scan_addons();
  EXPECT_EQ(addon_count, 0);
}

// The extension match ignores case (two.MIF); other extensions, a bare "mif" and a directory named
// folder.mif are skipped. An empty file gives an empty name that sorts first, a name is the first
// line without its "\r\n" or "\n", cut to 31 characters, and a file whose ".\addon\" path would
// not fit 64 bytes with its NUL is left out.
TEST_F(AddonFolder, ReadsTheFirstLineOfEachMifFile) {
  write("one.mif", "Night Raid\nNight raid on the depot\nmaps\\x.bd1\n");
  write("two.MIF", "Windows Line\r\nsecond\r\n");
  write("three.mif", "A name far longer than thirty-one characters\n");
  write("empty.mif", "");
  write("notes.txt", "not a mission\n");
  write("mif", "no extension\n");
  ASSERT_EQ(mkdir("addon/folder.mif", 0755), 0);
  std::string long_name(56, 'x');  // ".\addon\" + 56 characters does not fit 64 bytes
  write(long_name + ".mif", "too long a file name\n");
  std::string fits(51, 'y');       // 8 + 51 + 4 = 63 characters: fits with its NUL
  write(fits + ".mif", "Longest path\n");
  scan_addons();
  sort_addons();
  EXPECT_EQ(names(), (std::vector<std::string>{"", "A name far longer than thirty-o", "Longest path",
                                               "Night Raid", "Windows Line"}));
  std::vector<std::string> paths;
  for (int i = 0; i < addon_count; i++) paths.push_back(addon_paths[i]);
  EXPECT_EQ(paths, (std::vector<std::string>{".\\addon\\empty.mif", ".\\addon\\three.mif",
                                               ".\\addon\\" + fits + ".mif", ".\\addon\\one.mif",
                                               ".\\addon\\two.MIF"}));
  // The paths open as written, '\' and all.
  for (int i = 0; i < addon_count; i++) {
    FILE *f = plat_fopen(addon_paths[i], "r");
    EXPECT_NE(f, nullptr) << addon_paths[i];
    if (f) fclose(f);
  }
}

// A file name present in both folders is listed once, with the player's first line. addon_file
// returns player_folder + "/" + path, backslashes kept, when that file exists there, and the path
// unchanged otherwise, as for y.bd1 and temp.bd1, which exist only in the game's folders.
TEST_F(AddonFolder, PlayersFolderIsMergedAndLookedUpFirst) {
  write("shipped.mif", "Shipped\n");
  write("both.mif", "Shipped copy\n");
  ASSERT_EQ(system("mkdir -p player/addon/raid vond/map9 addon/raid"), 0);
  for (const char *f : {"player/addon/mine.mif", "player/addon/both.mif", "player/addon/raid/x.bd1",
                        "vond/map9/temp.bd1", "addon/raid/y.bd1"}) {
    FILE *file = fopen(f, "wb");
    ASSERT_NE(file, nullptr) << f;
    fputs(strstr(f, "mine") ? "Mine\n" : strstr(f, "both") ? "Player copy\n" : "", file);
    fclose(file);
  }
  player_folder = root_ + "/player";
  scan_addons();
  sort_addons();
  // A name in both folders is listed once, with the player's file.
  EXPECT_EQ(names(), (std::vector<std::string>{"Mine", "Player copy", "Shipped"}));
  // Relative paths: the player's folder first, then the game's.
  struct Case { const char *path; std::string opens; } cases[] = {
    {".\\addon\\mine.mif", root_ + "/player/.\\addon\\mine.mif"},
    {"addon\\raid\\x.bd1", root_ + "/player/addon\\raid\\x.bd1"},
    {"addon\\raid\\y.bd1", "addon\\raid\\y.bd1"},
    {".\\vond\\map9\\temp.bd1", ".\\vond\\map9\\temp.bd1"},
    {".\\addon\\shipped.mif", ".\\addon\\shipped.mif"},
  };
  for (const Case &c : cases) EXPECT_EQ(addon_file(c.path), c.opens) << c.path;
  // With player_folder empty, no lookup is made and only the game's own files are scanned.
  player_folder.clear();
  EXPECT_EQ(addon_file("addon\\raid\\x.bd1"), "addon\\raid\\x.bd1");
  scan_addons();
  sort_addons();
  EXPECT_EQ(names(), (std::vector<std::string>{"Shipped", "Shipped copy"}));
}

// Seventy files are written but the scan keeps 64; the order check passes when no name compares
// before its predecessor.
TEST_F(AddonFolder, StopsAt64Files) {
  for (int i = 0; i < 70; i++) write("m" + std::to_string(i) + ".mif", "M" + std::to_string(i) + "\n");
  scan_addons();
  EXPECT_EQ(addon_count, 64);
  sort_addons();
  for (int i = 1; i < addon_count; i++)
    EXPECT_NE(compare_names(addon_names[i], addon_names[i - 1]), 1) << i;
}
