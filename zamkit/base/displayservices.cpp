// Services of a display as a whole: the dump switch, two scratch bitmaps,
// the grab list, the redraw of every view, the look switch and the search
// for the selection owner.
#include <zamkit/base/display.h>

#include <zamkit/base/alloc.h>
#include <zamkit/base/bitmap.h>
#include <zamkit/base/classinfo.h>
#include <zamkit/base/error.h>
#include <zamkit/base/hashtable.h>
#include <zamkit/render/abstractview.h>
#include <zamkit/render/device.h>
#include <zamkit/render/lookfeelhandler.h>
#include <zamkit/render/rect.h>

namespace {

using LookCallback = void (*)(void*);

// Keeps the kept bitmap when it is at least as large as asked, else
// replaces it by one of exactly the size asked.
ZamBitmap* scratchBitmap(ZamDisplay* display, ZamBitmap*& kept, unsigned int width,
                         unsigned int height, unsigned short depth)
{
    // Both sides must fit. A kept bitmap of 100 by 50 serves a request for 80 by 40, but one for
    // 60 by 60 replaces it, and pointers from earlier calls then dangle. A reused bitmap still
    // holds its old drawing.
    if (kept && kept->getWidth() >= width && kept->getHeight() >= height)
        return kept;
    delete kept;
    kept = new ZamBitmap(display, width, height, depth);
    return kept;
}

} // namespace

// Dumping starts only with a device that is not bad; otherwise no device is kept and the result is
// 0. The display never deletes the device, not even in endDump.
int ZamDisplay::initDump(ZamDevice* device)
{
    dumpDevice_ = device;
    if (device && !device->isBad()) {
        dumping_ = 1;
        return 1;
    }
    dumpDevice_ = nullptr;
    dumping_ = 0;
    return 0;
}

void ZamDisplay::endDump()
{
    if (dumpDevice_)
        dumpDevice_->end();
    dumpDevice_ = nullptr;
    dumping_ = 0;
}

// Pauses the dump but keeps the device, so that restartDump can go on with it.
void ZamDisplay::stopDump()
{
    dumping_ = 0;
}

// Needs the device of an earlier initDump, since setClip uses it without a test while dumping.
void ZamDisplay::restartDump()
{
    dumping_ = 1;
}

ZamBitmap* ZamDisplay::getMonochromeBuffer(unsigned int width, unsigned int height)
{
    return scratchBitmap(this, monochromeBuffer_, width, height, 1);
}

ZamBitmap* ZamDisplay::getScreenBuffer(unsigned int width, unsigned int height)
{
    return scratchBitmap(this, screenBuffer_, width, height, screenDepth_);
}

void ZamDisplay::addGrab(ZamAbstractView* view)
{
    // A view is listed once at most, so one removeGrab is enough. New views go to the front, which
    // makes getFirstGrabbingView answer with the latest grab.
    if (!grabList_.find(view))
        grabList_.insert(view, 0);
}

void ZamDisplay::removeGrab(ZamAbstractView* view)
{
    grabList_.remove(view);
}

int ZamDisplay::isInGrabList(ZamAbstractView* view) const
{
    return grabList_.find(view) != nullptr;
}

ZamAbstractView* ZamDisplay::getFirstGrabbingView() const
{
    return grabList_.isEmpty() ? nullptr : static_cast<ZamAbstractView*>(grabList_.first()->value);
}

// The views are taken from the table first: a title update may change it.
void ZamDisplay::refreshAllViews()
{
    if (!views_)
        return;
    unsigned long count = 0;
    void** views = views_->convertToArray(count, 1);
    for (unsigned long i = 0; i < count; i++) {
        auto* view = static_cast<ZamAbstractView*>(views[i]);
        clearArea(view, ZamRect(0, 0, view->getWidth(), view->getHeight()), 1);
        view->updateTitle();
    }
    // Only the array is released; the views themselves stay in the table.
    ZamFree(views);
}

// A style out of range is ignored. The handler of a style is made on first use and kept, so
// switching back finds the same one. The callbacks run last and so see the new look in place.
void ZamDisplay::setCurrentLook(ZamLookStyle style)
{
    if (style < ZamLookMotif || style > ZamLookWindows95)
        return;
    look_ = style;
    if (!handlersByLook_[style])
        handlersByLook_[style] = ZamLookFeelHandler::makeLookFeelHandler(this, style);
    lookHandler_ = handlersByLook_[style];
    // The key of an item is the callback and its value the argument, as addChangeLookCallback
    // stored them.
    for (ZamAListItem* item = lookCallbacks_.first(); item; item = item->next)
        reinterpret_cast<LookCallback>(const_cast<void*>(item->key))(item->value);
}

void ZamDisplay::addChangeLookCallback(void (*callback)(void* arg), void* arg)
{
    lookCallbacks_.append(reinterpret_cast<const void*>(callback), arg);
}

ZamLookFeelHandler* ZamDisplay::getLookFeelHandler(ZamLookStyle style) const
{
    return style >= ZamLookMotif && style <= ZamLookWindows95 ? handlersByLook_[style] : nullptr;
}

// Asks the current look first and falls back to the Motif handler with a warning. The result may
// still be null if Motif has no handler for the class either, or is not installed.
ZamObjectLFHandler* ZamDisplay::getObjectLFHandler(ZamClassInfo* classInfo) const
{
    if (lookHandler_) {
        if (ZamObjectLFHandler* handler = lookHandler_->getObjectLFHandler(classInfo))
            return handler;
    }
    if (!motifLookHandler_)
        return nullptr;
    ZamWarning("%s not found for object %s. Using %s.",
               lookHandler_ ? lookHandler_->getLookName() : "look",
               classInfo ? classInfo->getName() : "", motifLookHandler_->getLookName());
    return motifLookHandler_->getObjectLFHandler(classInfo);
}

// The walk does not end at a match, so the last owner visited is returned, or null if no view owns
// the selection.
ZamAbstractView* ZamDisplay::getSelectionOwner() const
{
    struct Search
    {
        ZamAbstractView* owner;
    } search{nullptr};
    if (!views_)
        return nullptr;
    views_->mapHash(
        [](const void*, void* value, void* arg) {
            auto* view = static_cast<ZamAbstractView*>(value);
            if (view->isSelectionOwner())
                static_cast<Search*>(arg)->owner = view;
        },
        &search);
    return search.owner;
}

// The style indexes the table unchecked and must be in range. For the Motif style both handlers
// must be the same object, since the second store replaces the first.
void ZamDisplay::installLook(ZamLookStyle style, ZamLookFeelHandler* motif,
                             ZamLookFeelHandler* current)
{
    look_ = style;
    motifLookHandler_ = motif;
    handlersByLook_[ZamLookMotif] = motif;
    handlersByLook_[style] = current;
    lookHandler_ = current;
}

// The table owns the handlers. The two other pointers refer to entries of it, so they are only
// cleared and not deleted again.
void ZamDisplay::destroyLooks()
{
    for (ZamLookFeelHandler*& handler : handlersByLook_) {
        delete handler;
        handler = nullptr;
    }
    lookHandler_ = nullptr;
    motifLookHandler_ = nullptr;
}
