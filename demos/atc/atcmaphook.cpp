// AtcMapHook.  The bitmap always has the stage's size once adjusted, and
// a redraw copies at most the bitmap's own area, so a stage resized while
// the hook was away never reads past the bitmap.
#include "demos/atc/atcmaphook.h"

#include <tav/bitmap.h>
#include <tav/canvas.h>
#include <tav/director.h>
#include <tav/indexedset.h>
#include <tav/makeup.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/graphics/container.h>

#include <X11/Xlib.h>

#include <algorithm>

AtcMapHook::AtcMapHook(TavStage* stage, unsigned count, TavActor* const* actors)
    : set_(new TavIndexedSet(stage->director(), 0, nullptr))
{
    for (unsigned i = 0; actors && i < count; i++)
        if (!set_->add(actors[i]))
            delete actors[i];
    fitBitmap(stage);
    setBackground(stage);
}

AtcMapHook::~AtcMapHook()
{
    delete set_;
    delete bitmap_;
    if (background_)
        background_->unref();
}

void AtcMapHook::setBackground(TavStage* stage)
{
    TavDirector* director = stage->director();
    TavMakeUp* made = director->makeUp(director->defaultMakeUp(), stage->getBackground());
    made->background = stage->getBackground();
    made->ref();
    if (background_)
        background_->unref();
    background_ = made;
    adjust(stage);
}

int AtcMapHook::fitBitmap(TavStage* stage)
{
    Tav2dRect size = stage->bbox();
    int width = std::max(1, size.width), height = std::max(1, size.height);
    if (bitmap_ && bitmap_->width() == width && bitmap_->height() == height)
        return 0;
    delete bitmap_;
    Display* x = stage->director()->xDisplay();
    bitmap_ = new TavBitmap(stage->director(), width, height, DefaultDepth(x, DefaultScreen(x)));
    return 1;
}

void AtcMapHook::adjust(TavStage* stage)
{
    fitBitmap(stage);
    TavCanvas canvas(bitmap_);
    canvas.prepare(nullptr);
    canvas.rectangle(background_, Tav2dRect(0, 0, bitmap_->width(), bitmap_->height()), 1);
    set_->draw2d(bitmap_->zam(), stage->window()->getTransformer(), nullptr);
    canvas.end();
    renders_++;
}

void AtcMapHook::stageResized(TavStage* stage)
{
    if (fitBitmap(stage))
        adjust(stage);
}

// The stage's canvas is already drawing, clipped to the damaged area.
void AtcMapHook::beforeDraw(TavCanvas* canvas, const Tav2dMatrix*, const Tav2dRegion*)
{
    canvas->bitblit(background_, bitmap_, Tav2dRect(0, 0, bitmap_->width(), bitmap_->height()),
                    Tav2dPoint(0, 0));
}
