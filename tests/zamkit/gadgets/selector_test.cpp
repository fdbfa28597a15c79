// Selectors: their panel lines, the selection kept in step with the
// members, and the "Selector" interactor's clicks and arrow keys.
#include "gadgettest.h"
#include "../render/viewtest.h"

#include <zamkit/base/symbol.h>
#include <zamkit/gadgets/selector.h>
#include <zamkit/gadgets/toggle.h>
#include <zamkit/gadgets/togglelfhandler.h>
#include <zamkit/graphics/gadgetlfhandler.h>
#include <zamkit/graphics/attribute.h>
#include <zamkit/render/event.h>

#include <X11/keysym.h>

// A three-toggle selector is read from panel text, then changed through its member list, through
// hand-made events, or through real X input. After a change the tests compare a string of '0' and
// '1' taken from the toggles themselves, so a selection that moved without switching its toggles
// would show up. The interactor tests also put the selector in a panel with a callback registered
// as "mode". That callback and the attribute write to namespace-level variables, which have to be
// reset once the set-up is done and before anything is counted.
ZAM_USE_MODULE(z221toggle);
ZAM_USE_MODULE(z221ctoggle);
ZAM_USE_MODULE(z221selector);
ZAM_USE_MODULE(z221vexclint);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221mlftoggle);

namespace selector_test {

namespace {

using gadgettest::ReadLine;
using gadgettest::WriteLine;

// As the panel writer writes them, each member line ending in a blank.
const char* const threeModes = "ZamSelector 0 3\n"
                               "0 ZamToggle 10 10 80 16 F1 2 1 2 1 0 0 Y \"Altitude\" \n"
                               "0 ZamToggle 10 30 80 16 F1 2 1 2 1 0 0 Y \"Slope\" \n"
                               "0 ZamToggle 10 50 80 16 F1 2 1 2 1 0 0 Y \"Texture\" \n";

// Walks the member list from its head, index steps along. The index has to be below getCount(), as
// the walk does not look for the end of the list, and the cast relies on the members being
// ZamToggles, as they are in this file.
ZamToggle* member(const ZamSelector& selector, int index)
{
    ZamLink* link = selector.getObjects().first();
    for (int i = 0; i < index; i++)
        link = link->next;
    return static_cast<ZamToggle*>(link->value);
}

// One character per member in list order, so "010" means that the second of three is on. It asks
// the toggles and not the selector, which makes it an independent check on getSelectedIndex() and
// whichGraphicSelected().
std::string states(const ZamSelector& selector)
{
    std::string s;
    for (unsigned long i = 0; i < selector.getCount(); i++)
        s += member(selector, static_cast<int>(i))->getState() ? '1' : '0';
    return s;
}

// The header line holds the selected index and then the member count. The member lines have their
// toggles off, so the "1" in "100" comes from the index 0 in the header alone.
TEST(SelectorLines, ReadsWithTheFirstOnAndWritesTheMembersOff)
{
    ZAM_REQUIRE_DISPLAY();
    auto display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    display->setCurrentLook(ZamLookMotif);
    auto graphic = ReadLine(display.get(), threeModes);
    auto* selector = dynamic_cast<ZamSelector*>(graphic.get());
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(states(*selector), "100");
    EXPECT_EQ(selector->getSelectedIndex(), 0);
    EXPECT_EQ(WriteLine(selector), threeModes);
    // Writing puts the selected member down as off, but must not leave the live toggle that way.
    EXPECT_EQ(states(*selector), "100");

    std::unique_ptr<ZamGraphic> copy(selector->copy());
    EXPECT_EQ(WriteLine(copy.get()), threeModes);

    // An index past the last member selects nothing; a bad member fails.
    std::string past = threeModes;
    // "ZamSelector " is twelve characters long, so position 12 is the selected index and the
    // header becomes "ZamSelector 7 3".
    past[12] = '7';
    auto none = ReadLine(display.get(), past);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(static_cast<ZamSelector*>(none.get())->whichGraphicSelected(), nullptr);
    zamtest::Messages messages;
    // The header promises two members and the second breaks off after its first number. The whole
    // read gives null, not a selector with one member.
    EXPECT_EQ(ReadLine(display.get(), "ZamSelector 0 2\n0 ZamToggle 10 10 80 16 F1 2 1 2 1 0 0 Y \"a\"\n0 ZamToggle 1"),
              nullptr);
}

// The selection is compared by pointer, because a change ahead of the selected member can shift
// its index. The list goes from three toggles to four, three and two, which is why the last string
// has two characters.
TEST(SelectorMembers, TheSelectionFollowsTheList)
{
    ZAM_REQUIRE_DISPLAY();
    auto display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    display->setCurrentLook(ZamLookMotif);
    auto graphic = ReadLine(display.get(), threeModes);
    auto* selector = static_cast<ZamSelector*>(graphic.get());
    ZamToggle* slope = member(*selector, 1);
    selector->setSelected(slope);
    EXPECT_EQ(states(*selector), "010");
    selector->insertObject(new ZamToggle(display.get(), "new", ZamRect(0, 0, 10, 10)));
    EXPECT_EQ(selector->whichGraphicSelected(), slope);
    ZamGraphic* first = member(*selector, 0);
    // removeObject takes the toggle out of the list without deleting it, so the caller deletes it
    // afterwards.
    selector->removeObject(first);
    delete first;
    EXPECT_EQ(selector->whichGraphicSelected(), slope);
    // Removing the selected member: no selection, the toggle stays on.
    selector->removeObject(slope);
    EXPECT_EQ(selector->whichGraphicSelected(), nullptr);
    EXPECT_TRUE(slope->getState());
    delete slope;
    // A member is selected first so that the null selection has something to turn off. Unlike a
    // removal, it leaves no toggle on.
    selector->setSelected(member(*selector, 0));
    selector->setSelected(nullptr);
    EXPECT_EQ(states(*selector), "00");
}

// Counts the runs of the "mode" callback for both interactor tests, which set it back to 0 before
// they use it.
int calls = 0;

void mode(ZamGraphic*, void*)
{
    calls++;
}

// The events are built by hand and given straight to the interactor, so this test needs neither
// XTEST nor a mapped panel.
TEST(SelectorInteractor, ClicksAndArrowKeys)
{
    ZAM_REQUIRE_DISPLAY();
    auto display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    display->setCurrentLook(ZamLookMotif);
    gadgettest::Panel panel(display.get(), ZamRect(40, 40, 200, 100), 0);
    panel.registerCallback("mode", mode);
    auto graphic = ReadLine(display.get(), threeModes);
    // The unique_ptr lets go here. It is destroyed before the panel, and would otherwise delete
    // the selector while the panel still holds it.
    auto* selector = static_cast<ZamSelector*>(graphic.release());
    selector->addCallback(ZamGraphic::_callbackSymbol, ZamGetSymbol("mode", 1));
    panel.addObject(selector, 0);
    ZamViewObjectInteractor* interactor = CreateViewSelectorInteractor();
    // Both calls have to give the same pointer: the interactor is shared, so nobody here deletes
    // it.
    EXPECT_EQ(interactor, CreateViewSelectorInteractor());
    calls = 0;
    // The code is the button number for a button event and the key for a key event, where the
    // position is passed as 0, 0.
    auto event = [&](int type, int x, int y, unsigned int code) {
        ZamEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.data.code = code;
        return interactor->handleEvent(selector, e, &panel, nullptr);
    };
    // The second toggle covers y 30 to 45, so y 35 hits it. Its turning on has to turn the first
    // one off, with a single callback.
    EXPECT_EQ(event(ZamEvButtonDown, 20, 35, 1), 1);
    EXPECT_EQ(states(*selector), "010");
    EXPECT_EQ(calls, 1);
    // The selected member, or an insensitive one: nothing.
    EXPECT_EQ(event(ZamEvButtonDown, 20, 35, 1), 1);
    member(*selector, 0)->setSensitive(0);
    // y 15 lies in the first toggle, now insensitive. The press still counts as handled (1), but
    // neither the states nor the counter move.
    EXPECT_EQ(event(ZamEvButtonDown, 20, 15, 1), 1);
    EXPECT_EQ(states(*selector), "010");
    EXPECT_EQ(calls, 1);
    // Right on the last reaches the first sensitive member.
    EXPECT_EQ(event(ZamEvKeyDown, 0, 0, ZamKeyRight), 1);
    EXPECT_EQ(states(*selector), "001");
    // From the last member the step wraps to index 0, which is insensitive, and goes on to index
    // 1. With the click before, that makes three calls.
    EXPECT_EQ(event(ZamEvKeyDown, 0, 0, ZamKeyRight), 1);
    EXPECT_EQ(states(*selector), "010");
    EXPECT_EQ(calls, 3);
    // The release of an arrow is taken without another step; a letter is refused both ways, as
    // these labels have no mnemonic.
    EXPECT_EQ(event(ZamEvKeyUp, 0, 0, ZamKeyRight), 1);
    EXPECT_EQ(event(ZamEvKeyUp, 0, 0, 'a'), 0);
    EXPECT_EQ(event(ZamEvKeyDown, 0, 0, 'a'), 0);

    // An empty selector ignores the arrows and reaches no member.
    ZamSelector empty;
    ZamEvent right;
    right.type = ZamEvKeyDown;
    // Left is the key sent, so this is a step backwards in a list of no members. It is still
    // reported as handled.
    right.data.code = ZamKeyLeft;
    EXPECT_EQ(interactor->handleEvent(&empty, right, &panel, nullptr), 1);
    EXPECT_EQ(empty.whichGraphicSelected(), nullptr);
    EXPECT_EQ(calls, 3);
}

// No member has the index -1, so this value shows that the attribute has not been told anything
// yet.
long selectedValue = -1;

// Receives the index of the chosen member through setValue(long). The method is const, so the
// value goes to a namespace-level variable instead of a field; the other two overloads ignore what
// they get.
class SelectedValue : public ZamAbstractAttribute
{
public:
    const char* getName() const override { return "ZamSelectorValueAttribute"; }
    void setValue(long value) const override { selectedValue = value; }
    void setValue(float) const override {}
    void setValue(const char*) const override {}
};

// A shown panel holding the three modes, with mnemonics, under the
// "Selector" interactor, driven with real clicks and keys.
class SelectorInput : public testing::Test
{
protected:
    // A failed assertion or a skip only leaves this function, and TearDown still runs. The
    // pointers therefore start out null, which delete and reset accept.
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        display_->setCurrentLook(ZamLookMotif);
        x_ = display_->getXDisplay();
        if (!zamtest::HasXTest(x_))
            GTEST_SKIP() << "no XTEST extension";
        panel_ = new gadgettest::Panel(display_.get(), ZamRect(40, 40, 200, 100), 1);
        panel_->registerCallback("mode", mode);
        auto graphic = ReadLine(display_.get(),
                                "ZamSelector 0 3\n"
                                "0 ZamToggle 10 10 80 16 F1 2 1 2 1 0 0 Y \"^Altitude\" \n"
                                "0 ZamToggle 10 30 80 16 F1 2 1 2 1 0 0 Y \"^Slope\" \n"
                                "0 ZamToggle 10 50 80 16 F1 2 1 2 1 0 0 Y \"^Texture\" \n");
        ASSERT_NE(graphic, nullptr);
        selector_ = static_cast<ZamSelector*>(graphic.release());
        selector_->addCallback(ZamGraphic::_callbackSymbol, ZamGetSymbol("mode", 1));
        // The selector is given a pointer to a field of the fixture, which outlives the panel
        // deleted in TearDown.
        selector_->addAttribute(&value_);
        panel_->addObject(selector_, 0);
        panel_->setObjectInteractor(selector_, ZamGetViewInteractor("Selector"));
        // Fake input goes to whichever window is on top at the pointer, so the panel must be
        // mapped, and then raised, before the first click.
        ASSERT_TRUE(
            zamtest::DispatchUntil(display_.get(), [this] { return panel_->isMapped() != 0; }));
        lock_ = zamtest::ExclusiveInput(x_, panel_->getDrawable());
        ASSERT_NE(lock_, nullptr);
        XRaiseWindow(x_, panel_->getDrawable());
        // Cleared late, so that nothing that happened during the set-up is counted.
        calls = 0;
        selectedValue = -1;
        settle();
    }
    // The panel was made on the display and has to go before it.
    void TearDown() override
    {
        lock_.reset();
        delete panel_;
        display_.reset();
    }
    void settle()
    {
        // XSync waits until the server has worked through the requests so far, so the events they
        // caused have arrived when the pending ones are dispatched.
        XSync(x_, False);
        zamtest::DispatchPending(display_.get());
    }
    // A click in the middle of a member's label.
    void click(int index)
    {
        zamtest::FakeInput input(x_);
        // The members start at y 10, 30 and 50 and are 16 high, so their middles are at 18, 38 and
        // 58.
        input.moveTo(panel_->getDrawable(), 40, 18 + 20 * index);
        settle();
        input.click(1);
        settle();
    }
    void key(KeySym keysym)
    {
        zamtest::FakeInput(x_).keys({keysym});
        settle();
    }

    std::unique_ptr<ZamDisplay> display_;
    Display* x_ = nullptr;
    gadgettest::Panel* panel_ = nullptr;
    ZamSelector* selector_ = nullptr;
    SelectedValue value_;
    std::unique_ptr<zamtest::ExclusiveServer> lock_;
};

TEST_F(SelectorInput, ClicksAndKeysChooseOneMemberAndCallOnce)
{
    ASSERT_EQ(states(*selector_), "100");
    click(1);
    EXPECT_EQ(states(*selector_), "010");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(selectedValue, 1);
    // The chosen member again: nothing.
    click(1);
    EXPECT_EQ(calls, 1);

    // The arrows go on from the member last clicked, wrapping both ways.
    struct Step
    {
        KeySym key;
        const char* states;
        long value;
    } steps[] = {{XK_Right, "001", 2}, {XK_Down, "100", 0}, {XK_Left, "001", 2},
                 {XK_a, "100", 0},     {XK_Up, "001", 2}};
    // One click has been counted so far, and a step adds exactly one call. From index 1, Right
    // goes to 2, Down wraps to 0, Left wraps back to 2, the letter a picks "^Altitude" at 0, and
    // Up wraps to 2.
    int expected = 1;
    for (const Step& step : steps) {
        SCOPED_TRACE(XKeysymToString(step.key));
        key(step.key);
        EXPECT_EQ(states(*selector_), step.states);
        EXPECT_EQ(selectedValue, step.value);
        EXPECT_EQ(calls, ++expected);
    }
    // The mnemonic moved the focus to the selector.
    ASSERT_FALSE(panel_->focusMoves.empty());
    EXPECT_EQ(panel_->focusMoves.back(), selector_);

    // An insensitive member is neither clicked nor stepped onto.
    member(*selector_, 1)->setSensitive(0);
    click(1);
    EXPECT_EQ(states(*selector_), "001");
    // From index 2 the first Right wraps to 0 and the second passes over the insensitive 1 back to
    // 2, hence two more calls but the same states. Left then passes over 1 the other way and ends
    // at 0.
    key(XK_Right);
    key(XK_Right);
    EXPECT_EQ(states(*selector_), "001");
    EXPECT_EQ(calls, expected + 2);
    key(XK_Left);
    EXPECT_EQ(states(*selector_), "100");
}

} // namespace

}  // namespace selector_test
