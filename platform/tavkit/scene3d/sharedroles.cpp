// The shared roles by name.  The list lives for the process: roles join it
// during static initialisation and never leave, so it is a function-local
// static that outlives every actor.
#include "scene3d/sharedroles.h"

#include <tav/actor.h>

#include <cstring>
#include <vector>

namespace tavkit {

namespace {

std::vector<TavRole*>& roles()
{
    static auto* list = new std::vector<TavRole*>;
    return *list;
}

} // namespace

SharedRoles::SharedRoles(std::initializer_list<TavRole*> added)
{
    roles().insert(roles().end(), added.begin(), added.end());
}

TavRole* SharedRoles::find(const char* name)
{
    if (!name)
        return nullptr;
    for (TavRole* role : roles())
        if (std::strcmp(name, role->className()) == 0)
            return role;
    return nullptr;
}

} // namespace tavkit
