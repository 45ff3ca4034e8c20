// Picture files into A8R8G8B8: Windows bitmaps (1, 4, 8, 16, 24 and 32 bit) and DDS
// (DXT1-5 and the plain RGB layouts described by their bit masks), plus the mip chain.
// Every field is read from little-endian bytes and checked against the file's size.
#include <cstring>

#include "gfx/common/gfx_common.h"

namespace {

// Builds the value from single bytes, little-endian, so the result does not depend on the host's
// byte order or on alignment; callers check that the bytes lie inside the buffer before calling.
uint16_t rd16(const uint8_t *p) { return (uint16_t)(p[0] | p[1] << 8); }
uint32_t rd32(const uint8_t *p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24; }

// Each channel must already be in 0..255; a larger value would spill into the channel above it.
uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// Position of the lowest set bit, e.g. 0x03E0 gives 5; an empty mask gives 32.
int mask_shift(uint32_t mask) {
  int s = 0;
  while (s < 32 && !(mask & (1u << s))) s++;
  return s;
}
// Counts the set bits, which is the channel's width when they are contiguous: 0x03E0 gives 5.
int mask_bits(uint32_t mask) {
  int n = 0;
  for (int i = 0; i < 32; i++) n += (mask >> i) & 1;
  return n;
}

// One channel described by a bit mask, widened to 8 bits by repeating its top bits.
struct Channel {
  uint32_t mask;
  int shift, bits;
  // A channel of 8 bits or more keeps its top 8. A narrower one is repeated end to end and cut to
  // 8 bits, so full scale stays full scale: 5-bit 31 fills 1111111111, shifted right by 2 gives
  // 255; 5-bit 16 gives 1000010000, shifted gives 132. With no mask the caller's `absent` value
  // comes back.
  uint32_t extract(uint32_t v, uint32_t absent) const {
    if (!mask) return absent;
    uint32_t x = (v & mask) >> shift;
    if (bits >= 8) return x >> (bits - 8);
    uint32_t out = 0;
    int filled = 0;
    while (filled < 8) {
      out = (out << bits) | x;
      filled += bits;
    }
    return out >> (filled - 8);
  }
};
Channel channel(uint32_t mask) { return {mask, mask_shift(mask), mask_bits(mask)}; }

// Takes 64-bit values so negative or oversized header fields are refused before they are narrowed
// to int; the limit keeps w * h at or below 2^26 pixels.
bool sane_size(int64_t w, int64_t h) { return w >= 1 && h >= 1 && w <= GFX_MAX_IMAGE_SIDE && h <= GFX_MAX_IMAGE_SIDE; }

// Drops any earlier levels and leaves a single level of zero pixels; a pixel the decoder never
// writes stays 0, which is transparent black.
void start_image(GfxImage *out, int w, int h) {
  out->width = w;
  out->height = h;
  out->levels.assign(1, std::vector<uint32_t>((size_t)w * h, 0));
}

// Widens each field by copying its top bits into the freed low bits: red 31 gives 248 | 7 = 255,
// red 16 gives 128 | 4 = 132.
uint32_t rgb565(uint16_t c) {
  uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  return argb(255, r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2);
}

// The four colours of a DXT colour block; three and transparent black in DXT1's
// second mode (first colour not above the second).
void dxt_palette(const uint8_t *block, bool allow_transparent, uint32_t pal[4]) {
  // The endpoints are compared as raw 16-bit numbers to choose the mode; DXT3 and DXT5 pass
  // allow_transparent false, so they always get four opaque colours.
  uint16_t c0 = rd16(block), c1 = rd16(block + 2);
  uint32_t a = rgb565(c0), b = rgb565(c1);
  auto ch = [](uint32_t v, int s) { return (v >> s) & 255; };
  pal[0] = a;
  pal[1] = b;
  if (c0 > c1 || !allow_transparent) {
    // Points a third and two thirds of the way, rounded down: red endpoints 255 and 0 give 170 and
    // 85.
    pal[2] = argb(255, (2 * ch(a, 16) + ch(b, 16)) / 3, (2 * ch(a, 8) + ch(b, 8)) / 3, (2 * ch(a, 0) + ch(b, 0)) / 3);
    pal[3] = argb(255, (ch(a, 16) + 2 * ch(b, 16)) / 3, (ch(a, 8) + 2 * ch(b, 8)) / 3, (ch(a, 0) + 2 * ch(b, 0)) / 3);
  } else {
    pal[2] = argb(255, (ch(a, 16) + ch(b, 16)) / 2, (ch(a, 8) + ch(b, 8)) / 2, (ch(a, 0) + ch(b, 0)) / 2);
    pal[3] = 0;
  }
}

// Kind 1 has 8-byte colour-only blocks; kinds 3 and 5 have 16-byte blocks whose first 8 bytes hold
// alpha. Blocks cover 4 x 4 pixels row by row, so a 10 x 6 picture has 3 x 2 blocks.
bool decode_dxt(const uint8_t *data, size_t size, int w, int h, int kind, GfxImage *out) {
  int bw = (w + 3) / 4, bh = (h + 3) / 4;
  size_t block_bytes = kind == 1 ? 8 : 16;
  // The whole block array is checked against the data before anything is written: 3 x 2 blocks of
  // 16 bytes need 96 bytes.
  if ((size_t)bw * bh * block_bytes > size) return false;
  start_image(out, w, h);
  std::vector<uint32_t> &px = out->levels[0];
  for (int by = 0; by < bh; by++) {
    for (int bx = 0; bx < bw; bx++) {
      const uint8_t *blk = data + ((size_t)by * bw + bx) * block_bytes;
      const uint8_t *colour = kind == 1 ? blk : blk + 8;
      uint32_t pal[4];
      dxt_palette(colour, kind == 1, pal);
      // Sixteen 2-bit palette indexes, pixel 0 in the lowest bits, the block's rows in order.
      uint32_t bits = rd32(colour + 4);
      uint32_t alpha_pal[8] = {0};
      uint64_t alpha_bits = 0;
      if (kind == 5) {
        uint32_t a0 = blk[0], a1 = blk[1];
        alpha_pal[0] = a0;
        alpha_pal[1] = a1;
        // With a0 above a1 there are six interpolated steps (a0 = 255, a1 = 0 gives 218 for the
        // first); otherwise four steps plus fixed 0 and 255.
        if (a0 > a1) {
          for (int i = 1; i < 7; i++) alpha_pal[i + 1] = ((7 - i) * a0 + i * a1) / 7;
        } else {
          for (int i = 1; i < 5; i++) alpha_pal[i + 1] = ((5 - i) * a0 + i * a1) / 5;
          alpha_pal[6] = 0;
          alpha_pal[7] = 255;
        }
        // Sixteen 3-bit alpha indexes, 48 bits, assembled little-endian.
        for (int i = 0; i < 6; i++) alpha_bits |= (uint64_t)blk[2 + i] << (8 * i);
      }
      for (int y = 0; y < 4; y++) {
        for (int x = 0; x < 4; x++) {
          int px_x = bx * 4 + x, px_y = by * 4 + y;
          // Edge blocks reach past the picture; those pixels are dropped.
          if (px_x >= w || px_y >= h) continue;
          int i = y * 4 + x;
          uint32_t c = pal[(bits >> (2 * i)) & 3];
          if (kind == 3) {
            // Explicit 4-bit alpha, two pixels per byte, low nibble first; multiplying by 17 maps
            // 15 to 255.
            uint32_t a4 = (blk[i / 2] >> (4 * (i & 1))) & 15;
            c = (c & 0x00FFFFFF) | (a4 * 17) << 24;
          } else if (kind == 5) {
            uint32_t a = alpha_pal[(alpha_bits >> (3 * i)) & 7];
            c = (c & 0x00FFFFFF) | a << 24;
          }
          px[(size_t)px_y * w + px_x] = c;
        }
      }
    }
  }
  return true;
}

}  // namespace

bool gfx_decode_bmp(const uint8_t *data, size_t size, GfxImage *out) {
  // The 14-byte file header plus the smallest (12-byte) info header must be present.
  if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M') return false;
  uint32_t pixel_offset = rd32(data + 10);
  uint32_t info_size = rd32(data + 14);
  if (info_size < 12 || 14 + (size_t)info_size > size) return false;
  int64_t width, height;
  int bit_count;
  uint32_t compression = 0, colours_used = 0;
  // This header has 16-bit sizes; the height is read signed so the top-down test below still
  // applies.
  if (info_size == 12) {  // the old OS/2 header
    width = rd16(data + 18);
    height = (int16_t)rd16(data + 20);
    bit_count = rd16(data + 24);
  } else {
    if (info_size < 40) return false;
    width = (int32_t)rd32(data + 18);
    height = (int32_t)rd32(data + 22);
    bit_count = rd16(data + 28);
    compression = rd32(data + 30);
    colours_used = rd32(data + 46);
  }
  // A negative height means the rows are stored top first, otherwise bottom first; negating in 64
  // bits cannot overflow.
  bool top_down = height < 0;
  if (top_down) height = -height;
  if (!sane_size(width, height)) return false;
  int w = (int)width, h = (int)height;

  // Channel masks: fixed for plain 16/24/32-bit files, given for bit fields.
  uint32_t rm = 0, gm = 0, bm = 0, am = 0;
  // No alpha mask is set for the plain layouts, so alpha comes out 255 through the channel's
  // absent value.
  if (bit_count == 16) { rm = 0x7C00; gm = 0x03E0; bm = 0x001F; }
  if (bit_count == 24 || bit_count == 32) { rm = 0xFF0000; gm = 0xFF00; bm = 0xFF; }
  // The masks are always read at offset 54; an alpha mask is taken only when the header is at
  // least 56 bytes.
  if (compression == 3) {  // BI_BITFIELDS: masks after a 40-byte header, or inside a larger one
    if (bit_count != 16 && bit_count != 32) return false;
    if (14 + 40 + 12 > size) return false;
    rm = rd32(data + 54);
    gm = rd32(data + 58);
    bm = rd32(data + 62);
    if (info_size >= 56 && 14 + 56 <= size) am = rd32(data + 66);
  } else if (compression != 0) {
    return false;  // run-length packed bitmaps are not read
  }

  uint32_t palette[256];
  // Indexes past the entries read from the file come out opaque black.
  for (uint32_t &c : palette) c = 0xFF000000;
  if (bit_count == 1 || bit_count == 4 || bit_count == 8) {
    uint32_t max_entries = 1u << bit_count;
    // Zero, or a count not below the format's maximum, means the full table of 2^bits entries.
    uint32_t entries = colours_used && colours_used < max_entries ? colours_used : max_entries;
    // The old header stores 3-byte entries, the others 4; each entry is blue, green, red.
    size_t entry_size = info_size == 12 ? 3 : 4;
    size_t pal_at = 14 + info_size;
    for (uint32_t i = 0; i < entries; i++) {
      size_t at = pal_at + i * entry_size;
      if (at + 3 > size) break;  // a short palette leaves the rest black
      palette[i] = argb(255, data[at + 2], data[at + 1], data[at]);
    }
  } else if (bit_count != 16 && bit_count != 24 && bit_count != 32) {
    return false;
  }

  // Rows are padded to whole 32-bit words: 10 pixels at 24 bits are 30 bytes, rounded up to 32.
  size_t stride = (((size_t)w * bit_count + 31) / 32) * 4;
  // Compared by division so stride * h cannot overflow.
  if (pixel_offset > size || (size - pixel_offset) / stride < (size_t)h) return false;
  Channel cr = channel(rm), cg = channel(gm), cb = channel(bm), ca = channel(am);
  start_image(out, w, h);
  for (int row = 0; row < h; row++) {
    const uint8_t *src = data + pixel_offset + stride * row;
    int y = top_down ? row : h - 1 - row;
    uint32_t *dst = out->levels[0].data() + (size_t)y * w;
    for (int x = 0; x < w; x++) {
      switch (bit_count) {
        // The leftmost pixel is in the most significant bit; for 4-bit data, in the high nibble.
        case 1: dst[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1]; break;
        case 4: dst[x] = palette[(src[x >> 1] >> (x & 1 ? 0 : 4)) & 15]; break;
        case 8: dst[x] = palette[src[x]]; break;
        default: {
          // 24-bit pixels are stored blue, green, red and are assembled into 0xRRGGBB so the fixed
          // masks apply.
          uint32_t v = bit_count == 16 ? rd16(src + 2 * x)
                     : bit_count == 24 ? (uint32_t)src[3 * x] | src[3 * x + 1] << 8 | src[3 * x + 2] << 16
                                       : rd32(src + 4 * x);
          dst[x] = argb(ca.extract(v, 255), cr.extract(v, 0), cg.extract(v, 0), cb.extract(v, 0));
        }
      }
    }
  }
  return true;
}

bool gfx_decode_dds(const uint8_t *data, size_t size, GfxImage *out) {
  // 4 bytes of magic plus the 124-byte header, whose own size field must say 124.
  if (size < 128 || memcmp(data, "DDS ", 4) != 0 || rd32(data + 4) != 124) return false;
  uint32_t height = rd32(data + 12), width = rd32(data + 16);
  // Height comes before width in this header; both unsigned values widen to 64 bits for the check,
  // so huge values fail.
  if (!sane_size(width, height)) return false;
  uint32_t pf_flags = rd32(data + 80);
  uint32_t four_cc = rd32(data + 84);
  uint32_t bit_count = rd32(data + 88);
  uint32_t rm = rd32(data + 92), gm = rd32(data + 96), bm = rd32(data + 100), am = rd32(data + 104);
  const uint8_t *pixels = data + 128;
  size_t avail = size - 128;
  int w = (int)width, h = (int)height;
  if (pf_flags & 0x4) {  // DDPF_FOURCC
    // DXT2 and DXT4 hold premultiplied colour; they decode as DXT3 and DXT5.
    if (four_cc == 0x31545844) return decode_dxt(pixels, avail, w, h, 1, out);
    if (four_cc == 0x32545844 || four_cc == 0x33545844) return decode_dxt(pixels, avail, w, h, 3, out);
    if (four_cc == 0x34545844 || four_cc == 0x35545844) return decode_dxt(pixels, avail, w, h, 5, out);
    return false;
  }
  // Only whole-byte pixels are read; unlike BMP, rows here carry no padding.
  if (bit_count != 8 && bit_count != 16 && bit_count != 24 && bit_count != 32) return false;
  if (!(pf_flags & 0x1)) am = 0;  // no DDPF_ALPHAPIXELS: an X8 or X1 channel is padding
  // Luminance files are read through the red mask and copied to all three colours.
  bool rgb = (pf_flags & 0x40) || (pf_flags & 0x20000);  // DDPF_RGB or DDPF_LUMINANCE
  bool luminance = (pf_flags & 0x20000) != 0;
  // Alpha-only pixels decode as white carrying the alpha.
  if (!rgb && !(pf_flags & 0x2)) return false;  // neither colour nor alpha only
  size_t bpp = bit_count / 8;
  size_t stride = bpp * w;
  // The stride is never zero here, since bit_count is at least 8 and w at least 1.
  if (avail / stride < (size_t)h) return false;
  Channel cr = channel(rm), cg = channel(gm), cb = channel(bm), ca = channel(am);
  start_image(out, w, h);
  for (int y = 0; y < h; y++) {
    const uint8_t *src = pixels + stride * y;
    uint32_t *dst = out->levels[0].data() + (size_t)y * w;
    for (int x = 0; x < w; x++) {
      const uint8_t *p = src + bpp * x;
      uint32_t v = 0;
      for (size_t i = 0; i < bpp; i++) v |= (uint32_t)p[i] << (8 * i);
      uint32_t a = ca.extract(v, 255);
      if (!rgb) {
        dst[x] = argb(a, 255, 255, 255);
      } else if (luminance) {
        uint32_t l = cr.extract(v, 0);
        dst[x] = argb(a, l, l, l);
      } else {
        dst[x] = argb(a, cr.extract(v, 0), cg.extract(v, 0), cb.extract(v, 0));
      }
    }
  }
  return true;
}

bool gfx_decode_image(const uint8_t *data, size_t size, GfxImage *out) {
  // Chosen by the first bytes; any other format returns false.
  if (size >= 4 && memcmp(data, "DDS ", 4) == 0) return gfx_decode_dds(data, size, out);
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return gfx_decode_bmp(data, size, out);
  return false;
}

// Counts levels while halving each side down to 1: 256 x 64 gives 256, 128, 64, 32, 16, 8, 4, 2,
// 1, so 9 levels.
int gfx_full_mip_count(int width, int height) {
  int n = 1;
  while (width > 1 || height > 1) {
    width = width > 1 ? width / 2 : 1;
    height = height > 1 ? height / 2 : 1;
    n++;
  }
  return n;
}

void gfx_build_mips(GfxImage *image, int levels) {
  if (image->levels.empty()) return;
  int full = gfx_full_mip_count(image->width, image->height);
  // Earlier mips are dropped and rebuilt from level 0 each time.
  if (levels <= 0 || levels > full) levels = full;
  image->levels.resize(1);
  int w = image->width, h = image->height;
  for (int l = 1; l < levels; l++) {
    int nw = w > 1 ? w / 2 : 1, nh = h > 1 ? h / 2 : 1;
    const std::vector<uint32_t> &src = image->levels[l - 1];
    std::vector<uint32_t> dst((size_t)nw * nh);
    for (int y = 0; y < nh; y++) {
      for (int x = 0; x < nw; x++) {
        // Clamping matters only for a side of 1, where both samples are the same texel; an odd
        // side's last column or row is not sampled.
        int x0 = x * 2 < w ? x * 2 : w - 1, x1 = x * 2 + 1 < w ? x * 2 + 1 : w - 1;
        int y0 = y * 2 < h ? y * 2 : h - 1, y1 = y * 2 + 1 < h ? y * 2 + 1 : h - 1;
        uint32_t s[4] = {src[(size_t)y0 * w + x0], src[(size_t)y0 * w + x1], src[(size_t)y1 * w + x0],
                         src[(size_t)y1 * w + x1]};
        uint32_t r = 0;
        // Each 8-bit channel is averaged on its own, with + 2 rounding to nearest; the largest
        // sum, 1020, cannot reach the next channel.
        for (int c = 0; c < 32; c += 8) {
          uint32_t sum = 0;
          for (uint32_t v : s) sum += (v >> c) & 255;
          r |= ((sum + 2) / 4) << c;
        }
        dst[(size_t)y * nw + x] = r;
      }
    }
    image->levels.push_back(std::move(dst));
    w = nw;
    h = nh;
  }
}

// Reads 64 KiB at a time; going over max_bytes returns false with the data read so far left in
// out.
bool gfx_read_file(FILE *f, std::vector<uint8_t> *out, size_t max_bytes) {
  out->clear();
  uint8_t buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) {
    if (out->size() + n > max_bytes) return false;
    out->insert(out->end(), buf, buf + n);
  }
  // fread returning 0 means either end of file or an error; ferror tells them apart.
  return !ferror(f);
}
