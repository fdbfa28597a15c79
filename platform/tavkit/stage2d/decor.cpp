// TavDecor draws its parts from the outside in: the decoration border,
// then the title bar below its top edge, then the scroll bar troughs along
// the interior's sides.  interior() takes the same parts off the
// rectangle, so that drawing and layout agree.
//
// Record, after Tav2dActor's:
//   TavDecor decorated border "colour" titled "title" titleHeight
//            hBar vBar hBottom vRight barSize icon
#include <tav/decor.h>
#include <tav/director.h>
#include <tav/makeup.h>
#include <tav/stream.h>

#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/base/palette.h>
#include <zamkit/graphics/gadget.h>

#include <algorithm>

namespace {

// Borders, bars and titles are kept below this many pixels.
constexpr unsigned largestPart = 1000;

int readFlag(TavIStream& in, const char* what)
{
    int flag = 0;
    if (in.get(flag) && flag != 0 && flag != 1)
        in.fail("%s flag %d is neither 0 nor 1", what, flag);
    return flag;
}

unsigned short readSize(TavIStream& in, const char* what)
{
    unsigned size = 0;
    if (in.get(size) && size > largestPart)
        in.fail("%s of %u is out of range", what, size);
    return (unsigned short)size;
}

} // namespace

TavDecor::TavDecor(TavDirector* director, const Tav2dRect& rect) : Tav2dActor(director, rect) {}

TavDecor::TavDecor(TavIStream& in) : Tav2dActor(in)
{
    in.expect("TavDecor");
    decorated_ = readFlag(in, "decoration");
    border_ = readSize(in, "border");
    in.getString(colorName_);
    titled_ = readFlag(in, "title bar");
    in.getString(title_);
    titleHeight_ = readSize(in, "title bar height");
    hBar_ = readFlag(in, "horizontal scroll bar");
    vBar_ = readFlag(in, "vertical scroll bar");
    hBottom_ = readFlag(in, "scroll bar position");
    vRight_ = readFlag(in, "scroll bar position");
    barSize_ = readSize(in, "scroll bar size");
    icon_ = readFlag(in, "icon");
}

void TavDecor::write(TavOStream& out) const
{
    Tav2dActor::write(out);
    out.word("TavDecor").put(decorated_).put(unsigned(border_)).putString(colorName_.c_str());
    out.put(titled_).putString(title_.c_str()).put(unsigned(titleHeight_));
    out.put(hBar_).put(vBar_).put(hBottom_).put(vRight_).put(unsigned(barSize_)).put(icon_);
    out.newline();
}

void TavDecor::showDecoration(unsigned short border)
{
    decorated_ = 1;
    border_ = (unsigned short)std::min(unsigned(border), largestPart);
    redraw();
}

void TavDecor::hideDecoration()
{
    decorated_ = 0;
    redraw();
}

void TavDecor::setDecorationColor(TavColor* color)
{
    colorName_ = color ? color->getName() : "";
    redraw();
}

void TavDecor::showTitleBar(const char* title, unsigned short height)
{
    titled_ = 1;
    title_ = title ? title : "";
    titleHeight_ = (unsigned short)std::min(unsigned(height), largestPart);
    redraw();
}

void TavDecor::hideTitleBar()
{
    titled_ = 0;
    redraw();
}

void TavDecor::showScrollBars(int horizontal, int vertical, int horizontalPosition,
                              int verticalPosition, unsigned short size)
{
    if (horizontal) {
        hBar_ = 1;
        hBottom_ = horizontalPosition != 0;
    }
    if (vertical) {
        vBar_ = 1;
        vRight_ = verticalPosition != 0;
    }
    barSize_ = (unsigned short)std::min(unsigned(size), largestPart);
    redraw();
}

void TavDecor::hideScrollBars(int horizontal, int vertical)
{
    if (horizontal)
        hBar_ = 0;
    if (vertical)
        vBar_ = 0;
    redraw();
}

Tav2dRect TavDecor::interior() const
{
    int left = rect_.x, top = rect_.y;
    int right = rect_.x + rect_.width, bottom = rect_.y + rect_.height;
    if (decorated_) {
        left += border_;
        top += border_;
        right -= border_;
        bottom -= border_;
    }
    if (titled_)
        top += titleHeight_;
    if (hBar_ && hBottom_)
        bottom -= barSize_;
    else if (hBar_)
        top += barSize_;
    if (vBar_ && vRight_)
        right -= barSize_;
    else if (vBar_)
        left += barSize_;
    return Tav2dRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

void TavDecor::draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    const ZamGadget* g = gadget_;
    ZamDisplay* display = director()->display();
    ZamRect r;
    g->boundingBox(r, t);
    // Stage coordinates to the gadget's.
    auto placed = [&](int x, int y, int w, int h) {
        return ZamRect(r.x + (x - rect_.x), r.y + (y - rect_.y), unsigned(std::max(1, w)),
                       unsigned(std::max(1, h)));
    };
    int left = rect_.x, top = rect_.y, width = rect_.width, height = rect_.height;
    if (decorated_ && border_) {
        const ZamPalette* face = g->_invertedPalette;
        TavColor* color = colorName_.empty() ? nullptr
                                             : director()->color(colorName_.c_str(), 0);
        if (color) {
            auto component = [](float v) {
                return (unsigned short)(std::clamp(v, 0.0f, 1.0f) * 65535 + 0.5f);
            };
            ZamColor* c = display->getColor(component(color->rgb().red),
                                            component(color->rgb().green),
                                            component(color->rgb().blue));
            face = display->getPalette(c, c, nullptr, nullptr, nullptr, nullptr, 1,
                                       ZamFillPattern, ZamArcPie, ZamEvenOddRule);
        }
        display->drawReliefRectangle(port, nullptr, face, g->_topShadowPalette,
                                     g->_bottomShadowPalette, r, 2, clip);
        left += border_;
        top += border_;
        width -= 2 * border_;
        height -= 2 * border_;
        display->drawReliefRectangle(port, nullptr, g->_invertedPalette,
                                     g->_bottomShadowPalette, g->_topShadowPalette,
                                     placed(left, top, width, height), 1, clip);
    }
    if (titled_ && titleHeight_) {
        ZamRect bar = placed(left, top, width, titleHeight_);
        display->drawReliefRectangle(port, nullptr, g->_invertedPalette, g->_topShadowPalette,
                                     g->_bottomShadowPalette, bar, 1, clip);
        display->drawMnemonicLabel(port, g->getPalette(), labelText(title_).c_str(), bar, clip,
                                   ZamPosCenter, 1);
    }
    Tav2dRect inside = interior();
    if (hBar_)
        display->drawReliefRectangle(
            port, nullptr, g->getPalette(), g->_bottomShadowPalette, g->_topShadowPalette,
            placed(inside.x, hBottom_ ? inside.y + inside.height : inside.y - barSize_,
                   inside.width, barSize_),
            1, clip);
    if (vBar_)
        display->drawReliefRectangle(
            port, nullptr, g->getPalette(), g->_bottomShadowPalette, g->_topShadowPalette,
            placed(vRight_ ? inside.x + inside.width : inside.x - barSize_, inside.y, barSize_,
                   inside.height),
            1, clip);
}
