/*
 * Checks the platform file helpers against a real temporary folder. plat_fopen must open a file
 * whatever the case of its path or the separators it uses, and plat_list_files must report only
 * plain files whose names end in the given suffix. Each test builds its tree with shell commands,
 * runs a table of cases and removes the tree again.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

// Reads to end of file and closes the stream, so the caller must not touch f afterwards.
std::string read_all(FILE *f) {
  std::string s;
  int c;
  while ((c = fgetc(f)) != EOF) s += (char)c;
  fclose(f);
  return s;
}

}  // namespace

TEST(PlatformFiles, WindowsPathsOpenWhateverTheirCase) {
  std::string root = testing::TempDir() + "plat_files";
  // Clears anything left from an earlier run before making the mixed-case tree; the single quotes
  // keep the path as one shell word.
  ASSERT_EQ(system(("rm -rf '" + root + "' && mkdir -p '" + root + "/Vond/Map10'").c_str()), 0);
  FILE *f = fopen((root + "/Vond/Map10/Temp.BD1").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fputs("blocks", f);
  fclose(f);

  // Backslashes, any letter case and "." or ".." steps must all reach the one file, while "map1"
  // and ".bd" must fail, so a prefix of a name never matches.
  struct Case { std::string path; bool opens; } cases[] = {
    {root + "/Vond/Map10/Temp.BD1", true},
    {root + "\\Vond\\Map10\\Temp.BD1", true},
    {root + "/vond/map10/temp.bd1", true},
    {root + "\\VOND\\MAP10\\TEMP.BD1", true},
    {root + "/./vond/map10/../Map10/temp.bd1", true},
    {root + "/vond/map1/temp.bd1", false},
    {root + "/vond/map10/temp.bd", false},
  };
  for (const Case &c : cases) {
    FILE *g = plat_fopen(c.path.c_str(), "rb");
    EXPECT_EQ(g != nullptr, c.opens) << c.path;
    if (g) {
      // read_all closes g, so no fclose follows here.
      EXPECT_EQ(read_all(g), "blocks") << c.path;
    }
  }
  // A null path yields null instead of crashing.
  EXPECT_EQ(plat_fopen(nullptr, "rb"), nullptr);
  EXPECT_EQ(system(("rm -rf '" + root + "'").c_str()), 0);
}

TEST(PlatformFiles, ListingGivesPlainFilesWithTheSuffixInAnyCase) {
  std::string root = testing::TempDir() + "plat_list";
  // Beside the plain files, "dir.mif" is a folder, which must not be listed even though its name
  // has the suffix.
  ASSERT_EQ(system(("rm -rf '" + root + "' && mkdir -p '" + root + "/AddOn/dir.mif' && cd '" + root +
                    "/AddOn' && touch a.mif B.MIF c.mifx d.txt .mif").c_str()), 0);
  std::vector<std::string> found;
  // The folder is named with a backslash and in lower case while on disk it is "AddOn", so the
  // lookup goes through the same case-blind path handling.
  plat_list_files((root + "\\addon").c_str(), ".mif",
                  [](const char *name, void *ctx) { static_cast<std::vector<std::string> *>(ctx)->push_back(name); },
                  &found);
  // The listing order isn't fixed, so the names are sorted; in byte order "." sorts before "B",
  // which sorts before "a".
  std::sort(found.begin(), found.end());
  // c.mifx, d.txt and the folder are left out, while a name made of the suffix alone still counts.
  EXPECT_EQ(found, (std::vector<std::string>{".mif", "B.MIF", "a.mif"}));
  found.clear();
  // A folder that doesn't exist calls the callback zero times.
  plat_list_files((root + "/none").c_str(), ".mif",
                  [](const char *name, void *ctx) { static_cast<std::vector<std::string> *>(ctx)->push_back(name); },
                  &found);
  EXPECT_TRUE(found.empty());
  EXPECT_EQ(system(("rm -rf '" + root + "'").c_str()), 0);
}
