// The class registry, the user-property keys and the registration objects
// of the toolkit's classes.  The registry lives for the process: records
// are registered during static initialisation and never removed, so the
// tables are function-local statics that outlive every user.
#include "core/classtable.h"

#include <tav/classinfo.h>
#include <tav/tavinit.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

std::map<std::string, TavClassInfo*>& registry()
{
    static auto* table = new std::map<std::string, TavClassInfo*>;
    return *table;
}

char* copyOf(const char* text)
{
    text = text ? text : "";
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

} // namespace

TavClassInfo::TavClassInfo(const char* name, const char* baseName, TavReader reader)
    : name_(copyOf(name)), baseName_(copyOf(baseName)), reader_(reader)
{
}

TavClassInfo::~TavClassInfo()
{
    delete[] name_;
    delete[] baseName_;
}

TavClassInfo* TavClassInfo::getBase() const
{
    return *baseName_ ? TavFindType(baseName_) : nullptr;
}

int TavClassInfo::isA(const char* name) const
{
    for (const TavClassInfo* c = this; c; c = c->getBase())
        if (std::strcmp(c->name_, name) == 0)
            return 1;
    return 0;
}

TavClassInfo* TavInsertNewType(const char* name, TavClassInfo* info)
{
    auto [place, added] = registry().emplace(name ? name : "", info);
    if (!added && place->second != info)
        delete info;
    return place->second;
}

TavClassInfo* TavFindType(const char* name)
{
    auto place = registry().find(name ? name : "");
    return place == registry().end() ? nullptr : place->second;
}

TavKey TavGetKey(const char* name, int create)
{
    static auto* keys = new std::set<std::string>;
    if (!name)
        return nullptr;
    auto place = keys->find(name);
    if (place == keys->end()) {
        if (!create)
            return nullptr;
        place = keys->insert(name).first;
    }
    return place->c_str();
}

tavkit::ClassTable::ClassTable(std::initializer_list<ClassRecord> records)
{
    for (const ClassRecord& r : records)
        TavInsertNewType(r.name, new TavClassInfo(r.name, r.base, r.reader));
}

// The rooms' tables have registered every record by the time a program's
// file constructs these; they stay for the programs that construct them.
#define TAV_REGISTRATION(Class)                                                \
    tavinit##Class::tavinit##Class() {}
TAV_REGISTRATION(TavActor)
TAV_REGISTRATION(TavButtonRole)
TAV_REGISTRATION(TavToggleRole)
TAV_REGISTRATION(TavMoveRole)
TAV_REGISTRATION(TavReshapeRole)
TAV_REGISTRATION(TavButtonMenuRole)
TAV_REGISTRATION(TavDecor)
TAV_REGISTRATION(TavDecorRole)
TAV_REGISTRATION(TavDecorReshapeRole)
TAV_REGISTRATION(TavFrame)
TAV_REGISTRATION(TavScene)
TAV_REGISTRATION(TavOffScene)
TAV_REGISTRATION(TavLinkImage)
TAV_REGISTRATION(Tav3dActor)
TAV_REGISTRATION(Tav3dShape)
TAV_REGISTRATION(Tav3dLine)
TAV_REGISTRATION(Tav3dPolyline)
TAV_REGISTRATION(Tav3dLabel)
TAV_REGISTRATION(Tav3dCylinder)
TAV_REGISTRATION(Tav3dCone)
TAV_REGISTRATION(Tav3dActorFaceSet)
TAV_REGISTRATION(Tav3dPointSet)
TAV_REGISTRATION(Tav3dSplinePath)
TAV_REGISTRATION(Tav3dTextField)
TAV_REGISTRATION(Tav3dWall)
TAV_REGISTRATION(Tav3dWalls)
TAV_REGISTRATION(Tav2dDragDropRole)
TAV_REGISTRATION(Tav3dDragDropRole)
