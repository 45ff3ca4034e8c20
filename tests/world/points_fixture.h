// points_fixture.h — writes point and message files for the point tests.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace points_test {

// One point as the file stores it: four floats, then type, the two values and the label, each
// written as its low byte only.
struct RawPoint {
  float x, y, z, heading;  // file units, heading as stored
  int type, a, b, label;
};

// Shifting the bits out gives little-endian byte order whatever the host's order is.
inline void put_f32(std::vector<uint8_t> &out, float f) {
  uint32_t u;
  memcpy(&u, &f, 4);
  for (int k = 0; k < 4; k++) out.push_back((uint8_t)(u >> (8 * k)));
}

// The 0x7FFFFFFF default means the record count is used. Any other count is written as given, so a
// test can declare more, fewer or negative records than actually follow. Only the low 16 bits are
// written, low byte first.
inline std::vector<uint8_t> encode(const std::vector<RawPoint> &pts, int count = 0x7FFFFFFF) {
  std::vector<uint8_t> out;
  int n = count == 0x7FFFFFFF ? (int)pts.size() : count;
  out.push_back((uint8_t)(n & 0xFF));
  out.push_back((uint8_t)((n >> 8) & 0xFF));
  for (const RawPoint &p : pts) {
    put_f32(out, p.x);
    put_f32(out, p.y);
    put_f32(out, p.z);
    put_f32(out, p.heading);
    out.push_back((uint8_t)p.type);
    out.push_back((uint8_t)p.a);
    out.push_back((uint8_t)p.b);
    out.push_back((uint8_t)p.label);
  }
  return out;
}

// A fresh folder for one test, ending in '/'.
inline std::string test_folder(const char *name) {
  // Each name gets its own subfolder of the gtest temporary directory, made with mkdir -p through
  // the shell. A folder that already exists is reused as it is.
  std::string dir = ::testing::TempDir() + "vond_points_" + name + "/";
  std::string cmd = "mkdir -p '" + dir + "'";
  EXPECT_EQ(system(cmd.c_str()), 0);
  return dir;
}

inline void write_file(const std::string &path, const void *data, size_t size) {
  FILE *f = fopen(path.c_str(), "wb");
  // ASSERT_NE returns from this helper only; the calling test carries on after the failure is
  // recorded.
  ASSERT_NE(f, nullptr) << path;
  // With zero bytes nothing is written, but the file is still created or truncated, leaving it
  // empty.
  if (size) fwrite(data, 1, size, f);
  fclose(f);
}

inline void write_file(const std::string &path, const std::vector<uint8_t> &bytes) {
  write_file(path, bytes.data(), bytes.size());
}

inline void write_text(const std::string &path, const std::string &text) {
  write_file(path, text.data(), text.size());
}

}  // namespace points_test
