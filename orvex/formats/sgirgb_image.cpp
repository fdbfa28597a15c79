/*
 * Converts between top-down interleaved frames and bottom-up SGI files, one channel row at a time
 * through the shared row buffers. Reading fetches each channel of a row and then joins them;
 * writing splits the row first and then puts out its channels. The library's error handler is
 * replaced for the length of each transfer, and the guard doing so must exist before the image is
 * opened. The writer works on a pending file, which is put in place only when each step has
 * succeeded.
 */
#include <orvex/formats/sgirgb_image.h>

#include <orvex/formats/image_fit.h>
#include <orvex/app/message_log.h>
#include <orvex/formats/pending_file.h>
#include <orvex/formats/row_buffers.h>
#include <orvex/imgproc/sgi_image.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

namespace orvex {

namespace {

int log_library_error(const char* message)
{
    // The message goes through %s so that a percent sign in it is not taken as a format.
    wprint("%s", message);
    return -1;
}

// The library's own handler ends the process on a bad file or a failed write;
// while a frame is moved its errors are logged and fail that frame instead.
class library_errors_fail_the_frame {
public:
    library_errors_fail_the_frame() { i_seterror(log_library_error); }
    ~library_errors_fail_the_frame() { i_seterror(nullptr); }
    library_errors_fail_the_frame(const library_errors_fail_the_frame&) = delete;
    library_errors_fail_the_frame& operator=(const library_errors_fail_the_frame&) = delete;
};

// Indexed by the file's channel number: 0 to 2 are the colours and 3 is alpha.
std::uint16_t* const channel_rows[] = {rbuf, gbuf, bbuf, abuf};

}  // namespace

int read_sgirgb_image(const char* name, unsigned char* buffer, int* width, int* height, int* depth)
{
    library_errors_fail_the_frame errors;
    sgi_image* image = iopen(name, "r");
    if (image == nullptr) {
        // A file that opened but is none, or ends early, has the library's
        // line above this one saying so.
        wprint("Error while reading SGI RGB image: can't open input file %s\n", name);
        return -1;
    }
    *width = image->xsize;
    *height = image->ysize;
    *depth = image->zsize;

    int result = -1;
    // A file of five channels is read as three, since only exactly four are taken as RGBA.
    int stored_depth = image->zsize == 4 ? 4 : 3;
    // getrow fills a shared row, so the width has to be refused before the first call.
    if (image->xsize > row_buffer_length) {
        wprint("sgirgblib: Image cannot be wider than %d pixels\n", row_buffer_length);
    } else if (image->zsize < 3) {
        wprint("sgirgblib: this is not an RGB image file\n");
    } else if (header_size_fits(name, image->xsize, image->ysize, stored_depth)) {
        std::size_t row_bytes = std::size_t(image->xsize) * stored_depth;
        unsigned char* row = buffer;
        result = 0;
        // File rows run from the bottom up, the buffer from the top down.
        for (int y = image->ysize - 1; y >= 0 && result == 0; --y, row += row_bytes) {
            for (int z = 0; z < stored_depth && result == 0; ++z)
                if (getrow(image, channel_rows[z], static_cast<unsigned>(y), static_cast<unsigned>(z)) < 0) {
                    wprint("Error while reading SGI RGB image: bad row %d in %s\n", y, name);
                    result = -1;
                }
            if (result == 0)
                join_rows(row, image->xsize, stored_depth);
        }
    }
    // Refused images come through here too, so each opened image is closed once.
    iclose(image);
    // A refused file keeps reporting its own channel count; after success five stored channels are
    // reported as 3.
    if (result == 0)
        *depth = stored_depth;
    return result;
}

int write_sgirgb_image(const char* name, const unsigned char* buffer, int width, int height, int depth,
                       int alpha_option)
{
    if (width > row_buffer_length) {
        wprint("write_sgirgb_image: Image cannot be wider than %d pixels\n", row_buffer_length);
        return -1;
    }
    if (depth != 3 && depth != 4) {
        wprint("write_sgirgb_image: can't write an image of depth %d, only 3 or 4\n", depth);
        return -1;
    }
    if (!image_fits(name, width, height, depth))
        return -1;

    library_errors_fail_the_frame errors;
    pending_file file(name);
    const int fd = file.duplicate();
    if (fd < 0)
        wprint("iopen: can't open output file %s\n", name);
    sgi_image* image = fd < 0 ? nullptr
                              : fiopen(fd, "w", sgi_run_length | 1, 3, static_cast<unsigned>(width),
                                       static_cast<unsigned>(height), static_cast<unsigned>(depth));
    if (image == nullptr) {
        // When fiopen fails, the duplicated descriptor is still open and is closed here.
        if (fd >= 0)
            close(fd);
        wprint("sgirgblib: can't open output file %s\n", name);
        return -1;
    }
    // With a stride of 3 split_row leaves abuf alone, so these zeros become the alpha of each row.
    std::fill(abuf, abuf + width, 0);
    // The stride describes the buffer and depth the file. At width 100, depth 4 and a non-zero
    // alpha_option, buffer rows lie 300 bytes apart while four channels are written.
    int stride = depth == 4 && alpha_option == 0 ? 4 : 3;
    bool written = true;
    const unsigned char* row = buffer;
    for (int y = height - 1; y >= 0 && written; --y, row += std::size_t(width) * stride) {
        split_row(row, width, stride);
        for (int z = 0; z < depth && written; ++z)
            written = putrow(image, channel_rows[z], static_cast<unsigned>(y), static_cast<unsigned>(z)) == width;
    }
    // iclose comes first so that it runs even after a failed row; the short circuit then keeps an
    // incomplete file from being put in place.
    written = iclose(image) == 0 && written && file.put_in_place();
    if (!written) {
        wprint("write_sgirgb_image: error writing %s: %s\n", name, std::strerror(errno));
        return -1;
    }
    return 0;
}

}  // namespace orvex
