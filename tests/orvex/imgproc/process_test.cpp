// The process, memory, clock and progress utilities.
#include <orvex/imgproc/clock.h>
#include <orvex/imgproc/memory.h>
#include <orvex/imgproc/process.h>
#include <orvex/imgproc/progress.h>

#include <gtest/gtest.h>

#include "tests/temporary_folder.h"
#include "tests/waiting.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace process_test {

namespace {

// Follows symbolic links and answers false on any failure of stat, not just for a missing file.
bool exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

TEST(System, ReturnsTheWaitStatusOfTheShell) {
  // A null command asks whether there is a shell; 1 says yes.
  EXPECT_EQ(orvex::system(nullptr), 1);
  // The result is the raw wait status, with the exit code in the second byte: 3 * 256 = 768.
  EXPECT_EQ(orvex::system("exit 3"), 768);
  EXPECT_EQ(orvex::system("true"), 0);
  int status = orvex::system("exec /nonexistent/program");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 127);
}

TEST(RunProgram, PassesNamesAsWordsNeverAsShellText) {
  const TemporaryFolder folder("orvex-process-");
  const std::string dir = folder.file("named");
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  // A name that a shell would read as three commands.
  std::string odd = dir + "/a b;touch injected $(touch substituted)";
  // The name goes to touch as one argument, so spaces, semicolons and the dollar sign become part
  // of the file name.
  EXPECT_EQ(orvex::run_program({"touch", odd}), 0);
  EXPECT_TRUE(exists(odd));
  // The two names are relative because a shell would have created them in the current directory,
  // not in the test folder.
  EXPECT_FALSE(exists("injected"));
  EXPECT_FALSE(exists("substituted"));

  EXPECT_EQ(orvex::run_program({"sh", "-c", "exit 3"}), 768);
  // A program that cannot be started gives exit code 127, as the shell does, whereas an empty list
  // has nothing to run and gives -1.
  int status = orvex::run_program({"/nonexistent/program"});
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 127);
  EXPECT_EQ(orvex::run_program({}), -1);

  orvex::run_program({"rm", "-rf", dir});
  EXPECT_FALSE(exists(dir));
}

TEST(Mymalloc, LimitEndsTheProcessWithItsMessage) {
  EXPECT_EXIT(
      {
        orvex::malloclimit(1000);
        orvex::mymalloc(1001);
      },
      testing::ExitedWithCode(1), "attemt to malloc 1001 bytes max is 1000\n");
  // The limit above was set in the child process, so it must be set again here. A request of
  // exactly the limit is allowed.
  orvex::malloclimit(1000);
  void* block = orvex::mymalloc(1000);
  EXPECT_NE(block, nullptr);
  orvex::myfree(block);
  // The limit holds for the whole process; 0 lifts it for later tests.
  orvex::malloclimit(0);
}

TEST(Mymalloc, TracesWhenAsked) {
  testing::internal::CaptureStderr();
  orvex::mallocnoise(1);
  void* block = orvex::mymalloc(123);
  orvex::mallocnoise(0);
  orvex::myfree(block);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "malloc of 123 bytes\n");
}

TEST(Delay, RoundsToTicksAndIgnoresNegativeTimes) {
  auto start = std::chrono::steady_clock::now();
  orvex::delay(0.026);  // 3 ticks
  auto slept = std::chrono::steady_clock::now() - start;
  // A tick is 10 ms and 2.6 ticks round up to 30 ms. Cutting down to 2 ticks would sleep about 20
  // ms and fail, while 29 leaves a little room for measuring.
  EXPECT_GE(slept, std::chrono::milliseconds(29));
  orvex::delay(-1);
}

TEST(Clock, GettimeStartsAtZeroAndAdvances) {
  // A reading right after the clear stays under two ticks unless the
  // process lost the processor in between, which a busy machine may do at
  // any moment: clear and read again until one pair runs undisturbed.
  float start = 1;
  EXPECT_TRUE(waiting::Until([&] {
    orvex::cleartime();
    start = orvex::gettime();
    return start < 0.02f;
  }));
  EXPECT_GE(start, 0.0f);
  long target = orvex::getltime() + 2;
  // The wait ends when the clock has gone past the target, not when it reaches it.
  EXPECT_GT(orvex::waittill(target), target);
  EXPECT_GE(orvex::gettime(), start + 0.02f);
}

std::string progress_of(std::initializer_list<double> calls) {
  std::FILE* stream = std::tmpfile();
  orvex::tpercentfile(stream);
  for (double percent : calls) orvex::tpercentdone(percent);
  // The library must let go of the stream before it is closed below.
  orvex::tpercentfile(nullptr);
  // The position after the last write is the length of the text; rewinding then allows the same
  // stream to be read.
  std::string text(static_cast<std::size_t>(std::ftell(stream)), '\0');
  std::rewind(stream);
  std::size_t got = std::fread(&text[0], 1, text.size(), stream);
  std::fclose(stream);
  text.resize(got);
  return text;
}

TEST(Progress, DrawsSixtySixDotsBetweenBrackets) {
  // Half of 66 dots is 33. The bar stays open between calls, so the next line goes on with the
  // other 33 and closes it.
  EXPECT_EQ(progress_of({0, 50}), "working: [" + std::string(33, '.'));
  EXPECT_EQ(progress_of({100}), std::string(33, '.') + "]\n");
  EXPECT_EQ(progress_of({50}), "");  // a bar opens only at 1 percent or less
  // The bar is already closed at 99.95, without waiting for a full 100.
  EXPECT_EQ(progress_of({1, 99.95}), "working: [" + std::string(66, '.') + "]\n");
}

}  // namespace

}  // namespace process_test
