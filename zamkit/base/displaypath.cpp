// The home directory and the search path of a display.  The user path is
// searched before the built-in one; both hold owned ZamPathName
// directories, never an empty one.
#include <zamkit/base/display.h>

#include <zamkit/base/error.h>
#include <zamkit/base/list.h>
#include <zamkit/base/pathname.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

std::optional<std::string>& defaultHome()
{
    static auto* home = new std::optional<std::string>;
    return *home;
}

const char* const fixedHome = "/usr/zerk/zamkit221";
const char* const dataDirectories[] = {"data/zam/", "data/icon/", "data/images/"};

bool hasText(const char* text)
{
    return text && *text;
}

// Destroys a path list and its directories, leaving the field null.
void destroyPath(ZamList*& list)
{
    if (!list)
        return;
    for (ZamLink* cell = list->first(); cell; cell = cell->next)
        delete static_cast<ZamPathName*>(cell->value);
    delete list;
    list = nullptr;
}

// Calls take(element, length) for each element of a ":" list, first to
// last or last to first.  The list is copied first: the text may be a
// formatted value of the shared path buffers.
template <typename Take>
void forEachElement(const char* text, bool backwards, Take take)
{
    const std::string list = text;
    std::vector<std::pair<const char*, int>> elements;
    for (const char* start = list.c_str();;) {
        const char* colon = std::strchr(start, ':');
        const char* end = colon ? colon : start + std::strlen(start);
        elements.emplace_back(start, static_cast<int>(end - start));
        if (!colon)
            break;
        start = colon + 1;
    }
    if (backwards)
        std::reverse(elements.begin(), elements.end());
    for (const auto& [element, length] : elements)
        take(element, length);
}

// A directory of a ":" list; the element's length 0 gives an empty path.
ZamPathName directoryOf(const char* element, int length)
{
    ZamPathName directory;
    directory.setDirName(element, length);
    return directory;
}

// Searches one list of directories for the name; the answer lives in the
// shared value buffer.
const char* searchPathList(const ZamList* list, const ZamPathName& name)
{
    if (!list)
        return nullptr;
    ZamPathName candidate;
    for (ZamLink* cell = list->first(); cell; cell = cell->next) {
        const auto* directory = static_cast<const ZamPathName*>(cell->value);
        // A name on another drive cannot be merged into this directory,
        // which alone would then pass for the file.
        if (*name.getDevice() && std::strcmp(name.getDevice(), directory->getDevice()) != 0)
            continue;
        candidate = *directory;
        candidate.merge(name);
        const char* value = candidate.getValue();
        if (ZamPathName::doesExist(value))
            return value;
    }
    return nullptr;
}

} // namespace

void ZamSetDefaultHome(const char* home)
{
    if (hasText(home))
        defaultHome() = std::string(home);
    else
        defaultHome().reset();
}

const char* ZamGetDefaultHome()
{
    return defaultHome() ? defaultHome()->c_str() : nullptr;
}

// The first home given: the program's default, $ZAMHOME or the resource
// "home", the resource "ZamHome", else the fixed one with a warning.
void ZamDisplay::initHome()
{
    std::string home;
    if (hasText(ZamGetDefaultHome()))
        home = ZamGetDefaultHome();
    else if (const char* value = getEnvOrResource("ZAMHOME", "home", nullptr); hasText(value))
        home = value;
    else if (const char* resource = getResource("ZamHome", nullptr); hasText(resource))
        home = resource;
    else {
        home = fixedHome;
        ZamWarning("Setting Zamkit home to %s\n", fixedHome);
    }
    homePath_ = new ZamPathName;
    homePath_->setDirName(home.c_str());
    home_ = homePath_->getValue();
}

void ZamDisplay::initSearchPath()
{
    setPath(nullptr);
    for (const char* data : dataDirectories) {
        ZamPathName directory(*homePath_);
        directory.merge(ZamPathName(data));
        appendToPath(directory);
    }
    builtinPath_ = userPath_;
    userPath_ = nullptr;

    if (const char* variable = std::getenv("ZAMPATH"))
        setPath(variable);
    if (const char* resource = getResource("ZamPath", nullptr))
        prependToPath(resource);
}

void ZamDisplay::destroySearchPath()
{
    destroyPath(builtinPath_);
    destroyPath(userPath_);
    pathText_.clear();
}

void ZamDisplay::destroyHome()
{
    delete homePath_;
    homePath_ = nullptr;
    home_.clear();
}

void ZamDisplay::emptyUserPath()
{
    destroyPath(userPath_);
    userPath_ = new ZamList;
}

void ZamDisplay::setPath(const ZamPathName& directory)
{
    // Copied first: the directory may be one of the entries about to go.
    ZamPathName* entry = directory.isEmpty() ? nullptr : new ZamPathName(directory);
    emptyUserPath();
    if (entry)
        userPath_->append(entry);
}

void ZamDisplay::setPath(const char* text)
{
    // Copied first: the text may be the answer of getPath, which the
    // emptied path no longer backs.
    const std::string list = text ? text : "";
    emptyUserPath();
    appendToPath(list.c_str());
}

void ZamDisplay::addToPath(const ZamPathName& directory, bool front)
{
    if (directory.isEmpty())
        return;
    if (!userPath_)
        userPath_ = new ZamList;
    userPath_->insert(new ZamPathName(directory), front ? 0 : -1);
}

// Directories added at the front go last to first, so that they keep
// their order.
void ZamDisplay::addToPath(const char* text, bool front)
{
    if (!hasText(text))
        return;
    forEachElement(text, front, [this, front](const char* element, int length) {
        addToPath(directoryOf(element, length), front);
    });
}

void ZamDisplay::appendToPath(const ZamPathName& directory)
{
    addToPath(directory, false);
}

void ZamDisplay::appendToPath(const char* text)
{
    addToPath(text, false);
}

void ZamDisplay::prependToPath(const ZamPathName& directory)
{
    addToPath(directory, true);
}

void ZamDisplay::prependToPath(const char* text)
{
    addToPath(text, true);
}

const char* ZamDisplay::getPath() const
{
    if (!userPath_ || userPath_->isEmpty())
        return nullptr;
    pathText_.clear();
    for (ZamLink* cell = userPath_->first(); cell; cell = cell->next) {
        if (!pathText_.empty())
            pathText_ += ':';
        pathText_ += static_cast<const ZamPathName*>(cell->value)->getValue();
    }
    return pathText_.c_str();
}

const char* ZamDisplay::findInPath(const ZamPathName& name, int) const
{
    if (name.isEmpty())
        return nullptr;
    const char* value = name.getValue();
    if (ZamPathName::doesExist(value))
        return value;
    if (const char* found = searchPathList(userPath_, name))
        return found;
    return searchPathList(builtinPath_, name);
}

const char* ZamDisplay::findInPath(const char* name, int flag) const
{
    if (!name)
        return nullptr;
    return findInPath(ZamPathName(name), flag);
}
