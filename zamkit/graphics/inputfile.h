// ZamInputFile: the reader of panel descriptions, the text files (or
// compiled-in texts) that describe the graphic objects of one container.
// It checks the header, reads the "GraphicClasses", "Palettes" and
// "ZamObjects" blocks, and creates each object through the reader of its
// class record, which reads the class's own fields from stream().
// Derived readers add blocks (parseBlock) and fields after each object
// (readObject).
//
// Every index the text gives (palette, class number, reference) is checked
// before use, and nothing is allocated from a declared count.  A fatal
// error ends the read: the objects read so far stay read (and belong to
// the caller), failed() tells the caller, and palettes no object took are
// released.  Only one description is read at a time in the process.
#ifndef ZAMKIT_GRAPHICS_INPUTFILE_H
#define ZAMKIT_GRAPHICS_INPUTFILE_H

#include <istream>
#include <map>
#include <string>
#include <vector>

class ZamClassInfo;
class ZamDisplay;
class ZamGraphic;
class ZamPalette;

class ZamInputFile
{
public:
    explicit ZamInputFile(std::istream& stream);
    virtual ~ZamInputFile();
    ZamInputFile(const ZamInputFile&) = delete;
    ZamInputFile& operator=(const ZamInputFile&) = delete;

    // Reads a whole description.  Answers the objects read, in file order,
    // and sets count to their number (the declared count only when the
    // read succeeded).  The table is the reader's, valid until its next
    // read; the objects are the caller's.
    virtual ZamGraphic* const* readObjects(ZamDisplay* display, unsigned long& count);
    // Whether the last read stopped on an error (a message was given).
    int failed() const { return failed_; }

    // Steps of a read, for derived readers.
    int readHeader(ZamDisplay* display);
    // 0 ends the reading.
    int readBlock();
    virtual int parseBlock(const char* keyword);
    virtual ZamGraphic* readObject();
    // The object line up to its closing brace, and its index.
    ZamGraphic* readObjectBlock(long& index);
    // Palette index, class and the class's fields.
    ZamGraphic* readNext();
    // An object number: null for a negative one; an error for one not below
    // the declared count or not read yet.
    ZamGraphic* readReference(ZamDisplay* display);
    virtual ZamClassInfo* readGraphicClass();
    virtual ZamPalette* readPalette(ZamDisplay* display);

    // Hooks, empty here.
    virtual void headerRead(double version, const char* date, const char* creator);
    virtual void palettesRead(unsigned long count);
    virtual void graphicClassesRead(unsigned long count);
    virtual void graphicObjectsRead(unsigned long count);
    virtual void commentRead(const char* text);
    virtual void unknownLineRead(const char* text);
    // "ZamInput"; the first word of every message.
    virtual const char* typeOf() const;

    // For the classes' readers and derived readers.
    std::istream& stream() const { return stream_; }
    ZamDisplay* getDisplay() const { return display_; }
    double getVersion() const { return version_; }
    const char* getCreator() const { return creator_.c_str(); }
    // Reports through ZamFatalError, prefixed by typeOf() and the step, and
    // makes the read fail.
    void fail(const char* step, const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        ;

protected:
    // Reads a number for a count, index or flags; 0, after the step's
    // message, when none could be read.
    int readNumber(const char* step, long& value);

private:
    // Reads one word of at most the word limit into word_: 1, or 0 at the
    // end of the input, or -1 for a longer word (its start in word_, the
    // rest unread).
    int readWord();
    // The same, a longer word being an error of the step.
    int readWord(const char* step);
    // The rest of the line into word_, or "" when it is longer than the
    // limit (then skipped whole, and the answer is 0).
    int readLine();
    void reset(ZamDisplay* display);
    void releasePalettes();

    std::istream& stream_;
    ZamDisplay* display_ = nullptr;
    // The palettes read, by index, each locked once until the read ends.
    std::map<long, ZamPalette*> palettes_;
    unsigned long paletteCount_ = 0;
    unsigned long objectCount_ = 0;
    std::vector<ZamGraphic*> objects_;
    int objectsRead_ = 0;
    std::vector<ZamClassInfo*> classes_;
    int classNumbers_ = 0;
    std::string creator_;
    double version_ = 0;
    int failed_ = 0;
    // The word read last; the header leaves the first block keyword in it.
    std::string word_;
};

#endif
