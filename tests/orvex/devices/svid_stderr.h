// Catches what the SCSI/Video library writes to standard error (its traces,
// and the message log when there is no window) and gives it back as text.
#ifndef TESTS_ORVEX_DEVICES_SVID_STDERR_H
#define TESTS_ORVEX_DEVICES_SVID_STDERR_H

#include "temporary_folder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace svid_test {

class stderr_capture {
public:
    stderr_capture()
    {
        name_ = TemporaryName("svid-stderr-");
        file_ = ::mkstemp(name_.data());
        std::fflush(stderr);
        saved_ = ::dup(2);
        ::dup2(file_, 2);
    }
    ~stderr_capture()
    {
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        ::close(file_);
        ::unlink(name_.c_str());
    }
    stderr_capture(const stderr_capture&) = delete;
    stderr_capture& operator=(const stderr_capture&) = delete;

    std::string text() const
    {
        std::fflush(stderr);
        std::ifstream in(name_);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

private:
    int file_ = -1;
    int saved_ = -1;
    std::string name_;
};

// Sets an environment variable for one scope (unset when value is null).
class scoped_env {
public:
    scoped_env(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~scoped_env()
    {
        if (had_)
            ::setenv(name_.c_str(), old_.c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    scoped_env(const scoped_env&) = delete;
    scoped_env& operator=(const scoped_env&) = delete;

private:
    std::string name_;
    std::string old_;
    bool had_ = false;
};

}  // namespace svid_test

#endif
