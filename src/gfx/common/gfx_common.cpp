#include "gfx/gfx.h"
