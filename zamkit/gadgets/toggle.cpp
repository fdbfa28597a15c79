// ZamToggle and ZamColoredToggle.  The toggle keeps its data and its
// geometry and hands drawing, focus and events to the toggle look handler
// of the display's current look.  A callback may delete its toggle (a
// dialog closed from one of its toggles), so activate() applies the value
// attribute before calling the callbacks, and the looks call it last.
#include <zamkit/gadgets/toggle.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/gadgets/togglelfhandler.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/render/event.h>
#include <zamkit/render/transformer.h>

#include <algorithm>
#include <cctype>
#include <istream>

// Lays out, stores and reads toggles with a label, a bitmap or both, and leaves their appearance
// and event handling to a look handler that is looked up again for each call. The height is
// derived: constructors and setters take the larger of the check box and the text line or bitmap
// beside it, and transforms change the position and width but keep that height. What write() puts
// out, the file constructor reads in the same order. ZamColoredToggle adds a second palette for
// the check mark, on which it holds its own lock.
ZAM_DEFINE_CLASS_INFO(ZamToggle, ZamGraphicClassInfo);
ZAM_DEFINE_CLASS_INFO(ZamColoredToggle, ZamGraphicClassInfo);

namespace {

// A check box is drawn in a window's 16-bit coordinates: one larger than
// they reach, as a panel file may ask, could not be laid out.
constexpr unsigned int largestCheckSize = 32767;

// The lookup uses ZamToggle's class info, so coloured toggles get the same handler. Callers test
// the result for null and then do without the look.
const ZamToggleLFHandler* handlerOf(const ZamToggle* toggle)
{
    return static_cast<const ZamToggleLFHandler*>(
        toggle->getDisplay()->getObjectLFHandler(ZamToggle::_classinfo));
}

unsigned int spacingOf(const ZamToggle* toggle)
{
    const ZamToggleLFHandler* handler = handlerOf(toggle);
    return handler ? handler->getSpacing() : 0;
}

// One blank-delimited word of at most the limit; false, with the stream
// failed, for an empty or longer one.
bool readBitmapName(ZamInputFile& file, std::string& name)
{
    std::istream& in = file.stream();
    // Only spaces and tabs are skipped, so a line end before the name makes it empty and the read
    // fails.
    while (in.peek() == ' ' || in.peek() == '\t')
        in.get();
    for (int c = in.peek(); c != EOF && !std::isspace(c); c = in.peek()) {
        // The test comes before the character is added, so a name of exactly the limit passes and
        // the next character fails it.
        if (name.size() == ZamToggle::bitmapNameLimit) {
            file.fail("ZamToggle", "Bitmap name longer than %zu characters: %.20s...",
                      ZamToggle::bitmapNameLimit, name.c_str());
            in.setstate(std::ios::failbit);
            return false;
        }
        name += static_cast<char>(in.get());
    }
    if (name.empty()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    return true;
}

} // namespace

// Construction.

void ZamToggle::init()
{
    _labelPosition = ZamPosRight;
    _alignment = ZamPosLeft;
    // write() always puts out an alignment field, and the file constructor reads this flag to know
    // that the field is there.
    _flags |= alignmentFlag;
}

unsigned int ZamToggle::lineHeight() const
{
    // With an ascent of 11 and a descent of 3 a line is 17 high. Without a font only the 3 extra
    // pixels remain.
    const ZamFont* font = getPalette()->getFont();
    return font ? static_cast<unsigned int>(font->getAscent() + font->getDescent() + 3) : 3;
}

ZamToggle::ZamToggle(ZamDisplay* display, const char* label, const ZamRect& rect,
                     unsigned short thickness, ZamPalette* palette)
    : ZamGadget(display, rect, thickness, palette)
{
    init();
    if (label && *label)
        _label = label;
    // The rectangle gives position and width only: its height is replaced by what the check box
    // and the text need.
    _drawrect.height = std::max(getCheckSize(0), lineHeight());
}

ZamToggle::ZamToggle(ZamDisplay* display, const ZamPoint& point, const char* label,
                     unsigned short thickness, ZamPalette* palette)
    : ZamGadget(display, ZamRect(point.x, point.y, 0, 0), thickness, palette)
{
    init();
    if (label && *label)
        _label = label;
    const ZamFont* font = getPalette()->getFont();
    // A null label reserves a width of 10, while a label without a font counts as 0. With a check
    // box of 13, a spacing of 4 and a text of 40 the toggle is 57 wide.
    const unsigned int text =
        label ? (font ? static_cast<unsigned int>(font->stringWidth(label, 0)) : 0) : 10;
    _drawrect.width = getCheckSize(0) + spacingOf(this) + text;
    _drawrect.height = std::max(getCheckSize(0), lineHeight());
}

ZamToggle::ZamToggle(ZamDisplay* display, ZamBitmap* bitmap, const ZamRect& rect,
                     unsigned short thickness, ZamPalette* palette)
    : ZamGadget(display, rect, thickness, palette)
{
    init();
    setBitmap(bitmap);
    // setBitmap returns early for a null bitmap and leaves the height alone, so it is set here for
    // that case too: the check box alone then decides.
    _drawrect.height = std::max(getCheckSize(0), bitmap ? bitmap->getHeight() : 0u);
}

ZamToggle::ZamToggle(ZamDisplay* display, const ZamPoint& point, ZamBitmap* bitmap,
                     unsigned short thickness, ZamPalette* palette)
    : ZamGadget(display, ZamRect(point.x, point.y, 0, 0), thickness, palette)
{
    init();
    setBitmap(bitmap);
    _drawrect.width = getCheckSize(0) + spacingOf(this) + (bitmap ? bitmap->getWidth() : 0u);
    _drawrect.height = std::max(getCheckSize(0), bitmap ? bitmap->getHeight() : 0u);
}

ZamToggle::ZamToggle(const ZamToggle& source)
    : ZamGadget(source),
      _labelPosition(source._labelPosition),
      _radio(source._radio),
      _checkSize(source._checkSize),
      _alignment(source._alignment)
{
    // Going through setBitmap gives the copy its own lock on the bitmap, which its destructor
    // releases. Copying the pointer alone would release a lock that was never taken.
    setBitmap(source._bitmap);
    _label = source._label;
}

ZamToggle::ZamToggle(ZamInputFile& file, ZamPalette* palette) : ZamGadget(file, palette)
{
    // This has to be read before init(), which sets the flag whatever the file said.
    const int hasAlignment = (_flags & alignmentFlag) != 0;
    init();
    std::istream& in = file.stream();
    int alignment = ZamPosLeft;
    int position = ZamPosRight;
    int radio = 1;
    unsigned int checkSize = 0;
    int state = 0;
    if (hasAlignment)
        in >> alignment;
    in >> position >> radio >> checkSize >> state;
    char form = 0;
    if (!(in >> form))
        return;
    // A line without the alignment field uses its label position for both.
    if (!hasAlignment)
        alignment = position;
    _flags |= alignmentFlag;
    // The state field is 0 in written lines; the flag word carries it.
    if ((_flags & invertedFlag) && state == 0)
        state = 1;
    // The toggle is put in the off state here so that the setState call at the end makes the
    // change through invert. A line with the flag set and a state field of 0 gets state 1, has the
    // flag cleared and is then turned on.
    _flags &= ~invertedFlag;
    // Y is followed by a label, N by a bitmap name and a label, and B by a bitmap name alone. Any
    // other letter is read like B.
    if (form == 'Y') {
        setLabel(ZamReadString(in));
    } else {
        std::string name;
        if (!readBitmapName(file, name))
            return;
        // write() puts this word where there is no bitmap name, so it must not be looked up.
        if (name != "noname") {
            ZamDisplay* display = getDisplay();
            // A bitmap the display already knows is preferred to reading it again. When both fail,
            // the default bitmap stands in and loading goes on.
            ZamBitmap* bitmap = display->getBitmap(name.c_str());
            if (!bitmap)
                bitmap = display->readBitmap(name.c_str());
            if (!bitmap) {
                ZamWarning("ZamToggle::read. Couldn't find bitmap '%s'", name.c_str());
                bitmap = display->getDefaultBitmap();
            }
            setBitmap(bitmap);
        }
        if (form == 'N')
            setLabel(ZamReadString(in));
    }
    _labelPosition = static_cast<ZamPosition>(position);
    _alignment = static_cast<ZamPosition>(alignment);
    _radio = radio != 0;
    // This comes after the label and bitmap, because the height is worked out from whichever of
    // them was set.
    setCheckSize(checkSize);
    setState(state);
}

ZamToggle::~ZamToggle()
{
    // Setting null gives back the lock taken on the bitmap.
    setBitmap(nullptr);
}

ZamGraphic* ZamToggle::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamToggle(file, palette);
}

ZamGraphic* ZamToggle::copy() const
{
    return new ZamToggle(*this);
}

void ZamToggle::write(ZamOutputFile& file) const
{
    ZamGadget::write(file);
    // The order of the fields must match the file constructor. The stored check size is written,
    // not the look's, so a 0 still follows the look after loading. The last 0 is the state field.
    std::ostream& out = file.stream();
    out << ' ' << static_cast<int>(_alignment) << ' ' << static_cast<int>(_labelPosition) << ' '
        << _radio << ' ' << _checkSize << " 0";
    // A toggle with neither label nor bitmap is written as B with this placeholder, which reads
    // back as no bitmap.
    const char* bitmapName = _bitmap && _bitmap->getName() ? _bitmap->getName() : "noname";
    if (getLabel() && !_bitmap) {
        out << " Y ";
        ZamWriteString(out, getLabel());
    } else if (getLabel()) {
        out << " N " << bitmapName << ' ';
        ZamWriteString(out, getLabel());
    } else {
        out << " B " << bitmapName;
    }
}

// Data.

void ZamToggle::setState(int state)
{
    // Only on and off are compared, so setting 2 on a toggle that is at 1 changes nothing.
    if ((state != 0) != (getState() != 0))
        invert(0);
}

unsigned int ZamToggle::getCheckSize(int raw) const
{
    // A stored size of 0 means that the look decides. A nonzero raw asks for the stored value
    // itself, even when it is 0.
    if (raw || _checkSize)
        return _checkSize;
    const ZamToggleLFHandler* handler = handlerOf(this);
    return handler ? handler->getCheckSize() : 0;
}

void ZamToggle::setCheckSize(unsigned int size)
{
    // A size of 40000 becomes 32767, and 0 hands the choice back to the look. The height is then
    // taken from the effective size, since 0 itself says nothing about the box.
    _checkSize = std::min(size, largestCheckSize);
    const unsigned int base = _bitmap ? _bitmap->getHeight() : lineHeight();
    _drawrect.height = std::max(getCheckSize(0), base);
}

void ZamToggle::setLabel(const char* label)
{
    _label.clear();
    // Null and an empty string both remove the label, and the height stays as it was.
    if (!label || !*label)
        return;
    _label = label;
    _drawrect.height = std::max(getCheckSize(0), lineHeight());
}

void ZamToggle::setBitmap(ZamBitmap* bitmap)
{
    // Setting the same bitmap again must stop here: the unLock below could give up the last lock
    // on it before it is locked again.
    if (bitmap == _bitmap)
        return;
    if (_bitmap)
        _bitmap->unLock();
    _bitmap = bitmap;
    if (!_bitmap)
        return;
    _bitmap->lock();
    _drawrect.height = std::max(getCheckSize(0), _bitmap->getHeight());
}

char ZamToggle::getMnemonic() const
{
    if (!getLabel())
        return 0;
    ZamDisplay* display = getDisplay();
    // The label is a message key, so the mnemonic comes from the text the display finds for it and
    // can differ from one message set to another.
    return display->getMnemonic(display->getMessage(getLabel()));
}

void ZamToggle::activate()
{
    // The attribute first: a callback may delete the toggle.
    applyAttribute("ZamToggleValueAttribute", static_cast<long>(getState()), nullptr);
    callCallbacks(ZamGraphic::_callbackSymbol);
}

// Geometry.

void ZamToggle::setFont(ZamFont* font)
{
    ZamGadget::setFont(font);
    const unsigned int check = getCheckSize(0);
    // The height depends on the font only through a label. Where there is both a label and a
    // bitmap, the text line decides here.
    if (getLabel())
        _drawrect.height = std::max(check, lineHeight());
    else if (_bitmap)
        _drawrect.height = std::max(check, _bitmap->getHeight());
    else
        _drawrect.height = check;
}

ZamRect ZamToggle::keptHeight(ZamRect box) const
{
    // The box keeps its middle while its height is replaced. At y 10 and height 40, a toggle 16
    // high moves to y 22. The halves are cast to int because the toggle may be the taller one: a
    // box 10 high gives 10 + 5 - 8 = 7, where an unsigned difference would wrap.
    box.y += static_cast<int>(box.height / 2) - static_cast<int>(_drawrect.height / 2);
    box.height = _drawrect.height;
    return box;
}

void ZamToggle::boundingBox(ZamRect& bbox, const ZamTransformer* t) const
{
    bbox = _drawrect;
    if (t) {
        // The transformer may scale the height, so it is put back afterwards: a zoomed toggle
        // changes its width and place but not its height.
        t->apply(bbox);
        bbox = keptHeight(bbox);
    }
}

void ZamToggle::applyTransform(const ZamTransformer* t)
{
    if (!t)
        return;
    ZamRect box = _drawrect;
    t->apply(box);
    // keptHeight still sees the old height in _drawrect, as the assignment happens after it
    // returns.
    _drawrect = keptHeight(box);
    // Strong shrinking could bring the width to 0, so both sides are held at 1 or more.
    _drawrect.width = std::max(_drawrect.width, 1u);
    _drawrect.height = std::max(_drawrect.height, 1u);
}

int ZamToggle::handleAccelerator(ZamEvent& event) const
{
    // Only key presses with codes below ZamKeyF0 are compared with the mnemonic, so higher key
    // codes never match a letter.
    if (event.type != ZamEvKeyDown || event.data.code >= ZamKeyF0)
        return 0;
    const char mnemonic = getMnemonic();
    // A mnemonic of 0 means none and matches no key. Upper and lower case count as the same, and
    // the cast to unsigned char keeps a negative char out of tolower, which is not defined for it.
    return mnemonic && std::tolower(static_cast<unsigned char>(mnemonic)) ==
                           std::tolower(static_cast<int>(event.data.code));
}

const char* ZamToggle::getDefaultInteractor() const
{
    return "Toggle";
}

// The look.

void ZamToggle::setOverwrite(int overwrite)
{
    ZamGadget::setOverwrite(overwrite);
    if (const ZamToggleLFHandler* handler = handlerOf(this))
        handler->setOverwrite(this, overwrite);
}

void ZamToggle::setMode(ZamDrawMode mode)
{
    ZamGadget::setMode(mode);
    if (const ZamToggleLFHandler* handler = handlerOf(this))
        handler->setMode(this, mode);
}

void ZamToggle::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    checkLook();
    if (const ZamToggleLFHandler* handler = handlerOf(this))
        handler->draw(this, port, t, clip);
}

void ZamToggle::drawFocus(ZamPort* port, const ZamPalette* palette, const ZamTransformer* t,
                          const ZamRegion* clip) const
{
    if (const ZamToggleLFHandler* handler = handlerOf(this))
        handler->drawFocus(this, port, palette, t, clip);
}

void ZamToggle::computeFocusRegion(ZamRegion& region, const ZamTransformer* t) const
{
    if (const ZamToggleLFHandler* handler = handlerOf(this))
        handler->computeFocusRegion(this, region, t);
}

void ZamToggle::computeHighlightRegion(ZamRegion& region, const ZamTransformer* t) const
{
    if (const ZamToggleLFHandler* handler = handlerOf(this))
        handler->computeHighlightRegion(this, region, t);
}

int ZamToggle::handleEvent(ZamEvent& event)
{
    const ZamToggleLFHandler* handler = handlerOf(this);
    // The look may end in activate(), whose callback can delete this toggle, so no member may be
    // used after this call. Without a handler the event counts as unused.
    return handler ? handler->handleEvent(this, event) : 0;
}

// Coloured toggles.

ZamColoredToggle::ZamColoredToggle(ZamDisplay* display, const char* label, const ZamRect& rect,
                                   unsigned short thickness, ZamPalette* palette)
    : ZamToggle(display, label, rect, thickness, palette), _checkPalette(computeCheckPalette(nullptr))
{
}

ZamColoredToggle::ZamColoredToggle(ZamDisplay* display, const ZamPoint& point,
                                   const char* label, unsigned short thickness,
                                   ZamPalette* palette)
    : ZamToggle(display, point, label, thickness, palette),
      _checkPalette(computeCheckPalette(nullptr))
{
}

ZamColoredToggle::ZamColoredToggle(const ZamColoredToggle& source)
    : ZamToggle(source), _checkPalette(source._checkPalette)
{
    // The copy shares the source's palette, and both destructors unlock it, so it needs a lock of
    // its own.
    _checkPalette->lock();
}

ZamColoredToggle::ZamColoredToggle(ZamInputFile& file, ZamPalette* palette)
    : ZamToggle(file, palette), _checkPalette(computeCheckPalette(nullptr))
{
    std::istream& in = file.stream();
    unsigned short red = 0;
    unsigned short green = 0;
    unsigned short blue = 0;
    // The base constructor has already consumed the toggle's part of the line. If the three
    // numbers are missing or unreadable, the check palette stays the toggle's own.
    if (!(in >> red >> green >> blue))
        return;
    if (ZamColor* color = getDisplay()->getColor(red, green, blue, 0))
        setCheckColor(color);
}

ZamColoredToggle::~ZamColoredToggle()
{
    // This matches the one lock that computeCheckPalette or the copy constructor took.
    _checkPalette->unLock();
}

ZamGraphic* ZamColoredToggle::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamColoredToggle(file, palette);
}

ZamGraphic* ZamColoredToggle::copy() const
{
    return new ZamColoredToggle(*this);
}

void ZamColoredToggle::write(ZamOutputFile& file) const
{
    ZamToggle::write(file);
    unsigned short red = 0;
    unsigned short green = 0;
    unsigned short blue = 0;
    // The check palette's foreground is written even when no check colour was set; it is then that
    // of the toggle's palette taken at that time.
    _checkPalette->getForeground()->getRGB(red, green, blue);
    file.stream() << ' ' << red << ' ' << green << ' ' << blue << ' ';
}

ZamPalette* ZamColoredToggle::computeCheckPalette(ZamColor* color) const
{
    // Without a colour the check mark uses the toggle's own palette. Either way the result comes
    // back locked, and the caller has to unlock it once.
    ZamPalette* palette = getPalette();
    if (color) {
        ZamDisplay* display = getDisplay();
        palette = display->getPalette(display->getDefaultBackground(), color, nullptr, nullptr,
                                      nullptr, nullptr, 0, ZamFillPattern, ZamArcPie,
                                      ZamEvenOddRule);
    }
    palette->lock();
    return palette;
}

void ZamColoredToggle::setCheckColor(ZamColor* color)
{
    // Null is not stopped here, so it always goes back to the palette the toggle has now.
    if (color && _checkPalette->getForeground() == color)
        return;
    // The old palette may be what keeps this colour alive, so the colour is locked while one
    // palette is dropped and the next is made.
    if (color)
        color->lock();
    _checkPalette->unLock();
    _checkPalette = computeCheckPalette(color);
    if (color)
        color->unLock();
}

ZAM_MODULE_INITIALIZER(z221toggle)
{
    // The parent's class info must exist before it is passed on here, so the gadget module runs
    // first.
    z221gadget();
    ZamToggle::_classinfo =
        new ZamGraphicClassInfo("ZamToggle", ZamGadget::_classinfo, ZamToggle::read);
}

ZAM_MODULE_INITIALIZER(z221ctoggle)
{
    // Running the toggle module first sets ZamToggle::_classinfo, which is the parent here and
    // also the key for finding the look handler.
    z221toggle();
    ZamColoredToggle::_classinfo = new ZamGraphicClassInfo(
        "ZamColoredToggle", ZamToggle::_classinfo, ZamColoredToggle::read);
}
