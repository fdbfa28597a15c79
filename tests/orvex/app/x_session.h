// One X Toolkit session per test process, started the way orvex starts it,
// with helpers to show shells, wait for the server and drive widgets with
// real input through XTEST.
#ifndef TESTS_ORVEX_APP_X_SESSION_H
#define TESTS_ORVEX_APP_X_SESSION_H

#include <X11/Intrinsic.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace orvex_test {

// Skips the calling test when no X server is given.
#define REQUIRE_X()                                             \
    do {                                                        \
        if (std::getenv("DISPLAY") == nullptr)                  \
            GTEST_SKIP() << "needs an X server in DISPLAY";     \
    } while (0)

class x_session {
public:
    static x_session& get();

    XtAppContext context() const { return context_; }
    Display* display() const { return display_; }

    // A new top-level shell of the application class "menu"; destroy it with
    // XtDestroyWidget at the end of the test.
    Widget new_shell(const char* name = "orvex_test");

    // Realizes the shell and waits until it is on screen.
    void show(Widget shell);
    // Whether the widget is realized and its window viewable.
    bool on_screen(Widget widget) const;

    // Handles events until done() holds or about five seconds pass.
    bool process_until(const std::function<bool()>& done);
    // Handles what the server has sent so far.
    void process_pending();

    // Real input: a click of the first button in the middle of a widget or
    // gadget, and a typed key.  send_click and send_key only send them, for
    // use inside callbacks that already handle events or that must not.
    void click(Widget widget, unsigned button = 1);
    void send_click(Widget widget, unsigned button = 1);
    // A click at a point of a widget's window.
    void click_at(Widget widget, int x, int y, unsigned button = 1);
    void type_key(const char* keysym_name);
    void send_key(const char* keysym_name);
    // Gives the keyboard to the widget's shell and the widget.
    void focus(Widget widget);

private:
    friend class exclusive_input;
    x_session();
    void press_and_release(Widget widget, int x, int y, unsigned button);
    XtAppContext context_ = nullptr;
    Widget top_ = nullptr;
    Display* display_ = nullptr;
};

// While it lives, no other client of the server runs and the shell is on
// top, so that tests running beside this one on the same server can neither
// cover its windows nor take the input meant for them.
class exclusive_input {
public:
    explicit exclusive_input(Widget shell);
    ~exclusive_input();
    exclusive_input(const exclusive_input&) = delete;
    exclusive_input& operator=(const exclusive_input&) = delete;
};

}  // namespace orvex_test

#endif
