#include "missions/catalogue.h"

void scan_addons() {}
void sort_addons() {}
