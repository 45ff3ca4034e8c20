// catalogue.h — the built-in missions and the add-on missions found at start.
#pragma once

void scan_addons();
void sort_addons();
