#include <zamkit/render/lookfeelhandler.h>

#include <zamkit/base/display.h>
#include <zamkit/render/looks.h>

#include <cstring>

ZamObjectLFHandler::~ZamObjectLFHandler()
{
    if (lookFeelHandler_)
        lookFeelHandler_->removeObjectLFHandler(this);
}

// Each handler's destructor takes its own cell out of the cache, so the
// successor is taken before the handler goes.
ZamLookFeelHandler::~ZamLookFeelHandler()
{
    ZamAListItem* item = objectHandlers_.first();
    while (item) {
        ZamAListItem* next = item->next;
        delete static_cast<ZamObjectLFHandler*>(item->value);
        item = next;
    }
}

ZamObjectLFHandler* ZamLookFeelHandler::getObjectLFHandler(ZamClassInfo* classInfo) const
{
    return static_cast<ZamObjectLFHandler*>(objectHandlers_.get(classInfo));
}

void ZamLookFeelHandler::setObjectLFHandler(ZamClassInfo* classInfo, ZamObjectLFHandler* handler)
{
    objectHandlers_.append(classInfo, handler);
}

void ZamLookFeelHandler::removeObjectLFHandler(ZamObjectLFHandler* handler)
{
    const void* classInfo = nullptr;
    bool found = false;
    for (ZamAListItem* item = objectHandlers_.first(); item; item = item->next) {
        if (item->value == handler) {
            classInfo = item->key;
            found = true;
        }
    }
    if (found)
        objectHandlers_.remove(classInfo, handler);
}

ZamLookFeelHandler* ZamLookFeelHandler::makeLookFeelHandler(ZamDisplay* display,
                                                            ZamLookStyle style)
{
    switch (style) {
    case ZamLookMotif: return new ZamMotifLFHandler(display);
    case ZamLookWindows: return new ZamWindowsLFHandler(display);
    case ZamLookWindows95: return new ZamWindows95LFHandler(display);
    default: return nullptr;
    }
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
    ZamLookFeelHandler* current =
        style == ZamLookMotif ? motif : makeLookFeelHandler(display, style);
    display->installLook(style, motif, current);
    return current;
}
