// TavFrame.  The border is drawn on the outer stage like a sunken relief
// rectangle; the inner stage is a child window laid over the rest of the
// frame's rectangle, so the outer stage's drawing never covers what the
// inner one draws.  The inner stage is made when the frame first goes on a
// stage and lives as long as the frame: taken off its stage, the frame
// moves the inner window out of the stage's, hidden, so that the stage may
// go while the frame's contents wait to be shown on another one.
// Record, after Tav2dActor's:
//   TavFrame thickness "background colour name"
//   contents "file" interior outlined double-buffer
// the second line only when one of its values is not the default (no
// file, interior shown, sunken border, no buffer), so that panels of
// plain frames read and write as before.
#include "stage2d/clippedfill.h"

#include <tav/director.h>
#include <tav/frame.h>
#include <tav/stream.h>

#include <zamkit/base/display.h>
#include <zamkit/graphics/container.h>
#include <zamkit/graphics/gadget.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int largestThickness = 100;

} // namespace

TavFrame::TavFrame(TavDirector* director, const Tav2dRect& rect, int thickness)
    : Tav2dActor(director, rect), thickness_(std::clamp(thickness, 0, largestThickness))
{
}

TavFrame::TavFrame(TavIStream& in) : Tav2dActor(in), thickness_(0)
{
    in.expect("TavFrame");
    in.get(thickness_);
    in.getString(background_);
    if (in.ok() && (thickness_ < 0 || thickness_ > largestThickness))
        in.fail("frame border %d is out of range", thickness_);
    if (in.ok() && in.accept("contents") && in.getString(file_)) {
        in.get(interior_);
        in.get(outlined_);
        in.get(doubleBuffer_);
        for (int flag : {interior_, outlined_, doubleBuffer_})
            if (in.ok() && flag != 0 && flag != 1)
                in.fail("frame switch %d is neither 0 nor 1", flag);
    }
}

TavFrame::TavFrame(const TavFrame& other)
    : Tav2dActor(other), thickness_(other.thickness_), background_(other.background_),
      file_(other.file_), interior_(other.interior_), outlined_(other.outlined_),
      doubleBuffer_(other.doubleBuffer_)
{
}

TavFrame::~TavFrame()
{
    // The inner window must go before the outer stage's window.
    if (stage())
        stage()->remove(this, 0);
    delete inner_;
}

void TavFrame::write(TavOStream& out) const
{
    Tav2dActor::write(out);
    out.word("TavFrame").put(thickness_).putString(background_.c_str()).newline();
    if (!file_.empty() || !interior_ || outlined_ || doubleBuffer_)
        out.word("contents").putString(file_.c_str()).put(interior_).put(outlined_)
            .put(doubleBuffer_).newline();
}

void TavFrame::file(const char* name)
{
    file_ = name ? name : "";
}

void TavFrame::show()
{
    interior_ = 1;
    shown(hasFlag(TavVisible) && stage() && stage()->isLayerVisible(layer()));
}

void TavFrame::hide()
{
    interior_ = 0;
    shown(0);
}

void TavFrame::outlined(int on)
{
    outlined_ = on != 0;
    lookChanged();
}

void TavFrame::doubleBuffer(int on)
{
    doubleBuffer_ = on != 0;
    if (inner_)
        inner_->useDoubleBuffer(doubleBuffer_);
}

Tav2dRect TavFrame::innerRect() const
{
    return Tav2dRect(rect_.x + thickness_, rect_.y + thickness_,
                     std::max(1, rect_.width - 2 * thickness_),
                     std::max(1, rect_.height - 2 * thickness_));
}

void TavFrame::setBackground(TavColor* color)
{
    if (!color)
        return;
    background_ = color->getName();
    if (inner_)
        inner_->setBackground(color);
}

void TavFrame::draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    if (!thickness_)
        return;
    const ZamGadget* g = gadget_;
    ZamRect r;
    g->boundingBox(r, t);
    if (outlined_) {
        tavkit::fillInside(director()->display(), port, g->_invertedPalette, r, clip);
        director()->display()->drawRectangle(port, g->getPalette(), r);
        return;
    }
    director()->display()->drawReliefRectangle(port, nullptr, g->getPalette(),
                                               g->_bottomShadowPalette, g->_topShadowPalette, r,
                                               (unsigned short)thickness_, clip);
}

void TavFrame::attached(TavStage* stage)
{
    const Tav2dRect r = innerRect();
    if (inner_) {
        inner_->window()->reparent(stage->window(), ZamPoint(r.x, r.y));
        inner_->moveResize(r);
    } else {
        inner_ = new TavStage(stage, r);
        if (!background_.empty())
            inner_->setBackground(director()->color(background_.c_str(), 0));
        inner_->useDoubleBuffer(doubleBuffer_);
    }
    inner_->window()->setName(innerWindowName("frame").c_str());
    if (interior_ && hasFlag(TavVisible) && stage->isLayerVisible(layer()))
        inner_->show();
}

void TavFrame::shown(int on)
{
    on = on && interior_;
    if (!inner_ || on == inner_->isShown())
        return;
    if (on)
        inner_->show();
    else
        inner_->hide();
}

void TavFrame::detached()
{
    if (!inner_)
        return;
    // Unmapped first: a mapped child of the root window is a window of
    // its own on the screen.
    inner_->window()->hide();
    inner_->window()->reparent(nullptr, ZamPoint(0, 0));
}

void TavFrame::moved()
{
    if (!inner_)
        return;
    // A window made smaller gets no exposure, and hooks draw after its size.
    inner_->moveResize(innerRect());
    inner_->drawAll(nullptr, 1);
}
