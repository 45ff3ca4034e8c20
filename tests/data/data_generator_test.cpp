// The generator writes the same bytes on every run, and the same as the build wrote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "data_files.h"

namespace fs = std::filesystem;

namespace {
// Maps each regular file's path relative to root to its bytes, so two trees compare equal only
// when they hold the same names with the same contents.
std::map<std::string, std::string> read_tree(const fs::path &root) {
  std::map<std::string, std::string> out;
  for (const auto &e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) out[fs::relative(e.path(), root).string()] = datafiles::read_bytes(e.path().string());
  return out;
}
}  // namespace

TEST(DataGenerator, TwoRunsWriteTheSameBytesAsTheBuild) {
  fs::path tool = fs::path(VOND_GAME_DIR) / ".." / "tools" / "datagen" / "datagen";
  if (!fs::exists(tool)) GTEST_SKIP() << "datagen not built";
  fs::path work = fs::path(VOND_GAME_DIR) / ".." / "datagen_check";
  // Clearing the work folder first keeps output from an earlier run from hiding a file the
  // generator stopped writing.
  fs::remove_all(work);
  for (const char *run : {"a", "b"}) {
    // Output is discarded; each run must exit 0.
    std::string cmd = "\"" + tool.string() + "\" \"" + (work / run).string() + "\" > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  auto a = read_tree(work / "a"), b = read_tree(work / "b"), built = read_tree("./vond");
  EXPECT_GT(a.size(), 130u);
  EXPECT_TRUE(a == b) << "two runs differ";
  // Every generated file must also exist in ./vond with identical bytes; extra files in ./vond are
  // allowed.
  for (const auto &[name, bytes] : a) {
    auto it = built.find(name);
    ASSERT_NE(it, built.end()) << name << " is missing from the build's data";
    EXPECT_TRUE(it->second == bytes) << name << " differs from the build's data";
  }
  fs::remove_all(work);
}
