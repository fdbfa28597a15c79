// TavStageGrid.  The dots are drawn from the first crossing at or left of
// and above the canvas's corner, so that a grid whose origin lies inside
// the stage still covers all of it.
#include <tav/canvas.h>
#include <tav/makeup.h>
#include <tav/stagegrid.h>

#include <algorithm>

TavStageGrid::TavStageGrid(TavMakeUp* makeUp, const Tav2dPoint& origin, int xStep, int yStep,
                           int xEvery, int yEvery, int pointSize, int visible)
    : makeUp_(makeUp), origin_(origin), xStep_(std::max(1, xStep)), yStep_(std::max(1, yStep)),
      xEvery_(std::max(1, xEvery)), yEvery_(std::max(1, yEvery)),
      pointSize_(std::max(1, pointSize)), visible_(visible != 0)
{
    if (makeUp_)
        makeUp_->ref();
}

TavStageGrid::~TavStageGrid()
{
    if (makeUp_)
        makeUp_->unref();
}

void TavStageGrid::beforeDraw(TavCanvas* canvas, const Tav2dMatrix*, const Tav2dRegion*)
{
    if (!visible_ || !canvas)
        return;
    const int dx = xStep_ * xEvery_, dy = yStep_ * yEvery_;
    auto first = [](int origin, int step) { return origin - ((origin % step) + step) % step; };
    const int width = canvas->width(), height = canvas->height();
    const int half = (pointSize_ - 1) / 2;
    for (int y = first(origin_.y, dy); y < height; y += dy)
        for (int x = first(origin_.x, dx); x < width; x += dx)
            canvas->rectangle(makeUp_, Tav2dRect(x - half, y - half, pointSize_, pointSize_), 1);
}
