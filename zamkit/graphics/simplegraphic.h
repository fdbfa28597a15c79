// ZamSimpleGraphic: a graphic that draws with one shared palette of its
// display.  It holds one lock on the palette and never changes a colour,
// font or style of it in place: a setter asks the display for the palette
// with the changed attribute and exchanges the two.  Only the draw mode,
// the overwrite flag, the plane mask and a temporary inversion change the
// shared palette itself, for every graphic that holds it.
#ifndef ZAMKIT_GRAPHICS_SIMPLEGRAPHIC_H
#define ZAMKIT_GRAPHICS_SIMPLEGRAPHIC_H

#include <zamkit/graphics/graphic.h>

class ZamSimpleGraphic : public ZamGraphic
{
public:
    // The display's default palette when none is given.
    ZamSimpleGraphic(ZamDisplay* display, ZamPalette* palette);
    ZamSimpleGraphic(const ZamSimpleGraphic& source);
    // The reading constructor reads nothing: it takes the palette that the
    // panel reader passes, which is never null.
    ZamSimpleGraphic(ZamInputFile& file, ZamPalette* palette);
    ~ZamSimpleGraphic() override;

    void setBackground(ZamColor* color) override;
    void setForeground(ZamColor* color) override;
    void setFont(ZamFont* font) override;
    void setColorPattern(ZamColorPattern* pattern) override;
    void setPattern(ZamPattern* pattern) override;
    void setOverwrite(int overwrite) override;
    void setMode(ZamDrawMode mode) override;
    void setFillStyle(ZamFillStyle fillStyle) override;
    void setLineStyle(ZamLineStyle* style) override;
    void setLineWidth(unsigned short width) override;
    void setPlaneMask(unsigned int mask) override;
    void setArcMode(ZamArcMode arcMode) override;
    void setFillRule(ZamFillRule fillRule) override;
    void setPalette(ZamPalette* palette) override;
    // Non-zero inverts the shared palette in place (again restores it);
    // zero exchanges it for the palette with background and foreground
    // swapped.
    void invert(int temporary) override;
    void drawPalette(const ZamPalette* palette, ZamPort* port, const ZamTransformer* t,
                     const ZamRegion* clip) const override;
    // On the default palette only the palette resources apply; on an own
    // palette only the geometry.
    void applyResources(const char* containerName, const char* containerClass,
                        const char* objectName, const char* objectClass,
                        ZamDisplay* display) override;
    void initialize(ZamPalette* palette) override { _palette = palette; }

    ZAM_DECLARE_CLASS_INFO(ZamPropClassInfo)

public:
    ZamPalette* getPalette() const { return _palette; }
    ZamDisplay* getDisplay() const;

protected:
    ZamPalette* _palette;

private:
    // The attributes of a palette, changed one at a time and asked of the
    // display as a whole.
    struct Attributes;
    void exchange(const Attributes& attributes);
};

#endif
