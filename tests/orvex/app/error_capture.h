// Catches what the code under test writes to standard error, where orvex
// logs when it has no window, and gives it back as text.
#ifndef TESTS_ORVEX_APP_ERROR_CAPTURE_H
#define TESTS_ORVEX_APP_ERROR_CAPTURE_H

#include <string>

namespace orvex_test {

class error_capture {
public:
    error_capture();
    ~error_capture();
    error_capture(const error_capture&) = delete;
    error_capture& operator=(const error_capture&) = delete;

    // Everything written since the capture began.
    std::string text() const;

private:
    int saved_ = -1;
    int file_ = -1;
};

}  // namespace orvex_test

#endif
