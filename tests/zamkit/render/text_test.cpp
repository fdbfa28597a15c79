// Texts drawn through a display and read back from the X server: the
// alignment on the point, image text, underlines, 16-bit characters, texts
// through transformers, and the dump device.  Tests run under the "C"
// locale, in which "fixed" is a font set.
#include "drawtest.h"

#include <zamkit/base/color.h>
#include <zamkit/base/font.h>

#include <algorithm>
#include <string>
#include <vector>

namespace text_test {

namespace {

using zamtest::Bounds;
using zamtest::Rows;

// The 60 is the average width in tenths of a pixel, so "abc" is 18 pixels wide. The name gives one
// charset and loads as a plain font, not a font set, and tests pair it with fixed_ to cover both
// kinds.
const char* const unicodeFixed = "-misc-fixed-medium-r-semicondensed--13-120-75-75-c-60-iso10646-1";

// The tests draw the same text in two ways and compare the resulting pictures, or measure the box
// of one colour. That keeps most checks independent of the exact glyph shapes.
class Text : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        x_ = display_->getXDisplay();
        fixed_ = palette(display_->getFont("fixed"));
        // Tests that compare a font set with a plain font would cover one kind twice if "fixed"
        // loaded as a plain font, so SetUp fails in that case.
        ASSERT_TRUE(fixed_->getFont()->isFontSet());
    }
    // White text on blue.
    ZamPalette* palette(ZamFont* font)
    {
        // The first colour is the background that image text fills, and the second is the colour
        // of the glyphs.
        return display_->getPalette(display_->getColor("blue", 0), display_->getColor("white", 0),
                                    nullptr, nullptr, font, nullptr, 0, ZamFillPattern, ZamArcPie,
                                    ZamEvenOddRule);
    }
    std::vector<std::string> ink(const ZamPort* port) const
    {
        // White pixels alone count as ink. The blue of image text reads as '.', just like
        // untouched black.
        return Rows(port, ZamRect(0, 0, port->getWidth(), port->getHeight()), 0xFFFFFF);
    }
    std::vector<std::string> drawn(const std::function<void(ZamPort*)>& draw)
    {
        // Every call draws on a new black bitmap of the same size, so two results are equal when
        // their glyphs fall on the same pixels.
        ZamBitmap port(display_.get(), 100, 30, 24);
        zamtest::Paint(&port, 0);
        draw(&port);
        return ink(&port);
    }

    std::unique_ptr<ZamDisplay> display_;
    Display* x_ = nullptr;
    ZamPalette* fixed_ = nullptr;
};

TEST_F(Text, AlignedOnThePoint)
{
    // The point's y is the baseline, and a length of -1 takes the string up to its terminating
    // null.
    auto at = [&](int px, ZamPosition position, const ZamPalette* palette) {
        return drawn([&](ZamPort* port) {
            display_->drawString(port, palette, ZamPoint(px, 20), "abc", -1, position);
        });
    };
    ZamPalette* structure = palette(display_->getFont(unicodeFixed));
    ASSERT_FALSE(structure->getFont()->isFontSet());
    for (const ZamPalette* palette : {static_cast<const ZamPalette*>(fixed_),
                                      static_cast<const ZamPalette*>(structure)}) {
        SCOPED_TRACE(palette->getFont()->getName());
        std::vector<std::string> left = at(41, ZamPosLeft, palette);
        // A shift of one pixel has to change the picture. Without this check, blank drawings would
        // satisfy the comparisons below.
        EXPECT_NE(left, at(40, ZamPosLeft, palette));
        // 18 pixels wide: centred starts 9 left, right-aligned 18 left.
        EXPECT_EQ(at(50, ZamPosCenter, palette), left);
        EXPECT_EQ(at(59, ZamPosRight, palette), left);
        // A position without a horizontal part falls back to left alignment, and ZamPosTop does
        // not move the text off its baseline.
        EXPECT_EQ(at(41, ZamPosTop, palette), left);
        EXPECT_EQ(at(41, ZamPosition(0), palette), left);
    }
    // Odd widths round the half down.
    ZamPalette* helvetica = palette(display_->getFont("%helvetica-12-"));
    // The width is measured because it depends on the font that was loaded. If it were 51, the
    // centred text would begin at 60 - 25 = 35.
    const int width = helvetica->getFont()->stringWidth("Wide text", -1);
    auto drawnAt = [&](int px, ZamPosition position) {
        return drawn([&](ZamPort* port) {
            display_->drawString(port, helvetica, ZamPoint(px, 20), "Wide text", -1, position);
        });
    };
    EXPECT_EQ(drawnAt(60, ZamPosCenter), drawnAt(60 - width / 2, ZamPosLeft));
}

TEST_F(Text, LengthsAndEmptyTexts)
{
    auto text = [&](const char* s, int length) {
        return drawn([&](ZamPort* port) {
            display_->drawString(port, fixed_, ZamPoint(2, 20), s, length, ZamPosLeft);
        });
    };
    // An explicit length cuts the longer string after two characters, so both calls draw "ab".
    EXPECT_EQ(text("ab", 2), text("abcdef", 2));
    EXPECT_EQ(text("ab", -1), text("ab", 2));
    // The empty text is first shown to leave no ink, and then serves as the reference for a null
    // string and for a length of 0.
    const std::vector<std::string> blank = text("", -1);
    for (const std::string& row : blank)
        EXPECT_EQ(row.find('#'), std::string::npos);
    EXPECT_EQ(text(nullptr, 4), blank);
    EXPECT_EQ(text("abc", 0), blank);
}

TEST_F(Text, ImageTextFillsItsBackgroundSaveInXorMode)
{
    ZamBitmap port(display_.get(), 40, 20, 24);
    zamtest::Paint(&port, 0);
    display_->drawIString(&port, fixed_, ZamPoint(2, 15), "ab", -1, ZamPosLeft);
    const ZamFont* font = fixed_->getFont();
    // The sum of x and width is the right edge of the blue area: 2 for the point plus two
    // characters of 6 pixels. It does not depend on where the leftmost blue pixel lies.
    EXPECT_EQ(Bounds(&port, 0x0000FF).width + Bounds(&port, 0x0000FF).x, 2u + 12)
        << "the background spans the text";
    // The background begins one ascent above the baseline at 15.
    EXPECT_EQ(Bounds(&port, 0x0000FF).y, 15 - font->getAscent());

    zamtest::Paint(&port, 0x123456);
    fixed_->setMode(ZamModeXor);
    display_->drawIString(&port, fixed_, ZamPoint(2, 15), "ab", -1, ZamPosLeft);
    // Counts the pixels that no longer have the fill value, whatever colour they now have.
    auto changed = [&] {
        std::string all;
        for (const std::string& row :
             Rows(&port, ZamRect(0, 0, 40, 20),
                  [](unsigned long p) { return p == 0x123456 ? '.' : '#'; }))
            all += row;
        return std::count(all.begin(), all.end(), '#');
    };
    const auto glyphs = changed();
    EXPECT_GT(glyphs, 0) << "the glyphs are xor-drawn";
    // A filled background would change the full box, 12 pixels wide and as high as ascent plus
    // descent. A smaller count means that part of the box was left alone.
    EXPECT_LT(glyphs, 12 * (fixed_->getFont()->getAscent() + fixed_->getFont()->getDescent()))
        << "and nothing around them";
    // The palette is still in xor mode here, so drawing the same text again cancels the first one.
    // Copy mode is restored afterwards.
    display_->drawIString(&port, fixed_, ZamPoint(2, 15), "ab", -1, ZamPosLeft);
    fixed_->setMode(ZamModeCopy);
    EXPECT_EQ(changed(), 0) << "twice gives it back";
}

TEST_F(Text, UnderlinedFontsAreUnderlined)
{
    ZamFont* underlined = display_->getFont("%helvetica-12-U");
    ASSERT_NE(underlined, nullptr);
    ASSERT_TRUE(underlined->getStyle() & ZamUnderlinedFontStyle);
    // The local variable hides the member function of the same name, hence the explicit this.
    ZamPalette* palette = this->palette(underlined);
    const int width = underlined->stringWidth("abc", -1);
    ZamBitmap port(display_.get(), 60, 30, 24);
    zamtest::Paint(&port, 0);
    display_->drawString(&port, palette, ZamPoint(5, 15), "abc", -1, ZamPosLeft);
    // A full line under the text, from the point to the point plus the
    // width, somewhere below the baseline.
    const std::string line = "....." + std::string(static_cast<std::size_t>(width) + 1, '#');
    std::vector<std::string> rows = ink(&port);
    int lines = 0;
    // The search starts one row below the baseline at 15. A row is compared only up to the end of
    // the line, and more than one matching row is accepted, since thickness depends on the font.
    for (int row = 16; row < 30; row++)
        lines += rows[row].substr(0, line.size()) == line;
    EXPECT_GE(lines, 1);
    // The plain font draws none.
    zamtest::Paint(&port, 0);
    // The same text in the plain font shows that descending glyph parts cannot pass for the line.
    display_->drawString(&port, this->palette(display_->getFont("%helvetica-12-")), ZamPoint(5, 15),
                         "abc", -1, ZamPosLeft);
    rows = ink(&port);
    for (int row = 16; row < 30; row++)
        EXPECT_NE(rows[row].substr(0, line.size()), line);
}

TEST_F(Text, SixteenBitCharacters)
{
    // The array has no terminator, so these calls always pass a count.
    const unsigned short wide[] = {'a', 'b', 'c'};
    ZamPalette* structure = palette(display_->getFont(unicodeFixed));
    for (const ZamPalette* palette : {static_cast<const ZamPalette*>(fixed_),
                                      static_cast<const ZamPalette*>(structure)}) {
        SCOPED_TRACE(palette->getFont()->getName());
        std::vector<std::string> plain = drawn([&](ZamPort* port) {
            display_->drawString(port, palette, ZamPoint(10, 20), "abc", -1, ZamPosLeft);
        });
        // The text is 18 pixels wide, so centred on 19 or right-aligned on 28 it starts at 10,
        // just like the plain string. The image form also fills a blue background, which ink does
        // not see.
        EXPECT_EQ(drawn([&](ZamPort* port) {
                      display_->drawWChar(port, palette, ZamPoint(19, 20), wide, 3, ZamPosCenter);
                  }),
                  plain);
        EXPECT_EQ(drawn([&](ZamPort* port) {
                      display_->drawIWChar(port, palette, ZamPoint(28, 20), wide, 3, ZamPosRight);
                  }),
                  plain);
    }
    // A character beyond the first 256 reaches the font as itself.
    const unsigned short zhe[] = {0x0416};
    std::vector<std::string> glyph = drawn([&](ZamPort* port) {
        display_->drawWChar(port, structure, ZamPoint(10, 20), zhe, 1, ZamPosLeft);
    });
    std::vector<std::string> letter = drawn([&](ZamPort* port) {
        display_->drawString(port, structure, ZamPoint(10, 20), "\x16", 1, ZamPosLeft);
    });
    EXPECT_NE(glyph, letter);
}

TEST_F(Text, TransformedTextsArePaintedThroughTheirBitmap)
{
    const ZamFont* font = fixed_->getFont();
    ZamBitmap port(display_.get(), 100, 40, 24);
    zamtest::Paint(&port, 0);
    // With the baseline at the ascent, the text's box starts at the top of the port, where the
    // identity transform will also put it.
    display_->drawString(&port, fixed_, ZamPoint(0, font->getAscent()), "Tx", -1, ZamPosLeft);
    const std::vector<std::string> plain = ink(&port);

    // The identity puts the top of the text's box at the origin.
    zamtest::Paint(&port, 0);
    display_->drawTransformedString(&port, fixed_, "Tx", -1, ZamTransformer(), nullptr);
    EXPECT_EQ(ink(&port), plain);
    EXPECT_EQ(Bounds(&port, 0x0000FF), ZamRect()) << "only the glyphs are painted";

    // Scaled by 2 each glyph pixel is a 2 by 2 block.
    zamtest::Paint(&port, 0);
    display_->drawTransformedString(&port, fixed_, "Tx", -1, ZamTransformer(2, 2, nullptr),
                                    nullptr);
    std::vector<std::string> doubled = ink(&port);
    int wrong = 0;
    // Each pixel is compared with the plain one at half its coordinates, so (7, 5) must match (3,
    // 2). Empty pixels are checked as well.
    for (int py = 0; py < 40; py++)
        for (int px = 0; px < 100; px++)
            wrong += doubled[py][px] != plain[py / 2][px / 2];
    EXPECT_EQ(wrong, 0);

    // Each rectangle of a clip region gets its part.
    ZamRegion clip;
    clip.add(ZamRect(0, 0, 3, 40));
    clip.add(ZamRect(8, 0, 2, 40));
    zamtest::Paint(&port, 0);
    display_->drawTransformedString(&port, fixed_, "Tx", -1, ZamTransformer(), &clip);
    std::vector<std::string> parts = ink(&port);
    for (int py = 0; py < 40; py++)
        for (int px = 0; px < 100; px++) {
            const bool inside = px < 3 || (px >= 8 && px < 10);
            EXPECT_EQ(parts[py][px], inside ? plain[py][px] : '.') << px << ", " << py;
        }

    // The depth-1 context keeps its colours.
    XGCValues values;
    // Drawing transformed text must leave this depth-1 context with foreground 0 and background 1,
    // because the display hands the same context out for other uses.
    XGetGCValues(x_, display_->getBitmapGC(), GCForeground | GCBackground, &values);
    EXPECT_EQ(values.foreground, 0u);
    EXPECT_EQ(values.background, 1u);
}

TEST_F(Text, WhileDumpingTheDeviceDrawsWhatItHasOperationsFor)
{
    ZamBitmap port(display_.get(), 40, 20, 24);
    zamtest::Paint(&port, 0);
    zamtest::RecordingDevice device;
    ASSERT_EQ(display_->initDump(&device), 1);
    const unsigned short wide[] = {'a'};
    ZamRegion clip(ZamRect(0, 0, 5, 5));
    // The device receives the arguments as given, including the length of -1; the last number it
    // records is the position.
    display_->drawString(&port, fixed_, ZamPoint(1, 2), "ab", -1, ZamPosCenter);
    display_->drawIString(&port, fixed_, ZamPoint(3, 4), "cd", 1, ZamPosRight);
    // An empty text is dropped before it reaches the device, so the expected calls have no entry
    // for it.
    display_->drawString(&port, fixed_, ZamPoint(1, 2), "", -1, ZamPosCenter);
    // The 16-bit calls leave no record and draw nothing on the port either, so such text is absent
    // from a dump.
    display_->drawWChar(&port, fixed_, ZamPoint(1, 2), wide, 1, ZamPosLeft);
    display_->drawIWChar(&port, fixed_, ZamPoint(1, 2), wide, 1, ZamPosLeft);
    // Here the length of -1 has been replaced by the counted 2 before the device is called, unlike
    // for drawString above.
    display_->drawTransformedString(&port, fixed_, "ef", -1, ZamTransformer(), &clip);
    display_->endDump();
    EXPECT_EQ(device.calls, (std::vector<std::string>{"drawString 1 2 ab -1 16",
                                                      "drawIString 3 4 cd 1 2",
                                                      "drawTransformedString ef 2 1 0 0 1 0 0 1",
                                                      "end"}));
    EXPECT_EQ(Bounds(&port, 0), ZamRect(0, 0, 40, 20)) << "nothing reached X";
}

TEST(EightBitText, DrawnInThePaletteColours)
{
    ZAM_REQUIRE_DISPLAY8();
    auto display = zamtest::OpenDisplay("ZAM_DISPLAY8");
    ASSERT_NE(display, nullptr);
    ZamColor* red = display->getColor("red", 0);
    ZamColor* black = display->getColor("black", 0);
    ZamPalette* palette = display->getPalette(black, red, nullptr, nullptr,
                                              display->getFont("fixed"), nullptr, 0,
                                              ZamFillPattern, ZamArcPie, ZamEvenOddRule);
    ZamBitmap port(display.get(), 40, 20, 8);
    // The port is filled with the index of black, which an 8-bit colormap may place anywhere.
    zamtest::Paint(&port, black->getIndex());
    display->drawString(&port, palette, ZamPoint(20, 15), "ab", -1, ZamPosCenter);
    ZamRect glyphs = Bounds(&port, red->getIndex());
    // Two characters of 6 pixels centred on 20 cover columns 14 to 25, so the right edge is at
    // most 26. The height check rules out a result with almost no ink.
    EXPECT_GE(glyphs.x, 14);
    EXPECT_LE(glyphs.x + static_cast<int>(glyphs.width), 26);
    EXPECT_GT(glyphs.height, 3u);
}

} // namespace

}  // namespace text_test
