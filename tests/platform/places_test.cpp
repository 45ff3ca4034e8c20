// Finding the data folder and the player's folders from the command line and the
// environment.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/places.h"

namespace {

// Sets environment variables for one test and puts the old values back after it.
class Environment : public testing::Test {
 protected:
  void SetUp() override {
    root_ = testing::TempDir() + "places_" + testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_EQ(system(("rm -rf '" + root_ + "' && mkdir -p '" + root_ + "'").c_str()), 0);
    for (const char *name : {"VONDPACK_DATA", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
      const char *v = getenv(name);
      saved_.push_back({name, v ? v : "", v != nullptr});
    }
    unsetenv("VONDPACK_DATA");
  }
  void TearDown() override {
    for (const Saved &s : saved_) {
      if (s.was_set) setenv(s.name, s.value.c_str(), 1);
      else unsetenv(s.name);
    }
    EXPECT_EQ(system(("rm -rf '" + root_ + "'").c_str()), 0);
  }
  std::string game_folder(const std::string &name, bool with_config) {
    std::string f = root_ + "/" + name;
    EXPECT_EQ(system(("mkdir -p '" + f + "/vond'").c_str()), 0);
    if (with_config) {
      EXPECT_EQ(system(("printf x > '" + f + "/config.dat'").c_str()), 0);
    }
    return f;
  }
  struct Saved { const char *name; std::string value; bool was_set; };
  std::vector<Saved> saved_;
  std::string root_;
};

TEST_F(Environment, DataFolderFromOptionThenVariableThenBesideTheProgram) {
  std::string a = game_folder("a", false), b = game_folder("b", false);
  std::vector<std::string> searched;
  EXPECT_EQ(find_data_folder(a.c_str(), &searched), a);
  setenv("VONDPACK_DATA", b.c_str(), 1);
  EXPECT_EQ(find_data_folder(nullptr, &searched), b);
  EXPECT_EQ(find_data_folder(a.c_str(), &searched), a);  // the option wins
  // A folder the player names is the only one tried, so a typing error is reported.
  EXPECT_EQ(find_data_folder((root_ + "/nowhere").c_str(), &searched), "");
  EXPECT_EQ(searched, std::vector<std::string>{root_ + "/nowhere"});
  setenv("VONDPACK_DATA", (root_ + "/a/vond/..").c_str(), 1);
  EXPECT_EQ(find_data_folder(nullptr, &searched), a);
  setenv("VONDPACK_DATA", "", 1);
  // The test program's folder holds no vond/, nor does ../share/vondpack beside it.
  EXPECT_EQ(find_data_folder(nullptr, &searched), "");
  ASSERT_EQ(searched.size(), 2u);
  EXPECT_EQ(searched[0], program_folder());
  EXPECT_EQ(searched[1].substr(searched[1].size() - 15), "/share/vondpack");
  std::string m = no_data_message(searched);
  EXPECT_NE(m.find(searched[0] + ", " + searched[1] + "."), std::string::npos) << m;
  EXPECT_NE(m.find("--data DIR"), std::string::npos);
  EXPECT_NE(m.find("VONDPACK_DATA"), std::string::npos);
}

TEST_F(Environment, PlayerFoldersFollowXdgWithHomeAsFallback) {
  setenv("HOME", "/home/p", 1);
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  setenv("XDG_DATA_HOME", "/data", 1);
  EXPECT_EQ(player_config_folder(), "/cfg/vondpack");
  EXPECT_EQ(player_data_folder(), "/data/vondpack");
  // Relative values are to be ignored, as are empty ones.
  setenv("XDG_CONFIG_HOME", "cfg", 1);
  setenv("XDG_DATA_HOME", "", 1);
  EXPECT_EQ(player_config_folder(), "/home/p/.config/vondpack");
  EXPECT_EQ(player_data_folder(), "/home/p/.local/share/vondpack");
  unsetenv("HOME");
  EXPECT_EQ(player_config_folder(), "");
}

TEST_F(Environment, PortableFolderKeepsItsConfigOthersUseThePlayers) {
  setenv("XDG_CONFIG_HOME", (root_ + "/cfg").c_str(), 1);
  std::string error;
  std::string portable = game_folder("portable", true);
  EXPECT_EQ(prepare_config(portable, &error), portable + "/config.dat");
  EXPECT_FALSE(std::ifstream(root_ + "/cfg/vondpack/config.dat").good());

  // Without a config.dat of its own the player's is used; with no default to make it
  // from, the reason names both files.
  std::string bare = game_folder("bare", false);
  EXPECT_EQ(config_path(bare, &error), root_ + "/cfg/vondpack/config.dat");
  EXPECT_EQ(prepare_config(bare, &error), "");
  EXPECT_NE(error.find(root_ + "/cfg/vondpack/config.dat"), std::string::npos) << error;
  EXPECT_NE(error.find(bare + "/config.dat"), std::string::npos) << error;
  // Once the player has one, it is used as it is.
  ASSERT_TRUE(make_folders(root_ + "/cfg/vondpack"));
  ASSERT_EQ(system(("printf mine > '" + root_ + "/cfg/vondpack/config.dat'").c_str()), 0);
  EXPECT_EQ(prepare_config(bare, &error), root_ + "/cfg/vondpack/config.dat");

  unsetenv("XDG_CONFIG_HOME");
  unsetenv("HOME");
  EXPECT_EQ(prepare_config(bare, &error), "");
  EXPECT_NE(error.find("HOME"), std::string::npos);
}

}  // namespace
