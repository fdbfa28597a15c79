// The relief family of 2D actors: rectangles with or without their border,
// labels and buttons laying out their text against their bitmap, toggles
// with their mark's shape, margin and size, text fields with a title and a
// read-only flag; panel files of both versions.
#include "stagetest.h"

#include <tav/combobox.h>

#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/graphics/gadget.h>

#include <cstring>

namespace reliefs_test {

using stagetest::Counter;
using stagetest::Panel;
using stagetest::TempDir;
using tavtest::RGB;

namespace {

// The first and last column, and the first and last row, of the box that
// hold a pixel other than the box's corner.
struct Ink
{
    // Counted from the box's own corner, both ends included. Where nothing differs from the
    // corner, first is greater than second.
    std::pair<int, int> columns, rows;
};

// Takes the box's top left pixel for the background, so the caller must choose a box whose corner
// is free of text, picture and relief.
Ink inkOf(Panel& w, const Tav2dRect& r)
{
    std::vector<RGB> all = w.pixels(r.x, r.y, r.width, r.height);
    // Starts as an empty range, the first past the end and the last before the start, so that the
    // first pixel found sets both ends.
    Ink ink{{r.width, -1}, {r.height, -1}};
    for (std::size_t i = 0; i < all.size(); i++)
        if (!(all[i] == all[0])) {
            // Pixels come row by row: in a box 100 wide, index 215 is column 15 of row 2.
            const int x = int(i % unsigned(r.width)), y = int(i / unsigned(r.width));
            ink.columns = {std::min(ink.columns.first, x), std::max(ink.columns.second, x)};
            ink.rows = {std::min(ink.rows.first, y), std::max(ink.rows.second, y)};
        }
    return ink;
}

// For the layouts that only move things sideways.
std::pair<int, int> inkColumns(Panel& w, const Tav2dRect& r)
{
    return inkOf(w, r).columns;
}

// Draws the whole stage and then handles what is pending. Changes to an actor are followed by this
// call before pixels are read, so that the pixels compared are those of the new state.
void drawn(Panel& w)
{
    w.stage->drawAll(nullptr, 1);
    w.pump();
}

} // namespace

TEST(ReliefFile, FirstVersionPanelsReadAndSaveAsTheSecond)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    std::string old = dir.file("old.tav");
    // In this version an actor's line holds fewer fields: the toggle has its state only, where the
    // second version adds shape, margin and size, and the text field has its text but no title,
    // title position or read-only flag.
    stagetest::writeAll(old, "TAV 1\nstage 0 0 200 100\nmakeups 0\nactors 3\n"
                             "actor \"TavToggle\"\n"
                             "TavActor \"tg\" \"\" \"\" 0 1 1 1 0 0 1 0 -1\n"
                             "Tav2dActor 10 10 90 20 21 \"\" \"\"\n"
                             "TavReliefLabel \"Normals\" 0 \"\"\nTavToggle 1\nend\n"
                             "actor \"TavTextField\"\n"
                             "TavActor \"tf\" \"\" \"\" 0 1 1 1 0 0 1 0 -1\n"
                             "Tav2dActor 10 40 90 24 21 \"\" \"\"\nTavTextField \"20\"\nend\n"
                             "actor \"TavComboBox\"\n"
                             "TavActor \"cb\" \"\" \"\" 0 1 1 1 0 0 1 0 -1\n"
                             "Tav2dActor 10 70 90 24 21 \"\" \"\"\nTavTextField \"Solid\"\n"
                             "TavComboBox 2 \"Solid\" \"Points\" 0 3\nend\n");
    Panel w;
    ASSERT_TRUE(w.stage->read(old.c_str(), -1));
    auto* toggle = dynamic_cast<TavToggle*>(w.stage->object("tg"));
    auto* field = dynamic_cast<TavTextField*>(w.stage->object("tf"));
    auto* combo = dynamic_cast<TavComboBox*>(w.stage->object("cb"));
    // A cast gives null for a missing name as well as for an object of another type, so this check
    // must stop the test before the pointers are used.
    ASSERT_TRUE(toggle && field && combo);
    EXPECT_TRUE(toggle->isInverted());
    EXPECT_STREQ(toggle->getText(), "Normals");
    EXPECT_STREQ(field->getText(), "20");
    EXPECT_STREQ(combo->getText(), "Solid");

    std::string first = dir.file("first.tav"), second = dir.file("second.tav");
    ASSERT_TRUE(w.stage->save(first.c_str()));
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the file begins with the new version's header.
    EXPECT_EQ(stagetest::readAll(first).rfind("TAV 2\n", 0), 0u);
    // The old file cannot be compared with a saved one, as their versions differ. So the saved
    // file is read into a fresh panel and saved once more: equal texts mean that the second
    // version loses nothing between reading and saving.
    Panel again;
    ASSERT_TRUE(again.stage->read(first.c_str(), -1));
    ASSERT_TRUE(again.stage->save(second.c_str()));
    EXPECT_EQ(stagetest::readAll(first), stagetest::readAll(second));
}

TEST(ReliefFile, SecondVersionFieldsReadBackAndBadOnesFail)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    Panel w;
    auto* label = new TavReliefLabel(w.director, Tav2dRect(10, 10, 100, 40), "Two\nlines", 1);
    // The names are what the actors are looked up by after reading.
    label->setName("label");
    label->setBitmap(TavBitmap::read(w.director, "test1.xpm"));
    label->setLabelPosition(TavBottom);
    // The numbers set on these actors differ from one another, 9 for the spacing, 3 for the
    // thickness, 7 for the margin and 15 for the mark, so two fields swapped in the file would be
    // noticed.
    label->setSpacing(9);
    label->showBackground(1);
    label->border(1);
    label->setThickness(3);
    auto* toggle = new TavToggle(w.director, Tav2dRect(10, 60, 100, 24), "Check", 1);
    toggle->setName("toggle");
    toggle->useDiamond(0);
    toggle->margin(7);
    toggle->setCheckSize(15);
    auto* field = new TavTextField(w.director, Tav2dRect(10, 90, 150, 24), "typed");
    field->setName("field");
    field->setTitle("Name");
    field->setTitlePosition(TavRight);
    field->setReadOnly(1);
    // The casts give the list one element type, which the compiler cannot deduce from three
    // different pointer types.
    for (TavActor* a : {static_cast<TavActor*>(label), static_cast<TavActor*>(toggle),
                        static_cast<TavActor*>(field)})
        w.stage->append(a, 0);
    std::string file = dir.file("second.tav");
    ASSERT_TRUE(w.stage->save(file.c_str()));
    std::string text = stagetest::readAll(file);
    // The line break in the text is written as a backslash and an n, so the record stays on one
    // line. After the bitmap come the position, 8 for the bottom, the spacing 9 and the background
    // flag 1.
    EXPECT_NE(text.find("TavReliefLabel \"Two\\nlines\" 1 \"test1.xpm\" 8 9 1 0"), std::string::npos);
    // State, diamond flag, margin and size of the mark, in this order.
    EXPECT_NE(text.find("TavToggle 1 0 7 15"), std::string::npos);
    // The title, its position, 2 for the right, and the read-only flag.
    EXPECT_NE(text.find("TavTextField \"Name\" 2 1"), std::string::npos);

    Panel again;
    ASSERT_TRUE(again.stage->read(file.c_str(), -1));
    auto* l = dynamic_cast<TavReliefLabel*>(again.stage->object("label"));
    auto* t = dynamic_cast<TavToggle*>(again.stage->object("toggle"));
    auto* f = dynamic_cast<TavTextField*>(again.stage->object("field"));
    ASSERT_TRUE(l && t && f);
    EXPECT_EQ(l->getLabelPosition(), TavBottom);
    EXPECT_EQ(l->getSpacing(), 9);
    EXPECT_TRUE(l->isBackgroundShown() && l->hasBorder());
    EXPECT_EQ(l->thickness(), 3);
    EXPECT_FALSE(t->isDiamond());
    EXPECT_EQ(t->getMargin(), 7);
    EXPECT_EQ(t->getCheckSize(), 15u);
    EXPECT_STREQ(f->getTitle(), "Name");
    EXPECT_EQ(f->getTitlePosition(), TavRight);
    EXPECT_TRUE(f->isReadOnly());
    EXPECT_STREQ(f->getText(), "typed");

    // Each case spoils one field of the valid text and names the part of the message that must
    // report it.
    struct Case
    {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"\"test1.xpm\" 8 9", "\"test1.xpm\" 3 9", "label layout 3"},
        {"8 9 1 0", "8 9 2 0", "background flag 2"},
        {"TavToggle 1 0 7 15", "TavToggle 1 0 7 5000", "check size 5000"},
        {"TavTextField \"Name\" 2 1", "TavTextField \"Name\" 4 1", "title position 4"},
        {"TavReliefRectangle 3 1", "TavReliefRectangle 3 7", "border flag 7"},
    };
    for (const Case& c : cases) {
        // A fresh copy each time, so that a file holds one wrong value and the message can come
        // from no other.
        std::string bad = text;
        // `from` must stand in the saved text exactly as written: if it is not found, replace()
        // throws. So these strings have to follow any change in how the actors are saved.
        bad.replace(bad.find(c.from), std::strlen(c.from), c.to);
        stagetest::writeAll(file, bad);
        // Set up before the reading, so that it catches what the reader prints.
        tavtest::CapturedStderr err;
        Panel none;
        EXPECT_FALSE(none.stage->read(file.c_str(), -1)) << c.message;
        EXPECT_NE(err.text().find(c.message), std::string::npos) << err.text();
        // A refused file leaves nothing behind, not even the actors before the bad field: the text
        // field was appended last, yet a wrong title position leaves neither label nor toggle on
        // the stage.
        EXPECT_EQ(none.stage->cardinal(), 0u);
    }
}

TEST(Relief, ThicknessKeepsItsSideAndTheBorderCanGo)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    auto* sunken = new TavReliefRectangle(w.director, Tav2dRect(20, 20, 60, 40), -2);
    w.stage->append(sunken, 0);
    // The sign of the thickness tells raised from sunken. A positive value sets only the size
    // here, so -2 becomes -4 and the rectangle stays sunken.
    sunken->setThickness(4);
    EXPECT_EQ(sunken->thickness(), -4);
    drawn(w);
    // The rectangle starts at x = 20, so column 21 lies within its 4 pixels of border, while (50,
    // 40) is its centre.
    RGB edge = w.pixel(21, 30), face = w.pixel(50, 40);
    EXPECT_FALSE(edge == face);
    sunken->border(0);
    drawn(w);
    // With the border gone, the same pixel takes the colour of the face.
    EXPECT_EQ(w.pixel(21, 30), face);
}

TEST(Relief, ALabelLaysItsTextOnTheSideItsPositionGives)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w(300, 200);
    TavBitmap* icon = TavBitmap::read(w.director, "test1.xpm");
    ASSERT_TRUE(icon);
    auto* label = new TavReliefLabel(w.director, Tav2dRect(10, 10, 200, 60), "Label", 1);
    label->setBitmap(icon);
    w.stage->append(label, 0);
    // The bitmap alone, then the text on its left and on its right.
    label->setText("");
    drawn(w);
    // The columns of the bitmap alone are the measure for both layouts: text on the left must
    // begin before them, text on the right must end after them.
    auto alone = inkColumns(w, label->bbox2d());
    label->setText("Label");
    label->setLabelPosition(TavLeft);
    drawn(w);
    auto left = inkColumns(w, label->bbox2d());
    label->setLabelPosition(TavRight);
    drawn(w);
    auto right = inkColumns(w, label->bbox2d());
    EXPECT_LT(left.first, alone.first);
    EXPECT_GT(right.second, alone.second);
    // Each layout takes the spacing between text and bitmap once.
    int wide = right.second - right.first;
    label->setSpacing(24);
    drawn(w);
    auto spaced = inkColumns(w, label->bbox2d());
    // The spacing was 4 before, so 24 adds 20 pixels. Were it counted twice in the layout, the
    // contents would grow by 40.
    EXPECT_EQ(spaced.second - spaced.first, wide + 20);

    // Attached, the label follows its contents' size.
    Tav2dRect before = label->bbox2d();
    // From here on a new text changes the label's box at once, without a drawing in between.
    label->attach(1);
    Tav2dRect fitted = label->bbox2d();
    EXPECT_LT(fitted.width, before.width);
    label->setText("A much longer label");
    EXPECT_GT(label->bbox2d().width, fitted.width);
    // Detaching keeps the size reached with the long text, so the label stays wider than `fitted`
    // although "L" needs less room than "Label".
    label->attach(0);
    label->setText("L");
    EXPECT_GT(label->bbox2d().width, fitted.width);
    // Without its background the label shows what lies under it.
    label->setText("");
    label->setBitmap(nullptr);
    Tav2dRect at = label->bbox2d();
    auto* under = new TavReliefRectangle(w.director, Tav2dRect(at.x, at.y, 40, 40), 3);
    // Actors are drawn in the order of appending, so the label is taken out and put back after the
    // rectangle to lie on top of it.
    w.stage->remove(label, 0);
    w.stage->append(under, 0);
    w.stage->append(label, 0);
    drawn(w);
    // One pixel in from the corner lies within the rectangle's border of 3. The label is empty and
    // has no background yet, so this is the colour from underneath.
    RGB edge = w.pixel(at.x + 1, at.y + 1);
    label->showBackground(1);
    drawn(w);
    EXPECT_FALSE(w.pixel(at.x + 1, at.y + 1) == edge);
    label->showBackground(0);
    drawn(w);
    EXPECT_EQ(w.pixel(at.x + 1, at.y + 1), edge);
}

// A button shows its text and picture as a label lays them out, inside
// its relief: the lines of its text one under the other, its picture
// beside its text, and the colour the picture's file leaves out showing
// the button's face.
TEST(Relief, AButtonLaysOutItsLinesAndPictureAsALabelDoes)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w(300, 200);
    auto* lines = new TavButton(w.director, Tav2dRect(10, 10, 80, 44), "Show\nFont");
    w.stage->append(lines, 0);
    drawn(w);
    // The font is taken from the button's own gadget, so that the widths and heights below are
    // measured with the one it draws in.
    ZamFont* font = lines->gadget()->getPalette()->getFont();
    // The button's box less 3 pixels on each side, 80 - 6 = 74 by 44 - 6 = 38, which keeps the
    // relief out of the ink.
    Ink text = inkOf(w, Tav2dRect(13, 13, 74, 38));
    // Both words on one line would be wider than "Show" alone.
    EXPECT_LE(text.columns.second - text.columns.first, font->stringWidth("Show", 4));
    // More rows than a single line of this font can cover, so there must be two.
    EXPECT_GT(text.rows.second - text.rows.first, font->getAscent() + font->getDescent());

    TavBitmap* arrow = TavBitmap::read(w.director, "psel.xpm");
    ASSERT_TRUE(arrow);
    auto* pictured = new TavButton(w.director, Tav2dRect(100, 10, 50, 50), "");
    pictured->setBitmap(arrow);
    w.stage->append(pictured, 0);
    drawn(w);
    // The 32-pixel picture lies in the middle, its corner left out.
    const RGB face = w.pixel(104, 14);
    // The picture begins at (50 - 32) / 2 = 9 pixels into the button, at (109, 19). So (110, 20)
    // lies within its left-out corner, while (104, 14) is bare face between relief and picture.
    EXPECT_EQ(w.pixel(110, 20), face);
    auto alone = inkColumns(w, Tav2dRect(103, 13, 44, 44));
    pictured->setText("More");
    // Lets the button grow to its contents. Its box is therefore read again below, and not assumed
    // to be 50 by 50 still.
    pictured->attach(1);
    drawn(w);
    Tav2dRect fitted = pictured->bbox2d();
    auto beside = inkColumns(w, Tav2dRect(fitted.x + 3, fitted.y + 3, fitted.width - 6,
                                          fitted.height - 6));
    // The ink must exceed picture and text together, which leaves room for the gap between them;
    // text drawn over the picture would fall short of it.
    EXPECT_GT(beside.second - beside.first,
              alone.second - alone.first + font->stringWidth("More", 4));
}

TEST(Relief, AToggleMarksItsStateAsItsShapeMarginAndSizeSay)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    // Without a text the only ink in the box is the mark.
    auto* toggle = new TavToggle(w.director, Tav2dRect(10, 10, 150, 30), "", 0);
    w.stage->append(toggle, 0);
    drawn(w);
    auto flush = inkColumns(w, toggle->bbox2d());
    toggle->margin(20);
    drawn(w);
    // The mark moves by exactly the margin given, counted from the edge where it stood before.
    EXPECT_EQ(inkColumns(w, toggle->bbox2d()).first, flush.first + 20);
    // Put back to 0 so that the next comparison differs in the size of the mark alone.
    toggle->margin(0);
    toggle->setCheckSize(24);
    drawn(w);
    auto big = inkColumns(w, toggle->bbox2d());
    EXPECT_GT(big.second - big.first, flush.second - flush.first);
    // A diamond and a box of one size differ in their pixels.
    std::vector<RGB> diamond = w.pixels(10, 10, 40, 30);
    // The diamond's pixels were taken at this same size and margin, so only the shape can make the
    // two pictures differ.
    toggle->useDiamond(0);
    drawn(w);
    EXPECT_NE(w.pixels(10, 10, 40, 30), diamond);
}

TEST(Relief, AFieldsTitleSitsOnItsSideAndAReadOnlyFieldTakesNoTyping)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w(300, 120);
    auto* field = new TavTextField(w.director, Tav2dRect(10, 10, 250, 26), "");
    field->setTitle("Title");
    Counter typed;
    field->setCallback(&typed);
    w.stage->append(field, 0);
    // Clicks and keys pass through the server, so nothing else may use it while the test types.
    ASSERT_TRUE(w.exclusive());
    drawn(w);
    // The title's ink is in the left part, then in the right.
    std::vector<RGB> titleLeft = w.pixels(10, 10, 40, 26);
    field->setTitlePosition(TavRight);
    drawn(w);
    // The strip at the left end has lost its title and shows the start of the entry instead.
    EXPECT_NE(w.pixels(10, 10, 40, 26), titleLeft);
    // The last 40 columns, 220 to 259, end at the field's right edge. They are compared with a
    // strip wholly in the colour of one of their own pixels, so a single other pixel is enough to
    // show that something is drawn there.
    EXPECT_NE(w.pixels(220, 10, 40, 26), std::vector<RGB>(40 * 26, w.pixel(255, 12)));
    // Typing goes into the field, left of the title now.
    w.click(60, 23);
    w.type("ab\r");
    EXPECT_STREQ(field->getText(), "ab");
    // Three keys but one call: the callback comes when Return ends the entry, not with each
    // letter.
    EXPECT_EQ(typed.count, 1);
    field->setReadOnly(1);
    // The same click and keys as before, so only the read-only flag can be the reason that the
    // text stays "ab".
    w.click(60, 23);
    w.type("cd\r");
    EXPECT_STREQ(field->getText(), "ab");
}

// The editor's inspector reads its pages from these panels into its own
// window, and finds each page by its first gadget.  The window saved is the
// test's, so its place is left out of the compare.
TEST(ReliefFile, TheInspectorsPanelsReadAndSaveUnchanged)
{
    ZAM_REQUIRE_DISPLAY();
    // The panel's file name without its ending, and the name of the gadget it must contain.
    const std::pair<const char*, const char*> panels[] = {
        {"edtempty", "folder"},   {"edtactor", "selected"},  {"edtact3d", "trx"},
        {"edtrlfre", "thickness"}, {"edtrlfla", "label"},    {"edtclus", "clustername"},
        {"edttfd", "text"},       {"edtlist", "list"},        {"edtcombo", "cbxlist"},
        {"edtslide", "sldvalue"}, {"edtscb", "scbvalue"},     {"edtwheel", "wheelc"},
        {"edtdecor", "decotitle"}, {"edtframe", "framfile"},  {"edtscene", "scenzbuffer"},
        {"edtflder", "fldlist"},  {"edtmbar", "mbarlist"},    {"edtpoly", "polyname"},
        {"edtmenu", "menuinsert"}, {"edtshape", "sname"},     {"edtcyl", "cylname"},
        {"edtcone", "conebase"},  {"edtlim", "oriented"},     {"edtilim", "invlink"},
        {"edtarea", "areaf"},     {"edtlab3d", "l3label"},    {"edttf3d", "tf3dread"},
        {"edttogg", "tgdiamond"}, {"edttset", "tsnbfaces"},
    };
    TempDir dir;
    std::string saved = dir.file("saved.tav");
    for (const auto& [name, anchor] : panels) {
        std::string file = std::string(ZAM_SOURCE_DIR "/data/tav/") + name + ".tav";
        // A new panel for each file, so that neither a gadget nor a make-up of an earlier page can
        // stand in for one that is lacking.
        Panel w;
        ASSERT_TRUE(w.stage->read(file.c_str(), -1)) << name;
        EXPECT_TRUE(w.stage->object(anchor)) << name << " lacks " << anchor;
        ASSERT_TRUE(w.stage->save(saved.c_str())) << name;
        // Keeps the text from the make-ups on, which drops the header and the stage's own line
        // with its place and size. A text without that word would make substr() throw.
        auto actors = [](const std::string& text) { return text.substr(text.find("makeups")); };
        // Compared character by character, so a panel file edited by hand must keep the exact form
        // in which the stage saves it.
        EXPECT_EQ(actors(stagetest::readAll(saved)), actors(stagetest::readAll(file))) << name;
    }
}

}  // namespace reliefs_test
