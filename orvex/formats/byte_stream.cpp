/*
 * Moves bytes between image files and their callers through C streams with a 64 KB buffer,
 * building multi-byte numbers from single bytes. Reads note a short file in a flag the caller can
 * look at later. Writes go to a duplicate of a pending file's descriptor, and the first error is
 * kept until close() decides whether that file goes into place. An open that succeeded must come
 * before the calls that use the stream.
 */
#include <orvex/formats/byte_stream.h>

#include <unistd.h>

namespace orvex {

namespace {

// A frame is a megabyte or more: the stream's default few kilobytes would
// cost hundreds of system calls a frame.  The buffer is the caller's, kept
// until the stream is closed, since the C library sizes a buffer of its own
// as it likes.
constexpr std::size_t stream_buffer_size = std::size_t(1) << 16;

// The buffer has to be set before any other operation on the stream. A null file passes straight
// through, so callers test only the result.
std::FILE* with_buffer(std::FILE* file, std::vector<char>& buffer)
{
    if (file != nullptr) {
        buffer.resize(stream_buffer_size);
        std::setvbuf(file, buffer.data(), _IOFBF, buffer.size());
    }
    return file;
}

}  // namespace

byte_reader::~byte_reader()
{
    close();
}

bool byte_reader::open(const char* name)
{
    // The old stream must be closed first, as it still uses buffer_.
    close();
    file_ = with_buffer(std::fopen(name, "rb"), buffer_);
    ended_ = false;
    consumed_ = 0;
    return file_ != nullptr;
}

void byte_reader::close()
{
    if (file_ != nullptr)
        std::fclose(file_);
    file_ = nullptr;
}

std::uint16_t byte_reader::be16()
{
    // Two statements fix the order of the reads; within one expression it would be unspecified.
    // Bytes 0x12, 0x34 give 0x1234.
    int high = get();
    int low = get();
    if (low < 0 || high < 0)
        return 0;
    return static_cast<std::uint16_t>(high << 8 | low);
}

std::uint32_t byte_reader::be32()
{
    std::uint32_t high = be16();
    std::uint32_t low = be16();
    return high << 16 | low;
}

std::uint16_t byte_reader::le16()
{
    int low = get();
    int high = get();
    if (low < 0 || high < 0)
        return 0;
    return static_cast<std::uint16_t>(high << 8 | low);
}

bool byte_reader::read(void* data, std::size_t size)
{
    std::size_t got = std::fread(data, 1, size, file_);
    consumed_ += static_cast<long>(got);
    if (got < size)
        ended_ = true;
    return got == size;
}

bool byte_reader::skip(std::size_t size)
{
    // Reading instead of seeking keeps consumed_ right and notices the end of the file, which
    // fseek would pass silently. 1300 bytes go as 512, 512 and 276.
    unsigned char scrap[512];
    while (size > 0) {
        std::size_t part = size < sizeof scrap ? size : sizeof scrap;
        if (!read(scrap, part))
            return false;
        size -= part;
    }
    return true;
}

bool byte_reader::seek(long offset)
{
    if (offset < 0 || std::fseek(file_, offset, SEEK_SET) != 0)
        return false;
    consumed_ = offset;
    return true;
}

byte_writer::~byte_writer()
{
    // Without close() the pending file is never put in place.
    if (file_ != nullptr)
        std::fclose(file_);
}

bool byte_writer::open(const char* name)
{
    if (file_ != nullptr)
        std::fclose(file_);
    file_ = nullptr;
    error_ = 0;
    written_ = 0;
    pending_ = std::make_unique<pending_file>(name);
    const int fd = pending_->duplicate();
    if (fd >= 0)
        file_ = with_buffer(fdopen(fd, "wb"), buffer_);
    if (file_ == nullptr && fd >= 0) {
        // ::close may change errno, which must still tell why fdopen failed.
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return file_ != nullptr;
}

bool byte_writer::close()
{
    if (std::ferror(file_))
        fail();
    // The stream writes its last block only now, so a full disk may show here.
    if (std::fclose(file_) != 0)
        fail();
    file_ = nullptr;
    if (error_ == 0 && !pending_->put_in_place())
        fail();
    pending_.reset();
    // Set last, since dropping the pending file may change errno.
    errno = error_;
    return error_ == 0;
}

void byte_writer::be16(unsigned value)
{
    put8(value >> 8);
    put8(value);
}

void byte_writer::be32(std::uint32_t value)
{
    be16(value >> 16);
    be16(value & 0xFFFF);
}

void byte_writer::write(const void* data, std::size_t size)
{
    if (std::fwrite(data, 1, size, file_) != size)
        fail();
    // Counts the full size even after a failed write; error_ tells the two apart.
    written_ += static_cast<long>(size);
}

void byte_writer::fill(unsigned value, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        put8(value);
}

void byte_writer::seek(long offset)
{
    if (std::fseek(file_, offset, SEEK_SET) != 0)
        fail();
}

long byte_writer::position()
{
    return std::ftell(file_);
}

}  // namespace orvex
