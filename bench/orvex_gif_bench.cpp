// Frames per second of writing 720 x 486 RGB video frames as 256-colour GIF
// files: median-cut palette, inverse colour map with dither, LZW encoding.
// When ImageMagick and netpbm are installed, the same frames go in the same
// run through ImageMagick's "-colors 256" and netpbm's median cut
// (pnmcolormap 256, then pnmremap), and the PSNR of each result against its
// source is measured with ImageMagick's compare.  Our files carry the
// writer's gamma of 1 / 1.7, which the tool's GIF reader undoes; the PSNR is
// taken after that gamma.
//
//   orvex_gif_bench [frames]        (default 100)
#include <fcntl.h>
#include <orvex/app/gif_image.h>
#include <orvex/imgproc/process.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int width = 720, height = 486;
constexpr int psnr_samples = 10;  // frames compared per method
constexpr const char* convert = "/usr/bin/convert";
constexpr const char* compare = "/usr/bin/compare";
constexpr const char* pnmcolormap = "/usr/bin/pnmcolormap";
constexpr const char* pnmremap = "/usr/bin/pnmremap";

using Frame = std::vector<std::uint8_t>;

// A moving picture: colour ramps, a sharp checker, a soft blob and film
// grain, so that both flat areas and detail reach the quantiser.
Frame make_frame(int n) {
  Frame frame(static_cast<std::size_t>(width) * height * 3);
  std::uint32_t seed = 977u * (n + 1);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      seed = seed * 1103515245u + 12345u;
      int grain = int(seed >> 28) - 8;
      double blob =
          std::exp(-((x - 360 - 3 * n) * (x - 360 - 3 * n) + (y - 240) * (y - 240)) / 9000.0);
      int r = int((x + 2 * n) % width * 255 / width + 60 * blob);
      int g = ((x + n) / 45 + y / 45) % 2 ? 190 : 50;
      int b = int(127.5 + 100 * std::sin(x * 0.021 + n * 0.1) * std::cos(y * 0.033) + 27 * blob);
      std::uint8_t* p = &frame[(static_cast<std::size_t>(y) * width + x) * 3];
      p[0] = static_cast<std::uint8_t>(std::min(255, std::max(0, r + grain)));
      p[1] = static_cast<std::uint8_t>(std::min(255, std::max(0, g + grain)));
      p[2] = static_cast<std::uint8_t>(std::min(255, std::max(0, b + grain)));
    }
  return frame;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool installed(const char* path) { return access(path, X_OK) == 0; }

// Runs a program with its standard output (and, when asked, its error
// stream) going to a file, or to /dev/null; answers the wait status.
int run_to(const std::vector<std::string>& args, const std::string& output,
           bool errors_too = false) {
  std::vector<std::string> words = {"timeout", "600"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = fork();
  if (child == 0) {
    int out =
        open(output.empty() ? "/dev/null" : output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) _exit(126);
    dup2(out, 1);
    if (errors_too) dup2(out, 2);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = -1;
  if (child > 0) waitpid(child, &status, 0);
  return status;
}

std::string read_text(const std::string& name) {
  std::ifstream in(name);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_ppm(std::ofstream& out, const Frame& frame) {
  out << "P6\n" << width << " " << height << "\n255\n";
  out.write(reinterpret_cast<const char*>(frame.data()),
            static_cast<std::streamsize>(frame.size()));
}

// ImageMagick's PSNR of a result against its source; negative on failure.
double psnr(const std::string& source, const std::string& result, const std::string& scratch) {
  run_to({compare, "-metric", "PSNR", source, result, "null:"}, scratch, true);
  std::string text = read_text(scratch);
  return text.empty() ? -1 : std::atof(text.c_str());
}

struct Method {
  const char* name;
  double frames_per_second = -1;
  double psnr_sum = 0;
  int psnr_count = 0;
};

void report(const Method& m) {
  if (m.frames_per_second < 0) {
    std::printf("  %-28s not run\n", m.name);
    return;
  }
  std::printf("  %-28s %8.1f frames/s   PSNR %6.2f dB (mean of %d frames)\n", m.name,
              m.frames_per_second, m.psnr_count > 0 ? m.psnr_sum / m.psnr_count : 0.0,
              m.psnr_count);
}

}  // namespace

int main(int argc, char** argv) {
  int count = argc > 1 ? std::atoi(argv[1]) : 100;
  if (count < 1) count = 1;
  char dir_pattern[] = "/tmp/orvex-gif-bench-XXXXXX";
  const char* made = mkdtemp(dir_pattern);
  if (made == nullptr) return 1;
  const std::string dir = made;
  auto file = [&](const char* stem, int n, const char* ext) {
    char name[64];
    std::snprintf(name, sizeof name, "/%s-%03d.%s", stem, n, ext);
    return dir + name;
  };

  std::vector<Frame> frames;
  std::ofstream all(dir + "/frames.ppm", std::ios::binary);
  for (int i = 0; i < count; ++i) {
    frames.push_back(make_frame(i));
    write_ppm(all, frames.back());
    std::ofstream one(file("source", i, "ppm"), std::ios::binary);
    write_ppm(one, frames.back());
  }
  all.close();
  std::printf("writing %d frames of %dx%d RGB as 256-colour GIF\n", count, width, height);
  const int stride = std::max(1, count / psnr_samples);
  const bool have_magick = installed(convert) && installed(compare);

  // The writer logs a line a frame on the error stream; keep the report clean.
  Method ours{"orvex write_gif_image"};
  {
    int saved = dup(2);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    auto start = std::chrono::steady_clock::now();
    bool failed = false;
    for (int i = 0; i < count; ++i)
      failed |= orvex::write_gif_image(file("ours", i, "gif").c_str(), frames[i].data(), width,
                                       height, 3) != 0;
    double seconds = seconds_since(start);
    dup2(saved, 2);
    close(saved);
    close(null);
    if (failed) std::printf("  the GIF writer failed\n");
    ours.frames_per_second = count / seconds;
  }
  if (have_magick)
    for (int i = 0; i < count; i += stride) {
      // Undo the writer's gamma as the tool's reader does: v^1.7.
      std::string undone = file("ours", i, "ppm");
      run_to({convert, file("ours", i, "gif"), "-gamma", "0.5882353", undone}, "");
      double value = psnr(file("source", i, "ppm"), undone, dir + "/psnr.txt");
      if (value > 0) ours.psnr_sum += value, ++ours.psnr_count;
    }

  Method magick{"ImageMagick -colors 256"};
  if (have_magick) {
    // One process for all frames; the time to read them alone is taken off.
    auto start = std::chrono::steady_clock::now();
    int status = run_to(
        {convert, dir + "/frames.ppm", "-colors", "256", "+adjoin", dir + "/magick-%03d.gif"}, "");
    double total = seconds_since(start);
    start = std::chrono::steady_clock::now();
    run_to({convert, dir + "/frames.ppm", "null:"}, "");
    double reading = seconds_since(start);
    if (status == 0) {
      magick.frames_per_second = count / std::max(total - reading, 1e-6);
      for (int i = 0; i < count; i += stride) {
        double value = psnr(file("source", i, "ppm"), file("magick", i, "gif"), dir + "/psnr.txt");
        if (value > 0) magick.psnr_sum += value, ++magick.psnr_count;
      }
    }
  }

  Method netpbm{"netpbm pnmcolormap+pnmremap"};
  if (installed(pnmcolormap) && installed(pnmremap)) {
    auto start = std::chrono::steady_clock::now();
    bool failed = false;
    for (int i = 0; i < count; ++i) {
      std::string map = dir + "/map.ppm";
      failed |= run_to({pnmcolormap, "-quiet", "256", file("source", i, "ppm")}, map, false) != 0;
      failed |= run_to({pnmremap, "-quiet", "-mapfile=" + map, file("source", i, "ppm")},
                       file("netpbm", i, "ppm")) != 0;
    }
    double seconds = seconds_since(start);
    if (!failed) {
      netpbm.frames_per_second = count / seconds;
      if (have_magick)
        for (int i = 0; i < count; i += stride) {
          double value =
              psnr(file("source", i, "ppm"), file("netpbm", i, "ppm"), dir + "/psnr.txt");
          if (value > 0) netpbm.psnr_sum += value, ++netpbm.psnr_count;
        }
    }
  }

  report(ours);
  report(magick);
  report(netpbm);
  if (!have_magick) std::printf("ImageMagick not installed: no comparison and no PSNR\n");
  orvex::run_program({"rm", "-rf", dir});
  return 0;
}
