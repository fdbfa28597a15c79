// The toolkit's class records come from its rooms: each room holds one
// ClassTable of its own classes, a static object that registers them
// when the library loads, so that they are all there before a program
// registers its own or reads a file.  The records of different rooms
// never share a name, so the order the tables load in does not matter.
#ifndef TAVKIT_CLASSTABLE_H
#define TAVKIT_CLASSTABLE_H

#include <tav/classinfo.h>

#include <initializer_list>

namespace tavkit {

// A class's name, its base's name ("" for none) and its reader, null for
// a class that files only name.
struct ClassRecord
{
    const char* name;
    const char* base;
    TavReader reader;
};

class ClassTable
{
public:
    ClassTable(std::initializer_list<ClassRecord> records);
};

} // namespace tavkit

#endif
