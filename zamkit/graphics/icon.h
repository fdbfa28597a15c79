// ZamIcon: a bitmap shown with its top-left corner at a point.  An icon
// keeps its size under any transformer, which moves the bitmap's centre
// only; while zooming is not allowed a shrinking view neither draws nor
// hits it.  The icon holds one lock on its bitmap, shared with the display
// and with other icons.
#ifndef ZAMKIT_GRAPHICS_ICON_H
#define ZAMKIT_GRAPHICS_ICON_H

#include <zamkit/graphics/simplegraphic.h>

class ZamIcon : public ZamSimpleGraphic
{
public:
    // The bitmap must not be null.
    ZamIcon(ZamDisplay* display, const ZamPoint& position, ZamBitmap* bitmap,
            ZamPalette* palette);
    // "x y name": the display's bitmap of that name, else one read from a
    // file of that name, else the stock bitmap "default" with a warning.
    ZamIcon(ZamInputFile& file, ZamPalette* palette);
    ZamIcon(const ZamIcon& source);
    ZamIcon& operator=(const ZamIcon&) = delete;
    ~ZamIcon() override;

    int zoomable() const override { return 0; }
    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    int contains(const ZamPoint& p, const ZamPoint& tp, const ZamTransformer* t) const override;
    int intersects(const ZamRegion& region, const ZamTransformer* t) const override;
    int inside(const ZamRegion& region, const ZamTransformer* t) const override;
    void boundingBox(ZamRect& bbox, const ZamTransformer* t) const override;
    void applyTransform(const ZamTransformer* t) override;
    ZamGraphic* copy() const override;
    void write(ZamOutputFile& file) const override;

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);
    const ZamPoint& getPosition() const { return _position; }
    ZamBitmap* getBitmap() const { return _bitmap; }
    // Holds the bitmap instead, keeping the top-left corner; no mask is set
    // up.  The caller redraws.
    void setBitmap(ZamBitmap* bitmap);

protected:
    // The display's bitmap of the name, else one read from a file of that
    // name; null when neither is found.
    static ZamBitmap* findBitmap(ZamDisplay* display, const char* name);
    // Reads one word of at most 255 characters; an empty word or a longer
    // one fails the stream.
    static std::string readName(std::istream& in);
    // Lets the bitmap go.
    void dropBitmap();
    // Whether a shrinking view refuses the icon.
    bool refused(const ZamTransformer* t) const;
    // The top-left corner under the transformer.
    ZamPoint placed(const ZamTransformer* t) const;

    ZamPoint _position;
    ZamBitmap* _bitmap = nullptr;
};

int z221icon();

#endif
