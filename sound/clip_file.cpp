#include "clip_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

// The whole clip, when the path names a plain file of a size a clip can have: a device,
// fifo or folder could block or never end.
bool read_clip(const char *path, std::vector<uint8_t> *out) {
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= CLIP_FILE_MAX;
  if (ok) {
    out->resize((size_t)st.st_size);
    size_t got = 0;
    while (got < out->size()) {
      ssize_t n = read(fd, out->data() + got, out->size() - got);
      if (n <= 0) break;
      got += (size_t)n;
    }
    out->resize(got);
  }
  close(fd);
  return ok;
}

static uint32_t rd32(const uint8_t *p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24; }
static void wr32(uint8_t *p, uint32_t v) {
  for (int i = 0; i < 4; i++) p[i] = (uint8_t)(v >> (8 * i));
}

// The WAV reader sizes each chunk's buffer by the length the chunk declares before it
// reads: one changed byte made a 10 KB file ask for 1.3 GB. Lengths are cut to what the
// file holds, so that a clip cut short still plays what it has.
void fit_riff_lengths(std::vector<uint8_t> &b) {
  size_t size = b.size();
  if (size < 12 || memcmp(b.data(), "RIFF", 4) != 0) return;
  if (rd32(b.data() + 4) > size - 8) wr32(b.data() + 4, (uint32_t)(size - 8));
  for (size_t at = 12; at + 8 <= size;) {
    size_t room = size - at - 8;
    uint32_t len = rd32(b.data() + at + 4);
    if (len > room) {
      len = (uint32_t)room;
      wr32(b.data() + at + 4, len);
    }
    at += 8 + (size_t)len + (len & 1);
  }
}

