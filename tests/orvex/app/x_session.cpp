// GoogleTest comes before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include "x_session.h"

#include "waiting.h"

#include <orvex/app/widget_kit.h>

#include <Xm/Xm.h>

#include <X11/Shell.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>

namespace orvex_test {

// The session is built on the first call, which the fixtures make only after REQUIRE_X has passed.
// Later calls share it, so the toolkit is started once per process.
x_session& x_session::get()
{
    static x_session session;
    return session;
}

x_session::x_session()
{
    // The arrays are static so that they outlive the constructor, whatever pointers the toolkit
    // keeps, and argv is writable because Xt removes the options it recognizes.
    static char program[] = "orvex_app_tests";
    static char* argv[] = {program, nullptr};
    int argc = 1;
    static String fallback[] = {
        const_cast<char*>("*fontList: -adobe-helvetica-bold-r-normal--14-100-100-100-p-82-iso8859-1"),
        nullptr,
    };
    // w_init fills in context_ and answers the top widget, from which the display is taken, so
    // this order is fixed.
    top_ = orvex::w_init(&context_, &argc, argv, fallback);
    display_ = XtDisplay(top_);
}

// Each shell is the root of its own tree, not a child of top_, so destroying one leaves the
// session usable for the next test.
Widget x_session::new_shell(const char* name)
{
    return XtVaAppCreateShell(name, "menu", applicationShellWidgetClass, display_,
                              XmNx, 0, XmNy, 0, nullptr);
}

void x_session::show(Widget shell)
{
    XtRealizeWidget(shell);
    // Mapping is finished by the server some time after the request, so this waits for it. The
    // call after it handles the events that came with the mapping, such as exposures.
    process_until([&] { return on_screen(shell); });
    process_pending();
}

bool x_session::on_screen(Widget widget) const
{
    XWindowAttributes attributes;
    // XtWindow is of use only once the widget is realized, and the attributes are filled in only
    // when the query succeeds, so the order of the conditions matters. IsViewable also requires
    // the ancestors to be mapped.
    return XtIsRealized(widget) && XGetWindowAttributes(display_, XtWindow(widget), &attributes) &&
           attributes.map_state == IsViewable;
}

void x_session::process_pending()
{
    // The round trip brings in the events caused by earlier requests; False keeps them in the
    // queue. The loop then takes X events only, so timers don't run here and it doesn't block when
    // the queue is empty.
    XSync(display_, False);
    while (XtAppPending(context_) & XtIMXEvent)
        XtAppProcessEvent(context_, XtIMXEvent);
}

// Pending events are handled before each check, because done() usually depends on what their
// callbacks change.
bool x_session::process_until(const std::function<bool()>& done)
{
    return waiting::Until([&] {
        process_pending();
        return done();
    });
}

void x_session::click(Widget widget, unsigned button)
{
    send_click(widget, button);
    process_pending();
}

void x_session::send_click(Widget widget, unsigned button)
{
    // A gadget has no window of its own: it is drawn in its parent's.
    Widget holder = XtIsWidget(widget) ? widget : XtParent(widget);
    Position x = 0, y = 0;
    Dimension width = 0, height = 0;
    XtVaGetValues(widget, XmNx, &x, XmNy, &y, XmNwidth, &width, XmNheight, &height, nullptr);
    // x and y are relative to the parent, which suits a gadget, while a widget is clicked in its
    // own window. At 10, 20 with size 40 x 16, a gadget is clicked at 30, 28 of its parent and a
    // widget at 20, 8 of itself.
    if (XtIsWidget(widget))
        x = y = 0;
    press_and_release(holder, x + width / 2, y + height / 2, button);
}

void x_session::click_at(Widget widget, int x, int y, unsigned button)
{
    press_and_release(widget, x, y, button);
    process_pending();
}

void x_session::press_and_release(Widget widget, int x, int y, unsigned button)
{
    int root_x, root_y;
    Window child;
    // XTEST moves the pointer in root coordinates. The motion has to come before the press, since
    // a button event goes to wherever the pointer is.
    XTranslateCoordinates(display_, XtWindow(widget), DefaultRootWindow(display_), x, y, &root_x, &root_y, &child);
    XTestFakeMotionEvent(display_, -1, root_x, root_y, CurrentTime);
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    XFlush(display_);
}

void x_session::type_key(const char* keysym_name)
{
    send_key(keysym_name);
    process_pending();
}

void x_session::send_key(const char* keysym_name)
{
    // No modifier is pressed, so the key gives its unshifted symbol: the name "A" would type "a".
    KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysym_name));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XFlush(display_);
}

void x_session::focus(Widget widget)
{
    Widget shell = orvex::get_top_shell(widget);
    XSetInputFocus(display_, XtWindow(shell), RevertToParent, CurrentTime);
    // The shell gets to handle its focus change before Motif is asked to move the focus to the
    // widget inside it.
    process_pending();
    XmProcessTraversal(widget, XmTRAVERSE_CURRENT);
    process_pending();
}

namespace {

// Whether no other client holds the pointer or the keyboard and no button
// is down: a grab of another test's popup menu on the shared server would
// take the clicks and keys sent to this one, grabbed server or not.
bool input_free(Display* display, Window window)
{
    // A grab succeeds only if no other client holds the device and the window is viewable. It is a
    // mere probe, so whatever was taken is given back at once.
    const bool pointer = XGrabPointer(display, window, False, 0, GrabModeAsync, GrabModeAsync, None, None,
                                      CurrentTime) == GrabSuccess;
    const bool keyboard =
        XGrabKeyboard(display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    if (pointer)
        XUngrabPointer(display, CurrentTime);
    if (keyboard)
        XUngrabKeyboard(display, CurrentTime);
    Window root, child;
    int root_x, root_y, x, y;
    unsigned int mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &root_x, &root_y, &x, &y, &mask);
    return pointer && keyboard &&
           !(mask & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask));
}

}  // namespace

// The shell must already be shown, or the grabs that probe the input fail. Once it succeeds, the
// server stays grabbed until the destructor.
exclusive_input::exclusive_input(Widget shell)
{
    Display* display = x_session::get().display();
    const bool free = waiting::Until(
        [&] {
            // The server is grabbed before the check so that no other client can take the input in
            // between. If the input is busy, the server is let go again, as the other client needs
            // to run to release it.
            XGrabServer(display);
            if (input_free(display, XtWindow(shell)))
                return true;
            XUngrabServer(display);
            x_session::get().process_pending();
            return false;
        },
        std::chrono::milliseconds(50));
    EXPECT_TRUE(free) << "another client kept the pointer or the keyboard";
    XRaiseWindow(display, XtWindow(shell));
    x_session::get().process_pending();
}

exclusive_input::~exclusive_input()
{
    Display* display = x_session::get().display();
    XUngrabServer(display);
    // Without the sync the ungrab could stay in the output buffer and keep the other clients
    // stopped.
    XSync(display, False);
}

}  // namespace orvex_test
