#include "resources/resources.h"

bool create_font(int, int) { return true; }
void release_font() {}
void load_shared_meshes() {}
void release_meshes() {}
