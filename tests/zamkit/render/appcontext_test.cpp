// GoogleTest comes before the toolkit: Xlib defines None as a macro.
#include "zamkit/zamtest.h"

#include <gtest/gtest.h>

#include <zamkit/base/display.h>
#include <zamkit/render/appcontext.h>
#include <zamkit/render/timer.h>

#include <X11/Xlib.h>

#include <memory>
#include <unistd.h>
#include <vector>

namespace appcontext_test {

namespace {

// Both callbacks get a pointer to this through their void argument and append to it. Comparing
// whole vectors then checks the descriptor and the number of calls at once.
struct Calls
{
    std::vector<int> input;
    std::vector<int> bad;
};

// Reading takes the byte out of the pipe; select reports a descriptor as ready for as long as data
// is left in it. A failed read adds -1 behind the descriptor, so that a comparison with the
// descriptor alone fails.
void onInput(int descriptor, void* arg)
{
    static_cast<Calls*>(arg)->input.push_back(descriptor);
    char buffer[64];
    if (read(descriptor, buffer, sizeof buffer) < 0)
        static_cast<Calls*>(arg)->input.push_back(-1);
}

void onBad(int descriptor, void* arg)
{
    static_cast<Calls*>(arg)->bad.push_back(descriptor);
}

// Owns both ends of a pipe. The value -1 marks an end that is closed or was never opened, so
// closeEnd can be called twice without closing a number the system has meanwhile given to
// something else.
class Pipe
{
public:
    Pipe()
    {
        if (pipe(ends_) != 0)
            ends_[0] = ends_[1] = -1;
    }
    ~Pipe()
    {
        closeEnd(0);
        closeEnd(1);
    }
    int reader() const { return ends_[0]; }
    // Sends the first byte of the text, however long it is. The global write needs its qualifier
    // because this member hides it.
    void write(const char* text) { EXPECT_GT(::write(ends_[1], text, 1), 0); }
    void closeEnd(int end)
    {
        if (ends_[end] >= 0)
            close(ends_[end]);
        ends_[end] = -1;
    }

private:
    int ends_[2];
};

TEST(ApplicationContext, ReadyInputIsServedInsideTheWait)
{
    Pipe pipe;
    Calls calls;
    ASSERT_EQ(ZamRegisterInput(pipe.reader(), onInput, &calls, onBad), 1);
    pipe.write("x");
    // Null says that no display has an event; the input callback has already run inside the call.
    EXPECT_EQ(ZamGetApplicationContext()->waitForSomething(), nullptr);
    EXPECT_EQ(calls.input, std::vector<int>{pipe.reader()});
    // The shared context still holds the address of calls and the descriptor, and both end with
    // this function, so the entry has to go first.
    ZamUnRegisterInput(pipe.reader());
    EXPECT_EQ(ZamGetApplicationContext()->hasSomethingToWaitFor(), 0);
}

TEST(ApplicationContext, ClosedDescriptorIsReportedOnceAndDropped)
{
    auto pipe = std::make_unique<Pipe>();
    // The number is kept because the Pipe is gone by the time the result is compared.
    int reader = pipe->reader();
    Calls calls;
    ZamRegisterInput(reader, onInput, &calls, onBad);
    pipe.reset();

    // A timer bounds the second wait, once the input is gone.
    ZamTimer guard(nullptr, 0, 20, nullptr, nullptr);
    guard.run();
    ZamGetApplicationContext()->waitForSomething();
    // If the first wait had left the entry in place, this one would report the descriptor again
    // and bad would hold it twice.
    ZamGetApplicationContext()->waitForSomething();
    EXPECT_EQ(calls.bad, std::vector<int>{reader});
    EXPECT_TRUE(calls.input.empty());
}

TEST(ApplicationContext, DescriptorOutsideTheMaskIsRefused)
{
    zamtest::Messages messages;
    Calls calls;
    // An fd_set has room for descriptors 0 to FD_SETSIZE - 1, so this is the first number that
    // does not fit; -1 is the nearest one below the range.
    EXPECT_EQ(ZamRegisterInput(FD_SETSIZE, onInput, &calls, onBad), 0);
    EXPECT_EQ(ZamRegisterInput(-1, onInput, &calls, onBad), 0);
    ASSERT_EQ(messages.warnings.size(), 2u);
    EXPECT_EQ(messages.warnings[0], "ZamRegisterInput: descriptor " + std::to_string(FD_SETSIZE) +
                                        " does not fit in the select mask of " +
                                        std::to_string(FD_SETSIZE));
    EXPECT_EQ(ZamGetApplicationContext()->hasSomethingToWaitFor(), 0);
}

TEST(ApplicationContext, NothingToWaitForWarnsAndReturns)
{
    zamtest::Messages messages;
    // A context of its own instead of the shared one, with no input or timer registered on it by
    // this test.
    ZamApplicationContext context;
    EXPECT_EQ(context.waitForSomething(), nullptr);
    EXPECT_EQ(messages.warnings,
              std::vector<std::string>{"ZamApplicationContext::waitForSomething: no display"});
}

TEST(ApplicationContext, WithoutDisplayItWaitsForTimers)
{
    zamtest::Messages messages;
    int fired = 0;
    ZamTimer timer(nullptr, 0, 30, [](ZamTimer*, void* arg) { ++*static_cast<int*>(arg); }, &fired);
    timer.run();
    // One wait is enough: it sleeps until the timer is due instead of
    // returning at once.
    EXPECT_EQ(ZamGetApplicationContext()->waitForSomething(), nullptr);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(messages.warnings.empty());
}

// Queues events on a window of the display by sending them to itself.
void queueEvents(ZamDisplay& display, Window window, int count)
{
    for (int i = 0; i < count; i++) {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.format = 32;
        event.xclient.message_type = XInternAtom(display.getXDisplay(), "ZAMTEST", False);
        // With an empty event mask the server sends the event to the client that created the
        // window, whatever that window has selected.
        XSendEvent(display.getXDisplay(), window, False, NoEventMask, &event);
    }
    // After the round trip the events have reached this connection; False keeps them in the queue
    // instead of discarding them.
    XSync(display.getXDisplay(), False);
}

TEST(ApplicationContext, PendingCountsGiveEveryDisplayItsTurn)
{
    ZAM_REQUIRE_DISPLAY();
    auto a = std::make_unique<ZamDisplay>("zamtest", nullptr, 0, nullptr);
    auto b = std::make_unique<ZamDisplay>("zamtest", nullptr, 0, nullptr);
    ASSERT_NE(a->getXDisplay(), nullptr);
    ASSERT_NE(b->getXDisplay(), nullptr);
    Window wa = XCreateSimpleWindow(a->getXDisplay(), a->getRootWindow(), 0, 0, 10, 10, 0, 0, 0);
    Window wb = XCreateSimpleWindow(b->getXDisplay(), b->getRootWindow(), 0, 0, 10, 10, 0, 0, 0);
    // b was added last, so a is second in the list: start b's count lower.
    queueEvents(*b, wb, 5);
    queueEvents(*a, wa, 2);

    std::vector<ZamDisplay*> order;
    for (int i = 0; i < 3; i++) {
        ZamDisplay* next = ZamGetApplicationContext()->waitForSomething();
        ASSERT_NE(next, nullptr);
        order.push_back(next);
        XEvent event;
        // Taking one event brings b's queue from 5 to 4 to 3, while a's 2 is added again each time
        // it is passed over: 2, 4, 6. Without this line the second round would be 5 against 4 and
        // the tie would not be met.
        XNextEvent(next->getXDisplay(), &event);
    }
    // 5 against 2, then 4 against 4 (the earlier entry keeps the tie), then
    // 3 against 6.
    EXPECT_EQ(order, (std::vector<ZamDisplay*>{b.get(), b.get(), a.get()}));
    XDestroyWindow(a->getXDisplay(), wa);
    XDestroyWindow(b->getXDisplay(), wb);
}

} // namespace

}  // namespace appcontext_test
