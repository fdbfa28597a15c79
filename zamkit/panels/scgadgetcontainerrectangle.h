// ZamSCGadgetContainerRectangle: a gadget-container rectangle whose
// window is a scrolled view, with up to two scroll bars around the gadget
// container that the panel file fills.  Its flags say which bars are used
// and on which side; they are written with it.
#ifndef ZAMKIT_PANELS_SCGADGETCONTAINERRECTANGLE_H
#define ZAMKIT_PANELS_SCGADGETCONTAINERRECTANGLE_H

#include <zamkit/panels/viewrectangle.h>

class ZamScrollBar;
class ZamScrolledView;

class ZamSCGadgetContainerRectangle : public ZamGadgetContainerRectangle
{
public:
    static constexpr unsigned short verticalUsed = 0x1;
    static constexpr unsigned short horizontalUsed = 0x2;
    static constexpr unsigned short verticalLeft = 0x4;
    static constexpr unsigned short horizontalTop = 0x8;

    // Both bars, on the right and at the bottom.
    ZamSCGadgetContainerRectangle(ZamDisplay* display, const ZamRect& rect, ZamPalette* palette);
    // The gadget-container rectangle, then the flags.
    ZamSCGadgetContainerRectangle(ZamInputFile& file, ZamPalette* palette);
    ZamSCGadgetContainerRectangle(const ZamSCGadgetContainerRectangle& source);

    // The scrolled view with the bars the flags use, and the gadget
    // container inside it filling the clip window.
    void makeView(ZamPort* port, const ZamTransformer* t) override;
    // The inner container, made on demand.
    ZamGadgetContainer* getGadgetContainer() const override;
    ZamScrolledView* getScrolledView() const;

    // Directions are ZamVertical and ZamHorizontal.
    int isUsingScrollBar(ZamPosition direction) const;
    void useScrollBar(ZamPosition direction, int use);
    void showScrollBar(ZamPosition direction);
    void hideScrollBar(ZamPosition direction);
    void moveScrollBar(ZamPosition direction, ZamPosition where);
    ZamPosition whereIsScrollBar(ZamPosition direction) const;
    // Null without a view or such a bar; never makes the view.
    ZamScrollBar* getVerticalScrollBar() const;
    ZamScrollBar* getHorizontalScrollBar() const;
    unsigned short getScrollBarFlags() const { return _flags; }

    void setBackground(ZamColor* color) override;
    // Only the palette's background is taken.
    void setPalette(ZamPalette* palette) override;
    ZamGraphic* copy() const override;
    void write(ZamOutputFile& file) const override;

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);

private:
    ZamScrolledView* scrolledView() const;

    ZamGadgetContainer* _inner = nullptr;
    unsigned short _flags = verticalUsed | horizontalUsed;
};

int z221rectscgc();

#endif
