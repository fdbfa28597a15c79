/*
 * Connects a stdio stream to a tape device or a plain file. Given a block size, open() makes a
 * pipe, starts dd with one end as its standard input or output and wraps the other end in the
 * stream; with block 0 it opens the file directly. Broken-pipe signals are ignored for the whole
 * process from a successful start of dd until close(), which closes the stream, waits for the
 * child and puts the saved action back.
 */
#include <orvex/devices/tape_pipe.h>

#include <orvex/app/message_log.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace orvex {

tape_pipe::~tape_pipe()
{
    close();
}

bool tape_pipe::open(const std::string& device, int block, bool writing)
{
    writing_ = writing;
    if (block == 0) {
        stream_ = std::fopen(device.c_str(), writing ? "wb" : "rb");
        return stream_ != nullptr;
    }
    int ends[2];
    // Close-on-exec keeps both original ends out of dd, where only the copy made by adddup2 stays
    // open. A write end left open in a writing dd would keep it from seeing the end of its input.
    if (pipe2(ends, O_CLOEXEC) != 0)
        return false;
    const int ours = writing ? ends[1] : ends[0];
    const int theirs = writing ? ends[0] : ends[1];
    std::vector<std::string> words = {"dd", (writing ? "of=" : "if=") + device,
                                      (writing ? "obs=" : "ibs=") + std::to_string(block)};
    // These pointers reach into the strings of words, so words must stay unchanged until dd has
    // been spawned.
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, theirs, writing ? 0 : 1);
    // dd starts with the default broken-pipe action whatever ours is, so
    // that a reader that stops early ends it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    int error = posix_spawnp(&child_, "dd", &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(theirs);
    if (error != 0) {
        ::close(ours);
        child_ = -1;
        errno = error;
        return false;
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &old_pipe_action_);
    stream_ = fdopen(ours, writing ? "wb" : "rb");
    if (stream_ == nullptr) {
        ::close(ours);
        close();
        return false;
    }
    return true;
}

int tape_pipe::close()
{
    int result = 0;
    // The stream has to be closed before the wait: a writing dd runs until its input ends, so the
    // reverse order would hang.
    if (stream_ != nullptr && std::fclose(stream_) != 0 && writing_)
        result = -1;
    stream_ = nullptr;
    if (child_ > 0) {
        int status = 0;
        while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
        child_ = -1;
        sigaction(SIGPIPE, &old_pipe_action_, nullptr);
        const bool stopped_reading = !writing_ && WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE;
        if (!stopped_reading && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            wprint("dd failed on the tape (status %d).\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            result = -1;
        }
    }
    return result;
}

}  // namespace orvex
