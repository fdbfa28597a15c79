// ZamGadgetContainer: the panel of the toolkit, a container made for
// gadgets.  Beyond what a container does, it gives the keyboard focus to one
// graphic at a time and moves it along focus chains or with Tab, passes
// Meta-key mnemonics on to menu bars,
// lets one graphic grab all input, tells graphics when the pointer enters
// and leaves them, remembers which graphic owns the selection, lays its
// graphics out again when the window is resized (attachments and guide
// handlers), reads panel descriptions with gadget data and belongs to at
// most one ZamApplication.
//
// The container never owns the graphics its pointer members name: each is
// cleared when its graphic leaves.  The implementation is split by
// concern: gadgetcontainer.cpp (objects, reading, resizing) and
// gadgetcontainerfocus.cpp (focus, dispatch).
#ifndef ZAMKIT_PANELS_GADGETCONTAINER_H
#define ZAMKIT_PANELS_GADGETCONTAINER_H

#include <zamkit/graphics/container.h>

class ZamApplication;
class ZamSymbol;

// Events sent to one graphic when the pointer enters or leaves it: copies
// of a motion or leave-window event with the type replaced.
constexpr int ZamEvEnterGadget = 20;
constexpr int ZamEvLeaveGadget = 21;

class ZamGadgetContainer : public ZamContainer
{
public:
    // How the focus is moving now, shared by every panel and handed to
    // gadgets as the detail of their focus events.
    enum FocusDetail { focusAnyhow = 0, focusByPointer = 1, focusBackward = 2, focusForward = 3 };
    static int _focusDetail;

    // The constructors of ZamContainer.
    ZamGadgetContainer(ZamDisplay* display, const char* name, const char* title,
                       const ZamRect& r, int useAccelerators, int visible);
    ZamGadgetContainer(ZamDisplay* display, const char* name, const char* title,
                       const ZamRect& r, unsigned long properties, int useAccelerators,
                       int visible, void* transientFor);
    ZamGadgetContainer(ZamAbstractView* parent, const ZamRect& r, int useAccelerators,
                       int visible);
    // Leaves its application first.
    ~ZamGadgetContainer() override;

    // The application that registered the panel (ZamApplication::addPanel).
    virtual void setApplication(ZamApplication* application) { _application = application; }
    ZamApplication* getApplication() const { return _application; }

    // Objects.  Adding applies the X resources of a named simple graphic
    // once and makes the window of a view rectangle; removing clears every
    // member naming the graphic and strips its name and callbacks.
    void addObject(ZamGraphic* graphic, int redraw) override;
    void addObject(const char* name, ZamGraphic* graphic, int redraw) override;
    int removeObject(ZamGraphic* graphic, int redraw) override;
    void removeObjects(int destroy, int redraw) override;

    // Reading panel descriptions with gadget data.  readFile answers 1 only
    // when the file was found, opened and read whole; what was read before
    // a failure stays.
    ZamViewInputFile* createInputFile(std::istream& stream) override;
    int readFile(const char* fileName) override;
    int read(std::istream& stream) override;
    // Whether a "Size" block resizes the panel.
    int isSizeFromFile() const { return _sizeFromFile; }
    void setSizeFromFile(int fromFile) { _sizeFromFile = fromFile; }
    // Resizes the panel to a size its graphics are already laid out for.
    void setLayoutSize(unsigned int width, unsigned int height);

    // Resizing: attachments scaled by the size change, then the guide
    // handlers.
    void handleResize(ZamRect& r) override;
    virtual void applyResize(float sx, float sy, int redraw);
    void applyResize(ZamGraphic* graphic, float sx, float sy, int redraw);

    // Keyboard focus.
    ZamGraphic* getFocus() const override { return _focus; }
    void setFocus(ZamGraphic* graphic, int redraw) override;
    int isFocusAllowed() const override { return _focusAllowed; }
    // A press on a menu bar leaves the keys where they were: its pull-down
    // takes them while it is posted and gives them back when it closes.
    int pressTakesFocus(const ZamEvent& press) const override;
    int allowFocus(int allow) override;
    void focusIn(ZamEvent& event) override;
    void focusOut(ZamEvent& event) override;
    void moveFocusAfter(int redraw) override;
    void moveFocusBefore(int redraw) override;
    void moveFocusFirst() override;
    void moveFocusLast() override;
    void drawFocus(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) override;
    virtual void sendFocusIn(ZamGraphic* graphic);
    virtual void sendFocusOut(ZamGraphic* graphic);
    // The focus chain: explicit next and previous names first, then the
    // reading order (top to bottom, left to right); null at the end.
    virtual ZamGraphic* getNextFocusGraphic(ZamGraphic* graphic) const;
    virtual ZamGraphic* getPreviousFocusGraphic(ZamGraphic* graphic) const;
    virtual ZamGraphic* getFirstFocusGraphic() const;
    virtual ZamGraphic* getLastFocusGraphic() const;
    // Whether the graphic may take the focus now (menu bars included).
    int canTakeFocus(const ZamGraphic* graphic) const;

    // Grab, selection and mnemonics.
    ZamGraphic* getGrab() const override { return _grab; }
    void setGrab(ZamGraphic* graphic) override { _grab = graphic; }
    void removeGrab() override { _grab = nullptr; }
    void selectionRequest(const ZamGraphic* graphic) override;
    void cleanSelection(const ZamGraphic* graphic) override;
    ZamGraphic* getSelectionOwner() const { return _selectionOwner; }
    ZamGraphic* internalHandleMnemonic(char mnemonic) const override;
    // The first menu bar that has an item of the mnemonic, or null.
    virtual ZamGraphic* handleMnemonic(char mnemonic) const;

    // Dispatch of the window's events to the graphics, and the tool tips
    // of the graphics the pointer rests on.
    int dispatchToObjects(ZamEvent& event) override;
    virtual void objectMouseEnter(ZamGraphic* graphic);
    virtual void objectMouseLeave(ZamGraphic* graphic);
    // The graphic at the point or, while a recording is replayed, the one
    // the replayed event names (the event then moved into it).
    ZamGraphic* lastRecordedContains(const ZamPoint& p, ZamEvent& event) const;
    // Tells a recorder which named graphic the event was aimed at.
    void recordEvent(ZamGraphic* graphic, ZamEvent& event) const;

    ZAM_DECLARE_CLASS_INFO(ZamPropClassInfo)

protected:
    // Sensitive, visible and, for a gadget, active.
    int isReachable(const ZamGraphic* graphic) const;
    // The graphic that took the last key press, to which its release goes.
    ZamGraphic* getKeyGraphic() const { return _keyGraphic; }
    void setKeyGraphic(ZamGraphic* graphic) { _keyGraphic = graphic; }

private:
    ZamRect focusBox(const ZamGraphic* graphic) const;
    // Along the chain of names under the key: the first graphic that can
    // take the focus, or null when the chain ends or loops first.
    ZamGraphic* followFocusChain(const ZamGraphic* graphic, const ZamSymbol* key) const;
    // The graphic that can take the focus nearest after (direction 1) or
    // before (-1) the given one in reading order; with none given, the
    // first (or last) of all.
    ZamGraphic* nearestInReadingOrder(const ZamGraphic* from, int direction) const;
    void addFocusRegion(ZamRegion& region) const;
    void sendFocusEvent(ZamGraphic* graphic, int type);
    int deliver(ZamGraphic* graphic, ZamEvent& event, int type);
    int dispatchKey(ZamEvent& event);
    int dispatchPress(ZamEvent& event);
    int dispatchMotion(ZamEvent& event);

    ZamApplication* _application = nullptr;
    ZamGraphic* _pointed = nullptr;
    ZamGraphic* _focus = nullptr;
    ZamGraphic* _lastFocus = nullptr;
    ZamGraphic* _requestedFocus = nullptr;
    int _focusAllowed = 1;
    ZamGraphic* _grab = nullptr;
    ZamGraphic* _pressed = nullptr;
    ZamGraphic* _keyGraphic = nullptr;
    ZamGraphic* _selectionOwner = nullptr;
    int _sizeFromFile = 1;
    int _resourcesOnAdd = 1;
    // The size the graphics were last laid out for.
    unsigned int _layoutWidth = 0;
    unsigned int _layoutHeight = 0;
    // Set by the reader when a description brings its own guide handlers.
    int _guidesRead = 0;

    friend class ZamGadgetViewInputFile;
};

// Whether the graphic is a menu bar: menu bars take the focus only when a
// user walks into them, never by Tab.
int ZamIsMenuBar(const ZamGraphic* graphic);

int z221gadcontain();

#endif
