// Selectors: their panel lines, the selection kept in step with the
// members, and the "Selector" interactor's clicks and arrow keys.
#include "gadgettest.h"

#include <zamkit/base/symbol.h>
#include <zamkit/gadgets/selector.h>
#include <zamkit/gadgets/toggle.h>
#include <zamkit/gadgets/togglelfhandler.h>
#include <zamkit/graphics/gadgetlfhandler.h>
#include <zamkit/render/event.h>

ZAM_USE_MODULE(z221toggle);
ZAM_USE_MODULE(z221ctoggle);
ZAM_USE_MODULE(z221selector);
ZAM_USE_MODULE(z221vexclint);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221mlftoggle);

namespace {

using gadgettest::ReadLine;
using gadgettest::WriteLine;

// As the panel writer writes them, each member line ending in a blank.
const char* const threeModes = "ZamSelector 0 3\n"
                               "0 ZamToggle 10 10 80 16 F1 2 1 2 1 0 0 Y \"Altitude\" \n"
                               "0 ZamToggle 10 30 80 16 F1 2 1 2 1 0 0 Y \"Slope\" \n"
                               "0 ZamToggle 10 50 80 16 F1 2 1 2 1 0 0 Y \"Texture\" \n";

ZamToggle* member(const ZamSelector& selector, int index)
{
    ZamLink* link = selector.getObjects().first();
    for (int i = 0; i < index; i++)
        link = link->next;
    return static_cast<ZamToggle*>(link->value);
}

std::string states(const ZamSelector& selector)
{
    std::string s;
    for (unsigned long i = 0; i < selector.getCount(); i++)
        s += member(selector, static_cast<int>(i))->getState() ? '1' : '0';
    return s;
}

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
    EXPECT_EQ(states(*selector), "100");

    std::unique_ptr<ZamGraphic> copy(selector->copy());
    EXPECT_EQ(WriteLine(copy.get()), threeModes);

    // An index past the last member selects nothing; a bad member fails.
    std::string past = threeModes;
    past[12] = '7';
    auto none = ReadLine(display.get(), past);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(static_cast<ZamSelector*>(none.get())->whichGraphicSelected(), nullptr);
    zamtest::Messages messages;
    EXPECT_EQ(ReadLine(display.get(), "ZamSelector 0 2\n0 ZamToggle 10 10 80 16 F1 2 1 2 1 0 0 Y \"a\"\n0 ZamToggle 1"),
              nullptr);
}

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
    selector->removeObject(first);
    delete first;
    EXPECT_EQ(selector->whichGraphicSelected(), slope);
    // Removing the selected member: no selection, the toggle stays on.
    selector->removeObject(slope);
    EXPECT_EQ(selector->whichGraphicSelected(), nullptr);
    EXPECT_TRUE(slope->getState());
    delete slope;
    selector->setSelected(member(*selector, 0));
    selector->setSelected(nullptr);
    EXPECT_EQ(states(*selector), "00");
}

int calls = 0;

void mode(ZamGraphic*, void*)
{
    calls++;
}

TEST(SelectorInteractor, ClicksAndArrowKeys)
{
    ZAM_REQUIRE_DISPLAY();
    auto display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    display->setCurrentLook(ZamLookMotif);
    gadgettest::Panel panel(display.get(), ZamRect(40, 40, 200, 100), 0);
    panel.registerCallback("mode", mode);
    auto graphic = ReadLine(display.get(), threeModes);
    auto* selector = static_cast<ZamSelector*>(graphic.release());
    selector->addCallback(ZamGraphic::_callbackSymbol, ZamGetSymbol("mode", 1));
    panel.addObject(selector, 0);
    ZamViewObjectInteractor* interactor = CreateViewSelectorInteractor();
    EXPECT_EQ(interactor, CreateViewSelectorInteractor());
    calls = 0;
    auto event = [&](int type, int x, int y, unsigned int code) {
        ZamEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.data.code = code;
        return interactor->handleEvent(selector, e, &panel, nullptr);
    };
    EXPECT_EQ(event(ZamEvButtonDown, 20, 35, 1), 1);
    EXPECT_EQ(states(*selector), "010");
    EXPECT_EQ(calls, 1);
    // The selected member, or an insensitive one: nothing.
    EXPECT_EQ(event(ZamEvButtonDown, 20, 35, 1), 1);
    member(*selector, 0)->setSensitive(0);
    EXPECT_EQ(event(ZamEvButtonDown, 20, 15, 1), 1);
    EXPECT_EQ(states(*selector), "010");
    EXPECT_EQ(calls, 1);
    // Right on the last reaches the first sensitive member.
    EXPECT_EQ(event(ZamEvKeyDown, 0, 0, ZamKeyRight), 1);
    EXPECT_EQ(states(*selector), "001");
    EXPECT_EQ(event(ZamEvKeyDown, 0, 0, ZamKeyRight), 1);
    EXPECT_EQ(states(*selector), "010");
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(event(ZamEvKeyUp, 0, 0, ZamKeyRight), 1);
    EXPECT_EQ(event(ZamEvKeyUp, 0, 0, 'a'), 0);
    EXPECT_EQ(event(ZamEvKeyDown, 0, 0, 'a'), 0);

    // An empty selector ignores the arrows and reaches no member.
    ZamSelector empty;
    ZamEvent right;
    right.type = ZamEvKeyDown;
    right.data.code = ZamKeyLeft;
    EXPECT_EQ(interactor->handleEvent(&empty, right, &panel, nullptr), 1);
    EXPECT_EQ(empty.whichGraphicSelected(), nullptr);
    EXPECT_EQ(calls, 3);
}

} // namespace
