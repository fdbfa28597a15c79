// ZamOutputFile: the writer of panel descriptions.  saveObjects writes the
// header, the palettes the objects draw with (each shared palette once),
// and one line per object, numbering first every object that another one
// refers to.  Every class writes its own fields through write(), with the
// stream's operators and writeReference.  Derived writers add the fields
// of containers and gadgets after each object (writeObject) and blocks
// after the objects (saveMoreInfo).  Only one description is written at a
// time in the process.
#ifndef ZAMKIT_GRAPHICS_OUTPUTFILE_H
#define ZAMKIT_GRAPHICS_OUTPUTFILE_H

#include <ostream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class ZamClassInfo;
class ZamGraphic;
class ZamPalette;

class ZamOutputFile
{
public:
    explicit ZamOutputFile(std::ostream& stream);
    virtual ~ZamOutputFile();
    ZamOutputFile(const ZamOutputFile&) = delete;
    ZamOutputFile& operator=(const ZamOutputFile&) = delete;

    // "ZamOutput"; written as the creator class.
    virtual const char* typeOf() const;
    // Writes the objects and those they refer to; answers every object
    // written in number order (the process-wide table, valid until the
    // next save) and their number in written.
    virtual ZamGraphic* const* saveObjects(unsigned long count, ZamGraphic* const* objects,
                                           unsigned long& written);
    // Called while every written object still has its number.
    virtual void saveMoreInfo(unsigned long count, ZamGraphic* const* objects);
    // The "SmartSets" block: the sets of the objects asked for whose
    // members are all written.
    void writeSmartSets(unsigned long count, ZamGraphic* const* objects);
    // One object line; here the object block alone.
    virtual void writeObject(const ZamGraphic* graphic);

    // Classes named by their number in a "GraphicClasses" block.
    void setClassIndexMode(int on) { classIndexMode_ = on; }
    int getClassIndexMode() const { return classIndexMode_; }

    // Pieces of a description, for classes and derived writers.
    void writeHeader(unsigned long count, ZamGraphic* const* objects);
    void searchPalettes(const ZamGraphic* graphic);
    // "{ index [named properties] palette class fields }".
    void writeObjectBlock(const ZamGraphic* graphic);
    // Palette index, class and fields, and a blank: how composite classes
    // write their members.
    ZamOutputFile& operator<<(const ZamGraphic* graphic);
    // A blank and the object's number (0 for an object this save did not
    // number).
    ZamOutputFile& writeReference(const ZamGraphic* graphic);
    unsigned long getPaletteIndex(const ZamPalette* palette) const;
    // The object's number in this save, or -1.
    long getObjectIndex(const ZamGraphic* graphic) const;

    std::ostream& stream() const { return stream_; }

private:
    void number(const ZamGraphic* graphic);

    std::ostream& stream_;
    std::vector<const ZamPalette*> palettes_;
    std::unordered_map<const ZamPalette*, unsigned long> paletteIndexes_;
    std::vector<const ZamClassInfo*> classes_;
    std::unordered_map<const ZamClassInfo*, unsigned long> classIndexes_;
    int classIndexMode_ = 0;
    std::unordered_map<const ZamGraphic*, unsigned long> numbers_;
    // The objects the caller asked to save, as against those referred to.
    std::unordered_set<const ZamGraphic*> asked_;
    std::unordered_set<const ZamGraphic*> numbering_;
};

// The process-wide object table of the writer, with room for n objects.
ZamGraphic** IOAllocPointers(unsigned long n);

#endif
