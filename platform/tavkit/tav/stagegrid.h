// TavStageGrid: dots drawn under a stage's actors at the crossings of a
// grid, as a hook the stage runs before it draws them.  The grid starts at
// the origin and has a step across and down; a square dot of pointSize
// pixels, filled as the canvas fills (the make-up's background, else its
// foreground), marks every xEvery-th crossing across and every yEvery-th
// down, so a fine grid can show coarsely.
#ifndef TAV_STAGEGRID_H
#define TAV_STAGEGRID_H

#include <tav/stage.h>

class TavMakeUp;

class TavStageGrid : public TavStageHook
{
public:
    // Steps and counts below 1 count as 1.  The grid holds a reference on
    // the make-up while it lives.
    TavStageGrid(TavMakeUp* makeUp, const Tav2dPoint& origin, int xStep, int yStep, int xEvery,
                 int yEvery, int pointSize, int visible);
    ~TavStageGrid() override;
    TavStageGrid(const TavStageGrid&) = delete;
    TavStageGrid& operator=(const TavStageGrid&) = delete;

    void show(int on) { visible_ = on != 0; }
    int isVisible() const { return visible_; }
    void beforeDraw(TavCanvas* canvas, const Tav2dMatrix*, const Tav2dRegion*) override;

private:
    TavMakeUp* makeUp_;
    Tav2dPoint origin_;
    int xStep_, yStep_, xEvery_, yEvery_, pointSize_;
    bool visible_;
};

#endif
