/*
 * Fills the reader's buffer with plain read calls, repeated until the bytes asked for are there,
 * and skips in steps of at most one buffer.
 */
#include <orvex/app/byte_reader.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace orvex {

byte_reader::byte_reader(const char* name) : file_(open(name, O_RDONLY)) {}

byte_reader::~byte_reader()
{
    if (file_ >= 0)
        close(file_);
}

bool byte_reader::skip(std::size_t count)
{
    while (count > 0) {
        std::size_t step = std::min(count, capacity);
        if (take(step) == nullptr)
            return false;
        count -= step;
    }
    return true;
}

bool byte_reader::fill(std::size_t count)
{
    if (count > capacity || file_ < 0)
        return false;
    // Moving the unread bytes to the front makes room for up to capacity bytes, but invalidates
    // the pointer from the last take().
    std::memmove(buffer_, buffer_ + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    while (end_ < count) {
        ssize_t got = read(file_, buffer_ + end_, capacity - end_);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        end_ += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace orvex
