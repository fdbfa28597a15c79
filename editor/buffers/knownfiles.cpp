// Files are read whole: the editor's panels and scenes are small, and a
// byte-for-byte comparison tells a rewrite that kept the size and the
// time stamp's second apart from no change at all.
#include "editor/buffers/knownfiles.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

// The file's bytes; false, with errno set, when it cannot be read.
bool readBytes(const std::string& file, std::string& bytes)
{
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bytes.clear();
    char block[65536];
    ssize_t n;
    while ((n = ::read(fd, block, sizeof block)) != 0) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        bytes.append(block, std::size_t(n));
    }
    int reason = errno;
    close(fd);
    errno = reason;
    return n == 0;
}

} // namespace

std::string EdtFullPath(const std::string& name)
{
    std::error_code failed;
    std::filesystem::path path = std::filesystem::absolute(name, failed);
    if (!failed)
        path = std::filesystem::weakly_canonical(path, failed);
    return failed ? name : path.string();
}

bool EdtKnownFiles::remember(const std::string& file)
{
    std::string bytes;
    if (!readBytes(file, bytes))
        return false;
    remember(file, std::move(bytes));
    return true;
}

void EdtKnownFiles::remember(const std::string& file, std::string bytes)
{
    held_[EdtFullPath(file)] = std::move(bytes);
}

void EdtKnownFiles::forget(const std::string& file)
{
    held_.erase(EdtFullPath(file));
}

bool EdtKnownFiles::knows(const std::string& file) const
{
    return held_.count(EdtFullPath(file)) != 0;
}

bool EdtKnownFiles::unchanged(const std::string& file) const
{
    std::string now;
    if (!readBytes(file, now))
        return errno == ENOENT || errno == ENOTDIR;
    auto held = held_.find(EdtFullPath(file));
    return held != held_.end() && held->second == now;
}
