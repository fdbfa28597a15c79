// Buffered byte access to image files for orvex's format readers and writers.
//
// byte_reader remembers whether a read ran past the end of the file, so that a
// decoder can go on byte by byte and look once per row; byte_writer counts
// what it wrote and remembers whether a write failed, so that a writer can
// check once at the end.  Both close their file when they go.  A writer
// writes through a pending file (pending_file.h): the file it replaces is
// replaced only by a whole new one.
#ifndef ORVEX_FORMATS_BYTE_STREAM_H
#define ORVEX_FORMATS_BYTE_STREAM_H

#include <orvex/formats/pending_file.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace orvex {

class byte_reader {
public:
    byte_reader() = default;
    ~byte_reader();
    byte_reader(const byte_reader&) = delete;
    byte_reader& operator=(const byte_reader&) = delete;

    bool open(const char* name);
    void close();

    // The next byte, or -1 at the end of the file.
    int get()
    {
        int c = std::getc(file_);
        if (c == EOF)
            ended_ = true;
        else
            ++consumed_;
        return c;
    }

    // Numbers of two and four bytes; 0 when the file ends within them.
    std::uint16_t be16();
    std::uint32_t be32();
    std::uint16_t le16();

    // Whole blocks: false when fewer than size bytes were there.
    bool read(void* data, std::size_t size);
    bool skip(std::size_t size);
    // Moves to an absolute file offset; false when that is not possible.
    bool seek(long offset);

    // True once any read has run past the end of the file.
    bool ended() const { return ended_; }
    // Bytes read or skipped since the file was opened.
    long consumed() const { return consumed_; }

private:
    std::FILE* file_ = nullptr;
    bool ended_ = false;
    long consumed_ = 0;
    std::vector<char> buffer_;  // the stream's, larger than its default
};

class byte_writer {
public:
    byte_writer() = default;
    ~byte_writer();
    byte_writer(const byte_writer&) = delete;
    byte_writer& operator=(const byte_writer&) = delete;

    // Starts the file that will replace name; false with errno set.
    bool open(const char* name);
    // Puts the file in place when every write and the close itself
    // succeeded; else false with errno saying why, and the old file kept.
    bool close();

    void put8(unsigned value)
    {
        if (std::putc(static_cast<int>(value & 0xFF), file_) == EOF)
            fail();
        ++written_;
    }
    void be16(unsigned value);
    void be32(std::uint32_t value);
    void write(const void* data, std::size_t size);
    void fill(unsigned value, std::size_t size);

    // Moves to an absolute file offset to fill in a field written earlier;
    // the count of bytes written is not changed.
    void seek(long offset);
    long position();

    // Bytes written through this writer since it was opened.
    long written() const { return written_; }
    bool failed() const { return error_ != 0; }

    // The stream, for an encoder that writes to one itself.
    std::FILE* stream() const { return file_; }

private:
    // Keeps the reason of the first failure.
    void fail() { error_ = error_ != 0 ? error_ : errno != 0 ? errno : EIO; }

    std::unique_ptr<pending_file> pending_;
    std::FILE* file_ = nullptr;
    int error_ = 0;
    long written_ = 0;
    std::vector<char> buffer_;  // the stream's, larger than its default
};

}  // namespace orvex

#endif
