// The temporary comes from mkostemp, which creates it readable by its owner
// only; its owner and group, then its permission bits, are set as the file
// it stands for would have them.  The umask is read by setting it and
// setting it back, which is safe since orvex runs on one thread.  Before a
// file that is there is replaced the temporary is synced, so that a crash
// just after the rename cannot leave an empty file where a whole one was.
#include <orvex/formats/pending_file.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex {

namespace {

// As many links as the system itself follows before it gives up.
constexpr int most_links = 40;

mode_t umask_in_force()
{
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// Gives the new file the owner and group of the one it replaces, as far as
// the process may: only root gives a file away, and a user may still hand it
// to another group of theirs.  When even the group stays the process's
// own, the write goes on all the same, as it would in place.
void keep_owner(int fd, const struct stat& old)
{
    if (fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)fchown(fd, static_cast<uid_t>(-1), old.st_gid);
}

}  // namespace

bool file_reached(const std::string& name, std::string* target)
{
    std::string at = name;
    for (int hop = 0; hop < most_links; ++hop) {
        struct stat about{};
        if (lstat(at.c_str(), &about) != 0 || !S_ISLNK(about.st_mode)) {
            *target = at;
            return true;
        }
        std::error_code error;
        const std::filesystem::path leads_to = std::filesystem::read_symlink(at, error);
        if (error) {
            errno = error.value();
            return false;
        }
        // A relative link is read from the folder that holds it.
        const std::size_t slash = at.rfind('/');
        at = leads_to.is_absolute() || slash == std::string::npos ? leads_to.string()
                                                                  : at.substr(0, slash + 1) + leads_to.string();
    }
    errno = ELOOP;
    return false;
}

pending_file::pending_file(const char* name, mode_t new_mode)
{
    if (name == nullptr || *name == '\0') {
        errno = ENOENT;
        return;
    }
    if (!file_reached(name, &target_))
        return;
    struct stat old{};
    const bool there = stat(target_.c_str(), &old) == 0;
    if (!there && errno != ENOENT)
        return;
    if (there && !S_ISREG(old.st_mode)) {
        fd_ = open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        return;
    }
    // The rename needs only the folder's permission.
    if (there && access(target_.c_str(), W_OK) != 0)
        return;
    std::string pattern = target_ + ".XXXXXX";
    fd_ = mkostemp(&pattern[0], O_CLOEXEC);
    if (fd_ < 0)
        return;
    temporary_ = pattern;
    replacing_ = there;
    if (there)
        keep_owner(fd_, old);
    fchmod(fd_, there ? old.st_mode & 0777 : new_mode & ~umask_in_force());
}

pending_file::~pending_file()
{
    if (fd_ >= 0)
        close(fd_);
    if (!placed_ && !temporary_.empty())
        unlink(temporary_.c_str());
}

int pending_file::duplicate() const
{
    // Without a temporary, errno still says why none was made.
    return fd_ < 0 ? -1 : fcntl(fd_, F_DUPFD_CLOEXEC, 0);
}

bool pending_file::put_in_place()
{
    if (fd_ < 0 || placed_) {
        errno = EBADF;
        return false;
    }
    const bool synced = !replacing_ || fsync(fd_) == 0;
    const int error = errno;
    const bool closed = close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed) {
        if (!synced)
            errno = error;
        return false;
    }
    placed_ = temporary_.empty() || std::rename(temporary_.c_str(), target_.c_str()) == 0;
    return placed_;
}

}  // namespace orvex
