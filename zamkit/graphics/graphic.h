// ZamGraphic: the root of every drawable object that a container holds
// (shapes, labels, icons, graphic sets and, through ZamGadget, every
// gadget).  It fixes the interface that containers, interactors and panel
// files use: drawing, bounding box, hit tests, geometric operations that
// all reduce to applyTransform, palette setters, persistence, callbacks and
// focus drawing.  Everything most graphics do not need (name, marks,
// callbacks, client data, tags, named properties, attributes) lives in an
// optional property list keyed by interned symbols.
//
// Concrete classes carry the persistence set: a ZamGraphicClassInfo record
// with a static reader, a reading constructor (ZamInputFile&, ZamPalette*)
// that reads the base classes' fields first, copy() and write().
#ifndef ZAMKIT_GRAPHICS_GRAPHIC_H
#define ZAMKIT_GRAPHICS_GRAPHIC_H

#include <zamkit/base/classinfo.h>
#include <zamkit/render/rect.h>

#include <ostream>

class ZamAList;
class ZamAbstractAttribute;
class ZamBitmap;
class ZamColor;
class ZamColorPattern;
class ZamDisplay;
class ZamFont;
class ZamGraphic;
class ZamInputFile;
class ZamLineStyle;
class ZamList;
class ZamNamedProperty;
class ZamOutputFile;
class ZamPalette;
class ZamPattern;
class ZamPort;
class ZamRegion;
class ZamSymbol;
class ZamTransformer;
struct ZamEvent;

enum ZamArcMode : int;
enum ZamDrawMode : int;
enum ZamFillRule : int;
enum ZamFillStyle : int;

using ZamGraphicCallbackProc = void (*)(ZamGraphic* graphic, void* clientData);

// The class record of a concrete graphic class: the panel reader creates an
// object of the class named in a file through its reader.
class ZamGraphicClassInfo : public ZamPropClassInfo
{
public:
    using Reader = ZamGraphic* (*)(ZamInputFile& file, ZamPalette* palette);

    ZamGraphicClassInfo(const char* name, ZamClassInfo* superclass, Reader reader)
        : ZamPropClassInfo(name, superclass), reader_(reader) {}

    Reader getReader() const { return reader_; }

private:
    Reader reader_;
};

class ZamGraphic
{
public:
    ZamGraphic() = default;
    // Copies the properties that a copy keeps (see copyProperties).
    ZamGraphic(const ZamGraphic& source);
    ZamGraphic& operator=(const ZamGraphic&) = delete;
    virtual ~ZamGraphic();

    // Structure: the graphics this one is made of, and those it refers to.
    virtual void apply(ZamGraphicCallbackProc function, void* arg);
    virtual void applyReferences(ZamGraphicCallbackProc function, void* arg);
    // Whether the graphic scales with a zooming transformer.
    virtual int zoomable() const { return 1; }

    // Palette attributes; a plain graphic has none and ignores them.
    virtual void setBackground(ZamColor*) {}
    virtual void setForeground(ZamColor*) {}
    virtual void setFont(ZamFont*) {}
    virtual void setColorPattern(ZamColorPattern*) {}
    virtual void setPattern(ZamPattern*) {}
    virtual void setOverwrite(int) {}
    virtual void setMode(ZamDrawMode) {}
    virtual void setFillStyle(ZamFillStyle) {}
    virtual void setLineStyle(ZamLineStyle*) {}
    virtual void setLineWidth(unsigned short) {}
    virtual void setPlaneMask(unsigned int) {}
    virtual void setArcMode(ZamArcMode) {}
    virtual void setFillRule(ZamFillRule) {}
    virtual void setPalette(ZamPalette*) {}
    virtual void invert(int) {}

    // Drawing.
    virtual void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const = 0;
    virtual void drawPalette(const ZamPalette*, ZamPort*, const ZamTransformer*,
                             const ZamRegion*) const {}

    // Hit tests.  p is in the graphic's coordinates, tp the same point in
    // the view's; the right and bottom edges of the box are inside, and
    // boxes that only touch do not intersect.
    virtual int contains(const ZamPoint& p, const ZamPoint& tp, const ZamTransformer* t) const;
    virtual int intersects(const ZamRegion& region, const ZamTransformer* t) const;
    virtual int inside(const ZamRegion& region, const ZamTransformer* t) const;
    virtual void boundingBox(ZamRect& bbox, const ZamTransformer* t) const = 0;

    // Geometry: every operation builds a transformer for applyTransform.
    virtual void move(long x, long y);
    virtual void translate(long dx, long dy);
    virtual void applyTransform(const ZamTransformer* t) = 0;
    // Degrees about the centre, from the x axis towards the y axis.
    virtual void rotate(const ZamPoint& center, float angle);
    // About the top-left corner of the box.
    virtual void scale(float sx, float sy);
    virtual void resize(unsigned int w, unsigned int h);
    // Mirrors inside the box: ZamHorizontal exchanges top and bottom,
    // ZamVertical left and right, ZamPosCenter both; others do nothing.
    virtual void symmetry(ZamPosition direction);
    // Geometry from the X resources "x", "y", "w", "h", "width", "height";
    // nothing without a display.
    virtual void applyResources(const char* containerName, const char* containerClass,
                                const char* objectName, const char* objectClass,
                                ZamDisplay* display);

    // Persistence.
    virtual ZamGraphic* copy() const = 0;
    virtual void write(ZamOutputFile& file) const = 0;
    // "(ZamRectangle: 10 20 30 40)"; the level is not used.
    virtual void print(std::ostream& out, int level) const;

    // Interaction.
    // The view interactor a container gives the graphic by default, or null.
    virtual const char* getDefaultInteractor() const { return nullptr; }
    // A copy of the text; null removes the name.
    virtual void setName(const char* name);
    virtual int handleAccelerator(ZamEvent&) const { return 0; }
    // Runs the function callbacks of the type; named ones need a container.
    virtual void callCallbacks(const ZamSymbol* type);
    // The callback types, "Generic" and "Secondary" first; either array may
    // be asked for, in the shared scratch buffers.
    virtual unsigned long getCallbackTypes(const char* const** names,
                                           const ZamSymbol* const** types) const;
    // Stores the palette without locking it.
    virtual void initialize(ZamPalette*) {}

    // Focus and highlight: two outlines 1 and 2 pixels outside the box.
    virtual void drawFocus(ZamPort* port, const ZamPalette* palette, const ZamTransformer* t,
                           const ZamRegion* clip) const;
    virtual void computeFocusRegion(ZamRegion& region, const ZamTransformer* t) const;
    virtual void computeHighlightRegion(ZamRegion& region, const ZamTransformer* t) const;

    ZAM_DECLARE_ROOT_CLASS_INFO(ZamPropClassInfo)

public:
    // Gives the graphic the rectangle as its untransformed box.
    void moveResize(const ZamRect& rect);
    int intersects(const ZamRect& r, const ZamRect& tr, const ZamTransformer* t) const;
    int inside(const ZamRect& r, const ZamRect& tr, const ZamTransformer* t) const;
    // Draws off screen, then copies in one piece to dst and to also.
    void bufferedDraw(ZamPort* dst, const ZamTransformer* t, const ZamRegion* clip,
                      ZamBitmap* also) const;

    // Name and marks (graphicproperties.cpp).
    const char* getName() const;
    // The short name in the graphic's smart set, or null.
    const char* getNameInSmartSet() const;
    int isSensitive() const;
    void setSensitive(int sensitive);
    int isHighlighted() const;
    void setHighlight(int highlight);
    int hasFocus() const;
    void setFocus(int focus);
    void setFirstFocusGraphic();
    void setLastFocusGraphic();
    int isFirstFocusGraphic() const;
    int isLastFocusGraphic() const;
    void* getClientData() const;
    void setClientData(void* data);
    void addTag(const ZamSymbol* tag);
    void removeTag(const ZamSymbol* tag);
    int hasTag(const ZamSymbol* tag) const;

    // Raw property access, for the keys of other modules.
    void* getProperty(const ZamSymbol* key) const;
    int hasProperty(const ZamSymbol* key) const;
    void setProperty(const ZamSymbol* key, void* value);
    void removeProperty(const ZamSymbol* key);

    // Named properties, one per name, owned by the graphic.  The setter
    // answers the property it replaced, which the caller deletes; remove
    // hands the property back to the caller.
    ZamNamedProperty* getNamedProperty(const ZamSymbol* name) const;
    ZamNamedProperty* setNamedProperty(ZamNamedProperty* property);
    ZamNamedProperty* removeNamedProperty(const ZamSymbol* name);
    // The named properties in order; null when there is none.
    const ZamList* getNamedProperties() const;

    // Callbacks of a type, each a function or a registered name, in the
    // order added, each with its own client data or the graphic's.
    ZamList* getCallbacks(const ZamSymbol* type) const;
    void setCallback(const ZamSymbol* type, ZamGraphicCallbackProc f);
    void setCallback(const ZamSymbol* type, const ZamSymbol* name);
    void setCallback(const ZamSymbol* type, ZamGraphicCallbackProc f, void* data);
    void setCallback(const ZamSymbol* type, const ZamSymbol* name, void* data);
    void addCallback(const ZamSymbol* type, ZamGraphicCallbackProc f);
    void addCallback(const ZamSymbol* type, const ZamSymbol* name);
    void addCallback(const ZamSymbol* type, ZamGraphicCallbackProc f, void* data);
    void addCallback(const ZamSymbol* type, const ZamSymbol* name, void* data);
    void removeCallback(const ZamSymbol* type, ZamGraphicCallbackProc f);
    void removeCallback(const ZamSymbol* type, const ZamSymbol* name);
    int hasCallback(const ZamSymbol* type, ZamGraphicCallbackProc f) const;
    int hasCallback(const ZamSymbol* type, const ZamSymbol* name) const;
    void* getCallbackData(const ZamSymbol* type, ZamGraphicCallbackProc f) const;
    void* getCallbackData(const ZamSymbol* type, const ZamSymbol* name) const;
    int hasCallbackData(const ZamSymbol* type, ZamGraphicCallbackProc f) const;
    int hasCallbackData(const ZamSymbol* type, const ZamSymbol* name) const;
    void setCallbackData(const ZamSymbol* type, ZamGraphicCallbackProc f, void* data);
    void setCallbackData(const ZamSymbol* type, const ZamSymbol* name, void* data);
    ZamGraphicCallbackProc getCallback(const ZamSymbol* type) const;
    const ZamSymbol* getCallbackName(const ZamSymbol* type) const;
    // Named entries are resolved in the table (name symbol to function) at
    // each call; without a table they are skipped.  A callback may remove
    // entries or delete the graphic: the loop then stops touching them.
    void callCallbacks(const ZamSymbol* type, const ZamAList* table);
    static void AddToCallbackTypeList(unsigned long& count, const char* const** names,
                                      const ZamSymbol* const** types, const char* name,
                                      const ZamSymbol* type);

    // Attributes: named setters of values, tried in the order added.
    void addAttribute(ZamAbstractAttribute* attribute);
    int applyAttribute(const char* name, long value, void* arg) const;
    int applyAttribute(const char* name, float value, void* arg) const;
    int applyAttribute(const char* name, const char* value, void* arg) const;

    // Copy keeps named properties (copied), insensitivity, callbacks and
    // client data; never the name, tags or marks.
    void copyProperties(const ZamGraphic& source);
    void removeProperties();

    // Property keys, interned by z221graphic.
    static ZamSymbol* _nameSymbol;
    static ZamSymbol* _sensitiveSymbol;
    static ZamSymbol* _highlightSymbol;
    static ZamSymbol* _callbackSymbol;
    static ZamSymbol* _callbackListSymbol;
    static ZamSymbol* _sCallbackSymbol;
    static ZamSymbol* _clientDataSymbol;
    static ZamSymbol* _focusSymbol;
    static ZamSymbol* _nextFocusSymbol;
    static ZamSymbol* _prevFocusSymbol;
    static ZamSymbol* _tagsSymbol;
    static ZamSymbol* _attributesSymbol;
    static ZamSymbol* _smartSetSymbol;
    static ZamSymbol* _namedPropSymbol;

    // While false, graphics that keep their size under a zoom refuse to
    // draw and to be hit under a shrinking transformer.
    static int _allowZoom;

protected:
    ZamAList* _properties = nullptr;

private:
    template <typename Key>
    void addEntry(const ZamSymbol* type, Key key, int hasData, void* data);
    template <typename Key>
    void removeEntry(const ZamSymbol* type, Key key);
    void clearCallbacks(const ZamSymbol* type, int dropType);
    template <typename Value>
    int applyAttributeValue(const char* name, Value value, void* arg) const;
};

// The names of every registered graphic class, sorted, in the shared
// scratch pointer buffer; null with count 0 when there is none.
const char** ZamGetRegisteredGraphicClassNames(unsigned long& count);

int z221graphic();

#endif
