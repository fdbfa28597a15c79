// The info panel of the air-traffic demonstration: a window read from
// "atcdata.tav" whose ten toggles switch the display features of the
// simulation, on two pages that the "folder" toggle flips.
#ifndef DEMOS_ATC_ATCINFOPANEL_H
#define DEMOS_ATC_ATCINFOPANEL_H

#include "demos/atc/atccallback.h"

#include <tav/stage.h>

#include <memory>
#include <vector>

class AtcSimulator;

// The names of the panel's toggles, in the order they are bound.
constexpr unsigned atcToggleCount = 10;
extern const char* const atcToggleNames[atcToggleCount];

// The info window; it owns the callbacks of its toggles.
class AtcInfoPanel : public TavStage
{
public:
    AtcInfoPanel(TavDirector* director, const Tav2dRect& rect, const char* title)
        : TavStage(director, rect, title, 0, 0)
    {
    }
    void bind(TavActor* toggle, AtcCallbackFunction function, void* data);

private:
    std::vector<std::unique_ptr<AtcCallback>> callbacks_;
};

// The info window, not yet shown, with its toggles bound to the
// simulator; null (and no window) when the panel file is missing or has
// no "label" toggle.  A missing other toggle is reported and left out.
AtcInfoPanel* atcCreateInfoPanel(TavDirector* director, AtcSimulator* simulator);

// Every window's quit handler: exits with status 0.
void atcQuit(TavView* view, void* data);

#endif
