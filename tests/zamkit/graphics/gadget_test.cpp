// The gadget base, its look palettes and its holder: the flag word and
// focusability through a panel line, inversion in the looks, callbacks,
// and what a container's holder answers.
#include "../render/drawtest.h"

#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/base/symbol.h>
#include <zamkit/graphics/container.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/graphics/gadgetlfhandler.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/graphics/rectangle.h>
#include <zamkit/graphics/viewinteractors.h>
#include <zamkit/render/looks.h>

#include <sstream>

// Gadgets are checked here against a real X display, which the fixture opens afresh for each test.
// The read and write helpers turn field text into a gadget and back, so that text, flags and
// copies can be compared. The look tests set the display's current look before palettes are
// computed or drawn, since a gadget takes its palettes from that look. The container tests follow
// what a gadget reaches through its holder, from named callbacks to the container itself, and what
// is left after removal.
ZAM_USE_MODULE(z221gadget);
ZAM_USE_MODULE(z221vgadint);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);
ZAM_USE_MODULE(z221rectobj);
ZAM_USE_MODULE(z221contint);

namespace gadget_test {

namespace {

class Gadgets : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
    }

    // The gadget of the fields, read through the panel reader.
    std::unique_ptr<ZamGadget> read(const std::string& fields)
    {
        // The header announces one palette and one object, so a good read gives a count of 1.
        std::istringstream in("// Zam Version: 2.21\n// Creator class: ZamOutput\nPalettes 1\n"
                              "0 \"defaultBg\" \"defaultFg\" \"fixed\" 0 solid solid 0 0 0\n"
                              "ZamObjects 1\n{ 0 0 ZamGadget " +
                              fields + " }\n");
        ZamInputFile reader(in);
        unsigned long count = 0;
        ZamGraphic* const* objects = reader.readObjects(display_.get(), count);
        // Null stands for a failed read as well as a wrong count; the bad field texts below rely
        // on it.
        if (reader.failed() || count != 1)
            return nullptr;
        // The caller owns the gadget. The cast holds because the text names ZamGadget as the
        // class.
        return std::unique_ptr<ZamGadget>(static_cast<ZamGadget*>(objects[0]));
    }

    // Gives the graphic's own fields without a panel header or class name, so the result can go
    // straight back into read.
    static std::string write(const ZamGraphic* graphic)
    {
        std::ostringstream out;
        ZamOutputFile writer(out);
        graphic->write(writer);
        return out.str();
    }

    std::unique_ptr<ZamDisplay> display_;
};

TEST_F(Gadgets, FieldsReadAndWriteBack)
{
    // A zero flag word is not written, and extra blanks shrink to one. The last case is 2^30 + 1,
    // or 0x40000001: a high bit must come through beside the low one.
    struct Case
    {
        const char* fields;
        const char* written;
        unsigned int flags;
    } cases[] = {
        {"2 2 297 126 2", "2 2 297 126 2", 0},
        {"560 561 108 21 F1 2", "560 561 108 21 F1 2", 1},
        {"1 2 3 4    F1073741825 0", "1 2 3 4 F1073741825 0", 0x40000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        auto gadget = read(c.fields);
        ASSERT_NE(gadget, nullptr);
        EXPECT_EQ(gadget->getFlags(), c.flags);
        EXPECT_EQ(write(gadget.get()), c.written);
    }
    // F after a line break is not a flag word, nor is anything not a
    // number a rectangle or a thickness: the read fails.
    zamtest::Messages messages;
    for (const char* fields : {"1 2 3 4\nF1 2", "1 2 x 4 2", "1 2 3 4 F1 y"})
        EXPECT_EQ(read(fields), nullptr) << fields;
    // One fatal message for each of the three bad texts, so no failure is silent or reported
    // twice.
    EXPECT_EQ(messages.fatals.size(), 3u);
}

TEST_F(Gadgets, FocusabilitySurvivesARoundTrip)
{
    ZamGadget gadget(display_.get(), ZamRect(1, 2, 30, 20), 2, nullptr);
    EXPECT_FALSE(gadget.isFocusable());
    gadget.setFocusable(1);
    EXPECT_TRUE(gadget.isFocusable());
    // Compares the whole word, so setting focusability must leave the other bits clear.
    EXPECT_EQ(gadget.getFlags(), ZamGadget::focusableFlag);
    auto back = read(write(&gadget));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isFocusable());
    // The copy is taken from the gadget that was read, so the flag has by now passed through both
    // text and copying.
    std::unique_ptr<ZamGraphic> copy(back->copy());
    EXPECT_TRUE(static_cast<ZamGadget*>(copy.get())->isFocusable());
    back->setFocusable(0);
    EXPECT_FALSE(back->isFocusable());
    EXPECT_EQ(back->getFlags(), 0u);
}

TEST_F(Gadgets, AGadgetWithAnInteractorStaysFocusable)
{
    ZamContainer container(display_.get(), "holder", "holder", ZamRect(0, 0, 100, 100), 0, 0);
    auto* gadget = new ZamGadget(display_.get(), ZamRect(1, 2, 30, 20), 2, nullptr);
    container.addObject(gadget, 0);
    // The interactor must be in place before focusability is switched off, as it is what keeps the
    // gadget focusable.
    container.setObjectInteractor(gadget, ZamGetViewInteractor("Gadget"));
    gadget->setFocusable(0);
    EXPECT_TRUE(gadget->isFocusable());
}

// In Motif, inverting exchanges palettes: the inverted palette becomes the selection palette and
// the top shadow becomes the bottom one. The pointers saved first show where each went, and that a
// second inversion brings both back.
TEST_F(Gadgets, InvertingTogglesTheFlagAndTheMotifPalettes)
{
    display_->setCurrentLook(ZamLookMotif);
    ZamGadget gadget(display_.get(), ZamRect(1, 2, 30, 20), 2, nullptr);
    ZamPalette* face = gadget._invertedPalette;
    ZamPalette* top = gadget._topShadowPalette;
    gadget.invert(0);
    EXPECT_TRUE(gadget.isInverted());
    EXPECT_EQ(gadget._selectionPalette, face);
    EXPECT_EQ(gadget._bottomShadowPalette, top);
    // Recomputed, an inverted gadget stays inverted.
    gadget.computePalettes();
    // Computing palettes starts from the look again, so it has to repeat the exchange while the
    // flag is set.
    EXPECT_EQ(gadget._selectionPalette, face);
    gadget.invert(1);
    EXPECT_FALSE(gadget.isInverted());
    EXPECT_EQ(gadget._invertedPalette, face);
    EXPECT_EQ(gadget._topShadowPalette, top);

    // Windows keeps its palettes and draws from the flag.
    display_->setCurrentLook(ZamLookWindows);
    // The gadget still has Motif palettes here; they must be recomputed before the Windows ones
    // can be saved and compared.
    gadget.computePalettes();
    face = gadget._invertedPalette;
    gadget.invert(0);
    EXPECT_TRUE(gadget.isInverted());
    EXPECT_EQ(gadget._invertedPalette, face);
}

TEST_F(Gadgets, CallbackTypes)
{
    ZamGadget gadget(display_.get(), ZamRect(), 0, nullptr);
    const char* const* names = nullptr;
    const ZamSymbol* const* types = nullptr;
    // The names and types are parallel arrays. The assertion on the count guards the loop and the
    // indices below, which read up to entry 5.
    ASSERT_EQ(gadget.getCallbackTypes(&names, &types), 6u);
    const char* expected[] = {"Generic", "Secondary", "Focus In", "Focus Out", "Enter Gadget",
                              "Leave Gadget"};
    for (int i = 0; i < 6; i++)
        EXPECT_STREQ(names[i], expected[i]);
    EXPECT_EQ(types[2], ZamGadget::_focusInSymbol);
    EXPECT_EQ(types[5], ZamGadget::_leaveGadgetSymbol);
}

TEST_F(Gadgets, AScaleOfZeroLeavesOnePixel)
{
    ZamGadget gadget(display_.get(), ZamRect(10, 10, 30, 20), 0, nullptr);
    gadget.scale(0, 0);
    // 30 x 0 and 20 x 0 would both give an empty size, so each is raised to 1; the corner stays at
    // 10, 10.
    EXPECT_EQ(gadget.getRect(), ZamRect(10, 10, 1, 1));
}

// Kept outside the fixture because the callback is a plain function with no access to it.
int focusCalls = 0;
void countFocus(ZamGraphic*, void*)
{
    focusCalls++;
}

TEST_F(Gadgets, TheContainerHoldsItsGadgetsThroughItsHolder)
{
    zamtest::Messages messages;
    auto* container = new ZamContainer(display_.get(), "holder", "holder",
                                       ZamRect(0, 0, 100, 100), 0, 0);
    // The function is registered with the container under a name, while the gadget stores only the
    // symbol of that name. It can be found only once the gadget has a holder, so the first focusIn
    // below calls nothing.
    container->registerCallback("focus", countFocus);
    auto* gadget = new ZamGadget(display_.get(), ZamRect(1, 2, 30, 20), 2, nullptr);
    gadget->addCallback(ZamGadget::_focusInSymbol, ZamGetSymbol("focus", 1));
    gadget->focusIn();
    EXPECT_EQ(focusCalls, 0);
    container->addObject(gadget, 0);
    ZamGadgetHolder* holder = gadget->getHolder();
    ASSERT_EQ(holder, container->getHolder());
    EXPECT_EQ(gadget->getPort(), container);
    focusCalls = 0;
    gadget->focusIn();
    EXPECT_EQ(focusCalls, 1);
    // The container is found through the holder alone.
    gadget->removeProperty(ZamGetSymbol("Container", 1));
    EXPECT_EQ(ZamContainer::getContainer(gadget), container);

    ZamFilledRectangle box(display_.get(), ZamRect(0, 0, 5, 5), nullptr);
    EXPECT_EQ(holder->getHGadgetInteractor(&box), nullptr);
    holder->attach(gadget, ZamPosLeft, 1, 1, 1, 0, 0);
    // The whole list is compared, so the earlier focusIn without a holder must not have warned
    // either.
    EXPECT_EQ(messages.warnings,
              (std::vector<std::string>{
                  "ZamContainerGadgetHolder::getHGadgetInteractor called for a graphic!",
                  "ZamGadgetHolder::attach: the direction must be ZamHorizontal or ZamVertical"}));

    // An inactive gadget gets no event; the gadget interactor hands events
    // to the gadget.
    container->setObjectInteractor(gadget, ZamGetViewInteractor("Gadget"));
    ZamEvent press;
    press.type = ZamEvButtonDown;
    gadget->setActive(0);
    // The interactor is already set, so the 0 comes from the gadget being inactive.
    EXPECT_EQ(container->handleEvent(gadget, press), 0);

    // Removal clears the holder and leaves the gadget to the caller, which is why the test deletes
    // it itself.
    container->removeObject(gadget, 0);
    EXPECT_EQ(gadget->getHolder(), nullptr);
    EXPECT_EQ(ZamContainer::getContainer(gadget), nullptr);
    delete gadget;
    delete container;
}

// A Windows gadget with the default colours has the look's face; one with
// its own background has that.
TEST_F(Gadgets, WindowsFacesAndTheSharedMode)
{
    display_->setCurrentLook(ZamLookWindows);
    // The port is as large as the gadgets, so the pixel at 20, 20 lies in the middle of the face,
    // well clear of the frame of thickness 2.
    zamtest::WindowPort port(display_.get(), 40, 40);
    const unsigned long face = display_->getColor("gray", 0)->getIndex();
    const unsigned long red = display_->getColor("red", 0)->getIndex();
    ZamGadget plain(display_.get(), ZamRect(0, 0, 40, 40), 2, nullptr);
    plain.draw(&port, nullptr, nullptr);
    EXPECT_EQ(zamtest::PixelAt(display_->getXDisplay(), port.getDrawable(), 20, 20), face);
    ZamGadget own(display_.get(), ZamRect(0, 0, 40, 40), 2, nullptr);
    own.setBackground(display_->getColor("red", 0));
    own.draw(&port, nullptr, nullptr);
    EXPECT_EQ(zamtest::PixelAt(display_->getXDisplay(), port.getDrawable(), 20, 20), red);

    // The cast is valid only while the Windows look is current, as set at the top of the test.
    auto* look = static_cast<ZamWindowsLFHandler*>(display_->getLookFeelHandler());
    // The mode set on one gadget shows in the look's own face palette, and the other gadget then
    // sets it back: the palette is shared, so a mode left at xor would reach other gadgets.
    own.setMode(ZamModeXor);
    EXPECT_EQ(look->getButtonFacePalette()->getMode(), ZamModeXor);
    plain.setMode(ZamModeCopy);
    EXPECT_EQ(look->getButtonFacePalette()->getMode(), ZamModeCopy);
}

} // namespace

}  // namespace gadget_test
