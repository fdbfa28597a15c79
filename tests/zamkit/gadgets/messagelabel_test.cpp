// Message labels: their panel lines, mnemonics, sizes, the opaque relief
// and the focus they pass on, on the test server.
#include "gadgettest.h"

#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/gadgets/messagelabel.h>
#include <zamkit/gadgets/messagelabellfhandler.h>
#include <zamkit/graphics/gadgetlfhandler.h>

// Compares message labels with expected lines, sizes, pixels and focus moves, several of them
// listed in tables that a loop walks through. The fixture opens a display for each test. The pixel
// tests fill a port with 0, draw a label into it and look for the bounds of one colour, so an
// empty result means that the colour was not drawn. The focus test reads the order of moves from
// the panel's focusMoves, which it clears before each new step.
ZAM_USE_MODULE(z221msglabel);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);
ZAM_USE_MODULE(z221mlfmsglabel);
ZAM_USE_MODULE(z221wlfmsglabel);
ZAM_USE_MODULE(z221w95lfmsglabel);

namespace messagelabel_test {

namespace {

using gadgettest::ReadLine;
using gadgettest::WriteLine;

class MessageLabels : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
    }

    std::unique_ptr<ZamDisplay> display_;
};

TEST_F(MessageLabels, PanelLinesReadAndWriteBack)
{
    // The last number of a line holds the position and, as 256, the opaque setting: 257 is 256 +
    // 1, opaque and left. 1793 is 1024 + 512 + 256 + 1, and comes back as 257 without its two
    // upper bits.
    struct Case
    {
        const char* line;
        // Null when the line must come back unchanged.
        const char* written;
        ZamPosition position;
        int opaque;
    } cases[] = {
        {"ZamMessageLabel 132 21 40 22 0 \"Data\" 1", nullptr, ZamPosLeft, 0},
        {"ZamMessageLabel 130 533 38 22 0 \"Res.\" 2", nullptr, ZamPosRight, 0},
        {"ZamMessageLabel 10 10 40 22 F3 2 \"\" 16", nullptr, ZamPosCenter, 0},
        {"ZamMessageLabel 10 10 40 22 0 \"x\" 257", nullptr, ZamPosLeft, 1},
        // Bits above the opaque one are dropped.
        {"ZamMessageLabel 10 10 40 22 0 \"x\" 1793", "ZamMessageLabel 10 10 40 22 0 \"x\" 257",
         ZamPosLeft, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto graphic = ReadLine(display_.get(), c.line);
        auto* label = dynamic_cast<ZamMessageLabel*>(graphic.get());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getLabel().getPosition(), c.position);
        EXPECT_EQ(label->isOpaque(), c.opaque);
        EXPECT_EQ(WriteLine(label), c.written ? c.written : c.line);
    }
}

TEST_F(MessageLabels, EveryLabelOfAVersionTwoOneFileIsOpaque)
{
    // The same trailing 1 gives a label that is not opaque when no version is passed. Written
    // back, the setting is explicit as 257, so it no longer depends on the version.
    auto graphic = ReadLine(display_.get(), "ZamMessageLabel 1 2 30 20 0 \"x\" 1", "2.1");
    auto* label = dynamic_cast<ZamMessageLabel*>(graphic.get());
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isOpaque());
    EXPECT_EQ(WriteLine(label), "ZamMessageLabel 1 2 30 20 0 \"x\" 257");
}

TEST_F(MessageLabels, AMalformedGadgetFieldFailsTheRead)
{
    // Collects the fatal messages, so that the test can count them: one for each bad line.
    zamtest::Messages messages;
    for (const char* line : {"ZamMessageLabel 1 2 x 20 0 \"x\" 1",
                             "ZamMessageLabel 1 2 30 20 Fx 0 \"x\" 1",
                             "ZamMessageLabel 1 2 30 20 y \"x\" 1"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(ReadLine(display_.get(), line), nullptr);
    }
    ASSERT_EQ(messages.fatals.size(), 3u);
    EXPECT_NE(messages.fatals[0].find("Bad fields for class ZamMessageLabel"), std::string::npos);
}

TEST_F(MessageLabels, Mnemonics)
{
    // The caret makes the next character the mnemonic and is not shown. Only the first one counts,
    // a backslash before it makes it plain text, and one at the end marks nothing: "a^b^c" is
    // shown as abc and answers to b.
    struct Case
    {
        const char* text;
        char mnemonic;
        const char* shown;
    } cases[] = {
        {"&^ok", 'o', "&ok"},     {"^Apply", 'A', "Apply"}, {"\\^x", 0, "^x"},
        {"a^b^c", 'b', "abc"},    {"ab^", 0, "ab"},         {"&filter", 0, "&filter"},
        {"", 0, ""},
    };
    ZamFont* font = display_->getDefaultFont();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ZamMessageLabel label(display_.get(), c.text, ZamRect(0, 0, 80, 20));
        EXPECT_EQ(label.getMnemonic(), c.mnemonic);
        // A label can take the focus only if it has a mnemonic, which the focus test below relies
        // on.
        EXPECT_EQ(label.classFocusable(), c.mnemonic != 0);
        EXPECT_EQ(display_->mnemonicLabelSize(c.text, font), font->stringWidth(c.shown, -1));
        ZamEvent key;
        key.type = ZamEvKeyDown;
        for (char typed : {'o', 'O', 'b', 'B', 'A', 'a'}) {
            key.data.code = static_cast<unsigned char>(typed);
            // Case is ignored on both sides: "^Apply" has the mnemonic A and answers to A and a.
            // Without a mnemonic no key is answered.
            const bool answers = c.mnemonic && std::tolower(typed) == std::tolower(c.mnemonic);
            EXPECT_EQ(label.handleAccelerator(key) != 0, answers) << typed;
        }
        // A label without a mnemonic takes no event.
        if (!c.mnemonic) {
            EXPECT_EQ(label.handleEvent(key), 0);
        }
    }
}

TEST_F(MessageLabels, SizedToTheirTextAtAPoint)
{
    ZamFont* font = display_->getDefaultFont();
    const int blank = font->stringWidth(" ", 1);
    ZamMessageLabel empty(display_.get(), ZamPoint(5, 6), nullptr);
    // Without text there is nothing to measure, and the label is 10 by 10.
    EXPECT_EQ(empty.getRect(), ZamRect(5, 6, 10, 10));
    ZamMessageLabel text(display_.get(), ZamPoint(5, 6), "&^ok", ZamPosLeft, 2);
    // The text counts as shown, without its caret, with a margin of a blank plus 2 on either side:
    // a blank of 4 and a text of 20 give 20 + 2 * 6 = 32.
    EXPECT_EQ(text.getRect(),
              ZamRect(5, 6, static_cast<unsigned int>(font->stringWidth("&ok", -1) + 2 * (blank + 2)),
                      static_cast<unsigned int>(font->getAscent() + font->getDescent() + 8)));
}

// An opaque label too narrow for its margins paints its relief and no text.
TEST_F(MessageLabels, AnOpaqueLabelTooNarrowShowsOnlyItsRelief)
{
    const int blank = display_->getDefaultFont()->stringWidth(" ", 1);
    // One pixel less than the two margins: 2 * 6 - 1 = 11 with a blank of 4. The second width, 40
    // more, leaves room for text.
    const unsigned int narrow = static_cast<unsigned int>(2 * (blank + 2) - 1);
    ZamPalette* palette = display_->getPalette(display_->getColor("white", 0),
                                               display_->getColor("red", 0), nullptr, nullptr,
                                               nullptr, nullptr, 0, ZamFillPattern, ZamArcPie,
                                               ZamEvenOddRule);
    // Held while the two labels using it come and go, and released after the loop.
    palette->lock();
    zamtest::WindowPort port(display_.get(), 60, 40);
    const unsigned long red = gadgettest::Pixel(display_.get(), "red");
    for (unsigned int width : {narrow, narrow + 40}) {
        // The port is used for both widths, so the red left by an earlier label has to be cleared.
        zamtest::Paint(&port, 0);
        ZamMessageLabel label(display_.get(), "MMMM", ZamRect(2, 2, width, 30), ZamPosLeft, 2,
                              palette);
        label.setOpaque(1);
        label.draw(&port, nullptr, nullptr);
        EXPECT_EQ(zamtest::Bounds(&port, red).isEmpty(), width == narrow) << width;
    }
    palette->unLock();
}

// Labels cannot keep the focus: given it, a label hands it on, backward
// after a backward move; a panel whose only focusable gadgets are labels
// passes the focus round once and stops where it began.
TEST_F(MessageLabels, FocusPassesOnAndStopsWhereItBegan)
{
    gadgettest::Panel panel(display_.get(), ZamRect(0, 0, 200, 100), 0);
    ZamMessageLabel* labels[3];
    for (int i = 0; i < 3; i++) {
        // The mnemonic is what makes these labels focusable; without it there would be no focus to
        // pass on.
        labels[i] = new ZamMessageLabel(display_.get(), "^x", ZamRect(10, 10 + 20 * i, 40, 18));
        panel.addObject(labels[i], 0);
    }
    panel.setFocus(labels[1], 0);
    // The label given the focus appears twice, first when it gets it and again when the round of
    // three is complete. The passing on must end there or it would go on for ever.
    EXPECT_EQ(panel.focusMoves,
              (std::vector<ZamGraphic*>{labels[1], labels[2], labels[0], labels[1]}));

    panel.focusMoves.clear();
    // The focus rests on label 1, so the move starts at 0 and the labels pass it on backward
    // through 2 and 1 to 0.
    panel.moveFocusBefore(0);
    EXPECT_EQ(panel.focusMoves,
              (std::vector<ZamGraphic*>{labels[0], labels[2], labels[1], labels[0]}));

    // Typing the mnemonic gives the label the focus.
    panel.focusMoves.clear();
    ZamEvent key;
    key.type = ZamEvKeyDown;
    key.data.code = 'X';
    EXPECT_EQ(labels[2]->handleEvent(key), 1);
    // Only the first move is compared, since the label hands the focus on at once.
    EXPECT_EQ(panel.focusMoves.front(), labels[2]);
}

// Insensitive labels: stippled in Motif and Windows, engraved in Windows 95.
TEST_F(MessageLabels, InsensitiveLabelsInTheThreeLooks)
{
    zamtest::WindowPort port(display_.get(), 80, 30);
    const unsigned long white = gadgettest::Pixel(display_.get(), "white");
    const unsigned long shadow = gadgettest::Pixel(display_.get(), "grey51");
    for (ZamLookStyle style : {ZamLookMotif, ZamLookWindows, ZamLookWindows95}) {
        SCOPED_TRACE(style);
        display_->setCurrentLook(style);
        ZamMessageLabel label(display_.get(), "WWW", ZamRect(0, 0, 80, 30));
        label.setSensitive(0);
        zamtest::Paint(&port, 0);
        label.draw(&port, nullptr, nullptr);
        const ZamRect light = zamtest::Bounds(&port, white);
        const ZamRect dark = zamtest::Bounds(&port, shadow);
        if (style == ZamLookWindows95) {
            ASSERT_FALSE(dark.isEmpty());
            // The engraved text is drawn twice, the light copy one pixel to the right and down:
            // dark bounds at 20, 8 put the light ones at 21, 9 in the same size.
            EXPECT_EQ(light, ZamRect(dark.x + 1, dark.y + 1, dark.width, dark.height));
            // The shared palette is back to its own colour.
            EXPECT_EQ(label.getPalette()->getForeground(), display_->getDefaultForeground());
        } else {
            // The stippled looks use neither the white nor the grey of the engraving.
            EXPECT_TRUE(light.isEmpty());
            EXPECT_TRUE(dark.isEmpty());
        }
    }
}

} // namespace

}  // namespace messagelabel_test
