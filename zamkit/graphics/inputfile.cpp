// The panel description reader.  A description is read word by word with
// the stream's own number extraction; words and skipped lines are bounded
// by the word limit of the format (255 characters), so no input can make
// the reader hold more than one such word.  Counts declared by the text
// only bound the loops: tables grow with what was really read, so a huge
// count costs nothing until its lines are there.
//
// Every fatal error goes through fail(), which gives the message and marks
// the read as failed; each step then answers 0 or null and the read stops,
// keeping what was read before.
#include <zamkit/graphics/inputfile.h>

#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/palettestream.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/base/symbol.h>
#include <zamkit/base/textstream.h>
#include <zamkit/graphics/graphic.h>
#include <zamkit/graphics/namedproperty.h>

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The longest word or line of the format.
constexpr std::size_t wordLimit = 255;

using Traits = std::char_traits<char>;

// Takes the int of peek() as it is. The end-of-input value matches none of the four characters, so
// every loop that skips blanks with this test also stops at the end of the input.
bool isBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A text shorter than the prefix compares unequal, so "/" does not begin with "//" and no length
// check is needed first.
bool beginsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

} // namespace

ZamInputFile::ZamInputFile(std::istream& stream) : stream_(stream)
{
}

ZamInputFile::~ZamInputFile()
{
    // Derived readers may call readPalette themselves, outside readObjects, so locks can still be
    // held when the reader goes away.
    releasePalettes();
}

void ZamInputFile::fail(const char* step, const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    // A longer message is cut to 511 characters and still ends with a null.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ZamFatalError("%s::%s: %s", typeOf(), step, text);
    failed_ = 1;
}

// Words, lines and numbers.

int ZamInputFile::readWord()
{
    word_.clear();
    // The blank that ends a word is left in the stream: the next call skips it here, and readLine
    // can still see a line end that follows the word directly.
    while (isBlank(stream_.peek()))
        stream_.get();
    for (;;) {
        const int c = stream_.peek();
        if (c == Traits::eof() || isBlank(c))
            break;
        // Tested only once another non-blank character is waiting, so a word of exactly 255
        // characters is accepted and the 256th gives -1, with the first 255 kept in word_.
        if (word_.size() == wordLimit)
            return -1;
        word_ += static_cast<char>(stream_.get());
    }
    if (word_.empty()) {
        // Reaching the end through peek() sets only eofbit, which leaves the stream testing true.
        // The failbit makes the !stream_ tests of the callers see that nothing more can be read.
        stream_.setstate(std::ios::failbit);
        return 0;
    }
    return 1;
}

// Answers 0 in two cases: for a word too long, already reported, and for the end of the input, not
// reported. That is why callers look at failed_ before they give their own EOF message.
int ZamInputFile::readWord(const char* step)
{
    const int read = readWord();
    if (read < 0)
        fail(step, "Word longer than %zu characters: %.20s...", wordLimit, word_.c_str());
    return read > 0;
}

int ZamInputFile::readLine()
{
    // word_ is not cleared first: it holds the word just read, and the rest of the line is added
    // to it. After "//", the rest " Zam Version: 4.5" makes the whole line again, which the prefix
    // tests of readHeader rely on.
    bool tooLong = false;
    for (int c = stream_.get(); c != Traits::eof() && c != '\n'; c = stream_.get()) {
        if (word_.size() < wordLimit)
            word_ += static_cast<char>(c);
        else
            tooLong = true;
    }
    // In a text with CR LF line ends the CR would otherwise become the last character of the
    // creator or the date.
    if (!word_.empty() && word_.back() == '\r')
        word_.pop_back();
    // The loop has consumed the line up to its end by now, so the caller can go on with the next
    // line.
    if (tooLong)
        word_.clear();
    return !tooLong;
}

int ZamInputFile::readNumber(const char* step, long& value)
{
    if (stream_ >> value)
        return 1;
    // A failed stream makes each later extraction fail too. Only the first failure gets a message,
    // and one already given by a class's reader is not followed by a vaguer one.
    if (!failed_)
        fail(step, stream_.eof() ? "EOF unexpected" : "Number expected");
    return 0;
}

// The whole read.

void ZamInputFile::reset(ZamDisplay* display)
{
    releasePalettes();
    display_ = display;
    paletteCount_ = 0;
    objectCount_ = 0;
    // Drops the pointers only. The objects of an earlier read belong to its caller and must not be
    // deleted here.
    objects_.clear();
    objectsRead_ = 0;
    classes_.clear();
    classNumbers_ = 0;
    creator_.clear();
    version_ = 0;
    failed_ = 0;
    word_.clear();
}

void ZamInputFile::releasePalettes()
{
    for (auto& entry : palettes_)
        entry.second->unLock();
    // Emptying the map makes a further call harmless, as when readObjects has released the
    // palettes and the destructor calls this again.
    palettes_.clear();
}

ZamGraphic* const* ZamInputFile::readObjects(ZamDisplay* display, unsigned long& count)
{
    reset(display);
    // The header can only tell that it is over by reading the first word that is no comment. That
    // word is the first block's keyword, so the first block is parsed from word_ and the later
    // ones through readBlock.
    if (readHeader(display) && parseBlock(word_.c_str()))
        while (readBlock())
            ;
    // Set on failure too, so that the caller learns how many objects it has to take over.
    count = objects_.size();
    // Must wait until all blocks are read, because readNext hands these palettes to the objects by
    // index.
    releasePalettes();
    return objects_.data();
}

int ZamInputFile::readHeader(ZamDisplay*)
{
    // Marks a header without a version line; the check after the loop refuses it together with the
    // versions that make no sense.
    constexpr double unset = 999.99;
    double version = unset;
    std::string date;
    bool haveCreator = false;
    // atof takes its decimal point from the locale. Leave the loop with break, not return, so that
    // the matching call after it is reached.
    ZamSetLocaleC(1);
    for (;;) {
        const int read = readWord();
        // A word that is too long but begins with "//" is not an error: it goes on to readLine,
        // which skips the whole line.
        if (read == 0 || !beginsWith(word_, "//")) {
            if (read < 0)
                fail("readHeader", "Word longer than %zu characters: %.20s...", wordLimit,
                     word_.c_str());
            break;
        }
        if (!readLine())
            continue;
        const std::string& line = word_;
        if (beginsWith(line, "// Zam Version: ")) {
            version = std::atof(line.c_str() + std::strlen("// Zam Version: "));
        } else if (beginsWith(line, "// File generated: ")) {
            date = line.substr(std::strlen("// File generated: "));
        } else if (!haveCreator && beginsWith(line, "// Creator class: ")) {
            creator_ = line.substr(std::strlen("// Creator class: "));
            haveCreator = true;
        } else if (!haveCreator && line.size() > 4 && line[3] == ' ') {
            // Accepts a comment with any one character after the slashes, then a space: "//X
            // Editor" gives the creator "Editor". Only the first creator found counts, so later
            // lines of this shape go to commentRead.
            creator_ = line.substr(4);
            haveCreator = true;
        } else {
            commentRead(line.c_str() + 2);
        }
    }
    ZamSetLocaleC(0);
    if (failed_)
        return 0;
    // atof answers 0 for text that is no number and accepts "inf" and "nan", hence the tests for
    // zero and for a finite value. The stream has failed here if the input ended before any block
    // keyword.
    if (!stream_ || !haveCreator || !std::isfinite(version) || version == 0 ||
        version == unset) {
        fail("readHeader", "Not an Zamkit data file");
        return 0;
    }
    version_ = version;
    // Called before the version is compared, so a derived reader hears of the header even when the
    // file is then refused.
    headerRead(version, date.c_str(), creator_.c_str());
    // ZamGetVersion is compared in hundredths: a file of version 4.5 counts as 450 and passes when
    // the library's number is 450 or more. Further decimals are cut off, so 4.259 counts as 425.
    if (std::trunc(version * 100) > ZamGetVersion()) {
        fail("readHeader", "Zamkit versions do not match");
        return 0;
    }
    return 1;
}

int ZamInputFile::readBlock()
{
    if (failed_ || !stream_)
        return 0;
    const int read = readWord();
    // The input ending between two blocks is the normal end of a read, so failed_ stays as it is.
    if (read == 0)
        return 0;
    // Must come before the comment test, which would take this word for a comment. The parseBlock
    // of this class does not know "Size" and ends the reading; a derived reader has to override it
    // to accept the block.
    if (word_ == "//Size")
        return parseBlock("Size");
    // isdigit is undefined for negative values other than EOF, which a plain char above 127 can
    // be. word_ has at least one character whenever readWord did not answer 0.
    const unsigned char first = static_cast<unsigned char>(word_[0]);
    const bool comment = beginsWith(word_, "//");
    if (first == '"' || std::isdigit(first) || comment) {
        // A line too long for the format is skipped whole, its hook untold.
        if (readLine()) {
            if (comment)
                commentRead(word_.c_str() + 2);
            else
                unknownLineRead(word_.c_str());
        }
        return 1;
    }
    // Checked only after the skipped kinds of line, since for those a first word over the limit is
    // no error.
    if (read < 0) {
        fail("readBlock", "Word longer than %zu characters: %.20s...", wordLimit, word_.c_str());
        return 0;
    }
    return parseBlock(word_.c_str());
}

int ZamInputFile::parseBlock(const char* keyword)
{
    // Copied because keyword usually points into word_, which the next readWord overwrites.
    const std::string block = keyword;
    long n = 0;
    const bool known = block == "GraphicClasses" || block == "Palettes" ||
                       block == "GraphicObjects" || block == "ZamObjects";
    // An unknown block ends the reading with a warning only: failed() stays 0, and the objects
    // read so far are answered as usual.
    if (!known) {
        ZamWarning("%s::parseBlock: Unknown block descriptor: '%s'", typeOf(), keyword);
        return 0;
    }
    if (!readNumber("parseBlock", n))
        return 0;
    if (n < 0) {
        fail("parseBlock", "Bad count %ld for %s", n, block.c_str());
        return 0;
    }
    const auto count = static_cast<unsigned long>(n);

    if (block == "GraphicClasses") {
        classNumbers_ = 1;
        for (unsigned long i = 0; i < count; i++) {
            ZamClassInfo* record = readGraphicClass();
            if (!record)
                return 0;
            // A class's number is its position in this table. A further GraphicClasses block goes
            // on counting: after three classes, numbered 0 to 2, its first one is number 3.
            classes_.push_back(record);
        }
        graphicClassesRead(count);
        return 1;
    }
    if (block == "Palettes") {
        // Each Palettes block starts its indices afresh. Without this, index 0 of a second block
        // would be refused as repeated.
        releasePalettes();
        paletteCount_ = count;
        for (unsigned long i = 0; i < count; i++)
            if (!readPalette(display_))
                return 0;
        palettesRead(count);
        return 1;
    }
    // Object numbers belong to one block, and the objects read so far to
    // the caller: a second block would lose them.
    if (objectsRead_) {
        fail("parseBlock", "More than one objects block");
        return 0;
    }
    objectsRead_ = 1;
    objectCount_ = count;
    // Counts the objects really stored, and stops as well when a derived readObject leaves the
    // stream failed behind a good object.
    while (objects_.size() < count && stream_) {
        ZamGraphic* graphic = readObject();
        // Stored even when failed_ is set, as by a derived reader failing on its fields after the
        // object: the caller still gets the object and it is not leaked.
        if (graphic)
            objects_.push_back(graphic);
        if (!graphic || failed_) {
            // Also covers a derived readObject that answers null without having called fail().
            failed_ = 1;
            return 0;
        }
    }
    if (objects_.size() < count) {
        fail("parseBlock", "Objects block ends after %zu of %lu objects", objects_.size(), count);
        return 0;
    }
    graphicObjectsRead(count);
    return 1;
}

// Classes and palettes.

ZamClassInfo* ZamInputFile::readGraphicClass()
{
    if (!readWord("readGraphicClass")) {
        if (!failed_)
            fail("readGraphicClass", "EOF unexpected");
        return nullptr;
    }
    ZamClassInfo* record = ZamClassInfo::Get(word_.c_str());
    if (!record) {
        fail("readGraphicClass", "Unregistered class: %s", word_.c_str());
        return nullptr;
    }
    return record;
}

ZamPalette* ZamInputFile::readPalette(ZamDisplay* display)
{
    // Skipped by hand because peek() has to see whether a quoted name comes before the index.
    while (isBlank(stream_.peek()))
        stream_.get();
    std::string name;
    if (stream_.peek() == '"')
        name = ZamReadString(stream_);
    long index = 0;
    if (!readNumber("readPalette", index))
        return nullptr;
    // The sign is tested first, since a negative index cast to unsigned would become a huge value.
    if (index < 0 || static_cast<unsigned long>(index) >= paletteCount_) {
        fail("readPalette", "Bad palette index %ld", index);
        return nullptr;
    }
    // Storing a second palette under the same index would lose the first pointer, and its lock
    // would never be undone.
    if (palettes_.count(index)) {
        fail("readPalette", "Palette index %ld repeated", index);
        return nullptr;
    }
    ZamPalette* palette = ZamReadPalette(stream_, display);
    if (!stream_) {
        // Released at once when nothing else holds it.
        palette->lock();
        palette->unLock();
        fail("readPalette", "Palette %ld cut short", index);
        return nullptr;
    }
    if (!name.empty()) {
        // A palette the display already knows by this name is used in place of the one just read,
        // which is then let go by the lock and unLock pair.
        ZamPalette* named = display->getPalette(name.c_str());
        if (named && named != palette) {
            palette->lock();
            palette->unLock();
            palette = named;
        } else if (!palette->getName()) {
            // A palette that has a name already (the display's default one)
            // keeps it, so that the display still finds it by that name.
            palette->setName(name.c_str());
        }
    }
    // The one lock that releasePalettes undoes, and it covers either palette chosen above.
    palette->lock();
    palettes_[index] = palette;
    return palette;
}

// Objects.

ZamGraphic* ZamInputFile::readObject()
{
    // The index written in the text is read and dropped: readReference finds objects by their
    // position in objects_, not by this number.
    long index = 0;
    return readObjectBlock(index);
}

ZamGraphic* ZamInputFile::readObjectBlock(long& index)
{
    int c = stream_.get();
    while (c != Traits::eof() && c != '{')
        c = stream_.get();
    if (c == Traits::eof()) {
        fail("readObjectBlock", "EOF unexpected");
        return nullptr;
    }
    if (!readNumber("readObjectBlock", index))
        return nullptr;
    while (isBlank(stream_.peek()))
        stream_.get();

    // The properties stand before the object they belong to, so they wait here. Each early return
    // below frees those already read.
    std::vector<std::unique_ptr<ZamNamedProperty>> properties;
    if (stream_.peek() == 'P') {
        stream_.get();
        long m = 0;
        if (!readNumber("readObjectBlock", m))
            return nullptr;
        // A count of zero or less reads no property and is no error.
        for (long i = 0; i < m; i++) {
            if (!readWord("readObjectBlock")) {
                if (!failed_)
                    fail("readObjectBlock", "EOF unexpected");
                return nullptr;
            }
            // An unknown name gives null and a class of another kind fails the cast, so the one
            // test below catches both.
            auto* record = dynamic_cast<ZamPropertyClassInfo*>(ZamClassInfo::Get(word_.c_str()));
            if (!record || !record->getReader()) {
                fail("readObjectBlock", "Unregistered property class: %s", word_.c_str());
                return nullptr;
            }
            ZamSymbol* name = ZamGetSymbol(ZamReadString(stream_), 1);
            ZamNamedProperty* property = record->getReader()(*this, name);
            if (!property || !stream_) {
                delete property;
                fail("readObjectBlock", "Bad property of class %s", record->getName());
                return nullptr;
            }
            properties.emplace_back(property);
        }
    }

    std::unique_ptr<ZamGraphic> graphic(readNext());
    if (!graphic) {
        // readNext has said why, unless a class's reader made nothing.
        if (!failed_)
            fail("readObjectBlock", "No Object.");
        return nullptr;
    }
    // release() hands each property over to the graphic; whatever setNamedProperty gives back is
    // deleted here, and null is harmless.
    for (auto& property : properties)
        delete graphic->setNamedProperty(property.release());

    // Passes over whatever the class's reader left unread before the closing brace. If the brace
    // never comes, the unique_ptr deletes the finished object.
    c = stream_.get();
    while (c != Traits::eof() && c != '}')
        c = stream_.get();
    if (c == Traits::eof()) {
        fail("readObjectBlock", "unexpected EOF");
        return nullptr;
    }
    return graphic.release();
}

ZamGraphic* ZamInputFile::readNext()
{
    long paletteIndex = 0;
    if (!readNumber("readNext", paletteIndex))
        return nullptr;
    if (!readWord("readNext")) {
        if (!failed_)
            fail("readNext", "EOF unexpected");
        return nullptr;
    }
    ZamClassInfo* record = nullptr;
    if (std::isdigit(static_cast<unsigned char>(word_[0]))) {
        // Digits too large for the type give ULONG_MAX, which the size test below refuses like any
        // other number out of range.
        const unsigned long number = std::strtoul(word_.c_str(), nullptr, 10);
        if (number >= classes_.size()) {
            fail("readNext", "Bad class number %s", word_.c_str());
            return nullptr;
        }
        record = classes_[number];
    } else {
        record = ZamClassInfo::Get(word_.c_str());
    }
    auto* graphicRecord = dynamic_cast<ZamGraphicClassInfo*>(record);
    if (!graphicRecord || !graphicRecord->getReader()) {
        fail("readNext", "Unregistered class: %s", record ? record->getName() : word_.c_str());
        return nullptr;
    }
    // Sets and selectors draw with their members' palettes: the writer
    // gives them index 0 even in a file whose members name no palette.
    ZamPalette* palette = nullptr;
    // Looked up with find, as operator[] would insert a null entry that releasePalettes would then
    // dereference. No range check is needed: a negative index is simply not found.
    auto found = palettes_.find(paletteIndex);
    if (found != palettes_.end())
        palette = found->second;
    else if (graphicRecord->isSubtypeOf("ZamSimpleGraphic")) {
        fail("readNext", "No palette %ld for class %s", paletteIndex, graphicRecord->getName());
        return nullptr;
    }
    // The class's constructor reads its own fields from stream() and reports bad ones by leaving
    // the stream failed, which is tested next. A null result goes on to readObjectBlock, which
    // gives the message.
    ZamGraphic* graphic = graphicRecord->getReader()(*this, palette);
    // A class's reader that failed the read itself has given its message.
    if (graphic && !stream_) {
        if (!failed_)
            fail("readNext", "Bad fields for class %s", graphicRecord->getName());
        delete graphic;
        return nullptr;
    }
    return graphic;
}

ZamGraphic* ZamInputFile::readReference(ZamDisplay*)
{
    long number = 0;
    // A negative number answers null without an error, so null with failed() still 0 means that no
    // object is referred to.
    if (!readNumber("readReference", number) || number < 0)
        return nullptr;
    const auto position = static_cast<unsigned long>(number);
    // An object enters objects_ only once it is complete, so references can only point backwards:
    // while the object at position 3 is read, 0 to 2 are accepted.
    if (position >= objectCount_ || position >= objects_.size()) {
        fail("readReference", "Bad object reference %ld", number);
        return nullptr;
    }
    return objects_[position];
}

// Hooks.

void ZamInputFile::headerRead(double, const char*, const char*)
{
}

void ZamInputFile::palettesRead(unsigned long)
{
}

// Gets the count of the block just read, not the total over several blocks.
void ZamInputFile::graphicClassesRead(unsigned long)
{
}

// Reached only when all the declared objects were read.
void ZamInputFile::graphicObjectsRead(unsigned long)
{
}

// Gets the text behind the two slashes. It points into word_, so a derived reader that keeps it
// must copy it.
void ZamInputFile::commentRead(const char*)
{
}

// Gets the whole line, with the quote or digit it began with, under the same rule as commentRead.
void ZamInputFile::unknownLineRead(const char*)
{
}

const char* ZamInputFile::typeOf() const
{
    return "ZamInput";
}
