// The property list of ZamGraphic: names, marks, tags, named properties,
// callbacks, client data and attributes, each under one interned symbol.
// Most graphics never set a property, so the list is made on the first
// one; a key present with a null value is a mark of its own.
//
// Callbacks are stored as an association list from callback type to a
// ZamList of entries.  Calling them walks a snapshot of the type's entries
// and checks each against the live list before calling it, and a frame on
// a process-wide chain notes whether the graphic was destroyed meanwhile:
// a callback may remove entries, clear its type or delete its graphic
// without the loop touching what was freed.
#include <zamkit/graphics/graphic.h>

#include <zamkit/base/alist.h>
#include <zamkit/base/list.h>
#include <zamkit/base/scratch.h>
#include <zamkit/graphics/attribute.h>
#include <zamkit/graphics/graphiccallback.h>
#include <zamkit/graphics/namedproperty.h>
#include <zamkit/graphics/smartset.h>

#include <cstring>
#include <type_traits>
#include <vector>

namespace {

// The copy comes from new char[] and includes the terminating null, so its holder must free it
// with delete[], as setName does. The text itself must not be null, because strlen reads it.
char* copyText(const char* text)
{
    const std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

// One running callCallbacks; the destructor of its graphic marks it.
struct CallFrame
{
    // Construction pushes the frame and destruction pops it, so frames must end in the reverse
    // order of their creation. Being a local variable of callCallbacks guarantees that, on an
    // early return as well. The chain has no lock, so calls and destructions have to stay on one
    // thread.
    explicit CallFrame(const ZamGraphic* g) : graphic(g), outer(innermost) { innermost = this; }
    ~CallFrame() { innermost = outer; }
    CallFrame(const CallFrame&) = delete;
    CallFrame& operator=(const CallFrame&) = delete;

    // Only compared with the address of a dying graphic, never dereferenced, so it may dangle once
    // destroyed is set.
    const ZamGraphic* graphic;
    bool destroyed = false;
    CallFrame* outer;
    // Head of the chain, null when no callCallbacks is running. Nested calls, for the same graphic
    // or another, link outward through outer.
    static CallFrame* innermost;
};

CallFrame* CallFrame::innermost = nullptr;

// A named entry answers null from getCallback, so it never equals a real function. A null key
// would equal it, which is why addEntry and removeEntry turn null keys away before searching.
bool matches(const ZamGraphicCallbackStruct* entry, ZamGraphicCallbackProc f)
{
    return entry->getCallback() == f;
}

// Symbols are interned, so comparing pointers compares names. Function entries answer null here.
bool matches(const ZamGraphicCallbackStruct* entry, const ZamSymbol* name)
{
    return entry->getCallbackName() == name;
}

ZamGraphicCallbackStruct* makeEntry(ZamGraphicCallbackProc f, int hasData, void* data)
{
    return new ZamUnnamedGraphicCallbackStruct(f, hasData, data);
}

ZamGraphicCallbackStruct* makeEntry(const ZamSymbol* name, int hasData, void* data)
{
    return new ZamNamedGraphicCallbackStruct(name, hasData, data);
}

// The type of the key picks the matches overload, so one list holds both kinds of entry and a
// search by function passes over the named ones. A null list counts as an empty one.
template <typename Key>
ZamGraphicCallbackStruct* findEntry(const ZamList* list, Key key)
{
    if (!list)
        return nullptr;
    for (ZamLink* link = list->first(); link; link = link->next) {
        auto* entry = static_cast<ZamGraphicCallbackStruct*>(link->value);
        if (matches(entry, key))
            return entry;
    }
    return nullptr;
}

void deleteEntries(ZamList* list)
{
    // The loop takes the first link afresh each time, since remove takes the current one out of
    // the list. The entry leaves the list before it is freed, so a running callCallbacks never
    // finds a freed entry through the live list.
    while (ZamLink* first = list->first()) {
        auto* entry = static_cast<ZamGraphicCallbackStruct*>(first->value);
        list->remove(entry);
        delete entry;
    }
}

} // namespace

void ZamNamedGraphicCallbackStruct::call(ZamGraphic* graphic, const ZamAList* table) const
{
    if (!table)
        return;
    // The table stores callbacks as void pointers, hence the cast back to a function pointer.
    auto function = reinterpret_cast<ZamGraphicCallbackProc>(table->get(_name));
    // The client data is read before the function is entered and nothing of the entry is used
    // afterwards, so the function may delete this very entry or the graphic.
    if (function)
        function(graphic, clientData(graphic));
}

void ZamUnnamedGraphicCallbackStruct::call(ZamGraphic* graphic, const ZamAList*) const
{
    _callback(graphic, clientData(graphic));
}

// Raw properties.

void* ZamGraphic::getProperty(const ZamSymbol* key) const
{
    // Null means either that the key is absent or that it is present as a mark with a null value;
    // hasProperty tells the two apart.
    return _properties ? _properties->get(key) : nullptr;
}

int ZamGraphic::hasProperty(const ZamSymbol* key) const
{
    return _properties && _properties->find(key);
}

// Stores the bare pointer and frees nothing it displaces. A caller whose old value was owned must
// fetch it first and free it itself, as setName does.
void ZamGraphic::setProperty(const ZamSymbol* key, void* value)
{
    // Replacing first keeps each key in the list once; only a key not yet there goes on to the
    // insert.
    if (_properties && _properties->replace(key, value))
        return;
    if (!_properties)
        _properties = new ZamAList;
    _properties->insert(key, value, 0);
}

// Drops the key only. Whatever the value pointed to stays the caller's to free, so lists are
// deleted separately beside this call.
void ZamGraphic::removeProperty(const ZamSymbol* key)
{
    if (_properties)
        _properties->remove(key);
}

// Name and marks.

const char* ZamGraphic::getName() const
{
    return static_cast<const char*>(getProperty(_nameSymbol));
}

const char* ZamGraphic::getNameInSmartSet() const
{
    auto* set = static_cast<const ZamSmartSet*>(getProperty(_smartSetSymbol));
    return set ? set->getName(this) : nullptr;
}

void ZamGraphic::setName(const char* name)
{
    // A member of a smart set is named through its set, which makes the
    // full name from the short one.
    if (auto* set = static_cast<ZamSmartSet*>(getProperty(_smartSetSymbol))) {
        // The set receives a fresh copy, or null to take the name away, and the graphic's own name
        // property is not touched on this path.
        set->setName(this, name ? copyText(name) : nullptr);
        return;
    }
    char* old = static_cast<char*>(getProperty(_nameSymbol));
    // Covers a caller passing back the pointer from getName, and also a null name on a graphic
    // that has none.
    if (name == old)
        return;
    // Copied before the old text goes, which the new one may point into.
    if (name)
        setProperty(_nameSymbol, copyText(name));
    else
        removeProperty(_nameSymbol);
    // Freed only after the property has been replaced or removed, so getName never returns freed
    // text. A null old is harmless to delete[].
    delete[] old;
}

int ZamGraphic::isSensitive() const
{
    // The mark is kept for the rarer state: its presence means insensitive, so a graphic without
    // properties is sensitive.
    return !hasProperty(_sensitiveSymbol);
}

void ZamGraphic::setSensitive(int sensitive)
{
    if (sensitive)
        removeProperty(_sensitiveSymbol);
    else
        setProperty(_sensitiveSymbol, nullptr);
}

int ZamGraphic::isHighlighted() const
{
    return hasProperty(_highlightSymbol);
}

void ZamGraphic::setHighlight(int highlight)
{
    if (!highlight)
        removeProperty(_highlightSymbol);
    else if (!hasProperty(_highlightSymbol))
        setProperty(_highlightSymbol, nullptr);
}

int ZamGraphic::hasFocus() const
{
    return hasProperty(_focusSymbol);
}

void ZamGraphic::setFocus(int focus)
{
    if (!focus)
        removeProperty(_focusSymbol);
    else if (!hasProperty(_focusSymbol))
        setProperty(_focusSymbol, nullptr);
}

// The null value is the message here: a previous-focus key that is present but null says that
// nothing comes before this graphic. An absent key says nothing about the order.
void ZamGraphic::setFirstFocusGraphic()
{
    setProperty(_prevFocusSymbol, nullptr);
}

void ZamGraphic::setLastFocusGraphic()
{
    setProperty(_nextFocusSymbol, nullptr);
}

int ZamGraphic::isFirstFocusGraphic() const
{
    // Both tests are needed. getProperty alone would also give null for a graphic without the key,
    // and hasProperty alone would accept one whose key holds a real neighbour.
    return hasProperty(_prevFocusSymbol) && !getProperty(_prevFocusSymbol);
}

int ZamGraphic::isLastFocusGraphic() const
{
    return hasProperty(_nextFocusSymbol) && !getProperty(_nextFocusSymbol);
}

void* ZamGraphic::getClientData() const
{
    return getProperty(_clientDataSymbol);
}

void ZamGraphic::setClientData(void* data)
{
    // Null client data removes the key instead of leaving a mark, so getClientData gives null in
    // either case and the list stays short.
    if (data)
        setProperty(_clientDataSymbol, data);
    else
        removeProperty(_clientDataSymbol);
}

// Tags.

void ZamGraphic::addTag(const ZamSymbol* tag)
{
    auto* tags = static_cast<ZamList*>(getProperty(_tagsSymbol));
    if (!tags) {
        tags = new ZamList;
        setProperty(_tagsSymbol, tags);
    }
    // Adding a tag twice leaves one copy, so a single removeTag is enough to take it away.
    if (!tags->find(tag))
        tags->append(const_cast<ZamSymbol*>(tag));
}

void ZamGraphic::removeTag(const ZamSymbol* tag)
{
    auto* tags = static_cast<ZamList*>(getProperty(_tagsSymbol));
    // Stops when there is no list, when the tag was not in it, or when other tags remain. Only
    // removal of the last tag goes on to delete the list, so a tag list that exists is never
    // empty.
    if (!tags || !tags->remove(tag) || !tags->isEmpty())
        return;
    delete tags;
    removeProperty(_tagsSymbol);
}

int ZamGraphic::hasTag(const ZamSymbol* tag) const
{
    auto* tags = static_cast<ZamList*>(getProperty(_tagsSymbol));
    return tags && tags->find(tag);
}

// Named properties.

const ZamList* ZamGraphic::getNamedProperties() const
{
    return static_cast<const ZamList*>(getProperty(_namedPropSymbol));
}

ZamNamedProperty* ZamGraphic::getNamedProperty(const ZamSymbol* name) const
{
    const ZamList* list = getNamedProperties();
    // The const list still hands out modifiable properties, which the graphic goes on owning.
    for (ZamLink* link = list ? list->first() : nullptr; link; link = link->next) {
        auto* property = static_cast<ZamNamedProperty*>(link->value);
        if (property->getName() == name)
            return property;
    }
    return nullptr;
}

// The graphic takes ownership of the property, which removeProperties later deletes. The return
// value is the property of the same name that was displaced, or null; it is no longer held here,
// so the caller has to dispose of it.
ZamNamedProperty* ZamGraphic::setNamedProperty(ZamNamedProperty* property)
{
    auto* list = static_cast<ZamList*>(getProperty(_namedPropSymbol));
    if (!list) {
        list = new ZamList;
        list->append(property);
        setProperty(_namedPropSymbol, list);
        return nullptr;
    }
    for (ZamLink* link = list->first(); link; link = link->next) {
        auto* old = static_cast<ZamNamedProperty*>(link->value);
        if (old->getName() == property->getName()) {
            // Swapping the value inside the link keeps the position in the list and never leaves
            // two properties with one name.
            link->value = property;
            return old;
        }
    }
    list->insert(property, 0);
    return nullptr;
}

// Hands the property back undeleted, so ownership passes to the caller. The list goes with its
// last member.
ZamNamedProperty* ZamGraphic::removeNamedProperty(const ZamSymbol* name)
{
    ZamNamedProperty* property = getNamedProperty(name);
    if (!property)
        return nullptr;
    auto* list = static_cast<ZamList*>(getProperty(_namedPropSymbol));
    list->remove(property);
    if (list->isEmpty()) {
        delete list;
        removeProperty(_namedPropSymbol);
    }
    return property;
}

// Callbacks.

ZamList* ZamGraphic::getCallbacks(const ZamSymbol* type) const
{
    auto* types = static_cast<ZamAList*>(getProperty(_callbackListSymbol));
    return types ? static_cast<ZamList*>(types->get(type)) : nullptr;
}

// Shared by the set, add and copy methods for both kinds of key. Both levels of list are made on
// demand and new entries are appended, so callbacks run in the order in which they were added.
template <typename Key>
void ZamGraphic::addEntry(const ZamSymbol* type, Key key, int hasData, void* data)
{
    if (!key)
        return;
    auto* types = static_cast<ZamAList*>(getProperty(_callbackListSymbol));
    if (!types) {
        types = new ZamAList;
        setProperty(_callbackListSymbol, types);
    }
    auto* list = static_cast<ZamList*>(types->get(type));
    if (!list) {
        list = new ZamList;
        types->append(type, list);
    }
    // One type holds a given function or name at most once. Adding f with data a and then f with
    // data b leaves one entry with b; adding f a third time without data still leaves b.
    if (ZamGraphicCallbackStruct* entry = findEntry(list, key)) {
        // A function added again with data takes the data; a name keeps
        // what it had.
        if (hasData && std::is_same<Key, ZamGraphicCallbackProc>::value) {
            entry->_hasData = 1;
            entry->_data = data;
        }
        return;
    }
    list->append(makeEntry(key, hasData, data));
}

// Frees the entries of one type. With dropType zero the emptied list stays for the addEntry that
// follows in setCallback; otherwise the list goes too, and with the last type the whole list of
// types.
void ZamGraphic::clearCallbacks(const ZamSymbol* type, int dropType)
{
    auto* types = static_cast<ZamAList*>(getProperty(_callbackListSymbol));
    auto* list = types ? static_cast<ZamList*>(types->get(type)) : nullptr;
    if (!list)
        return;
    deleteEntries(list);
    if (!dropType)
        return;
    // The type's key is taken out before its list is freed, so getCallbacks cannot return a dead
    // list.
    types->remove(type);
    delete list;
    if (types->length() == 0) {
        delete types;
        removeProperty(_callbackListSymbol);
    }
}

// Removing the last entry leaves the type with an empty list, ready for the next addEntry. A later
// call that matches nothing and finds the list empty drops the type.
template <typename Key>
void ZamGraphic::removeEntry(const ZamSymbol* type, Key key)
{
    ZamList* list = key ? getCallbacks(type) : nullptr;
    if (!list)
        return;
    if (ZamGraphicCallbackStruct* entry = findEntry(list, key)) {
        list->remove(entry);
        delete entry;
    } else if (list->isEmpty()) {
        clearCallbacks(type, 1);
    }
}

// Replaces everything registered for the type, named entries included. A null function clears the
// type altogether: clearCallbacks drops the list and addEntry then ignores the null key.
void ZamGraphic::setCallback(const ZamSymbol* type, ZamGraphicCallbackProc f)
{
    clearCallbacks(type, !f);
    addEntry(type, f, 0, nullptr);
}

void ZamGraphic::setCallback(const ZamSymbol* type, const ZamSymbol* name)
{
    clearCallbacks(type, !name);
    addEntry(type, name, 0, nullptr);
}

// The 1 records that the entry has data of its own even when data is null, so the callback gets
// that null and not the graphic's client data.
void ZamGraphic::setCallback(const ZamSymbol* type, ZamGraphicCallbackProc f, void* data)
{
    clearCallbacks(type, !f);
    addEntry(type, f, 1, data);
}

void ZamGraphic::setCallback(const ZamSymbol* type, const ZamSymbol* name, void* data)
{
    clearCallbacks(type, !name);
    addEntry(type, name, 1, data);
}

void ZamGraphic::addCallback(const ZamSymbol* type, ZamGraphicCallbackProc f)
{
    addEntry(type, f, 0, nullptr);
}

void ZamGraphic::addCallback(const ZamSymbol* type, const ZamSymbol* name)
{
    addEntry(type, name, 0, nullptr);
}

void ZamGraphic::addCallback(const ZamSymbol* type, ZamGraphicCallbackProc f, void* data)
{
    addEntry(type, f, 1, data);
}

void ZamGraphic::addCallback(const ZamSymbol* type, const ZamSymbol* name, void* data)
{
    addEntry(type, name, 1, data);
}

void ZamGraphic::removeCallback(const ZamSymbol* type, ZamGraphicCallbackProc f)
{
    removeEntry(type, f);
}

void ZamGraphic::removeCallback(const ZamSymbol* type, const ZamSymbol* name)
{
    removeEntry(type, name);
}

int ZamGraphic::hasCallback(const ZamSymbol* type, ZamGraphicCallbackProc f) const
{
    return findEntry(getCallbacks(type), f) != nullptr;
}

int ZamGraphic::hasCallback(const ZamSymbol* type, const ZamSymbol* name) const
{
    return findEntry(getCallbacks(type), name) != nullptr;
}

// Gives null for no such entry, for an entry without its own data and for data that is null;
// hasCallbackData separates the last case from the others. It does not fall back to the graphic's
// client data.
void* ZamGraphic::getCallbackData(const ZamSymbol* type, ZamGraphicCallbackProc f) const
{
    const ZamGraphicCallbackStruct* entry = findEntry(getCallbacks(type), f);
    return entry && entry->_hasData ? entry->_data : nullptr;
}

void* ZamGraphic::getCallbackData(const ZamSymbol* type, const ZamSymbol* name) const
{
    const ZamGraphicCallbackStruct* entry = findEntry(getCallbacks(type), name);
    return entry && entry->_hasData ? entry->_data : nullptr;
}

int ZamGraphic::hasCallbackData(const ZamSymbol* type, ZamGraphicCallbackProc f) const
{
    const ZamGraphicCallbackStruct* entry = findEntry(getCallbacks(type), f);
    return entry && entry->_hasData;
}

int ZamGraphic::hasCallbackData(const ZamSymbol* type, const ZamSymbol* name) const
{
    const ZamGraphicCallbackStruct* entry = findEntry(getCallbacks(type), name);
    return entry && entry->_hasData;
}

// Changes an entry that exists and does nothing otherwise. Once set, the data takes the place of
// the graphic's client data for this entry.
void ZamGraphic::setCallbackData(const ZamSymbol* type, ZamGraphicCallbackProc f, void* data)
{
    if (ZamGraphicCallbackStruct* entry = findEntry(getCallbacks(type), f)) {
        entry->_hasData = 1;
        entry->_data = data;
    }
}

void ZamGraphic::setCallbackData(const ZamSymbol* type, const ZamSymbol* name, void* data)
{
    if (ZamGraphicCallbackStruct* entry = findEntry(getCallbacks(type), name)) {
        entry->_hasData = 1;
        entry->_data = data;
    }
}

// Finds the first entry that holds a function, passing over named ones. For a list of name n
// followed by function f, this returns f and getCallbackName returns n.
ZamGraphicCallbackProc ZamGraphic::getCallback(const ZamSymbol* type) const
{
    const ZamList* list = getCallbacks(type);
    for (ZamLink* link = list ? list->first() : nullptr; link; link = link->next)
        if (auto f = static_cast<ZamGraphicCallbackStruct*>(link->value)->getCallback())
            return f;
    return nullptr;
}

const ZamSymbol* ZamGraphic::getCallbackName(const ZamSymbol* type) const
{
    const ZamList* list = getCallbacks(type);
    for (ZamLink* link = list ? list->first() : nullptr; link; link = link->next)
        if (auto name = static_cast<ZamGraphicCallbackStruct*>(link->value)->getCallbackName())
            return name;
    return nullptr;
}

// Without a table, names cannot be resolved, so only the function entries take effect.
void ZamGraphic::callCallbacks(const ZamSymbol* type)
{
    callCallbacks(type, nullptr);
}

void ZamGraphic::callCallbacks(const ZamSymbol* type, const ZamAList* table)
{
    const ZamList* list = getCallbacks(type);
    if (!list || list->isEmpty())
        return;
    // The snapshot fixes which entries this run may call: those added by a callback wait for the
    // next run. The pointers may go stale, so each is only compared until the live list confirms
    // it, and the list pointer fetched above is not used again.
    std::vector<const void*> entries;
    for (ZamLink* link = list->first(); link; link = link->next)
        entries.push_back(link->value);
    CallFrame frame(this);
    for (const void* entry : entries) {
        // Must come before getCallbacks, which reads members of this graphic. The frame lives on
        // the stack, so it can still be read after the graphic is gone.
        if (frame.destroyed)
            return;
        // The type's list may have been cleared, or the entry removed.
        const ZamList* live = getCallbacks(type);
        if (!live || !live->find(entry))
            continue;
        static_cast<const ZamGraphicCallbackStruct*>(entry)->call(this, table);
    }
}

// Fills either output array, both or neither, and returns the number of types in every case. With
// both asked for, index 0 is Generic, index 1 is Secondary and the result is 2.
unsigned long ZamGraphic::getCallbackTypes(const char* const** names,
                                           const ZamSymbol* const** types) const
{
    unsigned long count = 0;
    AddToCallbackTypeList(count, names, types, "Generic", _callbackSymbol);
    AddToCallbackTypeList(count, names, types, "Secondary", _sCallbackSymbol);
    return count;
}

// Appends one type to the arrays being built and counts it. The same names and types arguments
// must be passed throughout one build, since a null one is skipped.
void ZamGraphic::AddToCallbackTypeList(unsigned long& count, const char* const** names,
                                       const ZamSymbol* const** types, const char* name,
                                       const ZamSymbol* type)
{
    if (names) {
        // Only the new slot is written, so the buffer returned must still hold the earlier ones:
        // at count 1 it asks for two slots and fills slot 1, relying on slot 0 from the call
        // before. The output pointer is set again each time because the buffer may have moved.
        void** buffer = ZamAllocPointers(count + 1);
        buffer[count] = const_cast<char*>(name);
        *names = reinterpret_cast<const char* const*>(buffer);
    }
    if (types) {
        void** buffer = ZamAllocInternalPointers(count + 1);
        buffer[count] = const_cast<ZamSymbol*>(type);
        *types = reinterpret_cast<const ZamSymbol* const*>(buffer);
    }
    count++;
}

// Attributes.

void ZamGraphic::addAttribute(ZamAbstractAttribute* attribute)
{
    auto* chain = static_cast<ZamLink*>(getProperty(_attributesSymbol));
    if (chain)
        chain->getLast()->next = new ZamLink(attribute);
    else
        setProperty(_attributesSymbol, new ZamLink(attribute));
}

// Tries the attributes in order and applies the value to the first whose name is equal and whose
// check accepts this graphic and arg. Several may share a name, with check choosing among them.
// Returns 0 if none fits.
template <typename Value>
int ZamGraphic::applyAttributeValue(const char* name, Value value, void* arg) const
{
    for (auto* link = static_cast<ZamLink*>(getProperty(_attributesSymbol)); link;
         link = link->next) {
        auto* attribute = static_cast<const ZamAbstractAttribute*>(link->value);
        if (std::strcmp(attribute->getName(), name) != 0 || !attribute->check(this, arg))
            continue;
        attribute->setValue(value);
        // The variable is notified only after the new value is in place. An attribute need not
        // have a variable.
        if (ZamAbstractVariable* variable = attribute->getAbstractVariable())
            variable->changed();
        return 1;
    }
    return 0;
}

int ZamGraphic::applyAttribute(const char* name, long value, void* arg) const
{
    return applyAttributeValue(name, value, arg);
}

int ZamGraphic::applyAttribute(const char* name, float value, void* arg) const
{
    return applyAttributeValue(name, value, arg);
}

int ZamGraphic::applyAttribute(const char* name, const char* value, void* arg) const
{
    return applyAttributeValue(name, value, arg);
}

// Copy and removal.

void ZamGraphic::copyProperties(const ZamGraphic& source)
{
    const ZamList* named = source.getNamedProperties();
    // Each property is copied because both graphics delete their own.
    for (ZamLink* link = named ? named->first() : nullptr; link; link = link->next)
        setNamedProperty(static_cast<const ZamNamedProperty*>(link->value)->copy());
    if (!source.isSensitive())
        setSensitive(0);
    auto* types = static_cast<const ZamAList*>(source.getProperty(_callbackListSymbol));
    for (ZamAListItem* item = types ? types->first() : nullptr; item; item = item->next) {
        auto* type = static_cast<const ZamSymbol*>(item->key);
        for (ZamLink* link = static_cast<ZamList*>(item->value)->first(); link; link = link->next) {
            auto* entry = static_cast<const ZamGraphicCallbackStruct*>(link->value);
            // A null function marks a named entry, which is added by its name. Client data
            // pointers are shared with the source, not duplicated.
            if (ZamGraphicCallbackProc f = entry->getCallback())
                addEntry(type, f, entry->_hasData, entry->_data);
            else
                addEntry(type, entry->getCallbackName(), entry->_hasData, entry->_data);
        }
    }
    if (void* data = source.getClientData())
        setClientData(data);
}

// Frees the named properties and callback entries, which the graphic owns, and just drops the
// client data pointer and the marks. Name, tags and attributes are left for the destructor.
void ZamGraphic::removeProperties()
{
    if (auto* named = static_cast<ZamList*>(getProperty(_namedPropSymbol))) {
        for (ZamLink* link = named->first(); link; link = link->next)
            delete static_cast<ZamNamedProperty*>(link->value);
        delete named;
        removeProperty(_namedPropSymbol);
    }
    removeProperty(_focusSymbol);
    removeProperty(_sensitiveSymbol);
    if (auto* types = static_cast<ZamAList*>(getProperty(_callbackListSymbol))) {
        for (ZamAListItem* item = types->first(); item; item = item->next) {
            auto* list = static_cast<ZamList*>(item->value);
            deleteEntries(list);
            delete list;
        }
        delete types;
        removeProperty(_callbackListSymbol);
    }
    removeProperty(_clientDataSymbol);
    removeProperty(_nextFocusSymbol);
    removeProperty(_prevFocusSymbol);
}

ZamGraphic::~ZamGraphic()
{
    // Walks the whole chain without stopping at the first match, because nested callCallbacks may
    // have several frames for this graphic and each of them must return.
    for (CallFrame* frame = CallFrame::innermost; frame; frame = frame->outer)
        if (frame->graphic == this)
            frame->destroyed = true;
    // The set is told before the graphic's properties are taken apart, and before setName below,
    // which would look for a set again.
    if (auto* set = static_cast<ZamSmartSet*>(getProperty(_smartSetSymbol)))
        set->forget(this);
    removeProperties();
    setName(nullptr);
    // The tag list and the attribute chain's cells belong to the graphic
    // too; the tags and attributes themselves do not.
    delete static_cast<ZamList*>(getProperty(_tagsSymbol));
    delete static_cast<ZamLink*>(getProperty(_attributesSymbol));
    // Goes last, since every step above finds what it has to free through this list.
    delete _properties;
}
