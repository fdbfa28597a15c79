// Shared by the tests of the image file formats: a frame-buffer-sized image
// store and the messages a call logs.
#ifndef TESTS_ORVEX_APP_IMAGE_FILES_H
#define TESTS_ORVEX_APP_IMAGE_FILES_H

#include <orvex/app/frame_buffers.h>

#include "test_images.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orvex_test {

// A readers' destination as large as a frame buffer, since readers trust it
// to hold any image that fits one.
inline bytes frame_store()
{
    return bytes(orvex::frame_buffer_size, 0xEE);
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
