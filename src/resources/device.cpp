#include "resources/device.h"

bool create_device() { return true; }
void release_device() {}
void draw_frame() {}
