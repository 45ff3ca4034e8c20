// points.cpp — compiles a level's point source into .pd1 and .msg (see points.h).
//
// The point file refers to points by label (one signed byte) and the game resolves a
// reference to the first point carrying that label. So every named point gets a label of
// its own, unnamed points share one label that nothing refers to, the player's point has
// label 0 and the first event of objective chain c has label -100 - 10c.
#include "points.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

// The game reads each line of the .msg into a slot of 73 bytes with its terminating zero,
// so a line and the "\n" written after it may take 72: a longer line would spill its line
// end into the next slot and move every later message one down.
enum { UNNAMED_LABEL = -1, MAX_POINTS = 256, MAX_TEXTS = 16, TEXT_LIMIT = 71 };

// A reference by name to another point (or, for a message, to a text), with the source line where
// it was written, so that a failed lookup in resolve can report that line instead of the line
// being parsed at the time.
struct Ref {
  std::string name;  // empty: none
  int line = 0;
};

// One parsed statement. type comes from statement_types, or is 6 for a person marked one_weapon. a
// and b are the literal bytes, and any resolved reference overwrites them at output time. label is
// assigned only after every line has been read.
struct Point {
  int line = 0;
  std::string name;
  float x = 0, y = 0, z = 0, heading = 0;  // world units, radians
  int type = 0;
  int a = 0, b = 0;        // literal values
  Ref ref_a, ref_b;        // references that replace a / b
  bool player = false;
  // -1 means the event starts no chain. Otherwise it is 0, 1 or 2, as checked by integer in
  // parse_statement.
  int start = -1;          // objective chain this event starts
  int label = UNNAMED_LABEL;
};

// Holds the current line's words and a cursor, pos. Each reader advances pos. On failure it writes
// "file:line: what" into *error and returns false, so callers chain readers with || and simply
// return false.
struct Parser {
  std::string file;
  int line = 0;
  std::string *error;
  std::vector<std::string> words;
  size_t pos = 0;

  bool fail(const std::string &what) {
    *error = file + ":" + std::to_string(line) + ": " + what;
    return false;
  }
  bool more() const { return pos < words.size(); }
  const std::string &peek() const { return words[pos]; }
  bool word(std::string *out, const char *what) {
    if (!more()) return fail(std::string("missing ") + what);
    *out = words[pos++];
    return true;
  }
  bool number(float *out, const char *what) {
    std::string w;
    if (!word(&w, what)) return false;
    char *end = nullptr;
    float v = strtof(w.c_str(), &end);
    // The whole word must parse and be finite. For example, "1.5x" fails because end stops at 'x',
    // and "inf" fails the isfinite test.
    if (w.empty() || *end != 0 || !std::isfinite(v)) return fail(std::string("bad ") + what + " '" + w + "'");
    *out = v;
    return true;
  }
  bool integer(int *out, const char *what, int lo, int hi) {
    std::string w;
    if (!word(&w, what)) return false;
    char *end = nullptr;
    long v = strtol(w.c_str(), &end, 10);
    if (w.empty() || *end != 0) return fail(std::string("bad ") + what + " '" + w + "'");
    // The range is inclusive and is given by the caller. For example, "kind 43" on a kind
    // statement reports "kind 43 is outside 0..42".
    if (v < lo || v > hi)
      return fail(std::string(what) + " " + w + " is outside " + std::to_string(lo) + ".." +
                  std::to_string(hi));
    *out = (int)v;
    return true;
  }
  bool ref(Ref *out, const char *what) {
    // The line is recorded before the word is consumed, so it is the statement's line even when
    // the word is missing.
    out->line = line;
    return word(&out->name, what);
  }
};

// Splits a line into words; a quoted text is one word (without its quotes).
bool split(const std::string &text, std::vector<std::string> *words, std::string *bad) {
  words->clear();
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    // A '#' outside quotes ends the line. Inside a quoted text it is kept, because the quote
    // branch jumps straight to the closing quote.
    if (c == '#') break;
    if (c == ' ' || c == '\t' || c == '\r') {
      i++;
      continue;
    }
    if (c == '"') {
      size_t end = text.find('"', i + 1);
      if (end == std::string::npos) {
        *bad = "unterminated text";
        return false;
      }
      // Blanks inside the quotes stay in the word. A pair of quotes with nothing between them
      // gives an empty word.
      words->push_back(text.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    size_t end = i;
    // An unquoted word also stops at '#', so "gate#x" yields "gate" and the rest is treated as a
    // comment.
    while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r' &&
           text[end] != '#')
      end++;
    words->push_back(text.substr(i, end - i));
    i = end;
  }
  return true;
}

// Maps each statement word to the type byte written to the .pd1. parse_statement depends on the
// numbering: types 10 and above are objective events that may take start, and 12 and above must
// have next. Type 6 is not listed here; it is set for one_weapon persons.
const std::map<std::string, int> &statement_types() {
  static const std::map<std::string, int> types = {
      {"kind", 4},           {"person", 1},          {"weapon", 2},
      {"random_weapon", 7},  {"object", 5},          {"route", 3},
      {"branch", 8},         {"success", 10},        {"failure", 11},
      {"wait_dead", 12},     {"wait_arrive", 13},    {"clear_action", 14},
      {"wait_destroyed", 15}, {"wait_delivery", 16}, {"wait_time", 17},
      {"message", 18},       {"join_team", 19},
  };
  return types;
}

const std::map<std::string, int> &action_codes() {
  static const std::map<std::string, int> codes = {
      {"walk", 0}, {"run", 1},  {"guard", 2},   {"follow", 3},
      {"alert_guard", 4}, {"wait", 5}, {"grenade", 6}, {"charge", 7},
  };
  return codes;
}

bool is_key(const std::string &w) {
  static const char *const keys[] = {"at", "heading", "kind", "team", "route", "player",
                                     "one_weapon", "id", "rounds", "ids", "drop", "action",
                                     "next", "start", "person", "point", "object", "seconds",
                                     "text"};
  for (const char *k : keys)
    if (w == k) return true;
  return false;
}

// Reads an optional name, then key/value pairs in any order until the words run out. A key is
// accepted only for the statements it is matched with, so "rounds" on a person fails as an unknown
// word. The one_weapon flag is passed back to the caller, which changes the type afterwards.
bool parse_statement(Parser &p, const std::string &stmt, Point *pt, bool *one_weapon) {
  pt->type = statement_types().at(stmt);
  pt->line = p.line;
  // A word from is_key's list right after the statement is read as a key, so such a word can never
  // serve as a point's name.
  if (p.more() && !is_key(p.peek())) pt->name = p.words[p.pos++];
  const bool named_required = stmt == "kind" || stmt == "route" || stmt == "branch";
  if (named_required && pt->name.empty()) return p.fail("'" + stmt + "' needs a name");
  bool have_at = false, have_main = false;
  while (p.more()) {
    std::string key = p.words[p.pos++];
    if (key == "at") {
      if (!p.number(&pt->x, "x") || !p.number(&pt->y, "y") || !p.number(&pt->z, "z")) return false;
      have_at = true;
    } else if (key == "heading") {
      float deg;
      if (!p.number(&deg, "heading")) return false;
      // Degrees are converted to radians, so 90 becomes about 1.5708.
      pt->heading = deg * 0.017453292f;
    } else if (key == "kind" && stmt == "person") {
      if (!p.ref(&pt->ref_a, "template name")) return false;
      have_main = true;
    } else if (key == "kind" && (stmt == "kind" || stmt == "object")) {
      // A kind template allows 0..42, while an object's kind allows 0..12.
      if (!p.integer(&pt->a, "kind", 0, stmt == "kind" ? 42 : 12)) return false;
      have_main = true;
    } else if (key == "team" && stmt == "kind") {
      if (!p.integer(&pt->b, "team", -128, 127)) return false;
    } else if (key == "route" && stmt == "person") {
      if (!p.ref(&pt->ref_b, "route name")) return false;
    } else if (key == "player" && stmt == "person") {
      pt->player = true;
    } else if (key == "one_weapon" && stmt == "person") {
      *one_weapon = true;
    } else if (key == "id" && stmt == "weapon") {
      if (!p.integer(&pt->a, "weapon id", 1, 22)) return false;
      have_main = true;
    } else if (key == "rounds" && stmt == "weapon") {
      if (!p.integer(&pt->b, "rounds", 0, 255)) return false;
    } else if (key == "ids" && stmt == "random_weapon") {
      if (!p.integer(&pt->a, "weapon id", 1, 22) || !p.integer(&pt->b, "weapon id", 1, 22))
        return false;
      have_main = true;
    } else if (key == "drop" && stmt == "object") {
      pt->b = 1;
    } else if (key == "action" && stmt == "route") {
      std::string w;
      if (!p.word(&w, "action")) return false;
      auto it = action_codes().find(w);
      if (it != action_codes().end()) {
        pt->a = it->second;
      } else {
        // An unknown action name moves the cursor back, so integer reads the same word again.
        // "action jog" therefore reports "bad action code 'jog'".
        p.pos--;
        if (!p.integer(&pt->a, "action code", -128, 127)) return false;
      }
      have_main = true;
    } else if (key == "next" && stmt == "branch") {
      if (!p.ref(&pt->ref_a, "first next point") || !p.ref(&pt->ref_b, "second next point"))
        return false;
      have_main = true;
    } else if (key == "next" && stmt != "kind" && stmt != "person" && stmt != "weapon" &&
               stmt != "random_weapon" && stmt != "object") {
      // This is the plain single next of routes and events, stored in ref_b. branch takes its two
      // nexts above.
      if (!p.ref(&pt->ref_b, "next point")) return false;
    } else if ((key == "person" && (stmt == "wait_dead" || stmt == "wait_arrive" ||
                                    stmt == "wait_delivery" || stmt == "join_team")) ||
               (key == "point" && stmt == "clear_action") ||
               (key == "object" && stmt == "wait_destroyed")) {
      // The key itself serves as the description, so a missing value reads "missing person",
      // "missing point" or "missing object".
      if (!p.ref(&pt->ref_a, key.c_str())) return false;
      have_main = true;
    } else if (key == "seconds" && stmt == "wait_time") {
      if (!p.integer(&pt->a, "seconds", 0, 127)) return false;
      have_main = true;
    } else if (key == "start" && pt->type >= 10) {
      // Only success and the later event types, 10 and above, accept start.
      if (!p.integer(&pt->start, "chain", 0, 2)) return false;
    } else if (key == "text" && stmt == "message") {
      if (!p.ref(&pt->ref_a, "text name")) return false;  // resolved to a line number
      have_main = true;
    } else {
      return p.fail("unknown word '" + key + "' in '" + stmt + "'");
    }
  }
  const bool needs_at = stmt == "person" || stmt == "weapon" || stmt == "random_weapon" ||
                        stmt == "object" || stmt == "route" || stmt == "wait_arrive" ||
                        stmt == "wait_delivery";
  if (needs_at && !have_at) return p.fail("'" + stmt + "' needs 'at x y z'");
  // success and failure are the only statements with no main value.
  const bool needs_main = stmt != "success" && stmt != "failure";
  if (needs_main && !have_main) return p.fail("'" + stmt + "' is missing its main value");
  if (stmt == "route" && pt->ref_b.name.empty()) return p.fail("'route' needs 'next'");
  // Types 12 to 19 (wait_dead through join_team) must name a next point.
  if (pt->type >= 12 && pt->ref_b.name.empty()) return p.fail("'" + stmt + "' needs 'next'");
  if (stmt == "person" && pt->ref_a.name.empty()) return p.fail("'person' needs 'kind'");
  return true;
}

// Writes the float's bit pattern low byte first, whatever the host's byte order.
void put_f32(std::vector<uint8_t> *out, float f) {
  uint32_t u;
  memcpy(&u, &f, 4);
  for (int k = 0; k < 4; k++) out->push_back((uint8_t)(u >> (8 * k)));
}

}  // namespace

// Both hooks stay null unless the driver sets them. The block checks in compile_points run only
// when both are set.
std::string (*point_stand_check)(float x, float y, float z) = nullptr;
std::string (*point_walk_check)(const float from[3], const float to[3]) = nullptr;

// Works in passes: parse every line into points and texts, assign labels, optionally check against
// the blocks, then emit. References are resolved only while emitting, so names may be used before
// they are defined. On failure, *error is set and pd1 may already hold part of the output.
bool compile_points(const std::string &source, const std::string &source_name,
                    std::vector<uint8_t> *pd1, std::string *msg, std::string *error) {
  Parser p;
  p.file = source_name;
  p.error = error;
  std::vector<Point> pts;
  std::vector<std::pair<std::string, std::string>> texts;  // name, line
  std::map<std::string, size_t> by_name;

  size_t at = 0;
  // The test uses <= so that a last line without a trailing '\n' is still parsed. A source ending
  // in '\n' adds one final empty line, which is skipped.
  while (at <= source.size()) {
    size_t end = source.find('\n', at);
    if (end == std::string::npos) end = source.size();
    std::string text = source.substr(at, end - at);
    at = end + 1;
    p.line++;
    std::string bad;
    if (!split(text, &p.words, &bad)) return p.fail(bad);
    p.pos = 0;
    if (p.words.empty()) continue;
    std::string stmt = p.words[p.pos++];
    if (stmt == "text") {
      std::string name, line;
      if (!p.word(&name, "text name") || !p.word(&line, "text")) return false;
      if (p.more()) return p.fail("unknown word '" + p.peek() + "' after the text");
      if (texts.size() >= MAX_TEXTS) return p.fail("more than 16 message lines");
      // Length is counted in bytes, so a multibyte UTF-8 character uses more than one of the 71.
      if (line.size() > TEXT_LIMIT) return p.fail("message line longer than " + std::to_string(TEXT_LIMIT) + " characters");
      if (line.find('\n') != std::string::npos) return p.fail("message line with a line break");
      for (const auto &t : texts)
        if (t.first == name) return p.fail("text '" + name + "' defined twice");
      texts.push_back({name, line});
      continue;
    }
    if (!statement_types().count(stmt)) return p.fail("unknown word '" + stmt + "'");
    Point pt;
    bool one_weapon = false;
    if (!parse_statement(p, stmt, &pt, &one_weapon)) return false;
    if (one_weapon) pt.type = 6;
    // The limit is checked before adding, so the 257th point fails.
    if (pts.size() >= MAX_POINTS) return p.fail("more than 256 points");
    if (!pt.name.empty()) {
      if (by_name.count(pt.name)) return p.fail("name '" + pt.name + "' defined twice");
      // Points of every statement kind share one namespace. Texts have a separate one, checked
      // above.
      by_name[pt.name] = pts.size();
    }
    pts.push_back(pt);
  }

  // Labels: the player 0, chain starts -100/-110/-120, every other named point its own.
  int next_label = 1;
  // A named player or chain start takes its fixed label and never uses up one from next_label.
  // Unnamed points keep UNNAMED_LABEL.
  bool chain_used[3] = {false, false, false};
  int players = 0;
  for (Point &pt : pts) {
    if (pt.player) {
      pt.label = 0;
      players++;
      if (players > 1) {
        p.line = pt.line;
        return p.fail("a second player");
      }
      continue;
    }
    if (pt.start >= 0) {
      if (chain_used[pt.start]) {
        p.line = pt.line;
        return p.fail("objective chain " + std::to_string(pt.start) + " started twice");
      }
      chain_used[pt.start] = true;
      pt.label = -100 - 10 * pt.start;
      continue;
    }
    if (pt.name.empty()) continue;
    // Skip the reserved values: 0, the shared unnamed label and the chain labels.
    while (next_label == 0 || next_label == UNNAMED_LABEL || next_label == -100 ||
           next_label == -110 || next_label == -120)
      next_label = next_label > 0 ? next_label + 1 : next_label - 1;
    // Labels count 1..127, then continue at -2 downwards while skipping -100, -110 and -120, even
    // for unused chains. That gives 127 + 124 = 251 named points before the -128 limit fails.
    if (next_label > 127) next_label = -2;
    if (next_label < -128) {
      p.line = pt.line;
      return p.fail("too many named points for the 8-bit labels");
    }
    pt.label = next_label;
    next_label = next_label > 0 ? next_label + 1 : next_label - 1;
  }

  // A message's ref_a resolves to the text's 0-based position, which is also its line in the .msg.
  // Every other reference resolves to the target's label. The address comparison works because
  // emit passes pt.ref_a itself.
  auto resolve = [&](const Ref &r, const Point &owner, int *out) -> bool {
    if (r.name.empty()) return true;
    if (owner.type == 18 && &r == &owner.ref_a) {
      for (size_t k = 0; k < texts.size(); k++)
        if (texts[k].first == r.name) {
          *out = (int)k;
          return true;
        }
      p.line = r.line;
      return p.fail("unknown text '" + r.name + "'");
    }
    auto it = by_name.find(r.name);
    if (it == by_name.end()) {
      p.line = r.line;
      return p.fail("unknown name '" + r.name + "'");
    }
    const Point &target = pts[it->second];
    if (owner.type == 1 || owner.type == 6) {
      // The kind named by a person must be a kind statement, type 4.
      if (&r == &owner.ref_a && target.type != 4) {
        p.line = r.line;
        return p.fail("'" + r.name + "' is not a kind");
      }
    }
    *out = target.label;
    return true;
  };

  // Against the level's blocks: persons and walking route points stand on a floor, and
  // every straight leg a walker takes (to its first point, from point to point) is clear.
  // Following (3) and grenade (6) points are not walked to.
  auto walks_to = [&](const Ref &r) -> const Point * {
    auto it = by_name.find(r.name);
    if (r.name.empty() || it == by_name.end()) return nullptr;
    const Point &t = pts[it->second];
    // Only route points whose action is neither follow (3) nor grenade (6) count as somewhere a
    // walker goes.
    return t.type == 3 && t.a != 3 && t.a != 6 ? &t : nullptr;
  };
  if (point_stand_check && point_walk_check) {
    for (const Point &pt : pts) {
      bool person = pt.type == 1 || pt.type == 6;
      // The points checked are persons (types 1 and 6) and route points with any action other than
      // follow or grenade.
      if (!person && !(pt.type == 3 && pt.a != 3 && pt.a != 6)) continue;
      p.line = pt.line;
      std::string why = point_stand_check(pt.x, pt.y, pt.z);
      if (!why.empty()) return p.fail((person ? "the person " : "the route point ") + why);
      const Point *to = walks_to(pt.ref_b);
      // A person walks to its first route point. A route point walks on only for walk, run,
      // alert_guard, wait or charge, so guard (2) and numeric codes outside these stay put.
      bool leaves = person || pt.a == 0 || pt.a == 1 || pt.a == 4 || pt.a == 5 || pt.a == 7;
      // There is no leg to check when the next point is missing or unknown (that is reported later
      // by resolve), is not a walked route point, or is the point itself.
      if (!to || to == &pt || !leaves) continue;
      float a[3] = {pt.x, pt.y, pt.z}, b[3] = {to->x, to->y, to->z};
      why = point_walk_check(a, b);
      if (!why.empty()) return p.fail("the walk to '" + pt.ref_b.name + "' fails: " + why);
    }
  }

  // Output layout: a 2-byte little-endian count, then 20 bytes per point: x, y and z times ten in
  // file units, heading in radians, then type, a, b and label. For example, 3 points give 2 + 60 =
  // 62 bytes.
  pd1->clear();
  int n = (int)pts.size();
  pd1->push_back((uint8_t)(n & 0xFF));
  pd1->push_back((uint8_t)(n >> 8));
  for (Point &pt : pts) {
    int a = pt.a, b = pt.b;
    // A person without a route points at itself: not a route point, so it stays put.
    if ((pt.type == 1 || pt.type == 6) && pt.ref_b.name.empty()) b = pt.label;
    if (!resolve(pt.ref_a, pt, &a) || !resolve(pt.ref_b, pt, &b)) return false;
    put_f32(pd1, pt.x * 10.0f);
    put_f32(pd1, pt.y * 10.0f);
    put_f32(pd1, pt.z * 10.0f);
    put_f32(pd1, pt.heading);
    pd1->push_back((uint8_t)pt.type);
    // Only the low byte is kept, so label -2 is written as 0xFE.
    pd1->push_back((uint8_t)(a & 0xFF));
    pd1->push_back((uint8_t)(b & 0xFF));
    pd1->push_back((uint8_t)(pt.label & 0xFF));
  }
  msg->clear();
  // Texts are written in definition order, one per line, matching the indices resolve hands out.
  for (const auto &t : texts) *msg += t.second + "\n";
  return true;
}

// The source is read in binary mode, so '\r' survives and split treats it as a blank. Errors use
// the file's base name after the last '/'. The .pd1 is written before the .msg is opened, so a
// failure to open the .msg leaves the .pd1 behind.
bool compile_point_file(const char *source_path, const char *pd1_path, const char *msg_path,
                        std::string *error) {
  FILE *f = fopen(source_path, "rb");
  if (!f) {
    *error = std::string(source_path) + ": cannot open";
    return false;
  }
  std::string source;
  char buf[4096];
  size_t got;
  while ((got = fread(buf, 1, sizeof buf, f)) > 0) source.append(buf, got);
  fclose(f);
  std::string name = source_path;
  size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  std::vector<uint8_t> pd1;
  std::string msg;
  if (!compile_points(source, name, &pd1, &msg, error)) return false;
  FILE *out = fopen(pd1_path, "wb");
  if (!out) {
    *error = std::string(pd1_path) + ": cannot write";
    return false;
  }
  fwrite(pd1.data(), 1, pd1.size(), out);
  fclose(out);
  out = fopen(msg_path, "wb");
  if (!out) {
    *error = std::string(msg_path) + ": cannot write";
    return false;
  }
  fwrite(msg.data(), 1, msg.size(), out);
  fclose(out);
  return true;
}

// The .msg path is the output path with its last three characters replaced, so "out/yard.pd1"
// becomes "out/yard.msg". Returns 2 for a name that is too short, 1 for any compile or file error,
// and 0 on success.
int run_point_compiler(const char *source_path, const char *pd1_path) {
  std::string msg_path = pd1_path;
  if (msg_path.size() < 3) {
    fprintf(stderr, "%s: output name too short\n", pd1_path);
    return 2;
  }
  msg_path.replace(msg_path.size() - 3, 3, "msg");
  std::string error;
  if (!compile_point_file(source_path, pd1_path, msg_path.c_str(), &error)) {
    fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
