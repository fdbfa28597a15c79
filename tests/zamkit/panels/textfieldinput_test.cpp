// Text fields on a panel of the test server, driven with XTEST in the
// three looks: typing, selecting with keys and clicks, the focus and its
// blinking cursor, Return, and the clipboard, also from a second client.
// The looks' frames and selections are read back pixel by pixel.
#include "../gadgets/gadgettest.h"
#include "../render/viewtest.h"

#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/symbol.h>
#include <zamkit/panels/textfield.h>
#include <zamkit/panels/textfieldlfhandler.h>
#include <zamkit/render/looks.h>

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

ZAM_USE_MODULE(z221textfd);
ZAM_USE_MODULE(z221mlftextfd);
ZAM_USE_MODULE(z221wlftextfd);
ZAM_USE_MODULE(z221w95lftextfd);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);

namespace textfieldinput_test {

namespace {

using gadgettest::Pixel;
using zamtest::DispatchPending;
using zamtest::DispatchUntil;

std::vector<ZamGraphic*> focusAtCallback;

void validated(ZamGraphic* graphic, void*)
{
    focusAtCallback.push_back(ZamContainer::getContainer(graphic)->getFocus());
}

class TextFieldInput : public testing::TestWithParam<ZamLookStyle>
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        x_ = display_->getXDisplay();
        if (!zamtest::HasXTest(x_))
            GTEST_SKIP() << "no XTEST extension";
        display_->setCurrentLook(GetParam());
        panel_ = new gadgettest::Panel(display_.get(), ZamRect(40, 40, 300, 120), 1);
        panel_->registerCallback("validated", validated);
        field_ = new ZamTextField(display_.get(), "", ZamRect(20, 20, 240, 24));
        field_->addCallback(ZamGraphic::_callbackSymbol, ZamGetSymbol("validated", 1));
        other_ = new ZamTextField(display_.get(), "", ZamRect(20, 60, 240, 24));
        panel_->addObject(field_, 0);
        panel_->addObject(other_, 0);
        focusAtCallback.clear();
        ASSERT_TRUE(DispatchUntil(display_.get(), [this] { return panel_->isMapped() != 0; }));
        lock_ = zamtest::ExclusiveInput(x_, panel_->getDrawable());
        ASSERT_NE(lock_, nullptr);
        XRaiseWindow(x_, panel_->getDrawable());
        XSetInputFocus(x_, panel_->getDrawable(), RevertToParent, CurrentTime);
        moveTo(250, 100);
        DispatchPending(display_.get());
    }
    void TearDown() override
    {
        lock_.reset();
        delete panel_;
        display_.reset();
    }

    void moveTo(int px, int py) { zamtest::FakeInput(x_).moveTo(panel_->getDrawable(), px, py); }
    // The pointer over the column of the field's character.
    void pointAt(int index)
    {
        const ZamFont* font = field_->getPalette()->getFont();
        const int x0 = 20 + field_->getThickness() + 3;
        moveTo(x0 + font->stringWidth(field_->getLabel(), index) + 1, 30);
    }
    void keys(std::initializer_list<KeySym> keysyms)
    {
        ASSERT_TRUE(zamtest::FakeInput(x_).keys(keysyms));
        DispatchPending(display_.get());
    }
    void click()
    {
        zamtest::FakeInput(x_).click(1);
        DispatchPending(display_.get());
    }

    std::unique_ptr<ZamDisplay> display_;
    Display* x_ = nullptr;
    gadgettest::Panel* panel_ = nullptr;
    ZamTextField* field_ = nullptr;
    ZamTextField* other_ = nullptr;
    std::unique_ptr<zamtest::ExclusiveServer> lock_;
};

TEST_P(TextFieldInput, TypingOverASelectionReplacesIt)
{
    field_->setLabel("1xyz2", 0);
    field_->setSelection(1, 4);
    field_->setCursorPosition(4);
    pointAt(5);
    keys({XK_a});
    keys({XK_b});
    EXPECT_STREQ(field_->getLabel(), "1ab2");
    EXPECT_EQ(field_->getCursorPosition(), 3);
    // Shift+Left then selects the last character typed.
    keys({XK_Shift_L, XK_Left});
    EXPECT_EQ(field_->getSelectionStart(), 2);
    EXPECT_EQ(field_->getSelectionEnd(), 3);
    // Tab is left to the panel.
    keys({XK_Tab});
    EXPECT_STREQ(field_->getLabel(), "1ab2");
}

TEST_P(TextFieldInput, TheMaximumLengthStopsTypingAndPasting)
{
    field_->setLabel("abc", 0);
    field_->setCursorPosition(3);
    field_->setMaxLength(3);
    pointAt(3);
    keys({XK_d});
    EXPECT_STREQ(field_->getLabel(), "abc");
    other_->setLabel("x", 0);
    other_->setSelection(0, 1);
    other_->copyToClipboard();
    keys({XK_Control_L, XK_v});
    EXPECT_STREQ(field_->getLabel(), "abc") << "a paste is never shortened";
    field_->setMaxLength(-1);
    keys({XK_Control_L, XK_v});
    EXPECT_STREQ(field_->getLabel(), "abcx");
}

TEST_P(TextFieldInput, ADoubleClickSelectsAWordOrARunOfBlanks)
{
    field_->setLabel("one   two", 0);
    pointAt(4);
    click();
    click();
    EXPECT_EQ(field_->getSelectionStart(), 3);
    EXPECT_EQ(field_->getSelectionEnd(), 6);
    // Later than a double click: no triple click.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    pointAt(1);
    click();
    click();
    EXPECT_EQ(field_->getSelectionStart(), 0);
    EXPECT_EQ(field_->getSelectionEnd(), 3);
}

TEST_P(TextFieldInput, ReturnMovesTheFocusBeforeTheMainCallbacks)
{
    panel_->setFocus(field_, 0);
    pointAt(0);
    keys({XK_Return});
    ASSERT_EQ(focusAtCallback.size(), 1u);
    EXPECT_EQ(focusAtCallback[0], other_);

    field_->setChangeFocusOnValidation(0);
    panel_->setFocus(field_, 0);
    keys({XK_Return});
    ASSERT_EQ(focusAtCallback.size(), 2u);
    EXPECT_EQ(focusAtCallback[1], field_);
}

TEST_P(TextFieldInput, AFocusByTabSelectsTheWholeTextInTheWindowsLooks)
{
    field_->setLabel("hello", 0);
    field_->setCursorPosition(2);
    ZamEvent in;
    in.type = ZamEvFocusIn;
    in.data.code = 1; // with the pointer
    field_->handleEvent(in);
    EXPECT_GE(field_->getSelectionStart(), field_->getSelectionEnd());
    ZamEvent out;
    out.type = ZamEvFocusOut;
    field_->handleEvent(out);

    in.data.code = 3; // by Tab
    field_->handleEvent(in);
    if (GetParam() == ZamLookMotif) {
        EXPECT_GE(field_->getSelectionStart(), field_->getSelectionEnd());
    } else {
        EXPECT_EQ(field_->getSelectionStart(), 0);
        EXPECT_EQ(field_->getSelectionEnd(), 5);
        EXPECT_EQ(field_->getCursorPosition(), 5);
    }
    field_->handleEvent(out);
}

TEST_P(TextFieldInput, TheCursorBlinksEvery500Milliseconds)
{
    panel_->setFocus(field_, 0);
    EXPECT_EQ(ZamTextField::_blinkingField, field_);
    EXPECT_TRUE(field_->isCursorShown());
    const auto flips = zamtest::RunUntilChanged(
        display_.get(), [this] { return field_->isCursorShown(); }, 3);
    ASSERT_EQ(flips.size(), 3u);
    zamtest::ExpectPeriod(flips, 500);
    // Losing the focus hides it and stops the timer.
    panel_->setFocus(other_, 0);
    panel_->setFocus(nullptr, 0);
    EXPECT_EQ(ZamTextField::_blinkingField, nullptr);
    EXPECT_FALSE(field_->isCursorShown());

    // A read-only field never blinks.
    other_->setEditable(0);
    panel_->setFocus(other_, 0);
    EXPECT_EQ(ZamTextField::_blinkingField, nullptr);

    // A field deleted while it blinks takes the timer along.
    panel_->setFocus(field_, 0);
    ASSERT_EQ(ZamTextField::_blinkingField, field_);
    panel_->removeObject(field_, 0);
    delete field_;
    field_ = nullptr;
    EXPECT_EQ(ZamTextField::_blinkingField, nullptr);
    zamtest::RunFor(display_.get(), 600);
}

TEST_P(TextFieldInput, TextSelectedInASecondClientIsPastedWithControlV)
{
    field_->setLabel("ab", 0);
    field_->setCursorPosition(1);
    pointAt(1);
    // The keys are queued under the grab; the other client can only
    // connect and answer once it is gone.
    ASSERT_TRUE(zamtest::FakeInput(x_).keys({XK_Control_L, XK_v}));
    XSync(x_, False);
    lock_.reset();
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    Window owner = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
    std::atomic<bool> stop{false};
    // This test's requests that the other client has answered: once one
    // has, its text is on the way and pressing again would paste it
    // twice.  The panel is the display's one window, so it asks.
    std::atomic<int> answered{0};
    const Window requestor = panel_->getDrawable();
    XSetSelectionOwner(other, XA_PRIMARY, owner, CurrentTime);
    XSync(other, False);
    std::thread server([&] {
        const char text[] = "XYZ";
        while (!stop) {
            // Tests running beside this one take the selection for their
            // own pastes and copies: take it back.
            if (XGetSelectionOwner(other, XA_PRIMARY) != owner)
                XSetSelectionOwner(other, XA_PRIMARY, owner, CurrentTime);
            while (XPending(other) > 0) {
                XEvent event;
                XNextEvent(other, &event);
                if (event.type != SelectionRequest)
                    continue;
                const XSelectionRequestEvent& request = event.xselectionrequest;
                XChangeProperty(other, request.requestor, request.property, XA_STRING, 8,
                                PropModeReplace, reinterpret_cast<const unsigned char*>(text),
                                3);
                XEvent reply{};
                reply.xselection.type = SelectionNotify;
                reply.xselection.requestor = request.requestor;
                reply.xselection.selection = request.selection;
                reply.xselection.target = request.target;
                reply.xselection.property = request.property;
                reply.xselection.time = request.time;
                XSendEvent(other, request.requestor, False, 0, &reply);
                XFlush(other);
                answered += request.requestor == requestor;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const auto pasted = [this] { return std::strcmp(field_->getLabel(), "ab") != 0; };
    // A paste whose request met another test's owner on its way out gets
    // nothing: press again, as a user would.
    for (int attempt = 0; attempt < 5 && !pasted(); attempt++) {
        if (answered > 0) {
            DispatchUntil(display_.get(), pasted);
            break;
        }
        if (attempt > 0) {
            // No assertion may leave while the owner's thread runs.
            // Tests beside this one may have moved the pointer, which the
            // keys follow, or held the input: point again and press again.
            lock_ = zamtest::ExclusiveInput(x_, panel_->getDrawable());
            if (lock_) {
                XRaiseWindow(x_, panel_->getDrawable());
                pointAt(1);
                if (zamtest::FakeInput(x_).keys({XK_Control_L, XK_v}))
                    XSync(x_, False);
            }
            lock_.reset();
        }
        DispatchUntil(display_.get(), pasted, std::chrono::seconds(3));
    }
    stop = true;
    server.join();
    XDestroyWindow(other, owner);
    XCloseDisplay(other);
    // The text came from a second client: this one's, or that of a test
    // beside it that serves the same text.
    EXPECT_STREQ(field_->getLabel(), "aXYZb");
    EXPECT_EQ(field_->getCursorPosition(), 4);
}

std::string lookName(const testing::TestParamInfo<ZamLookStyle>& info)
{
    static const char* const names[] = {"Motif", "Windows", "Windows95"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Looks, TextFieldInput,
                         testing::Values(ZamLookMotif, ZamLookWindows, ZamLookWindows95),
                         lookName);

// The looks, drawn on a window of the server.
class TextFieldLooks : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        port_ = std::make_unique<zamtest::WindowPort>(display_.get(), 200, 40);
    }

    unsigned long at(int px, int py) const
    {
        return zamtest::PixelAt(display_->getXDisplay(), port_->getDrawable(), px, py);
    }
    void drawOn(const ZamTextField& field)
    {
        zamtest::Paint(port_.get(), Pixel(display_.get(), "yellow"));
        field.draw(port_.get(), nullptr, nullptr);
    }
    ZamWindowsLFHandler* windows() const
    {
        return static_cast<ZamWindowsLFHandler*>(display_->getLookFeelHandler());
    }

    std::unique_ptr<ZamDisplay> display_;
    std::unique_ptr<zamtest::WindowPort> port_;
};

TEST_F(TextFieldLooks, MotifSinksTheFieldAndFillsASelectionToTheEnd)
{
    display_->setCurrentLook(ZamLookMotif);
    ZamTextField field(display_.get(), "abc", ZamRect(10, 10, 150, 24), 2);
    field.setSelection(1, 3);
    drawOn(field);
    EXPECT_EQ(at(10, 10), field._bottomShadowPalette->getForeground()->getIndex())
        << "dark at the top left: sunken";
    EXPECT_EQ(at(159, 33), field._topShadowPalette->getForeground()->getIndex());
    // The selection's fill reaches the right end of the text area.
    const unsigned long fill = field.getPalette()->getForeground()->getIndex();
    const int right = 10 + 150 - 2 - 3 - 1;
    EXPECT_EQ(at(right, 22), fill);
    EXPECT_NE(at(right + 2, 22), fill);
}

TEST_F(TextFieldLooks, WindowsIsWhiteWithABlackOutlineAndANavySelection)
{
    display_->setCurrentLook(ZamLookWindows);
    ZamTextField field(display_.get(), "WWW", ZamRect(10, 10, 150, 24), 2);
    field.setSelection(0, 3);
    drawOn(field);
    const unsigned long white = Pixel(display_.get(), "white");
    const unsigned long black = Pixel(display_.get(), "black");
    const unsigned long navy = Pixel(display_.get(), "Navy");
    EXPECT_EQ(at(10, 10), black);
    EXPECT_EQ(at(159, 33), black);
    EXPECT_EQ(at(150, 20), white);
    // The selection ends after its characters, navy with white text.
    const int x0 = 10 + 2 + 3;
    const int width = field.getPalette()->getFont()->stringWidth("WWW", 3);
    std::vector<std::string> rows =
        zamtest::Rows(port_.get(), ZamRect(x0, 14, static_cast<unsigned int>(width), 16), navy);
    int navyPixels = 0;
    int whitePixels = 0;
    for (const std::string& row : rows)
        navyPixels += static_cast<int>(std::count(row.begin(), row.end(), '#'));
    for (const std::string& row :
         zamtest::Rows(port_.get(), ZamRect(x0, 14, static_cast<unsigned int>(width), 16), white))
        whitePixels += static_cast<int>(std::count(row.begin(), row.end(), '#'));
    EXPECT_GT(navyPixels, 0);
    EXPECT_GT(whitePixels, 0) << "the selected text";
    EXPECT_NE(at(x0 + width + 2, 22), navy);

    // Thickness 0: the outline takes the fill colour.
    ZamTextField flat(display_.get(), "", ZamRect(10, 10, 150, 24), 0);
    drawOn(flat);
    EXPECT_EQ(at(10, 10), white);
}

TEST_F(TextFieldLooks, Windows95DrawsItsTwoLineFrame)
{
    display_->setCurrentLook(ZamLookWindows95);
    ZamTextField field(display_.get(), "", ZamRect(10, 10, 150, 24), 2);
    drawOn(field);
    const unsigned long shadow = windows()->getButtonShadowPalette()->getForeground()->getIndex();
    const unsigned long white = Pixel(display_.get(), "white");
    EXPECT_EQ(at(10, 10), shadow);
    EXPECT_NE(at(11, 11), white) << "the inner line";
    EXPECT_EQ(at(12, 12), white);
    EXPECT_EQ(at(157, 31), white);
}

TEST_F(TextFieldLooks, AReadOnlyFieldDrawsNoCursor)
{
    for (ZamLookStyle look : {ZamLookMotif, ZamLookWindows}) {
        display_->setCurrentLook(look);
        ZamTextField field(display_.get(), "", ZamRect(10, 10, 150, 24), 2);
        drawOn(field);
        const unsigned long without = at(15, 22);
        field.showCursor(1, 0);
        drawOn(field);
        EXPECT_NE(at(15, 22), without) << "the cursor at the text origin, look " << look;
        field.setEditable(0);
        drawOn(field);
        EXPECT_EQ(at(15, 22), without) << "look " << look;
    }
}

} // namespace

}  // namespace textfieldinput_test
