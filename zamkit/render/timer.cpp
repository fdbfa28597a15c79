/*
 * Holds a timer's period and callback and leaves arming, stopping and the running test to the
 * application context, through an entry that is null at least until the first run.
 */
#include <zamkit/render/timer.h>

ZamTimer::ZamTimer(ZamDisplay* display, int seconds, int milliseconds, Callback callback, void* arg)
    : display_(display), entry_(nullptr), arg_(arg), period_(seconds * 1000 + milliseconds),
      callback_(callback), oneShot_(0)
{
}

ZamTimer::~ZamTimer()
{
    if (entry_)
        ZamGetApplicationContext()->retire(entry_);
}

void ZamTimer::doIt()
{
    if (callback_)
        callback_(this, arg_);
}

void ZamTimer::run()
{
    // A negative period stops the timer just as 0 does.
    if (period_ <= 0) {
        suspend();
        return;
    }
    ZamGetApplicationContext()->schedule(entry_, this, period_);
}

void ZamTimer::run(int seconds, int milliseconds)
{
    // The new period also holds for later plain runs: 1 and 500 give 1500.
    period_ = seconds * 1000 + milliseconds;
    run();
}

void ZamTimer::suspend()
{
    if (!entry_)
        return;
    ZamGetApplicationContext()->disarm(entry_);
}

int ZamTimer::isRunning() const
{
    return entry_ && ZamGetApplicationContext()->isActive(entry_);
}

void ZamTimer::setProc(Callback callback, void* arg)
{
    callback_ = callback;
    arg_ = arg;
}
