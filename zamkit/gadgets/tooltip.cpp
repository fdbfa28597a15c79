// ZamToolTip.  The machinery has three states, held in this file: idle (no
// timer, no window), pending (a one-shot timer waiting for the pointer to
// rest) and shown (the tip's window, no timer).  Init always starts afresh;
// the timer's end makes the window and shows it; Reinit restarts the wait
// when pending and hides the tip and waits again when shown; Abort goes
// back to idle.
//
// The timer and the window keep pointers to a tip and to the view they
// were started for.  Neither may outlive them: a tip being deleted takes
// the timer or window that shows it with it, and a delete callback on the
// view does the same when the view goes first.
#include <zamkit/gadgets/tooltip.h>

#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/palettestream.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/render/drawingview.h>
#include <zamkit/render/paletteclip.h>
#include <zamkit/render/timer.h>

#include <cstdint>
#include <cstring>
#include <istream>

// Keeps the text, palette and margins of a tip and runs the one wait or window that the whole
// program shares. Control enters through the static functions: Init starts a timer, whose doIt
// calls InitView to make the window and then Show to size, place and map it. The window's draw
// hands back to the tip, which measures and paints itself with the palette from GetPalette. The
// file-level pointers pending, shown and watched are the shared state, and they change together:
// whatever ends a wait or a window must also leave the watched view's callback right.
ZAM_DEFINE_CLASS_INFO(ZamToolTip, ZamPropertyClassInfo);

// None of the functions in this file consult _disabled, so honouring IsEnabled is up to whoever
// calls Init.
int ZamToolTip::_disabled = 0;
int ZamToolTip::_timerPeriod = 0;
int ZamToolTip::_hOffset = 0;
int ZamToolTip::_vOffset = 0;
unsigned short ZamToolTip::_redForeground = 0;
unsigned short ZamToolTip::_greenForeground = 0;
unsigned short ZamToolTip::_blueForeground = 0;
unsigned short ZamToolTip::_redBackground = 0;
unsigned short ZamToolTip::_greenBackground = 0;
unsigned short ZamToolTip::_blueBackground = 0;

namespace {

// The result belongs to the caller, who frees it with delete[]; null stays null, so a tip without
// a label needs no special case.
char* Copy(const char* text)
{
    if (!text)
        return nullptr;
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

// A margin: a number from 0 to 65535, else the stream fails.
unsigned short ReadMargin(std::istream& in)
{
    long value = 0;
    // A number such as 70000 reads well but is out of range, so the stream is failed by hand. Once
    // the stream has failed, later reads fail too and give 0.
    if (in >> value && (value < 0 || value > 65535))
        in.setstate(std::ios::failbit);
    return in ? static_cast<unsigned short>(value) : 0;
}

// The window of a shown tip.
class ToolTipView : public ZamDrawingView
{
public:
    // The 10 by 10 rectangle is only a placeholder; Show gives the window its real size and place
    // before mapping it.
    ToolTipView(ZamDisplay* display, Window transientFor, ZamToolTip* tip)
        : ZamDrawingView(display, "", "ToolTip", ZamRect(0, 0, 10, 10),
                         ZamNoBorder | 8, 0,
                         reinterpret_cast<void*>(static_cast<uintptr_t>(transientFor))),
          tip_(tip)
    {
    }
    void draw(const ZamRegion* region) override
    {
        ZamRect r;
        boundingBox(r);
        // Show places the window in screen coordinates, but drawing is relative to the window
        // itself, so only the size of the box is kept.
        r.x = r.y = 0;
        tip_->draw(this, r, region);
    }
    ZamToolTip* tip() const { return tip_; }

private:
    ZamToolTip* tip_;
};

// The wait before a tip shows.
class ToolTipTimer : public ZamTimer
{
public:
    // The period is taken when the timer is made, so a change to _timerPeriod counts from the next
    // timer on.
    ToolTipTimer(const ZamView* view, ZamToolTip* tip)
        : ZamTimer(view->getDisplay(), 0, ZamToolTip::_timerPeriod, nullptr, nullptr),
          view_(view), tip_(tip)
    {
        setOneShot(1);
    }
    void doIt() override
    {
        // InitView deletes this timer.
        ZamToolTip* tip = tip_;
        // The members are copied to locals because this object is gone once InitView returns;
        // nothing after that call may touch view_ or tip_.
        const ZamView* view = view_;
        ZamToolTip::InitView(tip, view);
        ZamToolTip::Show(tip);
    }
    ZamToolTip* tip() const { return tip_; }

private:
    const ZamView* view_;
    ZamToolTip* tip_;
};

ToolTipTimer* pending = nullptr;
ToolTipView* shown = nullptr;
// The view the pending or shown tip was started for.
ZamView* watched = nullptr;

void DestroyTimer()
{
    delete pending;
    pending = nullptr;
}

void DestroyWindow()
{
    delete shown;
    shown = nullptr;
}

void ViewDeleted(ZamView* view, void*)
{
    // Cleared first, so that nothing called from here on, such as the abort hook, tries to remove
    // a callback from a view that is being deleted.
    watched = nullptr;
    ZamToolTip* tip = shown ? shown->tip() : pending ? pending->tip() : nullptr;
    if (tip)
        tip->abort(view, nullptr);
    DestroyWindow();
    DestroyTimer();
}

void Unwatch()
{
    if (watched)
        watched->removeDeleteCallback(ViewDeleted, nullptr);
    watched = nullptr;
}

void Watch(const ZamView* view)
{
    // Watching the same view twice would register the callback twice, while Unwatch removes it
    // once.
    if (watched == view)
        return;
    Unwatch();
    watched = const_cast<ZamView*>(view);
    watched->setDeleteCallback(ViewDeleted, nullptr);
}

// Expects no timer to be pending: the pointer is overwritten without a delete. Init destroys the
// old timer first, and Reinit comes here only when a window is shown, a state in which InitView
// has already removed the timer.
void StartTimer(ZamToolTip* tip, const ZamView* view)
{
    pending = new ToolTipTimer(view, tip);
    pending->run();
    Watch(view);
}

} // namespace

// Contents -------------------------------------------------------------

ZamToolTip::ZamToolTip(const char* label, ZamPalette* palette, unsigned short hMargin,
                       unsigned short vMargin)
    : ZamNamedProperty(ZamGadget::_toolTipSymbol), _label(Copy(label)), _palette(palette),
      _hMargin(hMargin), _vMargin(vMargin)
{
    if (_palette)
        _palette->lock();
}

ZamToolTip::ZamToolTip(const ZamToolTip& source)
    : ZamNamedProperty(source), _label(Copy(source._label)), _palette(source._palette),
      _hMargin(source._hMargin), _vMargin(source._vMargin)
{
    // The copy has its own label but shares the palette, so it needs a reference of its own, given
    // back in its destructor.
    if (_palette)
        _palette->lock();
}

ZamToolTip::ZamToolTip(ZamInputFile& file, ZamSymbol* name)
    : ZamNamedProperty(ZamGadget::_toolTipSymbol)
{
    // The name is only checked. The base was already built with the default symbol, so the
    // property is found by GetToolTip whatever the file called it.
    if (name != ZamGadget::_toolTipSymbol)
        ZamWarning("ZamToolTip::read: symbol is not ToolTip's default");
    std::istream& in = file.stream();
    int flags = 0;
    if (!(in >> flags))
        return;
    if (flags & 1) {
        // A palette is made through a display. Without one the record can't be read past, so the
        // stream is failed rather than left in the middle of it.
        if (!file.getDisplay()) {
            in.setstate(std::ios::failbit);
            return;
        }
        _palette = ZamReadPalette(in, file.getDisplay());
        if (!_palette) {
            in.setstate(std::ios::failbit);
            return;
        }
        _palette->lock();
    }
    if (flags & 2) {
        const char* label = ZamReadString(in);
        // An empty label in the file leaves _label null, the same as a tip written without one.
        if (in && *label)
            _label = Copy(label);
    }
    _hMargin = ReadMargin(in);
    _vMargin = ReadMargin(in);
}

ZamNamedProperty* ZamToolTip::read(ZamInputFile& file, ZamSymbol* name)
{
    return new ZamToolTip(file, name);
}

ZamToolTip::~ZamToolTip()
{
    // Only a timer or window of this very tip is taken down; another tip's wait or window goes on
    // undisturbed.
    if (pending && pending->tip() == this)
        DestroyTimer();
    if (shown && shown->tip() == this)
        DestroyWindow();
    // If another tip is still pending or shown, the callback on its view must stay, so the watch
    // ends only when neither is left.
    if (!pending && !shown)
        Unwatch();
    delete[] _label;
    if (_palette)
        _palette->unLock();
}

void ZamToolTip::write(ZamOutputFile& file) const
{
    std::ostream& out = file.stream();
    // The flags tell the reading constructor which records follow: a tip with both palette and
    // label writes 3, one with a label alone writes 2.
    out << ((_palette ? 1 : 0) | (_label ? 2 : 0)) << ' ';
    if (_palette)
        out << _palette;
    if (_label) {
        ZamWriteString(out, _label);
        out << ' ';
    }
    out << _hMargin << ' ' << _vMargin;
}

void ZamToolTip::setLabel(const char* label)
{
    // The copy is made before the old text is freed, so passing the tip's own getLabel() works.
    char* copy = Copy(label);
    delete[] _label;
    _label = copy;
}

void ZamToolTip::setPalette(ZamPalette* palette)
{
    if (palette == _palette)
        return;
    // The new palette is locked before the old one is released, so a reference is held throughout
    // the exchange.
    if (palette)
        palette->lock();
    if (_palette)
        _palette->unLock();
    _palette = palette;
}

// Needs a palette of the tip's own, which both callers check. The other attributes are carried
// over from the old palette; palettes may be shared, so a different one is asked of the display
// instead of changing this one.
void ZamToolTip::replaceColor(ZamColor* background, ZamColor* foreground)
{
    ZamPalette* old = _palette;
    ZamPalette* changed = old->getDisplay()->getPalette(
        background, foreground, old->getPattern(), old->getColorPattern(), old->getFont(),
        old->getLineStyle(), old->getLineWidth(), old->getFillStyle(), old->getArcMode(),
        old->getFillRule());
    if (changed)
        setPalette(changed);
}

void ZamToolTip::setBackground(ZamColor* color)
{
    if (_palette && color && color != _palette->getBackground())
        replaceColor(color, _palette->getForeground());
}

void ZamToolTip::setForeground(ZamColor* color)
{
    if (_palette && color && color != _palette->getForeground())
        replaceColor(_palette->getBackground(), color);
}

// Size and drawing -----------------------------------------------------

void ZamToolTip::boundingBox(ZamRect& rect, ZamDisplay* display) const
{
    rect = ZamRect(0, 0, 0, 0);
    if (!_label || !display)
        return;
    ZamPalette* palette = GetPalette(this, display);
    if (!palette)
        return;
    // GetPalette returns the palette without a reference, so one is held while its font is in use.
    palette->lock();
    const char* text = display->getMessage(_label);
    unsigned int w = 0, h = 0, descent = 0;
    palette->getFont()->sizes(text, int(std::strlen(text)), w, h, descent);
    // The margins count on both sides: text 50 wide with a horizontal margin of 4 gives a box 58
    // wide.
    rect = ZamRect(0, 0, w + 2u * _hMargin, h + 2u * _vMargin);
    palette->unLock();
}

void ZamToolTip::draw(ZamPort* port, const ZamRect& rect, const ZamRegion* clip) const
{
    ZamDisplay* display = port->getDisplay();
    ZamPalette* palette = GetPalette(this, display);
    if (!palette)
        return;
    palette->lock();
    {
        // The inner block ends the clip's life before the palette is unlocked.
        ZamPaletteClip clipped(clip, {palette});
        // Inverting swaps the colours so that the fill uses the background. The second call must
        // follow before the outline and text, and because the palette may be in use elsewhere.
        palette->invert();
        display->fillRectangle(port, palette, rect);
        palette->invert();
        display->drawRectangle(port, palette, rect);
        if (_label) {
            const char* text = display->getMessage(_label);
            unsigned int w = 0, h = 0, descent = 0;
            palette->getFont()->sizes(text, int(std::strlen(text)), w, h, descent);
            // The baseline is measured up from the bottom: in a box at y 0 of height 20, with
            // margin 2 and descent 4, it lies at 14.
            display->drawString(port, palette,
                                ZamPoint(rect.x + int(rect.width) / 2,
                                         rect.y + int(rect.height) - _vMargin - int(descent)),
                                text, -1, ZamPosCenter);
        }
    }
    palette->unLock();
}

// A null tip is allowed and gets the palette built from resources. The result carries no reference
// for the caller, who locks it while using it.
ZamPalette* ZamToolTip::GetPalette(const ZamToolTip* tip, ZamDisplay* display)
{
    if (tip && tip->_palette)
        return tip->_palette;
    // A colour named in the resources wins; a missing resource or a name the display can't resolve
    // falls back to the class-wide values.
    auto colour = [display](const char* resource, unsigned short r, unsigned short g,
                            unsigned short b) {
        const char* name = display->getResource(resource, nullptr);
        ZamColor* named = name ? display->getColor(name) : nullptr;
        return named ? named : display->getColor(r, g, b);
    };
    ZamColor* foreground =
        colour("toolTipForeground", _redForeground, _greenForeground, _blueForeground);
    ZamColor* background =
        colour("toolTipBackground", _redBackground, _greenBackground, _blueBackground);
    const char* fontName = display->getResource("toolTipFont", nullptr);
    ZamFont* font = fontName ? display->getFont(fontName) : nullptr;
    if (!font)
        font = display->getFont("normal");
    const ZamPalette* defaults = display->getDefaultPalette();
    ZamPalette* palette =
        background && foreground && font
            ? display->getPalette(background, foreground, defaults->getPattern(),
                                  defaults->getColorPattern(), font, defaults->getLineStyle(),
                                  defaults->getLineWidth(), defaults->getFillStyle(),
                                  defaults->getArcMode(), defaults->getFillRule())
            : nullptr;
    // If a colour, the font or the combined palette can't be had, the display's default palette
    // stands in.
    return palette ? palette : display->getDefaultPalette();
}

// The machinery --------------------------------------------------------

ZamToolTip* ZamToolTip::GetToolTip(const ZamGraphic* graphic)
{
    // The cast gives null when the graphic has no such property, and also when the property under
    // that symbol is of another class.
    return graphic ? dynamic_cast<ZamToolTip*>(graphic->getNamedProperty(ZamGadget::_toolTipSymbol))
                   : nullptr;
}

ZamView* ZamToolTip::GetShownView() { return shown; }

int ZamToolTip::IsPending() { return pending != nullptr; }

void ZamToolTip::Init(const ZamView* view, const ZamGraphic* graphic, const ZamPoint& p)
{
    // The old wait and window go even when the new graphic has no tip, so entering such a graphic
    // also clears the screen.
    DestroyTimer();
    DestroyWindow();
    ZamToolTip* tip = GetToolTip(graphic);
    if (!tip || !view) {
        Unwatch();
        return;
    }
    StartTimer(tip, view);
    tip->init(view, graphic, p);
}

void ZamToolTip::Reinit(const ZamView* view, const ZamGraphic* graphic, const ZamPoint& p)
{
    if (shown) {
        // The tip is kept in a local because DestroyWindow clears shown. A shown tip sees abort
        // and then init; only a pending one sees reInit.
        ZamToolTip* tip = shown->tip();
        tip->abort(view, graphic);
        DestroyWindow();
        StartTimer(tip, view);
        tip->init(view, graphic, p);
    } else if (pending) {
        // The timer is stopped while the hook runs, so the wait can't end in the middle of it.
        pending->suspend();
        pending->tip()->reInit(view, graphic, p);
        pending->run();
    }
}

void ZamToolTip::Abort(const ZamView* view, const ZamGraphic* graphic)
{
    if (shown) {
        shown->tip()->abort(view, graphic);
        DestroyWindow();
    }
    if (pending) {
        pending->tip()->abort(view, graphic);
        DestroyTimer();
    }
    Unwatch();
}

void ZamToolTip::InitView(ZamToolTip* tip, const ZamView* view)
{
    DestroyWindow();
    // Climbs to the nearest top window, or to the root of the parent chain if none says it is one,
    // since the tip's window is made transient for that window and not for an inner view.
    const ZamAbstractView* top = view;
    while (!top->isTopWindow() && top->getParent())
        top = top->getParent();
    shown = new ToolTipView(view->getDisplay(), top->getSystemView(), tip);
    // The timer goes last, and when called from doIt this deletes the caller's own object. The
    // watch on the view stays, now guarding the window.
    DestroyTimer();
}

void ZamToolTip::Show(ZamToolTip* tip)
{
    if (!shown)
        return;
    ZamDisplay* display = shown->getDisplay();
    ZamRect r;
    tip->boundingBox(r, display);
    if (!r.width || !r.height)
        return;
    long x = 0, y = 0;
    unsigned short modifiers = 0;
    display->queryPointer(x, y, modifiers);
    // The tip is centred on the pointer and then pushed back inside: with the pointer at 980, no
    // offset, a tip 100 wide and a screen 1000 wide, x is first 930 and then 900.
    r.x = int(x) + _hOffset - int(r.width / 2);
    r.y = int(y) + _vOffset;
    const int width = display->getScreenWidth(), height = display->getScreenHeight();
    if (r.x < 0)
        r.x = 0;
    else if (r.x + int(r.width) > width)
        r.x = width - int(r.width);
    if (r.y < 0)
        r.y = 0;
    else if (r.y + int(r.height) > height)
        r.y = height - int(r.height);
    // The hook gets the rectangle by reference after the clamping, so a subclass may still change
    // it, and its changes are used without being clamped again.
    tip->show(shown, r);
    shown->moveResize(r);
    shown->show();
}

// Registers read as the function that makes tips from files and sets the defaults. Settings left
// out here keep their zeros, so the tip is centred under the pointer, 20 below it.
ZAM_MODULE_INITIALIZER(z221tooltip)
{
    z221gadget();
    ZamToolTip::_classinfo = new ZamPropertyClassInfo("ZamToolTip", ZamNamedProperty::_classinfo,
                                                      ZamToolTip::read);
    ZamToolTip::_timerPeriod = 500;
    ZamToolTip::_vOffset = 20;
    ZamToolTip::_redBackground = 65535;
    ZamToolTip::_greenBackground = 65535;
    ZamToolTip::_blueBackground = 56000;
}
