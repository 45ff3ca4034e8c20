// Files for both platform bodies: data paths written the Windows way ('\' separators,
// any letter case) open unchanged on a case-sensitive file system.
#include "platform/platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

bool exists(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// Finds each part of a relative or absolute path without regard to case. Returns the
// path as it exists on disk, or an empty string when some part is missing.
std::string resolve_case(const std::string &path) {
  std::string done;
  size_t pos = 0;
  if (!path.empty() && path[0] == '/') {
    done = "/";
    pos = 1;
  }
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    std::string part = path.substr(pos, next - pos);
    pos = next + 1;
    if (part.empty()) continue;
    std::string candidate = done.empty() ? part : (done.back() == '/' ? done + part : done + "/" + part);
    if (part == "." || part == ".." || exists(candidate)) {
      done = candidate;
      continue;
    }
    DIR *dir = opendir(done.empty() ? "." : done.c_str());
    if (!dir) return {};
    std::string found;
    while (dirent *e = readdir(dir)) {
      if (strcasecmp(e->d_name, part.c_str()) == 0) {
        found = e->d_name;
        break;
      }
    }
    closedir(dir);
    if (found.empty()) return {};
    done = done.empty() ? found : (done.back() == '/' ? done + found : done + "/" + found);
  }
  return done;
}

// Opening without waiting (a fifo with no writer would block in open itself), then
// keeping the stream only when it is a plain file.
FILE *open_plain_file(const std::string &path, const char *mode) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FILE *f = fdopen(fd, mode);
  if (!f) close(fd);
  return f;
}

// '\' as the separator it is on Windows.
std::string with_slashes(const char *path) {
  std::string p(path);
  for (char &c : p)
    if (c == '\\') c = '/';
  return p;
}

}  // namespace

FILE *plat_fopen(const char *path, const char *mode) {
  if (!path || !mode) return nullptr;
  std::string p = with_slashes(path);
  bool writing = mode[0] == 'w' || mode[0] == 'a' || strchr(mode, '+');
  if (writing) return fopen(p.c_str(), mode);
  if (FILE *f = open_plain_file(p, mode)) return f;
  std::string real = resolve_case(p);
  if (real.empty()) return nullptr;
  return open_plain_file(real, mode);
}

bool plat_path_stays_inside(const char *path) {
  if (!path || !path[0]) return false;
  if (path[0] == '/' || path[0] == '\\') return false;
  if (path[1] == ':') return false;  // a drive letter
  const char *part = path;
  for (const char *p = path;; p++) {
    if (*p == '/' || *p == '\\' || *p == 0) {
      if (p - part == 2 && part[0] == '.' && part[1] == '.') return false;
      if (*p == 0) break;
      part = p + 1;
    }
  }
  return true;
}

bool plat_find_file(const char *path, char *out, size_t out_size) {
  if (!out || out_size == 0) return false;
  out[0] = 0;
  if (!path || !path[0]) return false;
  std::string p = with_slashes(path);
  struct stat st;
  if (stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    p = resolve_case(p);
    if (p.empty() || stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  }
  if (p.size() >= out_size) return false;
  memcpy(out, p.c_str(), p.size() + 1);
  return true;
}

void plat_list_files(const char *folder, const char *suffix,
                     void (*callback)(const char *name, void *context), void *context) {
  if (!folder || !suffix || !callback) return;
  std::string f(folder);
  for (char &c : f)
    if (c == '\\') c = '/';
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  std::string real = exists(f) ? f : resolve_case(f);
  if (real.empty()) return;
  DIR *dir = opendir(real.c_str());
  if (!dir) return;
  size_t sl = strlen(suffix);
  while (dirent *e = readdir(dir)) {
    size_t nl = strlen(e->d_name);
    if (nl < sl || strcasecmp(e->d_name + nl - sl, suffix) != 0) continue;
    struct stat st;
    std::string full = real + "/" + e->d_name;
    if (stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    callback(e->d_name, context);
  }
  closedir(dir);
}
