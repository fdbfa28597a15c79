// Icons never scale: under a transformer the centre of the bitmap is
// mapped and the bitmap placed around it at its own size.  Bitmaps are
// found by name among the display's, then in files of the search path;
// names are single words of at most 255 characters, and a longer one fails
// the read instead of being cut.
#include <zamkit/graphics/icon.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/port.h>
#include <zamkit/base/textstream.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/graphics/transparenticon.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>

#include <cctype>
#include <string>

// Shows a shared bitmap at a point and keeps a lock on it for as long as the icon refers to it.
// Each constructor that ends with a bitmap locks it, and dropBitmap gives the lock back for both
// the destructor and setBitmap. Drawing and hit tests first ask refused whether the view shrinks
// too far, then take the corner from placed. After a failed read the bitmap is null, so the
// methods that use it test for that.
ZAM_DEFINE_CLASS_INFO(ZamIcon, ZamGraphicClassInfo);

namespace {

// readName stops one character past this limit, and that extra character tells the constructor the
// name was too long.
constexpr std::size_t nameLimit = 255;

} // namespace

ZamIcon::ZamIcon(ZamDisplay* display, const ZamPoint& position, ZamBitmap* bitmap,
                 ZamPalette* palette)
    : ZamSimpleGraphic(display, palette), _position(position), _bitmap(bitmap)
{
    _bitmap->lock();
}

ZamIcon::ZamIcon(ZamInputFile& file, ZamPalette* palette) : ZamSimpleGraphic(file, palette)
{
    std::istream& in = file.stream();
    in >> _position;
    const std::string name = readName(in);
    // A bad position ends here too: readName gets nothing from a failed stream and returns an
    // empty name. Only an overlong name gets its own message, and _bitmap stays null.
    if (!in) {
        if (name.size() > nameLimit)
            file.fail("ZamIcon", "Bitmap name longer than %zu characters: %.20s...", nameLimit,
                      name.c_str());
        return;
    }
    ZamDisplay* display = getDisplay();
    _bitmap = findBitmap(display, name.c_str());
    // A missing bitmap is no read error: the icon takes the default one and reading goes on.
    if (!_bitmap) {
        ZamWarning("ZamIcon::ZamIcon: couldn't find bitmap '%s'.", name.c_str());
        _bitmap = display->getDefaultBitmap();
    }
    _bitmap->lock();
}

ZamIcon::ZamIcon(const ZamIcon& source)
    : ZamSimpleGraphic(source), _position(source._position), _bitmap(source._bitmap)
{
    // Copies share the bitmap but each holds its own lock; the source has none if its read failed.
    if (_bitmap)
        _bitmap->lock();
}

ZamIcon::~ZamIcon()
{
    dropBitmap();
}

ZamGraphic* ZamIcon::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamIcon(file, palette);
}

ZamGraphic* ZamIcon::copy() const
{
    return new ZamIcon(*this);
}

std::string ZamIcon::readName(std::istream& in)
{
    std::string name;
    in >> std::ws;
    // peek leaves the white space after the name in the stream. Reaching the end of the text there
    // sets only eofbit, so a name that ends the input is still valid.
    for (int c = in.peek(); c != std::char_traits<char>::eof() && !std::isspace(c);
         c = in.peek()) {
        name += static_cast<char>(in.get());
        if (name.size() > nameLimit)
            break;
    }
    // 255 characters pass; the 256th breaks the loop and fails the stream.
    if (name.empty() || name.size() > nameLimit)
        in.setstate(std::ios::failbit);
    return name;
}

ZamBitmap* ZamIcon::findBitmap(ZamDisplay* display, const char* name)
{
    ZamBitmap* bitmap = display->getBitmap(name);
    return bitmap ? bitmap : display->readBitmap(name);
}

void ZamIcon::dropBitmap()
{
    if (_bitmap)
        _bitmap->unLock();
    // Clearing the pointer keeps a second call from unlocking again.
    _bitmap = nullptr;
}

void ZamIcon::setBitmap(ZamBitmap* bitmap)
{
    if (bitmap == _bitmap)
        return;
    // The new bitmap is locked without a null test, so callers must pass a real one. After the
    // swap the icon again holds one lock.
    bitmap->lock();
    dropBitmap();
    _bitmap = bitmap;
}

bool ZamIcon::refused(const ZamTransformer* t) const
{
    if (_allowZoom || !t)
        return false;
    float x11, x12, x21, x22, x0, y0;
    t->getValues(x11, x12, x21, x22, x0, y0);
    // Only the two diagonal factors count: 0.5 in either refuses the icon, 1.0 and 2.0 do not.
    return x11 < 1.0f || x22 < 1.0f;
}

ZamPoint ZamIcon::placed(const ZamTransformer* t) const
{
    if (!t)
        return _position;
    const int halfWidth = _bitmap ? static_cast<int>(_bitmap->getWidth() / 2) : 0;
    const int halfHeight = _bitmap ? static_cast<int>(_bitmap->getHeight() / 2) : 0;
    // The same halves are added and then subtracted, so rounding of odd sizes cancels out. A 16 by
    // 16 bitmap at (10, 20) has its centre at (18, 28); doubling maps that to (36, 56), and the
    // corner becomes (28, 48).
    ZamPoint centre(_position.x + halfWidth, _position.y + halfHeight);
    t->apply(centre);
    return ZamPoint(centre.x - halfWidth, centre.y - halfHeight);
}

void ZamIcon::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    if (!_bitmap || refused(t))
        return;
    const ZamRect source(0, 0, _bitmap->getWidth(), _bitmap->getHeight());
    const ZamPoint at = placed(t);
    if (clip)
        _palette->setClip(clip);
    port->getDisplay()->copyArea(port, _palette, _bitmap, source, at);
    // The clip was set on the palette itself, so it must be cleared or it would affect the next
    // drawing with that palette. The cast selects the overload that takes a rectangle.
    if (clip)
        _palette->setClip(static_cast<const ZamRect*>(nullptr));
}

// The box does not depend on refused, so an icon that is not drawn still reports its place, and
// one without a bitmap counts as 1 by 1.
void ZamIcon::boundingBox(ZamRect& bbox, const ZamTransformer* t) const
{
    const ZamPoint at = placed(t);
    bbox = _bitmap ? ZamRect(at.x, at.y, _bitmap->getWidth(), _bitmap->getHeight())
                   : ZamRect(at.x, at.y, 1, 1);
}

int ZamIcon::contains(const ZamPoint&, const ZamPoint& tp, const ZamTransformer* t) const
{
    if (refused(t))
        return 0;
    ZamRect box;
    boundingBox(box, t);
    // The box is already transformed, so it is tested against the transformed point. The whole
    // rectangle counts as a hit, whatever the bitmap shows there.
    return box.containsPoint(tp);
}

int ZamIcon::intersects(const ZamRegion& region, const ZamTransformer* t) const
{
    return !refused(t) && ZamSimpleGraphic::intersects(region, t);
}

int ZamIcon::inside(const ZamRegion& region, const ZamTransformer* t) const
{
    // A refused icon counts as not inside, which also makes inside false for a graphic set holding
    // it.
    return !refused(t) && ZamSimpleGraphic::inside(region, t);
}

void ZamIcon::applyTransform(const ZamTransformer* t)
{
    // Only the corner is stored; a null transformer leaves it as it was.
    _position = placed(t);
}

void ZamIcon::write(ZamOutputFile& file) const
{
    std::ostream& out = file.stream();
    out << _position << ZamSpc();
    if (!_bitmap) {
        out << "\"\"";
        return;
    }
    const char* name = _bitmap->getName();
    // Some word must follow the position, because readName fails on an empty one.
    if (!name || !*name) {
        ZamWarning("ZamIcon::write: no name. Using 'noname'...");
        name = "noname";
    }
    out << name;
}

ZAM_MODULE_INITIALIZER(z221icon)
{
    z221graphic();
    // ZamIcon's class info must be set before the next statement, which passes it as the base of
    // ZamTransparentIcon.
    ZamIcon::_classinfo =
        new ZamGraphicClassInfo("ZamIcon", ZamSimpleGraphic::_classinfo, ZamIcon::read);
    ZamTransparentIcon::_classinfo = new ZamGraphicClassInfo(
        "ZamTransparentIcon", ZamIcon::_classinfo, ZamTransparentIcon::read);
}
