// Looks: the appearance in which every gadget of a display is drawn.  A
// ZamLookFeelHandler is the look of one display: its style, its default gadget
// sizes, its button and menu fonts, and a cache of the ZamObjectLFHandler that
// draws each gadget class in this look.  A display always has the Motif look,
// to which it falls back, and makes the others on their first use.
//
// Gadget classes register, before main runs, one factory per look on their
// class record (ZamAddLFObjectHandler, usually through ZAM_LOOK_MODULE); a
// look calls the factory the first time a display asks for the class's
// handler.  An object handler then lives until its look handler or its
// class record is destroyed, whichever goes first; gadgets never destroy it.
#ifndef ZAMKIT_RENDER_LOOKFEELHANDLER_H
#define ZAMKIT_RENDER_LOOKFEELHANDLER_H

#include <zamkit/base/alist.h>
#include <zamkit/base/classinfo.h>

class ZamColor;
class ZamDisplay;
class ZamFont;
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
    // Leaves its look handler's cache and its class's instance list.
    virtual ~ZamObjectLFHandler();
    ZamObjectLFHandler(const ZamObjectLFHandler&) = delete;
    ZamObjectLFHandler& operator=(const ZamObjectLFHandler&) = delete;

    ZamDisplay* getDisplay() const { return display_; }
    ZamLookFeelHandler* getLookFeelHandler() const { return lookFeelHandler_; }

protected:
    ZamDisplay* display_;
    ZamLookFeelHandler* lookFeelHandler_;
};

// Makes a new object handler of one class and look for a display.
using ZamObjectLFHandlerFactory = ZamObjectLFHandler* (*)(ZamDisplay* display,
                                                          ZamLookFeelHandler* lookFeelHandler);

// Registers the class's factory for the style on its class record, which
// must be a ZamPropClassInfo.  A style registered twice keeps its first
// factory.  Answers 1, or 0 for a record without properties.
int ZamAddLFObjectHandler(ZamClassInfo* classInfo, ZamLookStyle style,
                          ZamObjectLFHandlerFactory factory);

class ZamLookFeelHandler
{
public:
    // Default gadget sizes, read by the scroll-bar and option-menu looks.
    static constexpr int defaultSizeCount = 6;

    explicit ZamLookFeelHandler(ZamDisplay* display);
    // Releases its fonts and destroys every object handler it holds.
    virtual ~ZamLookFeelHandler();
    ZamLookFeelHandler(const ZamLookFeelHandler&) = delete;
    ZamLookFeelHandler& operator=(const ZamLookFeelHandler&) = delete;

    // The look.

    // "motif", "windows" or "win95".
    virtual const char* getLookName() const = 0;
    ZamLookStyle getLookStyle() const { return lookStyle_; }
    ZamDisplay* getDisplay() const { return display_; }

    // Sizes, colours and fonts.

    // Computes the default sizes, then the colours.
    virtual void init();
    // How far the mnemonic underline is raised from the row below the
    // text's descent.
    virtual int getMnemonicDescent(ZamFont* font) const = 0;
    virtual void computeDefaultSizes() = 0;
    virtual void computeDefaultColors() = 0;
    // The look's system colour, else the colour of the default name; null
    // when neither can be had.
    virtual ZamColor* getSysColor(int id, const char* defaultName) const = 0;
    // The look's system font (0 button font, 1 menu font), with one
    // reference taken for the caller.
    virtual ZamFont* getSysFont(int id) const = 0;
    // 0 for an index outside the six sizes.
    unsigned short getDefaultSize(int index) const;
    // Looked up on first use, then held by the look.
    ZamFont* getButtonFont();
    ZamFont* getMenuFont();

    // Object handlers, one per gadget class.

    // The handler that draws the class in this look: the cached one, else
    // the one this display's look of the same style made earlier, else a
    // new one from the class's factory (the class itself, not its
    // superclasses).  Null when the class has no factory for this look.
    ZamObjectLFHandler* getObjectLFHandler(ZamClassInfo* classInfo) const;
    void setObjectLFHandler(ZamClassInfo* classInfo, ZamObjectLFHandler* handler);
    // Takes the handler out of the cache and out of its class's instance
    // list; nothing when it is not cached.
    void removeObjectLFHandler(ZamObjectLFHandler* handler);

    // Making looks.

    // A new, initialised handler of the style for the display; null for a
    // style that is none of the three.
    static ZamLookFeelHandler* makeLookFeelHandler(ZamDisplay* display, ZamLookStyle style);
    // Installs the start-up look of the display, from $ZAMLOOK or the X
    // resource "look" ("motif", "windows" or "win95", exactly; anything
    // else is Motif), always with the Motif look beside it, and answers
    // the current handler.
    static ZamLookFeelHandler* setDefaultLookFeelHandler(ZamDisplay* display);

protected:
    // The system font of the id: the resource or variable named after the
    // look and the font ("MotifButtonFont"), else the one named after the
    // font alone ("ButtonFont"), else the default of the style, else the
    // display's default font; referenced once.
    ZamFont* internalGetSysFont(int id, ZamLookStyle style) const;

    ZamDisplay* display_;
    ZamLookStyle lookStyle_ = ZamLookMotif;
    unsigned short defaultSizes_[defaultSizeCount] = {};

private:
    // Class record to object handler; the handlers are owned.
    mutable ZamAList objectHandlers_;
    ZamFont* buttonFont_ = nullptr;
    ZamFont* menuFont_ = nullptr;
};

// Defines a look module of a gadget class: the factory that makes the
// class's handler in one look, and the module initialiser that registers it
// once, after the class's own module has made the class record.
#define ZAM_LOOK_MODULE(initialiser, classModule, Class, style, factory, Handler) \
    ZamObjectLFHandler* factory(ZamDisplay* display, ZamLookFeelHandler* lookFeelHandler) \
    {                                                                              \
        return new Handler(display, lookFeelHandler);                              \
    }                                                                              \
    ZAM_MODULE_INITIALIZER(initialiser)                                            \
    {                                                                              \
        classModule();                                                             \
        ZamAddLFObjectHandler(Class::_classinfo, style, factory);                  \
    }

#endif
