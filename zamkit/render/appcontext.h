// ZamApplicationContext: the one waiting point of a toolkit program.  It
// knows every display connection, every other input descriptor the program
// registered and every running timer; waitForSomething blocks until one of
// them needs attention, serves due timers and ready inputs itself, and
// answers the display that should deliver the next X event.
#ifndef ZAMKIT_RENDER_APPCONTEXT_H
#define ZAMKIT_RENDER_APPCONTEXT_H

#include <zamkit/base/list.h>

#include <sys/select.h>

class ZamDisplay;
class ZamTimer;

using ZamInputProc = void (*)(int descriptor, void* arg);

class ZamApplicationContext
{
public:
    ZamApplicationContext();
    ~ZamApplicationContext();
    ZamApplicationContext(const ZamApplicationContext&) = delete;
    ZamApplicationContext& operator=(const ZamApplicationContext&) = delete;

    // Displays are waited on through their connection's descriptor.  A
    // descriptor that does not fit the select mask is refused with a warning.
    int addDisplay(ZamDisplay* display, int descriptor);
    void removeDisplay(ZamDisplay* display);

    // The input procedure runs when the descriptor is readable; the bad one
    // (which may be null) when the descriptor turns out to be closed, after
    // which the input is dropped.  Answers 0, with a warning, for a
    // descriptor that does not fit the select mask.
    int addInput(int descriptor, ZamInputProc input, void* arg, ZamInputProc bad);
    void removeInput(int descriptor);

    // Waits for an X event, a due timer or a ready input, serving timers and
    // inputs inside the wait.  Answers the display with events to deliver,
    // or null.  Without any display it waits on timers and inputs alone;
    // with nothing at all to wait for it warns and answers null at once.
    ZamDisplay* waitForSomething();
    // 1 when there is a display, an input or a running timer to wait for.
    int hasSomethingToWaitFor() const;
    // For a loop of another toolkit that waits itself: the milliseconds
    // until the earliest timer is due (0 when one is, -1 when none runs),
    // and serving the timers that are due.
    long nextTimerDelay() const;
    void serveDueTimers();

private:
    struct DisplayEntry;
    struct InputRecord;

    // The schedule, as ZamTimer uses it.
    friend class ZamTimer;
    struct ScheduleEntry;
    // Arms the timer period milliseconds from now, making its entry first.
    void schedule(ScheduleEntry*& entry, ZamTimer* timer, int period);
    void disarm(ScheduleEntry* entry);
    int isActive(const ScheduleEntry* entry) const;
    // Drops the entry of a destroyed timer, or leaves it to the wait that is
    // serving it.
    void retire(ScheduleEntry* entry);

    // Adds the descriptor to the select mask; false, with a warning naming
    // the operation, when it does not fit there.
    bool watch(int descriptor, const char* operation);
    void release(int descriptor);
    void serveTimers();
    void dropBadInputs();
    int serveInputs(const fd_set& ready);

    ZamList timers_;
    ZamList displays_;
    ZamList inputs_;
    fd_set mask_;
    int highest_;
};

// The process's context, made on first use.
ZamApplicationContext* ZamGetApplicationContext();

int ZamRegisterInput(int descriptor, ZamInputProc input, void* arg, ZamInputProc bad);
void ZamUnRegisterInput(int descriptor);

#endif
