// Run-time class records.  Graphics, gadgets and the classes around them
// each own one record, registered under its name in a process-wide
// table: panel readers create objects by class name through it, isSubtypeOf
// tests an object's kind, and ZamPropClassInfo records carry named
// properties inherited along the superclass chain (the look factories are
// such properties).
//
// Adding a class takes one line in three places:
//   header:       ZAM_DECLARE_CLASS_INFO(ZamPropClassInfo)  in the class body
//                 (ZAM_DECLARE_ROOT_CLASS_INFO for a class without superclass)
//   source:       ZAM_DEFINE_CLASS_INFO(ZamButton, ZamPropClassInfo)
//   initialiser:  ZamButton::_classinfo = new ZamPropClassInfo("ZamButton",
//                                          ZamGadget::_classinfo);
// inside a module initialiser written with ZAM_MODULE_INITIALIZER, which
// every source file that uses the module runs through ZAM_USE_MODULE.
#ifndef ZAMKIT_BASE_CLASSINFO_H
#define ZAMKIT_BASE_CLASSINFO_H

class ZamAList;
class ZamStringHashTable;
class ZamSymbol;

class ZamClassInfo
{
public:
    // Registers the record under the name, which must live for the whole
    // run.  A name already registered is warned about and keeps its first
    // record; the new record exists unregistered.
    ZamClassInfo(const char* name, ZamClassInfo* superclass);
    // Takes the record out of the registry when it is the registered one.
    virtual ~ZamClassInfo();
    ZamClassInfo(const ZamClassInfo&) = delete;
    ZamClassInfo& operator=(const ZamClassInfo&) = delete;

    const char* getName() const { return name_; }
    ZamClassInfo* getSuperclass() const { return superclass_; }
    // The order of construction among all class records, from 0.
    unsigned int getSequenceNumber() const { return sequence_; }

    // 1 when the named record, or other, is this record or a superclass.
    int isSubtypeOf(const char* name) const { return IsSubtypeOf(this, name); }
    int isSubtypeOf(const ZamClassInfo* other) const { return IsSubtypeOf(this, other); }
    // The same for a record that may be null, as the record of a class that
    // was never registered is: that is reported and answers 0.
    static int IsSubtypeOf(const ZamClassInfo* record, const char* name);
    static int IsSubtypeOf(const ZamClassInfo* record, const ZamClassInfo* other);

    static ZamClassInfo* Get(const char* name);
    static int IsKnown(const char* name);
    // The registry itself; null before the first registration.
    static ZamStringHashTable* GetRegisteredClasses();
    // In the shared scratch pointer buffer, valid until its next use.
    static ZamClassInfo** GetRegisteredClassInfos(unsigned long& count);
    // Sorted by strcmp, in the shared scratch pointer buffer.
    static const char** GetRegisteredClassNames(unsigned long& count);

private:
    const char* name_;
    ZamClassInfo* superclass_;
    unsigned int sequence_;
};

// A class record with named properties, keyed by symbol and inherited.
// Its base records are all of this kind as well.
class ZamPropClassInfo : public ZamClassInfo
{
public:
    using DeleteCallback = void (*)(ZamPropClassInfo* record, void* arg);

    ZamPropClassInfo(const char* name, ZamClassInfo* superclass);
    // Runs the delete callbacks in the order they were added.
    ~ZamPropClassInfo() override;

    // A repeated key hides the older value until the newer one is removed.
    void addProperty(const ZamSymbol* key, void* value);
    int removeProperty(const ZamSymbol* key);
    int replaceProperty(const ZamSymbol* key, void* value);
    // The value of the first record (this one, then with inherited its
    // superclasses) that holds the key, even a null one.
    void* getProperty(const ZamSymbol* key, int inherited) const;
    // The record that holds the key, or null.
    const ZamPropClassInfo* hasProperty(const ZamSymbol* key, int inherited) const;

    void addDeleteCallback(DeleteCallback function, void* arg);

private:
    ZamAList* properties_;
};

// A module initialiser runs its body once and answers how often it was
// asked; source files call it during static initialisation.
#define ZAM_MODULE_INITIALIZER(initialiser)                                    \
    static void initialiser##Body();                                           \
    int initialiser()                                                          \
    {                                                                          \
        static int calls = 0;                                                  \
        if (calls++ == 0)                                                      \
            initialiser##Body();                                               \
        return calls;                                                          \
    }                                                                          \
    static void initialiser##Body()

// Each use gets a name of its own, so that a file naming a module that a
// header or another file of the same translation unit named already (a
// unity build joins several) declares nothing twice.
#define ZAM_USE_MODULE(initialiser)                                            \
    int initialiser();                                                         \
    [[maybe_unused]] static const int ZAM_MODULE_USE(initialiser, __COUNTER__) = \
        initialiser()
#define ZAM_MODULE_USE(initialiser, counter) ZAM_MODULE_USE_(initialiser, counter)
#define ZAM_MODULE_USE_(initialiser, counter) initialiser##Use##counter

// The static class record of a class and its virtual accessor.
#define ZAM_DECLARE_ROOT_CLASS_INFO(RecordType)                                \
public:                                                                        \
    static RecordType* _classinfo;                                             \
    virtual ZamClassInfo* getClassInfo() const { return _classinfo; }

#define ZAM_DECLARE_CLASS_INFO(RecordType)                                     \
public:                                                                        \
    static RecordType* _classinfo;                                             \
    ZamClassInfo* getClassInfo() const override { return _classinfo; }

#define ZAM_DEFINE_CLASS_INFO(Class, RecordType) RecordType* Class::_classinfo = nullptr

#endif
