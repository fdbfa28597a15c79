/*
 * Moves a caller-owned pixel buffer to or from disk as one block, with no conversion. Sizes are
 * tested by image_fits before the file is opened, so a refused size leaves the disk untouched. The
 * byte count starts from width widened to size_t, which keeps the product with height and depth
 * from overflowing int.
 */
#include <orvex/formats/raw_image.h>

#include <orvex/formats/byte_stream.h>
#include <orvex/formats/image_fit.h>
#include <orvex/app/message_log.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace orvex {

namespace {

// Reads up to size bytes, across short reads; answers how many arrived.
std::size_t read_fully(int fd, unsigned char* buffer, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        ssize_t got = read(fd, buffer + done, size - done);
        // A read interrupted by a signal is tried again, while end of file or an error ends the
        // loop; the caller notices either one as a short count.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

}  // namespace

int read_raw_image(const char* name, unsigned char* buffer, int width, int height, int depth)
{
    if (!image_fits(name, width, height, depth))
        return -1;
    int fd = open(name, O_RDONLY);
    if (fd < 0) {
        wprint("Can't open %s\n", name);
        return -1;
    }
    std::size_t size = static_cast<std::size_t>(width) * height * depth;
    std::size_t got = read_fully(fd, buffer, size);
    close(fd);
    if (got < size) {
        wprint("Problem reading raw input file %s: not enough data\n", name);
        return -1;
    }
    return 0;
}

int write_raw_image(const char* name, const unsigned char* buffer, int width, int height, int depth)
{
    if (!image_fits(name, width, height, depth))
        return -1;
    byte_writer file;
    if (!file.open(name)) {
        wprint("Can't open %s for writing\n", name);
        return -1;
    }
    // A failed write is noticed at close below, the one place that reports it.
    file.write(buffer, static_cast<std::size_t>(width) * height * depth);
    if (!file.close()) {
        wprint("Problem writing raw input file %s\n", name);
        return -1;
    }
    return 0;
}

}  // namespace orvex
