// ZamContainer: the window that holds graphic objects.  It keeps them in
// one list in drawing order (the last is on top and the first the hit test
// tries), owns them, draws them through its view transformer (optionally
// through an off-screen copy of the window, double buffering), hands input
// events to them or to the interactors attached to them, runs its keyboard
// accelerators when no graphic takes an event, resolves callbacks given by
// name, and fills itself from panel descriptions.
//
// Operations that change what is shown take a trailing redraw flag.  The
// focus, grab and selection hooks do nothing here; panels override them.
// The implementation is split by concern: container.cpp (objects and
// drawing), containerevents.cpp (dispatch, accelerators and callbacks) and
// containerview.cpp (transformer, visibility, tags and reading).
#ifndef ZAMKIT_GRAPHICS_CONTAINER_H
#define ZAMKIT_GRAPHICS_CONTAINER_H

#include <zamkit/base/alist.h>
#include <zamkit/base/list.h>
#include <zamkit/graphics/graphic.h>
#include <zamkit/render/drawingview.h>
#include <zamkit/render/event.h>
#include <zamkit/render/region.h>

#include <istream>

class ZamBitmap;
class ZamContainer;
class ZamContainerGadgetHolder;
class ZamGadgetHolder;
class ZamSmartSet;
class ZamTransformer;
class ZamViewInputFile;
class ZamViewObjectInteractor;

using ZamContainerActionProc = void (*)(ZamContainer* container, ZamEvent& event, void* data);

// One accelerator: an action for an event type, a key (or button) and
// modifiers, ZamContainerAccelerator::anyModifiers matching all of them.
class ZamContainerAccelerator
{
public:
    static constexpr unsigned short anyModifiers = 0x8000;

    ZamContainerAccelerator(ZamContainerActionProc action, ZamEventType type, unsigned short key,
                            unsigned short modifiers, void* userData)
        : _action(action), _eventType(type), _key(key), _modifiers(modifiers), _userData(userData)
    {
    }
    virtual ~ZamContainerAccelerator() = default;

    // Calls the action, when there is one.
    virtual void activate(ZamContainer* container, ZamEvent& event) const;
    // Whether the accelerator answers the triple; only its own modifiers
    // may be the wildcard.
    bool matches(int type, unsigned short key, unsigned short modifiers) const;

    ZamContainerActionProc _action;
    ZamEventType _eventType;
    unsigned short _key;
    unsigned short _modifiers;
    void* _userData;
};

class ZamContainer : public ZamDrawingView
{
public:
    // The constructors of ZamDrawingView, with a flag that installs the
    // default accelerators.
    ZamContainer(ZamAbstractView* parent, const ZamRect& r, int useAccelerators, int visible);
    ZamContainer(ZamDisplay* display, void* parentWindow, const ZamRect& r, int useAccelerators,
                 int visible);
    ZamContainer(ZamDisplay* display, void* window, int useAccelerators);
    ZamContainer(ZamDisplay* display, const char* name, const char* title, const ZamRect& r,
                 int useAccelerators, int visible);
    ZamContainer(ZamDisplay* display, const char* name, const char* title, const ZamRect& r,
                 unsigned long properties, int useAccelerators, int visible, void* transientFor);
    // Deletes the graphics and the accelerators.
    ~ZamContainer() override;

    // The view's handlers.
    void setBackground(ZamColor* color) override;
    ZamGraphic* internalHandleAccelerator(ZamEvent& event) const override;
    // Erases and draws the region, grown by 2 on each side (the whole view
    // when null).
    void reDraw(const ZamRegion* region) override;
    void draw(const ZamRegion* region) override;
    void handleInput(ZamEvent& event) override;
    void handleResize(ZamRect& r) override;
    void handleExpose(ZamEvent& event) override;

    // Reading panel descriptions (containerview.cpp).
    virtual ZamViewInputFile* createInputFile(std::istream& stream);
    // Found through the display's search path.  1 when read.
    virtual int readFile(const char* fileName);
    virtual int read(std::istream& stream);

    // Drawing on any port, through any transformer (printing).
    virtual void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip);

    // Events (containerevents.cpp).
    virtual int shortCut(ZamEvent& event);
    virtual int dispatchToObjects(ZamEvent& event);

    // The object list.
    virtual void addObject(ZamGraphic* graphic, int redraw);
    virtual void addObject(const char* name, ZamGraphic* graphic, int redraw);
    virtual void insertObject(ZamGraphic* graphic, int redraw);
    // Hands the graphic back to the caller, without name or container
    // properties; 0 when the container does not hold it.
    virtual int removeObject(ZamGraphic* graphic, int redraw);
    virtual void swap(ZamGraphic* a, ZamGraphic* b);
    virtual void setVisible(ZamGraphic* graphic, int visible, int redraw);
    // Redraws the old and new places of the graphic.
    virtual void applyToObject(ZamGraphic* graphic, ZamGraphicCallbackProc f, void* arg,
                               int redraw);
    // Graphics kept alive are detached as by removeObject.
    virtual void removeObjects(int destroy, int redraw);
    virtual void fitToContents();
    virtual void fitTransformerToContents(int redraw);
    // The graphic's callbacks of the type, names resolved in this container.
    virtual void callCallbacks(const ZamSymbol* type, ZamGraphic* graphic);

    // Smart sets (containersmartsets.cpp), not owned.  A set without a
    // name, or with a member in another container, is refused; members in
    // no container are added under their full names; a set whose name
    // another set has is renamed.
    virtual int addSmartSet(ZamSmartSet* set, int redraw);
    // Members stay in the container and in the set.
    virtual void removeSmartSet(ZamSmartSet* set);

    // Focus, grab and selection hooks, for panels.
    virtual void focusIn(ZamEvent&) {}
    virtual void focusOut(ZamEvent&) {}
    virtual ZamGraphic* getFocus() const { return nullptr; }
    virtual void setFocus(ZamGraphic*, int) {}
    virtual int isFocusAllowed() const { return 0; }
    virtual int allowFocus(int allow) { return allow; }
    virtual void moveFocusAfter(int) {}
    virtual void moveFocusBefore(int) {}
    virtual void moveFocusFirst() {}
    virtual void moveFocusLast() {}
    virtual void drawFocus(ZamPort*, const ZamTransformer*, const ZamRegion*) {}
    virtual void beforeDraw(ZamPort*, const ZamTransformer*, const ZamRegion*) {}
    virtual void afterDraw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip)
    {
        drawFocus(port, t, clip);
    }
    virtual ZamGraphic* getGrab() const { return nullptr; }
    virtual void setGrab(ZamGraphic*) {}
    virtual void removeGrab() {}
    virtual void selectionRequest(const ZamGraphic*) {}
    virtual void cleanSelection(const ZamGraphic*) {}
    // The first graphic that takes the key event as its accelerator.
    virtual ZamGraphic* getAcceleratorGadget(ZamEvent& event) const;
    virtual void drawAll(ZamPort* port, const ZamRegion& region, const ZamRegion* clip);
    virtual void eraseRegion(const ZamRegion& region);

    ZAM_DECLARE_CLASS_INFO(ZamPropClassInfo)

public:
    // Objects and their names.
    void pop(ZamGraphic* graphic, int redraw);
    void push(ZamGraphic* graphic, int redraw);
    ZamGraphic* getObject(unsigned long index) const;
    int getIndex(const ZamGraphic* graphic) const;
    // In the shared internal pointer buffer; null with count 0 when empty.
    ZamGraphic* const* getObjects(unsigned long& count) const;
    ZamGraphic* getObject(const char* name) const;
    const char* getObjectName(const ZamGraphic* graphic) const;
    void setObjectName(ZamGraphic* graphic, const char* name);
    void applyToObjects(ZamGraphicCallbackProc f, void* arg, int redraw);
    // The container holding the graphic (for a gadget, also the one its
    // holder belongs to), or null.
    static ZamContainer* getContainer(const ZamGraphic* graphic);
    // The holder through which the container's gadgets reach it.
    ZamGadgetHolder* getHolder() const;
    // The palette that fills with the window's background.
    ZamPalette* getPalette() const { return _bitmapPalette; }
    // The first smart set of the name, or null.
    ZamSmartSet* getSmartSet(const char* name) const;
    const ZamList& getSmartSets() const { return _smartSets; }
    // Keeps, until the container goes, a graphic that a panel described
    // only because its objects refer to it: it is neither shown nor listed.
    void keepReferredObject(ZamGraphic* graphic) { _referred.append(graphic); }
    // Deletes, when the container goes, a smart set its reader made.
    void keepSmartSet(ZamSmartSet* set) { _keptSmartSets.append(set); }
    // Takes the set out of the container and deletes it.
    void deleteSmartSet(ZamSmartSet* set);

    // Drawing; nothing without a window (one another client destroyed).
    void draw(const ZamRegion& region, const ZamRegion* clip);
    void reDrawObj(const ZamGraphic* graphic);
    // Flicker-free update through the display's screen buffer.
    void bufferedDraw(const ZamRect& rect);
    void bufferedDraw(const ZamRegion& region);
    void bufferedDraw(const ZamGraphic* graphic);
    // The pending redraw region.
    void initReDraw() { _invalidRegion.clear(); }
    void abortReDraw() { _invalidRegion.clear(); }
    void invalidateRegion(const ZamRect& rect) { _invalidRegion.add(rect); }
    void invalidateRegion(const ZamGraphic* graphic);
    void reDrawView(int erase, int buffered);
    int setDoubleBuffering(int on);
    int isDoubleBuffering() const { return _bitmap != nullptr; }
    ZamBitmap* getBitmap() const { return _bitmap; }

    // Events and accelerators (containerevents.cpp).
    int handleEvent(ZamGraphic* graphic, ZamEvent& event);
    // The topmost visible graphic hit at a point of the window.
    ZamGraphic* contains(const ZamPoint& p) const;
    ZamGraphic* getLastPressed() const { return _lastPressed; }
    void addAccelerator(ZamContainerActionProc action, ZamEventType type, unsigned short key,
                        unsigned short modifiers, void* userData);
    // The container owns the record; one it replaces goes back to its owner.
    void addAccelerator(ZamContainerAccelerator* accelerator);
    void removeAccelerator(ZamEventType type, unsigned short key, unsigned short modifiers);
    void removeAccelerator(ZamContainerAccelerator* accelerator);
    ZamContainerAccelerator* getAccelerator(ZamEventType type, unsigned short key,
                                            unsigned short modifiers) const;
    int getAccelerator(ZamContainerActionProc* action, void** userData, ZamEventType type,
                       unsigned short key, unsigned short modifiers) const;
    void initActions();
    int gadgetShortCut(ZamEvent& event);
    ZamViewObjectInteractor* getObjectInteractor(const ZamGraphic* graphic) const;
    void setObjectInteractor(ZamGraphic* graphic, ZamViewObjectInteractor* interactor);
    void registerCallback(const char* name, ZamGraphicCallbackProc function);
    void unregisterCallback(const char* name);
    ZamGraphicCallbackProc getCallback(const ZamSymbol* name) const;
    // The registered callbacks: name symbol to function.
    const ZamAList& getCallbackNames() const { return _callbacks; }

    // The view transformer, visibility and tags (containerview.cpp).
    const ZamTransformer* getTransformer() const { return _transformer; }
    void setTransformer(const ZamTransformer* t);
    void addTransformer(const ZamTransformer& t);
    void translateView(long dx, long dy, int redraw);
    void zoomView(const ZamPoint& center, float sx, float sy, int redraw);
    void visibleBBox(ZamRect& bbox) const;
    int isVisible(const ZamGraphic* graphic) const;
    // In the shared pointer buffer; null when the container is empty.
    ZamGraphic* const* getTaggedObjects(const ZamSymbol* tag, unsigned long& count) const;
    void applyToTaggedObjects(const ZamSymbol* tag, ZamGraphicCallbackProc f, void* arg,
                              int redraw);
    void removeTaggedObjects(const ZamSymbol* tag, int destroy, int redraw);

    static ZamSymbol* _interactorProperty;
    static ZamSymbol* _visibleProperty;

protected:
    void makeBitmap();
    void freeBitmap();
    void makePalette();
    // Takes the container's properties, the name and the holder off a
    // graphic leaving it.
    void detach(ZamGraphic* graphic);
    // Gives a graphic arriving the container's properties and holder.
    void attach(ZamGraphic* graphic);
    // Copies a rectangle of the bitmap to the window (or to the bitmap).
    void copyFromBitmap(ZamPort* to, const ZamRect& from, const ZamPoint& at) const;
    // The area reDraw covers, and the one draw covers.
    ZamRect reDrawArea() const;
    ZamRect drawArea() const;
    ZamRect boxOf(const ZamGraphic* graphic) const;

    ZamList _objects;
    ZamRegion _invalidRegion{8};
    ZamTransformer* _transformer = nullptr;
    ZamBitmap* _bitmap = nullptr;
    ZamPalette* _bitmapPalette = nullptr;
    ZamList _accelerators;
    ZamGraphic* _lastPressed = nullptr;
    ZamAList _callbacks;
    ZamList _referred;
    ZamContainerGadgetHolder* _holder = nullptr;
    ZamList _smartSets;
    ZamList _keptSmartSets;

private:
    void construct(int useAccelerators);
    void sendExpose(ZamEvent& event);
};

int z221contain();

#endif
