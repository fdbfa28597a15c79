// Shells: which views share one, the focus holder of each, the server's
// keyboard focus, and the mnemonic and accelerator searches through a
// shell's window tree.
#include "viewtest.h"

#include <zamkit/base/hashtable.h>
#include <zamkit/render/shell.h>

#include <X11/Xatom.h>

#include <cstdint>

namespace shell_test {

namespace {

// Answers a mnemonic and accelerators of one key code.
class Answering : public ZamView
{
public:
    Answering(ZamAbstractView* parent, char mnemonic, unsigned short key)
        : ZamView(parent, ZamRect(0, 0, 10, 10), 1), mnemonic_(mnemonic), key_(key)
    {
    }
    // Null means no match, and the search goes on to the next view.
    ZamGraphic* internalHandleMnemonic(char c) const override
    {
        return c == mnemonic_ ? answer() : nullptr;
    }
    // Compares the key code alone; the event's type and modifiers are not looked at.
    ZamGraphic* internalHandleAccelerator(ZamEvent& event) const override
    {
        return event.data.code == key_ ? answer() : nullptr;
    }

private:
    ZamGraphic* answer() const
    {
        return reinterpret_cast<ZamGraphic*>(const_cast<Answering*>(this));
    }
    char mnemonic_;
    unsigned short key_;
};

class Shells : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        x_ = display_->getXDisplay();
        // The main window and the dialog are both top-level, so each is a shell. The dialog is
        // given the main window's id to be transient for it, which does not join the two shells.
        main_ = new ZamView(display_.get(), "main", nullptr, ZamRect(0, 0, 200, 100), 1);
        dialog_ = new ZamView(display_.get(), "dialog", nullptr, ZamRect(0, 0, 80, 60), 0, 1,
                              reinterpret_cast<void*>(main_->getDrawable()));
    }
    void TearDown() override
    {
        // The views must go before the display they were made on. This also runs when SetUp
        // stopped early, which is why both pointers start as null: deleting null does nothing.
        delete dialog_;
        delete main_;
        display_.reset();
    }

    std::unique_ptr<ZamDisplay> display_;
    Display* x_ = nullptr;
    ZamView* main_ = nullptr;
    ZamView* dialog_ = nullptr;
};

TEST_F(Shells, ViewsOfOneTopWindowShareItsShell)
{
    ZamView a(main_, ZamRect(0, 0, 50, 50), 1);
    ZamView b(main_, ZamRect(50, 0, 50, 50), 1);
    // Declared after its parent, so it is destroyed before it when the test ends.
    ZamView inner(&b, ZamRect(0, 0, 5, 5), 1);
    XSync(x_, False);
    // The serial number the next request on this connection will get. If it is the same after the
    // call, no request was made in between.
    unsigned long before = NextRequest(x_);
    EXPECT_EQ(_ZamInSameShell(&a, &inner), 1);
    EXPECT_EQ(NextRequest(x_), before) << "answered without asking the server";
    EXPECT_EQ(_ZamOutermostView(&inner), main_);
    EXPECT_EQ(_ZamInSameShell(&a, nullptr), 0);
    EXPECT_EQ(_ZamInSameShell(&a, dialog_), 0) << "a transient dialog is a shell of its own";

    // A view on the top window itself is in the same shell.
    ZamView alias(display_.get(), reinterpret_cast<void*>(main_->getDrawable()));
    // The alias has the same window id as main_ and so the same key. Its entry is taken out so
    // that the window leads to main_ again.
    display_->getViews()->removeEntry(
        reinterpret_cast<const void*>(static_cast<uintptr_t>(main_->getDrawable())), &alias);
    EXPECT_EQ(_ZamInSameShell(&alias, &a), 1);
}

// Without a window manager the shell is the window just below the root;
// a window carrying WM_STATE is a shell wherever it is.
TEST_F(Shells, ShellWindows)
{
    ZamView child(main_, ZamRect(0, 0, 50, 50), 1);
    ZamView inner(&child, ZamRect(0, 0, 5, 5), 1);
    EXPECT_EQ(_ZamGetShellWindow(x_, inner.getDrawable()), main_->getDrawable());
    EXPECT_EQ(_ZamGetShellWindow(x_, main_->getDrawable()), main_->getDrawable());
    EXPECT_EQ(_ZamGetShellWindow(x_, 0), 0u);

    Atom wmState = XInternAtom(x_, "WM_STATE", False);
    // Xlib takes 32-bit property data as an array of long, even where a long has 64 bits.
    long state[2] = {NormalState, 0};
    XChangeProperty(x_, child.getDrawable(), wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(state), 2);
    // The climb from the inner window meets the child before the main window, so the nearest
    // window with WM_STATE wins over the one below the root.
    EXPECT_EQ(_ZamGetShellWindow(x_, inner.getDrawable()), child.getDrawable());
}

TEST_F(Shells, EachShellHasOneFocusHolder)
{
    ZamView a(main_, ZamRect(0, 0, 50, 50), 1);
    ZamView b(main_, ZamRect(50, 0, 50, 50), 1);
    ZamView button(dialog_, ZamRect(0, 0, 10, 10), 1);
    // Asking has an effect: in a shell without a holder, the view asked about becomes the holder.
    // The later answers for a and main_ depend on b having been asked first.
    EXPECT_EQ(_ZamGetLastFocusOfShell(&b), &b) << "a shell never focused: the view itself";
    EXPECT_EQ(b.hasShellFocus(), 1);
    EXPECT_EQ(_ZamGetLastFocusOfShell(&a), &b);
    EXPECT_EQ(_ZamGetLastFocusOfShell(main_), &b);
    EXPECT_EQ(_ZamGetLastFocusOfShell(&button), &button);
    // Moves the focus within the main shell only: b loses it to a, and the dialog's button keeps
    // its own.
    a.setFocus(nullptr);
    EXPECT_EQ(b.hasShellFocus(), 0);
    EXPECT_EQ(_ZamGetLastFocusOfShell(&b), &a);
    EXPECT_EQ(button.hasShellFocus(), 1) << "the dialog keeps its own";
}

TEST_F(Shells, ActiveViewsFollowTheServersFocus)
{
    ZamView child(main_, ZamRect(0, 0, 50, 50), 1);
    // X refuses to focus a window that is not viewable, so the main window has to be mapped before
    // XSetInputFocus names it.
    ASSERT_TRUE(zamtest::DispatchUntil(display_.get(), [&] { return main_->isMapped() != 0; }));
    zamtest::ExclusiveServer lock(x_);
    // Starts from a state in which no particular window has the focus, so neither view counts as
    // active.
    XSetInputFocus(x_, PointerRoot, RevertToPointerRoot, CurrentTime);
    EXPECT_EQ(ZamIsActiveView(&child), 0);
    EXPECT_EQ(ZamIsActiveView(main_), 0);
    XSetInputFocus(x_, main_->getDrawable(), RevertToParent, CurrentTime);
    EXPECT_EQ(ZamIsActiveView(main_), 1);
    // The focus is on the top window, and a view inside it counts as active too.
    EXPECT_EQ(ZamIsActiveView(&child), 1);
    EXPECT_EQ(ZamIsActiveView(dialog_), 0);
    EXPECT_EQ(ZamIsActiveView(nullptr), 0);
    // Takes the focus off the main window before TearDown destroys it.
    XSetInputFocus(x_, PointerRoot, RevertToPointerRoot, CurrentTime);
}

// Depth first, lower windows of the stacking order first.
TEST_F(Shells, MnemonicsAndAcceleratorsAreFoundInTheShell)
{
    ZamView panel(main_, ZamRect(0, 0, 100, 100), 1);
    Answering lower(&panel, 'x', 'a');
    Answering upper(main_, 'x', 'b');
    Answering other(dialog_, 'y', 'c');
    // Answers nothing itself and only says which shell to search. The search covers that whole
    // shell, not just this view.
    ZamView plain(main_, ZamRect(0, 0, 10, 10), 1);

    // A new window goes on top of its siblings, so the order from the bottom is panel, upper,
    // plain. The panel is entered first, and lower is found inside it.
    EXPECT_EQ(_ZamViewForMnemonic(&plain, 'x'), &lower);
    // The order from the bottom is now upper, plain, panel, so upper answers before the search
    // gets to the panel.
    panel.raise();
    EXPECT_EQ(_ZamViewForMnemonic(&plain, 'x'), &upper) << "the panel holding 'lower' went up";
    EXPECT_EQ(_ZamViewForMnemonic(&plain, 'y'), nullptr) << "the dialog is another shell";
    EXPECT_EQ(_ZamViewForMnemonic(dialog_, 'y'), &other);

    ZamEvent key;
    key.type = ZamEvKeyDown;
    key.data.code = 'a';
    EXPECT_EQ(_ZamViewForAccelerator(&plain, key), &lower);
    // Only the view in the dialog answers this code, so it is found when the search starts there
    // and not from the main shell.
    key.data.code = 'c';
    EXPECT_EQ(_ZamViewForAccelerator(&plain, key), nullptr);
    EXPECT_EQ(_ZamViewForAccelerator(&other, key), &other);
}

} // namespace

}  // namespace shell_test
