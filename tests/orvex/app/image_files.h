// Shared by the tests of the image file formats: a frame-buffer-sized image
// store, reproducible pixels and the messages a call logs.
#ifndef TESTS_ORVEX_APP_IMAGE_FILES_H
#define TESTS_ORVEX_APP_IMAGE_FILES_H

#include <orvex/app/frame_buffers.h>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace orvex_test {

using bytes = std::vector<unsigned char>;

// A readers' destination as large as a frame buffer, since readers trust it
// to hold any image that fits one.
inline bytes frame_store()
{
    return bytes(orvex::frame_buffer_size, 0xEE);
}

inline bytes noise(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    bytes b(size);
    for (unsigned char& v : b)
        v = static_cast<unsigned char>(random());
    return b;
}

// The first size bytes of a frame store.
inline bytes head(const bytes& store, std::size_t size)
{
    return bytes(store.begin(), store.begin() + static_cast<long>(size));
}

// Runs call and answers what it logged (the tests run without a window, so
// the log goes to standard error).
inline std::string logged(const std::function<void()>& call)
{
    testing::internal::CaptureStderr();
    call();
    return testing::internal::GetCapturedStderr();
}

}  // namespace orvex_test

#endif
