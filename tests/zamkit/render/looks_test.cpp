// The Windows looks: their palettes built from the system colours, the
// variables and X resources that change them, and the boxes, thumbs, arrows
// and frames they draw, read back from the X server.
#include "../base/datafiles.h"
#include "inks.h"

#include <zamkit/base/linestyle.h>
#include <zamkit/base/pattern.h>
#include <zamkit/render/looks.h>

#include <string>
#include <vector>

namespace looks_test {

namespace {

using datafiles::ScopedVariable;
using Map = std::vector<std::string>;

// Changes the display's current look as a side effect and returns the look, which the display
// owns. The earlier look stays alive, so pointers from two calls can be used together. The result
// is null for a look that isn't a Windows one.
ZamWindowsLFHandler* windowsLook(ZamDisplay* display, ZamLookStyle style)
{
    display->setCurrentLook(style);
    return dynamic_cast<ZamWindowsLFHandler*>(display->getLookFeelHandler());
}

// Colour names, looked up on the display under test when they are compared.
struct Colours
{
    const char* background;
    const char* foreground;
};

TEST(WindowsLookColours, ThePalettesOfTheSystemColours)
{
    ZAM_REQUIRE_DISPLAY();
    // These settings would change the palettes, so the environment is neutralised before the
    // display opens and the table below can state the plain defaults.
    ScopedVariable noLook("ZAMLOOK", nullptr);
    ScopedVariable noFace("WindowsBtnFace", nullptr);
    ScopedVariable noScrollbar("WindowsScrollbar", nullptr);
    zamtest::DisplayWithResources display("");
    ASSERT_NE(display.get(), nullptr);
    for (ZamLookStyle style : {ZamLookWindows, ZamLookWindows95}) {
        ZamWindowsLFHandler* look = windowsLook(display.get(), style);
        ASSERT_NE(look, nullptr);
        SCOPED_TRACE(look->getLookName());
        // The one system colour in the table that differs between the two looks: menus are white
        // under Windows and gray under Windows 95.
        const char* menu = style == ZamLookWindows95 ? "gray" : "white";
        // Colours are given as background, then foreground. The palettes that fill a surface have
        // its colour in the foreground, while the text palettes have the surface behind and the
        // text in front, so button face is black and gray but button text is gray and black.
        struct Row
        {
            const char* name;
            ZamPalette* palette;
            Colours colours;
        } rows[] = {
            {"window", look->getWindowPalette(), {"black", "white"}},
            {"button face", look->getButtonFacePalette(), {"black", "gray"}},
            {"gray text", look->getGrayTextPalette(), {"gray", "gray"}},
            {"button text", look->getButtonTextPalette(), {"gray", "black"}},
            {"text", look->getTextPalette(), {"white", "black"}},
            {"selection", look->getSelectionPalette(), {"white", "Navy"}},
            {"highlight text", look->getHighlightTextPalette(), {"Navy", "white"}},
            {"scroll bar", look->getScrollBarPalette(), {"white", "lightgray"}},
            {"menu", look->getMenuPalette(), {"black", menu}},
            {"menu text", look->getMenuTextPalette(), {menu, "black"}},
            {"frame", look->getFramePalette(), {"white", "black"}},
            {"button highlight", look->getButtonHighlightPalette(), {"black", "white"}},
            {"button shadow", look->getButtonShadowPalette(), {"black", "grey51"}},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            ASSERT_NE(row.palette, nullptr);
            // Compares pointers, which works because the display returns the same colour object
            // for the same colour.
            EXPECT_EQ(row.palette->getBackground(), display->getColor(row.colours.background, 0));
            EXPECT_EQ(row.palette->getForeground(), display->getColor(row.colours.foreground, 0));
            EXPECT_GE(row.palette->getCount(), 1) << "held by the look";
            // Gray text has the same colour on both sides, and what sets it apart is its "gray"
            // pattern; the other rows are solid.
            EXPECT_EQ(row.palette->getPattern(),
                      row.palette == look->getGrayTextPalette() ? display->getPattern("gray")
                                                                : display->getSolidPattern());
        }

        // Kept out of the table because its background is the display's default, not a system
        // colour, and its line style matters as well.
        ZamPalette* focus = look->getFocusPalette();
        EXPECT_EQ(focus->getBackground(), display->getDefaultBackground());
        EXPECT_EQ(focus->getForeground(), display->getColor("black", 0));
        EXPECT_EQ(focus->getLineStyle(), display->getLineStyle("alternate"));
        EXPECT_EQ(focus->getPattern(), display->getSolidPattern());

        // HighlightText - Highlight - 1, a channel at a time, modulo 65536.
        unsigned short red, green, blue, textRed, textGreen, textBlue;
        display->getColor("Navy", 0)->getRGB(red, green, blue);
        display->getColor("white", 0)->getRGB(textRed, textGreen, textBlue);
        ZamPalette* highlightFocus = look->getHighlightFocusPalette();
        EXPECT_EQ(highlightFocus->getBackground(), display->getColor("white", 0));
        // With white at 65535 and Navy's red at 0, the red channel is 65535 - 0 - 1 = 65534. If
        // both colours had the same value, the result of -1 would wrap to 65535. The arithmetic is
        // done in int, so the casts are what bring it back into 16 bits.
        EXPECT_EQ(highlightFocus->getForeground(),
                  display->getColor(static_cast<unsigned short>(textRed - red - 1),
                                    static_cast<unsigned short>(textGreen - green - 1),
                                    static_cast<unsigned short>(textBlue - blue - 1), 0));
    }
}

// The variable wins over the resource; a value that names no colour gives
// the look's default.
TEST(WindowsLookColours, TheButtonFaceFromTheVariableOrTheResource)
{
    ZAM_REQUIRE_DISPLAY();
    ScopedVariable noLook("ZAMLOOK", nullptr);
    // In the last case the variable names no colour and the yellow resource is not tried: the
    // variable is chosen first, and its failure leads directly to the default gray.
    struct Case
    {
        const char* variable;
        const char* resource;
        const char* face;
    } cases[] = {
        {nullptr, "yellow", "yellow"},
        {"orange", "yellow", "orange"},
        {nullptr, "no such colour", "gray"},
        {"no such colour", "yellow", "gray"},
    };
    for (const Case& c : cases) {
        // Set before the display opens and before its Windows looks build their palettes.
        ScopedVariable variable("WindowsBtnFace", c.variable);
        zamtest::DisplayWithResources display(std::string("zamtest.WindowsBtnFace: ") + c.resource +
                                              "\n");
        ASSERT_NE(display.get(), nullptr);
        for (ZamLookStyle style : {ZamLookWindows, ZamLookWindows95}) {
            ZamWindowsLFHandler* look = windowsLook(display.get(), style);
            SCOPED_TRACE(std::string(look->getLookName()) + " " + (c.variable ? c.variable : "-") +
                         " / " + c.resource);
            ZamColor* face = display->getColor(c.face, 0);
            EXPECT_EQ(look->getButtonFacePalette()->getForeground(), face);
            // The face colour is used in two palettes, as the foreground of one and the background
            // of the other, so a setting must reach both or button text would stand on the wrong
            // colour.
            EXPECT_EQ(look->getButtonTextPalette()->getBackground(), face);
        }
    }
}

// Windows 95 stipples its scroll-bar trough when the Scrollbar and BtnFace
// colours are one, in a palette of its own: the Windows look's plain one,
// shared, is left as it is.
TEST(WindowsLookColours, Windows95StipplesTheTroughOfAButtonFaceScrollBar)
{
    ZAM_REQUIRE_DISPLAY();
    ScopedVariable noLook("ZAMLOOK", nullptr);
    ScopedVariable noFace("WindowsBtnFace", nullptr);
    ScopedVariable noScrollbar("WindowsScrollbar", nullptr);
    {
        // The control case: the default scroll bar is lightgray and the face gray, so the trough
        // stays solid. The block closes this display before the next one opens with other
        // resources.
        zamtest::DisplayWithResources display("");
        ZamWindowsLFHandler* look = windowsLook(display.get(), ZamLookWindows95);
        EXPECT_EQ(look->getScrollBarPalette()->getPattern(), display->getSolidPattern());
    }
    zamtest::DisplayWithResources display("zamtest.WindowsScrollbar: gray\n");
    // The Windows look builds its palettes first, so a pattern set by Windows 95 on a shared
    // palette would show up in the Windows look. Both pointers stay usable after the switch.
    ZamWindowsLFHandler* windows = windowsLook(display.get(), ZamLookWindows);
    ZamWindowsLFHandler* windows95 = windowsLook(display.get(), ZamLookWindows95);
    ZamPalette* plain = windows->getScrollBarPalette();
    ZamPalette* stippled = windows95->getScrollBarPalette();
    EXPECT_NE(plain, stippled);
    EXPECT_EQ(plain->getPattern(), display->getSolidPattern());
    EXPECT_EQ(stippled->getPattern(), display->getPattern("gray"));
    EXPECT_EQ(stippled->getBackground(), display->getColor("white", 0));
    EXPECT_EQ(stippled->getForeground(), display->getColor("gray", 0));
    // Two separate palettes with one holder each: the looks don't share this one, unlike the
    // button face in the next test.
    EXPECT_EQ(plain->getCount(), 1);
    EXPECT_EQ(stippled->getCount(), 1);
}

// A second look of the same style shares its palettes with the first, so each must add a reference
// of its own and give back exactly one when it goes.
TEST(WindowsLookColours, EachPaletteHoldsOneReferenceForItsLook)
{
    ZAM_REQUIRE_DISPLAY();
    ScopedVariable noLook("ZAMLOOK", nullptr);
    auto display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    ZamWindowsLFHandler* current = windowsLook(display.get(), ZamLookWindows);
    ZamPalette* face = current->getButtonFacePalette();
    // Taken as a baseline rather than assumed to be 1, since the same palette may have other
    // holders.
    const int held = face->getCount();
    // Made outside the display's own set of looks, so the test owns it and has to delete it while
    // the display is still open.
    auto* second = dynamic_cast<ZamWindowsLFHandler*>(
        ZamLookFeelHandler::makeLookFeelHandler(display.get(), ZamLookWindows));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getButtonFacePalette(), face) << "shared";
    EXPECT_EQ(face->getCount(), held + 1);
    delete second;
    EXPECT_EQ(face->getCount(), held);
}

// Draws into small pictures and reads them back as rows of letters. Capital O, f, L and D stand
// for the palettes the test passes in, while F, B, S and H stand for the look's own; a dot is a
// pixel left untouched.
class WindowsLookDrawing : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = std::make_unique<zamtest::DisplayWithResources>("");
        ASSERT_NE(display_->get(), nullptr);
        ZamDisplay* display = display_->get();
        inks_ = std::make_unique<zamtest::Inks>(display);
        // Four strong colours that the looks don't use by default, so a letter in a map tells
        // whether the code drew with a palette it was given or with one of its own. The small f is
        // the passed face and the capital B the look's.
        outline_ = inks_->add('O', "yellow");
        face_ = inks_->add('f', "red");
        light_ = inks_->add('L', "green");
        dark_ = inks_->add('D', "blue");
        // Fetched first and kept. The next call makes Windows 95 current, but the tests draw by
        // calling the look objects directly, so it doesn't matter which one is current.
        windows_ = windowsLook(display, ZamLookWindows);
        windows95_ = dynamic_cast<ZamWindows95LFHandler*>(windowsLook(display, ZamLookWindows95));
        ASSERT_NE(windows95_, nullptr);
        // These give letters to colours the look already has, without adding palettes to draw
        // with.
        inks_->name('F', windows95_->getFramePalette()->getForeground());
        inks_->name('B', windows95_->getButtonFacePalette()->getForeground());
        inks_->name('S', windows95_->getButtonShadowPalette()->getForeground());
        inks_->name('H', windows95_->getButtonHighlightPalette()->getForeground());
    }

    // The picture has the size of the rectangle, so callers pass one that starts at 0, 0; with any
    // other origin part of the box would fall outside.
    Map Box(const ZamWindowsLFHandler* look, const ZamRect& rect, unsigned short thickness,
            int pushed, bool thumb, const ZamRegion* clip = nullptr)
    {
        return inks_->drawn(rect.width, rect.height, [&](ZamPort* port) {
            if (thumb)
                look->drawThumbBox(port, outline_, face_, light_, dark_, rect, thickness, pushed,
                                   clip);
            else
                look->drawGadget(port, outline_, face_, light_, dark_, rect, thickness, pushed,
                                 clip);
        });
    }

    std::unique_ptr<zamtest::DisplayWithResources> display_;
    // Takes effect before SetUp makes the display, even though display_ is declared first, because
    // display_ is still empty at that point.
    ScopedVariable noLook_{"ZAMLOOK", nullptr};
    // Declared after display_, so the inks are destroyed while their display still exists.
    std::unique_ptr<zamtest::Inks> inks_;
    ZamPalette* outline_ = nullptr;
    ZamPalette* face_ = nullptr;
    ZamPalette* light_ = nullptr;
    ZamPalette* dark_ = nullptr;
    ZamWindowsLFHandler* windows_ = nullptr;
    ZamWindows95LFHandler* windows95_ = nullptr;
};

TEST_F(WindowsLookDrawing, BoxesAndThumbs)
{
    // The 8 by 6 box with a thickness of 2 leaves a face of 8 - 4 = 4 by 6 - 4 = 2 pixels. At 4
    // pixels wide, 4 - 4 = 0 leaves no room, and the whole box is filled with the face instead.
    struct Case
    {
        const char* name;
        const ZamWindowsLFHandler* look;
        ZamRect rect;
        // The Windows 95 cases pass 4, 1 and 2 and get one-pixel edges each time, so this has an
        // effect in the Windows look alone.
        unsigned short thickness;
        // Nonzero means pressed. A pressed Windows thumb loses its light edge and has one dark
        // line at the top and left, while a Windows 95 one gets a single light ring around the
        // face.
        int pushed;
        bool thumb;
        // The Windows thumb is uneven: inside the outline it has one light pixel at the top and
        // left but two dark ones at the bottom and right, so 10 pixels of width are 1 + 1 + 5 + 2
        // + 1.
        Map map;
    } cases[] = {
        // Two-pixel bevels meeting on the diagonals of the corners.
        {"windows box", windows_, ZamRect(0, 0, 8, 6), 2, 0, false,
         {"LLLLLLLD", "LLLLLLDD", "LLffffDD", "LLffffDD", "LDDDDDDD", "DDDDDDDD"}},
        {"windows box too thin for its bevels", windows_, ZamRect(0, 0, 4, 20), 2, 0, false,
         Map(20, "ffff")},
        {"windows thumb", windows_, ZamRect(0, 0, 10, 8), 2, 0, true,
         {"OOOOOOOOOO", "OLLLLLLLDO", "OLfffffDDO", "OLfffffDDO", "OLfffffDDO", "OLDDDDDDDO",
          "ODDDDDDDDO", "OOOOOOOOOO"}},
        {"windows pushed thumb", windows_, ZamRect(0, 0, 10, 8), 2, 1, true,
         {"OOOOOOOOOO", "ODDDDDDDDO", "ODfffffffO", "ODfffffffO", "ODfffffffO", "ODfffffffO",
          "ODfffffffO", "OOOOOOOOOO"}},
        // Windows 95 draws one-pixel edges, whatever the thickness, with the
        // look's frame colour at the bottom and right.
        {"windows 95 box", windows95_, ZamRect(0, 0, 6, 5), 4, 0, false,
         {"LLLLLF", "LfffDF", "LfffDF", "LDDDDF", "FFFFFF"}},
        {"windows 95 box of one pixel inside", windows95_, ZamRect(0, 0, 3, 3), 1, 0, false,
         {"...", ".f.", "..."}},
        {"windows 95 thumb", windows95_, ZamRect(0, 0, 6, 5), 2, 0, true,
         {"BBBBBF", "BLLLDF", "BLffDF", "BDDDDF", "FFFFFF"}},
        {"windows 95 pushed thumb", windows95_, ZamRect(0, 0, 6, 5), 2, 1, true,
         {"LLLLLL", "LffffL", "LffffL", "LffffL", "LLLLLL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Box(c.look, c.rect, c.thickness, c.pushed, c.thumb), c.map);
    }

    // A pushed box is the thumb box.
    const ZamWindowsLFHandler* looks[] = {windows_, windows95_};
    for (const ZamWindowsLFHandler* look : looks) {
        SCOPED_TRACE(look->getLookName());
        // Compares two drawings with each other and not with a map, so it holds for any appearance
        // as long as drawGadget and drawThumbBox agree when pushed.
        EXPECT_EQ(Box(look, ZamRect(0, 0, 12, 9), 2, 1, false),
                  Box(look, ZamRect(0, 0, 12, 9), 2, 1, true));
    }
}

// The frame is two rings: shadow and highlight outside, frame colour and face colour inside. In 6
// by 5 that leaves 2 by 1 pixels in the middle, which stay untouched, so the contents of a framed
// area survive.
TEST_F(WindowsLookDrawing, Windows95Frames)
{
    EXPECT_EQ(inks_->drawn(6, 5,
                           [&](ZamPort* port) {
                               windows95_->drawFrame(port, ZamRect(0, 0, 6, 5), nullptr);
                           }),
              (Map{"SSSSSH", "SFFFBH", "SF..BH", "SFBBBH", "HHHHHH"}));
    // Only both sides under 2 pixels draw nothing.
    Map thin = inks_->drawn(3, 10, [&](ZamPort* port) {
        windows95_->drawFrame(port, ZamRect(1, 0, 1, 10), nullptr);
    });
    // One pixel wide but 10 high still draws something. The exact pixels are not fixed here, just
    // that the picture isn't blank.
    EXPECT_NE(thin, Map(10, "..."));
    EXPECT_EQ(inks_->drawn(3, 3, [&](ZamPort* port) {
                  windows95_->drawFrame(port, ZamRect(1, 1, 1, 1), nullptr);
              }),
              Map(3, "..."));
}

// The triangle is centred in its rectangle and drawn with the palette passed in. A direction that
// isn't one of the four sides, such as ZamPosCenter, draws nothing.
TEST_F(WindowsLookDrawing, ArrowsAreCentredTriangles)
{
    struct Case
    {
        // In the 10 by 10 case pointing right, the base of 5 covers rows 2 to 6 and the height of
        // 3 covers columns 4 to 6, with the tip on row 4.
        ZamRect rect;
        ZamPosition direction;
        Map map;
    } cases[] = {
        // Base 5 and height 3 in 10 by 10.
        {ZamRect(0, 0, 10, 10), ZamPosRight,
         {"..........", "..........", "....f.....", "....ff....", "....fff...", "....ff....",
          "....f.....", "..........", "..........", ".........."}},
        {ZamRect(0, 0, 10, 10), ZamPosLeft,
         {"..........", "..........", ".....f....", "....ff....", "...fff....", "....ff....",
          ".....f....", "..........", "..........", ".........."}},
        {ZamRect(0, 0, 10, 10), ZamPosTop,
         {"..........", "..........", "..........", "....f.....", "...fff....", "..fffff...",
          "..........", "..........", "..........", ".........."}},
        {ZamRect(0, 0, 10, 10), ZamPosBottom,
         {"..........", "..........", "..........", "..........", "..fffff...", "...fff....",
          "....f.....", "..........", "..........", ".........."}},
        {ZamRect(0, 0, 10, 10), ZamPosCenter, Map(10, "..........")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        EXPECT_EQ(inks_->drawn(10, 10, [&](ZamPort* port) {
                      windows_->drawArrow(port, c.rect, c.direction, face_, nullptr);
                  }),
                  c.map);
    }
    // One point from 3 pixels, nothing below.
    Map point = inks_->drawn(3, 20, [&](ZamPort* port) {
        windows_->drawArrow(port, ZamRect(0, 0, 3, 20), ZamPosTop, face_, nullptr);
    });
    // The one pixel lands in the middle column and on row 20 / 2 = 10.
    Map expected(20, "...");
    expected[10] = ".f.";
    EXPECT_EQ(point, expected);
    // The short side sets the limit: a height of 50 doesn't help an arrow that has 2 pixels for
    // its base.
    EXPECT_EQ(inks_->drawn(2, 50, [&](ZamPort* port) {
                  windows_->drawArrow(port, ZamRect(0, 0, 2, 50), ZamPosTop, face_, nullptr);
              }),
              Map(50, ".."));
}

TEST_F(WindowsLookDrawing, ClipsLastOnlyForTheCall)
{
    // Covers columns 0 to 2 of a picture 6 wide, so the expected map is the unclipped thumb with
    // its right half as dots: "BLffDF" becomes "BLf...".
    ZamRegion left(ZamRect(0, 0, 3, 5));
    EXPECT_EQ(Box(windows95_, ZamRect(0, 0, 6, 5), 2, 0, true, &left),
              (Map{"BBB...", "BLL...", "BLf...", "BDD...", "FFF..."}));
    // The picture itself is ignored. These calls run the remaining drawing functions with a clip,
    // so that the loop below can look for what they leave behind in the palettes.
    inks_->drawn(6, 5, [&](ZamPort* port) {
        windows95_->drawFrame(port, ZamRect(0, 0, 6, 5), &left);
        windows_->drawArrow(port, ZamRect(0, 0, 6, 5), ZamPosTop, face_, &left);
        windows_->drawGadget(port, outline_, face_, light_, dark_, ZamRect(0, 0, 6, 5), 1, 0,
                             &left);
    });
    // Both the palettes passed in and the look's own, since the drawing functions may set a clip
    // on either kind.
    const ZamPalette* palettes[] = {outline_,
                                    face_,
                                    light_,
                                    dark_,
                                    windows95_->getFramePalette(),
                                    windows95_->getButtonFacePalette(),
                                    windows95_->getButtonShadowPalette(),
                                    windows95_->getButtonHighlightPalette()};
    for (const ZamPalette* palette : palettes) {
        // Fills the whole picture without a clip. A region left on the palette would keep columns
        // 3 to 5 as dots.
        Map map = inks_->drawn(6, 5, [&](ZamPort* port) {
            display_->get()->fillRectangle(port, palette, ZamRect(0, 0, 6, 5));
        });
        // All pixels must match the first one. The next check is needed as well, because a picture
        // with nothing drawn would also be uniform.
        EXPECT_EQ(map, Map(5, std::string(6, map[0][0])));
        EXPECT_NE(map[0][0], '.');
    }
}

// On a PseudoColor server the look's colours come from the colormap, and
// its boxes draw in their pixel values.
TEST(EightBitWindowsLook, PalettesAndBoxes)
{
    ZAM_REQUIRE_DISPLAY8();
    // Chooses Windows 95 at start-up, so the display's look handler can be used without a call to
    // setCurrentLook.
    ScopedVariable look("ZAMLOOK", "win95");
    auto display = zamtest::OpenDisplay("ZAM_DISPLAY8");
    ASSERT_NE(display, nullptr);
    auto* windows95 = dynamic_cast<ZamWindows95LFHandler*>(display->getLookFeelHandler());
    ASSERT_NE(windows95, nullptr);
    ZamPalette* frame = windows95->getFramePalette();
    ZamPalette* face = windows95->getButtonFacePalette();
    ZamPalette* light = windows95->getButtonHighlightPalette();
    ZamPalette* dark = windows95->getButtonShadowPalette();
    for (const ZamPalette* palette : {frame, face, light, dark})
        ASSERT_NE(palette, nullptr);
    // An off-screen bitmap as deep as the server's pixels, so the values read back can be compared
    // with colormap indexes.
    ZamBitmap port(display.get(), 4, 4, 8);
    ASSERT_EQ(port.depth(), 8);
    // The outline may be null here: an unpushed Windows 95 box has no outline pixels, as the maps
    // above show.
    windows95->drawGadget(&port, nullptr, face, light, dark, ZamRect(0, 0, 4, 4), 2, 0, nullptr);
    // On this server a colour's index is the pixel value it draws with, and that is allocated at
    // run time, so the letters are matched to these values and not to fixed numbers.
    const unsigned long f = face->getForeground()->getIndex();
    const unsigned long l = light->getForeground()->getIndex();
    const unsigned long d = dark->getForeground()->getIndex();
    const unsigned long k = frame->getForeground()->getIndex();
    // A pixel that matches none of the four shows as a question mark and fails the comparison. In
    // 4 by 4 the light edge, the frame edge and the inner shadow leave a single face pixel at
    // column 1, row 1, though the thickness passed is 2.
    EXPECT_EQ(zamtest::Rows(&port, ZamRect(0, 0, 4, 4),
                            [&](unsigned long pixel) {
                                return pixel == f ? 'f'
                                       : pixel == l ? 'L'
                                       : pixel == d ? 'D'
                                       : pixel == k ? 'F'
                                                    : '?';
                            }),
              (Map{"LLLF", "LfDF", "LDDF", "FFFF"}));
}

} // namespace

}  // namespace looks_test
