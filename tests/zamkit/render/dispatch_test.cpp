// The dispatch table, fed with X events made by hand so that each row is
// met on purpose: structure events reach every view, sensitivity comes
// before the grab filter, which comes before focus and key routing.  Also
// the loops' own entry points and the grab switch.
#include "viewtest.h"

#include "../base/datafiles.h"

#include <zamkit/render/appcontext.h>
#include <zamkit/render/shell.h>
#include <zamkit/render/timer.h>

#include <string>

namespace dispatch_test {

namespace {

using zamtest::EventLog;
using zamtest::MakeButton;
using zamtest::MakeEvent;

// Answers one mnemonic, as a panel with a menu bar does.
class MnemonicView : public ZamView
{
public:
    MnemonicView(ZamAbstractView* parent, char mnemonic)
        : ZamView(parent, ZamRect(0, 0, 10, 10), 1), mnemonic_(mnemonic)
    {
        // The log is a member, so its address stays good for as long as the view can be called.
        setInputCallback(EventLog::record, &log);
    }
    // Hands back the view itself, under the pointer type the overridden signature asks for; null
    // says that the character is not its mnemonic. The dispatcher then delivers the key to the
    // view returned, which is how it ends up in this log.
    ZamGraphic* internalHandleMnemonic(char c) const override
    {
        return c == mnemonic_ ? reinterpret_cast<ZamGraphic*>(const_cast<MnemonicView*>(this))
                              : nullptr;
    }

    EventLog log;

private:
    char mnemonic_;
};

// Two top views on one display: main with panel on its left half and field on its right, and
// dialog with a button. Each of the five records its input in a log of its own, so a test can tell
// which view got an event and also that another did not.
class Dispatch : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        x_ = display_->getXDisplay();
        main_ = new ZamView(display_.get(), "main", nullptr, ZamRect(0, 0, 200, 100), 1);
        panel_ = new ZamView(main_, ZamRect(0, 0, 100, 100), 1);
        field_ = new ZamView(main_, ZamRect(100, 0, 100, 100), 1);
        dialog_ = new ZamView(display_.get(), "dialog", nullptr, ZamRect(0, 0, 80, 60), 1);
        button_ = new ZamView(dialog_, ZamRect(0, 0, 20, 20), 1);
        for (auto [view, log] : {std::pair{main_, &mainLog_}, std::pair{panel_, &panelLog_},
                                 std::pair{field_, &fieldLog_}, std::pair{dialog_, &dialogLog_},
                                 std::pair{button_, &buttonLog_}})
            view->setInputCallback(EventLog::record, log);
    }
    // The views go before the display they were made on. Only the two top views are deleted here,
    // the three children being left to their parents. If SetUp stopped early the pointers are
    // still null and the deletes do nothing.
    void TearDown() override
    {
        delete main_;
        delete dialog_;
        display_.reset();
    }

    // Takes the event by value, so that a test can dispatch the same one twice whatever the
    // dispatcher does to its copy.
    int dispatch(XEvent event) { return ZamDisplayDispatchEvent(display_.get(), &event); }
    int dispatch(int type, ZamView* view) { return dispatch(MakeEvent(display_.get(), type, view->getDrawable())); }
    void press(ZamView* view, Time time = 1000)
    {
        dispatch(MakeButton(display_.get(), view->getDrawable(), ButtonPress, 1, 0, time));
    }
    // The keycode is looked up in the server's own keymap, so the tests do not depend on one
    // keyboard layout. The keysym does not set any modifier; those come from state alone.
    void key(ZamView* view, KeySym keysym, unsigned int state)
    {
        dispatch(zamtest::MakeKey(display_.get(), view->getDrawable(), KeyPress,
                                  XKeysymToKeycode(x_, keysym), state));
    }
    // Called between the phases of a test, so that the next comparison of types sees the new
    // events alone.
    void clearLogs()
    {
        for (EventLog* log : {&mainLog_, &panelLog_, &fieldLog_, &dialogLog_, &buttonLog_})
            log->events.clear();
    }

    std::unique_ptr<ZamDisplay> display_;
    Display* x_ = nullptr;
    ZamView* main_ = nullptr;
    ZamView* panel_ = nullptr;
    ZamView* field_ = nullptr;
    ZamView* dialog_ = nullptr;
    ZamView* button_ = nullptr;
    EventLog mainLog_, panelLog_, fieldLog_, dialogLog_, buttonLog_;
};

TEST_F(Dispatch, EventsFindTheViewOfTheirWindow)
{
    EXPECT_EQ(dispatch(ButtonRelease, panel_), 1);
    EXPECT_EQ(panelLog_.types(), (std::vector<int>{ZamEvButtonUp}));
    // Made with plain Xlib, so the server knows the window but no view belongs to it; the
    // dispatcher answers 0.
    Window stranger = XCreateSimpleWindow(x_, display_->getRootWindow(), 0, 0, 5, 5, 0, 0, 0);
    EXPECT_EQ(dispatch(MakeEvent(display_.get(), ButtonPress, stranger)), 0);
    XDestroyWindow(x_, stranger);

    // A keyboard mapping notice belongs to no window, hence the 0. Keycodes in X start at 8, which
    // makes 8 the lowest one that can be named here.
    XEvent mapping = MakeEvent(display_.get(), MappingNotify, 0);
    mapping.xmapping.request = MappingKeyboard;
    mapping.xmapping.first_keycode = 8;
    mapping.xmapping.count = 1;
    EXPECT_EQ(dispatch(mapping), 0);

    XEvent viaConnection = MakeEvent(display_.get(), ButtonRelease, field_->getDrawable());
    // This entry point is given no display and has to find it through the connection stored in the
    // event.
    EXPECT_EQ(ZamDispatchEvent(&viaConnection), 1);
    EXPECT_EQ(fieldLog_.types(), (std::vector<int>{ZamEvButtonUp}));

    Display* foreign = XOpenDisplay(nullptr);
    ASSERT_NE(foreign, nullptr);
    XEvent unknown = MakeEvent(display_.get(), ButtonPress, field_->getDrawable());
    // The window is still that of field, but the connection was opened with plain Xlib and has no
    // ZamDisplay. The answer is 1, and the log of field stays at the one event it had.
    unknown.xany.display = foreign;
    EXPECT_EQ(ZamDispatchEvent(&unknown), 1) << "a connection without display";
    EXPECT_EQ(fieldLog_.events.size(), 1u);
    XCloseDisplay(foreign);
}

// Rows 2 and 3: structure events reach every view, input only sensitive
// ones; an insensitive view does not take the focus on a press.
TEST_F(Dispatch, InsensitiveViewsGetOnlyStructureEvents)
{
    EventLog exposed;
    int destroyed = 0;
    std::vector<ZamRect> resized;
    field_->setExposeCallback(EventLog::record, &exposed);
    field_->setDestroyCallback([](ZamView*, void* n) { ++*static_cast<int*>(n); }, &destroyed);
    field_->setResizeCallback(
        [](ZamView*, ZamRect& r, void* arg) {
            static_cast<std::vector<ZamRect>*>(arg)->push_back(r);
        },
        &resized);
    field_->setSensitive(0);

    XEvent expose = MakeEvent(display_.get(), Expose, field_->getDrawable());
    expose.xexpose.width = 4;
    dispatch(expose);
    // The notice runs the destroy callback but leaves the view object alive; the lines below go on
    // using it.
    dispatch(DestroyNotify, field_);
    XEvent configure = MakeEvent(display_.get(), ConfigureNotify, field_->getDrawable());
    // A configure event has two window members: the general one shares its place with the event
    // member, so the window that was configured must be filled in separately.
    configure.xconfigure.window = field_->getDrawable();
    // y is not set and comes out as 0, so 3, 40 and 30 arrive in the callback as ZamRect(3, 0, 40,
    // 30).
    configure.xconfigure.x = 3;
    configure.xconfigure.width = 40;
    configure.xconfigure.height = 30;
    dispatch(configure);
    dispatch(UnmapNotify, field_);
    // No call here maps or unmaps the view: the flag follows the notices from the server, even
    // while the view is insensitive.
    EXPECT_EQ(field_->isMapped(), 0);
    dispatch(MapNotify, field_);
    EXPECT_EQ(field_->isMapped(), 1);
    EXPECT_EQ(exposed.events.size(), 1u);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(resized, (std::vector<ZamRect>{ZamRect(3, 0, 40, 30)}));

    // From here on input is sent, one kind after the other, and the log has to stay empty through
    // all of it.
    press(field_);
    dispatch(ButtonRelease, field_);
    dispatch(EnterNotify, field_);
    dispatch(LeaveNotify, field_);
    dispatch(FocusIn, field_);
    key(field_, XK_a, 0);
    EXPECT_TRUE(fieldLog_.events.empty());
    EXPECT_EQ(display_->getFocusView(), nullptr);
    XEvent message = MakeEvent(display_.get(), ClientMessage, field_->getDrawable());
    message.xclient.format = 8;
    dispatch(message);
    EXPECT_TRUE(fieldLog_.events.empty()) << "client messages are input too";

    field_->setSensitive(1);
    // The same event as before now arrives. Exactly one is logged, so the one sent while the view
    // was insensitive was dropped and not kept for later.
    dispatch(message);
    EXPECT_EQ(fieldLog_.types(), (std::vector<int>{ZamEvClientMessage}));
}

// Row 6: a dialog in the grab list without an X grab keeps input from the
// other shells; what is no input still goes through.
TEST_F(Dispatch, AModalViewKeepsInputFromOtherShells)
{
    ASSERT_EQ(dialog_->addModal(), 1);
    // The second call answers 0 because the dialog is in the list already. It is not counted
    // either: the single removeModal below empties the list.
    EXPECT_EQ(dialog_->addModal(), 0);
    const int dropped[] = {KeyPress, KeyRelease, ButtonPress, ButtonRelease, EnterNotify,
                           MotionNotify, FocusIn};
    for (int type : dropped)
        dispatch(type, panel_);
    // A move with a button held is a drag, which has to be dropped like the plain move in the
    // table above.
    XEvent drag = MakeEvent(display_.get(), MotionNotify, panel_->getDrawable());
    drag.xmotion.state = Button1Mask;
    dispatch(drag);
    EXPECT_TRUE(panelLog_.events.empty());
    EXPECT_EQ(display_->getFocusView(), nullptr) << "a dropped press moves no focus";

    // These three pass the grab filter. The client message shows the difference between the two
    // filters: an insensitive view does not get it, a view outside the modal shell does.
    dispatch(LeaveNotify, panel_);
    dispatch(FocusOut, panel_);
    XEvent message = MakeEvent(display_.get(), ClientMessage, panel_->getDrawable());
    dispatch(message);
    EXPECT_EQ(panelLog_.types(),
              (std::vector<int>{ZamEvLeaveWindow, ZamEvFocusOut, ZamEvClientMessage}));

    // Inside the dialog's shell everything goes through.
    press(button_);
    // The press reaches the button and moves the focus there first, so the focus event comes
    // before the button event.
    EXPECT_EQ(buttonLog_.types(), (std::vector<int>{ZamEvFocusIn, ZamEvButtonDown}));
    dialog_->removeModal();
    EXPECT_EQ(display_->getFirstGrabbingView(), nullptr);
    // With the list empty the same kind of press that was dropped above is delivered and takes the
    // focus over from the button.
    press(panel_);
    EXPECT_EQ(display_->getFocusView(), panel_);
}

// Rows 7 to 12: a press moves the focus first; focus changes and keys are
// routed by shells and mnemonics.
TEST_F(Dispatch, FocusAndKeysAreRoutedByShells)
{
    press(panel_);
    EXPECT_EQ(panelLog_.types(), (std::vector<int>{ZamEvFocusIn, ZamEvButtonDown}));
    EXPECT_EQ(panelLog_.events[0].data.value, 1u) << "the focus came with a press";
    // Typed in the window of field, but panel has the focus and lies in the same shell, so the key
    // goes to panel.
    key(field_, XK_a, 0);
    EXPECT_TRUE(fieldLog_.events.empty());
    ASSERT_EQ(panelLog_.events.size(), 3u) << "keys go to the focus view";
    EXPECT_EQ(panelLog_.events[2].data.code, 'a');

    clearLogs();
    dispatch(FocusIn, main_);
    EXPECT_TRUE(mainLog_.events.empty()) << "the shell has the focus already";
    EXPECT_TRUE(panelLog_.events.empty());

    // The event names field, yet panel as the focus view is the one told. Afterwards no view has
    // the focus, which is why the second one ends up at field itself.
    dispatch(FocusOut, field_);
    EXPECT_EQ(panelLog_.types(), (std::vector<int>{ZamEvFocusOut}));
    EXPECT_EQ(display_->getFocusView(), nullptr);
    dispatch(FocusOut, field_);
    EXPECT_EQ(fieldLog_.types(), (std::vector<int>{ZamEvFocusOut})) << "no focus view: its own";

    dispatch(FocusIn, dialog_);
    EXPECT_EQ(display_->getFocusView(), dialog_) << "a shell never focused takes it itself";
    EXPECT_EQ(dialog_->hasShellFocus(), 1);
    // The focus view is now the dialog's top view, which no press or call chose; the key is
    // delivered to the button, in whose window it was typed.
    key(button_, XK_c, 0);
    EXPECT_EQ(buttonLog_.types(), (std::vector<int>{ZamEvKeyDown}))
        << "no view took the keys: they go where they were typed";
    // The shell remembered panel although the focus had been lost and had gone to another shell
    // since.
    dispatch(FocusIn, main_);
    EXPECT_EQ(display_->getFocusView(), panel_) << "back to the shell's last focus";
    // The logs were last cleared before the focus was taken away, so the earlier loss is still the
    // first entry.
    EXPECT_EQ(panelLog_.types(), (std::vector<int>{ZamEvFocusOut, ZamEvFocusIn}));
    EXPECT_TRUE(mainLog_.events.empty());

    display_->setFocusView(nullptr);
    // Cleared after the focus is taken away, so that any event this causes is not mixed up with
    // the key that follows.
    clearLogs();
    key(field_, XK_b, 0);
    EXPECT_EQ(fieldLog_.types(), (std::vector<int>{ZamEvKeyDown})) << "no focus view: its own";
}

TEST_F(Dispatch, MetaKeysGoToTheirMnemonic)
{
    auto* menu = new MnemonicView(main_, 'f');
    auto* other = new MnemonicView(dialog_, 'g');
    press(panel_);
    clearLogs();
    // The key is typed in field while panel has the focus, but the menu in the same shell answers
    // to 'f' and gets it instead of either.
    key(field_, XK_f, Mod1Mask);
    ASSERT_EQ(menu->log.types(), (std::vector<int>{ZamEvKeyDown}));
    EXPECT_EQ(menu->log.events[0].modifiers, ZamModMeta);
    // 'g' belongs to a view of the dialog. The search stays in the shell of the focus view, finds
    // nothing there, and the key falls back to panel.
    key(field_, XK_g, Mod1Mask);
    EXPECT_TRUE(other->log.events.empty()) << "mnemonics of another shell are not looked at";
    EXPECT_EQ(panelLog_.types(), (std::vector<int>{ZamEvKeyDown}));
    key(field_, XK_f, 0);
    EXPECT_EQ(menu->log.events.size(), 1u) << "without Meta no mnemonic";

    // Without focus view the search starts from the event's view.
    display_->setFocusView(nullptr);
    // The button lies in the dialog, so this time the shell searched is the one that holds 'g'.
    key(button_, XK_g, Mod1Mask);
    EXPECT_EQ(other->log.types(), (std::vector<int>{ZamEvKeyDown}));
    // No view answers to 'h', so the key stays with the button. Its log holds just this one key,
    // which shows that the 'g' before did not reach it as well.
    key(button_, XK_h, Mod1Mask);
    EXPECT_EQ(buttonLog_.types(), (std::vector<int>{ZamEvKeyDown}));
    // The recorded event is Meta with 'f'. Asked from the button, the search covers the dialog's
    // shell, where nothing answers to 'f'.
    EXPECT_EQ(_ZamViewForAccelerator(button_, menu->log.events[0]), nullptr);
}

// Dragging compresses before the recorder and the filters see the event.
// The server is held so that no other program moves the pointer meanwhile.
TEST_F(Dispatch, DragsAreCompressedBeforeDelivery)
{
    zamtest::ExclusiveServer lock(x_);
    // Making the windows has left events in the queue; they are dispatched first, so that the
    // motions sent below are the ones the test works with.
    zamtest::DispatchPending(display_.get());
    clearLogs();
    for (int px : {10, 20}) {
        XEvent motion = MakeEvent(display_.get(), MotionNotify, panel_->getDrawable());
        motion.xmotion.state = Button1Mask;
        motion.xmotion.x = px;
        // The mask makes the server send the event to clients that selected button motion on this
        // window. As propagation is off, it would go nowhere if the view had not selected it.
        XSendEvent(x_, panel_->getDrawable(), False, ButtonMotionMask, &motion);
    }
    XEvent first = MakeEvent(display_.get(), MotionNotify, panel_->getDrawable());
    first.xmotion.state = Button1Mask;
    first.xmotion.x = 5;
    // This motion is handed over directly while the other two go by way of the server. Positions
    // 5, 10 and 20 become one drag, and it carries the newest, 20.
    dispatch(first);
    ASSERT_EQ(panelLog_.types(), (std::vector<int>{ZamEvButtonDragged}));
    EXPECT_EQ(panelLog_.events[0].x, 20);
}

TEST_F(Dispatch, LoopsTakeAndDispatchQueuedEvents)
{
    zamtest::ExclusiveServer lock(x_);
    zamtest::DispatchPending(display_.get());
    clearLogs();
    auto sendRelease = [this] {
        XEvent release = MakeEvent(display_.get(), ButtonRelease, field_->getDrawable());
        XSendEvent(x_, field_->getDrawable(), False, ButtonReleaseMask, &release);
        // After the round trip the release has arrived on this connection, so that hasEvents and
        // the loops find it without having to wait.
        XSync(x_, False);
    };
    sendRelease();
    // At least one instead of exactly one, as the queue may hold events besides the release.
    EXPECT_GE(display_->hasEvents(), 1);
    EXPECT_EQ(_ZamProcessInput(), 1);
    EXPECT_EQ(fieldLog_.ofType(ZamEvButtonUp).size(), 1u);

    sendRelease();
    sendRelease();
    // One call takes both releases, which brings the total from 1 to 3 and leaves the queue empty.
    display_->readAndDispatchEvents();
    EXPECT_EQ(fieldLog_.ofType(ZamEvButtonUp).size(), 3u);
    EXPECT_EQ(display_->hasEvents(), 0);

    sendRelease();
    // The count ends this loop, since a single wait may serve something other than the release.
    while (fieldLog_.ofType(ZamEvButtonUp).size() < 4)
        display_->waitAndDispatchEvents();

    // A wait that only serves a timer takes no event.
    bool fired = false;
    ZamTimer timer(display_.get(), 0, 1, [](ZamTimer*, void* f) { *static_cast<bool*>(f) = true; },
                   &fired);
    timer.run();
    XEvent event;
    // Null means that event was not filled in. The loop repeats because a wait may come back
    // before the timer has run.
    while (!fired)
        EXPECT_EQ(ZamGetEvent(&event), nullptr);
}

TEST(LoopSettings, ValuesOfTheLoop)
{
    EXPECT_STREQ(ZamGetSystem(), "xlib.sgi_5.3_4");
    EXPECT_EQ(ZamIsUsingMotif(), 0);
    EXPECT_EQ(ZamGetMainLoopTimeout(), 1000);
    ZamSetMainLoopTimeout(250);
    EXPECT_EQ(ZamGetMainLoopTimeout(), 250);
    // The timeout belongs to the process, so the value found at the start is put back for tests
    // that run later.
    ZamSetMainLoopTimeout(1000);
    ZamExitMainLoop();
}

TEST(LoopSettings, LanguageFollowsTheLocale)
{
    // LC_ALL overrides the other locale variables, so the result does not depend on how the
    // tester's environment is set up.
    datafiles::ScopedVariable all("LC_ALL", "C");
    EXPECT_EQ(ZamSetLanguage(), 1);
    // Made after the call that succeeds, so the first warning it holds comes from the one that
    // fails.
    zamtest::Messages messages;
    datafiles::ScopedVariable unknown("LC_ALL", "xx_XX.nowhere");
    EXPECT_EQ(ZamSetLanguage(), 0);
    ASSERT_FALSE(messages.warnings.empty());
    EXPECT_EQ(messages.warnings[0], "ZamSetLanguage: cannot open locale.");
}

TEST(LoopSettings, TheMainLoopEndsWhenNothingIsLeftToWaitFor)
{
    // The loop ends by ending the process, so the block runs in a child. Both the exit code and
    // the text on standard error must match. A timer or an input left registered by an earlier
    // test could keep the loop waiting.
    EXPECT_EXIT(
        {
            ZamSetErrorHandler(nullptr);
            ZamMainLoop();
        },
        testing::ExitedWithCode(1), "ZamMainLoop: nothing left to wait for");
}

// The grab switch is read once a process, so each check runs in one of
// its own.  With "disableGrab" true in any case, grab succeeds without X
// grab: another client can still grab the pointer.
TEST(GrabSwitch, DisabledGrabsSucceedWithoutTheServer)
{
    ZAM_REQUIRE_DISPLAY();
    // The answer is the result: an empty string for success, otherwise the words that say which
    // step failed.
    zamtest::InFreshProcess([]() -> std::string {
        zamtest::DisplayWithResources display("*disableGrab: TRUE\n");
        if (!display.get())
            return "no display";
        ZamView view(display.get(), "grabber", nullptr, ZamRect(0, 0, 50, 50), 1);
        if (view.grab(nullptr) != 1 || !view.isGrabbing() ||
            display->getFirstGrabbingView() != &view)
            return "the grab did not succeed";
        // Makes sure the server has seen all requests of the view before the other client tries; a
        // grab still on its way would be missed.
        display->sync();
        // It takes a second connection because the server refuses a pointer grab when another
        // client holds one; a client may replace its own.
        Display* other = XOpenDisplay(nullptr);
        Window window = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 5, 5, 0, 0, 0);
        // The server grants a grab on a viewable window only, so the window is mapped first.
        XMapWindow(other, window);
        XSync(other, False);
        // Another test program may hold a grab for a moment; ours would stay.
        const bool grabbed = waiting::Until([&] {
            return XGrabPointer(other, window, False, 0, GrabModeAsync, GrabModeAsync, None, None,
                                CurrentTime) == GrabSuccess;
        }, std::chrono::milliseconds(100));
        XUngrabPointer(other, CurrentTime);
        XCloseDisplay(other);
        view.unGrab();
        return grabbed ? "" : "the pointer was grabbed";
    });
}

// Once the view holds the grab, input of other shells is no longer
// filtered: the server sends it to the grabbing view anyway.
TEST(GrabSwitch, AGrabbingViewLetsTheServerFilter)
{
    ZAM_REQUIRE_DISPLAY();
    zamtest::InFreshProcess([]() -> std::string {
        zamtest::DisplayWithResources display("*disableGrab: true\n");
        if (!display.get())
            return "no display";
        ZamView dialog(display.get(), "dialog", nullptr, ZamRect(0, 0, 50, 50), 1);
        ZamView other(display.get(), "other", nullptr, ZamRect(60, 0, 50, 50), 1);
        EventLog log;
        other.setInputCallback(EventLog::record, &log);
        // With the switch on, this marks the view as grabbing without an X grab. A view that is
        // merely in the modal list would keep the press below away from the other shell; a
        // grabbing one does not.
        dialog.grab(nullptr);
        // Made by hand and dispatched directly, so no server filtering takes part: what is tested
        // is the toolkit's own filter.
        XEvent press = MakeButton(display.get(), other.getDrawable(), ButtonPress, 1, 0, 10);
        ZamDisplayDispatchEvent(display.get(), &press);
        dialog.unGrab();
        return log.ofType(ZamEvButtonDown).size() == 1 ? "" : "the press was dropped";
    });
}

} // namespace

}  // namespace dispatch_test
