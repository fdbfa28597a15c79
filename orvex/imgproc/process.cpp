#include <orvex/imgproc/process.h>

#include <cerrno>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace orvex {
namespace {

// Waits for the one child and hands back its wait status; the parent's signal
// handling is left as it is, so an interrupted wait is simply resumed.
int wait_for(pid_t child) {
  int status = 0;
  for (;;) {
    if (waitpid(child, &status, 0) == child) return status;
    if (errno != EINTR) return -1;
  }
}

}  // namespace

int system(const char* command) {
  if (command == nullptr) return 1;
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
    _exit(127);
  }
  return wait_for(child);
}

int run_program(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  // The vector is built before the fork so that the child only calls
  // async-signal-safe functions.
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& word : argv) args.push_back(const_cast<char*>(word.c_str()));
  args.push_back(nullptr);

  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    execvp(args[0], args.data());
    _exit(127);
  }
  return wait_for(child);
}

std::string failure_reason(int status) {
  if (status == -1) return std::string("could not be started: ") + std::strerror(errno);
  if (WIFSIGNALED(status))
    return "was ended by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
  return "exited with status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace orvex
