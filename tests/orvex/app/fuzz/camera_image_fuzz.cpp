// Feeds the two camera readers files made from arbitrary bytes.  A camera
// file is a whole frame, a megabyte, far more than a fuzzer's inputs, so an
// input describes the file instead of being it: its first byte, as a signed
// number, is how many bytes the file falls short of (below 0) or runs past
// a frame, and the bytes after it, repeated, fill the file (zeros when
// there are none).  The readers
// must refuse a file shorter than a frame and convert a longer one within
// the buffers.
#include <orvex/formats/camera_image.h>

#include "image_fuzz.h"

#include <algorithm>
#include <vector>

namespace {

// The file the input describes, in file; answers its length.
std::size_t describedFile(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& file)
{
    constexpr std::size_t frame = std::size_t(orvex::camera_size) * orvex::camera_size;
    if (size == 0)
        return 0;
    const std::size_t length = frame + static_cast<std::int8_t>(data[0]);
    file.resize(length);
    const std::uint8_t* fill = data + 1;
    std::size_t filled = std::min(size - 1, length);
    if (filled == 0)
        std::fill(file.begin(), file.end(), 0);
    else
        std::copy_n(fill, filled, file.begin());
    // Doubling what is there fills a megabyte in a few copies.
    for (; filled > 0 && filled < length; filled *= 2)
        std::copy_n(file.begin(), std::min(filled, length - filled), file.begin() + filled);
    return length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static unsigned char* scratch = new unsigned char[orvex::frame_buffer_size];
    static std::vector<std::uint8_t> file;
    const std::size_t length = describedFile(data, size, file);
    const char* name = image_fuzz::as_file(file.data(), length);
    const int side = orvex::camera_size;
    orvex::read_kodak_image(name, image_fuzz::frame(), side, side, 1, scratch);
    orvex::read_pulnix_image(name, image_fuzz::frame(), side, side, 1, scratch);
    return 0;
}
