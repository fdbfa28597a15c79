// The GIF encoder and the tool's GIF writer, checked with giflib's giftext
// and gif2rgb and with ImageMagick as the outside readers.
#include <gtest/gtest.h>
#include <orvex/formats/gif_image.h>
#include <orvex/imgproc/gif_encode.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "test_files.h"

namespace gif_test {

namespace {

using Bytes = std::vector<std::uint8_t>;
using testing_files::TempDir;

// Encodes index images and RGB frames as GIF and checks the files in two ways: outside decoders
// must give the pixels back, and helpers here parse the header, the sub-blocks and the LZW codes
// directly. Encoder tests go through encode, whose grey table lets decoded colours be read as
// indices; writer tests call write_gif_image, which also picks the palette. Tests that need the
// outside tools skip themselves when those are missing.
constexpr const char* giftext = "/usr/bin/giftext";
constexpr const char* gif2rgb = "/usr/bin/gif2rgb";

bool have_giflib() { return access(giftext, X_OK) == 0 && access(gif2rgb, X_OK) == 0; }

// Indices under a grey table whose entry i is (i, i, i), so that a decoder's
// RGB output gives the indices back.
int encode(const std::string& name, int w, int h, int bits, int interlace, const Bytes& indices) {
  // One ramp serves as red, green and blue, so a decoded pixel has three equal bytes, each of them
  // the index.
  Bytes grey(256);
  for (int i = 0; i < 256; ++i) grey[i] = static_cast<std::uint8_t>(i);
  std::FILE* file = std::fopen(name.c_str(), "wb");
  // -2 keeps a file that could not be opened apart from the encoder's own -1.
  if (file == nullptr) return -2;
  // The encoder asks for rows by number through the callback, so indices stay in top-to-bottom
  // order even when the file is interlaced. They must hold w * h bytes.
  int result =
      orvex::GIFEncode(file, w, h, interlace, 0, bits, grey.data(), grey.data(), grey.data(),
                       [&](int y) { return indices.data() + std::size_t(y) * w; });
  std::fclose(file);
  return result;
}

// giflib's decoding as one index a pixel, or empty when it fails.
Bytes giflib_indices(const TempDir& dir, const std::string& gif) {
  std::string out = dir.file("decoded.rgb");
  // The timeout turns a decoder that hangs on a bad file into a non-zero status; -1 makes gif2rgb
  // write a single file of interleaved RGB.
  int status = orvex::run_program({"timeout", "60", gif2rgb, "-1", "-o", out, gif});
  if (status != 0) return {};
  Bytes rgb = testing_files::read_file(out), indices;
  // Under the grey table the red byte alone is the index, so green and blue are skipped.
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) indices.push_back(rgb[i]);
  return indices;
}

// An option has to come before the file name on giftext's command line, so it is added first when
// there is one.
std::string text_of(const std::string& gif, const char* option = nullptr) {
  std::vector<std::string> args = {giftext};
  if (option != nullptr) args.push_back(option);
  args.push_back(gif);
  return testing_files::capture(args);
}

// The first code that giftext -z lists (giflib's own decoding).
int giflib_first_code(const std::string& gif) {
  std::string text = text_of(gif, "-z");
  std::size_t at = text.find("\n00000: ");
  // The marker is 8 characters long; offset 9 skips one more before the three hexadecimal digits
  // of the code. -1 means that no code list was printed.
  return at == std::string::npos ? -1 : std::stoi(text.substr(at + 9, 3), nullptr, 16);
}

// The image data of the file: its code size and its sub-blocks joined.
Bytes image_data(const Bytes& file, int* code_size) {
  // Skips the 6-byte signature, the 7-byte screen descriptor, the global table and the 10-byte
  // image descriptor. The low three bits of byte 10 give the table size: 0x80 means 2 entries, or
  // 6 bytes, so the code size is at 6 + 7 + 6 + 10 = 29.
  std::size_t p = 6 + 7 + 3 * (std::size_t(1) << ((file[10] & 7) + 1)) + 10;
  *code_size = file[p++];
  Bytes data;
  // A length byte precedes each sub-block and a zero length ends the list. Joining the blocks
  // matters because a code may straddle two of them.
  while (p < file.size() && file[p] != 0) {
    data.insert(data.end(), file.begin() + long(p) + 1, file.begin() + long(p) + 1 + file[p]);
    p += 1 + file[p];
  }
  return data;
}

// Every code of the image data up to the end code, the code width following
// the reading rule of giflib.
std::vector<int> codes_of(const std::string& gif) {
  int code_size = 0;
  Bytes data = image_data(testing_files::read_file(gif), &code_size);
  // The two codes after the colour values are reserved: with code size 2, clear is 4, end is 5,
  // codes start 3 bits wide and the first free code is 6.
  const int clear = 1 << code_size, end = clear + 1;
  int bits = code_size + 1, running = end + 1, limit = 1 << bits;
  std::vector<int> codes;
  std::size_t bit = 0;
  // Stops when fewer bits remain than one code needs, so a stream without an end code cannot run
  // past the data.
  while (bit + bits <= data.size() * 8) {
    int code = 0;
    // GIF packs codes from the lowest bit up, so the first bit read is the lowest bit of the code.
    for (int i = 0; i < bits; ++i, ++bit) code |= (data[bit / 8] >> (bit % 8) & 1) << i;
    // Counts codes read and widens once the count passes the limit. With code size 2 the count
    // starts at 6 and the limit is 8: three codes after a clear bring it to 9, so the fourth is
    // read with 4 bits. The width stays at 12 from there on.
    if (running < 4097 && ++running > limit && bits < 12) {
      limit <<= 1;
      ++bits;
    }
    codes.push_back(code);
    if (code == end) break;
    // This reset has to follow the counting above, since the clear code has itself been counted;
    // the next code then starts from the initial width again.
    if (code == clear) {
      bits = code_size + 1;
      running = end + 1;
      limit = 1 << bits;
    }
  }
  return codes;
}

// The sizes of the image data's sub-blocks, read from the file; checks the
// terminator and trailer that follow.
std::vector<int> sub_blocks(const Bytes& file, int bits) {
  // The table size comes from the caller's bits, not from the header, and the last 1 skips the
  // code size byte, so p starts on the first length byte.
  std::size_t p = 6 + 7 + 3 * (std::size_t(1) << bits) + 10 + 1;
  std::vector<int> sizes;
  while (p < file.size() && file[p] != 0) {
    sizes.push_back(file[p]);
    p += 1 + file[p];
  }
  EXPECT_EQ(p + 2, file.size()) << "block terminator and trailer end the file";
  // EXPECT_EQ does not stop the function, so a truncated file needs this guard before the trailer
  // byte is read.
  if (p + 1 < file.size()) {
    EXPECT_EQ(file[p + 1], 0x3B);
  }
  return sizes;
}

// A linear congruential generator: the same seed gives the same bytes on each run. The value is
// taken from bit 16 up because the low bits of such a generator repeat quickly. modulo limits the
// indices and must be from 1 to 256 to fit a byte.
Bytes noise(int n, int modulo, std::uint32_t seed) {
  Bytes bytes(n);
  for (auto& b : bytes) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>((seed >> 16) % modulo);
  }
  return bytes;
}

// GIF allows no code size below 2, so one-bit images still use 3-bit codes, with clear and end
// placed as for four colours.
TEST(GifEncoder, TwoColoursUseCodeSizeTwoWithClearFourAndEndFive) {
  if (!have_giflib()) GTEST_SKIP() << "giflib tools are not installed";
  TempDir dir;
  const int w = 16, h = 4;
  Bytes indices(w * h);
  for (int i = 0; i < w * h; ++i) indices[i] = (i / 3) % 2;
  std::string gif = dir.file("two.gif");
  ASSERT_EQ(encode(gif, w, h, 1, 0, indices), 0);

  Bytes file = testing_files::read_file(gif);
  ASSERT_GT(file.size(), 26u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF87a");
  // The top bit announces a global table and the low three bits are 0, giving 2 to the power 0 + 1
  // entries.
  EXPECT_EQ(file[10], 0x80) << "global table of 2 entries";
  EXPECT_EQ(file[13 + 6], ',');
  EXPECT_EQ(file[13 + 6 + 10], 2) << "code size";
  // Byte 30 is the length of the first sub-block, so the code data starts at byte 31 and its low
  // three bits are the first code.
  EXPECT_EQ(file[13 + 6 + 12] & 0x7, 4) << "the first 3-bit code is the clear code";

  std::vector<int> codes = codes_of(gif);
  ASSERT_GE(codes.size(), 3u);
  EXPECT_EQ(codes.front(), 4);
  EXPECT_EQ(codes.back(), 5);
  EXPECT_EQ(giflib_first_code(gif), 4);
  EXPECT_NE(text_of(gif).find("BitsPerPixel = 1"), std::string::npos);
  EXPECT_EQ(giflib_indices(dir, gif), indices);

  // The smallest image: a single pixel has no string to extend, so its index is sent as a plain
  // code.
  ASSERT_EQ(encode(gif, 1, 1, 1, 0, {1}), 0);
  EXPECT_EQ(codes_of(gif), (std::vector<int>{4, 1, 5})) << "clear, the pixel, end";
}

TEST(GifEncoder, GiflibDecodesEveryShape) {
  if (!have_giflib()) GTEST_SKIP() << "giflib tools are not installed";
  TempDir dir;
  struct Case {
    const char* what;
    int w, h, bits, interlace;
    Bytes indices;
  } cases[] = {
      {"noise restarts the string table", 300, 300, 8, 0, noise(300 * 300, 256, 1)},
      {"two-colour noise grows codes to 12 bits", 640, 200, 1, 0, noise(640 * 200, 2, 2)},
      {"flat", 200, 100, 3, 0, Bytes(200 * 100, 5)},
      {"interlaced", 37, 23, 4, 1, noise(37 * 23, 16, 3)},
      {"interlaced, fewer rows than a pass", 9, 3, 2, 1, noise(9 * 3, 4, 4)},
      {"one column", 1, 70, 5, 0, noise(70, 32, 5)},
  };
  for (const Case& c : cases) {
    std::string gif = dir.file("case.gif");
    ASSERT_EQ(encode(gif, c.w, c.h, c.bits, c.interlace, c.indices), 0) << c.what;
    // The decoder puts interlaced rows back in order, so its output compares directly with the
    // indices as given.
    EXPECT_EQ(giflib_indices(dir, gif), c.indices) << c.what;
    std::vector<int> blocks = sub_blocks(testing_files::read_file(gif), c.bits);
    ASSERT_FALSE(blocks.empty());
    // Sub-blocks are filled to 254 bytes before a new one starts; only the last may be shorter,
    // and it is never empty.
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i) ASSERT_EQ(blocks[i], 254) << c.what;
    EXPECT_GE(blocks.back(), 1);
    EXPECT_LE(blocks.back(), 254);
  }
}

TEST(GifEncoder, RefusesImpossibleImagesAndReportsWriteErrors) {
  TempDir dir;
  Bytes indices(4, 0);
  std::string gif = dir.file("bad.gif");
  // The result is -1 rather than -2, so the file did open and the encoder itself turned down the
  // zero width, and below it the depths 0 and 9.
  EXPECT_EQ(encode(gif, 0, 4, 8, 0, indices), -1);
  EXPECT_EQ(encode(gif, 2, 2, 0, 0, indices), -1);
  EXPECT_EQ(encode(gif, 2, 2, 9, 0, indices), -1);
  EXPECT_TRUE(testing_files::read_file(gif).empty()) << "nothing written";
  // /dev/full opens normally but refuses the data. So small a file can sit in the stdio buffer,
  // and encode ignores what fclose returns, so the encoder has to notice the failure before it
  // returns.
  EXPECT_EQ(encode("/dev/full", 2, 2, 1, 0, indices), -1);
}

// A video frame of interleaved RGB, top row first: smooth colour ramps, a
// sharp-edged checker and a patch of fine detail.
Bytes video_frame(int w, int h) {
  Bytes frame(std::size_t(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &frame[(std::size_t(y) * w + x) * 3];
      // Red runs from 0 in the first column to 255 in the last, so w must be greater than 1.
      p[0] = static_cast<std::uint8_t>(x * 255 / (w - 1));
      // Green alternates between 60 and 200 in squares of 40 pixels, which gives the sharp edges.
      p[1] = ((x / 40 + y / 40) % 2) ? 200 : 60;
      p[2] = static_cast<std::uint8_t>(127.5 + 127.5 * std::sin(x * 0.03) * std::cos(y * 0.05));
    }
  return frame;
}

// The GIF reader's gamma, 1.7, applied to a decoded level.
double ungamma(int v) { return std::floor(std::pow(v / 255.0, 1.7) * 255.0 + 0.5); }

TEST(GifWriter, WritesAFileThatBothReadersDecodeCloseToTheSource) {
  if (!have_giflib() || !testing_files::have_imagemagick())
    GTEST_SKIP() << "outside readers missing";
  TempDir dir;
  const int w = 720, h = 486;
  Bytes frame = video_frame(w, h);
  std::string gif = dir.file("frame.gif");
  testing::internal::CaptureStderr();
  ASSERT_EQ(orvex::write_gif_image(gif.c_str(), frame.data(), w, h, 3), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "rgb2gif: generating optimal map\n");

  Bytes file = testing_files::read_file(gif);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF87a");
  std::string text = text_of(gif);
  EXPECT_NE(text.find("Width = 720, Height = 486"), std::string::npos) << text;
  EXPECT_NE(text.find("Has Global Color Map"), std::string::npos);
  EXPECT_NE(text.find("BitsPerPixel = 8"), std::string::npos) << "at most 256 colours";
  EXPECT_NE(text.find("No Image Color Map"), std::string::npos);
  EXPECT_NE(text.find("Image #1"), std::string::npos);
  EXPECT_EQ(text.find("Image #2"), std::string::npos);
  EXPECT_EQ(text.find("GIF89"), std::string::npos) << "no extensions in a GIF87a file";
  EXPECT_NE(text.find("terminated normally"), std::string::npos);
  std::vector<int> blocks = sub_blocks(file, 8);
  for (std::size_t i = 0; i + 1 < blocks.size(); ++i) ASSERT_EQ(blocks[i], 254);

  ASSERT_EQ(orvex::run_program({"timeout", "60", gif2rgb, "-1", "-o", dir.file("giflib.rgb"), gif}),
            0);
  // Raw 8-bit RGB has no header, so the two readers' outputs can be compared byte for byte.
  ASSERT_TRUE(testing_files::convert({gif, "-depth", "8", "rgb:" + dir.file("magick.rgb")}));
  Bytes giflib = testing_files::read_file(dir.file("giflib.rgb"));
  Bytes magick = testing_files::read_file(dir.file("magick.rgb"));
  // Sizes must agree before the loop below indexes the decoded picture by the frame's length.
  ASSERT_EQ(giflib.size(), frame.size());
  EXPECT_EQ(magick, giflib) << "both readers see the same picture";

  double squares = 0;
  for (std::size_t i = 0; i < frame.size(); ++i) {
    // The decoded level goes through the 1.7 curve first, so a decoded 128 is compared with the
    // source as 79.
    double d = ungamma(giflib[i]) - frame[i];
    squares += d * d;
  }
  double psnr = 10 * std::log10(255.0 * 255.0 / (squares / frame.size()));
  std::printf("PSNR of the decoded frame, reader's gamma applied, against the source: %.2f dB\n",
              psnr);
  RecordProperty("psnr", std::to_string(psnr));
  // 28 dB corresponds to a mean square error of about 103, or roughly 10 levels for each sample.
  EXPECT_GT(psnr, 28.0);
}

TEST(GifWriter, TwoColourFrameGetsOneBitPerPixel) {
  if (!have_giflib()) GTEST_SKIP() << "giflib tools are not installed";
  TempDir dir;
  const int w = 64, h = 40;
  Bytes frame(w * h * 3, 0);
  for (int i = 0; i < w * h; ++i)
    if ((i / 7) % 2) frame[i * 3] = frame[i * 3 + 1] = frame[i * 3 + 2] = 255;
  std::string gif = dir.file("two.gif");
  testing::internal::CaptureStderr();
  ASSERT_EQ(orvex::write_gif_image(gif.c_str(), frame.data(), w, h, 3), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_NE(text_of(gif).find("BitsPerPixel = 1"), std::string::npos);
  std::vector<int> codes = codes_of(gif);
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.front(), 4);
  EXPECT_EQ(codes.back(), 5);
  EXPECT_EQ(giflib_first_code(gif), 4);
  Bytes file = testing_files::read_file(gif);
  EXPECT_EQ(file[13 + 6 + 10], 2) << "code size";
  Bytes decoded(w * h * 3);
  ASSERT_EQ(orvex::run_program({"timeout", "60", gif2rgb, "-1", "-o", dir.file("two.rgb"), gif}),
            0);
  // Levels 0 and 255 are fixed points of a power curve, so this comparison is exact and needs no
  // ungamma.
  EXPECT_EQ(testing_files::read_file(dir.file("two.rgb")), frame)
      << "black and white survive exactly";
}

TEST(GifWriter, RefusesOtherDepthsAndUnwritableNames) {
  TempDir dir;
  Bytes frame(8 * 8 * 4, 100);
  testing::internal::CaptureStderr();
  // The depth is checked first: the message about the map does not appear, unlike in the two cases
  // below.
  EXPECT_EQ(orvex::write_gif_image(dir.file("a.gif").c_str(), frame.data(), 8, 8, 4), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "rgb2gif: ERROR: depth must be 3.\n");

  std::string unwritable = dir.file("missing/a.gif");
  testing::internal::CaptureStderr();
  EXPECT_EQ(orvex::write_gif_image(unwritable.c_str(), frame.data(), 8, 8, 3), -1);
  // The palette is worked out before the output is opened, so its message comes before the
  // failure.
  EXPECT_EQ(
      testing::internal::GetCapturedStderr(),
      "rgb2gif: generating optimal map\nrgb2gif: can't open output image [" + unwritable + "]\n");

  testing::internal::CaptureStderr();
  EXPECT_EQ(orvex::write_gif_image("/dev/full", frame.data(), 8, 8, 3), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "rgb2gif: generating optimal map\nerror writing GIF file\n");
}

}  // namespace

}  // namespace gif_test
