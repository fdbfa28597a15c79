// ZamContainer's smart sets.  The container lists the sets that group its
// graphics but owns none of them; adding a set brings its free members in
// under their full names and keeps the sets' names unique.  A set is
// checked whole before anything changes, so a refused set adds nothing.
#include <zamkit/graphics/container.h>

#include <zamkit/base/error.h>
#include <zamkit/graphics/smartset.h>

#include <cstring>
#include <vector>

int ZamContainer::addSmartSet(ZamSmartSet* set, int redraw)
{
    if (!set->getName()) {
        ZamFatalError("ZamContainer::addSmartSet: SmartSet must have a name");
        return 0;
    }
    unsigned long count = 0;
    ZamGraphic** shared = set->getObjects(count);
    // Out of the shared buffer, which adding objects may use.
    const std::vector<ZamGraphic*> members(shared, shared + count);
    for (unsigned long i = 0; i < count; i++) {
        ZamContainer* holder = getContainer(members[i]);
        if (holder && holder != this) {
            ZamFatalError("ZamContainer::addSmartSet: objects located in another container");
            return 0;
        }
    }
    for (unsigned long i = 0; i < count; i++) {
        ZamGraphic* member = members[i];
        if (getContainer(member))
            continue;
        // Added under the full name the set gave it, which addObject would
        // otherwise hand back to the set as a short name.
        addObject(member, redraw);
    }
    set->rename(_smartSets);
    _smartSets.append(set);
    return 1;
}

void ZamContainer::removeSmartSet(ZamSmartSet* set)
{
    _smartSets.remove(set);
}

ZamSmartSet* ZamContainer::getSmartSet(const char* name) const
{
    if (!name)
        return nullptr;
    for (ZamLink* link = _smartSets.first(); link; link = link->next) {
        auto* set = static_cast<ZamSmartSet*>(link->value);
        if (set->getName() && std::strcmp(set->getName(), name) == 0)
            return set;
    }
    return nullptr;
}

void ZamContainer::deleteSmartSet(ZamSmartSet* set)
{
    _smartSets.remove(set);
    _keptSmartSets.remove(set);
    delete set;
}
