// Run-time class records of the 3D toolkit.  Every actor class, the
// toolkit's and a program's, registers a record with its name, its base's
// name and the function that reads one of its objects from a .tav stream;
// the reader of a .tav file finds each record's class here by name.
//
// The toolkit's own records are registered when the library loads, before
// a program's static objects are made; programs register their own classes
// with TavClassInfo and TavInsertNewType, typically from a static object.
#ifndef TAV_CLASSINFO_H
#define TAV_CLASSINFO_H

class TavActor;
class TavIStream;

typedef TavActor* (*TavReader)(TavIStream&);

class TavClassInfo
{
public:
    // A reader may be null for classes that are never read back.
    TavClassInfo(const char* name, const char* baseName, TavReader reader);
    ~TavClassInfo();
    TavClassInfo(const TavClassInfo&) = delete;
    TavClassInfo& operator=(const TavClassInfo&) = delete;

    const char* getName() const { return name_; }
    const char* getBaseName() const { return baseName_; }
    TavReader getReader() const { return reader_; }
    // The registered record of the base class, or null.
    TavClassInfo* getBase() const;
    // True when this class is the named one or derives from it.
    int isA(const char* name) const;

private:
    char* name_;
    char* baseName_;
    TavReader reader_;
};

// Registers the record under the name and answers the registered one: when
// the name is already taken the new record is deleted and the old one kept.
TavClassInfo* TavInsertNewType(const char* name, TavClassInfo* info);
// The record registered under the name, or null.
TavClassInfo* TavFindType(const char* name);

// Keys of user properties: one unique pointer per name.  With create 0 an
// unknown name gives null.
typedef const char* TavKey;
TavKey TavGetKey(const char* name, int create);

// Declares the registration object of a toolkit class: each source file
// that includes the header constructs one.  The records are there already;
// the objects remain for the files that were written to construct them.
#define TAV_REGISTRATION_OBJECT(Class)                                         \
    class tavinit##Class                                                       \
    {                                                                          \
    public:                                                                    \
        tavinit##Class();                                                      \
    };                                                                         \
    static tavinit##Class tavinit##Class##Object;

#endif
