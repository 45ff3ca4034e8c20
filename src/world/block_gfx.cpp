// The block map's only contact with the graphics layer. Until the layer is wired in,
// nothing is uploaded: the map keeps its geometry in block_vertices either way.
#include "world/block_map.h"

void *block_upload_texture(const char *) { return nullptr; }
void *block_upload_vertices(const void *, int) { return nullptr; }
void block_release_texture(void *) {}
void block_release_vertices(void *) {}
