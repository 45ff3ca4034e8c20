// checks.h — the level's blocks as the point compiler checks persons and routes against
// them: nobody may stand inside a block or in the air, and every straight route leg must
// be walkable (ground all along, no step above 0.32, room for the body).
#pragma once
#include <string>
#include <vector>

struct LevelBlocks {
  std::vector<float> planes;  // per block six planes (a, b, c, d), world units, outward
};

// Reads a .bd1 file's blocks; false when it cannot be read.
bool load_level_blocks(const std::string &bd1_path, LevelBlocks *out);

// Whether the point lies inside a block.
bool level_point_inside(const LevelBlocks &lb, float x, float y, float z);

// The highest block top under (x, z) at or below y_max, or -1e9 when there is none.
float level_ground(const LevelBlocks &lb, float x, float z, float y_max);

// Empty when a person can stand at (x, y, z): not inside a block and no more than 0.5
// above the ground; otherwise why not.
std::string level_stand_problem(const LevelBlocks &lb, float x, float y, float z);

// Empty when a straight walk from a to b works: ground below every step of the way (a
// drop of up to 1.3 is allowed), no rise above 0.32 between neighbouring steps, and no
// block at knee, waist or head height; otherwise where it fails.
std::string level_walk_problem(const LevelBlocks &lb, const float a[3], const float b[3]);
