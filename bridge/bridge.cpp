// The joint loop takes each event from the GUI toolkit's wait, which serves
// the GUI toolkit's own timers and inputs meanwhile, and hands it to both
// toolkits in turn.  The 3D toolkit has no descriptor of its own to wake that
// wait, so a one-shot GUI timer stands in for it: after every event and
// every time it fires, it is armed for the 3D toolkit's next due timer, or
// for a short tick while the 3D toolkit reports idle work (spinning), and
// stopped when neither is pending.
#include <bridge/bridge.h>

#include <tav/director.h>

#include <zamkit/base/display.h>
#include <zamkit/render/mainloop.h>
#include <zamkit/render/timer.h>
#include <zamkit/render/view.h>

#include <X11/Xlib.h>

#include <algorithm>

namespace {

// Milliseconds between two rounds of idle work, about one frame.
constexpr long idleTick = 10;

class ToolkitWaker : public ZamTimer
{
public:
    ToolkitWaker() : ZamTimer(nullptr, 0, 0, nullptr, nullptr) { setOneShot(1); }

    void doIt() override { serve(); }

    // Runs what is due in the 3D toolkit and arms for what comes next.
    void serve()
    {
        TavDispatchToTimers();
        int busy = TavDispatchToDirector();
        if (std::vector<TavDirector*>* all = TavGetAllDirectors())
            for (TavDirector* director : *all)
                if (director->xDisplay())
                    XFlush(director->xDisplay());
        long wait = busy ? idleTick : TavNextTimerDelay();
        if (wait < 0)
            suspend();
        else
            run(0, int(std::max(1L, wait)));
    }
};

} // namespace

void TavZamPlay()
{
    static ToolkitWaker waker;
    waker.serve();
    for (;;) {
        XEvent event;
        if (!ZamNextEvent(&event))
            ZamExit(1);
        ZamDispatchEvent(&event);
        TavDispatchEvent(&event);
        waker.serve();
    }
}

TavDirector* TavDirectorFromDisplay(ZamDisplay* display)
{
    std::vector<TavDirector*>* all = TavGetAllDirectors();
    if (!all || !display)
        return nullptr;
    for (TavDirector* director : *all)
        if (director->xDisplay() == display->getXDisplay())
            return director;
    return nullptr;
}

ZamDisplay* TavDisplayFromDirector(TavDirector*)
{
    return nullptr;
}

void FixedSizeAndTransient(ZamAbstractView* view, unsigned width, unsigned height,
                           ZamAbstractView* owner)
{
    auto* top = dynamic_cast<ZamView*>(view);
    if (!top)
        return;
    top->setMinimumSize(width, height);
    top->setMaximumSize(width, height);
    top->setTransientFor(owner->getSystemView());
}
