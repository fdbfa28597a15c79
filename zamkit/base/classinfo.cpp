/*
 * Keeps the process-wide table of class records and answers queries about names, ancestry and
 * properties. Constructing a record files it by name, and lookups by name go through that table,
 * while ancestry and inherited properties follow the superclass pointers. A superclass record must
 * therefore exist before its subclasses are built, or their chain ends early. Delete callbacks are
 * stored as one more property of the record they watch.
 */
#include <zamkit/base/classinfo.h>

#include <zamkit/base/alist.h>
#include <zamkit/base/error.h>
#include <zamkit/base/hashtable.h>
#include <zamkit/base/list.h>
#include <zamkit/base/symbol.h>

namespace {

// Both start as constants, before any constructor runs, so records may be built during static
// initialisation in any source file.
ZamStringHashTable* registry = nullptr;
unsigned int nextSequence = 0;

// Reports a query made before any module registered a class, which means a
// module was not linked or its initialiser never ran.
bool noClasses(const char* operation)
{
    // An empty table counts as no classes too, as after the last registered record is destroyed.
    if (registry && registry->entryCount() > 0)
        return false;
    ZamFatalError("ZamClassInfo::%s: No classes registered. Check C++ linkage.", operation);
    return true;
}

// Allocated by addDeleteCallback and freed by the record's destructor once the callback has run.
struct DeleteCallbackRecord
{
    ZamPropClassInfo::DeleteCallback function;
    void* arg;
};

const ZamSymbol* deleteCallbacksKey()
{
    static const ZamSymbol* key = ZamGetSymbol("DeleteCallbacks", 1);
    return key;
}

} // namespace

// A sequence number is used up even when the name turns out to be taken. The name pointer is
// stored, not the text.
ZamClassInfo::ZamClassInfo(const char* name, ZamClassInfo* superclass)
    : name_(name), superclass_(superclass), sequence_(nextSequence++)
{
    if (!registry)
        registry = new ZamStringHashTable(19);
    if (registry->contains(name))
        ZamWarning("ZamClassInfo::ZamClassInfo: class %s is already registered", name);
    else
        registry->insert(name, this);
}

ZamClassInfo::~ZamClassInfo()
{
    // A record that lost a name clash must not remove the first one, hence the comparison with
    // this.
    if (registry && registry->find(name_) == this)
        registry->remove(name_);
}

ZamClassInfo* ZamClassInfo::Get(const char* name)
{
    if (noClasses("Get"))
        return nullptr;
    return static_cast<ZamClassInfo*>(registry->find(name));
}

int ZamClassInfo::IsKnown(const char* name)
{
    if (noClasses("IsKnown"))
        return 0;
    return registry->contains(name);
}

ZamStringHashTable* ZamClassInfo::GetRegisteredClasses()
{
    return registry;
}

ZamClassInfo** ZamClassInfo::GetRegisteredClassInfos(unsigned long& count)
{
    // Set before the check so that the caller sees 0 entries along with the null result.
    count = 0;
    if (noClasses("GetRegisteredClassInfos"))
        return nullptr;
    return reinterpret_cast<ZamClassInfo**>(registry->convertToArray(count, 0));
}

const char** ZamClassInfo::GetRegisteredClassNames(unsigned long& count)
{
    count = 0;
    if (noClasses("GetRegisteredClassNames"))
        return nullptr;
    return registry->convertToStrings(count, 1, 0);
}

int ZamClassInfo::IsSubtypeOf(const ZamClassInfo* record, const char* name)
{
    if (noClasses("isSubtypeOf"))
        return 0;
    // An unknown name answers 0 silently, even for a null record; the report below needs a known
    // name.
    const ZamClassInfo* other = static_cast<const ZamClassInfo*>(registry->find(name));
    if (!other)
        return 0;
    if (!record) {
        ZamFatalError("ZamClassInfo::isSubtypeOf: %s not properly registered", name);
        return 0;
    }
    return IsSubtypeOf(record, other);
}

int ZamClassInfo::IsSubtypeOf(const ZamClassInfo* record, const ZamClassInfo* other)
{
    if (noClasses("isSubtypeOf") || !other)
        return 0;
    if (!record) {
        ZamFatalError("ZamClassInfo::isSubtypeOf: class of object is not registered");
        return 0;
    }
    // Records are compared by address, starting with the record itself, so a class is a subtype of
    // itself. For ZamButton under ZamGadget, asking about ZamGadget fails on the first step and
    // answers 1 on the second.
    for (; record; record = record->superclass_)
        if (record == other)
            return 1;
    return 0;
}

ZamPropClassInfo::ZamPropClassInfo(const char* name, ZamClassInfo* superclass)
    : ZamClassInfo(name, superclass), properties_(nullptr)
{
}

ZamPropClassInfo::~ZamPropClassInfo()
{
    if (properties_) {
        // The callbacks run before the base destructor, so the record is still registered and its
        // properties can still be read from them.
        ZamList* callbacks = static_cast<ZamList*>(properties_->get(deleteCallbacksKey()));
        if (callbacks) {
            for (ZamLink* cell = callbacks->first(); cell; cell = cell->next) {
                DeleteCallbackRecord* callback = static_cast<DeleteCallbackRecord*>(cell->value);
                callback->function(this, callback->arg);
                delete callback;
            }
            delete callbacks;
        }
        delete properties_;
    }
}

void ZamPropClassInfo::addProperty(const ZamSymbol* key, void* value)
{
    if (!properties_)
        properties_ = new ZamAList;
    properties_->insert(key, value, 0);
}

int ZamPropClassInfo::removeProperty(const ZamSymbol* key)
{
    // Without a property list nothing can match, so the answer is 0 and no list is made;
    // replaceProperty does the same.
    return properties_ ? properties_->remove(key) : 0;
}

int ZamPropClassInfo::replaceProperty(const ZamSymbol* key, void* value)
{
    return properties_ ? properties_->replace(key, value) : 0;
}

const ZamPropClassInfo* ZamPropClassInfo::hasProperty(const ZamSymbol* key, int inherited) const
{
    // The cast is unchecked: every superclass up the chain must be a ZamPropClassInfo.
    for (const ZamPropClassInfo* record = this; record;
         record = static_cast<const ZamPropClassInfo*>(record->getSuperclass())) {
        // The test is for the key, not its value, so a null value in a subclass hides the
        // superclass's value.
        if (record->properties_ && record->properties_->find(key))
            return record;
        if (!inherited)
            break;
    }
    return nullptr;
}

void* ZamPropClassInfo::getProperty(const ZamSymbol* key, int inherited) const
{
    const ZamPropClassInfo* record = hasProperty(key, inherited);
    // Null means either no such key or a null value; hasProperty tells them apart. A record it
    // returns has a property list, so the access needs no check.
    return record ? record->properties_->get(key) : nullptr;
}

void ZamPropClassInfo::addDeleteCallback(DeleteCallback function, void* arg)
{
    const ZamSymbol* key = deleteCallbacksKey();
    // Looks only in this record's own list; an inherited lookup would attach the callback to a
    // superclass.
    ZamList* callbacks = properties_ ? static_cast<ZamList*>(properties_->get(key)) : nullptr;
    if (!callbacks) {
        callbacks = new ZamList;
        addProperty(key, callbacks);
    }
    callbacks->append(new DeleteCallbackRecord{function, arg});
}
