// mkstemp makes its files readable by their owner only, which suits a
// scratch file but not one that is renamed into a user's file: the
// temporary is given its final permissions before anything is written to
// it.  Only the permission bits of the replaced file are carried over, not
// its set-id bits; a file system that keeps no permissions still gets the
// file.
#include <tav/savefile.h>

#include <tav/director.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t savedFileMode(const char* path)
{
    struct stat old;
    if (stat(path, &old) == 0 && S_ISREG(old.st_mode))
        return old.st_mode & 0777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

} // namespace

int TavOpenTemporaryFor(const char* path, std::string& temporary)
{
    temporary = std::string(path) + ".XXXXXX";
    mode_t mode = savedFileMode(path);
    int fd = mkstemp(temporary.data());
    if (fd < 0)
        return -1;
    fchmod(fd, mode);
    return fd;
}

int TavSaveFile(const char* path, const std::string& text)
{
    std::string temporary;
    int fd = TavOpenTemporaryFor(path, temporary);
    bool ok = fd >= 0 && writeAll(fd, text);
    ok = fd >= 0 && close(fd) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path) != 0) {
        if (fd >= 0)
            unlink(temporary.c_str());
        TavError("## Can't write %s.\n", path);
        return 0;
    }
    return 1;
}
