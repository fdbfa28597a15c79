// Attachments are kept as plain integers in the graphic's property list
// under ten symbols interned on first use.  The arithmetic follows the
// panels' files: scale factors in single precision, results truncated
// toward zero; an old view size taken from a scale of 0 would divide by
// zero, so a direction whose scale is not positive is left as it is.
#include <zamkit/graphics/attachment.h>

#include <zamkit/base/symbol.h>
#include <zamkit/graphics/graphic.h>

#include <climits>
#include <cstdint>
#include <istream>
#include <ostream>

namespace {

// Keeps a graphic's attachments as properties and turns them into a new rectangle when the view
// changes size. Each row of this table describes one side, and setting, copying, saving, reading
// and applying all reach the properties through it, so the row order is also the order in a file.
// Width and height have no distance name, which leaves their distance symbol null and their
// distance 0. In each row gadgetBit is 8 times wordBit.
struct Side
{
    ZamPosition position;
    const char* kindName;
    const char* distanceName;
    unsigned long gadgetBit;
    unsigned long wordBit;
    ZamSymbol* kind = nullptr;
    ZamSymbol* distance = nullptr;
};

// In file order: left, top, right, bottom, width, height.
Side* sides()
{
    static Side table[6] = {
        {ZamPosLeft, "Left", "dLeft", 16, 2},       {ZamPosTop, "Top", "dTop", 32, 4},
        {ZamPosRight, "Right", "dRight", 64, 8},    {ZamPosBottom, "Bottom", "dBottom", 128, 16},
        {ZamHorizontal, "Width", nullptr, 256, 32}, {ZamVertical, "Height", nullptr, 512, 64},
    };
    static bool interned = false;
    // The symbols are filled in before the table is first handed out, so callers find each kind
    // symbol already looked up.
    if (!interned) {
        for (Side& side : table) {
            side.kind = ZamGetSymbol(side.kindName, 1);
            if (side.distanceName)
                side.distance = ZamGetSymbol(side.distanceName, 1);
        }
        interned = true;
    }
    return table;
}

const Side* find(ZamPosition position)
{
    Side* table = sides();
    for (int i = 0; i < 6; i++)
        if (table[i].position == position)
            return &table[i];
    // A position outside the table yields null, which the callers turn into "do nothing" or 0.
    return nullptr;
}

long value(const ZamGraphic* graphic, const ZamSymbol* key)
{
    // The null key is the distance of a width or height. The property's pointer value is itself
    // the number, not an address.
    return key ? static_cast<long>(reinterpret_cast<intptr_t>(graphic->getProperty(key))) : 0;
}

void store(ZamGraphic* graphic, const ZamSymbol* key, long number)
{
    // The integer is packed into the pointer, so there is nothing to allocate or free, and it must
    // be read back through value.
    graphic->setProperty(key, reinterpret_cast<void*>(static_cast<intptr_t>(number)));
}

bool carriesDistance(const Side& side, ZamGraphicAttachment kind)
{
    return side.distance && (kind == 1 || kind == 3);
}

// Truncated toward zero and kept within 32 bits.
long clamp(double v)
{
    // Only NaN differs from itself, and it would pass both range tests below.
    if (!(v == v))
        return 0;
    // The limits are tested before the cast, because converting a double that does not fit the
    // integer type is undefined. Within them 2.7 gives 2 and -2.7 gives -2.
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<long>(v);
}

// One direction: start and size on entry, the kinds and distances of its
// near and far sides, whether its size is attached, the view's size and
// the scale.
bool applyDirection(int& start, unsigned int& size, ZamGraphicAttachment nearKind,
                    long nearDistance, ZamGraphicAttachment farKind, long farDistance,
                    bool sizeAttached, long viewSize, float scale)
{
    // Written as a negated test so that a NaN scale is refused too.
    if (!(scale > 0))
        return false;
    const long start0 = start;
    const long size0 = size;
    long s = start0;
    // The near side proposes a start; a kind not listed leaves it where it was.
    switch (nearKind) {
    case 1: s = nearDistance; break;
    case 2: s = clamp(static_cast<float>(start0) * scale); break;
    case 3:
        // Only the part beyond the fixed distance scales: start 30, distance 10 and scale 2 give
        // 20 * 2 + 10 = 50.
        s = clamp(static_cast<float>(start0 - nearDistance) * scale +
                  static_cast<float>(nearDistance));
        break;
    default: break;
    }
    long newSize = size0;
    const long end0 = start0 + size0;
    long end = 0;
    bool hasFar = true;
    switch (farKind) {
    case 2: end = clamp(static_cast<float>(end0) * scale); break;
    case 1: end = viewSize - farDistance; break;
    case 3: {
        // The old view size is not passed in, so it is recovered from the new one: 200 at scale 2
        // was 100.
        const float oldView = static_cast<float>(viewSize) / scale;
        // The gap beyond the fixed distance scales. With view 200, scale 2, old end 80 and
        // distance 5, the old gap is 20, of which 15 scales to 30, so the new end is 195 - 30 =
        // 165.
        end = clamp(static_cast<float>(viewSize - farDistance) -
                    scale * ((oldView - static_cast<float>(end0)) -
                             static_cast<float>(farDistance)));
        break;
    }
    default: hasFar = false; break;
    }
    if (hasFar) {
        // With the size attached, both sides hold and the size is what lies between them, at least
        // 1: start 20 and end 190 give 170. Otherwise the far side wins over the near one and the
        // old size is kept: end 190 and size 50 give start 140. Without a far attachment the size
        // does not change.
        if (sizeAttached)
            newSize = end - s < 1 ? 1 : end - s;
        else
            s = end - size0;
    }
    s = clamp(static_cast<double>(s));
    newSize = newSize > static_cast<long>(UINT_MAX) ? static_cast<long>(UINT_MAX) : newSize;
    // Compared with the entry values after clamping, so the result tells whether the caller's
    // rectangle really differs.
    const bool changed = s != start0 || newSize != size0;
    start = static_cast<int>(s);
    size = static_cast<unsigned int>(newSize);
    return changed;
}

} // namespace

void ZamSetAttachment(ZamGraphic* graphic, ZamPosition position, ZamGraphicAttachment kind,
                      unsigned int distance)
{
    const Side* side = find(position);
    if (!side)
        return;
    // Kind 0 is never stored; removing the properties stands for it.
    if (kind == 0) {
        ZamRemoveAttachment(graphic, position);
        return;
    }
    store(graphic, side->kind, kind);
    if (carriesDistance(*side, kind))
        store(graphic, side->distance, static_cast<long>(distance));
}

// Clears the distance together with the kind, unlike setting kind 2, which leaves an old distance
// in place.
void ZamRemoveAttachment(ZamGraphic* graphic, ZamPosition position)
{
    const Side* side = find(position);
    if (!side)
        return;
    graphic->removeProperty(side->kind);
    if (side->distance)
        graphic->removeProperty(side->distance);
}

ZamGraphicAttachment ZamGetAttachment(const ZamGraphic* graphic, ZamPosition position)
{
    const Side* side = find(position);
    return side ? static_cast<ZamGraphicAttachment>(value(graphic, side->kind)) : 0;
}

// Returns the stored distance whatever the kind is, so a caller must look at the kind to know
// whether it counts.
unsigned int ZamGetAttachmentDistance(const ZamGraphic* graphic, ZamPosition position)
{
    const Side* side = find(position);
    return side ? static_cast<unsigned int>(value(graphic, side->distance)) : 0;
}

void ZamRemoveAttachments(ZamGraphic* graphic)
{
    for (int i = 0; i < 6; i++)
        ZamRemoveAttachment(graphic, sides()[i].position);
}

void ZamCopyAttachments(ZamGraphic* to, const ZamGraphic* from)
{
    for (int i = 0; i < 6; i++) {
        const ZamPosition position = sides()[i].position;
        // Removing first keeps an old distance of the target from surviving under a copied kind 2.
        // The two graphics must be different, since this would empty the source before it is read.
        ZamRemoveAttachment(to, position);
        ZamSetAttachment(to, position, ZamGetAttachment(from, position),
                         ZamGetAttachmentDistance(from, position));
    }
}

// Only adds bits to flags, so the caller's other flags stay. Left and bottom attached add 16 + 128
// = 144.
void ZamComputeAttachs(const ZamGraphic* graphic, unsigned long& flags)
{
    for (int i = 0; i < 6; i++)
        if (ZamGetAttachment(graphic, sides()[i].position))
            flags |= sides()[i].gadgetBit;
}

void ZamSaveAttachments(const ZamGraphic* graphic, std::ostream& out)
{
    for (int i = 0; i < 6; i++) {
        const Side& side = sides()[i];
        const ZamGraphicAttachment kind = ZamGetAttachment(graphic, side.position);
        // Unattached sides leave no trace in the text, so a reader needs the flags from
        // ZamComputeAttachs to tell which sides follow.
        if (!kind)
            continue;
        out << " " << kind;
        if (carriesDistance(side, kind))
            out << " " << ZamGetAttachmentDistance(graphic, side.position);
    }
}

namespace {

// Unannounced sides are left untouched. When reading fails, the sides already read stay set and
// the failing one is not changed.
void readAnnounced(ZamGraphic* graphic, std::istream& in, unsigned long flags, bool word)
{
    for (int i = 0; i < 6 && in; i++) {
        const Side& side = sides()[i];
        if (!(flags & (word ? side.wordBit : side.gadgetBit)))
            continue;
        ZamGraphicAttachment kind = 0;
        unsigned int distance = 0;
        if (!(in >> kind))
            return;
        if ((kind == 1 || kind == 3) && !(in >> distance))
            return;
        ZamSetAttachment(graphic, side.position, kind, distance);
    }
}

} // namespace

void ZamReadAttachments(ZamGraphic* graphic, std::istream& in, unsigned long flags)
{
    readAnnounced(graphic, in, flags, false);
}

void ZamReadAttachments(ZamGraphic* graphic, std::istream& in)
{
    unsigned long word = 0;
    // The word comes first and selects the sides: "10 1 5 2" has bits 2 and 8, giving left kind 1
    // with distance 5, then right kind 2.
    if (in >> word)
        readAnnounced(graphic, in, word, true);
}

int ZamApplyAttachments(const ZamGraphic* graphic, ZamRect& rect, float sx, float sy,
                        const ZamRect& view)
{
    auto kind = [&](ZamPosition p) { return ZamGetAttachment(graphic, p); };
    auto distance = [&](ZamPosition p) {
        return static_cast<long>(ZamGetAttachmentDistance(graphic, p));
    };
    // Both directions are computed before the results are combined; calling them inside the ||
    // would skip the vertical one whenever the horizontal one changed. Only the view's size is
    // used, not its position.
    const bool horizontal =
        applyDirection(rect.x, rect.width, kind(ZamPosLeft), distance(ZamPosLeft),
                       kind(ZamPosRight), distance(ZamPosRight), kind(ZamHorizontal) != 0,
                       static_cast<long>(view.width), sx);
    const bool vertical =
        applyDirection(rect.y, rect.height, kind(ZamPosTop), distance(ZamPosTop),
                       kind(ZamPosBottom), distance(ZamPosBottom), kind(ZamVertical) != 0,
                       static_cast<long>(view.height), sy);
    return horizontal || vertical;
}

int ZamApplyAttachments(const ZamGraphic* graphic, ZamRect& rect, const ZamRect& oldView,
                        const ZamRect& newView)
{
    // Keeps the divisions below away from zero; an empty new view would give a scale of 0.
    // Otherwise a view going from 100 to 200 wide gives a scale of 2.
    if (oldView.width == 0 || oldView.height == 0 || newView.width == 0 ||
        newView.height == 0)
        return 0;
    return ZamApplyAttachments(
        graphic, rect, static_cast<float>(newView.width) / static_cast<float>(oldView.width),
        static_cast<float>(newView.height) / static_cast<float>(oldView.height), newView);
}
