// ZamLabel, one line of text in the font of its palette, and
// ZamFilledLabel, the same text over a box filled with the palette's
// background.  A label keeps the centre of its text box (the anchor), so
// that a new text stays centred where the old one was, and never scales:
// a transformer moves the anchor, not the text's size.  Constructors and
// panel files speak of the lower-left corner of the text box instead.
// The box is the text's width by the font's whole ascent plus descent.
#ifndef ZAMKIT_GRAPHICS_LABEL_H
#define ZAMKIT_GRAPHICS_LABEL_H

#include <zamkit/graphics/simplegraphic.h>

class ZamLabel : public ZamSimpleGraphic
{
public:
    // The point is the lower-left corner of the text box; without a text
    // it is the anchor itself.
    ZamLabel(ZamDisplay* display, const ZamPoint& p, const char* text, ZamPalette* palette);
    ZamLabel(ZamDisplay* display, long x, long y, const char* text, ZamPalette* palette);
    ZamLabel(ZamInputFile& file, ZamPalette* palette);
    ZamLabel(const ZamLabel& source);
    ~ZamLabel() override;

    int zoomable() const override { return 0; }
    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    int contains(const ZamPoint& p, const ZamPoint& tp, const ZamTransformer* t) const override;
    int intersects(const ZamRegion& region, const ZamTransformer* t) const override;
    int inside(const ZamRegion& region, const ZamTransformer* t) const override;
    // Without a text, 1 by 1 at the anchor.
    void boundingBox(ZamRect& bbox, const ZamTransformer* t) const override;
    void applyTransform(const ZamTransformer* t) override;
    ZamGraphic* copy() const override;
    // The lower-left corner and the quoted text.
    void write(ZamOutputFile& file) const override;
    // "(ZamLabel: text : x y w h)" and a line end.
    void print(std::ostream& out, int level) const override;
    // Keeps the anchor; null leaves the label without text.
    virtual void setLabel(const char* text);

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);
    const char* getLabel() const { return _text; }
    const ZamPoint& getAnchor() const { return _anchor; }

protected:
    // Where the text is drawn: its left end, baseline, width and box height.
    struct Placement
    {
        int x;
        int baseline;
        int width;
        int height;
    };
    Placement placement(const ZamTransformer* t) const;
    // True when zooming is disallowed and t shrinks the view.
    bool refused(const ZamTransformer* t) const;
    // Sets the anchor from the lower-left corner of the box of the text;
    // false, leaving it, when the anchor would not fit a point.
    bool anchorAt(long x, long y);

    ZamPoint _anchor;
    char* _text = nullptr;
};

class ZamFilledLabel : public ZamLabel
{
public:
    using ZamLabel::ZamLabel;
    ZamFilledLabel(const ZamFilledLabel&) = default;

    // Over its background box in copy mode; in any other mode only the
    // box's outline, its bottom edge on the baseline.
    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    ZamGraphic* copy() const override;

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);
};

int z221label();

#endif
