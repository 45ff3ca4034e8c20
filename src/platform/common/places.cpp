// Data folder and player folders. Only POSIX calls: vondconfig links this file alone.
#include "platform/places.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#ifndef VOND_DATADIR_FROM_BINDIR
// The data folder of an installation, relative to the program's folder; the build may define
// another.
#define VOND_DATADIR_FROM_BINDIR "../share/vondpack"
#endif

namespace {

bool is_folder(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_file(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The path with links resolved where it exists, else just tidied ("a/../b" is "b").
std::string absolute(const std::string &path) {
  char buf[PATH_MAX];
  // realpath fails on a path that does not exist. The path is then made absolute and normalised
  // without touching the disk, or returned unchanged if even that fails.
  if (realpath(path.c_str(), buf)) return buf;
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  return ec ? path : p.lexically_normal().string();
}

// A folder counts as a data folder only when it holds a folder named vond.
bool holds_data(const std::string &folder) { return is_folder(folder + "/vond"); }

std::string env(const char *name) {
  const char *v = getenv(name);
  // An unset variable and an empty one both give "".
  return v ? v : "";
}

// An XDG base folder: the variable when it holds an absolute path (relative ones are
// to be ignored), else the default under HOME.
std::string xdg_folder(const char *variable, const char *fallback) {
  std::string v = env(variable);
  // XDG_CONFIG_HOME=/x gives /x/vondpack. When it is unset and HOME=/home/p, the answer is
  // /home/p/.config/vondpack.
  if (!v.empty() && v[0] == '/') return v + "/vondpack";
  std::string home = env("HOME");
  if (home.empty()) return "";
  return home + "/" + fallback + "/vondpack";
}

// Copies a file through a temporary beside the target, so that a crash never leaves
// half a config.dat behind.
bool copy_file(const std::string &from, const std::string &to, std::string *error) {
  int in = open(from.c_str(), O_RDONLY);
  if (in < 0) {
    *error = "cannot read " + from + ": " + strerror(errno);
    return false;
  }
  std::string temp = to + ".XXXXXX";
  // mkstemp rewrites the X's in place, so it needs a writable, NUL-terminated copy.
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back(0);
  int out = mkstemp(name.data());
  if (out < 0) {
    *error = "cannot write in " + to.substr(0, to.rfind('/')) + ": " + strerror(errno);
    close(in);
    return false;
  }
  char buf[4096];
  ssize_t n;
  bool ok = true;
  while ((n = read(in, buf, sizeof buf)) > 0)
    if (write(out, buf, (size_t)n) != n) ok = false;
  if (n < 0) ok = false;
  // Each step runs before ok is tested, so the permissions are set and the file is closed even
  // after a failed copy. mkstemp makes the file readable by its owner only, hence the explicit
  // 0644.
  ok = fchmod(out, 0644) == 0 && ok;
  ok = close(out) == 0 && ok;
  close(in);
  // Only a complete copy is renamed over the target. Otherwise the temporary is removed and the
  // target is left untouched.
  if (ok && rename(name.data(), to.c_str()) == 0) return true;
  *error = "cannot write " + to + ": " + strerror(errno);
  unlink(name.data());
  return false;
}

}  // namespace

std::string program_folder() {
  char buf[PATH_MAX];
  // readlink does not end the text with a NUL, hence the room kept for one. /usr/bin/vond gives
  // /usr/bin, and /vond gives "/".
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = 0;
  std::string p(buf);
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
}

std::string find_data_folder(const char *option, std::vector<std::string> *searched) {
  searched->clear();
  std::vector<std::string> places;
  std::string chosen = option ? option : "";
  if (chosen.empty()) chosen = env("VONDPACK_DATA");
  if (!chosen.empty()) {
    places.push_back(chosen);
  } else {
    std::string own = program_folder();
    places.push_back(own);
    places.push_back(own + "/" + VOND_DATADIR_FROM_BINDIR);
  }
  for (const std::string &p : places) {
    // Each candidate is recorded in its absolute form, as no_data_message will show it.
    std::string a = absolute(p);
    searched->push_back(a);
    if (holds_data(a)) return a;
  }
  return "";
}

std::string no_data_message(const std::vector<std::string> &searched) {
  std::string m = "VONDpack cannot find its data (a folder holding vond/); searched:";
  // Entries are joined as " a, b", giving "searched: a, b." once the full stop is added.
  for (size_t i = 0; i < searched.size(); i++) m += (i ? ", " : " ") + searched[i];
  m += ".\nInstall the game again, or name the folder with --data DIR or VONDPACK_DATA=DIR.";
  return m;
}

std::string player_config_folder() { return xdg_folder("XDG_CONFIG_HOME", ".config"); }
std::string player_data_folder() { return xdg_folder("XDG_DATA_HOME", ".local/share"); }

// Creates every prefix that ends before a '/', then the whole path. Starting at 1 skips the empty
// prefix of an absolute path, so "/a/b" makes "/a" then "/a/b". A file standing where a folder
// should be passes mkdir's EEXIST test but fails the final check.
bool make_folders(const std::string &path) {
  for (size_t pos = 1; pos <= path.size(); pos++) {
    if (pos < path.size() && path[pos] != '/') continue;
    std::string part = path.substr(0, pos);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return is_folder(path);
}

std::string config_path(const std::string &data_folder, std::string *error) {
  std::string shipped = data_folder + "/config.dat";
  std::string installed = absolute(program_folder() + "/" + VOND_DATADIR_FROM_BINDIR);
  // Only the installation's own data folder counts as shared, compared in absolute form.
  bool shared = absolute(data_folder) == installed;
  if (!shared && is_file(shipped) && access(data_folder.c_str(), W_OK) == 0) return shipped;
  std::string folder = player_config_folder();
  if (folder.empty()) {
    *error = "neither XDG_CONFIG_HOME nor HOME is set, so there is no place for config.dat";
    return "";
  }
  return folder + "/config.dat";
}

std::string prepare_config(const std::string &data_folder, std::string *error) {
  std::string mine = config_path(data_folder, error);
  std::string shipped = data_folder + "/config.dat";
  // An empty answer already carries config_path's error. The folder's own config.dat, or a
  // player's copy that already exists, is used as it is.
  if (mine.empty() || mine == shipped || is_file(mine)) return mine;
  std::string folder = mine.substr(0, mine.rfind('/'));
  if (!is_file(shipped)) {
    *error = "no " + mine + " and no default " + shipped + " to make it from";
    return "";
  }
  if (!make_folders(folder)) {
    *error = "cannot make the folder " + folder + ": " + strerror(errno);
    return "";
  }
  if (!copy_file(shipped, mine, error)) return "";
  return mine;
}
