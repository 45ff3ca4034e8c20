// resources.h — the shared texture, mesh and font slots and the drawing primitives.
#pragma once

enum { TEXTURE_SLOT_COUNT = 59, MESH_SLOT_COUNT = 63, FONT_SLOT_COUNT = 1 };

bool create_font(int slot, int height);
void release_font();
// Mesh slots 0-46 and 57-61 from their files, then the in-between meshes 47-56.
void load_shared_meshes();
void release_meshes();
