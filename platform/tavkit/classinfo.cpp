// The class registry, the user-property keys and the registration objects
// of the toolkit's classes.  The registry lives for the process: records
// are registered during static initialisation and never removed, so the
// tables are function-local statics that outlive every user.
#include "classes2d.h"

#include <tav/all3d.h>
#include <tav/classinfo.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

// The table is made on the first call, so registration objects in different source files can reach
// it in whatever order their static initialisers run.
std::map<std::string, TavClassInfo*>& registry()
{
    static auto* table = new std::map<std::string, TavClassInfo*>;
    return *table;
}

// A null text is stored as an empty one, so the names of a record are never null. The copy belongs
// to the record, whose destructor frees it with delete[].
char* copyOf(const char* text)
{
    text = text ? text : "";
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

void registerToolkitClasses()
{
    static bool done = false;
    if (done)
        return;
    // The flag is set before any work, so a lookup made while the records are being inserted
    // returns at once instead of starting the registration again.
    done = true;
    // For a name that occurs twice the first record stays, so whatever this call registers takes
    // precedence over an entry of the same name in the table below.
    tavkit::register2dClasses();
    struct Entry
    {
        const char* name;
        const char* base;
        TavReader reader;
    };
    // The 2D classes and roles are named so that files naming them find a
    // record; they have no reader yet.
    const Entry entries[] = {
        {"TavActor", "", &TavActor::read},
        {"TavButtonRole", "TavRole", nullptr},
        {"TavToggleRole", "TavButtonRole", nullptr},
        {"TavMoveRole", "TavRole", nullptr},
        {"TavReshapeRole", "TavRole", nullptr},
        {"TavButtonMenuRole", "TavButtonRole", nullptr},
        {"TavDecor", "TavActor", nullptr},
        {"TavDecorRole", "TavRole", nullptr},
        {"TavDecorReshapeRole", "TavDecorRole", nullptr},
        {"TavFrame", "TavDecor", nullptr},
        {"TavScene", "", nullptr},
        {"TavOffScene", "TavScene", nullptr},
        {"TavLinkImage", "", nullptr},
        {"Tav3dActor", "TavActor", &Tav3dActor::read},
        {"Tav3dShape", "Tav3dActor", &Tav3dShape::read},
        {"Tav3dPolyline", "Tav3dActor", &Tav3dPolyline::read},
        {"Tav3dLine", "Tav3dPolyline", &Tav3dLine::read},
        {"Tav3dLabel", "Tav3dActor", &Tav3dLabel::read},
        {"Tav3dCylinder", "Tav3dShape", &Tav3dCylinder::read},
        {"Tav3dCone", "Tav3dShape", &Tav3dCone::read},
        {"Tav3dActorFaceSet", "Tav3dActor", &Tav3dActorFaceSet::read},
        {"Tav3dPointSet", "Tav3dPolyline", &Tav3dPointSet::read},
        {"Tav3dSplinePath", "Tav3dPolyline", &Tav3dSplinePath::read},
        {"Tav3dTextField", "Tav3dLabel", &Tav3dTextField::read},
        {"Tav2dDragDropRole", "TavRole", nullptr},
        {"Tav3dDragDropRole", "TavRole", nullptr},
    };
    // Bases are stored as names and looked up when asked for, so an entry may come before its
    // base, as Tav3dShape's other relatives could. Each record is handed over to the registry
    // here.
    for (const Entry& e : entries)
        TavInsertNewType(e.name, new TavClassInfo(e.name, e.base, e.reader));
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

// An empty base name marks a root. A base that is named but not registered also gives null, which
// simply ends the chain in isA.
TavClassInfo* TavClassInfo::getBase() const
{
    return *baseName_ ? TavFindType(baseName_) : nullptr;
}

// A class counts as its own kind. Tav3dLine, for example, is compared as Tav3dLine, Tav3dPolyline,
// Tav3dActor and TavActor before the answer is 0. The name must not be null, because strcmp reads
// it.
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
    // The call takes ownership of info: when another record already holds the name, the new one is
    // deleted. Callers must go on with the returned pointer and not with the one they passed.
    // Inserting the same record twice is harmless.
    if (!added && place->second != info)
        delete info;
    return place->second;
}

TavClassInfo* TavFindType(const char* name)
{
    registerToolkitClasses();
    auto place = registry().find(name ? name : "");
    return place == registry().end() ? nullptr : place->second;
}

// Equal names yield the same pointer, so keys can be compared as pointers. The elements of a
// std::set do not move and none is erased, which keeps each key valid for good. With create 0, a
// name not seen before gives null.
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

// Constructing one of these objects registers the whole table, not just its own class; the later
// ones find the work done.
#define TAV_REGISTRATION(Class)                                                \
    tavinit##Class::tavinit##Class() { registerToolkitClasses(); }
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
TAV_REGISTRATION(Tav2dDragDropRole)
TAV_REGISTRATION(Tav3dDragDropRole)
