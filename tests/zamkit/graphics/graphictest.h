// Helpers of the graphic tests: a graphic without palette whose box and one
// marked point follow every transformation, so that the model's geometry
// is checked without a display.
#ifndef TESTS_ZAMKIT_GRAPHICS_GRAPHICTEST_H
#define TESTS_ZAMKIT_GRAPHICS_GRAPHICTEST_H

#include "zamkit/zamtest.h"

#include <zamkit/graphics/graphic.h>
#include <zamkit/render/transformer.h>

namespace zamtest {

class Box : public ZamGraphic
{
public:
    explicit Box(const ZamRect& rect, const ZamPoint& mark = ZamPoint())
        : rect(rect), mark(mark) {}

    void draw(ZamPort*, const ZamTransformer*, const ZamRegion*) const override {}
    void boundingBox(ZamRect& bbox, const ZamTransformer* t) const override
    {
        bbox = rect;
        if (t)
            t->apply(bbox);
    }
    void applyTransform(const ZamTransformer* t) override
    {
        t->apply(rect);
        t->apply(mark);
        last = *t;
    }
    ZamGraphic* copy() const override { return new Box(*this); }
    void write(ZamOutputFile&) const override {}

    ZamRect rect;
    ZamPoint mark;
    ZamTransformer last;
};

} // namespace zamtest

#endif
