// ZamHashTablePalette: the palette cache of a display.  Each entry holds a
// shared palette as both key and value, in the bucket of its ten key
// attributes: background, foreground, pattern, colour pattern, font, line
// style, line width, fill style, arc mode and fill rule.  The generic
// key operations are refused: palettes are filed and found only through
// the typed operations below.
#ifndef ZAMKIT_BASE_HASHTABLEPALETTE_H
#define ZAMKIT_BASE_HASHTABLEPALETTE_H

#include <zamkit/base/hashtable.h>
#include <zamkit/base/palette.h>

class ZamHashTablePalette : public ZamHashTable
{
public:
    explicit ZamHashTablePalette(unsigned long buckets) : ZamHashTable(buckets) {}
    ~ZamHashTablePalette() override;

    // Filing under the bucket of the palette's current attributes.
    void insert(const ZamPalette* palette);
    int remove(const ZamPalette* palette);
    // The palette filed last with exactly these attributes, or null.
    ZamPalette* findPalette(const ZamColor* background, const ZamColor* foreground,
                            const ZamPattern* pattern, const ZamColorPattern* colorPattern,
                            const ZamFont* font, const ZamLineStyle* lineStyle,
                            unsigned short lineWidth, ZamFillStyle fillStyle, ZamArcMode arcMode,
                            ZamFillRule fillRule) const;
    unsigned long hashPal(const ZamColor* background, const ZamColor* foreground,
                          const ZamPattern* pattern, const ZamColorPattern* colorPattern,
                          const ZamFont* font, const ZamLineStyle* lineStyle,
                          unsigned short lineWidth, ZamFillStyle fillStyle, ZamArcMode arcMode,
                          ZamFillRule fillRule) const;
    int matchPal(const ZamColor* background, const ZamColor* foreground, const ZamPattern* pattern,
                 const ZamColorPattern* colorPattern, const ZamFont* font,
                 const ZamLineStyle* lineStyle, unsigned short lineWidth, ZamFillStyle fillStyle,
                 ZamArcMode arcMode, ZamFillRule fillRule, const ZamPalette* palette) const;

    // Refused with a fatal error; they change nothing.
    void insert(const void* key, void* value) override;
    int remove(const void* key) override;
    void* find(const void* key) override;
    // The bucket of a palette key's own attributes.
    unsigned long hash(const void* key) const override;
};

#endif
