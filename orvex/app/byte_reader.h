// Reads a file front to back through one fixed buffer and hands out runs of
// its bytes, so that image decoders take a whole row or packet at a time.
#ifndef ORVEX_APP_BYTE_READER_H
#define ORVEX_APP_BYTE_READER_H

#include <cstddef>

namespace orvex {

class byte_reader {
public:
    static constexpr std::size_t capacity = 65536;

    explicit byte_reader(const char* name);
    ~byte_reader();
    byte_reader(const byte_reader&) = delete;
    byte_reader& operator=(const byte_reader&) = delete;

    bool is_open() const { return file_ >= 0; }

    // The next count bytes (at most capacity), valid until the next call;
    // null when the file ends first or cannot be read.
    const unsigned char* take(std::size_t count)
    {
        if (end_ - begin_ < count && !fill(count))
            return nullptr;
        const unsigned char* bytes = buffer_ + begin_;
        begin_ += count;
        return bytes;
    }

    // Passes over count bytes; false when the file ends first.
    bool skip(std::size_t count);

private:
    bool fill(std::size_t count);

    int file_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    unsigned char buffer_[capacity];
};

}  // namespace orvex

#endif
