// Looks: factories registered on class records, object handlers made once
// per class, look and display and reachable from both caches, the choice of
// the start-up look, and the looks' system fonts and colours.
#include "../base/datafiles.h"
#include "../base/resourcetest.h"

#include <zamkit/base/classinfo.h>
#include <zamkit/base/color.h>
#include <zamkit/base/font.h>
#include <zamkit/base/symbol.h>
#include <zamkit/render/lookfeelhandler.h>
#include <zamkit/render/looks.h>

#include <memory>
#include <string>
#include <vector>

namespace lookfeelhandler_test {

namespace {

using datafiles::ScopedVariable;

// Counts the handlers its factories make and destroy.
class CountedHandler : public ZamObjectLFHandler
{
public:
    // Hands display and look on to the base class, which the tests read back through getDisplay
    // and getLookFeelHandler, and counts the construction.
    CountedHandler(ZamDisplay* display, ZamLookFeelHandler* look) : ZamObjectLFHandler(display, look)
    {
        made++;
    }
    ~CountedHandler() override { destroyed++; }

    // Has the signature that ZamAddLFObjectHandler takes for a factory. The object comes from
    // plain new, so it can go in three ways in these tests: deleted by hand, with its class
    // record, or with its display.
    static ZamObjectLFHandler* Create(ZamDisplay* display, ZamLookFeelHandler* look)
    {
        return new CountedHandler(display, look);
    }
    // Plays two parts. Registered second for a style, it would turn the handler into a null
    // pointer if it replaced the first factory; registered alone, it stands for a factory that
    // fails to make anything.
    static ZamObjectLFHandler* CreateOther(ZamDisplay*, ZamLookFeelHandler*) { return nullptr; }

    // Static because a factory is a bare function pointer with no object to count in. The values
    // therefore survive from one test to the next, and SetUp has to clear them.
    static int made;
    static int destroyed;
};
int CountedHandler::made = 0;
int CountedHandler::destroyed = 0;

// Keeps just the warnings about a missing look factory, in the order they arrived, so that
// unrelated toolkit warnings can't upset the exact list comparisons.
std::vector<std::string> lookWarnings(const zamtest::Messages& messages)
{
    std::vector<std::string> found;
    for (const std::string& text : messages.warnings)
        if (text.find("not found for object") != std::string::npos)
            found.push_back(text);
    return found;
}

// Opens one display per test with ZAMLOOK out of the way, so the start-up look is Motif. Tests
// that care about the order of destruction reset display_ themselves instead of leaving it to the
// fixture.
class LookHandlers : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        // The tests compare absolute totals, for example 3 made, so both counters must start from
        // zero here.
        CountedHandler::made = 0;
        CountedHandler::destroyed = 0;
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
    }

    // A member initialiser runs before SetUp, so the variable is already out of the way when the
    // display opens and picks its look. Being declared before display_, it is also destroyed after
    // it.
    ScopedVariable noLook_{"ZAMLOOK", nullptr};
    std::unique_ptr<ZamDisplay> display_;
};

// Follows one record through two displays and two looks while the made counter rises from 1 to 4,
// then destroys the record before the displays.
TEST_F(LookHandlers, AHandlerIsMadeOncePerClassLookAndDisplay)
{
    // Allocated with new because the test deletes it midway, while both displays are still open.
    auto* record = new ZamPropClassInfo("ZamLooksTestGadget", nullptr);
    EXPECT_EQ(ZamAddLFObjectHandler(record, ZamLookMotif, CountedHandler::Create), 1);
    EXPECT_EQ(ZamAddLFObjectHandler(record, ZamLookWindows, CountedHandler::Create), 1);
    // A style registered twice keeps its first factory.
    EXPECT_EQ(ZamAddLFObjectHandler(record, ZamLookMotif, CountedHandler::CreateOther), 1);

    // The start-up look. This pointer is used again after the switch to Windows below, so the
    // display must keep the Motif look alive when it is no longer current.
    ZamLookFeelHandler* motif = display_->getLookFeelHandler();
    ZamObjectLFHandler* handler = motif->getObjectLFHandler(record);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->getDisplay(), display_.get());
    EXPECT_EQ(handler->getLookFeelHandler(), motif);
    // The look and the display must both answer with the handler already made; a second
    // construction would show up in the total of 3 below.
    EXPECT_EQ(motif->getObjectLFHandler(record), handler);
    EXPECT_EQ(display_->getObjectLFHandler(record), handler);

    // A second display in the same process has its own Motif look, so the same record and the same
    // factory give a second handler there.
    auto other = zamtest::OpenDisplay();
    ASSERT_NE(other, nullptr);
    ZamObjectLFHandler* otherHandler = other->getObjectLFHandler(record);
    ASSERT_NE(otherHandler, nullptr);
    EXPECT_NE(otherHandler, handler);
    EXPECT_EQ(otherHandler->getDisplay(), other.get());

    // The handler is looked up by look as well: the record already has a Motif handler on this
    // display, yet after the switch the Windows factory has to run.
    display_->setCurrentLook(ZamLookWindows);
    ZamObjectLFHandler* windows = display_->getObjectLFHandler(record);
    ASSERT_NE(windows, nullptr);
    EXPECT_EQ(windows->getLookFeelHandler(), display_->getLookFeelHandler());
    // One for Motif on the first display, one for Motif on the second and one for Windows on the
    // first. The repeated requests added nothing.
    EXPECT_EQ(CountedHandler::made, 3);

    // Destroyed, it leaves both caches, and the next request makes another.
    delete handler;
    // Asked of motif directly, because the display's current look is now Windows and would answer
    // with the Windows handler.
    ZamObjectLFHandler* again = motif->getObjectLFHandler(record);
    EXPECT_EQ(CountedHandler::made, 4);
    // Checked for null alone and not against the old pointer: the allocator may give the new
    // handler the address just freed.
    EXPECT_NE(again, nullptr);

    // The class record takes its handlers along, out of every look's cache.
    delete record;
    // One was deleted by hand above, and the remaining three went with the record, across both
    // displays and both looks.
    EXPECT_EQ(CountedHandler::destroyed, 4);
    // The displays now go after the record. If a look still held one of the handlers it would
    // destroy it a second time, and the total would pass 4 or the test would crash.
    other.reset();
    display_.reset();
    EXPECT_EQ(CountedHandler::destroyed, 4);
}

// The opposite order to the test above: the display goes first and the record outlives it.
TEST_F(LookHandlers, TheLookHandlerDestroysItsObjectHandlers)
{
    auto record = std::make_unique<ZamPropClassInfo>("ZamLooksTestList", nullptr);
    // Motif and Windows 95 get a factory, so one request under each look makes two handlers that
    // sit in two different look handlers of the same display.
    ZamAddLFObjectHandler(record.get(), ZamLookMotif, CountedHandler::Create);
    ZamAddLFObjectHandler(record.get(), ZamLookWindows95, CountedHandler::Create);
    display_->getObjectLFHandler(record.get());
    display_->setCurrentLook(ZamLookWindows95);
    display_->getObjectLFHandler(record.get());
    // Destroying the display must take down both looks, including Motif, which is no longer the
    // current one.
    display_.reset();
    EXPECT_EQ(CountedHandler::made, 2);
    EXPECT_EQ(CountedHandler::destroyed, 2);

    // The class's instance lists no longer hold them: a new display makes
    // its own.
    display_ = zamtest::OpenDisplay();
    ASSERT_NE(display_, nullptr);
    // The new display starts in Motif again, so the record's Motif factory runs for a third time.
    // A stale entry left in the record would hand back a destroyed handler instead.
    EXPECT_NE(display_->getObjectLFHandler(record.get()), nullptr);
    EXPECT_EQ(CountedHandler::made, 3);
    // Reset while the record is still alive, so the third destruction is the display's doing and
    // not the record's.
    display_.reset();
    EXPECT_EQ(CountedHandler::destroyed, 3);
}

// Covers the cases where the current look has no usable factory: a fallback to Motif with one
// warning, no search of superclasses, a factory that returns null, and a record that can't hold
// factories.
TEST_F(LookHandlers, AMissingFactoryFallsBackToTheMotifLook)
{
    zamtest::Messages messages;
    ZamPropClassInfo base("ZamLooksTestBase", nullptr);
    ZamPropClassInfo derived("ZamLooksTestDerived", &base);
    ZamAddLFObjectHandler(&base, ZamLookMotif, CountedHandler::Create);
    ZamAddLFObjectHandler(&base, ZamLookWindows, CountedHandler::Create);

    // The base record has factories for Motif and Windows but none for Windows 95, so this look
    // forces the fallback.
    display_->setCurrentLook(ZamLookWindows95);
    ZamObjectLFHandler* handler = display_->getObjectLFHandler(&base);
    ASSERT_NE(handler, nullptr);
    // The handler belongs to the Motif look and not to the current one, so code that reaches the
    // look through such a handler sees Motif.
    EXPECT_EQ(handler->getLookFeelHandler(), display_->getMotifLookFeelHandler());
    EXPECT_EQ(lookWarnings(messages), (std::vector<std::string>{
                                          "win95 not found for object ZamLooksTestBase. Using motif."}));
    // The fallback is the display's work. Asked directly, the Windows 95 look answers null, which
    // also shows that the Motif handler was not filed under it.
    EXPECT_EQ(display_->getLookFeelHandler()->getObjectLFHandler(&base), nullptr)
        << "nothing is cached for a class without a factory";

    // The superclasses' factories are not searched.
    messages.warnings.clear();
    // The base class does have a Windows factory, so a search up the superclasses would return a
    // handler here. The Motif fallback finds nothing for the derived class either, and the result
    // is null with a single warning.
    display_->setCurrentLook(ZamLookWindows);
    EXPECT_EQ(display_->getObjectLFHandler(&derived), nullptr);
    EXPECT_EQ(lookWarnings(messages),
              (std::vector<std::string>{
                  "windows not found for object ZamLooksTestDerived. Using motif."}));

    // A factory that makes nothing leaves nothing behind.
    ZamPropClassInfo empty("ZamLooksTestEmpty", nullptr);
    // Registered for Windows, which is the current look at this point, so the null comes from the
    // factory itself and not from a missing entry.
    ZamAddLFObjectHandler(&empty, ZamLookWindows, CountedHandler::CreateOther);
    EXPECT_EQ(display_->getLookFeelHandler()->getObjectLFHandler(&empty), nullptr);

    // A record without properties takes no factory.
    ZamClassInfo plain("ZamLooksTestPlain", nullptr);
    // The return value 0 tells the caller that nothing was registered; a ZamPropClassInfo gives 1.
    // The later lookup must cope with such a record and answer null.
    EXPECT_EQ(ZamAddLFObjectHandler(&plain, ZamLookMotif, CountedHandler::Create), 0);
    EXPECT_EQ(display_->getLookFeelHandler()->getObjectLFHandler(&plain), nullptr);
    // The records are locals and display_ is a fixture member, so without this reset they would go
    // first. Resetting here makes the display destroy its handlers, and the two totals can be
    // compared.
    display_.reset();
    EXPECT_EQ(CountedHandler::destroyed, CountedHandler::made);
}

TEST_F(LookHandlers, OnlyTheThreeStylesMakeAHandler)
{
    for (ZamLookStyle style : {ZamLookMotif, ZamLookWindows, ZamLookWindows95}) {
        // The caller owns what makeLookFeelHandler returns. These looks are separate from those
        // the display keeps, so the unique_ptr must delete them before the display goes.
        std::unique_ptr<ZamLookFeelHandler> look(
            ZamLookFeelHandler::makeLookFeelHandler(display_.get(), style));
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->getLookStyle(), style);
        EXPECT_EQ(look->getDisplay(), display_.get());
    }
    // The three styles have the values 0, 1 and 2, so 3 and -1 are the nearest values outside the
    // range on either side.
    EXPECT_EQ(ZamLookFeelHandler::makeLookFeelHandler(display_.get(), ZamLookStyle(3)), nullptr);
    EXPECT_EQ(ZamLookFeelHandler::makeLookFeelHandler(display_.get(), ZamLookStyle(-1)), nullptr);
}

// Checks the numbers that differ between looks: Motif has sizes of 16 and a mnemonic descent of 0,
// while both Windows looks have 17 and one less than the font's descent, so a descent of 3 would
// give 2.
TEST_F(LookHandlers, SizesAndMnemonics)
{
    ZamFont* font = display_->getDefaultFont();
    struct Case
    {
        ZamLookStyle style;
        unsigned short size;
        int mnemonicDescent;
    };
    const Case cases[] = {
        {ZamLookMotif, 16, 0},
        {ZamLookWindows, 17, font->getDescent() - 1},
        {ZamLookWindows95, 17, font->getDescent() - 1},
    };
    for (const Case& c : cases) {
        display_->setCurrentLook(c.style);
        ZamLookFeelHandler* look = display_->getLookFeelHandler();
        for (int i = 0; i < ZamLookFeelHandler::defaultSizeCount; i++)
            EXPECT_EQ(look->getDefaultSize(i), c.size) << look->getLookName() << " size " << i;
        // The first index past the end must give 0 and not read beyond the table.
        EXPECT_EQ(look->getDefaultSize(ZamLookFeelHandler::defaultSizeCount), 0);
        EXPECT_EQ(look->getMnemonicDescent(font), c.mnemonicDescent) << look->getLookName();
        // The cast gives null for Motif, which skips the block, and succeeds for Windows 95 as
        // well, because that look is a kind of Windows look.
        if (auto* windows = dynamic_cast<ZamWindowsLFHandler*>(look)) {
            EXPECT_TRUE(windows->isSmall());
            EXPECT_EQ(windows->getExtraDefaultSize(), 17);
        }
    }
}

// ZAMLOOK, then the resource "look"; exact names only.
TEST(LookChoice, TheVariableWinsOverTheResource)
{
    ZAM_REQUIRE_DISPLAY();
    struct Case
    {
        const char* variable;
        const char* resource;
        ZamLookStyle style;
    };
    // A variable that is set decides alone, even if its value is unknown: "Windows" with the
    // resource "win95" gives Motif, not Windows 95. The comparison respects case, so "Win95" in
    // the resource gives Motif too.
    const Case cases[] = {
        {"windows", "win95", ZamLookWindows},
        {nullptr, "win95", ZamLookWindows95},
        {nullptr, "windows", ZamLookWindows},
        {nullptr, "Win95", ZamLookMotif},
        {"Windows", "win95", ZamLookMotif},
        {"motif", "windows", ZamLookMotif},
        {"plastic", nullptr, ZamLookMotif},
    };
    for (const Case& c : cases) {
        // Must be in place before the display opens, since the look is chosen during start-up.
        ScopedVariable look("ZAMLOOK", c.variable);
        std::string resources = c.resource ? std::string("zamtest.look: ") + c.resource + "\n" : "";
        zamtest::DisplayWithResources display(resources);
        ASSERT_NE(display.get(), nullptr);
        std::string label = std::string(c.variable ? c.variable : "-") + " / " +
                            (c.resource ? c.resource : "-");
        EXPECT_EQ(display->getCurrentLook(), c.style) << label;
        ZamLookFeelHandler* current = display->getLookFeelHandler();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->getLookStyle(), c.style) << label;
        // Asking by style finds a look that already exists and doesn't make one. After a start in
        // "win95", Motif and Windows 95 are there but Windows still gives null.
        EXPECT_EQ(display->getLookFeelHandler(c.style), current) << label;
        // Motif exists whatever look was chosen, as the fallback for missing factories needs it;
        // hence the loop below leaves it out.
        ZamLookFeelHandler* motif = display->getMotifLookFeelHandler();
        ASSERT_NE(motif, nullptr);
        EXPECT_EQ(display->getLookFeelHandler(ZamLookMotif), motif);
        for (ZamLookStyle other : {ZamLookWindows, ZamLookWindows95}) {
            if (other != c.style) {
                EXPECT_EQ(display->getLookFeelHandler(other), nullptr) << label;
            }
        }
    }
}

// The system font named after the look wins over the one named after the
// font alone, which wins over the look's default.
TEST(LookFonts, FromTheResourcesThenTheLookDefaults)
{
    ZAM_REQUIRE_DISPLAY();
    struct Case
    {
        const char* look;
        const char* resources;
        const char* button;
        const char* menu;
    };
    // In the fifth row both button resources are set and MotifButtonFont wins, while Win95MenuFont
    // is ignored under Motif, so the menu keeps its default. In the last row the family doesn't
    // exist, and the button falls back to the look's default instead of null.
    const Case cases[] = {
        {"motif", "", "%helvetica-12-B", "%helvetica-12-B"},
        {"windows", "", "%helvetica-12-B", "%helvetica-12-B"},
        {"win95", "", "%helvetica-12-", "%helvetica-12-"},
        {"motif", "zamtest.ButtonFont: %courier-14-\n", "%courier-14-", "%helvetica-12-B"},
        {"motif",
         "zamtest.ButtonFont: %courier-14-\nzamtest.MotifButtonFont: %times-14-I\n"
         "zamtest.Win95MenuFont: %courier-12-\n",
         "%times-14-I", "%helvetica-12-B"},
        {"win95", "zamtest.Win95MenuFont: %courier-12-\nzamtest.MenuFont: %times-14-\n",
         "%helvetica-12-", "%courier-12-"},
        {"windows", "zamtest.WindowsButtonFont: %nosuchfamily-12-\n", "%helvetica-12-B",
         "%helvetica-12-B"},
    };
    for (const Case& c : cases) {
        zamtest::Messages messages;
        ScopedVariable look("ZAMLOOK", c.look);
        zamtest::DisplayWithResources display(c.resources);
        ASSERT_NE(display.get(), nullptr);
        ZamLookFeelHandler* current = display->getLookFeelHandler();
        ZamFont* button = current->getButtonFont();
        ZamFont* menu = current->getMenuFont();
        ASSERT_NE(button, nullptr);
        ASSERT_NE(menu, nullptr);
        std::string label = std::string(c.look) + ": " + c.resources;
        EXPECT_STREQ(button->getName(), c.button) << label;
        EXPECT_STREQ(menu->getName(), c.menu) << label;
        EXPECT_EQ(current->getButtonFont(), button) << "looked up once";

        // Start-up keeps a copy of each under its alias.
        ZamFont* buttonAlias = display->findFont("button");
        ZamFont* menuAlias = display->findFont("menu");
        ASSERT_NE(buttonAlias, nullptr) << label;
        ASSERT_NE(menuAlias, nullptr) << label;
        EXPECT_STREQ(buttonAlias->getName(), c.button) << label;
        EXPECT_STREQ(menuAlias->getName(), c.menu) << label;
        // One reference is all that each alias carries, even after the lookups above, so the test
        // has nothing to unlock.
        EXPECT_EQ(buttonAlias->getCount(), 1);
        EXPECT_EQ(menuAlias->getCount(), 1);
    }
}

// The variable has the same name as the look's resource and beats it. The look remembers the menu
// font it found, while getSysFont searches again on each call.
TEST(LookFonts, TheVariableWinsAndIsReadOnce)
{
    ZAM_REQUIRE_DISPLAY();
    ScopedVariable noLook("ZAMLOOK", nullptr);
    ScopedVariable variable("MotifMenuFont", "%courier-12-B");
    zamtest::DisplayWithResources display("zamtest.MotifMenuFont: %times-14-\n");
    ASSERT_NE(display.get(), nullptr);
    ZamLookFeelHandler* motif = display->getLookFeelHandler();
    ZamFont* menu = motif->getMenuFont();
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->getName(), "%courier-12-B");
    // Changed after the first getMenuFont, so the unchanged pointer below proves that the look
    // kept its font and did not read the variable again.
    ScopedVariable changed("MotifMenuFont", "%times-14-");
    EXPECT_EQ(motif->getMenuFont(), menu);
    // Each getSysFont answer carries one reference for its caller.
    ZamFont* font = motif->getSysFont(1);
    // The same variable read through getSysFont gives the new value, so the remembering is done in
    // getMenuFont and not here.
    EXPECT_STREQ(font->getName(), "%times-14-");
    EXPECT_EQ(font->getCount(), 1) << "made for the caller alone";
    // Gives back the caller's reference. The count was 1, so the font must not be used after this.
    font->unLock();
    // An id outside the table is the display's default font.
    ZamFont* other = motif->getSysFont(7);
    // This is the display's own shared font, not a copy. The unLock that follows returns just the
    // reference that getSysFont added.
    EXPECT_EQ(other, display->getDefaultFont());
    other->unLock();
}

TEST(LookColors, WindowsSystemColorsFromTheVariableThenTheResource)
{
    ZAM_REQUIRE_DISPLAY();
    ScopedVariable noLook("ZAMLOOK", nullptr);
    ScopedVariable noVariable("WindowsBtnFace", nullptr);
    zamtest::DisplayWithResources display(
        "zamtest.WindowsBtnFace: navy\nzamtest.WindowsText: no such colour\n");
    ASSERT_NE(display.get(), nullptr);
    // Motif answers null even though a valid default colour is passed in, so callers can't rely on
    // the second argument under that look.
    EXPECT_EQ(display->getLookFeelHandler()->getSysColor(15, "gray"), nullptr) << "Motif has none";
    for (ZamLookStyle style : {ZamLookWindows, ZamLookWindows95}) {
        display->setCurrentLook(style);
        ZamLookFeelHandler* look = display->getLookFeelHandler();
        // Id 15 reads WindowsBtnFace, id 8 reads WindowsText and id 5 has no setting here. Both
        // Windows looks use the same names, so one resource serves both.
        EXPECT_EQ(look->getSysColor(15, "gray"), display->getColor("navy", 0));
        EXPECT_EQ(look->getSysColor(8, "black"), display->getColor("black", 0))
            << "a value that names no colour gives the default";
        EXPECT_EQ(look->getSysColor(5, "white"), display->getColor("white", 0));
        EXPECT_EQ(look->getSysColor(3, "red"), display->getColor("red", 0)) << "no such id";
        // The default is itself a colour name that has to be looked up; if that fails too, the
        // answer is null.
        EXPECT_EQ(look->getSysColor(3, "no such colour"), nullptr);
        {
            // The variable is read at the time of the call, so it overrides navy at once. Its
            // scope ends before the next look is tested, which again expects navy.
            ScopedVariable variable("WindowsBtnFace", "yellow");
            EXPECT_EQ(look->getSysColor(15, "gray"), display->getColor("yellow", 0));
        }
    }
}

} // namespace

}  // namespace lookfeelhandler_test
