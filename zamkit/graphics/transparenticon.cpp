// A transparent icon draws only where its bitmap's mask is set.  The mask
// is either the bitmap's own (computed from its transparent pixel value
// and then never written) or a separate bitmap named in the panel file.
// When no mask can be had the icon lets its bitmap go rather than draw an
// opaque block.  A mask whose own mask chain leads back to the bitmap is
// refused: the chain would never end.
#include <zamkit/graphics/transparenticon.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/port.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/base/textstream.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>

#include <string>

ZAM_DEFINE_CLASS_INFO(ZamTransparentIcon, ZamGraphicClassInfo);

ZamTransparentIcon::ZamTransparentIcon(ZamDisplay* display, const ZamPoint& position,
                                       ZamBitmap* bitmap, ZamPalette* palette)
    : ZamIcon(display, position, bitmap, palette)
{
    maskFromBitmap();
}

ZamTransparentIcon::ZamTransparentIcon(ZamDisplay* display, const ZamPoint& position,
                                       ZamBitmap* bitmap, ZamBitmap* mask, ZamPalette* palette)
    : ZamIcon(display, position, bitmap, palette)
{
    if (!leadsBack(mask))
        _bitmap->setMask(mask);
    if (!_bitmap->getMask())
        dropBitmap();
}

ZamTransparentIcon::ZamTransparentIcon(ZamInputFile& file, ZamPalette* palette)
    : ZamIcon(file, palette)
{
    std::istream& in = file.stream();
    if (!in || !_bitmap)
        return;
    while (in.peek() == ' ' || in.peek() == '\t')
        in.get();
    std::string maskName;
    if (in.peek() == '"')
        maskName = ZamReadString(in);
    if (maskName.empty()) {
        maskFromBitmap();
        return;
    }
    ZamBitmap* mask = findBitmap(getDisplay(), maskName.c_str());
    if (!mask) {
        ZamWarning("ZamTransparentIcon::ZamTransparentIcon: couldn't find mask bitmap '%s'.",
                   maskName.c_str());
        return;
    }
    if (leadsBack(mask)) {
        ZamWarning("ZamTransparentIcon::ZamTransparentIcon: mask bitmap '%s' masks itself. "
                   "Ignored.",
                   maskName.c_str());
        return;
    }
    _bitmap->setMask(mask);
}

bool ZamTransparentIcon::leadsBack(const ZamBitmap* mask) const
{
    for (const ZamBitmap* m = mask; m; m = m->getMask())
        if (m == _bitmap)
            return true;
    return false;
}

ZamGraphic* ZamTransparentIcon::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamTransparentIcon(file, palette);
}

ZamGraphic* ZamTransparentIcon::copy() const
{
    return new ZamTransparentIcon(*this);
}

void ZamTransparentIcon::maskFromBitmap()
{
    if (_bitmap->depth() == 1)
        return;
    if (ZamBitmap* mask = _bitmap->getMask()) {
        // Clears once more the pixels the mask leaves out.
        mask->lock();
        _bitmap->setMask(nullptr);
        _bitmap->setMask(mask);
        mask->unLock();
        return;
    }
    if (!_bitmap->computeMask()) {
        ZamFatalError("ZamTransparentIcon::ZamTransparentIcon: bitmap has no mask. Ignored");
        dropBitmap();
    }
}

void ZamTransparentIcon::setMask(ZamBitmap* mask)
{
    if (mask->depth() != 1) {
        ZamWarning("ZamTransparentIcon::setMask: mask bitmap is not monochrome. Ignored.");
        return;
    }
    if (_bitmap && !leadsBack(mask))
        _bitmap->setMask(mask);
}

void ZamTransparentIcon::draw(ZamPort* port, const ZamTransformer* t,
                              const ZamRegion* clip) const
{
    if (!_bitmap || refused(t))
        return;
    const ZamRect source(0, 0, _bitmap->getWidth(), _bitmap->getHeight());
    const ZamPoint at = placed(t);
    if (clip)
        _palette->setClip(clip);
    port->getDisplay()->copyTransparentArea(port, _palette, _bitmap, source, at);
    if (clip)
        _palette->setClip(static_cast<const ZamRect*>(nullptr));
}

void ZamTransparentIcon::write(ZamOutputFile& file) const
{
    ZamIcon::write(file);
    if (!_bitmap || !_bitmap->getMask() ||
        _bitmap->getTransparentPixel() != ZamBitmap::noTransparentPixel)
        return;
    std::ostream& out = file.stream();
    const char* name = _bitmap->getMask()->getName();
    if (!name || !*name) {
        ZamWarning("ZamTransparentIcon::write: mask has no name. Using 'noname'...");
        name = "noname";
    }
    out << ZamSpc();
    ZamWriteString(out, name);
}
