// ZamGraphicSet: the composite graphic, an ordered list of members that a
// container holds, draws, hit-tests, transforms and saves as one object.
// The first member is drawn first, underneath the others, and is also the
// first the hit tests ask.  The set owns its members and has no palette;
// palette operations go to every member in order.  It adds the layout
// operations of a drawing editor: align, same width or height, row and
// column.
#ifndef ZAMKIT_GRAPHICS_GRAPHICSET_H
#define ZAMKIT_GRAPHICS_GRAPHICSET_H

#include <zamkit/base/list.h>
#include <zamkit/graphics/graphic.h>

class ZamGraphicSet : public ZamGraphic
{
public:
    // A set of the count graphics that follow, in that order.
    explicit ZamGraphicSet(unsigned long count, ...);
    // "count", then each member in the member form of the panel writer.
    // A member that cannot be read fails the whole read.
    ZamGraphicSet(ZamInputFile& file, ZamPalette* palette);
    // Copies of every member.
    ZamGraphicSet(const ZamGraphicSet& source);
    ~ZamGraphicSet() override;

    // Structure.  Both fetch the next member first: the function may take
    // the current one out of the set.
    void apply(ZamGraphicCallbackProc function, void* arg) override;
    void applyReferences(ZamGraphicCallbackProc function, void* arg) override;
    // True when empty or when any member is.
    int zoomable() const override;

    // Forwarded to each member in order.
    void setBackground(ZamColor* color) override;
    void setForeground(ZamColor* color) override;
    void setFont(ZamFont* font) override;
    void setColorPattern(ZamColorPattern* pattern) override;
    void setPattern(ZamPattern* pattern) override;
    void setOverwrite(int overwrite) override;
    void setMode(ZamDrawMode mode) override;
    void setFillStyle(ZamFillStyle fillStyle) override;
    void setLineStyle(ZamLineStyle* style) override;
    void setLineWidth(unsigned short width) override;
    void setPlaneMask(unsigned int mask) override;
    void setArcMode(ZamArcMode arcMode) override;
    void setFillRule(ZamFillRule fillRule) override;
    void invert(int temporary) override;

    // With a clip, only the members that meet it are drawn.
    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    void drawPalette(const ZamPalette* palette, ZamPort* port, const ZamTransformer* t,
                     const ZamRegion* clip) const override;
    int contains(const ZamPoint& p, const ZamPoint& tp, const ZamTransformer* t) const override;
    int intersects(const ZamRegion& region, const ZamTransformer* t) const override;
    // True for an empty set.
    int inside(const ZamRegion& region, const ZamTransformer* t) const override;
    // The union of the members' boxes, at least 1 by 1.
    void boundingBox(ZamRect& bbox, const ZamTransformer* t) const override;
    void applyTransform(const ZamTransformer* t) override;
    // Mirrors each member and moves it to its mirrored place in the box.
    void symmetry(ZamPosition direction) override;
    ZamGraphic* copy() const override;
    void write(ZamOutputFile& file) const override;
    // "(ZamGraphicSet: x y w h)", the members' own lines between when the
    // level is not 0.
    void print(std::ostream& out, int level) const override;

    // Members; none of these redraws.
    virtual void removeObject(ZamGraphic* graphic);
    // In front: drawn first.
    virtual void insertObject(ZamGraphic* graphic);
    // At the end: drawn last.
    virtual void addObject(ZamGraphic* graphic);

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);
    const ZamList& getObjects() const { return _objects; }
    unsigned long getCount() const { return _objects.length(); }
    // Forgets every member without deleting it.
    void emptyList();
    // From 0 in list order, or -1.
    long getIndex(const ZamGraphic* graphic) const;
    ZamGraphic* firstContains(const ZamPoint& p, const ZamPoint& tp,
                              const ZamTransformer* t) const;
    ZamGraphic* firstIntersects(const ZamRegion& region, const ZamTransformer* t) const;

    // Layout inside the union of the members' boxes.
    void align(ZamPosition position);
    void sameWidth(unsigned int width);
    void sameHeight(unsigned int height);
    // Side by side from the set's left (or top) edge, gap pixels apart.
    void row(short gap);
    void column(short gap);

protected:
    void readMembers(ZamInputFile& file, unsigned long count);
    template <typename Function>
    void forEach(Function function) const;

    ZamList _objects;
};

int z221graphset();

#endif
