// ZamMessageLabel: a gadget that shows one line of text (a caption, a
// status line, a dialog title), optionally on an opaque relief
// background.  A label with a mnemonic takes part in keyboard navigation:
// typing the mnemonic gives it the focus, and since a label cannot keep
// the focus it hands it on to the next (or previous) gadget.
// How the text is painted is the ZamMessageLabel look handler's.
#ifndef ZAMKIT_GADGETS_MESSAGELABEL_H
#define ZAMKIT_GADGETS_MESSAGELABEL_H

#include <zamkit/gadgets/messagestring.h>
#include <zamkit/graphics/gadget.h>

class ZamMessageLabel : public ZamGadget
{
public:
    // The opaque bit of the position field written in panel lines.
    static constexpr unsigned int opaqueBit = 0x100;

    ZamMessageLabel(ZamDisplay* display, const char* text, const ZamRect& rect,
                    ZamPosition position = ZamPosLeft, unsigned short thickness = 0,
                    ZamPalette* palette = nullptr, int copy = 1);
    // Sized to the text with its margins and thickness; 10 x 10 without
    // text.
    ZamMessageLabel(ZamDisplay* display, const ZamPoint& point, const char* text,
                    ZamPosition position = ZamPosLeft, unsigned short thickness = 0,
                    ZamPalette* palette = nullptr, int copy = 1);
    ZamMessageLabel(const ZamMessageLabel& source) = default;
    // The gadget part, then, unless gadgetOnly, the text and the position
    // (plus opaqueBit when opaque).  Any label of a 2.1 file is opaque.
    ZamMessageLabel(ZamInputFile& file, ZamPalette* palette, int gadgetOnly);

    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    ZamGraphic* copy() const override;
    void write(ZamOutputFile& file) const override;
    // A key press of the mnemonic.
    int handleAccelerator(ZamEvent& event) const override;
    // A label shows no focus.
    void drawFocus(ZamPort*, const ZamPalette*, const ZamTransformer*,
                   const ZamRegion*) const override {}
    int handleEvent(ZamEvent& event) override;
    // Only labels with a mnemonic enter the focus chain.
    int classFocusable() const override;
    // One blank of the font.
    virtual unsigned short getHorizontalMargin() const;
    virtual unsigned short getVerticalMargin() const { return 2; }

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);

    ZamMessageString& getLabel() { return _label; }
    const ZamMessageString& getLabel() const { return _label; }
    char getMnemonic() const { return _label.getMnemonic(getDisplay()); }
    int isOpaque() const { return _opaque; }
    void setOpaque(int opaque) { _opaque = opaque != 0; }

protected:
    ZamMessageString _label;
    int _opaque = 0;
};

int z221msglabel();

#endif
