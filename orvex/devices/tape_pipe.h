// The tape drive's end of a tape command: a stdio stream through a `dd`
// child started from an argument vector (no shell reads the device name),
// or a plain file.  While a pipe is open a broken pipe shows as a failed
// write rather than a signal that would end the tool; closing waits for
// `dd` and reports its failure.
#ifndef ORVEX_DEVICES_TAPE_PIPE_H
#define ORVEX_DEVICES_TAPE_PIPE_H

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/types.h>

namespace orvex {

class tape_pipe {
public:
    tape_pipe() = default;
    ~tape_pipe();
    tape_pipe(const tape_pipe&) = delete;
    tape_pipe& operator=(const tape_pipe&) = delete;

    // "dd of=DEVICE obs=BLOCK" (writing) or "dd if=DEVICE ibs=BLOCK"
    // (reading), or the file itself when block is 0.  False when neither
    // could be started; errno tells why.
    bool open(const std::string& device, int block, bool writing);

    std::FILE* stream() const { return stream_; }

    // Closes the stream and waits for dd.  0, or -1 when dd failed, or the
    // file could not be flushed; a reader's dd ended by the broken pipe of
    // a reader that stopped early has not failed.
    int close();

private:
    std::FILE* stream_ = nullptr;
    pid_t child_ = -1;
    bool writing_ = false;
    struct sigaction old_pipe_action_ {};
};

}  // namespace orvex

#endif
