// Helpers for the tests of path names, the search path and data files:
// environment variables and X resources set for a scope, and scratch
// directory trees removed with everything in them.
#ifndef TESTS_ZAMKIT_BASE_DATAFILES_H
#define TESTS_ZAMKIT_BASE_DATAFILES_H

#include "temporary_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace datafiles {

// Sets (or, with null, unsets) an environment variable while it lives.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// A fresh folder of the test's own (temporary_folder.h).  Paths it
// answers have no trailing "/" unless the relative part has one.
class TempTree
{
public:
    std::string path(const std::string& relative = "") const
    {
        return relative.empty() ? root_.path() : root_.file(relative);
    }
    // Writes a file, making its directories, and answers its path.
    std::string write(const std::string& relative, const std::string& contents = "") const
    {
        std::filesystem::path file = path(relative);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << contents;
        return file.string();
    }
    std::string mkdir(const std::string& relative) const
    {
        std::filesystem::create_directories(path(relative));
        return path(relative);
    }

private:
    TemporaryFolder root_{"zamtest-"};
};

// X resources for every display opened while it lives: Xlib reads the
// file named by XENVIRONMENT when a connection first looks one up.
class ScopedResources
{
public:
    explicit ScopedResources(const std::string& lines)
        : file_(tree_.write("resources", lines)), variable_("XENVIRONMENT", file_.c_str())
    {
    }

private:
    TempTree tree_;
    std::string file_;
    ScopedVariable variable_;
};

} // namespace datafiles

#endif
