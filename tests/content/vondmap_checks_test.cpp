// The level compiler's checks of a level against its blocks, and its briefing step, run
// as the build runs them: a point file is compiled into a folder that holds the level's
// temp.bd1, a briefing beside both.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The tool is looked up relative to VOND_GAME_DIR, one folder up under tools. SetUp skips every
// test when no file can be opened at this path.
const std::string vondmap = std::string(VOND_GAME_DIR) + "/../tools/vondmap";

// Returns the shared work folder under gtest's temp dir, always ending in a slash. Each call runs
// mkdir -p through the shell to create its briefing and level subfolders, so repeated calls are
// harmless; the briefing step writes its map picture under briefing/.
std::string folder() {
  std::string dir = testing::TempDir();
  if (dir.back() != '/') dir += '/';
  dir += "vondmap_checks/";
  std::system(("mkdir -p '" + dir + "briefing' '" + dir + "level'").c_str());
  return dir;
}

// Binary mode keeps the "\n" endings exactly as given, which the briefing test needs in order to
// see the tool turn them into CR LF.
void write(const std::string &path, const std::string &text) {
  FILE *f = std::fopen(path.c_str(), "wb");
  std::fputs(text.c_str(), f);
  std::fclose(f);
}

// Reads the whole file in 4096-byte chunks; a file that can't be opened yields an empty string, so
// a missing err.txt just reads as no errors.
std::string read(const std::string &path) {
  std::string out;
  if (FILE *f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, got);
    std::fclose(f);
  }
  return out;
}

// Runs the tool with a source and an output path and captures its stderr in err.txt, returned
// through errors. The result is the exit code, or -1 when the tool did not exit normally. Paths go
// unquoted into the shell, so they must hold no spaces.
int run(const std::string &src, const std::string &out, std::string *errors) {
  std::string err = folder() + "err.txt";
  int status = std::system((vondmap + " " + src + " " + out + " 2> " + err).c_str());
  *errors = read(err);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class VondmapChecks : public testing::Test {
 protected:
  // Each test first compiles the block file into level/temp.bd1, because the point checks that
  // follow test persons and routes against those blocks; a failing compile stops the test.
  void SetUp() override {
    if (FILE *f = std::fopen(vondmap.c_str(), "rb")) {
      std::fclose(f);
    } else {
      GTEST_SKIP() << "vondmap not built";
    }
    // A floor, a wall across it at x = 5 and a platform 2 high.
    std::string errors;
    // Each box reads as two corners: the floor spans y -1 to 0, the wall x 5 to 5.5 up to y 3, and
    // the platform x and z -8 to -6 with its top at y 2.
    write(folder() + "level.map",
          "texture 0 a.bmp\nbox -10 -1 -10 10 0 10\nbox 5 0 -10 5.5 3 10\nbox -8 0 -8 -6 2 -6\n");
    ASSERT_EQ(run(folder() + "level.map", folder() + "level/temp.bd1", &errors), 0) << errors;
  }
  // Every case file opens with kind k and the player 'me', so a body can use kind k and name 'me'.
  // The output lands in level/case.pd1, beside temp.bd1.
  int points(const std::string &body, std::string *errors) {
    write(folder() + "case.pts", "kind k kind 0 team 0\nperson me at 0 0 0 kind k player\n" + body);
    return run(folder() + "case.pts", folder() + "level/case.pd1", errors);
  }
};

TEST_F(VondmapChecks, PersonsAndRoutesMustStandAndWalk) {
  struct Case {
    const char *body, *error;  // error empty: compiles
  } cases[] = {
      {"person a at 2 0 2 kind k route r1\nroute r1 at 2 0 -4 action walk next r2\n"
       "route r2 at -2 0 -4 action guard next r2\n", ""},
      {"person a at -7 2 -7 kind k\n", ""},                       // on the platform
      {"person a at 5.2 0 0 kind k\n", "inside a block"},         // in the wall
      {"person a at 0 2 0 kind k\n", "2.00 above the floor"},      // in the air
      {"person a at 0 0 20 kind k\n", "no floor below"},           // beyond the floor
      {"person a at 2 0 0 kind k route r1\nroute r1 at 8 0 0 action walk next r1\n",
       "the walk to 'r1' fails: blocked at"},                      // through the wall
      {"person a at 0 0 0 kind k route r1\nroute r1 at -5 0 -7 action run next r2\n"
       "route r2 at -9 0 -7 action guard next r2\n", "the walk to 'r2' fails: blocked at"},  // platform
      {"person a at 0 0 0 kind k route f\nroute f at 0 0 0 action follow next me\n", ""},
      {"wait_dead w person nobody next w start 0\n", "unknown name 'nobody'"},
  };
  for (const Case &c : cases) {
    std::string errors;
    int status = points(c.body, &errors);
    // An empty expected error means the body must compile with status 0; otherwise the tool must
    // exit 1 and stderr must contain the text. For example, a person at 0 2 0 stands 2 above the
    // floor top at y 0 and is reported as "2.00 above the floor".
    if (c.error[0] == 0) {
      EXPECT_EQ(status, 0) << c.body << errors;
    } else {
      EXPECT_EQ(status, 1) << c.body;
      EXPECT_NE(errors.find(c.error), std::string::npos) << c.body << " -> " << errors;
    }
  }
}

TEST_F(VondmapChecks, BriefingGetsCrLfLinesAndItsMapPicture) {
  std::string errors;
  // A point file is compiled first so that level/case.pd1 exists beside the briefing.
  ASSERT_EQ(points("person a at 2 0 2 kind k\n", &errors), 0) << errors;
  // The briefing lines are a map name, a second line, a sky number and then the text lines.
  write(folder() + "case.txt", "test_map\ntarget_gs\n3\nLine one.\nLine two.\n");
  ASSERT_EQ(run(folder() + "case.txt", folder() + "level/case.txt", &errors), 0) << errors;
  // Every line must come out ending in CR LF, with its text unchanged.
  EXPECT_EQ(read(folder() + "level/case.txt"), "test_map\r\ntarget_gs\r\n3\r\nLine one.\r\nLine two.\r\n");
  // The map picture is written to briefing/ under the map name from the first line.
  std::string bmp = read(folder() + "briefing/test_map.bmp");
  // 54 bytes is the BMP file header plus info header; offset 28 holds the bits per pixel.
  ASSERT_GT(bmp.size(), 54u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(bmp[28], 8);  // 8 bits a pixel
  struct Bad {
    const char *text, *error;
  } bad[] = {
      {"test_map\n!\n7\nText.\n", "sky number"},
      {"test map\n!\n1\nText.\n", "line 1"},
      {"test_map\n!\n1\n", "a briefing needs"},
      {"test_map\n!\n1\nA line far too long for the narrow briefing box on the screen.\n", "longer than"},
  };
  for (const Bad &b : bad) {
    write(folder() + "bad.txt", b.text);
    EXPECT_EQ(run(folder() + "bad.txt", folder() + "level/bad.txt", &errors), 1) << b.text;
    EXPECT_NE(errors.find(b.error), std::string::npos) << b.text << " -> " << errors;
  }
}

}  // namespace
