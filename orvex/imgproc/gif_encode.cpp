// The LZW string table is an open-addressed hash of 5003 entries keyed by
// (pixel << 12) + prefix code, probed with a double-hash step, so that most
// pixels cost one probe.  The encoder takes whole rows and keeps its state in
// locals of one object, so the inner loop makes no calls through pointers
// and allocates nothing.
#include <orvex/imgproc/gif_encode.h>

#include <algorithm>

namespace orvex {
namespace {

constexpr int table_size = 5003;
constexpr int max_bits = 12;
constexpr int max_codes = 1 << max_bits;
constexpr int block_limit = 254;

void gif_put_word(int value, std::FILE* stream) {
  std::fputc(value & 0xFF, stream);
  std::fputc(value >> 8 & 0xFF, stream);
}

// Turns pixels into LZW codes packed into GIF sub-blocks. start must come first, since it empties
// the hash table and sets the code width; then come the add_row calls, then finish once. With
// code_size 2, three pixels of value 1 give the codes 4 (clear), 1, 6 (the new string 1 1) and 5
// (end), three bits each, stored as the bytes 02 8C 0B with the length in front.
class lzw_encoder {
 public:
  lzw_encoder(std::FILE* stream, int code_size)
      : stream_(stream),
        initial_bits_(code_size + 1),
        clear_code_(1 << code_size),
        end_code_(clear_code_ + 1) {
    // The hash shift: 5003 doubles four times to reach 65536, so a pixel is
    // shifted 8 - 4 bits before the prefix is mixed in.
    int doublings = 0;
    for (long size = table_size; size < 65536; size *= 2) ++doublings;
    hash_shift_ = 8 - doublings;
  }

  void start(int first_pixel) {
    bits_ = initial_bits_;
    max_code_ = (1 << bits_) - 1;
    next_code_ = clear_code_ + 2;
    prefix_ = first_pixel;
    gif_clear_table();
    gif_put_code(clear_code_);
  }

  void add_row(const std::uint8_t* pixels, int n) {
    for (int i = 0; i < n; ++i) add(pixels[i]);
  }

  // add writes a string only when the next pixel breaks it, so the last one is still held in
  // prefix_.
  void finish() {
    gif_put_code(prefix_);
    gif_put_code(end_code_);
  }

 private:
  void add(int pixel) {
    const std::int32_t key = (std::int32_t(pixel) << max_bits) + prefix_;
    // The shifted pixel is at most 255 x 16 = 4080 and the prefix at most 4095, so the XOR cannot
    // exceed 4095 and stays inside the table.
    int slot = (pixel << hash_shift_) ^ prefix_;
    if (keys_[slot] == key) {
      prefix_ = codes_[slot];
      return;
    }
    if (keys_[slot] >= 0) {
      // Slot 0 needs its own step, because 5003 - 0 would wrap back to slot 0 each time. From slot
      // 100 the step 4903 leads to 200, then 300.
      const int step = slot == 0 ? 1 : table_size - slot;
      do {
        slot -= step;
        if (slot < 0) slot += table_size;
        if (keys_[slot] == key) {
          prefix_ = codes_[slot];
          return;
        }
      } while (keys_[slot] > 0);
    }
    // The code goes out before the new entry is counted, so the width test in gif_put_code sees
    // next_code_ without that entry.
    gif_put_code(prefix_);
    prefix_ = pixel;
    if (next_code_ < max_codes) {
      codes_[slot] = static_cast<std::uint16_t>(next_code_++);
      keys_[slot] = key;
    } else {
      gif_restart_table();
    }
  }

  void gif_clear_table() { std::fill(std::begin(keys_), std::end(keys_), -1); }

  void gif_restart_table() {
    gif_clear_table();
    next_code_ = clear_code_ + 2;
    // Set before the clear code is written: that code still goes out at the old width, and the
    // ones after it use the initial width.
    clear_pending_ = true;
    gif_put_code(clear_code_);
  }

  void gif_put_code(int code) {
    accumulator_ &= (1u << pending_bits_) - 1;
    accumulator_ |= std::uint32_t(code) << pending_bits_;
    pending_bits_ += bits_;
    while (pending_bits_ >= 8) {
      gif_block_add(static_cast<std::uint8_t>(accumulator_));
      accumulator_ >>= 8;
      pending_bits_ -= 8;
    }
    // With code_size 2 the width stays 3 bits until a code is written while next_code_ is 8, above
    // max_code_ 7; the codes after it take 4 bits.
    if (next_code_ > max_code_ || clear_pending_) {
      if (clear_pending_) {
        bits_ = initial_bits_;
        max_code_ = (1 << bits_) - 1;
        clear_pending_ = false;
      } else {
        ++bits_;
        // At 12 bits the limit is 4096, which next_code_ reaches but does not pass, so the width
        // never becomes 13.
        max_code_ = bits_ == max_bits ? max_codes : (1 << bits_) - 1;
      }
    }
    if (code == end_code_) {
      if (pending_bits_ > 0) gif_block_add(static_cast<std::uint8_t>(accumulator_));
      pending_bits_ = 0;
      gif_block_flush();
    }
  }

  void gif_block_add(std::uint8_t byte) {
    block_[block_count_++] = byte;
    if (block_count_ == block_limit) gif_block_flush();
  }

  void gif_block_flush() {
    // A length byte of 0 would end the image data, so an empty block is not written.
    if (block_count_ == 0) return;
    std::fputc(block_count_, stream_);
    std::fwrite(block_, 1, std::size_t(block_count_), stream_);
    block_count_ = 0;
  }

  std::FILE* stream_;
  const int initial_bits_;
  const int clear_code_;
  const int end_code_;
  int hash_shift_ = 0;
  int bits_ = 0;
  int max_code_ = 0;
  int next_code_ = 0;
  bool clear_pending_ = false;
  int prefix_ = 0;
  std::uint32_t accumulator_ = 0;
  int pending_bits_ = 0;
  int block_count_ = 0;
  std::uint8_t block_[block_limit];
  std::int32_t keys_[table_size];
  std::uint16_t codes_[table_size];
};

// Row y of interlace pass `pass` starts at start[pass] and steps by step[pass].
constexpr int pass_start[4] = {0, 4, 2, 1};
constexpr int pass_step[4] = {8, 8, 4, 2};

// One encoder serves the whole picture, so strings run on across row ends. Each index must be
// below 2^code_size, or it would collide with the clear and end codes. Interlaced, a height of 10
// gives rows 0 8, then 4, then 2 6, then 1 3 5 7 9.
void gif_lzw_compress(std::FILE* stream, int code_size, int width, int height, bool interlace,
                      const gif_row_source& row) {
  lzw_encoder encoder(stream, code_size);
  bool started = false;
  const int passes = interlace ? 4 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const int step = interlace ? pass_step[pass] : 1;
    for (int y = interlace ? pass_start[pass] : 0; y < height; y += step) {
      const std::uint8_t* pixels = row(y);
      int skip = 0;
      if (!started) {
        encoder.start(pixels[0]);
        started = true;
        skip = 1;
      }
      encoder.add_row(pixels + skip, width - skip);
    }
  }
  encoder.finish();
}

}  // namespace

int GIFEncode(std::FILE* stream, int width, int height, int interlace, int background, int bits,
              const std::uint8_t* red, const std::uint8_t* green, const std::uint8_t* blue,
              const gif_row_source& row) {
  if (width < 1 || width > 0xFFFF || height < 1 || height > 0xFFFF || bits < 1 || bits > 8)
    return -1;
  std::fwrite("GIF87a", 1, 6, stream);
  gif_put_word(width, stream);
  gif_put_word(height, stream);
  std::fputc(0x80 | (bits - 1) << 5 | (bits - 1), stream);
  std::fputc(background, stream);
  std::fputc(0, stream);
  for (int i = 0; i < 1 << bits; ++i) {
    std::fputc(red[i], stream);
    std::fputc(green[i], stream);
    std::fputc(blue[i], stream);
  }
  std::fputc(',', stream);
  gif_put_word(0, stream);
  gif_put_word(0, stream);
  gif_put_word(width, stream);
  gif_put_word(height, stream);
  std::fputc(interlace ? 0x40 : 0x00, stream);
  // With code size 1 the first free code would be 4, too large for the starting width of 2 bits,
  // so two-colour pictures use 2 as well.
  const int code_size = std::max(bits, 2);
  std::fputc(code_size, stream);
  gif_lzw_compress(stream, code_size, width, height, interlace != 0, row);
  std::fputc(0, stream);
  std::fputc(';', stream);
  // The flush pushes out buffered bytes so that a late write failure shows here; ferror reports
  // the earlier ones.
  return std::fflush(stream) != 0 || std::ferror(stream) ? -1 : 0;
}

}  // namespace orvex
