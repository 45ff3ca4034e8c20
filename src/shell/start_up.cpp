/*
 * Reads the command line, then finds the data folder, makes it the working folder, prepares the
 * player's config and hands over to the game. parse_command_line stops at the first error and
 * hands every option it does not know to demo_option, which may also take the arguments after it.
 * vond_start must make relative demo paths absolute before the chdir, because afterwards they
 * would be looked up inside the data folder.
 */
#include "shell/start_up.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "missions/catalogue.h"
#include "platform/places.h"
#include "shell/frame_loop.h"

#ifndef VOND_VERSION
// The version string used when the build defines none.
#define VOND_VERSION "0"
#endif

namespace {

const char USAGE[] =
    "usage: vondpack [--data DIR] [--record FILE | --play FILE | --timedemo FILE]\n"
    "A first-person tactical shooter.\n"
    "\n"
    "  --data DIR       play with the data folder DIR (the folder that holds vond/);\n"
    "                   VONDPACK_DATA=DIR does the same\n"
    "  --record FILE    write a demo of the session from the first briefing on\n"
    "  --play FILE      show a demo at the game's pace (FILE may also be one of the\n"
    "                   data folder's, such as demos/NAME.txt)\n"
    "  --timedemo FILE  play a demo as fast as frames are drawn and print the timings\n"
    "  --help           show this text\n"
    "  --version        show the version\n"
    "\n"
    "Without --data the data is looked for beside the program, then in ../share/vondpack.\n"
    "Settings: $XDG_CONFIG_HOME/vondpack/config.dat (change them with vondconfig).\n"
    "Your own add-on missions: $XDG_DATA_HOME/vondpack/addon/.\n";

}  // namespace

CommandLine parse_command_line(int argc, const char *const *argv) {
  CommandLine c;
  // Stops at the first error, so only the first problem is reported and later arguments are not
  // looked at.
  for (int i = 1; i < argc && c.error.empty(); i++) {
    const char *a = argv[i];
    if (!strcmp(a, "--help") || !strcmp(a, "-h")) {
      c.help = true;
    } else if (!strcmp(a, "--version")) {
      c.version = true;
    } else if (!strcmp(a, "--data")) {
      // A missing or empty next argument is an error; otherwise the folder is consumed and i moves
      // past it.
      if (i + 1 >= argc || !argv[i + 1][0]) c.error = "--data needs a folder";
      else c.data = argv[++i];
    } else if (!strncmp(a, "--data=", 7)) {
      // "--data=" with nothing after the equals sign is an error too.
      if (!a[7]) c.error = "--data needs a folder";
      else c.data = a + 7;
    } else {
      // The demo options read themselves (and their file).
      int used = demo_option(argc, const_cast<char **>(argv), i, &c.demo, &c.error);
      // used counts the arguments taken from position i on: 0 means nobody knows the option, and 2
      // (option plus file) moves i past the file.
      if (used == 0) c.error = std::string("unknown option ") + a;
      if (used > 1) i += used - 1;
    }
  }
  return c;
}

int vond_start(int argc, const char *const *argv) {
  CommandLine c = parse_command_line(argc, argv);
  if (!c.error.empty()) {
    // A bad command line exits with status 2 and prints the usage text after the message.
    fprintf(stderr, "vondpack: %s\n%s", c.error.c_str(), USAGE);
    return 2;
  }
  // Help is checked before version, so when both are given only the usage text is printed.
  if (c.help) {
    fputs(USAGE, stdout);
    return 0;
  }
  if (c.version) {
    printf("vondpack %s\n", VOND_VERSION);
    return 0;
  }
  std::vector<std::string> searched;
  // An empty --data passes null, so find_data_folder does its own search; searched collects the
  // places tried, for the message.
  std::string data = find_data_folder(c.data.empty() ? nullptr : c.data.c_str(), &searched);
  if (data.empty()) {
    show_error_because("error", "config vond open failed", no_data_message(searched).c_str());
    return 1;
  }
  // A demo file is named from where the player stands (a demo to play that is not there
  // may be one of the data folder's); the game then works from its data folder.
  if (!c.demo.file.empty() && c.demo.file[0] != '/' &&
      (c.demo.mode == DEMO_RECORD || access(c.demo.file.c_str(), F_OK) == 0)) {
    // If getcwd fails, the name stays relative.
    char here[4096];
    if (getcwd(here, sizeof here)) c.demo.file = std::string(here) + "/" + c.demo.file;
  }
  // Stored only after the path has been made absolute, so the game never sees a name relative to
  // the old working folder.
  demo_options = c.demo;
  // Every path the game reads is relative to its data folder.
  if (chdir(data.c_str()) != 0) {
    std::string cause = "cannot enter the data folder " + data + ": " + strerror(errno);
    show_error_because("error", "config vond open failed", cause.c_str());
    return 1;
  }
  std::string error;
  // An empty answer means failure, and error then holds the reason.
  std::string config = prepare_config(data, &error);
  if (config.empty()) {
    show_error_because("error", "config vond open failed", error.c_str());
    return 1;
  }
  player_folder = player_data_folder();
  // Only a return value of 1 from vond_main counts as success (exit status 0); any other value
  // exits with 1.
  return vond_main(config.c_str()) == 1 ? 0 : 1;
}
