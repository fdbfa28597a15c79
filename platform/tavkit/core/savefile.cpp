// The temporary is not made by mkstemp, which creates its files readable
// by their owner only: it is opened exclusively under a name of its own
// with 0666, so that the system applies the umask (or a folder's default
// permissions) as it does to any new file.  Reading the umask would mean
// setting it for an instant, and every thread of the process would create
// its files unmasked meanwhile.  A replaced file hands on its permission
// bits, not its set-id bits; a file system that keeps no permissions still
// gets the file.
#include <tav/savefile.h>

#include <tav/director.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file a save at the path replaces: the path itself, or the file its
// symbolic links lead to.  False, with errno set, for a link that leads
// nowhere.
bool savedFile(const std::string& path, std::string& target)
{
    struct stat entry;
    if (lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) {
        target = path;
        return true;
    }
    char* named = realpath(path.c_str(), nullptr);
    if (!named)
        return false;
    target = named;
    std::free(named);
    return true;
}

// A new file beside the target, under the target's name and six random
// letters, open for writing; -1 with errno set when none can be made.
int createBeside(const std::string& target, std::string& temporary)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> letter(0, sizeof letters - 2);
    for (int attempt = 0; attempt < 100; attempt++) {
        std::string name = target + '.';
        for (int i = 0; i < 6; i++)
            name += letters[letter(random)];
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            temporary = name;
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The temporaries of the pending files alive, with the paths they stand for.
std::map<std::string, std::string>& temporaries()
{
    static std::map<std::string, std::string> pending;
    return pending;
}

} // namespace

std::string TavPendingFile::shownName(const std::string& path)
{
    auto found = temporaries().find(path);
    return found == temporaries().end() ? path : found->second;
}

TavPendingFile::TavPendingFile(const char* path) : path_(path ? path : "")
{
    if (path_.empty()) {
        errno = ENOENT;
        return;
    }
    if (!savedFile(path_, target_))
        return;
    struct stat old;
    bool exists = stat(target_.c_str(), &old) == 0;
    // The rename needs only the folder's permission: a file the user may
    // not write would be replaced all the same.  A staged temporary was
    // checked for the file it stands for.
    if (exists && !temporaries().count(target_) && access(target_.c_str(), W_OK) != 0)
        return;
    bool replacing = exists && S_ISREG(old.st_mode);
    fd_ = createBeside(target_, temporary_);
    if (fd_ < 0)
        return;
    if (replacing)
        fchmod(fd_, old.st_mode & 0777);
    temporaries()[temporary_] = shownName(path_);
}

TavPendingFile::~TavPendingFile()
{
    if (!temporary_.empty())
        temporaries().erase(temporary_);
    if (fd_ >= 0)
        ::close(fd_);
    if (!placed_ && !temporary_.empty())
        unlink(temporary_.c_str());
}

bool TavPendingFile::write(const std::string& text)
{
    if (fd_ < 0)
        return false;
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            sound_ = false;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

bool TavPendingFile::close()
{
    if (fd_ < 0)
        return false;
    bool synced = fsync(fd_) == 0;
    bool closed = ::close(fd_) == 0;
    fd_ = -1;
    sound_ = sound_ && synced && closed;
    return sound_;
}

bool TavPendingFile::putInPlace()
{
    if (temporary_.empty() || (fd_ >= 0 && !close()) || !sound_)
        return false;
    placed_ = std::rename(temporary_.c_str(), target_.c_str()) == 0;
    return placed_;
}

int TavSaveFile(const char* path, const std::string& text)
{
    int reason;
    {
        TavPendingFile file(path);
        if (file.write(text) && file.putInPlace())
            return 1;
        reason = errno ? errno : EIO;
    }
    // The report and the temporary's removal must not change the reason
    // the caller shows.
    TavError("## Can't write %s.\n", TavPendingFile::shownName(path ? path : "").c_str());
    errno = reason;
    return 0;
}
