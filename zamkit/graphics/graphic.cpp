// The geometry of ZamGraphic: hit tests on the bounding box, the geometric
// operations (each one transformer handed to applyTransform, so that a
// subclass implements only that), focus outlines, off-screen drawing,
// geometry from X resources, and the module's class records.  The property
// list is in graphicproperties.cpp.
#include <zamkit/graphics/graphic.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/display.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/port.h>
#include <zamkit/base/scratch.h>
#include <zamkit/base/symbol.h>
#include <zamkit/graphics/namedproperty.h>
#include <zamkit/graphics/simplegraphic.h>
#include <zamkit/render/geometry.h>
#include <zamkit/render/geometrystream.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Builds a graphic's default behaviour on what its subclass supplies: boundingBox, applyTransform
// and draw. The hit tests and focus outlines work from the box, and most geometric operations turn
// the box into a transformer. Some operations go through others, move through translate and resize
// through scale, so overriding one also changes those that call it. The property keys are null
// until the module initializer at the end has run, and it must run before any of them is used.
ZAM_DEFINE_CLASS_INFO(ZamGraphic, ZamPropClassInfo);
ZAM_DEFINE_CLASS_INFO(ZamNamedProperty, ZamPropClassInfo);

ZamSymbol* ZamGraphic::_nameSymbol = nullptr;
ZamSymbol* ZamGraphic::_sensitiveSymbol = nullptr;
ZamSymbol* ZamGraphic::_highlightSymbol = nullptr;
ZamSymbol* ZamGraphic::_callbackSymbol = nullptr;
ZamSymbol* ZamGraphic::_callbackListSymbol = nullptr;
ZamSymbol* ZamGraphic::_sCallbackSymbol = nullptr;
ZamSymbol* ZamGraphic::_clientDataSymbol = nullptr;
ZamSymbol* ZamGraphic::_focusSymbol = nullptr;
ZamSymbol* ZamGraphic::_nextFocusSymbol = nullptr;
ZamSymbol* ZamGraphic::_prevFocusSymbol = nullptr;
ZamSymbol* ZamGraphic::_tagsSymbol = nullptr;
ZamSymbol* ZamGraphic::_attributesSymbol = nullptr;
ZamSymbol* ZamGraphic::_smartSetSymbol = nullptr;
ZamSymbol* ZamGraphic::_namedPropSymbol = nullptr;
int ZamGraphic::_allowZoom = 0;

namespace {

// A null transformer gives the box in the graphic's own coordinates, which is what the geometric
// operations need.
ZamRect boxOf(const ZamGraphic* graphic, const ZamTransformer* t)
{
    ZamRect box;
    graphic->boundingBox(box, t);
    return box;
}

ZamRect enlarged(const ZamRect& r, int d)
{
    // Signed arithmetic lets a negative d shrink the box without wrapping: width 3 with d -2 gives
    // -1, which becomes 0.
    const long w = static_cast<long>(r.width) + 2L * d;
    const long h = static_cast<long>(r.height) + 2L * d;
    return ZamRect(r.x - d, r.y - d, static_cast<unsigned int>(std::max(0L, w)),
                   static_cast<unsigned int>(std::max(0L, h)));
}

// The integer resource, when it is set.
bool integerResource(ZamDisplay* display, const char* name, const char* objectName,
                     const char* objectClass, const char* containerName,
                     const char* containerClass, long& value)
{
    // An unset resource leaves value alone, so a caller can try a second name for the same
    // variable. Text that is not a number still counts as set, with the value 0.
    const char* text =
        display->getResource(name, objectName, objectClass, containerName, containerClass);
    if (!text)
        return false;
    value = std::atoi(text);
    return true;
}

} // namespace

ZamGraphic::ZamGraphic(const ZamGraphic& source)
{
    // The property list starts out null by its member initializer, so the copy fills an empty one.
    copyProperties(source);
}

void ZamGraphic::apply(ZamGraphicCallbackProc, void*)
{
}

void ZamGraphic::applyReferences(ZamGraphicCallbackProc, void*)
{
}

// Hit tests.

int ZamGraphic::contains(const ZamPoint&, const ZamPoint& tp, const ZamTransformer* t) const
{
    const ZamRect box = boxOf(this, t);
    // Both edges count: a box at x 10 of width 30 contains 10 and 40. The sums are made in long
    // because adding an unsigned width to a negative int would wrap.
    return box.x <= tp.x && static_cast<long>(tp.x) <= static_cast<long>(box.x) + box.width &&
           box.y <= tp.y && static_cast<long>(tp.y) <= static_cast<long>(box.y) + box.height;
}

int ZamGraphic::intersects(const ZamRegion& region, const ZamTransformer* t) const
{
    return region.intersects(boxOf(this, t));
}

int ZamGraphic::inside(const ZamRegion& region, const ZamTransformer* t) const
{
    return region.contains(boxOf(this, t));
}

int ZamGraphic::intersects(const ZamRect&, const ZamRect& tr, const ZamTransformer* t) const
{
    const ZamRect box = boxOf(this, t);
    // Strict comparisons keep boxes that only touch apart: a rectangle from 0 of width 10 ends at
    // 10 and misses a box that starts there.
    return static_cast<long>(tr.x) + tr.width > box.x &&
           tr.x < static_cast<long>(box.x) + box.width &&
           static_cast<long>(tr.y) + tr.height > box.y &&
           tr.y < static_cast<long>(box.y) + box.height;
}

int ZamGraphic::inside(const ZamRect&, const ZamRect& tr, const ZamTransformer* t) const
{
    const ZamRect box = boxOf(this, t);
    // The graphic's box must lie within the rectangle, not the reverse; shared edges still count
    // as inside.
    return box.x >= tr.x &&
           static_cast<long>(box.x) + box.width <= static_cast<long>(tr.x) + tr.width &&
           box.y >= tr.y &&
           static_cast<long>(box.y) + box.height <= static_cast<long>(tr.y) + tr.height;
}

// Geometric operations.

void ZamGraphic::translate(long dx, long dy)
{
    // The first four values are the matrix row by row, the last two the shift, so x becomes x +
    // dx.
    const ZamTransformer t(1, 0, 0, 1, static_cast<float>(dx), static_cast<float>(dy));
    applyTransform(&t);
}

void ZamGraphic::move(long x, long y)
{
    const ZamRect box = boxOf(this, nullptr);
    // The target is absolute, the translation relative: a box at 10,20 moved to 100,50 is
    // translated by 90,30.
    translate(x - box.x, y - box.y);
}

void ZamGraphic::moveResize(const ZamRect& rect)
{
    ZamTransformer t;
    ZamComputeTransformer(boxOf(this, nullptr), rect, t);
    applyTransform(&t);
}

void ZamGraphic::rotate(const ZamPoint& center, float angle)
{
    // This value of pi, not a closer one, so that turns land where files
    // made with the toolkit expect them.
    const double radians = angle * 3.1415926535 / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    const float cx = static_cast<float>(center.x);
    const float cy = static_cast<float>(center.y);
    // The shift keeps the centre in place. For 90 degrees about 10,20 it is about 30,10: the
    // centre maps to -20 + 30 = 10 and 10 + 10 = 20, and the point 15,20 goes to 10,25.
    const ZamTransformer t(c, -s, s, c, cx * (1 - c) + s * cy, cy * (1 - c) - s * cx);
    applyTransform(&t);
}

void ZamGraphic::scale(float sx, float sy)
{
    const ZamRect box = boxOf(this, nullptr);
    // The shift holds the top-left corner still: with x 10 and sx 2 it is -10, and 10 * 2 - 10 is
    // 10 again.
    const ZamTransformer t(sx, 0, 0, sy, static_cast<float>(box.x) * (1 - sx),
                           static_cast<float>(box.y) * (1 - sy));
    applyTransform(&t);
}

void ZamGraphic::resize(unsigned int w, unsigned int h)
{
    const ZamRect box = boxOf(this, nullptr);
    // An empty side counts as 1 to avoid dividing by zero. A width of 30 resized to 60 gives the
    // factor 2.
    const float bw = static_cast<float>(box.width ? box.width : 1);
    const float bh = static_cast<float>(box.height ? box.height : 1);
    scale(static_cast<float>(w) / bw, static_cast<float>(h) / bh);
}

void ZamGraphic::symmetry(ZamPosition direction)
{
    const ZamRect box = boxOf(this, nullptr);
    // Mirroring maps x to across - x. For x 10 and width 30 across is 50, so the edges 10 and 40
    // change places and the box stays where it was.
    const float across = 2.0f * static_cast<float>(box.x) + static_cast<float>(box.width);
    const float down = 2.0f * static_cast<float>(box.y) + static_cast<float>(box.height);
    ZamTransformer t;
    switch (direction) {
    case ZamHorizontal:
        t.setValues(1, 0, 0, -1, 0, down);
        break;
    case ZamVertical:
        t.setValues(-1, 0, 0, 1, across, 0);
        break;
    case ZamPosCenter:
        t.setValues(-1, 0, 0, -1, across, down);
        break;
    default:
        // Any other direction leaves before applyTransform, so the subclass sees no call at all.
        return;
    }
    applyTransform(&t);
}

void ZamGraphic::applyResources(const char* containerName, const char* containerClass,
                                const char* objectName, const char* objectClass,
                                ZamDisplay* display)
{
    if (!display)
        return;
    long x = 0, y = 0, w = 0, h = 0;
    auto find = [&](const char* name, long& value) {
        return integerResource(display, name, objectName, objectClass, containerName,
                               containerClass, value);
    };
    const bool hasX = find("x", x);
    const bool hasY = find("y", y);
    bool hasW = find("w", w);
    bool hasH = find("h", h);
    // The long names are looked up last and so win over "w" and "h" when both are set. The call
    // must stay on the left of ||, or a set "w" would skip the lookup.
    hasW = find("width", w) || hasW;
    hasH = find("height", h) || hasH;
    auto unsignedOf = [](long v) { return static_cast<unsigned int>(v); };

    if (hasX && hasY && hasW && hasH) {
        moveResize(ZamRect(static_cast<int>(x), static_cast<int>(y), unsignedOf(w), unsignedOf(h)));
    } else if (hasX && hasY) {
        // Moving first is enough to fix the position, since the default resize keeps the top-left
        // corner. A missing width or height is taken from the box as it is after the move.
        move(x, y);
        if (hasW || hasH) {
            const ZamRect box = boxOf(this, nullptr);
            resize(hasW ? unsignedOf(w) : box.width, hasH ? unsignedOf(h) : box.height);
        }
    } else if (hasW && hasH) {
        resize(unsignedOf(w), unsignedOf(h));
        // At most one of x and y is set here; the other coordinate keeps what the box has after
        // the resize.
        if (hasX || hasY) {
            const ZamRect box = boxOf(this, nullptr);
            move(hasX ? x : box.x, hasY ? y : box.y);
        }
    } else if (hasX || hasY || hasW || hasH) {
        // What remains is at most one of x and y with at most one of width and height. The unset
        // values come from the present box, and a single transformer makes the whole change.
        ZamRect box = boxOf(this, nullptr);
        if (hasX)
            box.x = static_cast<int>(x);
        if (hasY)
            box.y = static_cast<int>(y);
        if (hasW)
            box.width = unsignedOf(w);
        if (hasH)
            box.height = unsignedOf(h);
        moveResize(box);
    }
}

void ZamGraphic::print(std::ostream& out, int) const
{
    out << "(" << getClassInfo()->getName() << ": " << boxOf(this, nullptr) << ")";
}

// Focus and highlight.

void ZamGraphic::drawFocus(ZamPort* port, const ZamPalette* palette, const ZamTransformer* t,
                           const ZamRegion* clip) const
{
    const ZamRect box = boxOf(this, t);
    if (clip)
        palette->setClip(clip);
    ZamDisplay* display = port->getDisplay();
    // A box at 10,20 of 30 by 40 gets outlines at 9,19 of 32 by 42 and at 8,18 of 34 by 44.
    display->drawRectangle(port, palette, enlarged(box, 1));
    display->drawRectangle(port, palette, enlarged(box, 2));
    // The cast picks the rectangle overload, as a bare nullptr would fit the region one too. The
    // palette is left with no clip, not with one it may have had before the call.
    if (clip)
        palette->setClip(static_cast<const ZamRect*>(nullptr));
}

void ZamGraphic::computeFocusRegion(ZamRegion& region, const ZamTransformer* t) const
{
    const ZamRect box = boxOf(this, t);
    // A box under 8 high is added whole with its margin, interior included, instead of as four
    // strips.
    if (box.height < 8) {
        region.add(enlarged(box, 2));
        return;
    }
    // The strips are 2 thick and leave the interior out. The top and bottom ones take the corners,
    // so the side ones need just the box's height: for 10,20 of 30 by 40 the top is 8,18 of 34 by
    // 2 and the left 8,20 of 2 by 40.
    region.add(ZamRect(box.x - 2, box.y - 2, box.width + 4, 2));
    region.add(ZamRect(box.x - 2, box.y + static_cast<int>(box.height), box.width + 4, 2));
    region.add(ZamRect(box.x - 2, box.y, 2, box.height));
    region.add(ZamRect(box.x + static_cast<int>(box.width), box.y, 2, box.height));
}

void ZamGraphic::computeHighlightRegion(ZamRegion& region, const ZamTransformer* t) const
{
    region.add(enlarged(boxOf(this, t), 1));
}

void ZamGraphic::bufferedDraw(ZamPort* dst, const ZamTransformer* t, const ZamRegion* clip,
                              ZamBitmap* also) const
{
    ZamRect box = boxOf(this, t);
    // Cutting the box to the port, then to the clip's bounds, keeps the buffer no larger than what
    // can show; an empty result draws nothing.
    box.intersection(ZamRect(0, 0, dst->getWidth(), dst->getHeight()));
    if (box.isEmpty())
        return;
    if (clip) {
        box.intersection(clip->boundingBox());
        if (box.isEmpty())
            return;
    }
    ZamDisplay* display = dst->getDisplay();
    // The buffer comes from the display and is not deleted here. Without one the graphic is not
    // drawn.
    ZamBitmap* buffer = display->getScreenBuffer(box.width, box.height);
    if (!buffer)
        return;
    ZamTransformer shifted;
    if (t)
        shifted = *t;
    // Brings the box's corner to 0,0 of the buffer; without t the shift starts from the identity.
    shifted.translate(static_cast<float>(-box.x), static_cast<float>(-box.y));
    // The caller's clip is const and in the port's coordinates, so a copy is shifted along with
    // the drawing and deleted after it.
    ZamRegion* shiftedClip = clip ? clip->copy() : nullptr;
    if (shiftedClip)
        shiftedClip->translate(-box.x, -box.y);
    draw(buffer, &shifted, shiftedClip);
    delete shiftedClip;

    const ZamPalette* palette = display->getDefaultPalette();
    // The default palette is shared, so its mode is saved here and put back after the copies; copy
    // mode makes the buffer's pixels replace those of the target.
    const ZamDrawMode mode = palette->getMode();
    palette->setMode(ZamModeCopy);
    const ZamRect from(0, 0, box.width, box.height);
    const ZamPoint to(box.x, box.y);
    display->copyArea(dst, palette, buffer, from, to);
    // The second target receives the same area at the same position, so it must use dst's
    // coordinates.
    if (also)
        display->copyArea(also, palette, buffer, from, to);
    palette->setMode(mode);
}

// Class names.

const char** ZamGetRegisteredGraphicClassNames(unsigned long& count)
{
    count = 0;
    unsigned long n = 0;
    ZamClassInfo** records = ZamClassInfo::GetRegisteredClassInfos(n);
    if (!records || n == 0)
        return nullptr;
    // The names overwrite the records in the same scratch buffer. This works because slot i is
    // written after record i has been read for the last time; the records cannot be used
    // afterwards.
    auto** names = reinterpret_cast<const char**>(static_cast<void*>(records));
    unsigned long found = 0;
    for (unsigned long i = 0; i < n; i++) {
        const bool graphic = records[i]->isSubtypeOf(ZamGraphic::_classinfo);
        names[i] = graphic ? records[i]->getName() : nullptr;
        found += graphic;
    }
    if (found == 0)
        return nullptr;
    // Nulls sort behind every name, which leaves the found names as the first ones of the array.
    // Two nulls compare false both ways, as std::sort requires.
    std::sort(names, names + n, [](const char* a, const char* b) {
        if (!a || !b)
            return a && !b;
        return std::strcmp(a, b) < 0;
    });
    count = found;
    return names;
}

// The module.

ZAM_MODULE_INITIALIZER(z221graphic)
{
    ZamGraphic::_nameSymbol = ZamGetSymbol("__zamName", 1);
    ZamGraphic::_sensitiveSymbol = ZamGetSymbol("__zamSensitive", 1);
    ZamGraphic::_highlightSymbol = ZamGetSymbol("__zamHighlight", 1);
    ZamGraphic::_callbackSymbol = ZamGetSymbol("__zamCallback", 1);
    ZamGraphic::_callbackListSymbol = ZamGetSymbol("__zamCallbackL", 1);
    ZamGraphic::_sCallbackSymbol = ZamGetSymbol("__zamSCallback", 1);
    ZamGraphic::_clientDataSymbol = ZamGetSymbol("__zamClientData", 1);
    ZamGraphic::_focusSymbol = ZamGetSymbol("__zamFocus", 1);
    ZamGraphic::_nextFocusSymbol = ZamGetSymbol("__zamNextFocus", 1);
    ZamGraphic::_prevFocusSymbol = ZamGetSymbol("__zamPrevFocus", 1);
    ZamGraphic::_tagsSymbol = ZamGetSymbol("__zamTags", 1);
    ZamGraphic::_attributesSymbol = ZamGetSymbol("__zamAttributes", 1);
    ZamGraphic::_smartSetSymbol = ZamGetSymbol("__zamSmartSet", 1);
    ZamGraphic::_namedPropSymbol = ZamGetSymbol("__zamNamedProp", 1);
    ZamGraphic::_allowZoom = 1;
    // This record must exist before the next line passes it on as superclass; otherwise
    // ZamSimpleGraphic would have a null parent and not count as a graphic in the list of class
    // names.
    ZamGraphic::_classinfo = new ZamPropClassInfo("ZamGraphic", nullptr);
    ZamSimpleGraphic::_classinfo = new ZamPropClassInfo("ZamSimpleGraphic", ZamGraphic::_classinfo);
    // A root of its own, so the list of graphic class names leaves it out.
    ZamNamedProperty::_classinfo = new ZamPropClassInfo("ZamNamedProperty", nullptr);
}
