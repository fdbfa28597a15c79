// AtcTimer: the simulator's clock.  Each expiry moves every track and
// aircraft one step, redraws both windows and arms the timer again with
// the period it was started with; a simulation without tracks stops.
#ifndef DEMOS_ATC_ATCTIMER_H
#define DEMOS_ATC_ATCTIMER_H

#include <tav/director.h>

class AtcSimulator;

class AtcTimer : public TavTimer
{
public:
    explicit AtcTimer(AtcSimulator* simulator) : simulator_(simulator) {}
    // Arms the timer and keeps the period for the next steps.
    void run(int seconds, int milliseconds);
    void activate() override;
    int period() const { return period_; }

private:
    AtcSimulator* simulator_;
    int period_ = 0;
};

#endif
