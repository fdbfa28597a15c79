// The wait is one select over the descriptors of every display and input,
// bounded by the earliest due timer.  Displays that already hold events
// answer at once; pending counts give each display its turn, so one busy
// connection cannot starve the others.
//
// Callbacks run inside the wait and may change anything, the wait itself
// included (a callback may dispatch events and so wait again).  Every walk
// therefore re-checks what it is about to touch against the live lists.
#include <zamkit/render/appcontext.h>

#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/render/timer.h>

#include <cerrno>
#include <ctime>
#include <vector>

struct ZamApplicationContext::DisplayEntry
{
    ZamDisplay* display;
    int descriptor;
    int pending;
};

struct ZamApplicationContext::InputRecord
{
    int descriptor;
    ZamInputProc input;
    void* arg;
    ZamInputProc bad;
};

// A timer's place in the schedule.  While its timer is being served the
// entry outlives the timer, so that a timer destroyed in a callback is
// noticed instead of touched.
struct ZamApplicationContext::ScheduleEntry
{
    long seconds;
    long microseconds;
    ZamTimer* timer;
    int active;
    int serving;
};

namespace {

ZamApplicationContext* context = nullptr;

struct Now
{
    long seconds;
    long microseconds;
};

// A monotonic clock, so that setting the system time moves no timer.
Now now()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return {static_cast<long>(ts.tv_sec), static_cast<long>(ts.tv_nsec / 1000)};
}

// Whether the first time is the second or earlier.
template <typename First, typename Second>
bool notLater(const First& first, const Second& second)
{
    return first.seconds < second.seconds ||
           (first.seconds == second.seconds && first.microseconds <= second.microseconds);
}

} // namespace

ZamApplicationContext* ZamGetApplicationContext()
{
    if (!context)
        context = new ZamApplicationContext;
    return context;
}

int ZamRegisterInput(int descriptor, ZamInputProc input, void* arg, ZamInputProc bad)
{
    return ZamGetApplicationContext()->addInput(descriptor, input, arg, bad);
}

void ZamUnRegisterInput(int descriptor)
{
    ZamGetApplicationContext()->removeInput(descriptor);
}

ZamApplicationContext::ZamApplicationContext()
    : highest_(0)
{
    FD_ZERO(&mask_);
}

ZamApplicationContext::~ZamApplicationContext()
{
    for (ZamLink* cell = inputs_.first(); cell; cell = cell->next)
        delete static_cast<InputRecord*>(cell->value);
    for (ZamLink* cell = displays_.first(); cell; cell = cell->next)
        delete static_cast<DisplayEntry*>(cell->value);
    if (context == this)
        context = nullptr;
}

bool ZamApplicationContext::watch(int descriptor, const char* operation)
{
    if (descriptor < 0 || descriptor >= FD_SETSIZE) {
        ZamWarning("%s: descriptor %d does not fit in the select mask of %d", operation,
                   descriptor, FD_SETSIZE);
        return false;
    }
    FD_SET(descriptor, &mask_);
    if (descriptor > highest_)
        highest_ = descriptor;
    return true;
}

int ZamApplicationContext::addDisplay(ZamDisplay* display, int descriptor)
{
    if (!watch(descriptor, "ZamApplicationContext::addDisplay"))
        return 0;
    displays_.insert(new DisplayEntry{display, descriptor, 0}, 0);
    return 1;
}

void ZamApplicationContext::removeDisplay(ZamDisplay* display)
{
    for (ZamLink* cell = displays_.first(); cell; cell = cell->next) {
        DisplayEntry* entry = static_cast<DisplayEntry*>(cell->value);
        if (entry->display == display) {
            displays_.remove(entry);
            release(entry->descriptor);
            delete entry;
            return;
        }
    }
}

int ZamApplicationContext::addInput(int descriptor, ZamInputProc input, void* arg, ZamInputProc bad)
{
    if (!watch(descriptor, "ZamRegisterInput"))
        return 0;
    inputs_.insert(new InputRecord{descriptor, input, arg, bad}, 0);
    return 1;
}

void ZamApplicationContext::removeInput(int descriptor)
{
    for (ZamLink* cell = inputs_.first(); cell; cell = cell->next) {
        InputRecord* record = static_cast<InputRecord*>(cell->value);
        if (record->descriptor == descriptor) {
            inputs_.remove(record);
            release(descriptor);
            delete record;
            return;
        }
    }
}

// Two displays may share one connection (a second toolkit layer on the
// same server): a descriptor leaves the mask only with its last user.
void ZamApplicationContext::release(int descriptor)
{
    for (ZamLink* cell = displays_.first(); cell; cell = cell->next)
        if (static_cast<DisplayEntry*>(cell->value)->descriptor == descriptor)
            return;
    for (ZamLink* cell = inputs_.first(); cell; cell = cell->next)
        if (static_cast<InputRecord*>(cell->value)->descriptor == descriptor)
            return;
    FD_CLR(descriptor, &mask_);
}

int ZamApplicationContext::hasSomethingToWaitFor() const
{
    return !displays_.isEmpty() || !inputs_.isEmpty() || !timers_.isEmpty();
}

void ZamApplicationContext::schedule(ScheduleEntry*& entry, ZamTimer* timer, int period)
{
    Now time = now();
    if (!entry)
        entry = new ScheduleEntry{0, 0, timer, 0, 0};
    if (!timers_.find(entry))
        timers_.insert(entry, 0);
    long microseconds = time.microseconds + (period % 1000) * 1000L;
    entry->seconds = time.seconds + period / 1000 + microseconds / 1000000;
    entry->microseconds = microseconds % 1000000;
    entry->active = 1;
}

void ZamApplicationContext::disarm(ScheduleEntry* entry)
{
    timers_.remove(entry);
    entry->active = 0;
}

int ZamApplicationContext::isActive(const ScheduleEntry* entry) const
{
    return entry->active > 0;
}

void ZamApplicationContext::retire(ScheduleEntry* entry)
{
    timers_.remove(entry);
    entry->timer = nullptr;
    entry->active = 0;
    if (entry->serving == 0)
        delete entry;
}

ZamDisplay* ZamApplicationContext::waitForSomething()
{
    if (!hasSomethingToWaitFor()) {
        ZamWarning("ZamApplicationContext::waitForSomething: no display");
        return nullptr;
    }

    DisplayEntry* best = nullptr;
    for (ZamLink* cell = displays_.first(); cell; cell = cell->next) {
        DisplayEntry* entry = static_cast<DisplayEntry*>(cell->value);
        int queued = XPending(entry->display->getXDisplay());
        if (queued > 0) {
            entry->pending += queued;
            if (!best || entry->pending > best->pending)
                best = entry;
        }
    }

    fd_set ready = mask_;
    bool hadTimers = !timers_.isEmpty();
    timeval timeout = {0, 0};
    timeval* limit = &timeout;
    if (!best && !hadTimers) {
        limit = nullptr;
    } else if (!best) {
        const ScheduleEntry* earliest = nullptr;
        for (ZamLink* cell = timers_.first(); cell; cell = cell->next) {
            const ScheduleEntry* entry = static_cast<const ScheduleEntry*>(cell->value);
            if (!earliest || notLater(*entry, *earliest))
                earliest = entry;
        }
        Now time = now();
        if (!notLater(*earliest, time)) {
            long seconds = earliest->seconds - time.seconds;
            long microseconds = earliest->microseconds - time.microseconds;
            if (microseconds < 0) {
                seconds--;
                microseconds += 1000000;
            }
            timeout.tv_sec = seconds;
            timeout.tv_usec = microseconds;
        }
    }

    int count = select(highest_ + 1, &ready, nullptr, nullptr, limit);
    int failure = errno;

    if (hadTimers)
        serveTimers();
    if (count < 0 && failure == EBADF)
        dropBadInputs();
    if (count > 0) {
        int served = serveInputs(ready);
        for (ZamLink* cell = displays_.first(); cell && served < count; cell = cell->next) {
            DisplayEntry* entry = static_cast<DisplayEntry*>(cell->value);
            if (!FD_ISSET(entry->descriptor, &ready))
                continue;
            entry->pending++;
            if (!best || entry->pending > best->pending)
                best = entry;
            served++;
        }
    }

    // A callback may have closed the display chosen before the wait.
    if (best && !displays_.find(best))
        best = nullptr;
    if (!best)
        return nullptr;
    best->pending = 0;
    return best->display;
}

long ZamApplicationContext::nextTimerDelay() const
{
    const ScheduleEntry* earliest = nullptr;
    for (ZamLink* cell = timers_.first(); cell; cell = cell->next) {
        const ScheduleEntry* entry = static_cast<const ScheduleEntry*>(cell->value);
        if (!earliest || notLater(*entry, *earliest))
            earliest = entry;
    }
    if (!earliest)
        return -1;
    Now time = now();
    if (notLater(*earliest, time))
        return 0;
    return (earliest->seconds - time.seconds) * 1000 +
           (earliest->microseconds - time.microseconds + 999) / 1000;
}

void ZamApplicationContext::serveDueTimers()
{
    if (!timers_.isEmpty())
        serveTimers();
}

// Serves every due timer in list order.  A timer that is still running and
// periodic after its call is armed again one period from now, at the head
// of the list, so the walk never meets it twice.
void ZamApplicationContext::serveTimers()
{
    Now time = now();
    ZamLink* cell = timers_.first();
    while (cell) {
        ScheduleEntry* entry = static_cast<ScheduleEntry*>(cell->value);
        void* next = cell->next ? cell->next->value : nullptr;
        if (notLater(*entry, time)) {
            timers_.remove(entry);
            entry->serving++;
            entry->timer->doIt();
            entry->serving--;
            if (!entry->timer) {
                if (entry->serving == 0)
                    delete entry;
            } else if (entry->active && !entry->timer->isOneShot()) {
                entry->timer->run();
            } else if (!timers_.find(entry)) {
                // A one-shot timer its callback did not arm again is stopped.
                entry->active = 0;
            }
        }
        cell = next ? timers_.find(next) : nullptr;
    }
}

// select failed on a closed descriptor: find the inputs that are no longer
// open, tell their owners and drop them.
void ZamApplicationContext::dropBadInputs()
{
    std::vector<int> bad;
    for (ZamLink* cell = inputs_.first(); cell; cell = cell->next) {
        int descriptor = static_cast<InputRecord*>(cell->value)->descriptor;
        fd_set one;
        FD_ZERO(&one);
        FD_SET(descriptor, &one);
        timeval none = {0, 0};
        if (select(descriptor + 1, &one, nullptr, nullptr, &none) < 0 && errno == EBADF)
            bad.push_back(descriptor);
    }
    for (int descriptor : bad) {
        for (ZamLink* cell = inputs_.first(); cell; cell = cell->next) {
            InputRecord* record = static_cast<InputRecord*>(cell->value);
            if (record->descriptor != descriptor)
                continue;
            if (record->bad)
                record->bad(descriptor, record->arg);
            removeInput(descriptor);
            break;
        }
    }
}

// Calls the inputs whose descriptors are ready, in list order, and answers
// how many were called.
int ZamApplicationContext::serveInputs(const fd_set& ready)
{
    std::vector<InputRecord*> due;
    for (ZamLink* cell = inputs_.first(); cell; cell = cell->next) {
        InputRecord* record = static_cast<InputRecord*>(cell->value);
        if (FD_ISSET(record->descriptor, &ready))
            due.push_back(record);
    }
    int served = 0;
    for (InputRecord* record : due) {
        if (!inputs_.find(record))
            continue;
        record->input(record->descriptor, record->arg);
        served++;
    }
    return served;
}
