// ZamSmartSet: a named group of graphics of one container.  A member is known
// to the set by a short name; to the container (which finds graphics by name)
// it is "set#short": the set's name, "#", then the short name.  Renaming the
// set renames its members; a container keeps the names of its sets unique.  The
// set neither owns its members nor is owned by the container: whoever made it
// deletes it, which gives the members their short names back.  A member deleted
// first leaves the set.
#ifndef ZAMKIT_GRAPHICS_SMARTSET_H
#define ZAMKIT_GRAPHICS_SMARTSET_H

#include <zamkit/base/alist.h>
#include <zamkit/base/classinfo.h>

class ZamDisplay;
class ZamGraphic;
class ZamInputFile;
class ZamList;
class ZamOutputFile;
class ZamSmartSet;

using ZamSmartSetReader = ZamSmartSet* (*)(ZamInputFile& file, ZamDisplay* display);

// The class record of a smart set class, with the reader through which
// the "SmartSets" block makes sets of that class.
class ZamSmartSetClassInfo : public ZamPropClassInfo
{
public:
    ZamSmartSetClassInfo(const char* name, ZamClassInfo* superclass, ZamSmartSetReader reader)
        : ZamPropClassInfo(name, superclass), reader_(reader) {}

    ZamSmartSetReader getReader() const { return reader_; }

private:
    ZamSmartSetReader reader_;
};

class ZamSmartSet
{
public:
    // A null or empty name leaves the set without one.
    explicit ZamSmartSet(const char* name);
    // "count "name" ref ref ...": members read earlier in the same
    // description.
    ZamSmartSet(ZamDisplay* display, ZamInputFile& file);
    // Copies of the members, in no container, under the name given or
    // else the source's.
    ZamSmartSet(const ZamSmartSet& source, const char* name);
    ZamSmartSet& operator=(const ZamSmartSet&) = delete;
    virtual ~ZamSmartSet();

    // The member whose short or full name is the text; null for none.
    virtual ZamGraphic* getObject(const char* name) const;
    virtual const char* getNamesSeparator() const { return "#"; }
    virtual ZamSmartSet* copy() const { return new ZamSmartSet(*this, nullptr); }
    // The fields of a "SmartSets" line.
    virtual void write(ZamOutputFile& file) const;
    // Null: the base class has no reader.
    virtual ZamClassInfo* getClassInfo() const { return _classinfo; }
    static ZamPropClassInfo* _classinfo;

    const char* getName() const { return _name; }
    // Renames the set and its named members; nothing for a null name.
    void setName(const char* name);
    // 0 when the graphic is in a set already.  Its name becomes its short
    // name.
    int addObject(ZamGraphic* graphic);
    // 0 when it is not a member.  Kept alive, it gets its short name back
    // as its plain name; else it is deleted.
    int removeObject(ZamGraphic* graphic, int destroy);
    int hasObject(const ZamGraphic* graphic) const;
    // In the shared pointer buffer; null with count 0 when empty.
    ZamGraphic** getObjects(unsigned long& count) const;
    unsigned long getCount() const { return _objects.length(); }
    // The member's short name, or null.
    const char* getName(const ZamGraphic* graphic) const;
    // Takes the text over (allocated with new[]) as the member's short
    // name and sets its full name; a null or empty one removes the name.
    void setName(const ZamGraphic* graphic, char* name);
    // Takes another name when a set of the list has this one.
    void rename(const ZamList& sets);
    // Forgets a member being deleted, without touching its name.
    void forget(ZamGraphic* graphic);

protected:
    char* fullName(const char* shortName) const;

    char* _name = nullptr;
    ZamAList _objects;
};

// Registers the class record "ZamSmartSet".
int z221smartset();

#endif
