// The toolkit's own roles, found by class name when an actor is given a
// role by name (setRole, the role of a record).  Each is one object that
// every actor with that role shares, since a role keeps only the drag in
// progress.  The room that defines a role adds it when the library loads,
// so actors find roles of rooms above their own.
#ifndef TAVKIT_SHAREDROLES_H
#define TAVKIT_SHAREDROLES_H

#include <initializer_list>

class TavRole;

namespace tavkit {

class SharedRoles
{
public:
    // Adds the roles, which live as long as the process.
    SharedRoles(std::initializer_list<TavRole*> roles);
    // The role whose className is the name; null for any other name.
    static TavRole* find(const char* name);
};

} // namespace tavkit

#endif
