// ZamTimer: a periodic or one-shot timer served by the application
// context's wait.  Gadgets subclass it for blinking cursors, repeating
// buttons, tool tips and delayed mapping; a subclass overrides doIt and may
// make itself one-shot.  A late periodic timer runs once, then waits a full
// period: calls never pile up.  Destroying a timer inside any callback,
// its own included, is safe.
#ifndef ZAMKIT_RENDER_TIMER_H
#define ZAMKIT_RENDER_TIMER_H

#include <zamkit/render/appcontext.h>

class ZamTimer
{
public:
    using Callback = void (*)(ZamTimer* timer, void* arg);

    // Period = seconds * 1000 + milliseconds; the timer does not run yet.
    ZamTimer(ZamDisplay* display, int seconds, int milliseconds, Callback callback, void* arg);
    virtual ~ZamTimer();
    ZamTimer(const ZamTimer&) = delete;
    ZamTimer& operator=(const ZamTimer&) = delete;

    // Calls the callback, when there is one, with the timer and its argument.
    virtual void doIt();

    // Arms the timer one period from now; a period of 0 stops it instead.
    void run();
    void run(int seconds, int milliseconds);
    void suspend();
    int isRunning() const;

    void setProc(Callback callback, void* arg);
    ZamDisplay* getDisplay() const { return display_; }
    void* getArg() const { return arg_; }
    int getPeriod() const { return period_; }
    int isOneShot() const { return oneShot_; }

protected:
    void setPeriod(int milliseconds) { period_ = milliseconds; }
    // A one-shot timer fires once for each run.
    void setOneShot(int oneShot) { oneShot_ = oneShot; }

private:
    ZamDisplay* display_;
    ZamApplicationContext::ScheduleEntry* entry_;
    void* arg_;
    int period_;
    Callback callback_;
    int oneShot_;
};

#endif
