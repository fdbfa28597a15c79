// ZamFrame: the titled group frame of gadget panels, an etched rectangle
// with the title set into its top edge.  It is a message label whose text
// is the title; only its drawing and its hit test differ: the pointer hits
// the outline and the title alone, so that clicks inside reach the gadgets
// it surrounds.  How it is drawn is the ZamFrame look handler's.
#ifndef ZAMKIT_GADGETS_FRAME_H
#define ZAMKIT_GADGETS_FRAME_H

#include <zamkit/gadgets/messagelabel.h>

class ZamFrame : public ZamMessageLabel
{
public:
    ZamFrame(ZamDisplay* display, const char* title, const ZamRect& rect,
             ZamPosition position = ZamPosLeft, unsigned short thickness = 0,
             ZamPalette* palette = nullptr);
    ZamFrame(const ZamFrame& source) = default;
    // A message label's fields.
    ZamFrame(ZamInputFile& file, ZamPalette* palette);

    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    // On the outline (unless the title has a mnemonic) or in the title.
    int contains(const ZamPoint& p, const ZamPoint& tp, const ZamTransformer* t) const override;
    ZamGraphic* copy() const override;

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);

    // The title's place, for the looks: the box under the transformer, the
    // title's width and height (both 0 without a title) and its rectangle.
    struct Geometry
    {
        ZamRect box;
        unsigned int titleWidth;
        unsigned int titleHeight;
        ZamRect title;
    };
    Geometry geometry(const ZamTransformer* t, unsigned int margin) const;
};

int z221frame();

#endif
