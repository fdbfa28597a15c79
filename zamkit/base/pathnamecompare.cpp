// Path names related to one another: equality, wildcard matching, merging
// and the four operations that keep or remove what two paths share.
#include <zamkit/base/pathname.h>

#include <string>

namespace {

// How much of this directory agrees with the start of the other's: the
// agreeing text up to and including its last "/" (npos when it holds none).
std::size_t leadingAgreement(const std::string& mine, const std::string& other)
{
    std::size_t n = 0;
    while (n < mine.size() && n < other.size() && mine[n] == other[n])
        n++;
    std::size_t slash = mine.rfind('/', n == 0 ? 0 : n - 1);
    if (n == 0 || slash == std::string::npos)
        return std::string::npos;
    return slash + 1;
}

enum class Trailing { Empty, Partial, Whole };

// How this directory agrees with the end of the other's.  Whole: this
// directory is relative and all of it ends the other on a component
// boundary.  Partial: the components after `slash`, the leftmost "/" of the
// agreeing text, agree.  Empty: nothing after such a "/" agrees.  Two
// absent directories agree wholly, an absent and a present one not at all.
Trailing trailingAgreement(const std::string& mine, const std::string& other, std::size_t& slash)
{
    if (mine.empty() || other.empty())
        return mine.empty() && other.empty() ? Trailing::Whole : Trailing::Empty;
    std::size_t i = mine.size();
    std::size_t j = other.size();
    while (i > 0 && j > 0 && mine[i - 1] == other[j - 1]) {
        i--;
        j--;
    }
    if (i == 0 && mine[0] != '/' && (j == 0 || other[j - 1] == '/'))
        return Trailing::Whole;
    slash = mine.find('/', i);
    if (slash == std::string::npos || slash == mine.size() - 1)
        return Trailing::Empty;
    return Trailing::Partial;
}

bool exactlyOneAbsent(const std::string& a, const std::string& b)
{
    return a.empty() != b.empty();
}

} // namespace

int ZamPathName::operator==(const ZamPathName& other) const
{
    return device_ == other.device_ && directory_ == other.directory_ &&
           fileName_ == other.fileName_ && extension_ == other.extension_;
}

// "*" followed by c skips to the next c, then agrees literally as far as it
// can before matching the rest; when that fails it scans on from the end of
// the agreeing stretch, not from the next c inside it.
int ZamPathName::matchWildcards(const char* text, const char* pattern)
{
    for (;;) {
        if (!*text && !*pattern)
            return 1;
        if (*pattern == '?') {
            if (!*text)
                return 0;
            text++;
            pattern++;
            continue;
        }
        if (*pattern != '*') {
            if (*pattern != *text)
                return 0;
            text++;
            pattern++;
            continue;
        }
        char next = pattern[1];
        if (!next)
            return 1;
        while (*text && *text != next)
            text++;
        if (!*text)
            return 0;
        const char* t = text;
        const char* p = pattern + 1;
        while (*t && *p && *t == *p) {
            t++;
            p++;
        }
        if (matchWildcards(t, p))
            return 1;
        text = t;
    }
}

int ZamPathName::match(const ZamPathName& pattern) const
{
    // Each text is copied before the next is formatted: base names share a
    // buffer.  Names are case-sensitive, so nothing is lowercased.
    auto pair = [&](auto read) {
        std::string mine = read(*this);
        std::string theirs = read(pattern);
        return matchWildcards(mine.c_str(), theirs.c_str());
    };
    return pair([](const ZamPathName& p) { return std::string(p.getDevice()); }) &&
           pair([](const ZamPathName& p) { return std::string(p.getUnixDirectory()); }) &&
           pair([](const ZamPathName& p) { return std::string(p.getBaseName()); });
}

int ZamPathName::isSubDirectory(const ZamPathName& other) const
{
    if (!fileName_.empty() || !extension_.empty() || !other.fileName_.empty() ||
        !other.extension_.empty())
        return 0;
    if (!device_.empty() && !other.device_.empty() && device_ != other.device_)
        return 0;
    std::string mine = getUnixDirectory();
    return std::string(other.getUnixDirectory()).compare(0, mine.size(), mine) == 0;
}

ZamPathName& ZamPathName::merge(const ZamPathName& other)
{
    if (!other.device_.empty() && device_ != other.device_)
        return *this;
    ZamPathName taken(other);
    addUnixDirectory(taken.getUnixDirectory());
    fileName_ = taken.fileName_;
    extension_ = taken.extension_;
    return *this;
}

ZamPathName& ZamPathName::prepend(const ZamPathName& other)
{
    ZamPathName joined(other);
    joined.merge(*this);
    if (joined != *this) {
        closeDir();
        takeParts(joined);
    }
    return *this;
}

ZamPathName& ZamPathName::getSameLeading(const ZamPathName& other)
{
    if (device_ != other.device_) {
        clearParts();
        return *this;
    }
    auto clearBase = [this] {
        fileName_.clear();
        extension_.clear();
    };
    if (exactlyOneAbsent(directory_, other.directory_)) {
        directory_.clear();
        clearBase();
        return *this;
    }
    std::size_t agreed = leadingAgreement(directory_, other.directory_);
    if (!directory_.empty() && agreed == std::string::npos) {
        directory_.clear();
        clearBase();
    } else if (!directory_.empty() && agreed < directory_.size()) {
        directory_.erase(agreed);
        clearBase();
    } else if (fileName_ != other.fileName_) {
        clearBase();
    } else if (extension_ != other.extension_) {
        extension_.clear();
    }
    return *this;
}

ZamPathName& ZamPathName::getDifferLeading(const ZamPathName& other)
{
    if (device_ != other.device_)
        return *this;
    device_.clear();
    if (exactlyOneAbsent(directory_, other.directory_))
        return *this;
    std::size_t agreed = leadingAgreement(directory_, other.directory_);
    if (!directory_.empty() && agreed == std::string::npos)
        return *this;
    if (!directory_.empty() && agreed < directory_.size()) {
        directory_.erase(0, agreed);
        return *this;
    }
    directory_.clear();
    if (fileName_ != other.fileName_)
        return *this;
    fileName_.clear();
    if (extension_ == other.extension_)
        extension_.clear();
    return *this;
}

ZamPathName& ZamPathName::getSameTrailing(const ZamPathName& other)
{
    if (extension_ != other.extension_) {
        clearParts();
        return *this;
    }
    if (fileName_ != other.fileName_) {
        fileName_.clear();
        device_.clear();
        directory_.clear();
        return *this;
    }
    std::size_t slash = 0;
    switch (trailingAgreement(directory_, other.directory_, slash)) {
    case Trailing::Empty:
        device_.clear();
        directory_.clear();
        break;
    case Trailing::Whole:
        if (device_ != other.device_)
            device_.clear();
        break;
    case Trailing::Partial:
        directory_.erase(0, slash + 1);
        device_.clear();
        break;
    }
    return *this;
}

ZamPathName& ZamPathName::getDifferTrailing(const ZamPathName& other)
{
    if (extension_ != other.extension_)
        return *this;
    extension_.clear();
    if (fileName_ != other.fileName_)
        return *this;
    fileName_.clear();
    std::size_t slash = 0;
    switch (trailingAgreement(directory_, other.directory_, slash)) {
    case Trailing::Empty:
        break;
    case Trailing::Whole:
        directory_.clear();
        if (device_ == other.device_)
            device_.clear();
        break;
    case Trailing::Partial:
        directory_.erase(slash + 1);
        break;
    }
    return *this;
}
