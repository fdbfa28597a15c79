// The text field as a data object: positions, values, words, panel lines
// and the 16-bit limit on its length, and its editing driven by key
// events handed to it directly.
#include "../gadgets/gadgettest.h"

#include <zamkit/base/messagedatabase.h>
#include <zamkit/panels/textfield.h>
#include <zamkit/panels/textfieldlfhandler.h>

#include <cstring>
#include <string>

// Builds text fields on a display alone, without a panel or window, and asks them for their state
// after each change. Keys are handed to handleEvent as finished events, so no X input, focus or
// dispatching is involved and the result can be read at once. The tests with a table make a new
// field for each case, so no cursor or selection carries over from one to the next.
ZAM_USE_MODULE(z221textfd);
ZAM_USE_MODULE(z221mlftextfd);
ZAM_USE_MODULE(z221wlftextfd);
ZAM_USE_MODULE(z221w95lftextfd);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);

namespace textfield_test {

namespace {

// An error handler that keeps the warnings, so that a test can count them.
class Quiet : public ZamError
{
public:
    void fatal(const char*) const override {}
    void warning(const char* text) const override { warnings.push_back(text); }
    // Mutable because warning() is const in the base class and still has to add to it.
    mutable std::vector<std::string> warnings;
};

class TextField : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        display_->setCurrentLook(ZamLookMotif);
    }

    // Letters go in as their character and Control with a letter as that letter's place in the
    // alphabet, so Control-A is 1 and Control-K is 11.
    ZamEvent key(unsigned short code, unsigned short modifiers = 0)
    {
        ZamEvent event;
        event.type = ZamEvKeyDown;
        event.data.code = code;
        event.modifiers = modifiers;
        return event;
    }
    // Gives the key to the field itself and drops the answer. The tests look at the field's state
    // instead.
    void type(ZamTextField& field, unsigned short code, unsigned short modifiers = 0)
    {
        ZamEvent event = key(code, modifiers);
        field.handleEvent(event);
    }

    std::unique_ptr<ZamDisplay> display_;
};

// Cursor and display start share the range from 0 to the length of the text. For "hello", -5
// becomes 0 and 1000 becomes 5, the place after the last letter.
TEST_F(TextField, PositionsAreClampedToTheText)
{
    ZamTextField field(display_.get(), "hello", ZamRect(0, 0, 100, 22));
    EXPECT_EQ(field.getCursorPosition(), 5) << "the cursor starts at the end";
    field.setCursorPosition(-5);
    EXPECT_EQ(field.getCursorPosition(), 0);
    field.setCursorPosition(1000);
    EXPECT_EQ(field.getCursorPosition(), 5);
    field.setTextPosition(-5);
    EXPECT_EQ(field.getTextPosition(), 0);
    field.setTextPosition(1000);
    EXPECT_EQ(field.getTextPosition(), 5);

    // A null label counts as an empty text, which reads as the number 0.
    ZamTextField empty(display_.get(), nullptr, ZamRect(0, 0, 100, 22));
    EXPECT_STREQ(empty.getMessage(), "");
    EXPECT_EQ(empty.getIntValue(), 0);
    ZamTextField atPoint(display_.get(), ZamPoint(3, 4), "", 2);
    // With no text to measure, what is left is twice the 2 given to the constructor plus 6, so 10
    // pixels.
    EXPECT_EQ(atPoint.getRect().width, 2u * 2 + 6);
}

TEST_F(TextField, ValuesAreFormattedAndRead)
{
    ZamTextField field(display_.get(), "", ZamRect(0, 0, 100, 22));
    field.setValue(2.5f, "%.2f", 0);
    EXPECT_STREQ(field.getLabel(), "2.50");
    // Read back from the label just written. 2.5 survives two decimals without loss.
    EXPECT_FLOAT_EQ(field.getFloatValue(), 2.5f);
    field.setValue(3.25f, nullptr, 0);
    EXPECT_STREQ(field.getLabel(), "3") << "no decimals without a format";
    field.setValue(-42L, 0);
    EXPECT_STREQ(field.getLabel(), "-42");
    EXPECT_EQ(field.getIntValue(), -42);
}

// The range found starts at start and stops before end: in "hello world", position 8 lies in the
// word from 6 to 11. A blank belongs to its whole run, while a separator such as the point is a
// word by itself.
TEST_F(TextField, WordsRunsOfBlanksAndSeparators)
{
    struct Case
    {
        const char* text;
        short position;
        short start;
        short end;
    } cases[] = {
        {"a.b", 1, 1, 2},            // the point alone
        {"a.b", 3, 3, 3},            // an empty word at the end
        {"one   two", 4, 3, 6},      // the whole run of blanks
        {"one   two", 3, 3, 6},      // from its first blank
        {"hello world", 2, 0, 5},    // a word
        {"hello world", 8, 6, 11},   // the last word
        {"x(yz)", 3, 2, 4},          // a word between separators
        {"abc", -3, 0, 3},           // a position before the text
    };
    for (const Case& c : cases) {
        ZamTextField field(display_.get(), c.text, ZamRect(0, 0, 100, 22));
        // No case expects -1, so a value that locateWord failed to set would show.
        short start = -1;
        short end = -1;
        field.locateWord(c.position, start, end);
        EXPECT_EQ(start, c.start) << c.text << " at " << c.position;
        EXPECT_EQ(end, c.end) << c.text << " at " << c.position;
    }
}

// A line in the current form must come out as it went in. The short form has only two numbers
// before the text and is written back with the full set. In the last case a display start of 40 is
// cut to 2, the length of "ab".
TEST_F(TextField, PanelLinesRewriteAndOldLinesGainTheirNumbers)
{
    struct Case
    {
        std::string line;
        std::string written;
    } cases[] = {
        {"ZamTextField 8 29 282 22 F6 2 1 -1 0 \"\"", "ZamTextField 8 29 282 22 F6 2 1 -1 0 \"\""},
        {"ZamTextField 8 29 282 22 2 0 \"abc\"", "ZamTextField 8 29 282 22 F6 2 1 -1 0 \"abc\""},
        {"ZamTextField 1 2 90 22 F15 2 2 12 3 \"hello world\"",
         "ZamTextField 1 2 90 22 F15 2 2 12 3 \"hello world\""},
        // The saved display start is lowered to the text.
        {"ZamTextField 1 2 90 22 F6 2 16 -1 40 \"ab\"", "ZamTextField 1 2 90 22 F6 2 16 -1 2 \"ab\""},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ZamGraphic> read = gadgettest::ReadLine(display_.get(), c.line);
        ASSERT_NE(read, nullptr) << c.line;
        EXPECT_EQ(gadgettest::WriteLine(read.get()), c.written);
    }
    // Reads the short form once more to look at the values it leads to: left alignment, -1 as the
    // maximum length, and the cursor at 0, whereas the constructor puts it at the end.
    std::unique_ptr<ZamGraphic> read =
        gadgettest::ReadLine(display_.get(), "ZamTextField 8 29 282 22 2 0 \"abc\"");
    // Only a view of the object, which read still owns.
    auto* field = static_cast<ZamTextField*>(read.get());
    EXPECT_EQ(field->getAlignment(), ZamPosLeft);
    EXPECT_EQ(field->getMaxLength(), -1);
    EXPECT_EQ(field->getCursorPosition(), 0);
}

TEST_F(TextField, AReadOnlyFieldShowsTheTranslationAndSavesTheKey)
{
    display_->getMessageDatabase()->putMessage("&fieldkey", display_->getCurrentLanguage(), "OK",
                                               1);
    ZamTextField field(display_.get(), "&fieldkey", ZamRect(0, 0, 200, 22));
    // Turns the label into a key to be looked up. getMessage then gives the translation, while
    // getLabel and the saved line keep "&fieldkey".
    field.setEditable(0);
    const std::string shown = field.getMessage();
    EXPECT_EQ(shown, "OK") << "the message database's text";
    EXPECT_NE(gadgettest::WriteLine(&field).find("\"&fieldkey\""), std::string::npos);
    // Editing keys do nothing on it; moving the cursor still does.
    type(field, 'x');
    type(field, ZamKeyBackSpace);
    EXPECT_STREQ(field.getLabel(), "&fieldkey");
    // Control-A, which moves the cursor to the start and leaves the text alone.
    type(field, 1);
    EXPECT_EQ(field.getCursorPosition(), 0);
}

// Positions are of type short, so a text may be at most 32767 characters long if the place after
// its last one is still to have a number.
TEST_F(TextField, TextsLongerThanPositionsCanReachAreRefused)
{
    Quiet* quiet = new Quiet;
    // The handler is set for the whole program and not for this field, so the test replaces it
    // again at its end.
    ZamSetErrorHandler(quiet);
    ZamTextField field(display_.get(), "keep", ZamRect(0, 0, 100, 22));
    const std::string longest(ZamTextField::maxLength, 'x');
    // One character too many. The text is refused as a whole and not cut, so "keep" stays, and
    // there is one warning.
    field.setLabel((longest + "y").c_str(), 0);
    EXPECT_STREQ(field.getLabel(), "keep");
    EXPECT_EQ(quiet->warnings.size(), 1u);
    // Exactly at the limit, which is still accepted.
    field.setLabel(longest.c_str(), 0);
    EXPECT_EQ(std::strlen(field.getLabel()), longest.size());
    // A full field takes no more characters, and its positions stay valid.
    type(field, 'z');
    EXPECT_EQ(std::strlen(field.getLabel()), longest.size());
    // The place after the last character, and the largest value a short can hold.
    field.setCursorPosition(32767);
    EXPECT_EQ(field.getCursorPosition(), 32767);
    ZamSetErrorHandler(nullptr);
}

// The selection from 1 to 4 covers "xyz". Typing a gives "1a2" with the cursor at 2. By then the
// selection is gone, so b is simply inserted, which gives "1ab2" and 3.
TEST_F(TextField, TypingReplacesTheSelectionAndMovesTheCursor)
{
    ZamTextField field(display_.get(), "1xyz2", ZamRect(0, 0, 200, 22));
    field.setSelection(1, 4);
    field.setCursorPosition(4);
    type(field, 'a');
    type(field, 'b');
    EXPECT_STREQ(field.getLabel(), "1ab2");
    EXPECT_EQ(field.getCursorPosition(), 3);
    // An empty selection is one whose start is not below its end, whatever the two values are.
    EXPECT_GE(field.getSelectionStart(), field.getSelectionEnd()) << "no selection left";
}

// BackSpace takes the character before the cursor and moves back, Delete takes the one after it
// and stays. In "hello" at 2 that removes e and the first l. At either end of the text, the key
// that has nothing to remove or nowhere to go changes nothing.
TEST_F(TextField, ControlKeysEditAndMove)
{
    struct Case
    {
        const char* text;
        short cursor;
        unsigned short key;
        const char* result;
        short after;
    } cases[] = {
        {"hello", 2, 11, "he", 2},              // Control-K keeps what is before
        {"hello", 2, 21, "llo", 0},             // Control-U keeps what is after
        {"hello", 2, ZamKeyBackSpace, "hllo", 1},
        {"hello", 2, ZamKeyDelete, "helo", 2},
        {"hello", 0, ZamKeyBackSpace, "hello", 0},
        {"hello", 5, ZamKeyDelete, "hello", 5},
        {"hello", 2, 1, "hello", 0},            // Control-A
        {"hello", 2, 5, "hello", 5},            // Control-E
        {"hello", 0, ZamKeyLeft, "hello", 0},
        {"hello", 5, ZamKeyRight, "hello", 5},
    };
    for (const Case& c : cases) {
        ZamTextField field(display_.get(), c.text, ZamRect(0, 0, 200, 22));
        field.setCursorPosition(c.cursor);
        type(field, c.key);
        EXPECT_STREQ(field.getLabel(), c.result) << c.text << " key " << c.key;
        EXPECT_EQ(field.getCursorPosition(), c.after) << c.text << " key " << c.key;
    }
}

// With Shift the end of the selection at the cursor moves and the other end stays. From 2 to 4
// with the cursor at 2, End keeps 4 and gives 4 to 11. Without a selection, given here as -1, the
// old cursor position is the fixed end. Control alone moves by words and leaves both ends at the
// cursor, which is an empty selection.
TEST_F(TextField, ShiftAndControlKeysSelect)
{
    struct Case
    {
        short cursor;
        short start;
        short end;
        unsigned short key;
        unsigned short modifiers;
        short selectionStart;
        short selectionEnd;
        short after;
    } cases[] = {
        {5, -1, -1, ZamKeyLeft, ZamModShift, 4, 5, 4},
        {2, -1, -1, ZamKeyEnd, ZamModShift, 2, 11, 11},
        {2, -1, -1, ZamKeyHome, ZamModShift, 0, 2, 0},
        {4, 2, 4, ZamKeyLeft, ZamModShift, 2, 3, 3},    // cursor at the end
        {2, 2, 4, ZamKeyRight, ZamModShift, 3, 4, 3},   // cursor at the start
        {2, 2, 4, ZamKeyEnd, ZamModShift, 4, 11, 11},
        {1, -1, -1, ZamKeyRight, ZamModControl, 5, 5, 5},   // to the end of the word
        {8, -1, -1, ZamKeyLeft, ZamModControl, 6, 6, 6},    // to the start of the word
        {1, -1, -1, ZamKeyRight, ZamModControl | ZamModShift, 1, 5, 5},
    };
    for (const Case& c : cases) {
        ZamTextField field(display_.get(), "hello world", ZamRect(0, 0, 300, 22));
        field.setCursorPosition(c.cursor);
        field.setSelection(c.start, c.end);
        type(field, c.key, c.modifiers);
        EXPECT_EQ(field.getSelectionStart(), c.selectionStart) << "case cursor " << c.cursor;
        EXPECT_EQ(field.getSelectionEnd(), c.selectionEnd) << "case cursor " << c.cursor;
        EXPECT_EQ(field.getCursorPosition(), c.after) << "case cursor " << c.cursor;
    }
}

// The 26 letters do not fit into 40 pixels, so showing position 26, behind the z, has to push the
// display start to the right.
TEST_F(TextField, ScrollingKeepsTheCursorInTheArea)
{
    // A narrow field: the cursor at the end scrolls the start right.
    ZamTextField field(display_.get(), "", ZamRect(0, 0, 40, 22), 2);
    field.setLabel("abcdefghijklmnopqrstuvwxyz", 0);
    field.setCursorPosition(26);
    field.ensureVisible(26, nullptr);
    EXPECT_GT(field.getTextPosition(), 0);
    // Kept for the pointing checks at the end, which need a display that is scrolled.
    const short start = field.getTextPosition();
    // Going home brings it back.
    field.ensureVisible(0, nullptr);
    EXPECT_EQ(field.getTextPosition(), 0);
    // Pointing left of the area finds characters before the display start.
    field.setTextPosition(start);
    // A point left of the area must be able to reach the hidden text, or a drag to the left could
    // not select it. Far to the right, the answer stops at the end of the text, 26.
    EXPECT_LT(field.pointToPosition(ZamPoint(-100, 5), nullptr), start);
    EXPECT_EQ(field.pointToPosition(ZamPoint(1000, 5), nullptr), 26);
}

} // namespace

}  // namespace textfield_test
