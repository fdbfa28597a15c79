// ZamToolTip: a short text shown in a small window under the pointer once
// the pointer rests on a graphic.  The tip is the graphic's named property
// "__zamToolTip": its text (a message key, translated when shown), an
// optional palette and two margins, written and read with the graphic in
// panel files.
//
// The timing and the window belong to the class: at most one tip exists in
// the program, pending (waiting for the pointer to rest) or shown.  The
// panel that holds the graphics drives it: Init when the pointer enters a
// graphic, Reinit as it moves over it, Abort when it leaves or the graphic
// takes the keyboard focus.  Deleting the tip, or the view it was started
// for, while it is pending or shown aborts it first.
#ifndef ZAMKIT_GADGETS_TOOLTIP_H
#define ZAMKIT_GADGETS_TOOLTIP_H

#include <zamkit/graphics/namedproperty.h>
#include <zamkit/render/rect.h>

class ZamColor;
class ZamDisplay;
class ZamGraphic;
class ZamPalette;
class ZamPort;
class ZamRegion;
class ZamView;

class ZamToolTip : public ZamNamedProperty
{
public:
    // Copies the label (null: none); takes a reference on the palette.
    ZamToolTip(const char* label, ZamPalette* palette, unsigned short hMargin,
               unsigned short vMargin);
    ZamToolTip(const ZamToolTip& source);
    // The property is always "__zamToolTip"; another name is warned about
    // and read all the same.
    ZamToolTip(ZamInputFile& file, ZamSymbol* name);
    ~ZamToolTip() override;

    // Flags (1 a palette follows, 2 a label follows), the palette record,
    // the quoted label, the margins.
    void write(ZamOutputFile& file) const override;
    ZamNamedProperty* copy() const override { return new ZamToolTip(*this); }
    static ZamNamedProperty* read(ZamInputFile& file, ZamSymbol* name);

    // Contents.
    const char* getLabel() const { return _label; }
    void setLabel(const char* label);
    ZamPalette* getPalette() const { return _palette; }
    void setPalette(ZamPalette* palette);
    // Only on a palette of the tip's own.
    void setBackground(ZamColor* color);
    void setForeground(ZamColor* color);
    unsigned short getHMargin() const { return _hMargin; }
    unsigned short getVMargin() const { return _vMargin; }

    // The text's size with the margins, at the origin; empty without label.
    virtual void boundingBox(ZamRect& rect, ZamDisplay* display) const;
    // The box filled in the background colour and outlined, the text
    // centred on its baseline a margin above the bottom.
    virtual void draw(ZamPort* port, const ZamRect& rect, const ZamRegion* clip) const;
    // Hooks for subclasses, called as the machinery starts, restarts,
    // aborts and shows the tip.
    virtual void init(const ZamView*, const ZamGraphic*, const ZamPoint&) {}
    virtual void reInit(const ZamView*, const ZamGraphic*, const ZamPoint&) {}
    virtual void abort(const ZamView*, const ZamGraphic*) {}
    virtual void show(ZamView*, ZamRect&) {}

    // The machinery, one tip at a time.
    static ZamToolTip* GetToolTip(const ZamGraphic* graphic);
    static int IsEnabled() { return !_disabled; }
    // A pending or shown tip is left as it is.
    static void Enable(int on) { _disabled = !on; }
    static void Init(const ZamView* view, const ZamGraphic* graphic, const ZamPoint& p);
    static void Reinit(const ZamView* view, const ZamGraphic* graphic, const ZamPoint& p);
    static void Abort(const ZamView* view, const ZamGraphic* graphic);
    // The timer's end: the window, then the tip placed under the pointer
    // and kept on the screen.
    static void InitView(ZamToolTip* tip, const ZamView* view);
    static void Show(ZamToolTip* tip);
    // The tip's palette, else one from the resources "toolTipForeground",
    // "toolTipBackground" and "toolTipFont" and the defaults below.
    static ZamPalette* GetPalette(const ZamToolTip* tip, ZamDisplay* display);
    // The window of the tip shown now, or null; whether a tip is pending.
    static ZamView* GetShownView();
    static int IsPending();

    // Class-wide settings: the rest before a tip shows (milliseconds), its
    // offset from the pointer, its default colours.
    static int _disabled;
    static int _timerPeriod;
    static int _hOffset;
    static int _vOffset;
    static unsigned short _redForeground, _greenForeground, _blueForeground;
    static unsigned short _redBackground, _greenBackground, _blueBackground;

    ZAM_DECLARE_CLASS_INFO(ZamPropertyClassInfo)

protected:
    char* _label = nullptr;
    ZamPalette* _palette = nullptr;
    unsigned short _hMargin = 0;
    unsigned short _vMargin = 0;

private:
    // The palette with one colour changed, kept when the display gives none.
    void replaceColor(ZamColor* background, ZamColor* foreground);
};

int z221tooltip();

#endif
