// Labels, mnemonic labels and bitmaps placed in rectangles: where texts and
// bitmaps land (as a dump device receives them), the clip they get when
// they do not fit, mnemonics and their underline read back from the X
// server in each look.
#include "inks.h"

#include <zamkit/base/bitmap.h>
#include <zamkit/base/font.h>
#include <zamkit/render/lookfeelhandler.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace labels_test {

namespace {

using Map = std::vector<std::string>;
using Calls = std::vector<std::string>;

// Fixture for two ways of checking a draw. Dumped() returns the calls a recording device gets, as
// strings, which pins down coordinates and the order of clip and draw. inks_->drawn() returns what
// was really painted, a string for each row and a character for each pixel, with '.' where nothing
// was drawn. The palette text_ paints white on black, so label ink shows up as '#'.
class Labels : public testing::Test
{
protected:
    // The order matters: the inks and the palette both need the open display, and the palette is
    // made with font_, so the font is fetched and checked first.
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        inks_ = std::make_unique<zamtest::Inks>(display_.get());
        ZamColor* white = display_->getColor("white", 0);
        inks_->name('#', white);
        font_ = display_->getNormalFont();
        ASSERT_NE(font_, nullptr);
        text_ = display_->getPalette(display_->getColor("black", 0), white, nullptr, nullptr, font_,
                                     nullptr, 0, ZamFillPattern, ZamArcPie, ZamEvenOddRule);
    }

    // What a dump device receives; copies reach it only on a window.
    template <typename Draw>
    Calls Dumped(Draw draw)
    {
        // The device is declared before the window and detached by endDump() before either goes
        // away, so the display never holds a device that is gone. The calls are copied out first
        // because they belong to the device.
        zamtest::RecordingDevice device;
        EXPECT_EQ(display_->initDump(&device), 1);
        zamtest::WindowPort window(display_.get(), 10, 10);
        draw(&window);
        Calls calls = device.calls;
        display_->endDump();
        return calls;
    }

    // The baseline that centres the font's box, ascent plus descent, in the rectangle. With ascent
    // 12, descent 3 and a rectangle at y 4 of height 30, the box is 15 high and the result is 4 +
    // 45 / 2 - 3 = 23. The box then covers rows 11 to 25, with 7 rows free above and 8 below: an
    // odd row left over goes below.
    int Baseline(const ZamRect& rect) const
    {
        const auto box = static_cast<unsigned int>(font_->getAscent() + font_->getDescent());
        return rect.y + static_cast<int>((rect.height + box) / 2) - font_->getDescent();
    }

    // Declared first and so destroyed last, since the inks are built on it. The font and the
    // palette come from the display and are not deleted here.
    std::unique_ptr<ZamDisplay> display_;
    std::unique_ptr<zamtest::Inks> inks_;
    ZamFont* font_ = nullptr;
    ZamPalette* text_ = nullptr;
};

TEST_F(Labels, MnemonicsAndTheirWidths)
{
    // The first unescaped caret marks the character after it; later carets are dropped without
    // changing the mnemonic. A backslash before a caret makes the caret plain text, while before
    // any other character the backslash stays. In "^^x" the second caret is the mnemonic yet is
    // not part of the text, so only "x" is measured. A caret at the very end marks nothing and is
    // dropped.
    struct Case
    {
        const char* text;
        char mnemonic;
        // The characters measured, carets left out.
        const char* measured;
    } cases[] = {
        {"^File", 'F', "File"},
        {"\\^a^Help", 'H', "^aHelp"},
        {"E^xit", 'x', "Exit"},
        {"^^x", '^', "x"},
        {"A\\^B", 0, "A^B"},
        {"a^b^c", 'b', "abc"},
        {"abc^", 0, "abc"},
        {"abc", 0, "abc"},
        {"a\\b", 0, "a\\b"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(display_->getMnemonic(c.text), c.mnemonic);
        EXPECT_EQ(display_->mnemonicLabelSize(c.text, font_), font_->stringWidth(c.measured, -1));
    }
    // A null label counts as an empty one: no mnemonic and no width.
    EXPECT_EQ(display_->getMnemonic(nullptr), 0);
    EXPECT_EQ(display_->mnemonicLabelSize(nullptr, font_), 0);
}

TEST_F(Labels, WhereLabelsLand)
{
    // Spans x 10 to 110, so the expected anchors below are 10 for left, 110 for right and 60 for
    // the centre.
    const ZamRect rect(10, 4, 100, 30);
    const int y = Baseline(rect);
    const std::string at = " " + std::to_string(y) + " ";
    // A length of 0 or -1 stands for the whole string, so both are expected to arrive as 4; a
    // length of 2 is passed on as it is. The x is the anchor itself, not the left end of the text:
    // the alignment is handed to the device along with it.
    struct Case
    {
        ZamPosition alignment;
        int length;
        std::string call;
    } cases[] = {
        {ZamPosLeft, 0, "drawString 10" + at + "Open 4 1"},
        {ZamPosRight, -1, "drawString 110" + at + "Open 4 2"},
        {ZamPosCenter, 2, "drawString 60" + at + "Open 2 16"},
        // Any other alignment starts at the centre.
        {ZamPosTop, 0, "drawString 60" + at + "Open 4 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        EXPECT_EQ(Dumped([&](ZamPort* port) {
                      display_->drawLabel(port, text_, "Open", c.length, rect, nullptr,
                                          c.alignment);
                  }),
                  Calls{c.call});
    }

    // Image text is placed by its left end.
    const int width = font_->stringWidth("Open", 4);
    // Here the width is taken off beforehand: with a width of 33, right gives 110 - 33 = 77 and
    // centre 60 - 16 = 44. Other alignments fall back to the left edge, where drawLabel takes the
    // centre.
    struct ImageCase
    {
        ZamPosition alignment;
        int left;
    } imageCases[] = {
        {ZamPosLeft, 10},
        {ZamPosRight, 110 - width},
        {ZamPosCenter, 60 - width / 2},
        {ZamPosTop, 10},
    };
    for (const ImageCase& c : imageCases) {
        SCOPED_TRACE(c.alignment);
        EXPECT_EQ(Dumped([&](ZamPort* port) {
                      display_->drawILabel(port, text_, "Open", 0, rect, nullptr, c.alignment);
                  }),
                  Calls{"drawIString " + std::to_string(c.left) + at + "Open 4 1"});
    }

    // Nothing in an empty rectangle.
    EXPECT_EQ(Dumped([&](ZamPort* port) {
                  // One side of zero is enough, be it width or height. All three draws share a
                  // dump, so a call from any of them would show.
                  display_->drawLabel(port, text_, "Open", 0, ZamRect(0, 0, 0, 30), nullptr,
                                      ZamPosLeft);
                  display_->drawILabel(port, text_, "Open", 0, ZamRect(0, 0, 30, 0), nullptr,
                                       ZamPosLeft);
                  display_->drawMnemonicLabel(port, text_, "^Open", ZamRect(0, 0, 0, 30), nullptr,
                                              ZamPosLeft, 1);
              }),
              Calls{});
}

// Plain and mnemonic labels alike, also in a rectangle just as wide as the
// label: the ink of a slanted font's last glyph reaches past its advance.
TEST_F(Labels, OnlyWhatDoesNotFitIsClipped)
{
    const ZamRect narrow(5, 5, 20, 30);
    const std::string text = "A label much wider than its rectangle";
    // Tests for the prefix, so it catches setting a clip as well as taking it away.
    auto clipped = [](const Calls& calls) {
        return std::any_of(calls.begin(), calls.end(), [](const std::string& call) {
            return call.rfind("setClip", 0) == 0;
        });
    };
    struct Kind
    {
        const char* fits;
        const char* wide;
        bool mnemonic;
    } kinds[] = {{"Fits", "A label much wider than its rectangle", false},
                 {"^Fits", "A ^label much wider than its rectangle", true}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.fits);
        auto draw = [&](const char* label, const ZamRect& rect) {
            return Dumped([&](ZamPort* port) {
                if (k.mnemonic)
                    display_->drawMnemonicLabel(port, text_, label, rect, nullptr, ZamPosLeft, 1);
                else
                    display_->drawLabel(port, text_, label, 0, rect, nullptr, ZamPosLeft);
            });
        };
        // Serves both kinds, because a label without carets measures as its plain text.
        const auto width = static_cast<unsigned int>(display_->mnemonicLabelSize(k.fits, font_));
        // The exact width is the boundary case: a clip there would cut the overhang of the last
        // glyph.
        for (unsigned int room : {width, 100u})
            EXPECT_FALSE(clipped(draw(k.fits, ZamRect(5, 5, room, 30)))) << room;
        Calls calls = draw(k.wide, narrow);
        // Clip, text, unclip is the least there can be; the mnemonic kind adds its underline, so
        // the count is left open.
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ(calls.front(), "setClip region 1");
        EXPECT_EQ(calls.back(), "setClip region none");
    }

    Map map = inks_->drawn(60, 40, [&](ZamPort* port) {
        display_->drawLabel(port, text_, text.c_str(), 0, narrow, nullptr, ZamPosLeft);
    });
    for (int py = 0; py < 40; py++)
        for (int px = 0; px < 60; px++)
            if (map[py][px] == '#') {
                EXPECT_TRUE(narrow.containsPoint(ZamPoint(px, py))) << px << ", " << py;
            }
    // The palette keeps no clip.
    map = inks_->drawn(60, 40, [&](ZamPort* port) {
        // Same palette, larger area: a clip left behind would confine this fill to the 20 by 30
        // pixels of the narrow rectangle.
        display_->fillRectangle(port, text_, ZamRect(0, 0, 60, 40));
    });
    EXPECT_EQ(map, Map(40, std::string(60, '#')));
}

TEST_F(Labels, MnemonicLabelsDrawTheirTextWithoutCarets)
{
    struct Case
    {
        const char* label;
        const char* plain;
    } cases[] = {{"^File", "File"}, {"A\\^B", "A^B"}, {"^^x", "x"}, {"abc^", "abc"},
                 {"Sa^ve a^s", "Save as"}};
    const ZamRect rect(2, 2, 80, 26);
    for (const Case& c : cases) {
        // Right alignment is what shows a wrong width: were carets measured too, the text would
        // start further left than the plain label. The underline is switched off so that only the
        // text is compared.
        for (ZamPosition alignment : {ZamPosLeft, ZamPosRight}) {
            SCOPED_TRACE(std::string(c.label) + " alignment " + std::to_string(alignment));
            Map plain = inks_->drawn(90, 30, [&](ZamPort* port) {
                display_->drawLabel(port, text_, c.plain, 0, rect, nullptr, alignment);
            });
            Map mnemonic = inks_->drawn(90, 30, [&](ZamPort* port) {
                display_->drawMnemonicLabel(port, text_, c.label, rect, nullptr, alignment, 0);
            });
            EXPECT_EQ(mnemonic, plain);
        }
    }
}

// The Motif look underlines a font's descent below the baseline, the Windows
// looks one row below it; the line spans the mnemonic character, both ends
// drawn.
TEST_F(Labels, TheUnderlineIsWhereTheLookPutsIt)
{
    // Starts at x 0, so the width of the text before the mnemonic is also the column where the
    // underline begins.
    const ZamRect rect(0, 0, 60, 30);
    const int baseline = Baseline(rect);
    struct Case
    {
        ZamLookStyle look;
        int row;
    } cases[] = {{ZamLookMotif, baseline + font_->getDescent()},
                 {ZamLookWindows, baseline + 1},
                 {ZamLookWindows95, baseline + 1}};
    for (const Case& c : cases) {
        display_->setCurrentLook(c.look);
        SCOPED_TRACE(display_->getLookFeelHandler()->getLookName());
        for (const char* label : {"^File", "^^x", "E^xit"}) {
            SCOPED_TRACE(label);
            const char mnemonic = display_->getMnemonic(label);
            // Everything up to the first caret. None of these labels escapes a caret, so the first
            // one is the marker; for "^^x" this is empty and the underline is as wide as a caret,
            // though only "x" is drawn.
            const std::string before(label, std::strchr(label, '^'));
            // The label without its underline is the base; the line is then painted into the map
            // by hand.
            Map expected = inks_->drawn(70, 30, [&](ZamPort* port) {
                display_->drawMnemonicLabel(port, text_, label, rect, nullptr, ZamPosLeft, 0);
            });
            const int from = font_->stringWidth(before.c_str(), -1);
            const int to = from + font_->stringWidth(&mnemonic, 1);
            ASSERT_LT(c.row, 30);
            ASSERT_EQ(expected[c.row], std::string(70, '.')) << "the row is free of text";
            // The + 1 counts both end pixels: for a mnemonic 6 wide starting at column 7, columns
            // 7 to 13 turn to ink, 7 in all.
            expected[c.row].replace(from, to - from + 1, to - from + 1, '#');
            EXPECT_EQ(inks_->drawn(70, 30, [&](ZamPort* port) {
                          display_->drawMnemonicLabel(port, text_, label, rect, nullptr,
                                                      ZamPosLeft, 1);
                      }),
                      expected);
        }
    }
}

// Centred, a label wider than its rectangle overflows both sides alike.
TEST_F(Labels, CentredMnemonicLabelsOverflowEqually)
{
    const char* label = "^Wider than the rectangle";
    const int width = display_->mnemonicLabelSize(label, font_);
    const ZamRect rect(40, 0, 21, 30);
    // Without this the label would fit, and neither the clip nor a negative offset would be put to
    // the test.
    ASSERT_GT(width, 21);
    Calls calls = Dumped([&](ZamPort* port) {
        display_->drawMnemonicLabel(port, text_, label, rect, nullptr, ZamPosCenter, 0);
    });
    ASSERT_EQ(calls.size(), 3u);
    // The offset is negative and must be worked out signed. For a width of 150 it is (21 - 150) /
    // 2 = -64, so the text starts at x -24, reaching 64 pixels past the left edge and 65 past the
    // right. The caret stands at the very start, so the text goes out in a single call.
    EXPECT_EQ(calls[1], "drawString " + std::to_string(40 + (21 - width) / 2) + " " +
                            std::to_string(Baseline(rect)) + " Wider than the rectangle 24 1");
    EXPECT_EQ(calls[0], "setClip region 1");
}

TEST_F(Labels, BitmapsAreCentredVerticallyAndClippedWhenTooLarge)
{
    const ZamRect rect(5, 5, 10, 10);
    ZamBitmap big(display_.get(), 20, 20, 24);
    zamtest::Paint(&big, 0xFF0000);
    inks_->add('r', "red");
    Map expected(25, std::string(25, '.'));
    for (int py = 5; py < 15; py++)
        expected[py].replace(5, 10, 10, 'r');
    EXPECT_EQ(inks_->drawn(25, 25, [&](ZamPort* port) {
                  display_->drawBitmap(port, text_, &big, rect, nullptr, ZamPosLeft, 0);
              }),
              expected);

    // The last two numbers are the target: y is rect.y + (height - 20) / 2, which gives 5 - 5 = 0
    // for the small rectangle and 5 for heights 30 and 31. Right gives x 30 - 20 = 10, centre 11 /
    // 2 = 5, and any other alignment the left edge. The whole 20 by 20 source is copied even when
    // too large; the clip does the cutting.
    struct Case
    {
        ZamRect rect;
        ZamPosition alignment;
        std::string copy;
    } cases[] = {
        {rect, ZamPosLeft, "copyArea 0 0 20 20 5 0"},
        {ZamRect(0, 0, 30, 31), ZamPosRight, "copyArea 0 0 20 20 10 5"},
        {ZamRect(0, 0, 31, 30), ZamPosCenter, "copyArea 0 0 20 20 5 5"},
        {ZamRect(0, 0, 31, 30), ZamPosBottom, "copyArea 0 0 20 20 0 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy);
        Calls calls = Dumped([&](ZamPort* port) {
            display_->drawBitmap(port, text_, &big, c.rect, nullptr, c.alignment, 0);
        });
        const bool clipped = c.rect.width < 20 || c.rect.height < 20;
        const Calls expected = clipped ? Calls{"setClip region 1", c.copy, "setClip region none"}
                                       : Calls{c.copy};
        EXPECT_EQ(calls, expected);
    }
}

TEST_F(Labels, OnlyBitmapsWithAMaskOrOneBitDeepAreTransparent)
{
    // Black is both the palette's background and the zero pixels of the deep bitmap, so 'k' marks
    // a pixel that was painted black, as against '.' for one left alone.
    inks_->add('k', "black");
    // A deep bitmap without mask is copied whole, transparent or not.
    ZamBitmap deep(display_.get(), 4, 2, 24);
    zamtest::Paint(&deep, 0);
    EXPECT_EQ(inks_->drawn(4, 2, [&](ZamPort* port) {
                  display_->drawBitmap(port, text_, &deep, ZamRect(0, 0, 4, 2), nullptr,
                                       ZamPosLeft, 1);
              }),
              (Map{"kkkk", "kkkk"}));

    // A one-bit bitmap draws its set bits in the foreground alone.
    ZamBitmap stencil(display_.get(), 4, 2, 1);
    Display* x = display_->getXDisplay();
    // Made on the stencil itself, because a GC works only with drawables of its own depth, here
    // one bit.
    GC gc = XCreateGC(x, stencil.getDrawable(), 0, nullptr);
    // X does not define what a new pixmap holds, so all bits are cleared before the left two
    // columns are set.
    XSetForeground(x, gc, 0);
    XFillRectangle(x, stencil.getDrawable(), gc, 0, 0, 4, 2);
    XSetForeground(x, gc, 1);
    XFillRectangle(x, stencil.getDrawable(), gc, 0, 0, 2, 2);
    XFreeGC(x, gc);
    Map transparent = inks_->drawn(4, 2, [&](ZamPort* port) {
        display_->drawBitmap(port, text_, &stencil, ZamRect(0, 0, 4, 2), nullptr, ZamPosLeft, 1);
    });
    Map opaque = inks_->drawn(4, 2, [&](ZamPort* port) {
        display_->drawBitmap(port, text_, &stencil, ZamRect(0, 0, 4, 2), nullptr, ZamPosLeft, 0);
    });
    // Clear bits leave the target untouched when transparent and take the background when opaque;
    // the set bits must look the same either way.
    EXPECT_EQ(transparent[0].substr(2), "..");
    EXPECT_EQ(opaque[0].substr(2), "kk");
    EXPECT_EQ(transparent[0].substr(0, 2), opaque[0].substr(0, 2));
}

} // namespace

}  // namespace labels_test
