// collision.h — the questions the block world answers; plain functions over the block
// tables of block_map.h. All coordinates are world units.
#pragma once
#include <cstdint>

#include "world/vec3.h"

enum { SEPARATING_FACE_COLUMNS = 800 };

// [block][caller column]: the face that last separated that caller's probe from the
// block. Starts at 0 and is never reset.
extern uint8_t separating_face[160][SEPARATING_FACE_COLUMNS];

// 1 if the point is inside at least one block, else 0.
int point_in_blocks(float x, float y, float z);
// Highest-index block containing the point, or -1. On success *face_out is the face
// remembered for this column (the face the probe came in through).
int find_block_with_memory(float x, float y, float z, int column, uint8_t *face_out);
// Face identifier block * 6 + face of the nearest entry into a block along a..b, or -1;
// the entry point goes to *hit_out when hit_out is given.
int segment_first_hit(const Vec3 &a, const Vec3 &b, Vec3 *hit_out);
// 1 if the segment a..b enters any block.
int segment_blocked(const Vec3 &a, const Vec3 &b);
// A body moved from o to *p; q is one of its probe points. If q is inside a block,
// slides *p back out along the face it came in through and answers 1; else 0.
// vertical_mode 1: the slide may not raise p; 2: p keeps its height.
int push_out_of_blocks(const Vec3 &q, Vec3 *p, const Vec3 &o, int column, int vertical_mode);

// The inside test of one block, as every query runs it.
bool point_in_block(int b, float x, float y, float z);
// Intersection of the infinite line through a and b with a plane (a, b, c, d);
// false when the line is parallel to it.
bool plane_intersect_line(const float plane[4], const Vec3 &a, const Vec3 &b, Vec3 *out);
