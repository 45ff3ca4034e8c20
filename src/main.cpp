// The program's entry point: everything else is in the game library.
#include "shell/frame_loop.h"

int main() { return vond_main() == 1 ? 0 : 1; }
