// The program's entry point: everything else is in the game library.
#include <cstdio>
#include <string>

#include "shell/demo.h"
#include "shell/frame_loop.h"

int main(int argc, char **argv) {
  for (int i = 1; i < argc;) {
    std::string error;
    int used = demo_option(argc, argv, i, &demo_options, &error);
    if (used == 0) error = std::string("unknown option ") + argv[i];
    if (used <= 0) {
      fprintf(stderr, "vondpack: %s\nusage: vondpack [--record FILE | --play FILE | --timedemo FILE]\n",
              error.c_str());
      return 2;
    }
    i += used;
  }
  return vond_main() == 1 ? 0 : 1;
}
