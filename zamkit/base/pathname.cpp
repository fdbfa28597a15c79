// Path names: the parts, parsing from Unix and DOS text, formatting and
// normalisation.  Comparison and combination are in pathnamecompare.cpp,
// the file system in pathnamefiles.cpp.
//
// Every setter copies its argument before it changes anything, because the
// argument may be a formatted value living in one of the shared buffers.
#include <zamkit/base/pathname.h>

#include <cctype>
#include <cstring>
#include <string>

namespace {

// The two shared buffers of formatted values.  They are made on first use
// and kept for the life of the process, so a value stays readable after the
// path name that formatted it is gone (the search path answers such values).
std::string& firstBuffer()
{
    // The next value formatted into this buffer, by any path name, replaces the text. A caller
    // that needs two values at once must copy the first: two getUnixValue calls in one expression
    // give the same pointer.
    static std::string* buffer = new std::string;
    return *buffer;
}

// Holds DOS directories only, so one of them and a base name, which goes to the first buffer, can
// be read side by side. getDosValue and getDirName may overwrite both.
std::string& secondBuffer()
{
    static std::string* buffer = new std::string;
    return *buffer;
}

// Callers build the text in a local string first, since its pieces may come from the very buffer
// that is replaced here.
const char* keep(std::string& buffer, const std::string& text)
{
    buffer = text;
    return buffer.c_str();
}

// The characters a setter is given: false for a null or empty text or a
// length of 0.
bool given(const char* text, int length, std::string& out)
{
    if (!text || length == 0)
        return false;
    // A negative length means the whole text. Otherwise it is an upper limit, and strnlen needs no
    // terminator within it: "usr/lib" with length 3 gives "usr".
    std::size_t n = length < 0 ? std::strlen(text) : strnlen(text, static_cast<std::size_t>(length));
    if (n == 0)
        return false;
    out.assign(text, n);
    return true;
}

void toSlashes(std::string& text, char from, char to)
{
    for (char& c : text)
        if (c == from)
            c = to;
}

// A leading drive letter and ":"; answers the letter or 0.
char driveOf(const std::string& text)
{
    // The cast to unsigned char is needed because isalpha is undefined for negative values other
    // than EOF.
    if (text.size() >= 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0])))
        return text[0];
    return 0;
}

// Sets a part unless it already holds exactly these characters.
void setPart(std::string& part, const char* text, int length)
{
    // The copy is made before part changes, so text may point into part itself.
    std::string value;
    if (!given(text, length, value))
        part.clear();
    else if (part != value)
        part = value;
}

} // namespace

ZamPathName::ZamPathName() : openDirectory_(nullptr) {}

ZamPathName::ZamPathName(const char* text) : openDirectory_(nullptr)
{
    setValue(text, -1);
}

// Only the parts are copied. The open directory stays with the other path name; shared, it would
// be closed twice.
ZamPathName::ZamPathName(const ZamPathName& other)
    : device_(other.device_), directory_(other.directory_), fileName_(other.fileName_),
      extension_(other.extension_), openDirectory_(nullptr)
{
}

ZamPathName& ZamPathName::operator=(const ZamPathName& other)
{
    // The open directory belongs to the path that is being replaced, so it is given up before the
    // new parts come in.
    if (this != &other) {
        closeDir();
        takeParts(other);
    }
    return *this;
}

ZamPathName::~ZamPathName()
{
    if (openDirectory_)
        closedir(openDirectory_);
}

void ZamPathName::takeParts(const ZamPathName& other)
{
    device_ = other.device_;
    directory_ = other.directory_;
    fileName_ = other.fileName_;
    extension_ = other.extension_;
}

void ZamPathName::clearParts()
{
    device_.clear();
    directory_.clear();
    fileName_.clear();
    extension_.clear();
}

// Reading.

const char* ZamPathName::getDevice() const
{
    return device_.c_str();
}

const char* ZamPathName::getFileName() const
{
    return fileName_.c_str();
}

const char* ZamPathName::getExtension() const
{
    return extension_.c_str();
}

const char* ZamPathName::getUnixDirectory() const
{
    // An empty directory means the current one and reads as "./". Otherwise the pointer is into
    // the member itself and is good only until the directory changes or the path name is gone.
    return directory_.empty() ? "./" : directory_.c_str();
}

const char* ZamPathName::getDosDirectory() const
{
    if (directory_.empty())
        return "./";
    std::string dos = directory_;
    toSlashes(dos, '/', '\\');
    return keep(secondBuffer(), dos);
}

const char* ZamPathName::getDirectory(ZamPathType type) const
{
    return type == ZamDosPath ? getDosDirectory() : getUnixDirectory();
}

const char* ZamPathName::getBaseName() const
{
    // The point is written only with an extension, so an empty file name with the extension
    // "profile" gives ".profile".
    std::string base = fileName_;
    if (!extension_.empty())
        base += "." + extension_;
    return keep(firstBuffer(), base);
}

const char* ZamPathName::getDirName(ZamPathType type) const
{
    if (type != ZamDosPath)
        return getDirectory(ZamUnixPath);
    // The device is put in front with its colon, which device_ does not store. A Unix directory
    // name leaves the device out.
    std::string text = device_;
    if (!device_.empty())
        text += ":";
    text += getDosDirectory();
    return keep(firstBuffer(), text);
}

const char* ZamPathName::getUnixValue() const
{
    std::string text;
    // A bare file name is written without "./", so "a.txt" comes back as it was set; only a path
    // name without any of the three parts reads as "./". The device never appears in a Unix value.
    if (!directory_.empty() || (fileName_.empty() && extension_.empty()))
        text = getUnixDirectory();
    text += fileName_;
    if (!extension_.empty())
        text += "." + extension_;
    return keep(firstBuffer(), text);
}

const char* ZamPathName::getDosValue() const
{
    std::string text = device_;
    if (!device_.empty())
        text += ":";
    if (!directory_.empty() || (fileName_.empty() && extension_.empty()))
        text += getDosDirectory();
    text += fileName_;
    if (!extension_.empty())
        text += "." + extension_;
    return keep(firstBuffer(), text);
}

const char* ZamPathName::getValue(ZamPathType type) const
{
    return type == ZamDosPath ? getDosValue() : getUnixValue();
}

// Each component keeps eight characters; the first point of a component
// leaves room for itself and three more, a separator for itself and eight.
const char* ZamPathName::get83DosValue() const
{
    std::string value = getDosValue();
    // The device and its colon are copied uncut and do not count towards the first component.
    std::size_t start = device_.empty() ? 0 : device_.size() + 1;
    std::string cut = value.substr(0, start);
    int room = 8;
    bool pointSeen = false;
    // Example: C:\longdirectory\filename1.text becomes C:\longdire\filename.tex. Each separator
    // sets room to 9, for itself and eight characters, so "filename" uses it up and the 1 is
    // dropped; the point sets it to 4, for itself and "tex".
    for (std::size_t i = start; i < value.size(); i++) {
        char c = value[i];
        if (c == '\\') {
            room = 9;
            pointSeen = false;
        } else if (c == '.' && !pointSeen) {
            room = 4;
            pointSeen = true;
        }
        if (room > 0) {
            cut += c;
            room--;
        }
    }
    return keep(firstBuffer(), cut);
}

int ZamPathName::isEmpty() const
{
    return device_.empty() && directory_.empty() && fileName_.empty() && extension_.empty();
}

// Setting.

void ZamPathName::setFileName(const char* text, int length)
{
    setPart(fileName_, text, length);
}

void ZamPathName::setExtension(const char* text, int length)
{
    setPart(extension_, text, length);
}

void ZamPathName::setDevice(const char* text, int length)
{
    setPart(device_, text, length);
}

void ZamPathName::setBaseName(const char* text, int length)
{
    // The local copy keeps the text readable while the file name and the extension are set one
    // after the other.
    std::string base;
    if (!given(text, length, base)) {
        fileName_.clear();
        extension_.clear();
        return;
    }
    // The first point divides the name: "archive.tar.gz" gives "archive" and "tar.gz". For
    // ".profile" the point is at 0, so the file name is set with length 0, which clears it, and
    // the extension is "profile".
    std::size_t point = base.find('.');
    // Divided at its point, "." would leave both parts empty and vanish, so "." and ".." are kept
    // whole as the file name.
    if (base == "." || base == ".." || point == std::string::npos) {
        setFileName(base.c_str());
        setExtension(nullptr);
        return;
    }
    setFileName(base.c_str(), static_cast<int>(point));
    setExtension(base.c_str() + point + 1);
}

void ZamPathName::setUnixDirectory(const char* text, int length)
{
    setInternalDir(text, length);
}

void ZamPathName::setDirectory(const char* text, int length)
{
    setInternalDir(text, length);
}

void ZamPathName::setDosDirectory(const char* text, int length)
{
    std::string unix;
    if (!given(text, length, unix)) {
        setInternalDir(nullptr, 0);
        return;
    }
    // Directories are held with "/" whatever their source; only the DOS getters turn them back.
    toSlashes(unix, '\\', '/');
    setInternalDir(unix.c_str(), -1);
}

void ZamPathName::setDirName(const char* text, int length)
{
    std::string unix;
    if (!given(text, length, unix)) {
        device_.clear();
        directory_.clear();
        return;
    }
    toSlashes(unix, '\\', '/');
    // Text without a drive leaves device_ as it was. After "C:" alone nothing is left once the
    // drive is cut off, so the call below clears the directory.
    if (char drive = driveOf(unix)) {
        device_.assign(1, drive);
        unix.erase(0, 2);
    }
    setInternalDir(unix.c_str(), -1);
}

void ZamPathName::addUnixDirectory(const char* text, int length)
{
    std::string added;
    if (!given(text, length, added))
        return;
    // An absolute addition replaces the directory instead of being appended to it.
    if (added[0] == '/') {
        setInternalDir(added.c_str(), -1);
        return;
    }
    // getUnixDirectory ends in "/", so the pieces join directly: "/usr/lib/" and "../bin" make
    // "/usr/lib/../bin", which normalises to "/usr/bin/". The "./" of an empty directory is
    // dropped in the same way.
    std::string joined = getUnixDirectory() + added;
    setInternalDir(joined.c_str(), -1);
}

void ZamPathName::addDirectory(const char* text, int length)
{
    addUnixDirectory(text, length);
}

void ZamPathName::addDosDirectory(const char* text, int length)
{
    std::string unix;
    if (!given(text, length, unix))
        return;
    toSlashes(unix, '\\', '/');
    addUnixDirectory(unix.c_str(), -1);
}

void ZamPathName::setUnixValue(const char* text, int length)
{
    std::string value;
    // The text is copied before the device is cleared, as it may be the device's own characters. A
    // Unix path has no device, so an old one must not survive.
    bool any = given(text, length, value);
    device_.clear();
    setInternalVal(any ? value.c_str() : nullptr, any ? -1 : 0);
}

void ZamPathName::setValue(const char* text, int length)
{
    setUnixValue(text, length);
}

void ZamPathName::setDosValue(const char* text, int length)
{
    std::string unix;
    if (!given(text, length, unix)) {
        setInternalVal(nullptr, 0);
        return;
    }
    toSlashes(unix, '\\', '/');
    // C:\dos\edit.com gives the drive C, and the remaining /dos/edit.com is split into "/dos/",
    // "edit" and "com".
    char drive = driveOf(unix);
    if (drive)
        unix.erase(0, 2);
    if (unix.empty()) {
        // A drive alone ("C:") names that drive: only the other parts go.
        setInternalVal(nullptr, 0);
    } else {
        setInternalVal(unix.c_str(), -1);
    }
    // The device is set last, because setInternalVal clears every part, the device included, when
    // it is given no text.
    if (drive)
        device_.assign(1, drive);
    else
        device_.clear();
}

void ZamPathName::setInternalVal(const char* text, int length)
{
    std::string value;
    if (!given(text, length, value)) {
        clearParts();
        return;
    }
    // Everything up to the last "/" is the directory and the rest the base name. "usr/lib/" is
    // therefore all directory, and both the file name and the extension end up empty.
    std::size_t slash = value.rfind('/');
    if (slash == std::string::npos) {
        directory_.clear();
        setBaseName(value.c_str(), -1);
        return;
    }
    // The slash is included in the length. For "/file" that gives 1 and the directory "/"; with 0
    // the text would count as empty and the root would be lost.
    setInternalDir(value.c_str(), static_cast<int>(slash + 1));
    setBaseName(value.c_str() + slash + 1, -1);
}

// The other directory setters end here, which keeps the rule that directory_ is either empty or
// ends in "/" and has been through normalize. Writing to the member directly would break the
// joining in addUnixDirectory and the formatted values.
void ZamPathName::setInternalDir(const char* text, int length)
{
    std::string directory;
    bool any = given(text, length, directory);
    // The stored text is already normalised, so the same characters need no further work.
    if (any && directory_ == directory)
        return;
    directory_.clear();
    if (!any)
        return;
    if (directory.back() != '/')
        directory += '/';
    directory_ = directory;
    normalize();
}

void ZamPathName::forceAbsolute()
{
    if (!directory_.empty() && directory_[0] == '/')
        return;
    // "lib/" becomes "/lib/". An empty directory gives "/./", which normalize reduces to "/".
    std::string absolute = std::string("/") + getUnixDirectory();
    setInternalDir(absolute.c_str(), -1);
}

void ZamPathName::forceRelative()
{
    if (directory_.empty() || directory_[0] != '/')
        return;
    // "/usr/" becomes "usr/". For "/" nothing remains, and setInternalDir clears the directory.
    std::string relative = directory_.substr(1);
    setInternalDir(relative.c_str(), -1);
}

// One pass from left to right.  `limit` marks the end of the leading ".."
// components that nothing may remove.
void ZamPathName::normalize()
{
    // A reference to the member, not a copy: the result is built in out and assigned only at the
    // end, since the loop still reads from it.
    const std::string& in = directory_;
    std::string out;
    std::size_t limit = 0;
    bool removed = false;
    std::size_t i = 0;
    while (i < in.size()) {
        bool componentStart = i == 0 || in[i - 1] == '/';
        auto endsComponent = [&](std::size_t at) { return at == in.size() || in[at] == '/'; };
        if (componentStart && in[i] == '.' && endsComponent(i + 1)) {
            // Skips the "." together with its slash, or the "." alone at the end of the text.
            i += i + 1 < in.size() ? 2 : 1;
            removed = true;
            continue;
        }
        if (componentStart && in.compare(i, 2, "..") == 0 && endsComponent(i + 2)) {
            // The component written last ends with the "/" at the end of out.
            std::size_t previous = std::string::npos;
            // At least one character and its slash must stand after limit, or there is nothing to
            // take back. In "../../x/" the first ".." puts limit at 3, so the second finds out no
            // longer than that and is kept too.
            if (out.size() > limit + 1) {
                // The search starts before the final slash. For "a/b/../c/" out is "a/b/" here,
                // the slash is found at 1 and start is 2, so "b/" is erased and the result is
                // "a/c/".
                std::size_t slash = out.rfind('/', out.size() - 2);
                std::size_t start = slash == std::string::npos ? 0 : slash + 1;
                // The second test refuses an empty component, the gap between two adjacent
                // slashes.
                if (start >= limit && start < out.size() - 1)
                    previous = start;
            }
            std::size_t next = i + 2 < in.size() ? i + 3 : i + 2;
            if (previous != std::string::npos) {
                out.erase(previous);
                removed = true;
            } else {
                out.append(in, i, next - i);
                // Moving limit behind the kept ".." protects it from a later "..", which would
                // otherwise cancel it and change the meaning of the path.
                limit = out.size();
            }
            i = next;
            continue;
        }
        out += in[i++];
    }
    if (removed && out.size() > 1 && out.back() != '/')
        out += '/';
    // The result may be empty, as for "a/../", and then stands for the current directory.
    directory_ = out;
}

// Changes the text in place and returns the same pointer, so it must not be given a string
// literal. Null is passed back.
char* strlwr(char* text)
{
    if (!text)
        return text;
    for (char* c = text; *c; c++)
        *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return text;
}
