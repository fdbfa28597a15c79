// Resampling with filters: tap weights, edge cases of the row machinery, and
// a video frame compared with ImageMagick's Mitchell resize.
#include <orvex/imgproc/zoom.h>

#include "test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zoom_test {

namespace {

using Row = std::vector<std::int16_t>;
using Image = std::vector<Row>;

// Resamples a whole image held in memory.
Image resize(const Image& source, int bnx, int bny, int filter, float blur = 1.0f) {
  Image out(bny, Row(bnx, -999));
  int result = orvex::filterzoom(
      [&](std::int16_t* row, int y) { std::copy(source[y].begin(), source[y].end(), row); },
      [&](std::int16_t* row, int y) { std::copy(row, row + bnx, out[y].begin()); },
      static_cast<int>(source[0].size()), static_cast<int>(source.size()), bnx, bny, filter, blur);
  EXPECT_EQ(result, 0);
  return out;
}

TEST(Zoom, BoxFilterHalvesWithTheExpectedWeights) {
  orvex::izoomdebug = 1;
  testing::internal::CaptureStderr();
  orvex::zoom* job = orvex::newzoom([](std::int16_t*, int) {}, 4, 1, 2, 1, 2, 1.0f);
  std::string trace = testing::internal::GetCapturedStderr();
  orvex::izoomdebug = 0;
  orvex::freezoom(job);
  EXPECT_EQ(trace.substr(0, trace.find('\n', 9) + 1), "makefilt\n| 2048 2032 | 2048 2032 |\n");

  // totw 4080 and halftotw 2040: (0, 255) gives 127 and (255, 0) gives 128.
  EXPECT_EQ(resize({{0, 255, 255, 0}}, 2, 1, 2), Image({{127, 128}}));
}

TEST(Zoom, DoublingDuplicatesSamples) {
  EXPECT_EQ(resize({{10, 200}}, 4, 1, 2), Image({{10, 10, 200, 200}}));
  EXPECT_EQ(resize({{10, 200}, {30, 40}}, 4, 4, 2),
            Image({{10, 10, 200, 200}, {10, 10, 200, 200}, {30, 30, 40, 40}, {30, 30, 40, 40}}));
  // Equal sizes use the magnification branch: one tap each, an identity.
  Image same = {{1, 2, 3}, {4, 5, 6}};
  EXPECT_EQ(resize(same, 3, 2, 2), same);
}

TEST(Zoom, SharpKernelsStayWithinByteRange) {
  Image steps(12, Row(24));
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 24; ++x) steps[y][x] = static_cast<std::int16_t>(((x / 3 + y / 2) % 2) * 255);
  for (int filter : {5, 7, 8})
    for (auto size : {std::pair<int, int>{17, 9}, {50, 30}, {24, 12}}) {
      Image out = resize(steps, size.first, size.second, filter);
      for (const Row& row : out)
        for (std::int16_t v : row) ASSERT_TRUE(v >= 0 && v <= 255) << "filter " << filter << " gave " << v;
    }
  // The same steps through the unclamped Lanczos kernel overshoot: the clamp
  // is what keeps them in range.
  orvex::setfiltertype(8);
  EXPECT_LT(orvex::filterinteg(1.0f, 2.0f, 1.0f), 0.0f) << "Lanczos-3 has a negative lobe";
}

TEST(Zoom, KernelsIntegrateToOne) {
  for (int filter = 2; filter <= 8; ++filter) {
    orvex::setfiltertype(filter);
    EXPECT_NEAR(orvex::filterinteg(-10, 10, 1), 1.0f, 1e-6) << filter;
    // The running sum counts the centre sample in the left half.
    EXPECT_NEAR(orvex::filterinteg(-10, 0, 1), 0.5f, 0.02) << filter;
  }
  EXPECT_FLOAT_EQ(orvex::filt_mitchell(0), 8.0f / 9.0f);
  EXPECT_NEAR(orvex::filt_mitchell(1), 1.0f / 18.0f, 1e-6);
  EXPECT_NEAR(orvex::filt_gaussian(1.5f), 0.0f, 1e-7);
  EXPECT_EQ(orvex::filt_lanczos2(0), 1.0f);
  EXPECT_EQ(orvex::filt_lanczos3(3), 0.0f);
  EXPECT_EQ(orvex::filt_box(0.5f), 0.0f);
  EXPECT_EQ(orvex::filt_box(-0.5f), 1.0f);
}

TEST(Zoom, PointSamplingReadsOnlyTheRowsItNeeds) {
  std::vector<int> read;
  Image source = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
  auto reader = [&](std::int16_t* row, int y) {
    read.push_back(y);
    std::copy(source[y].begin(), source[y].end(), row);
  };
  Image out;
  ASSERT_EQ(orvex::filterzoom(reader, [&](std::int16_t* row, int) { out.push_back(Row(row, row + 2)); }, 2, 4,
                              2, 2, 1, 1.0f),
            0);
  EXPECT_EQ(read, (std::vector<int>{1, 3}));
  EXPECT_EQ(out, Image({{3, 4}, {7, 8}})) << "equal widths copy rows unchanged";

  // Doubling the height reads each source row once.
  read.clear();
  EXPECT_EQ(resize(source, 1, 8, 1).size(), 8u);
  orvex::filterzoom(reader, [](std::int16_t*, int) {}, 2, 4, 3, 8, 1, 1.0f);
  EXPECT_EQ(read, (std::vector<int>{0, 1, 2, 3}));
}

TEST(Zoom, OneRowToOneRowReadsRowZeroOnce) {
  int reads = 0;
  Row result(3);
  orvex::filterzoom(
      [&](std::int16_t* row, int y) {
        ++reads;
        EXPECT_EQ(y, 0);
        row[0] = 30;
        row[1] = 60;
        row[2] = 90;
        row[3] = 120;
      },
      [&](std::int16_t* row, int) { std::copy(row, row + 3, result.begin()); }, 4, 1, 3, 1, 3, 1.0f);
  EXPECT_EQ(reads, 1);
  EXPECT_GT(result[0], 30);
  EXPECT_LT(result[2], 120);
}

int hook_calls = 0;
void count_hook(std::int16_t*, int n) {
  EXPECT_EQ(n, 5);
  ++hook_calls;
}

TEST(Zoom, RowZeroRestartsTheJobAndTheHookSeesEverySourceRow) {
  Image source(6, Row(10));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x) source[y][x] = static_cast<std::int16_t>(20 * y + x);
  int reads = 0;
  orvex::zoom* job = orvex::newzoom(
      [&](std::int16_t* row, int y) {
        ++reads;
        std::copy(source[y].begin(), source[y].end(), row);
      },
      10, 6, 5, 3, 3, 1.0f);
  orvex::zoomxfilt(count_hook);
  Row first(5), again(5), row(5);
  orvex::getzoomrow(job, first.data(), 0);
  orvex::getzoomrow(job, row.data(), 1);
  orvex::getzoomrow(job, again.data(), 0);
  EXPECT_EQ(again, first);
  orvex::getzoomrow(job, row.data(), 1);
  orvex::getzoomrow(job, row.data(), 2);
  orvex::zoomxfilt(nullptr);
  orvex::freezoom(job);
  EXPECT_EQ(hook_calls, reads);
  EXPECT_GE(reads, 6 + 1);
}

TEST(Zoom, EmptySizesAndBadArgumentsFailWithAMessage) {
  auto reader = [](std::int16_t*, int) { FAIL() << "nothing is read"; };
  auto writer = [](std::int16_t*, int) { FAIL() << "nothing is written"; };
  struct Case {
    int anx, any, bnx, bny, filter;
    float blur;
    const char* message;
  } cases[] = {
      {720, 486, 0, 480, 5, 1.0f, "zoom: can't resize 720 x 486 to 0 x 480\n"},
      {720, 486, 640, 0, 1, 1.0f, "zoom: can't resize 720 x 486 to 640 x 0\n"},
      {0, 486, 640, 480, 2, 1.0f, "zoom: can't resize 0 x 486 to 640 x 480\n"},
      {720, 486, 640, 480, 9, 1.0f, "zoom: unknown filter type 9\n"},
      {720, 486, 640, 480, 5, 0.0f, "zoom: blur must be greater than 0, not 0\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(orvex::filterzoom(reader, writer, c.anx, c.any, c.bnx, c.bny, c.filter, c.blur), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
  }
}

TEST(Zoom, TinyBlurStillGivesEverySampleATap) {
  Image out = resize({{0, 100, 200, 50, 25, 75, 125, 175}}, 3, 1, 2, 0.01f);
  for (std::int16_t v : out[0]) EXPECT_TRUE(v >= 0 && v <= 200) << v;
}

// A 720 x 486 RGB frame of smooth shading, hard edges and fine texture.
std::vector<std::uint8_t> video_frame() {
  const int w = 720, h = 486;
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double dx = x - 360.0, dy = y - 243.0;
      bool disc = dx * dx + dy * dy < 150.0 * 150.0;
      int r = disc ? 230 : x * 255 / w;
      int g = (x / 40 + y / 40) % 2 ? 200 : 40;
      int b = static_cast<int>(127.5 + 127.5 * std::sin(x * 0.05) * std::cos(y * 0.07));
      std::uint8_t* p = &frame[(static_cast<std::size_t>(y) * w + x) * 3];
      p[0] = static_cast<std::uint8_t>(r);
      p[1] = static_cast<std::uint8_t>(g);
      p[2] = static_cast<std::uint8_t>(b);
    }
  return frame;
}

// Resizes an interleaved RGB frame one channel at a time, as the engine does.
std::vector<std::uint8_t> resize_frame(const std::vector<std::uint8_t>& frame, int w, int h, int nw, int nh,
                                       int filter) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(nw) * nh * 3);
  for (int c = 0; c < 3; ++c) {
    orvex::filterzoom(
        [&](std::int16_t* row, int y) {
          const std::uint8_t* p = &frame[static_cast<std::size_t>(y) * w * 3 + c];
          for (int x = 0; x < w; ++x) row[x] = p[3 * x];
        },
        [&](std::int16_t* row, int y) {
          std::uint8_t* p = &out[static_cast<std::size_t>(y) * nw * 3 + c];
          for (int x = 0; x < nw; ++x) p[3 * x] = static_cast<std::uint8_t>(row[x]);
        },
        w, h, nw, nh, filter, 1.0f);
  }
  return out;
}

// How close, and why not closer: our weights are the kernel's area over each
// source sample, in 12-bit fixed point, and each of the two passes rounds to
// whole levels; ImageMagick samples the kernel at sample centres and keeps
// floating point between its passes.  On smooth shading (the blue channel)
// that leaves every sample within 2 levels.  Next to a hard edge the
// area-weighted kernel is a little wider, so samples there move by up to about
// a tenth of the step (the steps here are 160 and 190 levels): at most 24
// levels, and under one level on average over the frame.
TEST(Zoom, MitchellVideoFrameIsCloseToImageMagick) {
  if (!testing_files::have_imagemagick()) GTEST_SKIP() << "ImageMagick is not installed";
  testing_files::TempDir dir;
  std::vector<std::uint8_t> frame = video_frame();
  std::string source = dir.file("frame.ppm");
  std::string head = "P6\n720 486\n255\n";
  std::vector<std::uint8_t> ppm(head.begin(), head.end());
  ppm.insert(ppm.end(), frame.begin(), frame.end());
  testing_files::write_file(source, ppm);
  std::string theirs_file = dir.file("theirs.rgb");
  ASSERT_TRUE(testing_files::convert(
      {source, "-filter", "Mitchell", "-resize", "640x480!", "-depth", "8", "rgb:" + theirs_file}));
  std::vector<std::uint8_t> theirs = testing_files::read_file(theirs_file);
  std::vector<std::uint8_t> ours = resize_frame(frame, 720, 486, 640, 480, 5);
  ASSERT_EQ(theirs.size(), ours.size());

  int worst[3] = {0, 0, 0};
  double total = 0;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    int d = std::abs(int(ours[i]) - int(theirs[i]));
    worst[i % 3] = std::max(worst[i % 3], d);
    total += d;
  }
  double mean = total / ours.size();
  std::printf("Mitchell 720x486 -> 640x480 against ImageMagick: mean %.3f, largest %d %d %d (r g b)\n", mean,
              worst[0], worst[1], worst[2]);
  EXPECT_LE(worst[2], 2) << "smooth shading";
  EXPECT_LE(std::max(worst[0], worst[1]), 24) << "hard edges";
  EXPECT_LT(mean, 1.0);
}

}  // namespace

}  // namespace zoom_test
