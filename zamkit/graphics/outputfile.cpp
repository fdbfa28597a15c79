// The panel description writer.  The numbers, palette indexes and class
// indexes of one save live in the writer's own tables, filled as the
// objects are searched and numbered and emptied when the save ends, so
// that objects carry nothing of a save afterwards.
#include <zamkit/graphics/outputfile.h>

#include <zamkit/base/alloc.h>
#include <zamkit/base/display.h>
#include <zamkit/base/list.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/palettestream.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/base/textstream.h>
#include <zamkit/graphics/graphic.h>
#include <zamkit/graphics/namedproperty.h>
#include <zamkit/graphics/simplegraphic.h>
#include <zamkit/graphics/smartset.h>

#include <algorithm>

// The table is kept between calls and never shrinks. A call that grows it can move it, so a
// pointer from an earlier call must not be used afterwards.
ZamGraphic** IOAllocPointers(unsigned long n)
{
    static ZamGraphic** table = nullptr;
    static unsigned long capacity = 0;
    if (n <= capacity)
        return table;
    // Capacity starts at the larger of n and 32 and then doubles: a first request for 20 gives
    // room for 32, and a later one for 100 goes through 64 to 128.
    unsigned long grown = capacity ? capacity : std::max(n, 32UL);
    while (grown < n)
        grown *= 2;
    auto** bigger = static_cast<ZamGraphic**>(ZamRealloc(table, grown * sizeof(ZamGraphic*)));
    // The old table and its capacity are left as they were, so a later, smaller request can still
    // be served from them.
    if (!bigger)
        return nullptr;
    table = bigger;
    capacity = grown;
    return table;
}

ZamOutputFile::ZamOutputFile(std::ostream& stream) : stream_(stream)
{
}

ZamOutputFile::~ZamOutputFile() = default;

const char* ZamOutputFile::typeOf() const
{
    return "ZamOutput";
}

ZamGraphic* const* ZamOutputFile::saveObjects(unsigned long count, ZamGraphic* const* objects,
                                              unsigned long& written)
{
    classes_.clear();
    classIndexes_.clear();
    for (unsigned long i = 0; i < count; i++) {
        // Numbering goes through references first, so an object gets its number after those it
        // refers to, cycles apart. An object listed twice keeps its first number and is written
        // once, which can make written smaller than count. The pointers must not be null.
        number(objects[i]);
        asked_.insert(objects[i]);
    }
    // The size is known only once numbering is done. An empty save on a fresh table, or a failed
    // allocation, leaves table null and total 0.
    ZamGraphic** table = IOAllocPointers(numbers_.size());
    const unsigned long total = table ? numbers_.size() : 0;
    // The map has no useful order, but its numbers run from 0 without gaps, so each slot below
    // total is filled exactly once.
    for (const auto& entry : numbers_)
        if (table)
            table[entry.second] = const_cast<ZamGraphic*>(entry.first);
    // The palettes of every object written, those only referred to too.
    writeHeader(total, table);
    stream_ << "ZamObjects" << ZamSpc() << total << "\n";
    for (unsigned long i = 0; i < total; i++) {
        writeObject(table[i]);
        stream_ << "\n";
    }
    // Smart sets and the derived writers' blocks look up object numbers, so both come before the
    // tables are cleared.
    writeSmartSets(count, objects);
    saveMoreInfo(count, objects);
    numbers_.clear();
    asked_.clear();
    palettes_.clear();
    paletteIndexes_.clear();
    written = total;
    stream_.flush();
    return table;
}

void ZamOutputFile::saveMoreInfo(unsigned long, ZamGraphic* const*)
{
}

void ZamOutputFile::writeSmartSets(unsigned long count, ZamGraphic* const* objects)
{
    std::vector<const ZamSmartSet*> sets;
    for (unsigned long i = 0; i < count; i++) {
        // Several objects may share one set, hence the search for it among those already
        // collected.
        auto* set = static_cast<const ZamSmartSet*>(
            objects[i]->getProperty(ZamGraphic::_smartSetSymbol));
        if (!set || std::find(sets.begin(), sets.end(), set) != sets.end())
            continue;
        // A set is written whole or not at all.
        unsigned long members = 0;
        ZamGraphic** shared = set->getObjects(members);
        bool saved = true;
        // The test is against the numbered objects, not those asked for: a member that is in the
        // save just because another object refers to it counts as written.
        for (unsigned long m = 0; m < members && saved; m++)
            saved = numbers_.count(shared[m]) != 0;
        if (saved)
            sets.push_back(set);
    }
    if (sets.empty())
        return;
    stream_ << "SmartSets" << ZamSpc() << sets.size() << "\n";
    for (const ZamSmartSet* set : sets) {
        const ZamClassInfo* record = set->getClassInfo();
        // The class name is put in front for classes derived from ZamSmartSet; a plain set starts
        // directly with its own fields.
        if (record && record != ZamSmartSet::_classinfo)
            stream_ << record->getName() << ZamSpc();
        set->write(*this);
    }
}

// Gives a graphic its number after a depth-first walk of its references. With A and B referring to
// each other and A asked for first, A is marked, B is marked, the way back to A stops, B becomes 0
// and A becomes 1.
void ZamOutputFile::number(const ZamGraphic* graphic)
{
    // A graphic already numbered, or one whose references lead back to it.
    if (numbers_.count(graphic) || !numbering_.insert(graphic).second)
        return;
    const_cast<ZamGraphic*>(graphic)->applyReferences(
        [](ZamGraphic* referred, void* writer) {
            static_cast<ZamOutputFile*>(writer)->number(referred);
        },
        this);
    numbering_.erase(graphic);
    // The size is read before operator[] inserts the key, so the first object gets 0 and not 1.
    const unsigned long next = numbers_.size();
    numbers_[graphic] = next;
}

void ZamOutputFile::writeHeader(unsigned long count, ZamGraphic* const* objects)
{
    ZamSetLocaleC(1);
    // The version is held in hundredths: 250 would be written as 2.5.
    stream_ << "// Zam Version: " << ZamGetVersion() / 100.0 << "\n"
            << "// File generated: " << ZamDate() << "\n"
            << "// Creator class: " << typeOf() << "\n";
    ZamSetLocaleC(0);
    // This pass fills both the palette and the class tables, so it has to precede the two blocks
    // below, which begin with the tables' sizes.
    for (unsigned long i = 0; i < count; i++)
        searchPalettes(objects[i]);
    if (classIndexMode_) {
        stream_ << "GraphicClasses" << ZamSpc() << classes_.size() << "\n";
        for (const ZamClassInfo* record : classes_)
            stream_ << record->getName() << "\n";
    }
    stream_ << "Palettes" << ZamSpc() << palettes_.size() << "\n";
    for (unsigned long i = 0; i < palettes_.size(); i++) {
        const char* name = palettes_[i]->getName();
        // The name is optional in the line; an unnamed palette starts with its index.
        if (name && *name) {
            ZamWriteString(stream_, name);
            stream_ << ZamSpc();
        }
        stream_ << i << ZamSpc() << palettes_[i];
    }
}

// Collects the class and palette of a graphic and, through apply, of its members at any depth.
// Composites write their members with operator<<, which needs those indexes too.
void ZamOutputFile::searchPalettes(const ZamGraphic* graphic)
{
    const ZamClassInfo* record = graphic->getClassInfo();
    if (classIndexMode_ && !classIndexes_.count(record)) {
        // The index is the position the record is about to take in classes_, so the order of the
        // block and the numbers agree. The palettes below follow the same rule.
        classIndexes_[record] = classes_.size();
        classes_.push_back(record);
    }
    if (auto* simple = dynamic_cast<const ZamSimpleGraphic*>(graphic)) {
        const ZamPalette* palette = simple->getPalette();
        if (palette && !paletteIndexes_.count(palette)) {
            paletteIndexes_[palette] = palettes_.size();
            palettes_.push_back(palette);
        }
    }
    const_cast<ZamGraphic*>(graphic)->apply(
        [](ZamGraphic* member, void* writer) {
            static_cast<ZamOutputFile*>(writer)->searchPalettes(member);
        },
        this);
}

void ZamOutputFile::writeObject(const ZamGraphic* graphic)
{
    writeObjectBlock(graphic);
}

void ZamOutputFile::writeObjectBlock(const ZamGraphic* graphic)
{
    // An object present merely because another refers to it is marked with -1, though it still has
    // a number, which is its place in the ZamObjects block.
    stream_ << "{" << ZamSpc() << (asked_.count(graphic) ? getObjectIndex(graphic) : -1)
            << ZamSpc();
    if (const ZamList* named = graphic->getNamedProperties()) {
        stream_ << "P" << named->length() << "\n";
        for (ZamLink* link = named->first(); link; link = link->next) {
            auto* property = static_cast<const ZamNamedProperty*>(link->value);
            stream_ << property->getClassInfo()->getName() << ZamSpc() << property->getName()
                    << ZamSpc();
            property->write(*this);
            stream_ << "\n";
        }
    }
    *this << graphic;
    stream_ << "}";
}

// Composites come back here from their write() for each member, so a member has neither braces nor
// object index of its own.
ZamOutputFile& ZamOutputFile::operator<<(const ZamGraphic* graphic)
{
    auto* simple = dynamic_cast<const ZamSimpleGraphic*>(graphic);
    // A graphic that is not a ZamSimpleGraphic has no palette to look up and writes 0, which is
    // also the index of the first palette.
    stream_ << (simple ? getPaletteIndex(simple->getPalette()) : 0) << ZamSpc();
    const ZamClassInfo* record = graphic->getClassInfo();
    // The index exists because searchPalettes met this class in the header pass; the mode must
    // therefore stay the same throughout a save.
    if (classIndexMode_)
        stream_ << classIndexes_[record];
    else
        stream_ << record->getName();
    stream_ << ZamSpc();
    graphic->write(*this);
    stream_ << ZamSpc();
    return *this;
}

ZamOutputFile& ZamOutputFile::writeReference(const ZamGraphic* graphic)
{
    const long index = getObjectIndex(graphic);
    stream_ << ZamSpc() << (index < 0 ? 0 : index);
    return *this;
}

// Answers 0 for a null palette or one the header pass did not meet, so the field is always a
// number.
unsigned long ZamOutputFile::getPaletteIndex(const ZamPalette* palette) const
{
    auto found = paletteIndexes_.find(palette);
    return found == paletteIndexes_.end() ? 0 : found->second;
}

long ZamOutputFile::getObjectIndex(const ZamGraphic* graphic) const
{
    auto found = numbers_.find(graphic);
    return found == numbers_.end() ? -1 : static_cast<long>(found->second);
}
