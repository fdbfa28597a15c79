// Path names and the file system: the working directory, existence and
// permission tests, and reading the entries of a directory.
#include <zamkit/base/pathname.h>

#include <zamkit/base/display.h>
#include <zamkit/base/error.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A null name and any failure of stat both read as false, so callers cannot tell a missing file
// from an unreachable one.
bool statOf(const char* name, struct stat& info)
{
    return name && stat(name, &info) == 0;
}

} // namespace

void ZamPathName::getCurrentDirectory(char* buffer, unsigned short size, char)
{
    if (!buffer || size == 0)
        return;
    // One character stays free for the "/" added below.
    if (size < 2 || !getcwd(buffer, size - 1u)) {
        buffer[0] = '\0';
        return;
    }
    std::size_t length = std::strlen(buffer);
    // The slash and the terminator need two free places. With size 5 getcwd may fill 4 bytes, so
    // /us becomes /us/ and just fits; the root already ends in a slash and stays as it is.
    if (length < size - 1u && (length == 0 || buffer[length - 1] != '/')) {
        buffer[length] = '/';
        buffer[length + 1] = '\0';
    }
}

void ZamPathName::getCurrentDirectory(char)
{
    // Given a null buffer, getcwd allocates one itself, so it must be freed here once setDirName
    // has parsed it.
    char* directory = getcwd(nullptr, 0);
    if (!directory)
        return;
    setDirName(directory);
    std::free(directory);
}

int ZamPathName::doesExist(const char* name)
{
    struct stat info;
    return statOf(name, info) ? 1 : 0;
}

int ZamPathName::isSystemDirectory() const
{
    struct stat info;
    // stat follows symbolic links, so a link to a directory counts as a directory.
    return statOf(getValue(), info) && S_ISDIR(info.st_mode) ? 1 : 0;
}

int ZamPathName::isWritable(int fatal, const ZamDisplay* display) const
{
    // Copied because getValue formats into a shared buffer and the text is needed again for the
    // message below.
    std::string value = getValue();
    struct stat info;
    bool writable;
    if (statOf(value.c_str(), info)) {
        writable = (info.st_mode & S_IWUSR) != 0;
    } else {
        writable = statOf(getDirName(), info) && S_ISDIR(info.st_mode) &&
                   (info.st_mode & S_IWUSR) != 0;
    }
    if (writable)
        return 1;
    if (display && display->getXDisplay())
        XBell(display->getXDisplay(), 0);
    if (fatal)
        ZamFatalError("## Cannot open %s for writing", value.c_str());
    return 0;
}

int ZamPathName::isExecutable() const
{
    struct stat info;
    return statOf(getValue(), info) && (info.st_mode & S_IXUSR) ? 1 : 0;
}

int ZamPathName::openDir()
{
    closeDir();
    // A path without a directory part reads as "./", so this opens the working directory.
    openDirectory_ = opendir(getDirName());
    return openDirectory_ ? 1 : 0;
}

int ZamPathName::closeDir()
{
    if (!openDirectory_)
        return 1;
    if (closedir(openDirectory_) != 0)
        return 0;
    openDirectory_ = nullptr;
    return 1;
}

int ZamPathName::readDir(ZamPathName& entry)
{
    if (!openDirectory_ || &entry == this)
        return 0;
    struct dirent* next = readdir(openDirectory_);
    if (!next)
        return 0;
    std::string name = next->d_name;
    // Assignment closes a directory open on entry, which is why entry may not be this path itself.
    // The full path is needed first to test what kind of entry it is; only then is the leading
    // directory dropped.
    entry = *this;
    entry.setBaseName(name.c_str());
    if (entry.isSystemDirectory()) {
        entry.setDirectory(name.c_str());
        entry.setBaseName(nullptr);
    } else {
        entry.setDirName(nullptr);
    }
    return 1;
}

void ZamPathName::rewindDir()
{
    if (openDirectory_)
        rewinddir(openDirectory_);
}
