// data_files.h — small, independent readers for the generated data set (X text meshes,
// BMP, DDS, WAV headers), so the tests check the files without trusting the generator's
// own writers. Paths are relative to the game folder, where the tests run.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace datafiles {

// Returns the whole file as bytes, or an empty string when it can't be opened, so readers treat a
// missing file like one too short for its header.
inline std::string read_bytes(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return {};
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}
inline bool exists(const std::string &path) { return std::ifstream(path, std::ios::binary).good(); }

// Reads a little-endian 16-bit value at offset o, or 0 when fewer than two bytes remain; bytes
// 0x34 0x12 give 0x1234. Returning 32 bits lets le32 shift the high half by 16.
inline uint32_t le16(const std::string &s, size_t o) {
  return o + 2 <= s.size() ? uint32_t(uint8_t(s[o])) | uint32_t(uint8_t(s[o + 1])) << 8 : 0;
}
// Joins two le16 halves, low first; it returns 0 whenever fewer than four bytes remain, so a
// truncated header fails the readers' checks.
inline uint32_t le32(const std::string &s, size_t o) { return o + 4 <= s.size() ? le16(s, o) | le16(s, o + 2) << 16 : 0; }

struct P3 { float x, y, z; };
inline P3 sub(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline P3 crossp(P3 a, P3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float dotp(P3 a, P3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct XMesh {
  // Set only when read_x gets through every step; error names the step that failed.
  bool ok = false;
  std::string error;
  std::vector<P3> pos;
  std::vector<int> tri;      // triangles after fanning the faces
  std::vector<float> uv;     // 2 per vertex
  int materials = 0;
  // the signed volume: positive when every face's front (clockwise seen from the viewer in
  // a left-handed frame, i.e. cross(b - a, c - a) pointing at the viewer) faces outward
  double volume() const {
    // Sums a·(b×c)/6 per triangle, the signed volume of the tetrahedron from the origin to that
    // face. For the triangle (1,0,0),(0,1,0),(0,0,1), b×c = (1,0,0), and dotted with a this gives
    // 1, so the sum is 1/6.
    double v = 0;
    for (size_t t = 0; t + 2 < tri.size(); t += 3) {
      P3 a = pos[tri[t]], b = pos[tri[t + 1]], c = pos[tri[t + 2]];
      v += double(dotp(a, crossp(b, c))) / 6.0;
    }
    return v;
  }
  // Starting values of ±1e9 mean an empty mesh reports min 1e9 and max -1e9.
  float min_y() const { float m = 1e9f; for (auto &p : pos) m = std::min(m, p.y); return m; }
  float max_y() const { float m = -1e9f; for (auto &p : pos) m = std::max(m, p.y); return m; }
  float min_z() const { float m = 1e9f; for (auto &p : pos) m = std::min(m, p.z); return m; }
};

// Reads the subset of the X text format the data set uses: one Mesh with its faces, a
// material list and the texture coordinates.
inline XMesh read_x(const std::string &path) {
  XMesh m;
  std::string s = read_bytes(path);
  // Only the exact 16-character text header is accepted, so binary or compressed X files fail
  // here.
  if (s.compare(0, 16, "xof 0302txt 0032") != 0) { m.error = "bad header"; return m; }
  // Turning ; , { } into spaces lets the stream read every number and word by whitespace alone,
  // without checking how the blocks nest.
  for (char &c : s)
    if (c == ';' || c == ',' || c == '{' || c == '}') c = ' ';
  std::istringstream in(s.substr(16));
  std::string tok;
  auto num = [&](double &v) { return bool(in >> v); };
  double v;
  // The first word after the header must be Mesh, so a file with other blocks before its mesh
  // fails.
  if (!(in >> tok) || tok != "Mesh") { m.error = "no Mesh"; return m; }
  in >> tok;  // name
  // The vertex count must lie between 1 and 100000 before the n triples are read.
  if (!num(v) || v < 1 || v > 100000) { m.error = "vertex count"; return m; }
  size_t n = size_t(v);
  for (size_t i = 0; i < n; ++i) {
    double x, y, z;
    if (!num(x) || !num(y) || !num(z)) { m.error = "vertices"; return m; }
    m.pos.push_back({float(x), float(y), float(z)});
  }
  if (!num(v) || v < 1) { m.error = "face count"; return m; }
  size_t nf = size_t(v);
  for (size_t f = 0; f < nf; ++f) {
    double c;
    // Each face holds 3 to 64 indices, and each index must point inside the vertex list.
    if (!num(c) || c < 3 || c > 64) { m.error = "face size"; return m; }
    std::vector<int> idx;
    for (int k = 0; k < int(c); ++k) {
      double i;
      if (!num(i) || i < 0 || i >= double(n)) { m.error = "face index"; return m; }
      idx.push_back(int(i));
    }
    // Fans a face of c indices into c-2 triangles sharing its first vertex, keeping its winding;
    // the quad 0 1 2 3 becomes 0 1 2 and 0 2 3.
    for (size_t k = 1; k + 1 < idx.size(); ++k) m.tri.insert(m.tri.end(), {idx[0], idx[k], idx[k + 1]});
  }
  // The rest of the stream is scanned word by word for the two known block names; every other
  // word, material names included, is passed over.
  while (in >> tok) {
    if (tok == "MeshMaterialList") {
      double nm, nfi;
      // The material count is kept, and the per-face material indices that follow are read and
      // dropped.
      num(nm), num(nfi);
      m.materials = int(nm);
      for (size_t i = 0; i < size_t(nfi); ++i) num(v);
    } else if (tok == "MeshTextureCoords") {
      // There must be exactly one u,v pair per vertex, giving 2n floats.
      if (!num(v) || size_t(v) != n) { m.error = "texture coordinate count"; return m; }
      for (size_t i = 0; i < 2 * n; ++i) {
        if (!num(v)) { m.error = "texture coordinates"; return m; }
        m.uv.push_back(float(v));
      }
    }
  }
  // A mesh without texture coordinates fails, even when everything else parsed.
  if (m.uv.size() != 2 * n) { m.error = "no texture coordinates"; return m; }
  m.ok = true;
  return m;
}

struct Picture {
  bool ok = false;
  int w = 0, h = 0, bits = 0;
  // Each pixel is packed as A<<24 | R<<16 | G<<8 | B; at() expects 0 <= x < w and 0 <= y < h.
  std::vector<uint32_t> argb;  // top row first
  uint32_t at(int x, int y) const { return argb[size_t(y) * w + x]; }
};

inline Picture read_bmp(const std::string &path) {
  Picture p;
  std::string s = read_bytes(path);
  // 54 bytes covers the 14-byte file header and the 40-byte info header.
  if (s.size() < 54 || s[0] != 'B' || s[1] != 'M') return p;
  uint32_t off = le32(s, 10);
  int32_t w = int32_t(le32(s, 18)), h = int32_t(le32(s, 22));
  p.bits = int(le16(s, 28));
  // Accepts only files whose stored size matches the real size, with positive width and height
  // (bottom-up rows), 24 or 8 bits, and a compression field of 0.
  if (le32(s, 2) != s.size() || w <= 0 || h <= 0 || (p.bits != 24 && p.bits != 8) || le32(s, 30) != 0) return p;
  // 8-bit pictures (the map textures and briefing maps) carry a palette of 256 entries.
  const int bytes = p.bits / 8;
  // An 8-bit file must have its 1024-byte palette right after the headers, so its pixels start at
  // offset 1078.
  if (bytes == 1 && off != 54 + 1024) return p;
  // Rows are padded to 4 bytes; width 3 at 24 bits needs 9 bytes, so each row takes 12.
  size_t row = (size_t(w) * bytes + 3) & ~size_t(3);
  // The pixel rows must fill the file exactly, leaving no trailing bytes.
  if (off + row * size_t(h) != s.size()) return p;
  p.w = w, p.h = h;
  p.argb.resize(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Rows are stored bottom first, so picture row y comes from stored row h-1-y.
      size_t o = off + size_t(h - 1 - y) * row + size_t(x) * bytes;
      // In 8-bit files the byte is a palette index, and o moves to that entry's B, G, R bytes at
      // 54 + 4·index.
      if (bytes == 1) o = 54 + 4 * size_t(uint8_t(s[o]));
      p.argb[size_t(y) * w + x] = 0xFF000000u | uint32_t(uint8_t(s[o + 2])) << 16 | uint32_t(uint8_t(s[o + 1])) << 8 | uint8_t(s[o]);
    }
  p.ok = true;
  return p;
}

inline Picture read_dds(const std::string &path) {
  Picture p;
  std::string s = read_bytes(path);
  // The header size at offset 4 must be 124, and the pixel format size at offset 76 must be 32.
  if (s.size() < 128 || s.compare(0, 4, "DDS ") != 0 || le32(s, 4) != 124 || le32(s, 76) != 32) return p;
  uint32_t flags = le32(s, 80), bits = le32(s, 88);
  // Requires the RGB (0x40) and alpha (0x1) flags, 32 bits and exactly the A8R8G8B8 masks, so each
  // little-endian 32-bit pixel already reads as ARGB.
  if (!(flags & 0x40) || !(flags & 0x1) || bits != 32 || le32(s, 92) != 0x00FF0000 || le32(s, 96) != 0x0000FF00 ||
      le32(s, 100) != 0x000000FF || le32(s, 104) != 0xFF000000)
    return p;
  int h = int(le32(s, 12)), w = int(le32(s, 16));
  // The file must be the 128-byte header plus exactly one w·h level of 4-byte pixels, so any extra
  // mipmap levels make it fail.
  if (w <= 0 || h <= 0 || s.size() != 128 + size_t(w) * h * 4) return p;
  p.w = w, p.h = h, p.bits = 32;
  p.argb.resize(size_t(w) * h);
  for (size_t i = 0; i < p.argb.size(); ++i) p.argb[i] = le32(s, 128 + i * 4);
  p.ok = true;
  return p;
}

struct Wave {
  bool ok = false;
  int rate = 0, channels = 0, bits = 0;
  std::vector<int16_t> samples;
};

inline Wave read_wav(const std::string &path) {
  Wave w;
  std::string s = read_bytes(path);
  // Only the fixed 44-byte layout is read: fmt directly after WAVE, and data at offset 36.
  if (s.size() < 44 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 8, "WAVEfmt ") != 0) return w;
  // The RIFF size must equal the file size minus 8, and format tag 1 is PCM.
  if (le32(s, 4) != s.size() - 8 || le16(s, 20) != 1) return w;
  w.channels = int(le16(s, 22)), w.rate = int(le32(s, 24)), w.bits = int(le16(s, 34));
  if (s.compare(36, 4, "data") != 0 || le32(s, 40) != s.size() - 44) return w;
  // Samples are read as signed 16-bit values whatever bits says; an odd trailing byte is dropped.
  for (size_t o = 44; o + 1 < s.size(); o += 2) w.samples.push_back(int16_t(le16(s, o)));
  w.ok = true;
  return w;
}

}  // namespace datafiles
