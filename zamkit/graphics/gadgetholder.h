// ZamGadgetHolder: the one way a gadget reaches its window (display,
// palette, transformer, port, focus, grabs, callbacks, redrawing and the
// window's other objects), so that gadgets work the same in any window
// that implements it.  ZamContainerGadgetHolder implements it for a
// container, which makes one for itself and gives it to every gadget it
// holds.  Holders of several windows may be chained so that the keyboard
// focus runs from one window into the next.
//
// ZamViewGadgetInteractor, registered as "Gadget", hands a container's
// events to the gadget's own handleEvent; the holder-side interactors of
// the gadget classes derive from ZamHGadgetInteractor.
#ifndef ZAMKIT_GRAPHICS_GADGETHOLDER_H
#define ZAMKIT_GRAPHICS_GADGETHOLDER_H

#include <zamkit/graphics/graphic.h>
#include <zamkit/graphics/viewinteractor.h>

class ZamAList;
class ZamContainer;
class ZamCursor;
class ZamGeometryHandler;
class ZamGuideHandler;
class ZamHGadgetInteractor;
class ZamInputFile;
class ZamOutputFile;
struct ZamEvent;

class ZamGadgetHolder
{
public:
    ZamGadgetHolder() = default;
    // Deletes the guide handlers.
    virtual ~ZamGadgetHolder();
    ZamGadgetHolder(const ZamGadgetHolder&) = delete;
    ZamGadgetHolder& operator=(const ZamGadgetHolder&) = delete;

    // The window.
    virtual ZamDisplay* getDisplay() const = 0;
    virtual ZamPalette* palette() const = 0;
    virtual int isAContainer() const = 0;

    // Focus and grabs.
    virtual void moveFocusAfter(int redraw) = 0;
    virtual void moveFocusBefore(int redraw) = 0;
    virtual int allowFocus(int allow) = 0;
    virtual int isFocusAllowed() const = 0;
    virtual void removeGrab() = 0;
    virtual void setGrab(ZamGraphic* graphic) = 0;
    virtual void grab(ZamCursor* cursor) = 0;
    virtual void unGrab() = 0;
    virtual void handleInput(ZamEvent& event) = 0;

    // Transformer and callbacks.
    virtual const ZamTransformer* getTransformer() const = 0;
    virtual const ZamAList* getCallbackNames() const = 0;
    virtual ZamGraphicCallbackProc getCallback(const ZamSymbol* name) const = 0;
    virtual void callCallbacks(const ZamSymbol* type, ZamGraphic* graphic) = 0;

    // Drawing.
    virtual void reDraw() = 0;
    virtual void reDraw(const ZamRegion* region) = 0;
    virtual void bufferedDraw(const ZamGraphic* graphic) = 0;
    virtual void bufferedDraw(const ZamRect& rect) = 0;
    virtual void bufferedDraw(const ZamRegion& region) = 0;
    virtual void globalBBox(ZamRect& rect) const = 0;
    virtual ZamPort* getPort() const = 0;
    virtual ZamBitmap* getBitmap() const = 0;

    // The window's objects.
    virtual void setPropertyToGraphic(ZamGraphic* graphic) const = 0;
    virtual ZamHGadgetInteractor* getHGadgetInteractor(const ZamGraphic* graphic) const = 0;
    virtual int objectHasInteractor(const ZamGraphic* graphic) const = 0;
    virtual ZamGraphic* getFocus() const = 0;
    virtual void setFocus(ZamGraphic* graphic, int redraw) const = 0;
    virtual void moveFocusFirst() = 0;
    virtual void moveFocusLast() = 0;
    virtual void applyToObject(ZamGraphic* graphic, ZamGraphicCallbackProc f, void* arg,
                               int redraw) = 0;
    virtual void selectionRequest(const ZamGraphic* graphic) = 0;
    virtual void cleanSelection(const ZamGraphic* graphic) = 0;
    virtual int isVisible(const ZamGraphic* graphic) const = 0;
    virtual void setVisible(ZamGraphic* graphic, int visible) = 0;
    virtual ZamGraphic* const* getObjects(unsigned long& count) const = 0;
    virtual ZamGraphic* getObject(const char* name) const = 0;

    // The guide-based layout, one guide handler per direction.  Only
    // ZamHorizontal and ZamVertical are directions for attach; elsewhere
    // any direction but ZamVertical means horizontal.  A null graphic is
    // ignored.
    void attach(ZamGraphic* graphic, ZamPosition direction, long before, long weight, long after,
                unsigned long firstGuide, unsigned long lastGuide);
    // The handler holding the graphic makes its present layout the initial
    // one.
    void resetAttachments(ZamGraphic* graphic, ZamPosition direction);
    // The same, then the glue before, the graphic and the glue after take
    // the weights.
    void resetAttachments(ZamGraphic* graphic, ZamPosition direction, long before, long weight,
                          long after);
    void removeAttachments(ZamGraphic* graphic, ZamPosition direction);
    // The first handler of the direction holding the graphic, or null.
    ZamGeometryHandler* getGeometryHandler(const ZamGraphic* graphic,
                                           ZamPosition direction) const;
    ZamGuideHandler* getGuideHandler(ZamPosition direction) const;
    // Lays the objects out for the window's new rectangle and redraws
    // what moved.
    void applyResize(ZamRect& rect, unsigned int oldWidth, unsigned int oldHeight);
    // The "GeometryHandlers" block, horizontal then vertical.  A block that
    // fails leaves fresh handlers of the window's size, and 0.
    int readGuideHandlers(ZamInputFile& file);
    void writeGuideHandlers(ZamOutputFile& file) const;
    // One guide per direction of the old initial sizes; nothing attached.
    void resetGuideHandlers();
    void initializeGuideHandlers(unsigned int width, unsigned int height);
    void removeFromHolder(ZamGraphic* graphic);

    // The focus chain through several windows; not owned.
    ZamGadgetHolder* _next = nullptr;
    ZamGadgetHolder* _previous = nullptr;

protected:
    ZamGuideHandler* _vertical = nullptr;
    ZamGuideHandler* _horizontal = nullptr;
};

class ZamContainerGadgetHolder : public ZamGadgetHolder
{
public:
    // Guide handlers of the container's size.
    explicit ZamContainerGadgetHolder(ZamContainer* container);

    ZamDisplay* getDisplay() const override;
    ZamPalette* palette() const override;
    int isAContainer() const override { return 1; }
    void moveFocusAfter(int redraw) override;
    void moveFocusBefore(int redraw) override;
    int allowFocus(int allow) override;
    int isFocusAllowed() const override;
    void removeGrab() override;
    void setGrab(ZamGraphic* graphic) override;
    void grab(ZamCursor* cursor) override;
    void unGrab() override;
    void handleInput(ZamEvent& event) override;
    const ZamTransformer* getTransformer() const override;
    const ZamAList* getCallbackNames() const override;
    ZamGraphicCallbackProc getCallback(const ZamSymbol* name) const override;
    void callCallbacks(const ZamSymbol* type, ZamGraphic* graphic) override;
    void reDraw() override;
    void reDraw(const ZamRegion* region) override;
    void bufferedDraw(const ZamGraphic* graphic) override;
    void bufferedDraw(const ZamRect& rect) override;
    void bufferedDraw(const ZamRegion& region) override;
    void globalBBox(ZamRect& rect) const override;
    ZamPort* getPort() const override;
    ZamBitmap* getBitmap() const override;
    void setPropertyToGraphic(ZamGraphic* graphic) const override;
    // Null, with a warning, for a graphic that is not a gadget.
    ZamHGadgetInteractor* getHGadgetInteractor(const ZamGraphic* graphic) const override;
    int objectHasInteractor(const ZamGraphic* graphic) const override;
    ZamGraphic* getFocus() const override;
    void setFocus(ZamGraphic* graphic, int redraw) const override;
    void moveFocusFirst() override;
    void moveFocusLast() override;
    void applyToObject(ZamGraphic* graphic, ZamGraphicCallbackProc f, void* arg,
                       int redraw) override;
    void selectionRequest(const ZamGraphic* graphic) override;
    void cleanSelection(const ZamGraphic* graphic) override;
    int isVisible(const ZamGraphic* graphic) const override;
    // Never redraws.
    void setVisible(ZamGraphic* graphic, int visible) override;
    ZamGraphic* const* getObjects(unsigned long& count) const override;
    ZamGraphic* getObject(const char* name) const override;

    ZamContainer* getContainer() const { return _container; }

private:
    ZamContainer* _container;
};

// The base of the holder-side interactors of the gadget classes.
class ZamHGadgetInteractor
{
public:
    ZamHGadgetInteractor() = default;
    virtual ~ZamHGadgetInteractor() = default;
    ZamHGadgetInteractor(const ZamHGadgetInteractor&) = delete;
    ZamHGadgetInteractor& operator=(const ZamHGadgetInteractor&) = delete;
};

class ZamViewGadgetInteractor : public ZamViewObjectInteractor
{
public:
    // Owns the holder interactor.
    explicit ZamViewGadgetInteractor(ZamHGadgetInteractor* interactor = nullptr)
        : _interactor(interactor) {}
    ~ZamViewGadgetInteractor() override { delete _interactor; }
    ZamViewGadgetInteractor(const ZamViewGadgetInteractor&) = delete;
    ZamViewGadgetInteractor& operator=(const ZamViewGadgetInteractor&) = delete;

    // The gadget's own handleEvent, for gadgets of objectClassName().
    int handleEvent(ZamGraphic* graphic, ZamEvent& event, ZamContainer* container,
                    ZamTransformer* t) override;
    const char* className() const override { return "Gadget"; }
    virtual const char* objectClassName() const;

    ZamHGadgetInteractor* getInteractor() const { return _interactor; }

protected:
    ZamHGadgetInteractor* _interactor;
};

// Registers the "Gadget" view interactor.
int z221vgadint();

#endif
