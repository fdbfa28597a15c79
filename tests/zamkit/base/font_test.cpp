// Fonts: toolkit font names, lookup by name, alias and X font name, the
// choice among the server's fonts, aliases, and the stock fonts.
#include "resourcetest.h"

#include <zamkit/base/font.h>
#include <zamkit/base/hashtable.h>

#include <string>
#include <vector>

namespace font_test {

namespace {

// Follows fonts from the text of a name to the tables of a display. A toolkit name such as
// %helvetica-12-B is parsed into family, size, style and foundry and built again in one canonical
// form, under which the font is found; other names are aliases or go to the X server. A font
// enters the table when it is made and leaves it when it is deleted, renamed or moved to an alias.
// Point size and encoding are settings of the whole program, so the Fonts fixture resets them
// after each test.
TEST(FontNames, Parsing)
{
    // A row with parsed 0 leaves the other expectations null, because a refused name has only its
    // result and its untouched family checked.
    struct Case
    {
        const char* name;
        int parsed;
        const char* family;
        unsigned short size;
        // The style is a sum of bits: the rows show 1 for B, 2 for U and 4 for I, so "uib" gives
        // 7. Letters count in either case and any order, an unknown one such as the x in "bx" is
        // passed over, and the canonical name writes them as B, I, U.
        unsigned int style;
        const char* foundry;
        const char* canonical;
    };
    // These strings must outlive the table, which keeps only their c_str pointers. A family or a
    // foundry of 80 characters is too long and makes the whole name invalid.
    const std::string longFamily = "%" + std::string(80, 'f') + "-12-";
    const std::string longFoundry = "%helvetica-12--" + std::string(80, 'a');
    // Sizes from 1 to 200 are accepted: 200 passes while 0, 201 and a number too large for an int
    // fail. Text after the digits is ignored, so "12pt" reads as 12, and the dash after the size
    // may be left out, but the size itself may not.
    const Case cases[] = {
        {"%helvetica-12", 1, "helvetica", 12, 0, "", "%helvetica-12-"},
        {"%helvetica-12-", 1, "helvetica", 12, 0, "", "%helvetica-12-"},
        {"%helvetica-12-bx-", 1, "helvetica", 12, 1, "", "%helvetica-12-B"},
        {"%helvetica-12-BU-adobe", 1, "helvetica", 12, 3, "adobe", "%helvetica-12-BU-adobe"},
        {"%helvetica-12-ib", 1, "helvetica", 12, 5, "", "%helvetica-12-BI"},
        {"%helvetica-12-uib", 1, "helvetica", 12, 7, "", "%helvetica-12-BIU"},
        {"%times-14-BI-adobe", 1, "times", 14, 5, "adobe", "%times-14-BI-adobe"},
        {"%new century schoolbook-18-", 1, "new century schoolbook", 18, 0, "",
         "%new century schoolbook-18-"},
        {"%helvetica-12pt-", 1, "helvetica", 12, 0, "", "%helvetica-12-"},
        {"%helvetica-200-", 1, "helvetica", 200, 0, "", "%helvetica-200-"},
        {"%-12-", 1, "", 12, 0, "", "%-12-"},
        {"%helvetica-0-", 0, nullptr, 0, 0, nullptr, nullptr},
        {"%helvetica-201-", 0, nullptr, 0, 0, nullptr, nullptr},
        {"%helvetica-99999999999-", 0, nullptr, 0, 0, nullptr, nullptr},
        {"%helvetica", 0, nullptr, 0, 0, nullptr, nullptr},
        {"helvetica-12-", 0, nullptr, 0, 0, nullptr, nullptr},
        {longFamily.c_str(), 0, nullptr, 0, 0, nullptr, nullptr},
        {longFoundry.c_str(), 0, nullptr, 0, 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        std::string family = "untouched", foundry = "untouched";
        unsigned short size = 0;
        ZamFontStyle style = ZamNormalFontStyle;
        int parsed = _ZamParseZamFontName(c.name, family, size, style, foundry);
        EXPECT_EQ(parsed, c.parsed) << c.name;
        // Testing both flags also skips a row whose result was wrong, as its expected texts may be
        // null and must not be compared with a std::string.
        if (!parsed || !c.parsed) {
            EXPECT_EQ(family, "untouched") << c.name;
            continue;
        }
        EXPECT_EQ(family, c.family) << c.name;
        EXPECT_EQ(size, c.size) << c.name;
        EXPECT_EQ(style, c.style) << c.name;
        EXPECT_EQ(foundry, c.foundry) << c.name;
        std::string canonical;
        // Builds the name again from the parsed parts, so different spellings must meet in one
        // text: "%helvetica-12-BU-adobe" comes back as it was, "%helvetica-12-ib" as
        // "%helvetica-12-BI".
        ASSERT_EQ(_ZamMakeZamFontName(family.c_str(), size, style, foundry.c_str(), canonical), 1);
        EXPECT_EQ(canonical, c.canonical);
    }
}

TEST(FontNames, BuiltNamesAreBounded)
{
    std::string name = "unchanged";
    // A family of 130 characters is refused with 0, and the output string keeps its old value, so
    // a caller must look at the result before using the name.
    EXPECT_EQ(_ZamMakeZamFontName(std::string(130, 'f').c_str(), 12, ZamBoldFontStyle, nullptr,
                                  name),
              0);
    EXPECT_EQ(name, "unchanged");
    EXPECT_EQ(_ZamMakeZamFontName("times", 14, ZamBoldFontStyle | ZamItalicFontStyle, "adobe",
                                  name),
              1);
    EXPECT_EQ(name, "%times-14-BI-adobe");
}

TEST(FontNames, PickingAnXFontNamePrefersFontsThatAreNotScalable)
{
    // In an X font name a scalable font has 0 as point size and as average width. The sized name
    // below has 120 and 67 there.
    char scalable[] = "-adobe-helvetica-medium-r-normal--12-0-75-75-p-0-iso8859-1";
    char sized[] = "-adobe-helvetica-medium-r-normal--12-120-75-75-p-67-iso8859-1";
    char alsoScalable[] = "-adobe-times-medium-r-normal--12-0-75-75-p-0-iso8859-1";
    char short1[] = "fixed";
    struct Case
    {
        std::vector<char*> names;
        const char* picked;
    };
    // The first name that is not scalable wins wherever it stands, and if all are scalable the
    // first one is taken. A short name like "fixed" has no size fields and counts as not scalable.
    const Case cases[] = {
        {{scalable, sized}, sized},
        {{sized, scalable}, sized},
        {{scalable, alsoScalable}, scalable},
        {{short1, scalable}, short1},
        {{short1}, short1},
    };
    for (const Case& c : cases) {
        // The case is const, and its data() would give pointers that cannot be passed as char**,
        // so a copy is made.
        std::vector<char*> names = c.names;
        // Both sides are pointers, so this compares addresses: the function returns one of the
        // entries it was given and makes no new text.
        EXPECT_EQ(ZamPickXFontName(names.data(), static_cast<int>(names.size())), c.picked);
    }
    EXPECT_EQ(ZamPickXFontName(nullptr, 0), nullptr);
}

class Fonts : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
    }
    void TearDown() override
    {
        ZamSetFontPointSize(nullptr);
        ZamSetFontEncoding(nullptr);
    }

    std::unique_ptr<ZamDisplay> display_;
};

TEST_F(Fonts, ToolkitNamesAreCanonicalised)
{
    ZamFont* font = display_->getFont("%helvetica-12-BI");
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->getName(), "%helvetica-12-BI");
    EXPECT_EQ(font->getSize(), 12);
    EXPECT_EQ(font->getStyle(), ZamBoldFontStyle | ZamItalicFontStyle);
    EXPECT_GT(font->getAscent(), 0);
    EXPECT_GT(font->getDescent(), 0);
    EXPECT_TRUE(font->isOpen());
    // Taken after the first lookup, so any later spelling that made a second font would raise the
    // count.
    unsigned long fonts = display_->getFontsByName()->entryCount();
    // "ib" is parsed and built again as "BI" before the table is searched, which is why it meets
    // the font made above.
    EXPECT_EQ(display_->getFont("%helvetica-12-ib"), font);
    EXPECT_EQ(display_->getFont("%helvetica-12-BI"), font);
    EXPECT_EQ(display_->getFont("helvetica", 12, ZamBoldFontStyle | ZamItalicFontStyle, nullptr),
              font);
    EXPECT_EQ(display_->getFontsByName()->entryCount(), fonts) << "nothing new was made";
    EXPECT_STREQ(font->getFamily(), "helvetica");
    // The name has no foundry part, and that is answered with null, not with an empty text.
    EXPECT_EQ(font->getFoundry(), nullptr);
}

TEST_F(Fonts, XFontNamesMakeSystemFonts)
{
    ZamFont* fixed = display_->getFont("fixed");
    ASSERT_NE(fixed, nullptr);
    // A font known by its X name has no toolkit parts: its style marks it as a system font, the
    // size is 0 and the family null.
    EXPECT_EQ(fixed->getStyle(), ZamSystemFontStyle);
    EXPECT_EQ(fixed->getSize(), 0);
    EXPECT_EQ(fixed->getFamily(), nullptr);
    EXPECT_TRUE(fixed->isFixed());
    EXPECT_EQ(display_->getSystemFont("fixed"), fixed);

    const char* pattern = "-misc-fixed-medium-r-normal--13-*-*-*-c-70-iso8859-1";
    ZamFont* byPattern = display_->getFont(pattern);
    ASSERT_NE(byPattern, nullptr) << "an X name holding * goes to the server as a pattern";
    EXPECT_STREQ(byPattern->getName(), pattern);
    // The font is stored under the pattern as it was asked for and not under the full name the
    // server matched, so the same pattern finds it again.
    EXPECT_EQ(display_->findFont(pattern), byPattern);
}

TEST_F(Fonts, BadNamesReportAndGiveNull)
{
    zamtest::Messages messages;
    EXPECT_EQ(display_->getFont("-nobody-nofont-medium-r-normal--12-*"), nullptr);
    // A toolkit name that does not parse goes to the server as it is.
    EXPECT_EQ(display_->getFont("%helvetica-0-"), nullptr);
    // Every name the server refuses is reported twice, once as a fatal error and once as a
    // warning, in the order of the calls. The messages object must therefore exist before the
    // first lookup.
    EXPECT_EQ(messages.fatals,
              (std::vector<std::string>{
                  "Creating Font: Invalid Font -nobody-nofont-medium-r-normal--12-*",
                  "Creating Font: Invalid Font %helvetica-0-"}));
    EXPECT_EQ(messages.warnings,
              (std::vector<std::string>{
                  "ZamDisplay::createSystemFont: Bad font: -nobody-nofont-medium-r-normal--12-*",
                  "ZamDisplay::createSystemFont: Bad font: %helvetica-0-"}));
    // A family the server does not have gives null without a word.
    messages.fatals.clear();
    EXPECT_EQ(display_->getFont("%nosuchfamily-12-"), nullptr);
    EXPECT_TRUE(messages.fatals.empty());
    // Names of white space alone never reach the server, whose library
    // would free the text it is handed.
    for (const char* blank : {"", " ", "\v\v\t"}) {
        // Cleared in each round, because the check below compares the whole list with a single
        // message.
        messages.fatals.clear();
        EXPECT_EQ(display_->createSystemFont(blank), nullptr);
        EXPECT_EQ(messages.fatals,
                  std::vector<std::string>{std::string("Creating Font: Invalid Font ") + blank});
    }
}

TEST_F(Fonts, WildcardsInToolkitNames)
{
    zamtest::Messages messages;
    // Looked up and asked for with a blank in place of the star.
    EXPECT_EQ(display_->getFont("%helvetic*-12-"), nullptr);
    // By attributes the star reaches the X pattern and matches helvetica.
    ZamFont* font = display_->getFont("helvetic*", 12, ZamNormalFontStyle, nullptr);
    ASSERT_NE(font, nullptr);
    // The name is built from the attributes as they were passed, so it keeps the star although the
    // server chose a real family.
    EXPECT_STREQ(font->getName(), "%helvetic*-12-");
}

TEST_F(Fonts, ItalicFallsBackFromObliqueToItalicSlant)
{
    std::string xname;
    // The oblique slant is tried before the italic one. Helvetica below is answered with "-o-",
    // while times gets "-i-" from the second attempt.
    ASSERT_EQ(findXFontName(display_.get(), "times", 12, "75-75", ZamItalicFontStyle, nullptr,
                            xname),
              1);
    EXPECT_NE(xname.find("-times-medium-i-"), std::string::npos) << xname;
    ASSERT_EQ(findXFontName(display_.get(), "helvetica", 12, "75-75", ZamItalicFontStyle,
                            "adobe", xname),
              1);
    // rfind with position 0 can only match at the start, so this is a test for a prefix.
    EXPECT_EQ(xname.rfind("-adobe-helvetica-medium-o-", 0), 0u) << xname;
    EXPECT_NE(display_->getFont("%times-12-I"), nullptr);
}

TEST_F(Fonts, FamiliesAreTranslatedAndSizeZeroLeavesStyleOpen)
{
    std::string xname;
    // "newcentury" is not the server's own word for the family; it is translated to "new century
    // schoolbook" before the X name is searched.
    ASSERT_EQ(findXFontName(display_.get(), "newcentury", 14, "75-75", ZamBoldFontStyle, nullptr,
                            xname),
              1);
    EXPECT_NE(xname.find("-new century schoolbook-bold-r-"), std::string::npos) << xname;
    // With size 0 the style is not part of the search, so only the family of the answer is checked
    // and not its weight.
    ASSERT_EQ(findXFontName(display_.get(), "courier", 0, "75-75", ZamBoldFontStyle, nullptr,
                            xname),
              1);
    EXPECT_NE(xname.find("-courier-"), std::string::npos) << xname;
}

TEST_F(Fonts, ResolutionsAreTriedInTurn)
{
    std::string xname;
    // No font has this resolution, which makes the setting useless on purpose. findXFontName tries
    // only the resolution it is given and fails, while createFont goes on to 75-75 and succeeds.
    ZamSetFontPointSize("abc-abc");
    EXPECT_STREQ(ZamGetFontPointSize(), "abc-abc");
    EXPECT_EQ(findXFontName(display_.get(), "helvetica", 14, ZamGetFontPointSize(),
                            ZamNormalFontStyle, nullptr, xname),
              0);
    ZamFont* font = display_->createFont("helvetica", 14, ZamNormalFontStyle, nullptr);
    ASSERT_NE(font, nullptr) << "75-75 is tried after the setting";
    // Null restores the default, and the return value is the setting now in force, not the one
    // just replaced.
    EXPECT_STREQ(ZamSetFontPointSize(nullptr), "75-75");

    // The encoding has no such second attempt: with a registry that does not exist, the same font
    // that was just made cannot be created.
    ZamSetFontEncoding("-nosuchregistry");
    EXPECT_EQ(display_->createFont("helvetica", 14, ZamNormalFontStyle, nullptr), nullptr);
    EXPECT_STREQ(ZamSetFontEncoding(nullptr), "-iso*");
    EXPECT_EQ(ZamSetCurrentCharSet(), 0);
}

TEST_F(Fonts, FoundryAndFamilyComeFromTheName)
{
    ZamFont withFoundry(display_.get(), "times", 14, ZamBoldFontStyle | ZamItalicFontStyle,
                        "adobe");
    EXPECT_STREQ(withFoundry.getName(), "%times-14-BI-adobe");
    EXPECT_STREQ(withFoundry.getFoundry(), "adobe");
    EXPECT_STREQ(withFoundry.getFamily(), "times");
    ZamFont without(display_.get(), "times", 14, ZamBoldFontStyle | ZamItalicFontStyle, nullptr);
    EXPECT_EQ(without.getFoundry(), nullptr);
    // The name of a system font is not taken apart, so the dashes in "-a-b-c-d" yield neither a
    // foundry nor a family.
    ZamFont system(display_.get(), "-a-b-c-d", 0, ZamSystemFontStyle, nullptr);
    EXPECT_EQ(system.getFoundry(), nullptr);
    EXPECT_EQ(system.getFamily(), nullptr);
}

TEST_F(Fonts, AliasesMoveFontsBetweenTheTables)
{
    zamtest::Messages messages;
    ZamFont* font = display_->createFont("helvetica", 10, ZamNormalFontStyle, nullptr);
    ASSERT_NE(font, nullptr);
    // Unreferenced and unaliased: the font itself takes the alias.
    EXPECT_EQ(display_->dupFont(font, "small"), font);
    EXPECT_EQ(display_->findFont("small"), font);
    // The alias takes the place of the name: once "small" is given, the font no longer stands in
    // the table of names.
    EXPECT_EQ(display_->getFontsByName()->find("%helvetica-10-"), nullptr);
    EXPECT_EQ(display_->getFont("small"), font);

    ZamFont* held = display_->createFont("helvetica", 11, ZamBoldFontStyle, nullptr);
    ASSERT_NE(held, nullptr);
    // The lock marks the font as in use, so dupFont must leave it where it is and give the alias
    // to a copy. Both can then be found, the copy by alias and the original by name.
    held->lock();
    ZamFont* copy = display_->dupFont(held, "heading");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, held);
    EXPECT_STREQ(copy->getAlias(), "heading");
    EXPECT_EQ(display_->findFont("heading"), copy);
    EXPECT_EQ(display_->findFont("%helvetica-11-B"), held);

    // An alias belongs to one font at a time. A second request gives null and a warning, and the
    // first holder stays.
    EXPECT_EQ(display_->dupFont(held, "heading"), nullptr);
    EXPECT_EQ(messages.warnings,
              (std::vector<std::string>{"ZamDisplay::dupFont: font alias heading already used"}));

    ZamFont* fixed = display_->getFont("fixed");
    fixed->lock();
    ZamFont* fixedCopy = display_->dupFont(fixed, "terminal");
    ASSERT_NE(fixedCopy, nullptr);
    // The copy of a font known by its X name is again a system font, and the original can still be
    // found as "fixed".
    EXPECT_EQ(fixedCopy->getStyle(), ZamSystemFontStyle);
    EXPECT_EQ(display_->findFont("fixed"), fixed);

    // Taking the alias away also removes its entry, so the lookup must no longer find the copy.
    copy->setAlias(nullptr);
    EXPECT_EQ(display_->findFont("heading"), nullptr);
    held->unLock();
}

// Several fonts may stand under one name; each leaves with its own entry.
TEST_F(Fonts, FontsOfOneNameLeaveTheTableEachWithItsOwnEntry)
{
    // createFont does not look for an existing font as getFont does, so two equal calls give two
    // objects under one name.
    ZamFont* first = display_->createFont("courier", 12, ZamNormalFontStyle, nullptr);
    ZamFont* second = display_->createFont("courier", 12, ZamNormalFontStyle, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    // Removal has to match the font and not just the name; otherwise deleting the second would
    // take away the entry of the first.
    delete second;
    EXPECT_EQ(display_->findFont("%courier-12-"), first);
    // Renaming moves the entry: the new name finds the font at once, and the old one finds
    // nothing, as the other courier font is already gone.
    first->setName("%renamed-12-");
    EXPECT_EQ(display_->findFont("%renamed-12-"), first);
    EXPECT_EQ(display_->findFont("%courier-12-"), nullptr);
    delete first;
    EXPECT_EQ(display_->findFont("%renamed-12-"), nullptr);
}

TEST_F(Fonts, StockFontsStandUnderTheirAliases)
{
    struct Case
    {
        const char* alias;
        ZamFont* field;
        const char* name;
    };
    // "default" and "monospace" both stand for "fixed", but each font must report its own alias,
    // so they have to be two separate objects. "monospace" is fetched by its alias, the others
    // through their getters.
    const Case cases[] = {
        {"default", display_->getDefaultFont(), "fixed"},
        {"normal", display_->getNormalFont(), "%helvetica-12-"},
        {"bold", display_->getBoldFont(), "%helvetica-12-B"},
        {"italic", display_->getItalicFont(), "%helvetica-12-I"},
        {"large", display_->getLargeFont(), "%helvetica-18-B"},
        {"monospace", display_->findFont("monospace"), "fixed"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.field, nullptr) << c.alias;
        EXPECT_EQ(display_->getFont(c.alias), c.field);
        EXPECT_STREQ(c.field->getAlias(), c.alias);
        EXPECT_STREQ(c.field->getName(), c.name);
        // The display keeps a reference to each stock font, so dupFont copies such a font instead
        // of moving it to another alias.
        EXPECT_GE(c.field->getCount(), 1) << c.alias;
    }
}

TEST(StockFonts, ResourcesChooseThemAndMissingOnesFallBack)
{
    ZAM_REQUIRE_DISPLAY();
    zamtest::Messages messages;
    // The bold resource names a family the server lacks, so bold falls back to its built-in
    // %helvetica-12-B. The large one can be made and replaces the built-in %helvetica-18-B.
    zamtest::DisplayWithResources display("zamtest.boldfont: %nosuchfamily-12-B\n"
                                          "zamtest.largefont: %helvetica-24-\n");
    ASSERT_NE(display.get(), nullptr);
    ASSERT_NE(display->getBoldFont(), nullptr);
    EXPECT_STREQ(display->getBoldFont()->getName(), "%helvetica-12-B");
    ASSERT_NE(display->getLargeFont(), nullptr);
    EXPECT_STREQ(display->getLargeFont()->getName(), "%helvetica-24-");
    // The alias is looked up first, so neither the resource nor the name %times-12- is used.
    EXPECT_EQ(ZamGetFontAlias(display.get(), "bold", "boldfont", "%times-12-"),
              display->getBoldFont())
        << "an alias in use is answered as it is";
    // An empty alias is refused even though "fixed" could be made. In the next line the alias is
    // good, but there is neither a resource nor a name to make a font from.
    EXPECT_EQ(ZamGetFontAlias(display.get(), "", "boldfont", "fixed"), nullptr);
    EXPECT_EQ(ZamGetFontAlias(display.get(), "new", nullptr, nullptr), nullptr);
    // When the given name cannot be made either, the default font steps in. It is in use under its
    // own alias, so the new alias goes to a copy: the name is the same, "fixed", but the object is
    // another.
    ZamFont* fallback = ZamGetFontAlias(display.get(), "fallback", nullptr, "%nosuchfamily-9-");
    ASSERT_NE(fallback, nullptr) << "a copy of the default font";
    EXPECT_STREQ(fallback->getName(), "fixed");
    EXPECT_NE(fallback, display->getDefaultFont());
}

} // namespace

}  // namespace font_test
