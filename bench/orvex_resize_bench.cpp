// Frames per second of resizing 720 x 486 RGB video frames to 640 x 480 with
// each of the eight filters, one channel at a time as the engine scales.
// Each filter's job is built once and restarted for every channel of every
// frame, so the timed loop allocates nothing.  When ImageMagick is installed
// the same frames go through its Mitchell resize in the same run, and the
// ratio of the two speeds is printed.
//
//   orvex_resize_bench [frames]        (default 60)
#include <orvex/imgproc/process.h>
#include <orvex/imgproc/zoom.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int in_w = 720, in_h = 486, out_w = 640, out_h = 480;
using Frame = std::vector<std::uint8_t>;

Frame make_frame(int n) {
  Frame frame(static_cast<std::size_t>(in_w) * in_h * 3);
  for (int y = 0; y < in_h; ++y)
    for (int x = 0; x < in_w; ++x) {
      std::uint8_t* p = &frame[(static_cast<std::size_t>(y) * in_w + x) * 3];
      p[0] = static_cast<std::uint8_t>((x + 3 * n) * 255 / (in_w + 200));
      p[1] = ((x + n) / 40 + y / 40) % 2 ? 200 : 40;
      p[2] = static_cast<std::uint8_t>(127.5 + 127.5 * std::sin(x * 0.05 + n) * std::cos(y * 0.07));
    }
  return frame;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Frames per second of one filter over all frames.
double resize_rate(const std::vector<Frame>& frames, int filter, Frame& out) {
  const Frame* current = nullptr;
  int channel = 0;
  orvex::zoom* job = orvex::newzoom(
      [&](std::int16_t* row, int y) {
        const std::uint8_t* p = current->data() + static_cast<std::size_t>(y) * in_w * 3 + channel;
        for (int x = 0; x < in_w; ++x) row[x] = p[3 * x];
      },
      in_w, in_h, out_w, out_h, filter, 1.0f);
  std::vector<std::int16_t> row(out_w);
  auto start = std::chrono::steady_clock::now();
  for (const Frame& frame : frames) {
    current = &frame;
    for (channel = 0; channel < 3; ++channel)
      for (int y = 0; y < out_h; ++y) {
        orvex::getzoomrow(job, row.data(), y);
        std::uint8_t* p = out.data() + static_cast<std::size_t>(y) * out_w * 3 + channel;
        for (int x = 0; x < out_w; ++x) p[3 * x] = static_cast<std::uint8_t>(row[x]);
      }
  }
  double rate = frames.size() / seconds_since(start);
  orvex::freezoom(job);
  return rate;
}

// Seconds ImageMagick takes over the frames file with the given operators.
double imagemagick_seconds(const std::string& input, const std::vector<std::string>& operators,
                           const std::string& output) {
  std::vector<std::string> args = {"timeout", "600", "/usr/bin/convert", input};
  args.insert(args.end(), operators.begin(), operators.end());
  args.push_back("rgb:" + output);
  auto start = std::chrono::steady_clock::now();
  int status = orvex::run_program(args);
  double seconds = seconds_since(start);
  return status == 0 ? seconds : -1;
}

}  // namespace

int main(int argc, char** argv) {
  int count = argc > 1 ? std::atoi(argv[1]) : 60;
  if (count < 1) count = 1;
  std::vector<Frame> frames;
  for (int i = 0; i < count; ++i) frames.push_back(make_frame(i));
  Frame out(static_cast<std::size_t>(out_w) * out_h * 3);

  static const char* names[] = {"", "point", "box", "triangle", "quadratic", "Mitchell", "Gaussian",
                                "Lanczos-2", "Lanczos-3"};
  std::printf("resizing %d frames of %dx%d RGB to %dx%d\n", count, in_w, in_h, out_w, out_h);
  double mitchell = 0;
  for (int filter = 1; filter <= 8; ++filter) {
    double rate = resize_rate(frames, filter, out);
    if (filter == 5) mitchell = rate;
    std::printf("  %-10s %8.1f frames/s\n", names[filter], rate);
  }

  if (access("/usr/bin/convert", X_OK) != 0) {
    std::printf("ImageMagick not installed: no comparison\n");
    return 0;
  }
  // All frames in one multi-image PPM, so ImageMagick starts once; a plain
  // conversion of the same file is timed as well and taken off, leaving the
  // resize alone.
  char dir_pattern[] = "/tmp/orvex-bench-XXXXXX";
  const char* dir = mkdtemp(dir_pattern);
  if (dir == nullptr) return 1;
  std::string input = std::string(dir) + "/frames.ppm", output = std::string(dir) + "/out.rgb";
  {
    std::ofstream ppm(input, std::ios::binary);
    for (const Frame& frame : frames) {
      ppm << "P6\n" << in_w << " " << in_h << "\n255\n";
      ppm.write(reinterpret_cast<const char*>(frame.data()), static_cast<std::streamsize>(frame.size()));
    }
  }
  double resize = imagemagick_seconds(input, {"-filter", "Mitchell", "-resize", "640x480!"}, output);
  double plain = imagemagick_seconds(input, {}, output);
  orvex::run_program({"rm", "-rf", dir});
  if (resize < 0 || plain < 0) {
    std::printf("ImageMagick failed: no comparison\n");
    return 1;
  }
  double theirs = count / std::max(resize - plain, 1e-6);
  std::printf("  ImageMagick Mitchell %8.1f frames/s (%.2f s in all, %.2f s of it reading and writing)\n",
              theirs, resize, plain);
  std::printf("  Mitchell ratio, ours / ImageMagick: %.2f\n", mitchell / theirs);
  return 0;
}
