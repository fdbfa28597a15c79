// The set keeps (member, short name) pairs in an association list, in the
// order added.  Names are plain new[] strings: a member's full name is the
// graphic's own "__zamName" text, which the graphic frees, and its short
// name is the set's.
#include <zamkit/graphics/smartset.h>

#include <zamkit/base/list.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/base/scratch.h>
#include <zamkit/base/textstream.h>
#include <zamkit/graphics/graphic.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/render/geometry.h>

#include <cstring>
#include <string>

// Groups graphics under a set name and keeps each named member's full name in step with it.
// Membership is recorded twice, as an entry in the list and as a property on the graphic that
// points back to its set, and adding, removing and forgetting change both. A name's text moves
// with the member: addObject() turns the graphic's own name into the short name, setName() builds
// the full name from it, and removeObject() hands the short name back. write() and the reading
// constructor are counterparts that exchange a count, a quoted name and member references, but no
// short names.
ZamPropClassInfo* ZamSmartSet::_classinfo = nullptr;

namespace {

// The caller owns the result and frees it with delete[]. The extra byte holds the terminating
// zero, and null stays null.
char* copyText(const char* text)
{
    if (!text)
        return nullptr;
    const std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

char* copyNonEmpty(const char* text)
{
    return text && *text ? copyText(text) : nullptr;
}

} // namespace

ZamSmartSet::ZamSmartSet(const char* name) : _name(copyNonEmpty(name))
{
}

ZamSmartSet::ZamSmartSet(ZamDisplay* display, ZamInputFile& file)
{
    std::istream& in = file.stream();
    unsigned long count = 0;
    if (!(in >> count))
        return;
    in >> std::ws;
    // The name must be quoted even when it is empty. Setting failbit lets the caller see the bad
    // line by testing the stream, as ZamViewInputFile::parseBlock does.
    if (in.peek() != '"') {
        in.setstate(std::ios::failbit);
        return;
    }
    _name = copyNonEmpty(ZamReadString(in));
    for (unsigned long i = 0; i < count && in && !file.failed(); i++) {
        ZamGraphic* member = file.readReference(display);
        if (!member) {
            in.setstate(std::ios::failbit);
            return;
        }
        // A graphic that is already in a set is passed over without an error, so the set can end
        // up smaller than the count: 3 references that name one graphic twice give 2 members.
        addObject(member);
    }
}

ZamSmartSet::ZamSmartSet(const ZamSmartSet& source, const char* name)
    : _name(copyNonEmpty(name && *name ? name : source._name))
{
    for (ZamAListItem* item = source._objects.first(); item; item = item->next) {
        ZamGraphic* copy = static_cast<const ZamGraphic*>(item->key)->copy();
        // The entry has to exist before the name is set, because setName() looks the graphic up in
        // the list and does nothing when it isn't there.
        _objects.append(copy, nullptr);
        setName(copy, copyNonEmpty(static_cast<const char*>(item->value)));
        copy->setProperty(ZamGraphic::_smartSetSymbol, this);
    }
}

ZamSmartSet::~ZamSmartSet()
{
    // Each removal drops the first entry, so the loop starts again from the head instead of
    // following a link out of a removed item.
    while (ZamAListItem* item = _objects.first())
        removeObject(const_cast<ZamGraphic*>(static_cast<const ZamGraphic*>(item->key)), 0);
    delete[] _name;
}

// In a set named "frame" the short name "left" gives "frame#left"; in a set without a name it
// gives "#left". The short name must not be null, and the caller owns the new text.
char* ZamSmartSet::fullName(const char* shortName) const
{
    std::string full = _name ? _name : "";
    if (const char* separator = getNamesSeparator())
        full += separator;
    full += shortName;
    return copyText(full.c_str());
}

void ZamSmartSet::setName(const ZamGraphic* graphic, char* name)
{
    ZamAListItem* item = _objects.first() ? _objects.first()->find(graphic) : nullptr;
    // Pointers are compared, not texts: passing the stored pointer again must not free it and then
    // keep it.
    if (!item || item->value == name)
        return;
    delete[] static_cast<char*>(item->value);
    item->value = name;
    auto* member = const_cast<ZamGraphic*>(graphic);
    delete[] static_cast<char*>(member->getProperty(ZamGraphic::_nameSymbol));
    if (name && *name)
        member->setProperty(ZamGraphic::_nameSymbol, fullName(name));
    else
        member->removeProperty(ZamGraphic::_nameSymbol);
}

void ZamSmartSet::setName(const char* name)
{
    if (!name)
        return;
    // The copy comes before the delete because the argument may be the set's own text, as returned
    // by getName(). The new name must also be in place before the loop, since fullName() reads it.
    char* copy = copyText(name);
    delete[] _name;
    _name = copy;
    for (ZamAListItem* item = _objects.first(); item; item = item->next) {
        const auto* shortName = static_cast<const char*>(item->value);
        if (!shortName || !*shortName)
            continue;
        auto* member = const_cast<ZamGraphic*>(static_cast<const ZamGraphic*>(item->key));
        delete[] static_cast<char*>(member->getProperty(ZamGraphic::_nameSymbol));
        member->setProperty(ZamGraphic::_nameSymbol, fullName(shortName));
    }
}

int ZamSmartSet::addObject(ZamGraphic* graphic)
{
    if (graphic->hasProperty(ZamGraphic::_smartSetSymbol))
        return 0;
    _objects.append(graphic, nullptr);
    if (auto* name = static_cast<char*>(graphic->getProperty(ZamGraphic::_nameSymbol))) {
        // The set takes the text over as the short name.
        graphic->removeProperty(ZamGraphic::_nameSymbol);
        // The property must be gone by now, because setName() frees the text it finds there, and
        // that would be the text just stored as the short name. The list entry must exist already
        // for the same call to find the graphic.
        setName(graphic, name);
    }
    graphic->setProperty(ZamGraphic::_smartSetSymbol, this);
    return 1;
}

int ZamSmartSet::removeObject(ZamGraphic* graphic, int destroy)
{
    if (!hasObject(graphic))
        return 0;
    graphic->removeProperty(ZamGraphic::_smartSetSymbol);
    // The short name is fetched while the entry still exists, and its text is freed only after the
    // graphic has been given it.
    auto* shortName = static_cast<char*>(_objects.get(graphic));
    _objects.remove(graphic);
    if (destroy)
        delete graphic;
    else
        graphic->setName(shortName);
    delete[] shortName;
    return 1;
}

void ZamSmartSet::forget(ZamGraphic* graphic)
{
    if (!hasObject(graphic))
        return;
    graphic->removeProperty(ZamGraphic::_smartSetSymbol);
    // The short name belongs to the set and is reachable only through the entry, so it is freed
    // before the entry goes.
    delete[] static_cast<char*>(_objects.get(graphic));
    _objects.remove(graphic);
}

int ZamSmartSet::hasObject(const ZamGraphic* graphic) const
{
    return _objects.find(graphic);
}

ZamGraphic** ZamSmartSet::getObjects(unsigned long& count) const
{
    // Clearing the count first makes it 0 on both early returns, so a null result with count 0 can
    // also mean that no buffer was available. Below it serves as the index too.
    count = 0;
    const unsigned long n = _objects.length();
    if (n == 0)
        return nullptr;
    void** buffer = ZamAllocPointers(n);
    if (!buffer)
        return nullptr;
    for (ZamAListItem* item = _objects.first(); item; item = item->next)
        buffer[count++] = const_cast<void*>(item->key);
    return reinterpret_cast<ZamGraphic**>(buffer);
}

const char* ZamSmartSet::getName(const ZamGraphic* graphic) const
{
    return static_cast<const char*>(_objects.get(graphic));
}

ZamGraphic* ZamSmartSet::getObject(const char* name) const
{
    if (!name || !*name)
        return nullptr;
    // Members are tried in the order added, and the first match on either name wins, so an earlier
    // member's full name goes before a later one's short name.
    for (ZamAListItem* item = _objects.first(); item; item = item->next) {
        const auto* graphic = static_cast<const ZamGraphic*>(item->key);
        const auto* shortName = static_cast<const char*>(item->value);
        const char* full = graphic->getName();
        if ((shortName && std::strcmp(shortName, name) == 0) ||
            (full && std::strcmp(full, name) == 0))
            return const_cast<ZamGraphic*>(graphic);
    }
    return nullptr;
}

void ZamSmartSet::rename(const ZamList& sets)
{
    if (!_name)
        return;
    // The set itself is not left out of the comparison. If it were in the list already, its own
    // name would count as taken.
    auto taken = [&](const char* name) {
        for (ZamLink* link = sets.first(); link; link = link->next) {
            const char* other = static_cast<const ZamSmartSet*>(link->value)->_name;
            if (other && std::strcmp(other, name) == 0)
                return true;
        }
        return false;
    };
    if (!taken(_name))
        return;
    std::string candidate = _name;
    // Each round derives the next name from the last candidate until no set in the list has it.
    // Only the final one reaches setName(), so the members' full names are rebuilt once.
    do
        candidate = ZamCreateNewName(candidate.c_str());
    while (taken(candidate.c_str()));
    setName(candidate.c_str());
}

void ZamSmartSet::write(ZamOutputFile& file) const
{
    std::ostream& out = file.stream();
    out << _objects.length() << ZamSpc();
    // A missing name is written as two quotes because the reading constructor insists on a quote;
    // it turns the empty text back into no name.
    if (_name)
        ZamWriteString(out, _name);
    else
        out << "\"\"";
    for (ZamAListItem* item = _objects.first(); item; item = item->next)
        file.writeReference(static_cast<const ZamGraphic*>(item->key));
    out << "\n";
}

ZAM_MODULE_INITIALIZER(z221smartset)
{
    // This is a plain ZamPropClassInfo, so the cast to ZamSmartSetClassInfo in
    // ZamViewInputFile::parseBlock doesn't accept it. Sets of the base class are read from lines
    // that begin with their count, not with a class name.
    ZamSmartSet::_classinfo = new ZamPropClassInfo("ZamSmartSet", nullptr);
}
