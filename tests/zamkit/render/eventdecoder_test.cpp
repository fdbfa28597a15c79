// Decoding X events made by hand: the type table, modifier bits, click
// counting by time, keys and the named-key table, client messages, and the
// routines that drain queued events.
#include "viewtest.h"

#include <zamkit/render/region.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstring>
#include <string>

namespace eventdecoder_test {

namespace {

using zamtest::EventLog;
using zamtest::MakeButton;
using zamtest::MakeEvent;
using zamtest::MakeKey;

// Provides one display and one view whose window the made events refer to. Decoding is called
// directly, so most tests need not wait for the view to be mapped; the draining test does, as it
// works with real exposures.
class Decoding : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        x_ = display_->getXDisplay();
        view_ = new ZamView(display_.get(), "decoding", nullptr, ZamRect(10, 10, 100, 80), 1);
        window_ = view_->getDrawable();
    }
    void TearDown() override
    {
        // The view uses the display's connection, so it goes first. Both may be null here when
        // SetUp was skipped or failed.
        delete view_;
        display_.reset();
    }

    // The X event is taken by value, so a freshly made one can be passed straight in and the
    // caller's own is not changed. The copy ends with the call: a test that needs event.xEvent
    // must point it at its own XEvent. The preset shows whether the decoder writes the type or
    // leaves it alone.
    ZamEvent decode(XEvent xEvent, int preset = ZamEvNone)
    {
        ZamEvent event;
        event.type = preset;
        ZamDisplayDecodeEvent(display_.get(), &xEvent, event);
        return event;
    }

    std::unique_ptr<ZamDisplay> display_;
    Display* x_ = nullptr;
    ZamView* view_ = nullptr;
    Window window_ = 0;
};

TEST(EventRecord, AFreshEventIsNone)
{
    ZamEvent event;
    EXPECT_EQ(event.type, ZamEvNone);
    EXPECT_EQ(event.data.code, 0);
    EXPECT_EQ(event.data.value, 0u);
    EXPECT_EQ(event.modifiers, 0);
    EXPECT_EQ(event.count, 0);
    EXPECT_EQ(event.xEvent, nullptr);
}

TEST(EventRecord, ModifierBitsOfTheXState)
{
    // Buttons use the low byte and modifier keys the high byte. Button 5 and Mod5 have no bit of
    // their own, and the zero rows pin that down.
    const struct
    {
        unsigned int mask;
        unsigned short bit;
    } cases[] = {
        {Button1Mask, 0x0001}, {Button2Mask, 0x0002}, {Button3Mask, 0x0004}, {Button4Mask, 0x0008},
        {Button5Mask, 0},      {ShiftMask, 0x0100},   {ControlMask, 0x0200}, {Mod4Mask, 0x0400},
        {Mod1Mask, 0x0800},    {Mod3Mask, 0x1000},    {LockMask, 0x2000},    {Mod2Mask, 0x4000},
        {Mod5Mask, 0},
    };
    // Collects the masks and the expected bits for one combined check. Together the rows give
    // 0x7F0F, which shows that each mask adds its bit regardless of the others.
    unsigned int all = 0;
    unsigned short bits = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(ZamModifiersOfState(c.mask), c.bit) << std::hex << c.mask;
        all |= c.mask;
        bits |= c.bit;
    }
    EXPECT_EQ(ZamModifiersOfState(all), bits);
}

// Each press is timed against the previous press, whatever came between.
TEST_F(Decoding, PressesBecomeDoubleAndMultipleClicks)
{
    // One row is a button press and what the decoder should make of it. The rows form a single
    // sequence, since the decoder remembers the previous press between calls; adding, removing or
    // moving a row changes what the next one is compared with.
    struct Press
    {
        Time time;
        unsigned int button;
        unsigned int state;
        bool otherWindow;
        int type;
        int count;
    };
    // The period is 200 ms. 1150 comes 150 ms after 1000 and makes a double click, and 1300 and
    // 1450 carry the count on to 3 and 4. In the last row the time wraps: 0x10 minus 0xFFFFFFF0 is
    // 0x20, or 32 ms, when taken modulo 2 to the 32nd, the width of an X time.
    const Press presses[] = {
        {1000, 1, 0, false, ZamEvButtonDown, 0},
        {1150, 1, 0, false, ZamEvDoubleClick, 2},
        {1300, 1, 0, false, ZamEvMultiClick, 3},
        {1450, 1, 0, false, ZamEvMultiClick, 4},
        {1700, 1, 0, false, ZamEvButtonDown, 0},  // 250 ms later
        {2000, 1, 0, false, ZamEvButtonDown, 0},
        {2150, 1, ShiftMask, false, ZamEvButtonDown, 0},  // other modifiers
        {2300, 2, ShiftMask, false, ZamEvButtonDown, 0},  // other button
        {2450, 2, ShiftMask, true, ZamEvButtonDown, 0},   // other window
        {2599, 2, ShiftMask, true, ZamEvDoubleClick, 2},  // 149 ms
        {2799, 2, ShiftMask, true, ZamEvButtonDown, 0},   // 200 ms is too late
        {0xFFFFFFF0, 3, 0, false, ZamEvButtonDown, 0},
        {0x00000010, 3, 0, false, ZamEvDoubleClick, 2},  // the server clock wrapped
    };
    // A child of the view's window, needed just for its different window id; it is never mapped.
    Window other = XCreateSimpleWindow(x_, window_, 0, 0, 5, 5, 0, 0, 0);
    for (const Press& p : presses) {
        ZamEvent event = decode(MakeButton(display_.get(), p.otherWindow ? other : window_,
                                           ButtonPress, p.button, p.state, p.time));
        EXPECT_EQ(event.type, p.type) << "press at " << p.time;
        EXPECT_EQ(event.count, p.count) << "press at " << p.time;
        // A release in between changes nothing.
        decode(MakeButton(display_.get(), window_, ButtonRelease, p.button, p.state, p.time + 1));
    }
    XDestroyWindow(x_, other);
}

TEST_F(Decoding, ButtonsAndDrags)
{
    // A button's code is a bit and not its number: button 3 gives 4 and, below, button 4 gives 8,
    // while button 5 has none and gives 0. The made event has root coordinates 100 beyond the
    // window ones, hence 105 and 106.
    ZamEvent press = decode(MakeButton(display_.get(), window_, ButtonPress, 3, ShiftMask, 77, 5, 6));
    EXPECT_EQ(press.type, ZamEvButtonDown);
    EXPECT_EQ(press.data.code, 4);
    EXPECT_EQ(press.modifiers, ZamModShift);
    EXPECT_EQ(press.x, 5);
    EXPECT_EQ(press.y, 6);
    EXPECT_EQ(press.gx, 105);
    EXPECT_EQ(press.gy, 106);
    EXPECT_EQ(press.time, 77u);
    EXPECT_EQ(press.window, window_);

    EXPECT_EQ(decode(MakeButton(display_.get(), window_, ButtonPress, 5, 0, 1000)).data.code, 0);
    EXPECT_EQ(decode(MakeButton(display_.get(), window_, ButtonPress, 4, 0, 3000)).data.code, 8);

    // X reports the state from just before the event, so a release of button 1 still has
    // Button1Mask set. The decoder takes the released button out, and what remains is the button
    // still held.
    ZamEvent release = decode(
        MakeButton(display_.get(), window_, ButtonRelease, 1, Button1Mask | Button2Mask, 5000));
    EXPECT_EQ(release.type, ZamEvButtonUp);
    EXPECT_EQ(release.data.code, 1);
    EXPECT_EQ(release.modifiers, ZamModButton2);

    // With several buttons held, the highest of the first three gives the code: 1 and 3 give 4, 1
    // and 2 give 2. Button 4 makes the motion a drag but adds no code, and button 5 alone leaves
    // it a plain move.
    const struct
    {
        unsigned int state;
        int type;
        unsigned short code;
    } motions[] = {
        {0, ZamEvPointerMoved, 0},
        {Button1Mask, ZamEvButtonDragged, 1},
        {Button1Mask | Button3Mask, ZamEvButtonDragged, 4},
        {Button1Mask | Button2Mask, ZamEvButtonDragged, 2},
        {Button4Mask, ZamEvButtonDragged, 0},
        {Button5Mask, ZamEvPointerMoved, 0},
    };
    for (const auto& m : motions) {
        XEvent motion = MakeEvent(display_.get(), MotionNotify, window_);
        motion.xmotion.state = m.state;
        motion.xmotion.x = 7;
        motion.xmotion.time = 42;
        ZamEvent event = decode(motion);
        EXPECT_EQ(event.type, m.type) << std::hex << m.state;
        EXPECT_EQ(event.data.code, m.code) << std::hex << m.state;
        EXPECT_EQ(event.x, 7);
        EXPECT_EQ(event.time, 42u);
    }

    for (int type : {EnterNotify, LeaveNotify}) {
        XEvent crossing = MakeEvent(display_.get(), type, window_);
        crossing.xcrossing.state = ControlMask;
        crossing.xcrossing.x_root = 9;
        ZamEvent event = decode(crossing);
        EXPECT_EQ(event.type, type == EnterNotify ? ZamEvEnterWindow : ZamEvLeaveWindow);
        EXPECT_EQ(event.modifiers, ZamModControl);
        EXPECT_EQ(event.gx, 9);
        EXPECT_EQ(event.data.code, 0);
    }
}

TEST_F(Decoding, WindowEvents)
{
    XEvent expose = MakeEvent(display_.get(), Expose, window_);
    expose.xexpose.x = 1;
    expose.xexpose.y = 2;
    expose.xexpose.width = 30;
    expose.xexpose.height = 40;
    // In X this count says how many more Expose events of the same series follow. It is passed on
    // in data.value, so a receiver can wait for 0 before it redraws.
    expose.xexpose.count = 3;
    ZamEvent exposed = decode(expose);
    EXPECT_EQ(exposed.type, ZamEvExpose);
    EXPECT_EQ(exposed.data.value, 3u);
    EXPECT_EQ(exposed.data.code, 0) << "the value is no key code";
    EXPECT_EQ(ZamRect(exposed.x, exposed.y, exposed.w, exposed.h), ZamRect(1, 2, 30, 40));

    // Exposures caused by copying decode to the same type as ordinary ones, so a view handles both
    // in one way. NoExpose, the reply to a copy that uncovered nothing, leaves the type unset.
    XEvent graphics = MakeEvent(display_.get(), GraphicsExpose, window_);
    graphics.xgraphicsexpose.width = 4;
    graphics.xgraphicsexpose.count = 1;
    EXPECT_EQ(decode(graphics).type, ZamEvExpose);
    EXPECT_EQ(decode(graphics).data.value, 1u);
    EXPECT_EQ(decode(MakeEvent(display_.get(), NoExpose, window_)).type, ZamEvNone);

    // A resize uses fields in its own way: the border width of 1 arrives in count, and data.value
    // tells whether the event was sent by a client (1) or came from the server (0).
    XEvent configure = MakeEvent(display_.get(), ConfigureNotify, window_);
    configure.xconfigure.window = window_;
    configure.xconfigure.x = 3;
    configure.xconfigure.y = 4;
    configure.xconfigure.width = 50;
    configure.xconfigure.height = 60;
    configure.xconfigure.border_width = 1;
    ZamEvent resized = decode(configure);
    EXPECT_EQ(resized.type, ZamEvResize);
    EXPECT_EQ(ZamRect(resized.x, resized.y, resized.w, resized.h), ZamRect(3, 4, 50, 60));
    EXPECT_EQ(resized.count, 1);
    EXPECT_EQ(resized.data.value, 0u);
    // The server gives x and y relative to the parent window, so the root position cannot be read
    // from the event itself; it is compared with what the view reports.
    ZamRect global;
    view_->globalBBox(global);
    EXPECT_EQ(ZamPoint(resized.gx, resized.gy), ZamPoint(global.x, global.y))
        << "a server event carries the window's place on the root";
    // The same event marked as sent by another client, such as a window manager. The decoder then
    // leaves gx and gy at 0.
    configure.xconfigure.send_event = True;
    ZamEvent sent = decode(configure);
    EXPECT_EQ(sent.data.value, 1u);
    EXPECT_EQ(ZamPoint(sent.gx, sent.gy), ZamPoint(0, 0));

    XEvent visibility = MakeEvent(display_.get(), VisibilityNotify, window_);
    visibility.xvisibility.state = VisibilityPartiallyObscured;
    EXPECT_EQ(decode(visibility).type, ZamEvVisibility);
    EXPECT_EQ(decode(visibility).data.value, static_cast<uint32_t>(VisibilityPartiallyObscured));

    XEvent reparent = MakeEvent(display_.get(), ReparentNotify, window_);
    reparent.xreparent.x = 12;
    reparent.xreparent.y = 13;
    EXPECT_EQ(decode(reparent).type, ZamEvReparent);
    EXPECT_EQ(ZamPoint(decode(reparent).x, decode(reparent).y), ZamPoint(12, 13));

    // Events for which the type alone is checked. Property, circulate and keymap events have no
    // toolkit type and leave ZamEvNone in place.
    const struct
    {
        int xType;
        int type;
    } plain[] = {
        {MapNotify, ZamEvMap},       {UnmapNotify, ZamEvUnmap},     {FocusIn, ZamEvFocusIn},
        {FocusOut, ZamEvFocusOut},   {DestroyNotify, ZamEvDestroy}, {PropertyNotify, ZamEvNone},
        {CirculateNotify, ZamEvNone}, {KeymapNotify, ZamEvNone},
    };
    for (const auto& p : plain)
        EXPECT_EQ(decode(MakeEvent(display_.get(), p.xType, window_)).type, p.type) << p.xType;
}

// A client message's 20 bytes need hold no zero: the text is cut there
// and always terminated.
TEST_F(Decoding, ClientMessages)
{
    // A window manager's request to close the window is a client message too, but it decodes to
    // the same type as DestroyNotify.
    XEvent request = zamtest::MakeDeleteRequest(x_, window_);
    EXPECT_EQ(decode(request).type, ZamEvDestroy);

    XEvent message = MakeEvent(display_.get(), ClientMessage, window_);
    message.xclient.format = 8;
    // None of the 20 bytes is zero, so the terminator has to come from the decoder. The target is
    // filled with another letter first; without a terminator the text would run on into the 'q's
    // and the comparison would fail.
    std::memset(message.xclient.data.b, 'z', sizeof message.xclient.data.b);
    ZamEvent fresh;
    std::memset(fresh.data.text, 'q', sizeof fresh.data.text);
    // Called directly because the decode helper starts from an event of its own, which could not
    // be filled beforehand.
    ZamDisplayDecodeEvent(display_.get(), &message, fresh);
    EXPECT_EQ(fresh.type, ZamEvClientMessage);
    EXPECT_EQ(std::string(fresh.data.text), std::string(20, 'z'));

    // Copies five letters, the zero and five more letters; the remaining bytes are still 'z'. The
    // text has to stop at the first zero, although more data follows.
    std::memcpy(message.xclient.data.b, "hello\0world", 11);
    EXPECT_STREQ(decode(message).data.text, "hello");
}

// Selection events are served, not delivered: the type stays as preset.
TEST_F(Decoding, SelectionEventsKeepThePresetType)
{
    XEvent clear = MakeEvent(display_.get(), SelectionClear, window_);
    clear.xselectionclear.selection = XA_PRIMARY;
    // 55 is an arbitrary preset. Getting it back shows that the type was not written, which a
    // result of ZamEvNone alone could not tell from a written none.
    EXPECT_EQ(decode(clear, 55).type, 55);
    EXPECT_EQ(decode(clear).type, ZamEvNone);
}

// What XLookupString makes of a key decides its code.
TEST_F(Decoding, TypedKeys)
{
    struct KeyCase
    {
        KeySym keysym;
        unsigned int state;
        unsigned short code;
        unsigned short modifiers;
    };
    // A modifier that went into the character is dropped: Shift with a gives 'A' and Control with
    // a gives 1, both with no modifiers, while Control and Shift give 1 and keep Shift. Return,
    // Escape and F3 have codes above the character range and keep theirs. Delete gives the
    // character 127 and loses both.
    const KeyCase cases[] = {
        {XK_a, 0, 'a', 0},
        {XK_a, ShiftMask, 'A', 0},
        {XK_a, ControlMask, 1, 0},
        {XK_a, ControlMask | ShiftMask, 1, ZamModShift},
        {XK_a, Mod1Mask, 'a', ZamModMeta},
        {XK_Return, ControlMask, 65293, ZamModControl},
        {XK_Return, ShiftMask, 65293, ZamModShift},
        {XK_Escape, ControlMask, 65307, ZamModControl},
        {XK_Delete, ShiftMask | ControlMask, 127, 0},
        {XK_F3, ControlMask, 515, ZamModControl},
        {XK_Prior, 0, 556, 0},
    };
    for (const KeyCase& c : cases) {
        // A keyboard without the key gives keycode 0. That row is passed over, as there is no key
        // to press.
        KeyCode keycode = XKeysymToKeycode(x_, c.keysym);
        if (!keycode)
            continue;
        // Press and release have to agree in code and modifiers, so that a receiver can match the
        // two.
        for (int type : {KeyPress, KeyRelease}) {
            XEvent key = MakeKey(display_.get(), window_, type, keycode, c.state);
            key.xkey.x = 3;
            key.xkey.x_root = 4;
            key.xkey.time = 99;
            ZamEvent event = decode(key);
            // Names the keysym and state in a failure message, since the checks below are the same
            // lines for each row.
            SCOPED_TRACE(std::string(XKeysymToString(c.keysym)) + " state " +
                         std::to_string(c.state));
            EXPECT_EQ(event.type, type == KeyPress ? ZamEvKeyDown : ZamEvKeyUp);
            EXPECT_EQ(event.data.code, c.code);
            EXPECT_EQ(event.modifiers, c.modifiers);
            EXPECT_EQ(event.x, 3);
            EXPECT_EQ(event.gx, 4);
            EXPECT_EQ(event.time, 99u);
        }
    }
}

// Every name of the named-key table, put on a spare key of the keyboard
// for the time of the check.  The keyboard map is the server's, so the
// check runs on the second server of the test command when there is one.
TEST(KeyNames, EveryNamedKeyHasItsCode)
{
    // A variable that is set but empty counts as unset, both here and for DISPLAY.
    const char* server = std::getenv("ZAM_DISPLAY8");
    if (!server || !*server)
        server = std::getenv("DISPLAY");
    if (!server || !*server)
        GTEST_SKIP() << "no DISPLAY set";
    auto display = std::make_unique<ZamDisplay>("zamtest", server, 0, nullptr);
    ASSERT_NE(display->getXDisplay(), nullptr);
    Display* x = display->getXDisplay();
    // Declared after the display, so it is destroyed before the connection closes. Its window
    // serves as the target of the made key events.
    ZamView view(display.get(), "keys", nullptr, ZamRect(0, 0, 10, 10), 0);

    int first, last, perKey;
    XDisplayKeycodes(x, &first, &last);
    // The result is a flat array with perKey keysyms for each keycode, so level l of a keycode is
    // at (code - first) * perKey + l.
    KeySym* map = XGetKeyboardMapping(x, first, last - first + 1, &perKey);
    KeyCode spare = 0;
    for (int code = last; code >= first && !spare; code--) {
        // A key counts as spare when none of its levels has a keysym, so that borrowing it takes
        // no working key away. The search runs down from the highest keycode and stops at the
        // first such key.
        bool empty = true;
        for (int level = 0; level < perKey; level++)
            empty = empty && map[(code - first) * perKey + level] == NoSymbol;
        if (empty)
            spare = static_cast<KeyCode>(code);
    }
    // Xlib allocated the array. It is freed before the check for a spare key, so the skip does not
    // leak it.
    XFree(map);
    if (!spare)
        GTEST_SKIP() << "no spare key";

    // Several names may share one code, as Home and F27 do with 554, or Delete and hpDeleteChar
    // with 127. A keysym outside the named ones falls back to its low 16 bits, like KP_Up with
    // 0xFF97.
    const struct
    {
        const char* name;
        unsigned short code;
    } names[] = {
        {"F0", 512},          {"F1", 513},           {"F2", 514},           {"F3", 515},
        {"F4", 516},          {"F5", 517},           {"F6", 518},           {"F7", 519},
        {"F8", 520},          {"F9", 521},           {"F10", 522},          {"F11", 523},
        {"F12", 524},         {"F13", 525},          {"F14", 526},          {"F15", 527},
        {"F16", 528},         {"F17", 529},          {"F18", 530},          {"F19", 531},
        {"Up", 550},          {"Left", 551},         {"Down", 552},         {"Right", 553},
        {"Home", 554},        {"F27", 554},          {"End", 555},          {"F33", 555},
        {"Prior", 556},       {"F29", 556},          {"Next", 557},         {"F35", 557},
        {"Insert", 558},      {"hpInsertLine", 558}, {"hpDeleteLine", 559}, {"Help", 560},
        {"Menu", 560},        {"F21", 561},          {"Shift_L", 562},      {"Shift_R", 563},
        {"Alt_L", 564},       {"Alt_R", 565},        {"Control_L", 566},    {"Control_R", 567},
        {"Meta_L", 568},      {"Meta_R", 569},       {"Num_Lock", 570},     {"Caps_Lock", 571},
        {"F22", 572},         {"Print", 572},        {"Select", 573},       {"Execute", 574},
        {"Break", 575},       {"Cancel", 576},       {"hpSystem", 577},     {"hpUser", 578},
        {"Delete", 127},      {"hpDeleteChar", 127}, {"BackSpace", 65288},  {"Tab", 65289},
        {"hpBackTab", 65289}, {"Linefeed", 65290},   {"Clear", 65291},      {"Return", 65293},
        {"Pause", 65299},     {"Scroll_Lock", 65300}, {"Sys_Req", 65301},   {"Escape", 65307},
        // Not in the table: the keysym's low 16 bits.
        {"KP_Up", 0xFF97},    {"Undo", 0xFF65},
    };
    int checked = 0;
    for (const auto& n : names) {
        // Xlib may not know each name, for instance the vendor ones. Such a name is passed over
        // and not counted.
        KeySym keysym = XStringToKeysym(n.name);
        if (keysym == NoSymbol)
            continue;
        // Gives the spare key a single keysym, replacing that of the previous round. The sync
        // makes sure the server has acted and its notification is in the queue before the loop
        // below looks for it.
        XChangeKeyboardMapping(x, spare, 1, &keysym, 1);
        XSync(x, False);
        // The dispatch refreshes the client's keyboard map on the
        // notification the change brings.
        XEvent notify;
        // Until a MappingNotify is handled, Xlib goes on using its cached keyboard map and the key
        // would still decode as the previous name. The loop takes each one queued.
        while (XCheckTypedEvent(x, MappingNotify, &notify))
            ZamDisplayDispatchEvent(display.get(), &notify);
        XEvent key = MakeKey(display.get(), view.getDrawable(), KeyPress, spare, 0);
        KeySym seen = NoSymbol;
        char text[8];
        // Looks the key up independently of the decoder. If the map is out of date, the test stops
        // here with a message about the keyboard and does not blame the code table.
        XLookupString(&key.xkey, text, sizeof text, &seen, nullptr);
        ASSERT_EQ(seen, keysym) << n.name << ": the keyboard map did not follow";
        ZamEvent event;
        ZamDisplayDecodeEvent(display.get(), &key, event);
        EXPECT_EQ(event.data.code, n.code) << n.name;
        checked++;
    }
    // Puts the key back to having no keysym. The map belongs to the server and would otherwise
    // keep the last name after the test; the sync makes sure the request is carried out.
    KeySym none = NoSymbol;
    XChangeKeyboardMapping(x, spare, 1, &none, 1);
    XSync(x, False);
    // The table has 70 names, so at most four may be unknown to Xlib. Without this the test would
    // pass even if hardly a name had been checked.
    EXPECT_GE(checked, 66);
}

// The drains sync first, so events the server sent are found.  The server
// is held so that no other program's pointer, focus or windows add any.
TEST_F(Decoding, DrainingQueuedEvents)
{
    // Clearing an area of an unmapped window brings no exposure, so the parts below that count on
    // them need the view on screen first.
    ASSERT_TRUE(zamtest::DispatchUntil(display_.get(), [this] { return view_->isMapped() != 0; }));
    zamtest::ExclusiveServer lock(x_);
    XRaiseWindow(x_, window_);
    // Empties the queue of events from mapping and raising, so that the drains below meet just
    // what the test itself sends.
    zamtest::DispatchPending(display_.get());
    // The event goes through the server and comes back on this connection, so it is found in the
    // queue like a real one. The mask selects the receivers: clients that asked for button motion
    // on the window.
    auto sendMotion = [this](int px) {
        XEvent motion = MakeEvent(display_.get(), MotionNotify, window_);
        motion.xmotion.state = Button1Mask;
        motion.xmotion.x = px;
        XSendEvent(x_, window_, False, ButtonMotionMask, &motion);
    };
    for (int px : {10, 20, 30})
        sendMotion(px);
    XEvent original = MakeEvent(display_.get(), MotionNotify, window_);
    original.xmotion.state = Button1Mask;
    original.xmotion.x = 5;
    ZamEvent drag = decode(original);
    // Set after decoding, because the helper worked on a copy. ZamSkipMotionEvents updates the X
    // event through this pointer as well, as the checks show.
    drag.xEvent = &original;
    // The drag in hand has x 5, and 10, 20 and 30 are queued. One call takes them all and leaves
    // 30; the result 1 says that something was skipped and is not a count. The second call finds
    // nothing and gives 0.
    EXPECT_EQ(ZamSkipMotionEvents(view_, drag), 1);
    EXPECT_EQ(drag.x, 30);
    EXPECT_EQ(drag.type, ZamEvButtonDragged);
    EXPECT_EQ(drag.xEvent, &original);
    EXPECT_EQ(original.xmotion.x, 30) << "the X event is the newest drag too";
    EXPECT_EQ(ZamSkipMotionEvents(view_, drag), 0);

    // With compression off the motion at 40 stays queued rather than being dropped, which is why
    // the call after switching it on again still finds it. The setting outlives this test, so it
    // has to end at 1.
    ZamSetCompressDragEvents(0);
    sendMotion(40);
    EXPECT_EQ(ZamSkipMotionEvents(view_, drag), 0);
    ZamSetCompressDragEvents(1);
    EXPECT_EQ(ZamSkipMotionEvents(view_, drag), 1);
    EXPECT_EQ(drag.x, 40);

    // Two focus-outs and one focus-in are queued. The first skip answers 1 and takes both, since
    // the second answers 0, and the focus-in is still there for its own drain.
    for (int type : {FocusOut, FocusOut, FocusIn}) {
        XEvent focus = MakeEvent(display_.get(), type, window_);
        focus.xfocus.mode = NotifyNormal;
        focus.xfocus.detail = NotifyAncestor;
        XSendEvent(x_, window_, False, FocusChangeMask, &focus);
    }
    EXPECT_EQ(ZamSkipFocusOutEvents(display_.get()), 1);
    EXPECT_EQ(ZamSkipFocusOutEvents(display_.get()), 0);
    EXPECT_EQ(ZamSkipFocusInEvents(display_.get()), 1);

    // The two areas do not touch, so the region must keep them as two rectangles; areas that met
    // could have been merged into fewer.
    XClearArea(x_, window_, 0, 0, 10, 10, True);
    XClearArea(x_, window_, 50, 40, 20, 20, True);
    ZamRegion region;
    ZamComputeExpose(view_, region);
    ASSERT_EQ(region.count(), 2);
    EXPECT_EQ(region.rects()[0], ZamRect(0, 0, 10, 10));
    EXPECT_EQ(region.rects()[1], ZamRect(50, 40, 20, 20));

    EventLog exposed;
    view_->setExposeCallback(zamtest::EventLog::record, &exposed);
    // A fresh exposure is needed, as the two before were already taken into the region. The log
    // then holds exactly one event, with x 1 and height 4 from the rectangle cleared here.
    XClearArea(x_, window_, 1, 2, 3, 4, True);
    ZamHandleGraphicExpose(view_);
    ASSERT_EQ(exposed.events.size(), 1u);
    EXPECT_EQ(exposed.events[0].x, 1);
    EXPECT_EQ(exposed.events[0].h, 4);
}

TEST(DecoderSettings, GettersFollowSetters)
{
    // These first checks expect the defaults, so they hold only while other tests in the process
    // leave the settings as they found them.
    EXPECT_EQ(ZamGetDoubleClickPeriod(), 200);
    EXPECT_EQ(ZamGetDoubleClickDelta(), 15);
    EXPECT_EQ(ZamGetCompressDragEvents(), 1);
    ZamSetDoubleClickPeriod(500);
    ZamSetDoubleClickDelta(3);
    EXPECT_EQ(ZamGetDoubleClickPeriod(), 500);
    EXPECT_EQ(ZamGetDoubleClickDelta(), 3);
    // The settings are shared by the whole process. The click test counts on the 200 ms period,
    // where a gap of 149 ms is a double click and one of 200 ms is not, so the defaults are put
    // back.
    ZamSetDoubleClickPeriod(200);
    ZamSetDoubleClickDelta(15);
}

} // namespace

}  // namespace eventdecoder_test
