// The text-field look handlers: the frame and background of a field, the
// palettes of its text and selection, and its cursor in each look.  Motif
// sinks the field in a relief and draws an exclusive-or I-beam; the
// Windows looks fill it with the window colour, select in the highlight
// colour and draw a one-pixel bar.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamTextField.
#ifndef ZAMKIT_PANELS_TEXTFIELDLFHANDLER_H
#define ZAMKIT_PANELS_TEXTFIELDLFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>
#include <zamkit/render/rect.h>

class ZamPalette;
class ZamPort;
class ZamRegion;
class ZamTextField;
class ZamTransformer;
class ZamWindowsLFHandler;
struct ZamPoint;
enum ZamDrawMode : int;

class ZamTextFieldLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;

    // The palette that fills the selection.
    virtual const ZamPalette* getHighLightPalette(const ZamTextField* field) const = 0;
    virtual const ZamPalette* getTextPalette(ZamTextField* field) const = 0;
    // The selected characters over the filled selection.
    virtual void drawSelectedText(ZamTextField* field, ZamPort* port, const ZamRegion* clip,
                                  const ZamPoint& at, const char* text, short count) const = 0;
    virtual void drawFrame(const ZamTextField* field, ZamPort* port, const ZamRect& box,
                           const ZamRegion* clip) const = 0;
    virtual void drawFocus(const ZamTextField* field, ZamPort* port, const ZamPalette* palette,
                           const ZamTransformer* t, const ZamRegion* clip) const = 0;
    virtual void computeFocusRegion(const ZamTextField* field, ZamRegion& region,
                                    const ZamTransformer* t) const = 0;
    virtual void setMode(ZamTextField* field, ZamDrawMode mode) const = 0;
    virtual void setOverwrite(ZamTextField* field, int overwrite) const = 0;
    // Whether a selection reaching the end of the text is filled to the
    // right end of the text area.
    virtual int selectToEnd() const = 0;
    // The field's look palettes for a gadget palette, or null.
    virtual ZamPalette* makeHighlight(const ZamPalette* palette) const = 0;
    virtual ZamPalette* makeDefault(const ZamPalette* palette) const = 0;
    // The cursor whose baseline point is given.
    virtual void drawCursor(const ZamTextField* field, ZamPoint& at, ZamPort* port,
                            const ZamTransformer* t, const ZamRegion* clip) const = 0;
};

class ZamTextFieldMLFHandler : public ZamTextFieldLFHandler
{
public:
    using ZamTextFieldLFHandler::ZamTextFieldLFHandler;

    const ZamPalette* getHighLightPalette(const ZamTextField* field) const override;
    const ZamPalette* getTextPalette(ZamTextField* field) const override;
    void drawSelectedText(ZamTextField* field, ZamPort* port, const ZamRegion* clip,
                          const ZamPoint& at, const char* text, short count) const override;
    // A sunken relief.
    void drawFrame(const ZamTextField* field, ZamPort* port, const ZamRect& box,
                   const ZamRegion* clip) const override;
    void drawFocus(const ZamTextField* field, ZamPort* port, const ZamPalette* palette,
                   const ZamTransformer* t, const ZamRegion* clip) const override;
    void computeFocusRegion(const ZamTextField* field, ZamRegion& region,
                            const ZamTransformer* t) const override;
    void setMode(ZamTextField*, ZamDrawMode) const override {}
    void setOverwrite(ZamTextField*, int) const override {}
    int selectToEnd() const override { return 1; }
    ZamPalette* makeHighlight(const ZamPalette*) const override { return nullptr; }
    ZamPalette* makeDefault(const ZamPalette*) const override { return nullptr; }
    // An exclusive-or I-beam: drawn twice, it is gone.
    void drawCursor(const ZamTextField* field, ZamPoint& at, ZamPort* port,
                    const ZamTransformer* t, const ZamRegion* clip) const override;
};

class ZamTextFieldWLFHandler : public ZamTextFieldLFHandler
{
public:
    using ZamTextFieldLFHandler::ZamTextFieldLFHandler;

    const ZamPalette* getHighLightPalette(const ZamTextField* field) const override;
    const ZamPalette* getTextPalette(ZamTextField* field) const override;
    void drawSelectedText(ZamTextField* field, ZamPort* port, const ZamRegion* clip,
                          const ZamPoint& at, const char* text, short count) const override;
    // Filled, outlined in the frame colour.
    void drawFrame(const ZamTextField* field, ZamPort* port, const ZamRect& box,
                   const ZamRegion* clip) const override;
    // The selection shows the focus: nothing is drawn.
    void drawFocus(const ZamTextField*, ZamPort*, const ZamPalette*, const ZamTransformer*,
                   const ZamRegion*) const override {}
    void computeFocusRegion(const ZamTextField* field, ZamRegion& region,
                            const ZamTransformer* t) const override;
    void setMode(ZamTextField* field, ZamDrawMode mode) const override;
    void setOverwrite(ZamTextField* field, int overwrite) const override;
    int selectToEnd() const override { return 0; }
    ZamPalette* makeHighlight(const ZamPalette* palette) const override;
    ZamPalette* makeDefault(const ZamPalette* palette) const override;
    void drawCursor(const ZamTextField* field, ZamPoint& at, ZamPort* port,
                    const ZamTransformer* t, const ZamRegion* clip) const override;

protected:
    const ZamWindowsLFHandler* look() const;
    // The window colour for a field in the default colours, else its own
    // background.
    const ZamPalette* fillPalette(const ZamTextField* field) const;
};

class ZamTextFieldW95LFHandler : public ZamTextFieldWLFHandler
{
public:
    using ZamTextFieldWLFHandler::ZamTextFieldWLFHandler;

    // Filled inside the look's two-pixel sunken frame.
    void drawFrame(const ZamTextField* field, ZamPort* port, const ZamRect& box,
                   const ZamRegion* clip) const override;
};

ZamObjectLFHandler* CreateTextFieldMLFHandler(ZamDisplay* display,
                                              ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateTextFieldWLFHandler(ZamDisplay* display,
                                              ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateTextFieldW95LFHandler(ZamDisplay* display,
                                                ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlftextfd();
int z221wlftextfd();
int z221w95lftextfd();

#endif
