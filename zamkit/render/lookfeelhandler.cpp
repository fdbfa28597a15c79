// The machinery common to the three looks.  An object handler is reachable
// from two places: its look handler's cache, and its class record, whose
// property "__Zam_LFHL" maps a look style to the handlers of that style by
// display.  The class record's "__Zam_CLFHL" maps a style to the factory.
// Both lists belong to the class record and go with it.
#include <zamkit/render/lookfeelhandler.h>

#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/base/symbol.h>
#include <zamkit/render/looks.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The symbol is fetched on the first call rather than by a namespace-level constant, since classes
// register before main, when such a constant might not be set yet.
const ZamSymbol* factoriesKey()
{
    static const ZamSymbol* key = ZamGetSymbol("__Zam_CLFHL", 1);
    return key;
}

const ZamSymbol* instancesKey()
{
    static const ZamSymbol* key = ZamGetSymbol("__Zam_LFHL", 1);
    return key;
}

// Styles serve as list keys in pointer form without pointing anywhere; ZamLookMotif is 0, so its
// key is a null pointer.
const void* styleKey(ZamLookStyle style)
{
    return reinterpret_cast<const void*>(static_cast<intptr_t>(style));
}

// A handler's destructor may take its own cell out of the list, so the
// successor is taken before the handler goes.
void deleteHandlers(const ZamAList& handlers)
{
    ZamAListItem* item = handlers.first();
    while (item) {
        ZamAListItem* next = item->next;
        delete static_cast<ZamObjectLFHandler*>(item->value);
        item = next;
    }
}

void deleteFactories(ZamPropClassInfo*, void* list)
{
    // The list alone goes: its values are factory functions, which need no release.
    delete static_cast<ZamAList*>(list);
}

// The instance lists leave the class record before their handlers go, so
// that no handler finds them while they are taken apart.
void deleteInstances(ZamPropClassInfo* record, void* list)
{
    auto* styles = static_cast<ZamAList*>(list);
    // A handler's destructor calls removeObjectLFHandler, which now finds no property and stops
    // after clearing the cache, so it leaves the list being walked here alone.
    record->removeProperty(instancesKey());
    for (ZamAListItem* style = styles->first(); style; style = style->next) {
        auto* handlers = static_cast<ZamAList*>(style->value);
        deleteHandlers(*handlers);
        delete handlers;
    }
    delete styles;
}

// The record's own list of the key, made with its delete callback when the
// record has none.
ZamAList* ownList(ZamPropClassInfo* record, const ZamSymbol* key,
                  ZamPropClassInfo::DeleteCallback deleteList)
{
    if (record->hasProperty(key, 0))
        return static_cast<ZamAList*>(record->getProperty(key, 0));
    auto* list = new ZamAList;
    record->addProperty(key, list);
    record->addDeleteCallback(deleteList, list);
    return list;
}

struct SysFont
{
    int id;
    const char* name;
    // One default a look, by style.
    const char* defaults[3];
};

const SysFont sysFonts[] = {
    {0, "ButtonFont", {"%helvetica-12-B", "%helvetica-12-B", "%helvetica-12-"}},
    {1, "MenuFont", {"%helvetica-12-B", "%helvetica-12-B", "%helvetica-12-"}},
    {-1, nullptr, {}},
};

} // namespace

ZamObjectLFHandler::~ZamObjectLFHandler()
{
    // The derived part is already gone by now, so removeObjectLFHandler must not rely on anything
    // a derived handler overrides.
    if (lookFeelHandler_)
        lookFeelHandler_->removeObjectLFHandler(this);
}

int ZamAddLFObjectHandler(ZamClassInfo* classInfo, ZamLookStyle style,
                          ZamObjectLFHandlerFactory factory)
{
    auto* record = dynamic_cast<ZamPropClassInfo*>(classInfo);
    if (!record)
        return 0;
    ZamAList* factories = ownList(record, factoriesKey(), deleteFactories);
    factories->append(styleKey(style), reinterpret_cast<void*>(factory));
    return 1;
}

// Only stores the display. Sizes and colours come from pure virtual functions that a base
// constructor cannot reach, so init has to follow once the whole object exists, as
// makeLookFeelHandler arranges.
ZamLookFeelHandler::ZamLookFeelHandler(ZamDisplay* display) : display_(display)
{
}

ZamLookFeelHandler::~ZamLookFeelHandler()
{
    if (buttonFont_)
        buttonFont_->unLock();
    if (menuFont_)
        menuFont_->unLock();
    // The handlers' destructors call back into their look to leave objectHandlers_, so they must
    // run here, while that member still exists.
    deleteHandlers(objectHandlers_);
}

void ZamLookFeelHandler::init()
{
    computeDefaultSizes();
    computeDefaultColors();
}

unsigned short ZamLookFeelHandler::getDefaultSize(int index) const
{
    return index >= 0 && index < defaultSizeCount ? defaultSizes_[index] : 0;
}

ZamFont* ZamLookFeelHandler::getButtonFont()
{
    // The reference taken by getSysFont becomes the look's own and is dropped in the destructor;
    // the caller gets none. A null answer is not kept, so the next call tries again.
    if (!buttonFont_)
        buttonFont_ = getSysFont(0);
    return buttonFont_;
}

ZamFont* ZamLookFeelHandler::getMenuFont()
{
    if (!menuFont_)
        menuFont_ = getSysFont(1);
    return menuFont_;
}

// Looks in three places in turn: this look's cache, the record's list by style and then display,
// and the class's factory. A handler found beyond the cache is entered there, so later calls stop
// at the first step.
ZamObjectLFHandler* ZamLookFeelHandler::getObjectLFHandler(ZamClassInfo* classInfo) const
{
    if (objectHandlers_.find(classInfo))
        return static_cast<ZamObjectLFHandler*>(objectHandlers_.get(classInfo));
    auto* record = dynamic_cast<ZamPropClassInfo*>(classInfo);
    if (!record)
        return nullptr;
    ZamAList* styles = ownList(record, instancesKey(), deleteInstances);
    auto* handlers = static_cast<ZamAList*>(styles->get(styleKey(lookStyle_)));
    if (!handlers) {
        handlers = new ZamAList;
        styles->append(styleKey(lookStyle_), handlers);
    }
    auto* handler = static_cast<ZamObjectLFHandler*>(handlers->get(display_));
    if (!handler) {
        auto* factories = static_cast<ZamAList*>(record->getProperty(factoriesKey(), 0));
        auto factory = factories ? reinterpret_cast<ZamObjectLFHandlerFactory>(
                                       factories->get(styleKey(lookStyle_)))
                                 : nullptr;
        // No handler is cached on failure, so a factory registered later is still found.
        if (!factory)
            return nullptr;
        auto* self = const_cast<ZamLookFeelHandler*>(this);
        handler = factory(display_, self);
        if (!handler)
            return nullptr;
        // Through the record's list deleteInstances can destroy the handler when the class record
        // goes first.
        handlers->append(display_, handler);
    }
    objectHandlers_.append(classInfo, handler);
    return handler;
}

// Enters the handler in the cache only, not in the class's instance list; the look's destructor
// deletes whatever the cache still holds.
void ZamLookFeelHandler::setObjectLFHandler(ZamClassInfo* classInfo, ZamObjectLFHandler* handler)
{
    objectHandlers_.append(classInfo, handler);
}

void ZamLookFeelHandler::removeObjectLFHandler(ZamObjectLFHandler* handler)
{
    const void* classInfo = nullptr;
    bool found = false;
    // A handler does not know its class, so the cache is searched by value, and the key beside it
    // gives the class record.
    for (ZamAListItem* item = objectHandlers_.first(); item; item = item->next) {
        if (item->value == handler) {
            classInfo = item->key;
            found = true;
        }
    }
    if (!found)
        return;
    objectHandlers_.remove(classInfo, handler);
    // The key was stored from a ZamClassInfo pointer, so it must be turned back into exactly that
    // type before the dynamic_cast.
    auto* record =
        dynamic_cast<ZamPropClassInfo*>(static_cast<ZamClassInfo*>(const_cast<void*>(classInfo)));
    if (!record || !record->hasProperty(instancesKey(), 0))
        return;
    auto* styles = static_cast<ZamAList*>(record->getProperty(instancesKey(), 0));
    ZamLookFeelHandler* look = handler->getLookFeelHandler();
    if (auto* handlers = static_cast<ZamAList*>(styles->get(styleKey(look->getLookStyle()))))
        handlers->remove(handler->getDisplay(), handler);
}

// The first name that is set decides: for look "motif" and id 0, MotifButtonFont is tried, then
// ButtonFont. If the value found gives no font, the style's default comes next, not the other
// name. An id outside the table goes straight to the display's default font.
ZamFont* ZamLookFeelHandler::internalGetSysFont(int id, ZamLookStyle style) const
{
    const SysFont* row = sysFonts;
    while (row->id != -1 && row->id != id)
        row++;
    ZamFont* font = nullptr;
    if (row->id != -1) {
        std::string lookName = getLookName();
        std::string name = lookName + row->name;
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        const char* value = display_->getEnvOrResource(name.c_str(), nullptr, nullptr);
        if (!value)
            value = display_->getEnvOrResource(row->name, nullptr, nullptr);
        if (value)
            font = display_->getFont(value);
        if (!font && style >= ZamLookMotif && style <= ZamLookWindows95)
            font = display_->getFont(row->defaults[style]);
    }
    if (!font)
        font = display_->getDefaultFont();
    // The display's default font is locked too, so the caller can release whichever font it gets
    // in the same way.
    if (font)
        font->lock();
    return font;
}

ZamLookFeelHandler* ZamLookFeelHandler::makeLookFeelHandler(ZamDisplay* display,
                                                            ZamLookStyle style)
{
    ZamLookFeelHandler* handler = nullptr;
    switch (style) {
    case ZamLookMotif: handler = new ZamMotifLFHandler(display); break;
    case ZamLookWindows: handler = new ZamWindowsLFHandler(display); break;
    case ZamLookWindows95: handler = new ZamWindows95LFHandler(display); break;
    default: return nullptr;
    }
    handler->init();
    return handler;
}

ZamLookFeelHandler* ZamLookFeelHandler::setDefaultLookFeelHandler(ZamDisplay* display)
{
    const char* name = display->getEnvOrResource("ZAMLOOK", "look", nullptr);
    ZamLookStyle style = ZamLookMotif;
    if (name && std::strcmp(name, "windows") == 0)
        style = ZamLookWindows;
    else if (name && std::strcmp(name, "win95") == 0)
        style = ZamLookWindows95;
    ZamLookFeelHandler* motif = makeLookFeelHandler(display, ZamLookMotif);
    // For Motif the same handler is passed twice to installLook instead of making a second one.
    ZamLookFeelHandler* current =
        style == ZamLookMotif ? motif : makeLookFeelHandler(display, style);
    display->installLook(style, motif, current);
    return current;
}
