// The folders of src/ are layers: src/README.md lists them bottom to top with the folders
// each may include. These tests read that table and every #include of the source tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layer {
  std::string folder;            // "platform", ..., or "main.cpp" for a file at the top
  std::set<std::string> allowed;
};

std::string trim(const std::string &s) {
  size_t a = s.find_first_not_of(" \t`/");
  size_t b = s.find_last_not_of(" \t`/");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::vector<std::string> split(const std::string &s, char sep) {
  std::vector<std::string> out;
  std::stringstream in(s);
  std::string part;
  while (std::getline(in, part, sep)) out.push_back(part);
  return out;
}

// The table rows whose first cell is a folder in backticks, in the order written.
std::vector<Layer> read_layers(const std::string &readme_text) {
  std::vector<Layer> layers;
  std::stringstream in(readme_text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("| `", 0) != 0) continue;
    std::vector<std::string> cells = split(line, '|');
    if (cells.size() < 4) continue;
    Layer layer;
    layer.folder = trim(cells[1]);
    for (const std::string &name : split(cells[3], ',')) {
      std::string t = trim(name);
      if (!t.empty() && t != "—") layer.allowed.insert(t);
    }
    layers.push_back(layer);
  }
  return layers;
}

// Every fault of the tree against the table, one line each: the table naming a folder that
// is not below, an include the including folder may not use, two folders tied both ways.
std::vector<std::string> check_tree(const std::vector<Layer> &layers, const fs::path &src) {
  std::vector<std::string> faults;
  std::map<std::string, size_t> rank;
  for (size_t i = 0; i < layers.size(); i++) rank[layers[i].folder] = i;
  for (size_t i = 0; i < layers.size(); i++)
    for (const std::string &a : layers[i].allowed)
      if (!rank.count(a) || rank[a] >= i)
        faults.push_back("README: " + layers[i].folder + " may include " + a +
                         ", which is not a layer below it");

  std::map<std::string, std::set<std::string>> used;  // folder -> folders it includes
  std::vector<fs::path> files;
  for (const auto &entry : fs::recursive_directory_iterator(src))
    if (entry.is_regular_file() &&
        (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path &file : files) {
    std::string rel = fs::relative(file, src).generic_string();
    std::string own = rel.substr(0, rel.find('/'));
    if (!rank.count(own)) {
      faults.push_back("src/" + rel + ": the folder " + own + " is not in the layer table");
      continue;
    }
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); number++) {
      size_t p = line.find_first_not_of(" \t");
      if (p == std::string::npos || line[p] != '#') continue;
      size_t q = line.find("include", p);
      size_t open = line.find('"', q == std::string::npos ? p : q);
      if (q == std::string::npos || open == std::string::npos) continue;
      size_t close = line.find('"', open + 1);
      if (close == std::string::npos) continue;
      std::string target = line.substr(open + 1, close - open - 1);
      size_t slash = target.find('/');
      if (slash == std::string::npos) continue;  // a file beside this one
      std::string folder = target.substr(0, slash);
      if (folder == own || !rank.count(folder)) continue;
      used[own].insert(folder);
      if (!layers[rank[own]].allowed.count(folder))
        faults.push_back("src/" + rel + ":" + std::to_string(number) + ": includes \"" + target +
                         "\", but " + own + " may not include " + folder);
    }
  }
  for (const auto &[a, targets] : used)
    for (const std::string &b : targets)
      if (a < b && used.count(b) && used[b].count(a))
        faults.push_back("folders " + a + " and " + b + " include each other");
  return faults;
}

std::string read_file(const fs::path &p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string joined(const std::vector<std::string> &lines) {
  std::string out;
  for (const std::string &l : lines) out += l + "\n";
  return out;
}

const char *const small_table =
    "| folder | what | may include |\n|---|---|---|\n"
    "| `platform/` | os | — |\n"
    "| `world/` | blocks | `platform` |\n"
    "| `shell/` | loop | `world`, `platform` |\n";

struct Tree {
  fs::path root;
  explicit Tree(const char *name) : root(fs::temp_directory_path() / name) {
    fs::remove_all(root);
  }
  ~Tree() { fs::remove_all(root); }
  void write(const std::string &rel, const std::string &text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  }
};

}  // namespace

TEST(Layers, EveryIncludeOfTheSourceTreeFollowsTheTable) {
  fs::path src = fs::path(VOND_SOURCE_DIR) / "src";
  std::vector<Layer> layers = read_layers(read_file(src / "README.md"));
  ASSERT_GE(layers.size(), 10u) << "src/README.md lost its layer table";
  EXPECT_EQ(layers.front().folder, "platform");
  EXPECT_EQ(layers.back().folder, "main.cpp");
  std::vector<std::string> faults = check_tree(layers, src);
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(Layers, AWrongIncludeIsReportedWithItsFileAndLine) {
  Tree tree("vond_layers_wrong");
  tree.write("platform/files.cpp", "#include \"platform/files.h\"\n");
  tree.write("world/map.cpp", "#include <cstdio>\n\n#include \"platform/files.h\"\n");
  tree.write("shell/loop.cpp", "#include \"world/map.h\"\n");
  EXPECT_TRUE(check_tree(read_layers(small_table), tree.root).empty());

  // A lower layer reaching up (written with spaces the preprocessor accepts) is reported
  // at its line, and since shell includes world, the two folders are now tied as well.
  tree.write("world/map.cpp", "#include <cstdio>\n  #  include \"shell/loop.h\"\n");
  std::vector<std::string> faults = check_tree(read_layers(small_table), tree.root);
  ASSERT_EQ(faults.size(), 2u) << joined(faults);
  EXPECT_EQ(faults[0], "src/world/map.cpp:2: includes \"shell/loop.h\", but world may not include shell");
  EXPECT_EQ(faults[1], "folders shell and world include each other");

  // One-way reaching up is a fault of its own.
  tree.write("world/map.cpp", "#include \"platform/files.h\"\n");
  tree.write("platform/files.cpp", "#include \"world/map.h\"\n");
  faults = check_tree(read_layers(small_table), tree.root);
  EXPECT_NE(joined(faults).find("src/platform/files.cpp:1: includes \"world/map.h\", but platform may not include world"),
            std::string::npos) << joined(faults);
}

TEST(Layers, TheTableMayOnlyAllowLowerFoldersAndMustNameEveryFolder) {
  Tree tree("vond_layers_table");
  tree.write("world/map.cpp", "#include \"shell/loop.h\"\n");
  tree.write("extra/x.cpp", "\n");
  std::string upward = std::string(small_table) + "| `ai/` | x | `platform` |\n";
  // world allowing shell, which is above it, is a fault of the table itself.
  size_t p = upward.find("| `world/` | blocks | `platform` |");
  upward.replace(p, 34, "| `world/` | blocks | `shell` |");
  std::string faults = joined(check_tree(read_layers(upward), tree.root));
  EXPECT_NE(faults.find("README: world may include shell, which is not a layer below it"), std::string::npos)
      << faults;
  EXPECT_NE(faults.find("src/extra/x.cpp: the folder extra is not in the layer table"), std::string::npos)
      << faults;
}
