/*
 * Tests how the command line is parsed and how start-up fails when there is no data folder. Each
 * table row is run through parse_command_line with a program name put in front, and every field of
 * the result is compared. The start-up test resets the shell globals and then reads back the text
 * of the single message box that the headless platform recorded.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "shell/start_up.h"
#include "shell_test_util.h"

TEST(CommandLine, Options) {
  // Each row lists the arguments after the program name, the folder, flags and error text expected
  // from parsing them.
  struct Case {
    std::vector<const char *> args;
    std::string data;
    bool help, version;
    std::string error;
  } cases[] = {
    {{}, "", false, false, ""},
    {{"--data", "/games/v"}, "/games/v", false, false, ""},
    {{"--data=/games/v"}, "/games/v", false, false, ""},
    {{"--help"}, "", true, false, ""},
    {{"-h"}, "", true, false, ""},
    {{"--version"}, "", false, true, ""},
    {{"--data"}, "", false, false, "--data needs a folder"},
    {{"--data", ""}, "", false, false, "--data needs a folder"},
    {{"--data="}, "", false, false, "--data needs a folder"},
    {{"--fullscreen"}, "", false, false, "unknown option --fullscreen"},
    {{"extra"}, "", false, false, "unknown option extra"},
    {{"--play"}, "", false, false, "--play needs a file name"},
    {{"--record", "a.txt", "--play", "b.txt"}, "", false, false,
     "only one of --record, --play and --timedemo at a time"},
  };
  for (const Case &c : cases) {
    // argv[0] is the program name, so the parser sees the row's arguments from index 1 on.
    std::vector<const char *> argv{"vondpack"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CommandLine got = parse_command_line((int)argv.size(), argv.data());
    // Rows are labelled by their first argument in failure output, with "(none)" for the empty
    // row.
    std::string shown = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(got.data, c.data) << shown;
    EXPECT_EQ(got.help, c.help) << shown;
    EXPECT_EQ(got.version, c.version) << shown;
    EXPECT_EQ(got.error, c.error) << shown;
  }
  // The demo options join the others in any order.
  const char *argv[] = {"vondpack", "--timedemo", "d.txt", "--data", "/g"};
  // Here "--timedemo d.txt" comes before "--data", which shows that the demo options can come
  // first and still leave the folder set.
  CommandLine got = parse_command_line(5, argv);
  EXPECT_EQ(got.error, "");
  EXPECT_EQ(got.demo.mode, DEMO_TIME);
  EXPECT_EQ(got.demo.file, "d.txt");
  EXPECT_EQ(got.data, "/g");
}

// With no data folder the game's own error text comes first, then where it looked.
TEST(StartUp, NoDataFolderSaysWhereItLookedAndFails) {
  // Resets the shell globals and the headless recordings, so message boxes from earlier tests
  // don't count.
  reset_shell();
  std::string nowhere = testing::TempDir() + "no_such_game_folder";
  const char *argv[] = {"vondpack", "--data", nowhere.c_str()};
  // A return of 1 is the failing exit status.
  EXPECT_EQ(vond_start(3, argv), 1);
  ASSERT_EQ(headless_message_boxes().size(), 1u);
  const std::string &text = headless_message_boxes()[0].text;
  // Only the text before the first newline is compared, because that part is the game's own error.
  EXPECT_EQ(text.substr(0, text.find('\n')), "config vond open failed");
  // The folder that was searched is quoted in full and followed by a full stop.
  EXPECT_NE(text.find("searched: " + nowhere + "."), std::string::npos) << text;
}
