// Colours, pattern and line-style references and palette records in data
// files: what is written, what reads back to the same shared resources,
// the fallbacks for names the display does not know, and the bounds that
// refuse malformed input.
#include "resourcetest.h"

#include "datafiles.h"

#include <zamkit/base/color.h>
#include <zamkit/base/font.h>
#include <zamkit/base/hashtable.h>
#include <zamkit/base/linestyle.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/palettestream.h>
#include <zamkit/base/pattern.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace palettestream_test {

namespace {

using Texts = std::vector<std::string>;

// Fixture with one display for each test. Palette() makes palettes through that display, Written()
// turns them into text and Read() turns text back into palettes. Since the display hands out
// shared palettes, a test can compare the pointer it got from Palette() with the one Read()
// returns instead of comparing fields.
class PaletteRecords : public testing::Test
{
protected:
    // Built from components, at the top of the 16-bit range for red, so the colour carries no
    // name. That makes a record show "65535 0 0" where a named colour shows a quoted word.
    ZamColor* Red() const
    {
        const unsigned short full = 65535, none = 0;
        return display_->getColor(full, none, none, 0);
    }

    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        // A fatal failure in SetUp keeps the test body from running, so the helpers may use
        // display_ without checking it.
        ASSERT_NE(display_, nullptr);
    }

    // Takes the background as a colour object, so that an unnamed colour such as Red() can be
    // used. The fixed arguments are what the expected texts end in: no line style is written as
    // "solid", and width 0, pie arcs and the even-odd rule as "0 0 0".
    ZamPalette* Palette(ZamColor* background, const char* foreground, ZamFont* font,
                        ZamFillStyle fillStyle = ZamFillPattern, ZamPattern* pattern = nullptr,
                        ZamColorPattern* colorPattern = nullptr)
    {
        return display_->getPalette(background, display_->getColor(foreground, 0), pattern,
                                    colorPattern, font, nullptr, 0, fillStyle, ZamArcPie,
                                    ZamEvenOddRule);
    }
    // Looks the background up by name and passes on to the overload above; the type of the first
    // argument picks between the two.
    ZamPalette* Palette(const char* background, const char* foreground, ZamFont* font,
                        ZamFillStyle fillStyle = ZamFillPattern, ZamPattern* pattern = nullptr,
                        ZamColorPattern* colorPattern = nullptr)
    {
        return Palette(display_->getColor(background, 0), foreground, font, fillStyle, pattern,
                       colorPattern);
    }
    // The text includes the newline that ends a record, so expected strings must have it too.
    std::string Written(const ZamPalette* palette)
    {
        std::ostringstream out;
        out << palette;
        return out.str();
    }
    // The stream is local and its state is lost on return. A test that needs to know whether
    // reading failed has to call ZamReadPalette on a stream of its own.
    ZamPalette* Read(const std::string& text)
    {
        std::istringstream in(text);
        return ZamReadPalette(in, display_.get());
    }

    std::unique_ptr<ZamDisplay> display_;
};

// Checks both directions for a set of palettes, first one record at a time through strings, then
// as a sequence of records in one file.
TEST_F(PaletteRecords, RoundTripsToTheSameSharedPalette)
{
    ZamFont* normal = display_->getNormalFont();
    // The expected texts rest on these two facts: a font with an alias is written as two quoted
    // words, alias and name, and a font without one as its name alone.
    ASSERT_STREQ(normal->getAlias(), "normal");
    ZamFont* courier = display_->getFont("%courier-12-");
    ASSERT_NE(courier, nullptr);
    ASSERT_EQ(courier->getAlias(), nullptr);
    ZamPattern* gray = display_->getPattern("gray");
    // Filed in the display, which destroys it.
    unsigned char bits[2] = {1, 2};
    auto* checker = new ZamColorPattern(display_.get(), 2, 2, 1, bits);
    // The record refers to the pattern by this name and reading finds it again by the same name.
    // Without it the writer would put "noname".
    checker->setName("checker");

    struct Case
    {
        ZamPalette* palette;
        // Fields in order: background, foreground, font, fill style, pattern, line style, line
        // width, arc mode, fill rule. The last row ends in "0 solid alternate 3 1 1": fill style
        // 0, solid pattern, line style "alternate", width 3, chord arcs, winding rule. With fill
        // style 2 the pattern field holds the colour pattern's name, here "checker".
        std::string text;
    } cases[] = {
        {Palette("gray", "black", normal),
         "\"gray\" \"black\" \"normal\" \"%helvetica-12-\" 0 solid solid 0 0 0\n"},
        // Without an alias, the fill style follows the font name.
        {Palette("gray", "black", courier),
         "\"gray\" \"black\" \"%courier-12-\" 0 solid solid 0 0 0\n"},
        // Colours made from components are written as their components.
        {Palette(Red(), "black", courier, ZamFillMaskPattern, gray),
         "65535 0 0 \"black\" \"%courier-12-\" 1 gray solid 0 0 0\n"},
        {Palette("white", "navy", normal, ZamFillColorPattern, nullptr, checker),
         "\"white\" \"navy\" \"normal\" \"%helvetica-12-\" 2 checker solid 0 0 0\n"},
        {display_->getPalette(display_->getColor("white", 0), display_->getColor("black", 0),
                              nullptr, nullptr, courier, display_->getLineStyle("alternate"), 3,
                              ZamFillPattern, ZamArcChord, ZamWindingRule),
         "\"white\" \"black\" \"%courier-12-\" 0 solid alternate 3 1 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_NE(c.palette, nullptr);
        EXPECT_EQ(Written(c.palette), c.text);
        // Pointer equality: reading must arrive at the palette the display already holds, not at
        // an equal copy.
        EXPECT_EQ(Read(c.text), c.palette);
    }

    // A file of records, one a line, reads back record by record.
    datafiles::TempTree tree;
    const std::string file = tree.path("palettes");
    {
        // The enclosing block ends this stream's life before the file is opened for reading, so
        // that the records have been flushed and the file closed.
        std::ofstream out(file);
        for (const Case& c : cases)
            out << c.palette;
        ASSERT_TRUE(out.good());
    }
    std::ifstream in(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The stream is shared by the whole loop, so each read has to stop where its record ends;
        // taking too much or too little would spoil the next row.
        EXPECT_EQ(ZamReadPalette(in, display_.get()), c.palette);
        EXPECT_FALSE(in.fail());
    }
}

// The aliases "default" and "button" exist on every display: the word
// behind them is never looked up.
TEST_F(PaletteRecords, TheRecordsOfThePanelTexts)
{
    ZamColor* background = display_->getDefaultBackground();
    ZamColor* foreground = display_->getDefaultForeground();
    // The alias decides over the name that follows it. The first row says "normal" with
    // %helvetica-8-, yet the normal font is expected, which the test above shows being written
    // with %helvetica-12-. The last row has no alias, so there the unquoted name itself is looked
    // up.
    struct Case
    {
        std::string text;
        ZamFont* font;
    } cases[] = {
        {"\"defaultBg\" \"defaultFg\" \"normal\" %helvetica-8- 0 solid solid 0 0 0",
         display_->getNormalFont()},
        {"\"defaultBg\" \"defaultFg\" \"default\" StockedSystem 0 solid solid 0 0 0",
         display_->getDefaultFont()},
        {"\"defaultBg\" \"defaultFg\" \"button\" StockedDefaultGui 0 solid solid 0 0 0",
         display_->findFont("button")},
        {"\"defaultBg\" \"defaultFg\" %courier-12- 0 solid solid 0 0 0",
         display_->getFont("%courier-12-")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Stops the test if the display lacks the expected font, since two null fonts would
        // otherwise compare equal further down.
        ASSERT_NE(c.font, nullptr);
        ZamPalette* palette = Read(c.text);
        ASSERT_NE(palette, nullptr);
        EXPECT_EQ(palette->getBackground(), background);
        EXPECT_EQ(palette->getForeground(), foreground);
        EXPECT_EQ(palette->getFont(), c.font);
        EXPECT_EQ(palette->getPattern(), display_->getSolidPattern());
        EXPECT_EQ(palette->getLineStyle(), display_->getSolidLineStyle());
    }
}

TEST_F(PaletteRecords, FontParts)
{
    struct Case
    {
        std::string text;
        const char* name;
        const char* alias;
        // What the reader reports in its output argument. After a lone quoted word the next number
        // has been consumed as the fill style, as 1 in the first row. -1 means that no fill style
        // was taken, as when the name is unquoted or follows an alias, and the number is still to
        // be read.
        int fillStyle;
    } cases[] = {
        {"\"%courier-12-\" 1 x", "%courier-12-", nullptr, 1},
        {"\"%courier-12-\" 7 x", "%courier-12-", nullptr, 7},
        {"%courier-12- 1", "%courier-12-", nullptr, -1},
        // A new alias goes to a copy of the named font.
        {"\"fresh\" \"%courier-14-\" 0", "%courier-14-", "fresh", -1},
        {"\"fresh\" \"%courier-18-\" 0", "%courier-14-", "fresh", -1},
        // A word that begins with a digit is a font name.
        {"\"digits\" 6x13 0", "6x13", "digits", -1},
        {"\"nosuchfont\" 0", "fixed", "default", 0},
        {"\"\" \"%courier-12-\" 0", "%courier-12-", nullptr, -1},
    };
    // The order of the rows matters because they share one display. The first "fresh" row
    // registers the alias for %courier-14-; the second asks for %courier-18- under the same alias
    // and gets the %courier-14- font.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        // A value that no row expects, so a reader that leaves the argument untouched fails the
        // check.
        int fillStyle = 99;
        ZamFont* font = readPaletteFont(in, display_.get(), fillStyle);
        ASSERT_NE(font, nullptr);
        EXPECT_STREQ(font->getName(), c.name);
        if (c.alias) {
            EXPECT_STREQ(font->getAlias(), c.alias);
        } else {
            EXPECT_EQ(font->getAlias(), nullptr);
        }
        EXPECT_EQ(fillStyle, c.fillStyle);
    }

    // Fill style 7 reads as 0, with or without an alias.
    for (const char* text : {"\"gray\" \"black\" \"%courier-12-\" 7 solid solid 0 0 0",
                             "\"gray\" \"black\" \"normal\" \"%helvetica-12-\" 7 solid solid 0 0 0"}) {
        // The table above shows readPaletteFont handing 7 on as it stands, so the change to 0
        // comes after the font part has been read.
        SCOPED_TRACE(text);
        EXPECT_EQ(Read(text)->getFillStyle(), ZamFillPattern);
    }
}

TEST_F(PaletteRecords, UnknownNamesFallBackWithTheirWarnings)
{
    // Has to exist before the first read, so that the warnings are collected for the comparison
    // below.
    zamtest::Messages messages;
    ZamPalette* palette =
        Read("\"no such colour\" \"black\" \"%courier-12-\" 0 nosuch dotted 0 0 0");
    ASSERT_NE(palette, nullptr);
    // An unknown background becomes the default foreground, not the default background: the colour
    // reader uses one fallback whichever field it is reading.
    EXPECT_EQ(palette->getBackground(), display_->getDefaultForeground());
    EXPECT_EQ(palette->getPattern(), display_->getSolidPattern());
    EXPECT_EQ(palette->getLineStyle(), display_->getSolidLineStyle());
    palette = Read("\"white\" \"black\" \"%courier-12-\" 2 nosuch solid 0 0 0");
    EXPECT_EQ(palette->getFillStyle(), ZamFillColorPattern);
    EXPECT_EQ(palette->getColorPattern(), nullptr);
    // The list is compared as a whole and in order. It has no entry for "no such colour", so the
    // colour fallback is silent while patterns and line styles warn.
    EXPECT_EQ(messages.warnings,
              (Texts{"ReadPattern: Pattern nosuch not found! Using 'solid'",
                     "ReadLineStyle: LineStyle dotted not found! Using 'solid'",
                     "ReadColorPattern: Pattern nosuch not found!"}));

    // A pattern without a name is written as "noname".
    messages.warnings.clear();
    unsigned char bits[2] = {1, 2};
    ZamPattern unnamed(display_.get(), 2, 2, bits);
    ZamColorPattern unnamedColour(display_.get(), 2, 2, 1, bits);
    std::ostringstream out;
    out << static_cast<const ZamPattern*>(&unnamed) << ' '
        << static_cast<const ZamColorPattern*>(&unnamedColour);
    EXPECT_EQ(out.str(), "noname noname");
    EXPECT_EQ(messages.warnings,
              (Texts{"<<(ZamPattern*): Pattern has no name. Using 'noname'",
                     "<<(ZamColorPattern*): Pattern has no name. Using 'noname'"}));
}

TEST_F(PaletteRecords, ColoursByNameOrComponents)
{
    struct Case
    {
        std::string text;
        ZamColor* color;
        // Whether the stream is left failed, which the returned colour alone doesn't tell. An
        // unknown but well-formed name gives the default foreground on a good stream. A component
        // outside 0 to 65535, a missing third component or a name of 600 characters gives the same
        // colour on a failed one.
        bool failed;
    } cases[] = {
        {"\"navy\"", display_->getColor("navy", 0), false},
        {" \t\r\n65535 0 0", Red(), false},
        {"\"defaultBg\"", display_->getDefaultBackground(), false},
        {"\"defaultFg\"", display_->getDefaultForeground(), false},
        {"\"no such colour\"", display_->getDefaultForeground(), false},
        {"70000 0 0", display_->getDefaultForeground(), true},
        {"-1 0 0", display_->getDefaultForeground(), true},
        {"12 34", display_->getDefaultForeground(), true},
        {"\"" + std::string(600, 'a') + "\" \"navy\"", display_->getDefaultForeground(), true},
    };
    for (const Case& c : cases) {
        // Keeps the 600-character name from filling the trace of a failure.
        SCOPED_TRACE(c.text.substr(0, 40));
        std::istringstream in(c.text);
        EXPECT_EQ(ZamReadColor(in, display_.get()), c.color);
        EXPECT_EQ(in.fail(), c.failed);
    }
    std::ostringstream out;
    out << Red() << ' ' << display_->getColor("navy", 0);
    EXPECT_EQ(out.str(), "65535 0 0 \"navy\"");
}

// A record cut short, or a name longer than the reader takes, leaves the
// stream failed; a palette is still made, and fields after the failure take
// their fallbacks without a warning.
TEST_F(PaletteRecords, MalformedRecordsFailTheStream)
{
    zamtest::Messages messages;
    std::istringstream cut("\"gray\" \"black\"");
    ZamPalette* palette = ZamReadPalette(cut, display_.get());
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(cut.fail());
    // Fields read before the cut keep their values; the fallbacks start at the font, the first
    // field missing.
    EXPECT_EQ(palette->getBackground(), display_->getColor("gray", 0));
    EXPECT_EQ(palette->getFont(), display_->getDefaultFont());
    EXPECT_EQ(palette->getPattern(), display_->getSolidPattern());
    EXPECT_TRUE(messages.warnings.empty());

    const std::string longName(300, 'p');
    std::istringstream tooLong("\"gray\" \"black\" \"%courier-12-\" 0 " + longName +
                               " solid 0 0 0");
    palette = ZamReadPalette(tooLong, display_.get());
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(tooLong.fail());
    EXPECT_EQ(palette->getPattern(), display_->getSolidPattern());
    // The overlong name is still looked up, cut to the first 259 of its 300 characters, and that
    // is the name the warning shows. The line style after it adds no entry.
    EXPECT_EQ(messages.warnings, Texts{"ReadPattern: Pattern " + longName.substr(0, 259) +
                                       " not found! Using 'solid'"});

    std::istringstream fontTooLong("\"gray\" \"black\" \"" + std::string(600, 'f') +
                                   "\" 0 solid solid 0 0 0");
    palette = ZamReadPalette(fontTooLong, display_.get());
    EXPECT_TRUE(fontTooLong.fail());
    EXPECT_EQ(palette->getFont(), display_->getDefaultFont());

    // 65536 is one more than 16 bits hold. Cut to 16 bits it would be 0 as well, so the failed
    // stream is what shows that the value was refused.
    std::istringstream wide("\"gray\" \"black\" \"%courier-12-\" 0 solid solid 65536 0 0");
    palette = ZamReadPalette(wide, display_.get());
    EXPECT_TRUE(wide.fail());
    EXPECT_EQ(palette->getLineWidth(), 0);
}

} // namespace

}  // namespace palettestream_test
