// Looks: the appearance in which every gadget of a display is drawn.  A
// ZamLookFeelHandler is the look of one display; it hands each gadget class
// the ZamObjectLFHandler that draws that class in this look, and keeps it
// for the class's next request.  A display always has the Motif look, to
// which it falls back, and makes the others on their first use.
#ifndef ZAMKIT_RENDER_LOOKFEELHANDLER_H
#define ZAMKIT_RENDER_LOOKFEELHANDLER_H

#include <zamkit/base/alist.h>

class ZamClassInfo;
class ZamDisplay;
class ZamLookFeelHandler;

enum ZamLookStyle : int
{
    ZamLookMotif = 0,
    ZamLookWindows = 1,
    ZamLookWindows95 = 2
};

// The base of the per-class look handlers (buttons, toggles, menus ...).
class ZamObjectLFHandler
{
public:
    ZamObjectLFHandler(ZamDisplay* display, ZamLookFeelHandler* lookFeelHandler)
        : display_(display), lookFeelHandler_(lookFeelHandler) {}
    // Leaves its look handler's cache.
    virtual ~ZamObjectLFHandler();
    ZamObjectLFHandler(const ZamObjectLFHandler&) = delete;
    ZamObjectLFHandler& operator=(const ZamObjectLFHandler&) = delete;

    ZamDisplay* getDisplay() const { return display_; }
    ZamLookFeelHandler* getLookFeelHandler() const { return lookFeelHandler_; }

protected:
    ZamDisplay* display_;
    ZamLookFeelHandler* lookFeelHandler_;
};

class ZamLookFeelHandler
{
public:
    explicit ZamLookFeelHandler(ZamDisplay* display) : display_(display) {}
    // Destroys every object handler it made or was given.
    virtual ~ZamLookFeelHandler();
    ZamLookFeelHandler(const ZamLookFeelHandler&) = delete;
    ZamLookFeelHandler& operator=(const ZamLookFeelHandler&) = delete;

    // "motif", "windows" or "win95".
    virtual const char* getLookName() const = 0;
    ZamLookStyle getLookStyle() const { return lookStyle_; }
    ZamDisplay* getDisplay() const { return display_; }

    // The handler that draws the class in this look, or null.
    ZamObjectLFHandler* getObjectLFHandler(ZamClassInfo* classInfo) const;
    void setObjectLFHandler(ZamClassInfo* classInfo, ZamObjectLFHandler* handler);
    void removeObjectLFHandler(ZamObjectLFHandler* handler);

    // A new handler of the style for the display; null for another style.
    static ZamLookFeelHandler* makeLookFeelHandler(ZamDisplay* display, ZamLookStyle style);
    // Installs the start-up look of the display, from $ZAMLOOK or the X
    // resource "look" ("motif", "windows" or "win95", exactly; anything
    // else is Motif), and answers its handler.
    static ZamLookFeelHandler* setDefaultLookFeelHandler(ZamDisplay* display);

protected:
    ZamDisplay* display_;
    ZamLookStyle lookStyle_ = ZamLookMotif;
    // Class record to object handler; the handlers are owned.
    ZamAList objectHandlers_;
};

#endif
