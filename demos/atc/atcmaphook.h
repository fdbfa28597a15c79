// AtcMapHook: the still drawing of the radar map, kept off its stage.  The
// hook takes the map's actors into an indexed set, renders them once into
// a bitmap of the stage's size on the stage's background, and copies the
// bitmap under the stage's own actors at every redraw, so that the moving
// tracks never make the map draw again.  Installing the hook shows the
// map; removing it leaves the bare background.
#ifndef DEMOS_ATC_ATCMAPHOOK_H
#define DEMOS_ATC_ATCMAPHOOK_H

#include <tav/stage.h>

class TavIndexedSet;
class TavMakeUp;

class AtcMapHook : public TavStageHook
{
public:
    // Takes the actors, which must stand on no stage.
    AtcMapHook(TavStage* stage, unsigned count, TavActor* const* actors);
    ~AtcMapHook() override;
    AtcMapHook(const AtcMapHook&) = delete;
    AtcMapHook& operator=(const AtcMapHook&) = delete;

    // Takes the stage's background colour and renders again.
    void setBackground(TavStage* stage);
    // Renders the map into the bitmap with the stage's transformer, first
    // making the bitmap again when the stage's size differs from it.
    void adjust(TavStage* stage);

    void beforeDraw(TavCanvas* canvas, const Tav2dMatrix*, const Tav2dRegion*) override;
    void transformer(TavStage* stage) override { adjust(stage); }
    // A new size makes a new bitmap; the same size changes nothing.
    void stageResized(TavStage* stage) override;

    TavIndexedSet* mapSet() const { return set_; }
    TavBitmap* bitmap() const { return bitmap_; }
    // How many times the map was rendered.
    unsigned renders() const { return renders_; }

private:
    // 1 when the bitmap was made again.
    int fitBitmap(TavStage* stage);

    TavIndexedSet* set_;
    TavBitmap* bitmap_ = nullptr;
    TavMakeUp* background_ = nullptr;
    unsigned renders_ = 0;
};

#endif
