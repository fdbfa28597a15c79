/*
 * Indexes palettes by their drawing attributes, so that a palette with a wanted combination can be
 * found without having one to compare with. Each palette is stored as both key and value, and its
 * bucket comes from the same attribute hash that a lookup computes from its separate arguments.
 * Lookups then walk that one chain and compare every attribute. A stored palette must stay alive
 * with its attributes unchanged, since removal and any rebuild read them again to find its bucket.
 */
#include <zamkit/base/hashtablepalette.h>

#include <zamkit/base/error.h>

#include <cstdint>

namespace {

uint32_t address(const void* pointer)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}

uint32_t bit(int position)
{
    // The mask keeps the shift within the 32 bits of the word, so position 33 gives the same bit
    // as position 1.
    return 1u << (static_cast<unsigned int>(position) & 31u);
}

} // namespace

ZamHashTablePalette::~ZamHashTablePalette() = default;

void ZamHashTablePalette::insert(const ZamPalette* palette)
{
    // The base overload taking an index is named explicitly, as the untyped insert of this class
    // only reports an error. No search for an equal palette is made first.
    ZamHashTable::insert(hash(palette), palette, const_cast<ZamPalette*>(palette));
}

int ZamHashTablePalette::remove(const ZamPalette* palette)
{
    return ZamHashTable::remove(hash(palette), palette);
}

ZamPalette* ZamHashTablePalette::findPalette(const ZamColor* background,
                                             const ZamColor* foreground, const ZamPattern* pattern,
                                             const ZamColorPattern* colorPattern,
                                             const ZamFont* font, const ZamLineStyle* lineStyle,
                                             unsigned short lineWidth, ZamFillStyle fillStyle,
                                             ZamArcMode arcMode, ZamFillRule fillRule) const
{
    // Must receive the same attributes in the same roles as hash passes for a stored palette, or
    // the search would walk the wrong chain.
    unsigned long index = hashPal(background, foreground, pattern, colorPattern, font, lineStyle,
                                  lineWidth, fillStyle, arcMode, fillRule);
    for (ZamEntry* entry = chain(index); entry; entry = entry->next) {
        auto* palette = static_cast<ZamPalette*>(entry->value);
        if (matchPal(background, foreground, pattern, colorPattern, font, lineStyle, lineWidth,
                     fillStyle, arcMode, fillRule, palette))
            return palette;
    }
    return nullptr;
}

unsigned long ZamHashTablePalette::hashPal(const ZamColor* background, const ZamColor* foreground,
                                           const ZamPattern* pattern,
                                           const ZamColorPattern* colorPattern,
                                           const ZamFont* font, const ZamLineStyle* lineStyle,
                                           unsigned short lineWidth, ZamFillStyle fillStyle,
                                           ZamArcMode arcMode, ZamFillRule fillRule) const
{
    // The mode bits may coincide, which costs only a collision. With arcMode 1, fillRule 0 and
    // fillStyle 0 they are 4 | 1 | 4 = 5; a line width of 3 and null pointers then make the key 8.
    uint32_t modes = bit(arcMode + 1) | bit(fillRule) | bit(fillStyle + 2);
    uint32_t key = (modes + lineWidth) ^ address(lineStyle) ^ address(font) ^
                   address(colorPattern) ^ address(pattern) ^ address(background) ^
                   address(foreground);
    return key % bucketCount();
}

int ZamHashTablePalette::matchPal(const ZamColor* background, const ZamColor* foreground,
                                  const ZamPattern* pattern, const ZamColorPattern* colorPattern,
                                  const ZamFont* font, const ZamLineStyle* lineStyle,
                                  unsigned short lineWidth, ZamFillStyle fillStyle,
                                  ZamArcMode arcMode, ZamFillRule fillRule,
                                  const ZamPalette* palette) const
{
    // Pointers are compared by identity, so two separate fonts with equal contents do not match.
    // This full test also separates palettes with foreground and background swapped, which hash
    // alike.
    return palette->getBackground() == background && palette->getForeground() == foreground &&
           palette->getPattern() == pattern && palette->getColorPattern() == colorPattern &&
           palette->getFont() == font && palette->getLineStyle() == lineStyle &&
           palette->getLineWidth() == lineWidth && palette->getFillStyle() == fillStyle &&
           palette->getArcMode() == arcMode && palette->getFillRule() == fillRule;
}

void ZamHashTablePalette::insert(const void*, void*)
{
    ZamFatalError("Not Implemented %s for %s", "Insert", "ZamHashTablePalette");
}

int ZamHashTablePalette::remove(const void*)
{
    ZamFatalError("Not Implemented %s for %s", "Remove", "ZamHashTablePalette");
    return 0;
}

void* ZamHashTablePalette::find(const void*)
{
    ZamFatalError("Not Implemented %s for %s", "Find", "ZamHashTablePalette");
    return nullptr;
}

// Called by the base rebuild for each stored key, which is how palettes keep their attribute-based
// buckets when the table changes size. The key is dereferenced, so it must be a real palette and
// not null.
unsigned long ZamHashTablePalette::hash(const void* key) const
{
    auto* p = static_cast<const ZamPalette*>(key);
    return hashPal(p->getBackground(), p->getForeground(), p->getPattern(), p->getColorPattern(),
                   p->getFont(), p->getLineStyle(), p->getLineWidth(), p->getFillStyle(),
                   p->getArcMode(), p->getFillRule());
}
