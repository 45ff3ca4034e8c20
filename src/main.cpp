// The program's entry point: everything else is in the game library.
#include "shell/start_up.h"

int main(int argc, char **argv) { return vond_start(argc, argv); }
