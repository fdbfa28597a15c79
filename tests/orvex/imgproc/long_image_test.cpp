// Whole SGI images as 32-bit pixel arrays: the tag, round trips by channel
// count, files of the row library in both storage orders, ImageMagick as the
// outside reader, and damaged files.
#include <gtest/gtest.h>
#include <orvex/imgproc/long_image.h>
#include <orvex/imgproc/memory.h>
#include <orvex/imgproc/sgi_image.h>

#include <string>
#include <vector>

#include "test_files.h"

namespace long_image_test {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Words = std::vector<std::uint32_t>;
using testing_files::TempDir;

// Gradients, flat bands and noise, so that rows hold runs and literals.
Words test_pixels(int w, int h) {
  // One factor is widened before the multiplication, so the element count is worked out in size_t
  // and not in int.
  Words pixels(static_cast<std::size_t>(w) * h);
  std::uint32_t seed = 7;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The generator relies on unsigned arithmetic wrapping modulo 2^32. The fixed seed gives the
      // same picture on every call with the same size, so tests can compare exact values.
      seed = seed * 1103515245u + 12345u;
      // Red climbs across the row (x = 320 of 640 gives 127) and green steps by 20 after 8 rows.
      // Blue stays at 77 up to the middle and then takes the high byte of the generator.
      std::uint32_t r = (x * 255 / w) & 0xFF, g = (y / 8 * 20) & 0xFF,
                    b = x > w / 2 ? seed >> 24 : 77;
      std::uint32_t a = (x + y) & 0xFF;
      // Red sits in the low byte and alpha in the high one, the order that the tests take apart
      // again with shifts.
      pixels[static_cast<std::size_t>(y) * w + x] = r | g << 8 | b << 16 | a << 24;
    }
  return pixels;
}

Words read_array(const std::string& name, int w, int h) {
  // longimagedata hands over a block without its size, so w and h must be those of the file: they
  // fix how many words are copied, pixels and tag together. The block goes back through myfree
  // once the copy is made.
  std::uint32_t* data = orvex::longimagedata(name.c_str());
  Words words(data, data + static_cast<std::size_t>(w) * h + orvex::long_image_tag_words);
  orvex::myfree(data);
  return words;
}

TEST(LongImage, ArraysCarryTheTagAfterTheirPixels) {
  TempDir dir;
  Words pixels = test_pixels(640, 480);
  std::string name = dir.file("frame.rgb");
  ASSERT_EQ(orvex::longstoimage(pixels.data(), 640, 480, 4, name.c_str()), 1);
  Words array = read_array(name, 640, 480);
  const std::uint32_t tag[] = {0x12345678, 0x59493333, 0x69434222, 640, 480};
  // The slices count back 5 words from the end, which fits only while long_image_tag_words, used
  // by read_array for its length, is 5 as well.
  EXPECT_EQ(Words(array.end() - 5, array.end()), Words(std::begin(tag), std::end(tag)));
  EXPECT_EQ(Words(array.begin(), array.end() - 5), pixels);
}

TEST(LongImage, ChannelCountsDecideWhatIsWrittenAndRead) {
  TempDir dir;
  const int w = 300, h = 20;
  Words pixels = test_pixels(w, h);
  std::string name = dir.file("image.rgb");
  for (int zsize : {1, 2, 3, 4}) {
    ASSERT_EQ(orvex::longstoimage(pixels.data(), w, h, zsize, name.c_str()), 1);
    Bytes file = testing_files::read_file(name);
    // Stopping here on a short file keeps the header reads below inside the buffer.
    ASSERT_GE(file.size(), 512u);
    // Header numbers are big-endian, so bytes 5, 11 and 19 are the low bytes of the dimension, the
    // channel count and the largest value. One channel makes a two-dimensional image, more make it
    // three-dimensional.
    EXPECT_EQ(file[5], zsize < 2 ? 2 : 3) << "dimension";
    EXPECT_EQ(file[11], zsize);
    EXPECT_EQ(file[19], 255) << "largest value";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[24])), "no name");

    Words array = read_array(name, w, h);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      std::uint32_t p = pixels[i], expected = p;
      std::uint32_t red = p & 0xFF, green = p >> 8 & 0xFF, blue = p >> 16 & 0xFF;
      // The weights add up to 256, so white stays 255. Red 100, green 40 and blue 77 give 15757 >>
      // 8 = 61, and the pixel comes back as 0xFF3D3D3D.
      if (zsize == 1)
        expected = 0xFF000000u | ((79 * red + 156 * green + 21 * blue) >> 8) * 0x010101u;
      // With two channels the reader repeats the first one as a grey and sets alpha to 255; the
      // second does not show in the array.
      if (zsize == 2) expected = 0xFF000000u | red * 0x010101u;
      // Without a stored alpha the reader supplies 255. Four channels match none of these cases
      // and must come back unchanged.
      if (zsize == 3) expected = p | 0xFF000000u;
      ASSERT_EQ(array[i], expected) << "zsize " << zsize << " pixel " << i;
    }
  }
}

// Writes the pixels through the row library: for each picture row from the
// top, its channels in turn, so the row starts are not in y-major order.
void write_with_row_library(const std::string& name, const Words& pixels, int w, int h, int z,
                            unsigned type) {
  orvex::sgi_image* image = orvex::iopen(name.c_str(), "w", type, 3, w, h, z);
  ASSERT_NE(image, nullptr);
  std::vector<std::uint16_t> row(w);
  for (int y = h - 1; y >= 0; --y)
    for (int c = 0; c < z; ++c) {
      for (int x = 0; x < w; ++x)
        row[x] = pixels[static_cast<std::size_t>(y) * w + x] >> (8 * c) & 0xFF;
      ASSERT_EQ(orvex::putrow(image, row.data(), y, c), w);
    }
  // The file has to be closed before the test opens it again by name; a result of 0 means that
  // closing succeeded.
  ASSERT_EQ(orvex::iclose(image), 0);
}

TEST(LongImage, ReadsFilesOfTheRowLibraryInEitherOrderAndStorage) {
  TempDir dir;
  const int w = 123, h = 45;
  Words pixels = test_pixels(w, h);
  std::string name = dir.file("rows.rgb");
  // The 1 joined to the storage kind asks for one byte per channel, the size longimagedata insists
  // on.
  for (unsigned type : {orvex::sgi_run_length | 1, orvex::sgi_verbatim | 1}) {
    write_with_row_library(name, pixels, w, h, 4, type);
    Words array = read_array(name, w, h);
    EXPECT_EQ(Words(array.begin(), array.end() - 5), pixels) << "type " << type;

    // The sizes start at 0, so a call that stored nothing would fail the three checks.
    int x = 0, y = 0, z = 0;
    orvex::sizeofimage3(name.c_str(), &x, &y, &z);
    EXPECT_EQ(x, w);
    EXPECT_EQ(y, h);
    EXPECT_EQ(z, 4);
  }

  // And the row library reads what longstoimage writes.
  ASSERT_EQ(orvex::longstoimage(pixels.data(), w, h, 4, name.c_str()), 1);
  orvex::sgi_image* image = orvex::iopen(name.c_str(), "r");
  ASSERT_NE(image, nullptr);
  std::vector<std::uint16_t> row(w);
  for (int yy = 0; yy < h; ++yy)
    for (int c = 0; c < 4; ++c) {
      ASSERT_EQ(orvex::getrow(image, row.data(), yy, c), w);
      for (int xx = 0; xx < w; ++xx)
        ASSERT_EQ(row[xx], pixels[static_cast<std::size_t>(yy) * w + xx] >> (8 * c) & 0xFF);
    }
  orvex::iclose(image);
}

TEST(LongImage, ImageMagickReadsTheWrittenFile) {
  if (!testing_files::have_imagemagick()) GTEST_SKIP() << "ImageMagick is not installed";
  TempDir dir;
  const int w = 64, h = 40;
  Words pixels = test_pixels(w, h);
  std::string name = dir.file("image.sgi");
  ASSERT_EQ(orvex::longstoimage(pixels.data(), w, h, 3, name.c_str()), 1);
  // The prefixes name the formats outright. Raw rgb output at depth 8 has no header, just three
  // bytes per pixel, hence exactly 64 * 40 * 3 = 7680 bytes.
  ASSERT_TRUE(testing_files::convert({"sgi:" + name, "-depth", "8", "rgb:" + dir.file("out.rgb")}));
  Bytes rgb = testing_files::read_file(dir.file("out.rgb"));
  ASSERT_EQ(rgb.size(), static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // ImageMagick's rows run from the top; the array's from the bottom.
      std::uint32_t p = pixels[static_cast<std::size_t>(h - 1 - y) * w + x];
      const std::uint8_t* q = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
      ASSERT_EQ(q[0] | q[1] << 8 | q[2] << 16, static_cast<int>(p & 0xFFFFFF)) << x << "," << y;
    }
}

TEST(LongImage, DamagedFilesEndTheProgramWithAMessage) {
  TempDir dir;
  const int w = 50, h = 10;
  Words pixels = test_pixels(w, h);
  std::string good = dir.file("good.rgb");
  ASSERT_EQ(orvex::longstoimage(pixels.data(), w, h, 3, good.c_str()), 1);
  Bytes file = testing_files::read_file(good);

  // Works on a copy of the good file, so that each variant carries a single kind of damage and its
  // message can be tied to that.
  auto variant = [&](const char* name, auto change) {
    Bytes bytes = file;
    change(bytes);
    testing_files::write_file(dir.file(name), bytes);
    return dir.file(name);
  };
  // After the 512 header bytes come 30 row starts of 4 bytes (10 rows by 3 channels), then the row
  // lengths. This is the second highest byte of the first length, which grows to more than 8
  // million bytes.
  std::string huge_row = variant("huge_row.rgb", [](Bytes& b) { b[512 + 4 * 30 + 1] = 0x7F; });
  std::string truncated = variant("truncated.rgb", [](Bytes& b) { b.resize(b.size() - 20); });
  std::string long_run = variant("long_run.rgb", [&](Bytes& b) {
    // Both tables take 4 bytes per row and channel, 240 bytes here, so the first packed row begins
    // at 752. Its first byte holds a count in the low seven bits; a clear high bit marks a run.
    std::size_t first_row = 512 + 8 * h * 3;
    b[first_row] = 0x7F;  // a run of 127 in a row of 50
  });
  // Byte 3 holds the bytes per channel.
  std::string wide = variant("wide.rgb", [](Bytes& b) { b[3] = 2; });
  std::string no_magic = variant("no_magic.rgb", [](Bytes& b) { b[1] = 0; });

  // EXPECT_EXIT runs the call in a child process, so the exit ends the child and the test goes on.
  // The text is matched against what the child wrote to stderr.
  EXPECT_EXIT(orvex::longimagedata(huge_row.c_str()), testing::ExitedWithCode(1), "is damaged");
  EXPECT_EXIT(orvex::longimagedata(truncated.c_str()), testing::ExitedWithCode(1), "is damaged");
  EXPECT_EXIT(orvex::longimagedata(long_run.c_str()), testing::ExitedWithCode(1), "is damaged");
  EXPECT_EXIT(orvex::longimagedata(wide.c_str()), testing::ExitedWithCode(1),
              "longimagedata: image must have 1 byte per pix chan");
  EXPECT_EXIT(orvex::longimagedata(no_magic.c_str()), testing::ExitedWithCode(1),
              "longimagedata: bad magic number in image file");
  EXPECT_EXIT(orvex::longimagedata(dir.file("missing").c_str()), testing::ExitedWithCode(1),
              "longimagedata: can't open image file");
  int x, y;
  EXPECT_EXIT(orvex::sizeofimage(dir.file("missing").c_str(), &x, &y), testing::ExitedWithCode(1),
              "sizeofimage: can't open image file");
}

TEST(LongImage, UnwritableOutputIsReportedNotFatal) {
  Words pixels = test_pixels(4, 4);
  // The three failures come at different points: a directory that does not exist, a channel count
  // of 5, and a device that opens normally but refuses the data when it is written. The last one
  // shows that write errors reach the result too.
  EXPECT_EQ(orvex::longstoimage(pixels.data(), 4, 4, 3, "/nonexistent/dir/image.rgb"), 0);
  EXPECT_EQ(orvex::longstoimage(pixels.data(), 4, 4, 5, "/tmp/never-written.rgb"), 0);
  EXPECT_EQ(orvex::longstoimage(pixels.data(), 4, 4, 3, "/dev/full"), 0);
}

}  // namespace

}  // namespace long_image_test
