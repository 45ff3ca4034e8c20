// The X mesh format, text and binary. Every Mesh of the file, inside frames or at the
// top, goes into one mesh: its vertices moved by the transforms of the frames around
// it, its polygons split into fans, its faces grouped by material (the materials of
// later meshes follow those of earlier ones). Vertex order stays that of the file, which
// the in-between animation meshes rely on. Templates, normals and everything else the
// game does not draw are skipped.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "gfx/common/gfx_common.h"

namespace {

constexpr int MAX_DEPTH = 64;
constexpr int64_t MAX_COUNT = 1 << 22;
constexpr int64_t MAX_FACE_CORNERS = 4096;

enum TokenKind { TOK_END, TOK_OPEN, TOK_CLOSE, TOK_WORD, TOK_STRING };

uint32_t rd16(const char *p) { return (uint32_t)(uint8_t)p[0] | (uint32_t)(uint8_t)p[1] << 8; }
uint32_t rd32(const char *p) { return rd16(p) | rd16(p + 2) << 16; }

// Tokens of the binary form.
enum BinaryToken {
  BIN_NAME = 1, BIN_STRING = 2, BIN_INTEGER = 3, BIN_GUID = 5, BIN_INTEGER_LIST = 6, BIN_FLOAT_LIST = 7,
  BIN_OPEN = 10, BIN_CLOSE = 11, BIN_COMMA = 19, BIN_SEMICOLON = 20, BIN_TEMPLATE = 31,
};

// Both forms of the file come out as one stream of tokens: braces, names, strings and
// numbers (a binary list gives one number token per element).
struct Reader {
  const char *p = nullptr, *end = nullptr;
  TokenKind kind = TOK_END;
  std::string word;
  bool failed = false;
  bool binary = false;
  int float_size = 4;
  bool has_value = false;  // a binary number, already decoded
  double value = 0;
  std::vector<double> pending;
  size_t pending_at = 0;

  bool take(size_t n) { return (size_t)(end - p) >= n; }

  void next_binary() {
    word.clear();
    has_value = false;
    if (pending_at < pending.size()) {
      kind = TOK_WORD;
      has_value = true;
      value = pending[pending_at++];
      return;
    }
    pending.clear();
    pending_at = 0;
    for (;;) {
      if (!take(2)) { kind = TOK_END; return; }
      uint32_t token = rd16(p);
      p += 2;
      switch (token) {
        case BIN_OPEN: kind = TOK_OPEN; return;
        case BIN_CLOSE: kind = TOK_CLOSE; return;
        case BIN_COMMA: case BIN_SEMICOLON: continue;
        case BIN_GUID:
          if (!take(16)) { failed = true; kind = TOK_END; return; }
          p += 16;
          continue;
        case BIN_TEMPLATE: kind = TOK_WORD; word = "template"; return;
        case BIN_NAME: case BIN_STRING: {
          if (!take(4)) { failed = true; kind = TOK_END; return; }
          uint32_t n = rd32(p);
          p += 4;
          if (!take(n)) { failed = true; kind = TOK_END; return; }
          word.assign(p, n);
          p += n;
          if (token == BIN_STRING) {
            if (!take(2)) { failed = true; kind = TOK_END; return; }
            p += 2;  // the string's closing separator
          }
          kind = token == BIN_NAME ? TOK_WORD : TOK_STRING;
          return;
        }
        case BIN_INTEGER:
          if (!take(4)) { failed = true; kind = TOK_END; return; }
          kind = TOK_WORD;
          has_value = true;
          value = rd32(p);
          p += 4;
          return;
        case BIN_INTEGER_LIST: case BIN_FLOAT_LIST: {
          if (!take(4)) { failed = true; kind = TOK_END; return; }
          uint32_t n = rd32(p);
          p += 4;
          size_t size = token == BIN_INTEGER_LIST ? 4 : (size_t)float_size;
          if ((size_t)(end - p) / size < n) { failed = true; kind = TOK_END; return; }
          pending.resize(n);
          for (uint32_t i = 0; i < n; i++, p += size) {
            if (token == BIN_INTEGER_LIST) {
              pending[i] = rd32(p);
            } else if (float_size == 8) {
              uint64_t bits = (uint64_t)rd32(p) | (uint64_t)rd32(p + 4) << 32;
              double d;
              memcpy(&d, &bits, 8);
              pending[i] = d;
            } else {
              uint32_t bits = rd32(p);
              float f;
              memcpy(&f, &bits, 4);
              pending[i] = f;
            }
          }
          if (n == 0) continue;
          return next_binary();
        }
        default:
          // Template member types and punctuation: only met inside skipped templates.
          if (token >= 12 && token <= 52) {
            kind = TOK_WORD;
            word = "?";
            return;
          }
          failed = true;
          kind = TOK_END;
          return;
      }
    }
  }

  // Separators ';' and ',' carry no meaning for a reader that knows each layout.
  void next() {
    if (binary) return next_binary();
    for (;;) {
      while (p < end && (isspace((unsigned char)*p) || *p == ';' || *p == ',')) p++;
      if (p < end && (*p == '#' || (*p == '/' && p + 1 < end && p[1] == '/'))) {
        while (p < end && *p != '\n') p++;
        continue;
      }
      break;
    }
    word.clear();
    if (p >= end) { kind = TOK_END; return; }
    if (*p == '{') { kind = TOK_OPEN; p++; return; }
    if (*p == '}') { kind = TOK_CLOSE; p++; return; }
    if (*p == '"') {
      p++;
      while (p < end && *p != '"') word += *p++;
      if (p < end) p++;
      kind = TOK_STRING;
      return;
    }
    while (p < end && !isspace((unsigned char)*p) && *p != ';' && *p != ',' && *p != '{' && *p != '}' &&
           *p != '"')
      word += *p++;
    kind = TOK_WORD;
  }

  bool number(double *out) {
    if (kind != TOK_WORD) { failed = true; return false; }
    if (has_value) {
      *out = value;
      next();
      return true;
    }
    char *stop = nullptr;
    double v = strtod(word.c_str(), &stop);
    if (stop == word.c_str() || *stop) { failed = true; return false; }
    *out = v;
    next();
    return true;
  }
  bool real(float *out) {
    double v;
    if (!number(&v)) return false;
    *out = (float)v;
    return true;
  }
  bool count(int64_t *out, int64_t max) {
    double v;
    if (!number(&v)) return false;
    // Written so that a NaN (a binary float where a count belongs) fails the test too.
    if (!(v >= 0 && v <= (double)max) || v != (double)(int64_t)v) { failed = true; return false; }
    *out = (int64_t)v;
    return true;
  }

  // At most how many numbers the rest of the file can still hold (the current token
  // included): a text number takes a character and a separator, a binary one four bytes.
  int64_t numbers_left() const {
    int64_t current = kind == TOK_WORD ? 1 : 0;
    int64_t decoded = (int64_t)(pending.size() - pending_at);
    int64_t bytes = end - p;
    return current + decoded + (binary ? bytes / 4 : (bytes + 1) / 2);
  }

  // A count of items that each take at least `numbers_each` numbers: one the rest of the
  // file cannot satisfy fails the load before anything is sized by it.
  bool count_of(int64_t *out, int64_t max, int64_t numbers_each) {
    if (!count(out, max)) return false;
    if (*out > 0 && *out > numbers_left() / numbers_each) { failed = true; return false; }
    return true;
  }

  // Skips the rest of a block whose '{' was read, nested blocks included.
  void skip_block() {
    int depth = 1;
    while (depth > 0 && kind != TOK_END) {
      if (kind == TOK_OPEN) depth++;
      if (kind == TOK_CLOSE) depth--;
      next();
    }
    if (depth > 0) failed = true;
  }
};

struct Builder {
  GfxMeshData *out = nullptr;
  int meshes = 0;
};

GfxMatrix identity() {
  GfxMatrix m;
  gfx_matrix_identity(&m);
  return m;
}

// Reads "Name [label] {" up to and including the brace; false when the object has no
// body (a bare word where an object was expected).
bool open_object(Reader &r) {
  r.next();                             // past the type name
  if (r.kind == TOK_WORD) r.next();     // the optional label
  if (r.kind != TOK_OPEN) { r.failed = true; return false; }
  r.next();
  return true;
}

void read_mesh(Reader &r, Builder &b, const GfxMatrix &transform) {
  int64_t vertex_count;
  if (!r.count_of(&vertex_count, MAX_COUNT, 3)) return;
  std::vector<GfxVertexPT> verts((size_t)vertex_count);
  for (GfxVertexPT &v : verts) {
    GfxVec3 pos;
    if (!r.real(&pos.x) || !r.real(&pos.y) || !r.real(&pos.z)) return;
    pos = gfx_vec3_transform_coord(pos, &transform);
    v = {pos.x, pos.y, pos.z, 0.0f, 0.0f};
  }
  int64_t face_count;
  if (!r.count_of(&face_count, MAX_COUNT, 1)) return;
  std::vector<std::vector<uint32_t>> faces((size_t)face_count);
  for (auto &face : faces) {
    int64_t corners;
    if (!r.count_of(&corners, MAX_FACE_CORNERS, 1)) return;
    face.resize((size_t)corners);
    for (uint32_t &i : face) {
      int64_t idx;
      if (!r.count(&idx, 0xFFFFFFFFll)) return;
      i = (uint32_t)idx;
    }
  }
  int64_t material_count = 0;
  std::vector<uint32_t> face_material;
  while (!r.failed && r.kind != TOK_CLOSE && r.kind != TOK_END) {
    if (r.kind == TOK_OPEN) {  // a reference to an object defined elsewhere
      r.next();
      r.skip_block();
      continue;
    }
    if (r.kind != TOK_WORD) { r.failed = true; return; }
    std::string type = r.word;
    if (!open_object(r)) return;
    if (type == "MeshMaterialList") {
      int64_t materials, indexes;
      // Each material is an object or a reference of its own, so it needs more than a
      // number's room; indexes are numbers.
      if (!r.count_of(&materials, MAX_COUNT, 1) || !r.count_of(&indexes, MAX_COUNT, 1)) return;
      face_material.resize((size_t)indexes);
      for (uint32_t &m : face_material) {
        int64_t v;
        if (!r.count(&v, 0xFFFFFFFFll)) return;
        m = (uint32_t)v;
      }
      material_count = materials;
      r.skip_block();  // the materials themselves
    } else if (type == "MeshTextureCoords") {
      int64_t n;
      if (!r.count_of(&n, MAX_COUNT, 2)) return;
      for (int64_t i = 0; i < n; i++) {
        float u, v;
        if (!r.real(&u) || !r.real(&v)) return;
        if (i < vertex_count) {
          verts[(size_t)i].u = u;
          verts[(size_t)i].v = v;
        }
      }
      r.skip_block();
    } else {
      r.skip_block();
    }
  }
  if (r.kind != TOK_CLOSE) { r.failed = true; return; }
  r.next();

  // A mesh without materials draws as one subset. Subsets are made only for materials
  // some face uses (a count alone allocates nothing), in the order of the materials.
  int64_t subsets = material_count > 0 ? material_count : 1;
  uint32_t base = (uint32_t)b.out->vertices.size();
  b.out->vertices.insert(b.out->vertices.end(), verts.begin(), verts.end());
  std::map<uint32_t, std::vector<uint32_t>> used;
  for (size_t f = 0; f < faces.size(); f++) {
    const std::vector<uint32_t> &face = faces[f];
    // Fewer material indexes than faces: the last one holds for the rest.
    uint32_t m = face_material.empty() ? 0 : face_material[f < face_material.size() ? f : face_material.size() - 1];
    if (m >= (uint64_t)subsets || face.size() < 3) continue;
    bool in_range = true;
    for (uint32_t i : face) in_range = in_range && i < (uint64_t)vertex_count;
    if (!in_range) continue;  // a face naming a missing vertex is left out
    std::vector<uint32_t> &dst = used[m];
    for (size_t k = 1; k + 1 < face.size(); k++) {
      dst.push_back(base + face[0]);
      dst.push_back(base + face[k]);
      dst.push_back(base + face[k + 1]);
    }
  }
  for (auto &entry : used) b.out->subsets.push_back(std::move(entry.second));
  b.meshes++;
}

// The body of a frame (or the file's top level, with end_token TOK_END).
void read_frame_body(Reader &r, Builder &b, const GfxMatrix &parent, int depth, TokenKind end_token) {
  GfxMatrix local = identity(), world = parent;
  while (!r.failed && r.kind != end_token) {
    if (r.kind == TOK_END || r.kind == TOK_CLOSE) { r.failed = true; return; }
    if (r.kind == TOK_OPEN) {
      r.next();
      r.skip_block();
      continue;
    }
    if (r.kind != TOK_WORD) { r.failed = true; return; }
    std::string type = r.word;
    if (type == "template") {
      r.next();
      if (r.kind == TOK_WORD) r.next();
      if (r.kind != TOK_OPEN) { r.failed = true; return; }
      r.next();
      r.skip_block();
      continue;
    }
    if (!open_object(r)) return;
    if (type == "FrameTransformMatrix") {
      for (int i = 0; i < 16; i++)
        if (!r.real(&local.m[i / 4][i % 4])) return;
      gfx_matrix_multiply(&world, &local, &parent);
      r.skip_block();
    } else if (type == "Mesh") {
      read_mesh(r, b, world);
    } else if (type == "Frame" && depth < MAX_DEPTH) {
      read_frame_body(r, b, world, depth + 1, TOK_CLOSE);
      if (r.failed) return;
      r.next();
    } else {
      r.skip_block();
    }
  }
}

}  // namespace

bool gfx_parse_x(const char *text, size_t size, GfxMeshData *out) {
  out->vertices.clear();
  out->subsets.clear();
  if (size < 16 || memcmp(text, "xof ", 4) != 0) return false;
  Reader r;
  if (memcmp(text + 8, "bin ", 4) == 0) {
    r.binary = true;
  } else if (memcmp(text + 8, "txt ", 4) != 0) {
    return false;  // the compressed forms are not read
  }
  r.float_size = memcmp(text + 12, "0064", 4) == 0 ? 8 : 4;
  r.p = text + 16;
  r.end = text + size;
  r.next();
  Builder b;
  b.out = out;
  read_frame_body(r, b, identity(), 0, TOK_END);
  if (r.failed || b.meshes == 0) {
    out->vertices.clear();
    out->subsets.clear();
    return false;
  }
  return true;
}
