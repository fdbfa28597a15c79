// Measures of texts in fonts of both kinds (X font sets, which every font
// the "C" locale can cover becomes, and X font structures), and the lists
// of font sizes and families that the X server offers.
#include "resourcetest.h"

#include <zamkit/base/font.h>
#include <zamkit/render/rect.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace fontmetrics_test {

namespace {

// A font of 16-bit characters that no font set of the "C" locale takes.
const char* const unicodeFixed = "-misc-fixed-medium-r-semicondensed--13-120-75-75-c-60-iso10646-1";

// The fixture opens one display and takes three fonts from it. SetUp asserts which kind fixed_ and
// structure_ are, and a fatal failure there keeps the test body from running, so a test cannot
// measure the wrong kind unnoticed.
class FontMetrics : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        fixed_ = display_->getFont("fixed");
        ASSERT_NE(fixed_, nullptr);
        ASSERT_TRUE(fixed_->isFontSet());
        structure_ = display_->getFont(unicodeFixed);
        ASSERT_NE(structure_, nullptr);
        ASSERT_FALSE(structure_->isFontSet());
        helvetica_ = display_->getFont("%helvetica-12-");
        ASSERT_NE(helvetica_, nullptr);
    }

    // The display is owned here; the fonts are plain pointers got from it, which the fixture does
    // not delete.
    std::unique_ptr<ZamDisplay> display_;
    ZamFont* fixed_ = nullptr;
    ZamFont* structure_ = nullptr;
    ZamFont* helvetica_ = nullptr;
};

TEST_F(FontMetrics, FixedWidthIsTheCharacterWidthTimesTheLength)
{
    // Both fonts are 6 pixels a character, so three characters give 18 and two give 12, whichever
    // kind the font is.
    for (ZamFont* font : {fixed_, structure_}) {
        SCOPED_TRACE(font->getName());
        EXPECT_TRUE(font->isFixed());
        EXPECT_EQ(font->stringWidth("abc", 3), 18);
        // A length of -1 means the whole text up to its terminator.
        EXPECT_EQ(font->stringWidth("abc", -1), 18);
        EXPECT_EQ(font->stringWidth("abcdef", 2), 12);
        // The terminator wins over the length: an empty text is 0 wide, not 5 times 6 = 30.
        EXPECT_EQ(font->stringWidth("", 5), 0);
        EXPECT_EQ(font->stringWidth(nullptr, 5), 0);
        const unsigned short wide[] = {'a', 'b', 'c'};
        // The 16-bit array has no terminator, so here the length alone says where the text ends.
        EXPECT_EQ(font->wcharWidth(wide, 3), 18);
        EXPECT_EQ(font->wcharWidth(wide, 0), 0);
        EXPECT_EQ(font->wcharWidth(nullptr, 3), 0);
    }
}

TEST_F(FontMetrics, ProportionalTextsByTheirExtents)
{
    EXPECT_FALSE(helvetica_->isFixed());
    // Four characters each, yet different widths: the length alone no longer decides the width.
    EXPECT_LT(helvetica_->stringWidth("iiii", -1), helvetica_->stringWidth("WWWW", -1));
    unsigned width, height, descent;
    helvetica_->sizes("Wgy", -1, width, height, descent);
    EXPECT_EQ(static_cast<int>(width), helvetica_->stringWidth("Wgy", -1));
    EXPECT_EQ(static_cast<int>(height), helvetica_->stringHeight("Wgy", -1));
    // The "g" and "y" hang below the baseline, which makes the descent positive, and the "W"
    // stands above it, which keeps the descent less than the height.
    EXPECT_GT(descent, 0u);
    EXPECT_LT(descent, height);
    // The variables still hold the measures of "Wgy", so zeros show that a null text has its
    // results written, not skipped.
    helvetica_->sizes(nullptr, 3, width, height, descent);
    EXPECT_EQ(width + height + descent, 0u);
}

TEST_F(FontMetrics, FontSetsMeasureLogicalExtents)
{
    ZamRect rect(1, 2, 3, 4);
    fixed_->bbox(rect, "abc", -1);
    EXPECT_EQ(rect.width, 18u);
    // The box is relative to the baseline, with y growing downwards. For an ascent of 11 and a
    // descent of 2, say, y would be -11 and the height 13.
    EXPECT_EQ(rect.y, -fixed_->getAscent());
    EXPECT_EQ(static_cast<int>(rect.height), fixed_->getAscent() + fixed_->getDescent());
    unsigned width, height, descent;
    fixed_->sizes("abc", -1, width, height, descent);
    EXPECT_EQ(width, 18u);
    // No letter of "abc" goes below the baseline, yet the descent is the font's own: logical
    // extents do not depend on which characters are measured.
    EXPECT_EQ(static_cast<int>(descent), fixed_->getDescent());
    EXPECT_EQ(fixed_->xBaseString("abc", -1), 0);
    EXPECT_EQ(fixed_->yBaseString("abc", -1), 0);

    ZamRect most;
    // Without a text, bbox gives the box of the font's largest character: one cell of 6, as high
    // as the box of "abc".
    fixed_->bbox(most);
    EXPECT_EQ(most.width, 6u);
    EXPECT_EQ(most.height, rect.height);

    const unsigned short wide[] = {'a', 'b'};
    fixed_->bbox(rect, wide, 2);
    EXPECT_EQ(rect.width, 12u);
    fixed_->wcharSizes(wide, 2, width, height, descent);
    EXPECT_EQ(width, 12u);
    EXPECT_EQ(static_cast<int>(descent), fixed_->getDescent());
    EXPECT_EQ(static_cast<int>(fixed_->wcharHeight(wide, 2)), static_cast<int>(height));

    // The rectangle still holds the box of the 16-bit text, so the empty text must overwrite it.
    fixed_->bbox(rect, "", -1);
    EXPECT_EQ(rect, ZamRect()) << "an empty text has a zero box";
}

TEST_F(FontMetrics, FontStructuresMeasureTheirCharacters)
{
    ZamRect rect(1, 2, 3, 4);
    // Unlike a font set, a font structure writes no box, neither for a text nor for the font as a
    // whole. The odd starting values would betray a change.
    structure_->bbox(rect, "abc", -1);
    structure_->bbox(rect);
    EXPECT_EQ(rect, ZamRect(1, 2, 3, 4)) << "left as it was";
    const XFontStruct* x = structure_->getXFontStruct();
    unsigned width, height, descent;
    structure_->sizes("g", -1, width, height, descent);
    EXPECT_EQ(width, 6u);
    EXPECT_GT(descent, 0u);
    // The height joins two sources: the ascent is that of the whole font, the descent that of the
    // measured text.
    EXPECT_EQ(static_cast<int>(height), x->ascent + static_cast<int>(descent));
    // The baseline offset is a real distance here, where a font set reports 0; it can be no more
    // than the font's ascent.
    EXPECT_GT(structure_->yBaseString("A", -1), 0);
    EXPECT_LE(structure_->yBaseString("A", -1), x->ascent);
    EXPECT_GE(structure_->xBaseString("A", -1), 0);
    EXPECT_LT(structure_->stringHeight(".", -1), structure_->stringHeight("Ag", -1));

    // 16-bit characters beyond the first 256 are measured as themselves.
    const unsigned short wide[] = {0x0416, 'a'};
    // Cut to its low byte, 0x0416 would become 0x16, another character. Two cells of 6 make 12.
    EXPECT_EQ(structure_->wcharWidth(wide, 2), 12);
    structure_->wcharSizes(wide, 2, width, height, descent);
    EXPECT_EQ(width, 12u);
    EXPECT_GT(structure_->wcharHeight(wide, 1), 0);
}

TEST_F(FontMetrics, SizesOnOffer)
{
    // Starting from -1 makes sure that the count checked below was written by the call.
    int count = -1;
    int* sizes = display_->getFontSizes("helvetica", ZamNormalFontStyle, count, nullptr);
    ASSERT_NE(sizes, nullptr);
    ASSERT_GT(count, 1);
    std::vector<int> listed(sizes, sizes + count);
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    // Only neighbours are compared, which finds every duplicate because the list has just been
    // checked to be sorted.
    EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end())
        << "a size of several foundries or resolutions counts once";
    EXPECT_NE(std::find(listed.begin(), listed.end(), 12), listed.end());
    EXPECT_EQ(listed.front(), 0) << "scalable fonts stand as size 0";

    // Italic falls back to the "i" slant where there is no oblique one.
    sizes = display_->getFontSizes("times", ZamItalicFontStyle, count, "adobe");
    EXPECT_GT(count, 1);
    // A family whose style field is not empty offers its sizes too.
    sizes = display_->getFontSizes("lucida", ZamBoldFontStyle, count, nullptr);
    ASSERT_GT(count, 1);
    listed.assign(sizes, sizes + count);
    EXPECT_NE(std::find(listed.begin(), listed.end(), 12), listed.end());

    display_->getFontSizes("nosuchfamily", ZamNormalFontStyle, count, nullptr);
    // The count still held the number of lucida sizes, so 0 must have been stored for the unknown
    // family.
    EXPECT_EQ(count, 0);
}

TEST_F(FontMetrics, FamiliesOnOffer)
{
    // What the families must be: every family of the names the server
    // lists, once each.
    int listed = 0;
    // The expected set is built from at most 2000 names, apart from the toolkit's own parsing.
    char** names = XListFonts(display_->getXDisplay(), "*", 2000, &listed);
    ASSERT_NE(names, nullptr);
    std::set<std::string> expected;
    for (int i = 0; i < listed; i++) {
        // Names without a leading hyphen, such as the alias "fixed", have no family field to take.
        if (names[i][0] != '-')
            continue;
        // The family lies between the second and third hyphens: "-misc-fixed-medium-..." gives
        // "fixed". A name with too few hyphens leaves end null, and an empty field is passed over.
        const char* start = std::strchr(names[i] + 1, '-');
        const char* end = start ? std::strchr(start + 1, '-') : nullptr;
        if (end && end > start + 1)
            expected.insert(std::string(start + 1, end));
    }
    XFreeFontNames(names);

    unsigned short count = 0;
    const char* const* families = display_->getFamilyNames(count);
    ASSERT_NE(families, nullptr);
    std::vector<std::string> got(families, families + count);
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()), expected);
    // The set comparison above hides repeats; comparing the sizes brings them out.
    EXPECT_EQ(got.size(), expected.size()) << "each family once";
    // A family that begins another is kept beside it.
    if (expected.count("clearlyu") && expected.count("clearlyu arabic")) {
        EXPECT_NE(std::find(got.begin(), got.end(), "clearlyu"), got.end());
        EXPECT_NE(std::find(got.begin(), got.end(), "clearlyu arabic"), got.end());
    }

    unsigned short again = 0;
    // This compares pointers, not contents: the second call must return the same array and still
    // set the count.
    EXPECT_EQ(display_->getFamilyNames(again), families) << "kept from the first call";
    EXPECT_EQ(again, count);
}

TEST(EightBitFonts, EveryDisplayHasItsStockFonts)
{
    ZAM_REQUIRE_DISPLAY8();
    auto display = zamtest::OpenDisplay("ZAM_DISPLAY8");
    ASSERT_NE(display, nullptr);
    for (const char* alias : {"default", "normal", "bold", "italic", "large", "monospace"})
        EXPECT_NE(display->findFont(alias), nullptr) << alias;
    // Four characters at 6 pixels each make 24.
    EXPECT_EQ(display->getDefaultFont()->stringWidth("abcd", -1), 24);
}

} // namespace

}  // namespace fontmetrics_test
