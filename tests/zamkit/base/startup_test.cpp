// What a display sets up at start-up from its graphic resources, and what
// its teardown takes down.
#include "datafiles.h"
#include "resourcetest.h"

#include <zamkit/base/bitmap.h>
#include <zamkit/base/color.h>
#include <zamkit/base/cursor.h>
#include <zamkit/base/font.h>
#include <zamkit/base/hashtablepalette.h>
#include <zamkit/base/linestyle.h>
#include <zamkit/base/list.h>
#include <zamkit/base/messagedatabase.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/pattern.h>
#include <zamkit/render/looks.h>

#include <set>
#include <string>

namespace startup_test {

namespace {

// Each row opens a display of its own and compares colours by pointer. That works because getColor
// returns the same object for a colour the display already holds, whichever name asks for it.
TEST(StartUp, DefaultColoursFromTheResources)
{
    ZAM_REQUIRE_DISPLAY();
    struct Case
    {
        const char* resources;
        const char* background;
        const char* foreground;
    };
    // The overlong name is treated like an unknown one. The string has to outlive the table below,
    // which keeps only the pointer from c_str().
    const std::string tooLong = "zamtest.background: " + std::string(300, 'x') + "\n";
    // A missing background gives gray, but one that is given and cannot be used gives white. A
    // foreground that cannot be used gives black and leaves the background as it was. Naming navy
    // for both drops the pair to gray and black, while red and #f00, which differ as names but not
    // as pixels, end as white and black.
    const Case cases[] = {
        {"", "gray", "black"},
        {"zamtest.background: navy\nzamtest.foreground: yellow\n", "navy", "yellow"},
        {"zamtest.background: navy\nzamtest.foreground: navy\n", "gray", "black"},
        {"zamtest.background: no such colour\n", "white", "black"},
        {"zamtest.foreground: no such colour\n", "gray", "black"},
        // Two names of one pixel.
        {"zamtest.background: red\nzamtest.foreground: #f00\n", "white", "black"},
        {tooLong.c_str(), "white", "black"},
    };
    for (const Case& c : cases) {
        zamtest::DisplayWithResources display(c.resources);
        ASSERT_NE(display.get(), nullptr);
        ZamColor* background = display->getDefaultBackground();
        ZamColor* foreground = display->getDefaultForeground();
        ASSERT_NE(background, nullptr);
        ASSERT_NE(foreground, nullptr);
        EXPECT_EQ(background, display->getColor(c.background, 0))
            << c.resources << " gives " << background->getName();
        EXPECT_EQ(foreground, display->getColor(c.foreground, 0)) << c.resources;
        // Each is locked by the display, and once more by the default palette.
        EXPECT_EQ(background->getCount(), 2) << c.resources;
        // The getColor lookups above take no lock, or these counts would read 3.
        EXPECT_EQ(foreground->getCount(), 2) << c.resources;
    }
}

TEST(StartUp, StockResourcesAndDefaults)
{
    ZAM_REQUIRE_DISPLAY();
    auto display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    // These lengths are exact, so adding or dropping a stock pattern, line style or cursor means
    // changing the number here too.
    EXPECT_EQ(display->getPatterns()->length(), 28u);
    EXPECT_EQ(display->getLineStyles()->length(), 8u);
    EXPECT_EQ(display->getCursors()->length(), 7u);
    ZamPalette* palette = display->getDefaultPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_STREQ(palette->getName(), "default");
    // The count is still 1 after the getter has returned the palette, so fetching it adds no lock.
    // A caller that wants to keep it has to lock it.
    EXPECT_EQ(palette->getCount(), 1);
    EXPECT_EQ(palette->isShared(), 1);
    EXPECT_EQ(palette->getFont(), display->getDefaultFont());
    EXPECT_EQ(palette->getPattern(), display->getSolidPattern());
    EXPECT_EQ(palette->getLineStyle(), display->getSolidLineStyle());
    // Asking the cache by attributes must reach the very object that getDefaultPalette returned.
    // If one attribute were filed differently, a request for the same look would miss it.
    EXPECT_EQ(display->getPaletteCache()->findPalette(
                  display->getDefaultBackground(), display->getDefaultForeground(),
                  display->getSolidPattern(), nullptr, display->getDefaultFont(),
                  display->getSolidLineStyle(), 0, ZamFillPattern, ZamArcPie, ZamEvenOddRule),
              palette);
    // The buffer has depth 1 whatever the depth of the screen.
    EXPECT_EQ(display->getMonochromeBuffer(1, 1)->depth(), 1);
}

// Every step of the start-up leaves its part, in an order in which each
// finds what the earlier ones made.
TEST(StartUp, EveryStepLeavesItsPart)
{
    ZAM_REQUIRE_DISPLAY();
    // The three variables must be set before OpenDisplay, because the checks on home, path and
    // look below expect the display to have taken their values.
    datafiles::ScopedVariable home("ZAMHOME", ZAM_SOURCE_DIR);
    datafiles::ScopedVariable path("ZAMPATH", "/tmp");
    datafiles::ScopedVariable look("ZAMLOOK", "win95");
    // The collector has to exist before the display opens, or messages from the start-up itself
    // would not be in it.
    zamtest::Messages messages;
    auto display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    // What follows << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(messages.warnings.empty()) << messages.warnings.front();
    EXPECT_TRUE(messages.fatals.empty()) << messages.fatals.front();
    // The X connection leads back to the ZamDisplay that opened it; the teardown test checks that
    // this link is gone afterwards.
    EXPECT_EQ(ZamGetDisplay(display->getXDisplay()), display.get());

    EXPECT_NE(display->getDefaultBackground(), nullptr);
    EXPECT_NE(display->getDefaultForeground(), nullptr);
    // The default font is held by the palettes that take it: the default
    // palette and those of the look.
    auto* win95 = dynamic_cast<ZamWindows95LFHandler*>(display->getLookFeelHandler());
    // The cast gives null for any other kind of handler, so this also shows that ZAMLOOK was
    // followed.
    ASSERT_NE(win95, nullptr);
    // A set, because two getters may return the same palette, and one palette holds its font once
    // however many roles it plays.
    std::set<const ZamPalette*> holders = {
        display->getDefaultPalette(),      win95->getFocusPalette(),
        win95->getHighlightFocusPalette(), win95->getWindowPalette(),
        win95->getButtonFacePalette(),     win95->getGrayTextPalette(),
        win95->getButtonTextPalette(),     win95->getTextPalette(),
        win95->getSelectionPalette(),      win95->getHighlightTextPalette(),
        win95->getScrollBarPalette(),      win95->getMenuPalette(),
        win95->getMenuTextPalette(),       win95->getFramePalette(),
        win95->getButtonHighlightPalette(), win95->getButtonShadowPalette()};
    for (const char* alias : {"default", "normal", "bold", "italic", "large", "monospace",
                              "button", "menu"}) {
        ZamFont* font = display->findFont(alias);
        ASSERT_NE(font, nullptr) << alias;
        EXPECT_STREQ(font->getAlias(), alias);
        // One hold exists apart from the palettes, and each distinct palette that uses the font
        // adds another. A font that no palette takes therefore reads 1, and one taken by three
        // palettes reads 4.
        int held = 1;
        for (const ZamPalette* palette : holders)
            held += palette->getFont() == font;
        EXPECT_EQ(font->getCount(), held) << alias;
    }
    EXPECT_STREQ(display->findFont("button")->getName(), "%helvetica-12-") << "the win95 look's";
    EXPECT_NE(display->getSolidPattern(), nullptr);
    EXPECT_NE(display->getSolidLineStyle(), nullptr);
    EXPECT_NE(display->getStockCursor(0), nullptr);
    EXPECT_NE(display->getDefaultPalette(), nullptr);
    ZamBitmap* bitmap = display->getDefaultBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->getWidth(), 8u);
    EXPECT_EQ(bitmap->getHeight(), 8u);
    EXPECT_EQ(bitmap->depth(), 1);
    EXPECT_STREQ(bitmap->getName(), "default");
    EXPECT_EQ(bitmap->getCount(), 1);

    // Home and path come back with a closing slash: ZAMPATH was set to /tmp and is read as /tmp/.
    EXPECT_EQ(std::string(display->getHome()), std::string(ZAM_SOURCE_DIR) + "/");
    EXPECT_STREQ(display->getPath(), "/tmp/");
    ASSERT_NE(display->getBuiltinPath(), nullptr);
    EXPECT_EQ(display->getBuiltinPath()->length(), 3u);
    EXPECT_NE(display->getViews(), nullptr);
    EXPECT_NE(display->getLookFeelHandler(), nullptr);
    // The Motif handler is an object of its own, even though the look in use is another one.
    EXPECT_NE(display->getMotifLookFeelHandler(), display->getLookFeelHandler());
    ASSERT_NE(display->getMessageDatabase(), nullptr);
    // Only a difference from the key is asked for, so rewording the message in the database does
    // not break this test.
    EXPECT_STRNE(display->getMessage("&ZamDPCNoWindow"), "&ZamDPCNoWindow")
        << "the database found through the path";
}

// Teardown destroys every resource still filed, whatever its count; the
// sanitizer build shows that nothing is left behind.
TEST(StartUp, TeardownTakesEveryResourceWhateverItsCount)
{
    ZAM_REQUIRE_DISPLAY();
    auto display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    ZamColor* color = display->getColor("#123", 0);
    // None of the locks taken from here on is released, so teardown meets counts that never went
    // back down.
    color->lock();
    color->lock();
    ZamFont* font = display->getFont("%helvetica-14-B");
    ASSERT_NE(font, nullptr);
    font->lock();
    // The palette refers to the colour, pattern, font and line style, so teardown has to take down
    // resources that still point at one another.
    ZamPalette* palette = display->getPalette(color, nullptr, display->getPattern("gray"),
                                              nullptr, font, display->getLineStyle("dot"), 2,
                                              ZamFillMaskPattern, ZamArcChord, ZamWindingRule);
    palette->lock();
    palette->lock();
    auto* bitmap = new ZamBitmap(display.get(), 5, 5, 24);
    bitmap->useColor(color);
    // The mask is a second bitmap known only through the first. The test keeps no pointer to it,
    // and its removal rests on the teardown.
    bitmap->setMask(new ZamBitmap(display.get(), 5, 5, 1));
    bitmap->lock();
    ZamCreatePattern(display.get(), 0x1111, 0x2222, 0x4444, 0x8888)->lock();
    display->getCursor("gumby")->lock();
    // The buffer, the dashed style and the font alias are made and their results dropped, so the
    // display alone knows of them.
    display->getScreenBuffer(10, 10);
    const unsigned char dashes[] = {3, 3};
    display->getLineStyle(2, dashes, 0);
    display->dupFont(font, "title");
    // The X pointer is fetched while the display still exists. After the reset it serves only as a
    // key for the lookup, and nothing is sent through it.
    Display* x = display->getXDisplay();
    display.reset();
    EXPECT_EQ(ZamGetDisplay(x), nullptr);
}

} // namespace

}  // namespace startup_test
