// gfx.h — the graphics layer in place of Direct3D 8 and D3DX: device, states, textures,
// meshes, vertex buffers, matrices, screen primitives and the system font.
// Two bodies: gfx_gl (OpenGL 3.3 core) and gfx_null (records everything, draws nothing).
#pragma once
