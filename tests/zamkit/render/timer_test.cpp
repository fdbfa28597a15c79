// GoogleTest comes before the toolkit: Xlib defines None as a macro.
#include "zamkit/zamtest.h"

#include <gtest/gtest.h>

#include <zamkit/base/display.h>
#include <zamkit/render/appcontext.h>
#include <zamkit/render/timer.h>

#include "waiting.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace timer_test {

namespace {

using Clock = std::chrono::steady_clock;

// Records each call under the timer's name.
struct Log
{
    // The timers keep a pointer to their log, so every test declares the log first and it outlives
    // them.
    std::vector<std::string> calls;
};

// Replaces the timer's callback with one that logs a name and then runs an optional action, so
// that a test can stop or delete timers from inside a call.
class NamedTimer : public ZamTimer
{
public:
    NamedTimer(Log* log, std::string name, int milliseconds, bool oneShot = false)
        : ZamTimer(nullptr, 0, milliseconds, nullptr, nullptr), log_(log), name_(std::move(name))
    {
        setOneShot(oneShot);
    }
    void doIt() override
    {
        // The name is logged before the action runs, because the action may delete this timer. For
        // the same reason nothing here touches a member afterwards.
        log_->calls.push_back(name_);
        if (action)
            action(this);
    }

    // A plain function pointer accepts only lambdas without captures, so an action finds the timer
    // it works on through victim.
    void (*action)(NamedTimer*) = nullptr;
    ZamTimer* victim = nullptr;

private:
    Log* log_;
    std::string name_;
};

void waitOnce()
{
    // One wait can serve several timers that are due, which the tests below rely on.
    ZamGetApplicationContext()->waitForSomething();
}

// Lets the armed timers all become due before the next wait.
void dueAfter(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

TEST(Timer, PeriodicAndOneShotTimersUnderTheLoop)
{
    ZAM_REQUIRE_DISPLAY();
    ZamDisplay display("zamtest", nullptr, 0, nullptr);
    ASSERT_NE(display.getXDisplay(), nullptr);
    Log log;
    NamedTimer periodic(&log, "periodic", 100);
    NamedTimer once(&log, "once", 250, true);
    int periodicCalls = 0, onceCalls = 0;
    // The counters are reset and rebuilt from the whole log, so calling this after every wait
    // counts nothing twice.
    auto count = [&] {
        periodicCalls = onceCalls = 0;
        for (const std::string& call : log.calls)
            (call == "periodic" ? periodicCalls : onceCalls)++;
    };
    // The clock is read before the timers are armed, so the measured time cannot be shorter than
    // the time they ran.
    const Clock::time_point start = Clock::now();
    periodic.run();
    once.run();
    // A busy machine can only make a timer late, never early: the loop
    // runs until the periodic one has come round ten times, and by then
    // it cannot have come more often than its period allows.
    ASSERT_TRUE(waiting::Until([&] {
        ZamGetApplicationContext()->waitForSomething();
        count();
        return periodicCalls >= 10;
    }, std::chrono::milliseconds(0)));
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    // After 1040 ms, for example, at most 1040 / 100 + 1 = 11 calls are accepted.
    EXPECT_LE(periodicCalls, elapsed / 100 + 1);
    EXPECT_EQ(onceCalls, 1);
    EXPECT_TRUE(periodic.isRunning());
    EXPECT_FALSE(once.isRunning());
}

TEST(Timer, ZeroPeriodNeverRuns)
{
    Log log;
    NamedTimer timer(&log, "zero", 0);
    // With a period of 0 the call leaves the timer unarmed. The second argument of run sets a new
    // period: 10 arms the timer, and a later 0 stops it again.
    timer.run();
    EXPECT_FALSE(timer.isRunning());
    timer.run(0, 10);
    EXPECT_TRUE(timer.isRunning());
    EXPECT_EQ(timer.getPeriod(), 10);
    timer.run(0, 0);
    EXPECT_FALSE(timer.isRunning());
    // The application context is shared by these tests, so a timer left in it could disturb the
    // next one.
    EXPECT_EQ(ZamGetApplicationContext()->hasSomethingToWaitFor(), 0);
}

TEST(Timer, TimersDueTogetherRunInOneWaitLastArmedFirst)
{
    Log log;
    NamedTimer first(&log, "first", 10, true);
    NamedTimer second(&log, "second", 10, true);
    first.run();
    second.run();
    // Sleeping outside the loop runs no callback, so both timers are overdue when the single wait
    // begins.
    dueAfter(20);
    waitOnce();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"second", "first"}));
}

TEST(Timer, OneShotRunsOncePerArming)
{
    Log log;
    NamedTimer once(&log, "once", 10, true);
    // The guard ends the loop at a known point. If the first timer repeated every 10 ms, a second
    // "once" would be logged before "guard".
    NamedTimer guard(&log, "guard", 60, true);
    once.run();
    guard.run();
    while (log.calls.size() < 2)
        waitOnce();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"once", "guard"}));
    EXPECT_FALSE(once.isRunning());
    once.run();
    waitOnce();
    EXPECT_EQ(log.calls.back(), "once");
}

TEST(Timer, LateTimerRunsOnceAndWaitsAFullPeriod)
{
    Log log;
    NamedTimer slow(&log, "slow", 10);
    // The callback is busy for 35 ms, more than three periods of 10 ms. The missed periods must
    // not be made up by extra calls.
    slow.action = [](NamedTimer*) {
        Clock::time_point end = Clock::now() + std::chrono::milliseconds(35);
        while (Clock::now() < end) {
        }
    };
    slow.run();
    waitOnce();
    ASSERT_EQ(log.calls.size(), 1u);
    // The call took longer than the period, yet the next wait serves it at
    // most once.
    waitOnce();
    EXPECT_EQ(log.calls.size(), 2u);
    // The timer is periodic and would stay armed, so it is stopped here.
    slow.suspend();
}

TEST(Timer, TimerDeletedInItsOwnCallbackIsSafe)
{
    Log log;
    // The timer is periodic and allocated with new, because its own callback frees it. The later
    // timer is served first, so the deletion happens within a wait that has already run another
    // callback.
    NamedTimer* doomed = new NamedTimer(&log, "doomed", 10);
    doomed->action = [](NamedTimer* self) { delete self; };
    NamedTimer other(&log, "other", 10, true);
    doomed->run();
    other.run();
    dueAfter(20);
    waitOnce();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"other", "doomed"}));
    EXPECT_EQ(ZamGetApplicationContext()->hasSomethingToWaitFor(), 0);
}

TEST(Timer, CallbackThatStopsTheNextTimerEndsTheWalk)
{
    using Action = void (*)(NamedTimer*);
    Action suspendNext = [](NamedTimer* self) { self->victim->suspend(); };
    Action destroyNext = [](NamedTimer* self) { delete self->victim; };
    // The timers are served in the order head, next, last. The action of head removes next, the
    // one the walk would visit after it.
    for (Action action : {suspendNext, destroyNext}) {
        Log log;
        NamedTimer last(&log, "last", 10, true);
        NamedTimer* next = new NamedTimer(&log, "next", 10, true);
        NamedTimer head(&log, "head", 10, true);
        last.run();
        next->run();
        head.run();
        head.victim = next;
        head.action = action;
        dueAfter(20);
        waitOnce();
        EXPECT_EQ(log.calls, std::vector<std::string>{"head"});
        // Although it is overdue, this timer was not reached in this wait and stays armed for a
        // later one.
        EXPECT_TRUE(last.isRunning());
        // Only the suspending action leaves next alive, so the test frees it in that case; the
        // other action has already deleted it.
        if (action == suspendNext) {
            EXPECT_FALSE(next->isRunning());
            delete next;
        }
    }
    // The last timer was still armed at the end of both rounds, so this also shows that destroying
    // a timer takes it out of the context.
    EXPECT_EQ(ZamGetApplicationContext()->hasSomethingToWaitFor(), 0);
}

} // namespace

}  // namespace timer_test
