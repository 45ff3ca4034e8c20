// The block map's only contact with the graphics layer: block texture slot i is slot i
// of the shared texture table, and each texture slot's faces get one static buffer.
#include <cstdint>

#include "gfx/gfx.h"
#include "resources/resources.h"
#include "world/block_map.h"

void *block_upload_texture(int slot, const char *path) {
  if (slot < 0 || slot >= BLOCK_TEXTURE_COUNT) return nullptr;
  load_texture(slot, path, 4);
  return texture_table[slot] ? reinterpret_cast<void *>(static_cast<intptr_t>(texture_table[slot]))
                             : nullptr;
}

void block_release_texture(void *texture) {
  for (int i = 0; i < BLOCK_TEXTURE_COUNT; i++)
    if (texture_table[i] && reinterpret_cast<void *>(static_cast<intptr_t>(texture_table[i])) == texture)
      release_texture(i);
}

void *block_upload_vertices(const void *data, int bytes) {
  int buffer = gfx_create_vertex_buffer(data, bytes);
  return buffer ? reinterpret_cast<void *>(static_cast<intptr_t>(buffer)) : nullptr;
}

void block_release_vertices(void *buffer) {
  gfx_release_vertex_buffer(static_cast<int>(reinterpret_cast<intptr_t>(buffer)));
}
