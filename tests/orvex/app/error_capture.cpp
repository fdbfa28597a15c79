/*
 * Points descriptor 2 at an unlinked temporary file for the object's lifetime and puts the saved
 * one back at the end.
 */
#include "error_capture.h"

#include "temporary_folder.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace orvex_test {

error_capture::error_capture()
{
    std::fflush(stderr);
    std::string name = TemporaryName("orvex_stderr_");
    file_ = mkstemp(name.data());
    unlink(name.c_str());
    saved_ = dup(2);
    dup2(file_, 2);
}

error_capture::~error_capture()
{
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    close(file_);
}

std::string error_capture::text() const
{
    std::fflush(stderr);
    std::string text;
    char block[4096];
    // Descriptor 2 shares its offset with file_, so pread is used: moving that offset would make
    // later messages overwrite earlier ones.
    for (off_t at = 0;;) {
        ssize_t got = pread(file_, block, sizeof block, at);
        if (got <= 0)
            break;
        text.append(block, static_cast<std::size_t>(got));
        at += got;
    }
    return text;
}

}  // namespace orvex_test
