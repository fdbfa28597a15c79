// Frames: their panel line, where they can be hit, a click through a
// frame to the button inside it (real input under XTEST), and the etched
// outline with the gap for the title read back from the test server.
#include "gadgettest.h"
#include "../render/viewtest.h"

#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/symbol.h>
#include <zamkit/gadgets/button.h>
#include <zamkit/gadgets/frame.h>
#include <zamkit/gadgets/framelfhandler.h>
#include <zamkit/graphics/gadgetlfhandler.h>
#include <zamkit/render/looks.h>

// These tests follow a frame from its text line through hit testing and drawing to real pointer
// input. A frame is an outline around other gadgets: its inside is neither hit nor painted, which
// is what lets a click pass to a button lying under it. The title sits across the top edge, so
// that edge runs half a text height below the frame's rectangle, and the expected points are
// computed from the font. The drawing test uses one frame for all looks and changes the look on
// the display before each draw.
ZAM_USE_MODULE(z221frame);
ZAM_USE_MODULE(z221button);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);
ZAM_USE_MODULE(z221mlfframe);
ZAM_USE_MODULE(z221wlfframe);
ZAM_USE_MODULE(z221w95lfframe);
ZAM_USE_MODULE(z221mlfbutton);

namespace frame_test {

namespace {

using gadgettest::Pixel;
using gadgettest::ReadLine;
using gadgettest::WriteLine;

TEST(FrameLines, ReadAndWriteBack)
{
    ZAM_REQUIRE_DISPLAY();
    auto display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    for (const char* line : {"ZamFrame 4 517 118 97 0 \"Scene\" 1", "ZamFrame 130 517 145 97 0 \"Data\" 1"}) {
        SCOPED_TRACE(line);
        auto graphic = ReadLine(display.get(), line);
        auto* frame = dynamic_cast<ZamFrame*>(graphic.get());
        ASSERT_NE(frame, nullptr);
        // Writing must give back the very text that was read, so the lines here have to be in the
        // form the writer uses, spacing and quotes included.
        EXPECT_EQ(WriteLine(frame), line);
        EXPECT_FALSE(frame->isOpaque());
    }
    auto graphic = ReadLine(display.get(), "ZamFrame 4 517 118 97 0 \"Scene\" 1");
    // The unchecked cast is good here because the loop above has already shown that this same line
    // reads as a ZamFrame.
    auto* frame = static_cast<ZamFrame*>(graphic.get());
    EXPECT_EQ(frame->getRect(), ZamRect(4, 517, 118, 97));
    EXPECT_STREQ(frame->getLabel().getName(), "Scene");
    EXPECT_EQ(frame->getLabel().getPosition(), ZamPosLeft);
    // The copy belongs to the caller. Comparing the written lines covers all written fields at
    // once.
    std::unique_ptr<ZamGraphic> copy(frame->copy());
    EXPECT_EQ(WriteLine(copy.get()), WriteLine(frame));
}

TEST(FrameHits, TheOutlineAndTheTitleOnly)
{
    ZAM_REQUIRE_DISPLAY();
    auto display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    ZamFrame frame(display.get(), "Scene", ZamRect(10, 10, 200, 100));
    ZamFont* font = frame.getPalette()->getFont();
    // Half the text height is how far the top edge lies below the top of the rectangle when there
    // is a title. With an ascent of 11 and a descent of 3, d is 7 and the edge runs at y = 17.
    const int d = (font->getAscent() + font->getDescent()) / 2;
    const int hm = frame.getHorizontalMargin();
    // The frame covers x 10 to 209 and y 10 to 109, so (209, 109) is its last pixel. The point in
    // the title is counted from the horizontal margin, and the one at y = 12 is inside the
    // rectangle but above the lowered top edge.
    struct Case
    {
        int x, y, hit;
    } cases[] = {
        {110, 60, 0},             // the middle
        {10, 60, 1},              // the left edge
        {209, 109, 1},            // the bottom right corner
        {110, 10 + d, 1},         // the top edge, right of the title
        {10 + hm + 12, 12, 1},    // in the title
        {150, 12, 0},             // above the top edge, right of the title
    };
    for (const Case& c : cases) {
        const ZamPoint p(c.x, c.y);
        EXPECT_EQ(frame.contains(p, p, nullptr), c.hit) << c.x << ", " << c.y;
    }
    // With a mnemonic only the title is hit.
    ZamFrame mnemonic(display.get(), "^Scene", ZamRect(10, 10, 200, 100));
    // The same point on the left edge is a hit for the frame without a mnemonic above.
    const ZamPoint edge(10, 60);
    EXPECT_EQ(mnemonic.contains(edge, edge, nullptr), 0);
    // Without a title: the outline on the top row, and a one-pixel strip.
    ZamFrame empty(display.get(), "", ZamRect(10, 10, 200, 100));
    // With no title the top edge is not lowered by d, so it is hit on row 10, the first of the
    // rectangle.
    const ZamPoint top(110, 10);
    EXPECT_EQ(empty.contains(top, top, nullptr), 1);
}

TEST(FrameLooks, EtchedWithAGapForTheTitle)
{
    ZAM_REQUIRE_DISPLAY();
    auto display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    zamtest::WindowPort port(display.get(), 220, 120);
    ZamFrame frame(display.get(), "Scene", ZamRect(10, 10, 200, 100));
    ZamFont* font = frame.getPalette()->getFont();
    const int d = (font->getAscent() + font->getDescent()) / 2;
    auto at = [&](int px, int py) {
        return zamtest::PixelAt(display->getXDisplay(), port.getDrawable(), px, py);
    };
    // The frame is built once, before the look is set, so both passes also show that drawing
    // follows the display's current look.
    for (ZamLookStyle look : {ZamLookMotif, ZamLookWindows95}) {
        SCOPED_TRACE(look);
        display->setCurrentLook(look);
        zamtest::Paint(&port, Pixel(display.get(), "yellow"));
        frame.draw(&port, nullptr, nullptr);
        // The Windows 95 look takes its edges from the look's system colours.
        const ZamPalette* darkPalette = frame._bottomShadowPalette;
        const ZamPalette* lightPalette = frame._topShadowPalette;
        // The look and feel handler may be cast to the Windows type only under a Windows look, so
        // Motif keeps the frame's own shadow palettes.
        if (look != ZamLookMotif) {
            const auto* windows = static_cast<const ZamWindowsLFHandler*>(display->getLookFeelHandler());
            darkPalette = windows->getButtonShadowPalette();
            lightPalette = windows->getButtonHighlightPalette();
        }
        const unsigned long dark = darkPalette->getForeground()->getIndex();
        const unsigned long light = lightPalette->getForeground()->getIndex();
        // The etched effect is a dark line with a light one directly to its right: columns 10 and
        // 11 on the left edge, 208 and 209 on the right.
        EXPECT_EQ(at(10, 60), dark);
        EXPECT_EQ(at(11, 60), light);
        EXPECT_EQ(at(208, 60), dark);
        EXPECT_EQ(at(209, 60), light);
        // Along the top edge x = 15 is the short piece left of the title, x = 22 falls in the gap
        // and x = 150 is well past the text.
        EXPECT_EQ(at(15, 10 + d), dark);
        EXPECT_EQ(at(150, 10 + d), dark);
        EXPECT_NE(at(10 + 12, 10 + d), dark) << "the gap before the title";
        EXPECT_EQ(at(110, 60), Pixel(display.get(), "yellow")) << "the inside is not painted";
    }
    display->setCurrentLook(ZamLookWindows);
    zamtest::Paint(&port, Pixel(display.get(), "yellow"));
    frame.draw(&port, nullptr, nullptr);
    const auto* windows = static_cast<const ZamWindowsLFHandler*>(display->getLookFeelHandler());
    const unsigned long black = windows->getFramePalette()->getForeground()->getIndex();
    // This look has a single black line per side in place of the pair. On the left it runs in
    // column 11, and column 10 keeps the yellow of the window.
    EXPECT_EQ(at(11, 60), black);
    EXPECT_EQ(at(209, 60), black);
    EXPECT_EQ(at(10, 60), Pixel(display.get(), "yellow"));
}

// A counter outside the test, because the callback is a plain function and its arguments are not
// used. The test sets it to zero before the click.
int calls = 0;

void pressed(ZamGraphic*, void*)
{
    calls++;
}

TEST(FrameInput, AClickInTheMiddleReachesTheButtonInside)
{
    ZAM_REQUIRE_DISPLAY();
    auto display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    Display* x = display->getXDisplay();
    if (!zamtest::HasXTest(x))
        GTEST_SKIP() << "no XTEST extension";
    display->setCurrentLook(ZamLookMotif);
    auto panel = std::make_unique<gadgettest::Panel>(display.get(), ZamRect(40, 40, 300, 200), 1);
    // The button holds only the symbol "pressed"; the panel ties that name to the function, so the
    // click has to find its way from one to the other.
    panel->registerCallback("pressed", pressed);
    auto* button = new ZamButton(display.get(), "Go", ZamRect(60, 60, 80, 30));
    button->addCallback(ZamGraphic::_callbackSymbol, ZamGetSymbol("pressed", 1));
    panel->addObject(button, 0);
    // The frame lies over the button, as panels list frames after their gadgets.
    panel->addObject(new ZamFrame(display.get(), "Scene", ZamRect(20, 20, 200, 120)), 0);
    calls = 0;
    // The pointer is moved relative to the panel's window, so the window must be mapped first.
    ASSERT_TRUE(zamtest::DispatchUntil(display.get(), [&] { return panel->isMapped() != 0; }));
    Window top = panel->getDrawable();
    // The lock stays in scope to the end of the test and so covers both the move and the click.
    // Raising the window keeps others from covering the point.
    auto lock = zamtest::ExclusiveInput(x, top);
    ASSERT_NE(lock, nullptr);
    XRaiseWindow(x, top);
    zamtest::FakeInput input(x);
    // The button spans x 60 to 139 and y 60 to 89, so (100, 75) is its centre. It is also deep
    // inside the frame, far from outline and title. The motion is dispatched before the button
    // press is sent.
    input.moveTo(top, 100, 75);
    zamtest::DispatchPending(display.get());
    input.click(1);
    ASSERT_TRUE(zamtest::DispatchUntil(display.get(), [] { return calls == 1; }));
}

} // namespace

}  // namespace frame_test
