// Mutated and truncated block files: loading and querying must stay inside the
// tables whatever the bytes say (run under the sanitizer build as well).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/headless/headless.h"
#include "random_world.h"
#include "world/block_map.h"
#include "world/collision.h"

namespace {

// Writes are skipped when they would run past the end, so a short buffer is left as it is.
void overwrite_float(std::vector<uint8_t> &bytes, size_t at, float f) {
  if (at + 4 > bytes.size()) return;
  std::memcpy(&bytes[at], &f, 4);  // the test machine is little-endian like the files
}

// Seeds a fixed generator so that any failing round can be repeated exactly.
TEST(Bd1Fuzz, MutatedAndTruncatedFilesLoadSafely) {
  headless_reset();
  std::mt19937 rng(777);
  std::vector<std::string> names;
  for (int i = 0; i < 10; i++) names.push_back("tex" + std::to_string(i) + ".bmp");
  const std::vector<uint8_t> base = bd1_bytes(names, 40, random_world(rng, 40, 20));
  const float specials[] = {std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            -0.0f, 0.0f, 1e30f, -1e-30f};
  std::string folder = testing::TempDir();
  if (folder.back() != '/') folder += '/';
  const std::string file = "fuzz_map.bd1";

  for (int round = 0; round < 3000; round++) {
    std::vector<uint8_t> bytes = base;
    // Each round applies between one and eight mutations to a fresh copy of the valid file.
    int mutations = 1 + (int)(rng() % 8);
    for (int m = 0; m < mutations; m++) {
      switch (rng() % 5) {
        case 0:  // a random byte anywhere
          bytes[rng() % bytes.size()] = (uint8_t)rng();
          break;
        case 1: {  // a special float in a record
          // Picks a 4-byte-aligned offset at 312 or later that leaves room for four bytes.
          size_t at = 312 + (rng() % ((bytes.size() - 312) / 4)) * 4;
          overwrite_float(bytes, at, specials[rng() % (sizeof specials / sizeof *specials)]);
          break;
        }
        case 2: {  // the declared count
          int16_t count = (int16_t)rng();
          // In half the cases the count falls between -10 and 209, around the table size, and
          // otherwise it can be any 16-bit value.
          if (rng() % 2) count = (int16_t)(rng() % 220) - 10;
          // The count is stored little-endian at bytes 310 and 311.
          bytes[310] = (uint8_t)count;
          bytes[311] = (uint8_t)((uint16_t)count >> 8);
          break;
        }
        case 3:  // a face texture slot
          // Records are taken as 316 bytes each, starting at 312, and only files holding at least
          // one whole record are touched.
          if (bytes.size() >= 312 + 316) {
            size_t rec = rng() % ((bytes.size() - 312) / 316);
            size_t at = 312 + rec * 316 + 288 + (rng() % 6) * 4;
            // In two cases out of three the value is -2 to 11 (so -2 is stored as 0xFFFFFFFE),
            // which hits the slot range and its edges; otherwise it is random.
            uint32_t v = rng() % 3 ? (uint32_t)(rng() % 14) - 2 : (uint32_t)rng();
            std::memcpy(&bytes[at], &v, 4);
          }
          break;
        default:  // names without their NUL
          std::memset(&bytes[31 * (rng() % 10)], 'a' + (int)(rng() % 26), 31);
          break;
      }
    }
    // A third of the rounds also cut the file to any length from 0 to its full size.
    if (rng() % 3 == 0) bytes.resize(rng() % (bytes.size() + 1));  // cut anywhere
    write_file(folder + file, bytes);
    load_block_map(folder.c_str(), file.c_str());

    // Whatever the header says, the number of loaded blocks must stay between zero and the table
    // size.
    ASSERT_GE(block_count, 0);
    ASSERT_LE(block_count, BLOCK_COUNT);
    int faces = 0;
    for (int t = 0; t < BLOCK_TEXTURE_COUNT; t++) {
      ASSERT_GE(texture_face_count[t], 0);
      // The vertex ranges of the textures must follow each other with six vertices per face, so
      // counts 2, 0, 3 give starts 0, 12, 12.
      ASSERT_EQ(block_vertex_first[t], faces * 6);
      faces += texture_face_count[t];
    }
    // No block can add more than six faces.
    ASSERT_LE(faces, block_count * 6);
    for (int b = 0; b < block_count; b++) ASSERT_NE(block_zone_x[b], 0);

    std::uniform_real_distribution<float> pos(-25, 25);
    for (int q = 0; q < 4; q++) {
      Vec3 a{pos(rng), pos(rng), pos(rng)}, b{pos(rng), pos(rng), pos(rng)}, hit{};
      point_in_blocks(a.x, a.y, a.z);
      // The hit index is -1 for no hit, or else a face index below block_count * 6.
      int h = segment_first_hit(a, b, &hit);
      ASSERT_GE(h, -1);
      ASSERT_LT(h, block_count * 6);
      segment_blocked(a, b);
      Vec3 p = b;
      // Gives a radius from -50 to 849 and a mode from 0 to 3, so negative and large values are
      // covered too.
      push_out_of_blocks(b, &p, a, (int)(rng() % 900) - 50, (int)(rng() % 4));
    }
  }
  // A damaged file must not raise an error box.
  EXPECT_TRUE(headless_message_boxes().empty());
  release_block_map();
}

}  // namespace
