// Keys typed after a menu chose an item.  Whatever the menu (a popup menu,
// an option menu's list, a menu bar's pull-down) and however the item
// ended (at once, or after a dialog it opened was cancelled or answered
// with Return in its field), Return, space and the item's mnemonic typed
// over the window run no item again and reach the panel that had the
// keyboard focus before the menu was posted.  The items chosen lie
// outside the panel, so that the pointer rests over no window of the
// program when the menu lets the keyboard go.
#include "dialogtest.h"

#include <zamkit/gadgets/menubar.h>
#include <zamkit/gadgets/optionmenu.h>
#include <zamkit/gadgets/popupmenu.h>
#include <zamkit/panels/promptstring.h>
#include <zamkit/panels/textfield.h>

#include <X11/keysym.h>

ZAM_USE_MODULE(z221menubar);
ZAM_USE_MODULE(z221vmbinter);
ZAM_USE_MODULE(z221optmenu);
ZAM_USE_MODULE(z221voptmint);
ZAM_USE_MODULE(z221mlfamenu);
ZAM_USE_MODULE(z221mlfmenu);
ZAM_USE_MODULE(z221mlfoptmenu);
ZAM_USE_MODULE(z221mlfmenubar);
ZAM_USE_MODULE(z221textfd);
ZAM_USE_MODULE(z221vtfinter);
ZAM_USE_MODULE(z221mlftextfd);

namespace closedmenu_test {

namespace {

const char* const labels[] = {"^Open", "^Save"};
// The item each case chooses, and its mnemonic.
constexpr unsigned short saveItem = 1;

enum class Kind { Popup, Option, Bar };
enum class Ending { AtOnce, DialogCancelled, DialogAnswered };
// How a posted pull-down of the bar closes.
enum class Closing { Choice, Escape, ClickElsewhere };

const char* name(Kind kind)
{
    return kind == Kind::Popup ? "popup menu" : kind == Kind::Option ? "option menu" : "menu bar";
}

const char* name(Ending ending)
{
    return ending == Ending::AtOnce            ? "at once"
           : ending == Ending::DialogCancelled ? "dialog cancelled"
                                               : "dialog answered with Return";
}

const char* name(Closing closing)
{
    return closing == Closing::Choice   ? "an item chosen"
           : closing == Closing::Escape ? "Escape"
                                        : "a click elsewhere";
}

// The panel the user worked in: it keeps the keys it is given.
class KeyPanel : public ZamGadgetContainer
{
public:
    explicit KeyPanel(ZamDisplay* display)
        : ZamGadgetContainer(display, "closedmenu", "Panel", ZamRect(100, 100, 400, 60), 0, 1)
    {
    }
    void handleInput(ZamEvent& event) override
    {
        if (event.type == ZamEvKeyDown)
            keys.push_back(event.data.code);
        else if (event.type != ZamEvKeyUp)
            ZamGadgetContainer::handleInput(event);
    }
    std::vector<unsigned short> keys;
};

class ClosedMenus : public dialogtest::DialogInput
{
protected:
    void SetUp() override
    {
        DialogInput::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        display_->setCurrentLook(ZamLookMotif);
        ZamSetDoubleClickPeriod(0);
        panel_ = new KeyPanel(display_.get());
        ASSERT_TRUE(zamtest::DispatchUntil(display_.get(), [this] { return panel_->isMapped(); }));
        ASSERT_TRUE(take(panel_));
        popup_ = new ZamPopupMenu(display_.get(), 2, labels, 2, nullptr);
        for (unsigned short i = 0; i < 2; i++) {
            popup_->getItem(i)->_callback = Run;
            popup_->getItem(i)->_clientData = this;
        }
        option_ = new ZamOptionMenu(display_.get(), ZamRect(200, 36, 90, 22), labels, 2, 2);
        option_->addCallback(ZamGraphic::_callbackSymbol, Run, this);
        panel_->addObject(option_, 1);
        panel_->setObjectInteractor(option_, ZamGetViewInteractor("OptionMenu"));
        auto* titles = new ZamMenuItem[1];
        titles[0].setLabel("^File");
        auto* pullDown = new ZamPopupMenu(display_.get(), 2, labels, 2, nullptr);
        for (unsigned short i = 0; i < 2; i++) {
            pullDown->getItem(i)->_callback = Run;
            pullDown->getItem(i)->_clientData = this;
        }
        titles[0].setMenu(pullDown, 0);
        bar_ = new ZamMenuBar(display_.get(), ZamRect(0, 0, 400, 30), titles, 1, 2, nullptr);
        panel_->addObject(bar_, 1);
        panel_->setObjectInteractor(bar_, ZamGetViewInteractor("MenuBar"));
        settle();
    }
    void TearDown() override
    {
        lock_.reset();
        delete popup_;
        delete panel_;
        DialogInput::TearDown();
    }

    // The item's action: counts, and asks for a name as "Save as" does.
    static void Run(ZamGraphic*, void* data)
    {
        auto* test = static_cast<ClosedMenus*>(data);
        if (++test->runs_ > 1 || test->ending_ == Ending::AtOnce)
            return;
        ZamIPromptString prompt(test->display_.get(), "Name", nullptr, 0, 0, 1, nullptr, nullptr);
        EXPECT_TRUE(test->runModal(
            &prompt,
            [test] {
                if (test->ending_ == Ending::DialogCancelled) {
                    test->input_.moveTo(test->window_, 194, 96);
                    test->input_.click(1);
                    return;
                }
                for (KeySym k : {KeySym(XK_a), KeySym(XK_Return)})
                    test->key(k, true), test->key(k, false);
            },
            [&prompt] { prompt.get(0, nullptr); }));
    }

    // The menu the kind posts, once posted.
    ZamPopupMenu* post(Kind kind)
    {
        switch (kind) {
        case Kind::Popup:
            popup_->show(ZamPoint(150, 150), 1);
            break;
        case Kind::Option:
            clickPanel(240, 47);
            break;
        case Kind::Bar: {
            ZamRect title;
            bar_->itemBBox(0, title, nullptr);
            clickPanel(title.x + int(title.width) / 2, title.y + int(title.height) / 2);
            break;
        }
        }
        ZamPopupMenu* menu = kind == Kind::Popup    ? popup_
                             : kind == Kind::Option ? option_->getPopup()
                                                    : bar_->getItem(0)->_submenu;
        EXPECT_TRUE(zamtest::DispatchUntil(display_.get(), [menu] {
            return menu->isShown() && menu->getView()->isMapped();
        }));
        return menu;
    }
    // A click on the item of the posted menu, and what it runs.
    void choose(ZamPopupMenu* menu, unsigned short index)
    {
        ZamRect item;
        menu->itemBBox(index, item, nullptr);
        input_.moveTo(menu->getView()->getDrawable(), item.x + 8, item.y + int(item.height) / 2);
        settle();
        input_.click(1);
        settle();
        EXPECT_TRUE(zamtest::DispatchUntil(display_.get(), [menu] { return !menu->isShown(); }));
    }
    // Closes the posted pull-down as given: its Save item chosen, Escape, or
    // a click far from it; then waits until it has gone.
    void close(ZamPopupMenu* pullDown, Closing closing)
    {
        switch (closing) {
        case Closing::Choice:
            choose(pullDown, saveItem);
            break;
        case Closing::Escape:
            tap(XK_Escape);
            break;
        case Closing::ClickElsewhere:
            input_.moveTo(DefaultRootWindow(x_), DisplayWidth(x_, DefaultScreen(x_)) - 10,
                          DisplayHeight(x_, DefaultScreen(x_)) - 10);
            input_.click(1);
            settle();
            break;
        }
        ASSERT_TRUE(
            zamtest::DispatchUntil(display_.get(), [pullDown] { return !pullDown->isShown(); }));
    }
    void clickPanel(int px, int py)
    {
        input_.moveTo(panel_->getDrawable(), px, py);
        settle();
        input_.click(1);
        settle();
    }

    KeyPanel* panel_ = nullptr;
    ZamPopupMenu* popup_ = nullptr;
    ZamOptionMenu* option_ = nullptr;
    ZamMenuBar* bar_ = nullptr;
    Ending ending_ = Ending::AtOnce;
    int runs_ = 0;
};

TEST_F(ClosedMenus, KeysTypedAfterAChoiceRunNothingAgainAndReachTheFocusedPanel)
{
    const struct
    {
        KeySym keysym;
        unsigned short code;
    } keys[] = {{XK_Return, ZamKeyReturn}, {XK_space, ' '}, {XK_s, 's'}};
    for (Kind kind : {Kind::Popup, Kind::Option, Kind::Bar})
        for (Ending ending : {Ending::AtOnce, Ending::DialogCancelled, Ending::DialogAnswered})
            for (const auto& key : keys) {
                SCOPED_TRACE(std::string(name(kind)) + ", " + name(ending) + ", key " +
                             XKeysymToString(key.keysym));
                ending_ = ending;
                runs_ = 0;
                // As on a server without a window manager, the keys go to
                // the window under the pointer; the user works in the
                // panel, away from its gadgets.
                XSetInputFocus(x_, PointerRoot, RevertToPointerRoot, CurrentTime);
                clickPanel(350, 45);
                ASSERT_EQ(display_->getFocusView(), panel_);
                choose(post(kind), saveItem);
                ASSERT_EQ(runs_, 1);

                panel_->keys.clear();
                input_.moveTo(panel_->getDrawable(), 350, 45);
                tap(key.keysym);
                EXPECT_EQ(runs_, 1);
                EXPECT_EQ(panel_->keys, std::vector<unsigned short>{key.code});
                EXPECT_EQ(display_->getFocusView(), panel_);
            }
}

// The user types in a field of another window, then opens the menu bar
// of the panel: the press on its title must not take the keys away, so
// that what is typed over the field once the pull-down has closed, however
// it closed, goes into the field.
TEST_F(ClosedMenus, APullDownClosedGivesTheKeysBackToTheFieldOfAnotherWindow)
{
    ZamGadgetContainer form(display_.get(), "form", "Form", ZamRect(100, 220, 300, 60), 0, 1);
    auto* field = new ZamTextField(display_.get(), "", ZamRect(20, 18, 200, 24));
    form.addObject(field, 1);
    form.setObjectInteractor(field, ZamGetViewInteractor("TextField"));
    ASSERT_TRUE(zamtest::DispatchUntil(display_.get(), [&form] { return form.isMapped(); }));
    ZamPopupMenu* pullDown = bar_->getItem(0)->_submenu;
    for (Closing closing : {Closing::Choice, Closing::Escape, Closing::ClickElsewhere}) {
        SCOPED_TRACE(name(closing));
        runs_ = 0;
        XSetInputFocus(x_, PointerRoot, RevertToPointerRoot, CurrentTime);
        field->setLabel("", 1);
        input_.moveTo(form.getDrawable(), 120, 30);
        input_.click(1);
        settle();
        ASSERT_EQ(display_->getFocusView(), &form);
        ASSERT_EQ(form.getFocus(), field);

        ASSERT_EQ(post(Kind::Bar), pullDown);
        ASSERT_NO_FATAL_FAILURE(close(pullDown, closing));
        if (closing == Closing::Choice) {
            EXPECT_EQ(runs_, 1);
        }

        input_.moveTo(form.getDrawable(), 120, 30);
        tap(XK_a);
        tap(XK_b);
        EXPECT_STREQ(field->getLabel(), "ab");
        EXPECT_EQ(display_->getFocusView(), &form);
    }
}

// Under a window manager, which gave a viewer's window the keyboard before
// any of its views took the keys, they go where the pointer rests.  A
// pull-down of the window's menu bar takes them for a while and, however
// it closes, leaves them so: a key typed over the drawing view below the
// bar reaches that view.
TEST_F(ClosedMenus, APullDownClosedLeavesTheKeysFollowingThePointer)
{
    ZamGadgetContainer viewer(display_.get(), "viewer", "Viewer", ZamRect(100, 220, 300, 90), 0,
                              1);
    auto* titles = new ZamMenuItem[1];
    titles[0].setLabel("^File");
    auto* pullDown = new ZamPopupMenu(display_.get(), 2, labels, 2, nullptr);
    titles[0].setMenu(pullDown, 0);
    auto* bar = new ZamMenuBar(display_.get(), ZamRect(0, 0, 300, 30), titles, 1, 2, nullptr);
    viewer.addObject(bar, 1);
    viewer.setObjectInteractor(bar, ZamGetViewInteractor("MenuBar"));
    ZamView canvas(&viewer, ZamRect(0, 30, 300, 60), 1);
    zamtest::EventLog typed;
    canvas.setInputCallback(zamtest::EventLog::record, &typed);
    ASSERT_TRUE(zamtest::DispatchUntil(display_.get(),
                                       [&] { return viewer.isMapped() && canvas.isMapped(); }));
    for (Closing closing : {Closing::Choice, Closing::Escape, Closing::ClickElsewhere}) {
        SCOPED_TRACE(name(closing));
        ASSERT_TRUE(take(&viewer));
        ASSERT_TRUE(zamtest::DispatchUntil(display_.get(),
                                           [&] { return display_->getFocusView() == &viewer; }));
        ZamRect title;
        bar->itemBBox(0, title, nullptr);
        click(title.x + int(title.width) / 2, title.y + int(title.height) / 2);
        ASSERT_TRUE(zamtest::DispatchUntil(display_.get(), [pullDown] {
            return pullDown->isShown() && pullDown->getView()->isMapped();
        }));
        ASSERT_NO_FATAL_FAILURE(close(pullDown, closing));

        typed.events.clear();
        input_.moveTo(canvas.getDrawable(), 150, 30);
        tap(XK_a);
        std::vector<ZamEvent> keys = typed.ofType(ZamEvKeyDown);
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys[0].data.code, 'a');
    }
}

} // namespace

} // namespace closedmenu_test
