// A graphic set keeps its members in a plain list and hands every
// operation to them in list order.  Layout operations work on untransformed
// bounding boxes and move members with ZamGraphic::move, so they apply to
// members of any class.
#include <zamkit/graphics/graphicset.h>

#include <zamkit/base/textstream.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/render/region.h>

#include <cstdarg>

// Implements a graphic without geometry of its own: its box, hit tests and drawing are worked out
// from the members each time they are asked for. Operations on the whole list go through forEach,
// while searches that may stop early walk the links themselves. The reading constructor and write
// mirror each other, a count and then the members. Members still in the list are deleted by the
// destructor, so removeObject and emptyList are the ways to keep one alive. The methods that place
// members relative to the set measure its box before the first move, so later moves cannot shift
// the frame.
ZAM_DEFINE_CLASS_INFO(ZamGraphicSet, ZamGraphicClassInfo);

// The variable part is not type-checked: count must equal the number of arguments after it, and
// each must be passed as a ZamGraphic*, because va_arg reads it back as exactly that type. A count
// of 0 gives an empty set.
ZamGraphicSet::ZamGraphicSet(unsigned long count, ...)
{
    va_list args;
    va_start(args, count);
    for (unsigned long i = 0; i < count; i++)
        _objects.append(va_arg(args, ZamGraphic*));
    va_end(args);
}

ZamGraphicSet::ZamGraphicSet(ZamInputFile& file, ZamPalette*)
{
    // Sets within sets are read recursively: a text nesting them without
    // end must not exhaust the stack.
    static int depth = 0;
    constexpr int deepest = 256;
    std::istream& in = file.stream();
    unsigned long count = 0;
    if (!(in >> count))
        return;
    // The outermost set arrives with depth 0, so 256 levels can be open at once and the 257th
    // fails, even when its own count is 0.
    if (depth == deepest) {
        file.fail("ZamGraphicSet", "Sets nested deeper than %d", deepest);
        in.setstate(std::ios::failbit);
        return;
    }
    // A failing readMembers also returns to the decrement, so a failed read does not use up levels
    // for the next one.
    depth++;
    readMembers(file, count);
    depth--;
}

// The count reserves nothing. If it is larger than the input, the loop ends at the first member
// readNext cannot deliver, and the members read until then stay in the set, to be deleted with it.
void ZamGraphicSet::readMembers(ZamInputFile& file, unsigned long count)
{
    std::istream& in = file.stream();
    for (unsigned long i = 0; i < count; i++) {
        ZamGraphic* member = file.readNext();
        if (!member) {
            // A failure inside a nested member has usually left a more exact message, so one is
            // added only when there is none. The index starts at 0: a missing first member of
            // three is reported as 0 of 3.
            if (!file.failed())
                file.fail("ZamGraphicSet", "Member %lu of %lu not read", i, count);
            in.setstate(std::ios::failbit);
            return;
        }
        // The qualified name bypasses overrides of addObject, so reading is a plain append.
        ZamGraphicSet::addObject(member);
    }
}

ZamGraphicSet::ZamGraphicSet(const ZamGraphicSet& source) : ZamGraphic(source)
{
    // copy() is virtual, so each member keeps its class and nested sets are copied in depth;
    // appending keeps the order.
    source.forEach([this](ZamGraphic* member) { _objects.append(member->copy()); });
}

ZamGraphicSet::~ZamGraphicSet()
{
    forEach([](ZamGraphic* member) { delete member; });
}

ZamGraphic* ZamGraphicSet::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamGraphicSet(file, palette);
}

ZamGraphic* ZamGraphicSet::copy() const
{
    return new ZamGraphicSet(*this);
}

// The link moves on before the call, so the function may remove or delete the current member, as
// the destructor does. The member after it must stay in the list, because its link is already
// held. The body is defined here and not in the header, so code in other source files cannot
// instantiate it.
template <typename Function>
void ZamGraphicSet::forEach(Function function) const
{
    for (ZamLink* link = _objects.first(); link;) {
        auto* member = static_cast<ZamGraphic*>(link->value);
        link = link->next;
        function(member);
    }
}

// Members.

void ZamGraphicSet::addObject(ZamGraphic* graphic)
{
    _objects.append(graphic);
}

void ZamGraphicSet::insertObject(ZamGraphic* graphic)
{
    _objects.insert(graphic, 0);
}

// The member is taken out but not deleted; from then on the caller is responsible for it.
void ZamGraphicSet::removeObject(ZamGraphic* graphic)
{
    _objects.remove(graphic);
}

void ZamGraphicSet::emptyList()
{
    // The first link is fetched afresh on each turn, so no link is followed after its removal.
    while (ZamLink* link = _objects.first())
        _objects.remove(link->value);
}

long ZamGraphicSet::getIndex(const ZamGraphic* graphic) const
{
    long index = 0;
    for (ZamLink* link = _objects.first(); link; link = link->next, index++)
        if (link->value == graphic)
            return index;
    return -1;
}

void ZamGraphicSet::apply(ZamGraphicCallbackProc function, void* arg)
{
    // The function gets the direct members only; a nested set is passed as one graphic.
    forEach([&](ZamGraphic* member) { function(member, arg); });
}

void ZamGraphicSet::applyReferences(ZamGraphicCallbackProc function, void* arg)
{
    // Unlike apply, this does not call the function itself: each member decides what to pass to
    // it, which lets nested sets hand the call further down.
    forEach([&](ZamGraphic* member) { member->applyReferences(function, arg); });
}

int ZamGraphicSet::zoomable() const
{
    if (_objects.isEmpty())
        return 1;
    int any = 0;
    forEach([&](ZamGraphic* member) { any = any || member->zoomable(); });
    return any;
}

// Forwarding.

#define ZAM_FORWARD(operation, Type)                                           \
    void ZamGraphicSet::operation(Type value)                                  \
    {                                                                          \
        forEach([&](ZamGraphic* member) { member->operation(value); });        \
    }

// Each line defines one override, so the type must match the declaration in the header. All
// members receive the same value, pointers included.
ZAM_FORWARD(setBackground, ZamColor*)
ZAM_FORWARD(setForeground, ZamColor*)
ZAM_FORWARD(setFont, ZamFont*)
ZAM_FORWARD(setColorPattern, ZamColorPattern*)
ZAM_FORWARD(setPattern, ZamPattern*)
ZAM_FORWARD(setOverwrite, int)
ZAM_FORWARD(setMode, ZamDrawMode)
ZAM_FORWARD(setFillStyle, ZamFillStyle)
ZAM_FORWARD(setLineStyle, ZamLineStyle*)
ZAM_FORWARD(setLineWidth, unsigned short)
ZAM_FORWARD(setPlaneMask, unsigned int)
ZAM_FORWARD(setArcMode, ZamArcMode)
ZAM_FORWARD(setFillRule, ZamFillRule)
ZAM_FORWARD(invert, int)

#undef ZAM_FORWARD

void ZamGraphicSet::applyTransform(const ZamTransformer* t)
{
    // Moving the members is enough, since the set stores no position or box that would have to
    // follow.
    forEach([&](ZamGraphic* member) { member->applyTransform(t); });
}

// Drawing and hit tests.

void ZamGraphicSet::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    forEach([&](ZamGraphic* member) {
        // A null clip is tested first, because intersects needs a region to refer to. Members that
        // pass still get the clip and do the exact clipping themselves.
        if (!clip || member->intersects(*clip, t))
            member->draw(port, t, clip);
    });
}

void ZamGraphicSet::drawPalette(const ZamPalette* palette, ZamPort* port,
                                const ZamTransformer* t, const ZamRegion* clip) const
{
    // Here no member is skipped; the clip is only handed on.
    forEach([&](ZamGraphic* member) { member->drawPalette(palette, port, t, clip); });
}

ZamGraphic* ZamGraphicSet::firstContains(const ZamPoint& p, const ZamPoint& tp,
                                         const ZamTransformer* t) const
{
    for (ZamLink* link = _objects.first(); link; link = link->next) {
        auto* member = static_cast<ZamGraphic*>(link->value);
        // The answer is a direct member: a hit within a nested set returns that set, not the
        // graphic inside it.
        if (member->contains(p, tp, t))
            return member;
    }
    return nullptr;
}

ZamGraphic* ZamGraphicSet::firstIntersects(const ZamRegion& region,
                                           const ZamTransformer* t) const
{
    for (ZamLink* link = _objects.first(); link; link = link->next) {
        auto* member = static_cast<ZamGraphic*>(link->value);
        if (member->intersects(region, t))
            return member;
    }
    return nullptr;
}

int ZamGraphicSet::contains(const ZamPoint& p, const ZamPoint& tp,
                            const ZamTransformer* t) const
{
    return firstContains(p, tp, t) != nullptr;
}

int ZamGraphicSet::intersects(const ZamRegion& region, const ZamTransformer* t) const
{
    return firstIntersects(region, t) != nullptr;
}

int ZamGraphicSet::inside(const ZamRegion& region, const ZamTransformer* t) const
{
    int all = 1;
    // After the first member found outside, the && keeps the others from being asked, though the
    // loop runs on.
    forEach([&](ZamGraphic* member) { all = all && member->inside(region, t); });
    return all;
}

void ZamGraphicSet::boundingBox(ZamRect& bbox, const ZamTransformer* t) const
{
    bbox = ZamRect();
    forEach([&](ZamGraphic* member) {
        ZamRect box;
        member->boundingBox(box, t);
        bbox.add(box);
    });
    // Callers can rely on a width and height of at least 1, even for an empty set.
    if (bbox.width == 0)
        bbox.width = 1;
    if (bbox.height == 0)
        bbox.height = 1;
}

// Layout.

void ZamGraphicSet::symmetry(ZamPosition direction)
{
    ZamRect b;
    boundingBox(b, nullptr);
    // These are the sums of the box's two edges on each axis, so a coordinate c mirrors to the sum
    // minus c.
    const long right = 2L * b.x + b.width;
    const long bottom = 2L * b.y + b.height;
    forEach([&](ZamGraphic* member) {
        ZamRect r, r2;
        member->boundingBox(r, nullptr);
        member->symmetry(direction);
        // The member is measured again because its own symmetry may have changed its box. With the
        // set at x 10 and 100 wide, right is 120; a member at x 10, 20 wide and unmoved by its own
        // mirroring gets dx = 120 - 30 - 10 = 80 and lands at 90, flush with the edge at 110.
        member->boundingBox(r2, nullptr);
        const long dx = right - (r2.x + static_cast<long>(r2.width)) - r.x;
        const long dy = bottom - (r2.y + static_cast<long>(r2.height)) - r.y;
        switch (direction) {
        case ZamVertical: member->translate(static_cast<short>(dx), 0); break;
        case ZamHorizontal: member->translate(0, static_cast<short>(dy)); break;
        case ZamPosCenter:
            member->translate(static_cast<short>(dx), static_cast<short>(dy));
            break;
        // For other directions the member has still been mirrored in place, but is not moved.
        default: break;
        }
    });
}

void ZamGraphicSet::align(ZamPosition position)
{
    if (_objects.isEmpty())
        return;
    ZamRect b;
    forEach([&](ZamGraphic* member) {
        ZamRect r;
        member->boundingBox(r, nullptr);
        b.add(r);
    });
    // The sizes are copied to signed longs before they are subtracted and added to coordinates.
    const long bw = b.width;
    const long bh = b.height;
    forEach([&](ZamGraphic* member) {
        ZamRect r;
        member->boundingBox(r, nullptr);
        const long rw = r.width;
        const long rh = r.height;
        const long centreX = b.x + (bw - rw) / 2;
        const long centreY = b.y + (bh - rh) / 2;
        // ZamHorizontal centres members on a common horizontal line and so changes y; ZamVertical
        // changes x. With the union at x 10 and 100 wide, a member 30 wide goes to x 80 for right
        // and 10 + 70 / 2 = 45 for centre.
        switch (position) {
        case ZamPosLeft: member->move(b.x, r.y); break;
        case ZamPosRight: member->move(b.x + bw - rw, r.y); break;
        case ZamPosTop: member->move(r.x, b.y); break;
        case ZamPosBottom: member->move(r.x, b.y + bh - rh); break;
        case ZamHorizontal: member->move(r.x, centreY); break;
        case ZamVertical: member->move(centreX, r.y); break;
        case ZamPosCenter: member->move(centreX, centreY); break;
        default: break;
        }
    });
}

void ZamGraphicSet::sameWidth(unsigned int width)
{
    forEach([&](ZamGraphic* member) {
        ZamRect r;
        member->boundingBox(r, nullptr);
        // The current height is passed back, so only the width is meant to change.
        member->resize(width, r.height);
    });
}

void ZamGraphicSet::sameHeight(unsigned int height)
{
    forEach([&](ZamGraphic* member) {
        ZamRect r;
        member->boundingBox(r, nullptr);
        member->resize(r.width, height);
    });
}

void ZamGraphicSet::row(short gap)
{
    ZamRect b;
    boundingBox(b, nullptr);
    long x = b.x;
    forEach([&](ZamGraphic* member) {
        ZamRect r;
        member->boundingBox(r, nullptr);
        member->move(x, r.y);
        // The width measured before the move sets the next start: from x 10 with gap 5, widths 20
        // and 30 put members at 10, 35 and 70. A negative gap makes neighbours overlap. List order
        // decides the sequence, not the present positions.
        x += static_cast<long>(r.width) + gap;
    });
}

void ZamGraphicSet::column(short gap)
{
    ZamRect b;
    boundingBox(b, nullptr);
    long y = b.y;
    forEach([&](ZamGraphic* member) {
        ZamRect r;
        member->boundingBox(r, nullptr);
        member->move(r.x, y);
        y += static_cast<long>(r.height) + gap;
    });
}

// Persistence.

void ZamGraphicSet::write(ZamOutputFile& file) const
{
    // The count must come first, because the reading constructor takes it before any member.
    file.stream() << _objects.length();
    forEach([&](ZamGraphic* member) {
        file.stream() << "\n";
        file << member;
    });
}

void ZamGraphicSet::print(std::ostream& out, int level) const
{
    ZamRect box;
    boundingBox(box, nullptr);
    out << "(" << getClassInfo()->getName() << ": " << box.x << " " << box.y << " " << box.width
        << " " << box.height;
    if (level) {
        out << ZamSpc();
        // The level is passed on unchanged, so nested sets list their members as well.
        forEach([&](ZamGraphic* member) { member->print(out, level); });
    }
    out << ")\n";
}

ZAM_MODULE_INITIALIZER(z221graphset)
{
    // The parent's initializer runs first, because ZamGraphic::_classinfo is read below as the
    // base of the new class info.
    z221graphic();
    ZamGraphicSet::_classinfo =
        new ZamGraphicClassInfo("ZamGraphicSet", ZamGraphic::_classinfo, ZamGraphicSet::read);
}
