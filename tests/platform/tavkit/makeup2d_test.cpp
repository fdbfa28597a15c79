// Make-ups as stages draw them: the stock dash patterns of line styles,
// fill patterns and server fonts, each made from a model make-up that
// keeps its other parts, and one style or pattern object per name.
#include "stagetest.h"

#include <tav/linestyle.h>
#include <tav/pattern.h>
#include <tav/rasterfont.h>

namespace makeup2d_test {

using stagetest::Panel;
using tavtest::RGB;

namespace {

// Compared exactly, with no tolerance: a pixel of any other colour, however light, counts as unlit
// in the checks below.
const RGB white{255, 255, 255};

// Fills the stage's window black and draws on it.
template <typename Draw>
void drawOnBlack(Panel& w, TavMakeUp* dark, Draw draw)
{
    TavCanvas canvas(w.director, w.stage->window());
    canvas.prepare(nullptr);
    // Wipes what an earlier case drew, so the pixels read afterwards come from draw alone.
    canvas.rectangle(dark, Tav2dRect(0, 0, 240, 200), 1);
    draw(canvas);
    canvas.end();
}

// The lengths of the runs of lit and unlit pixels along the row.
std::vector<int> runs(Panel& w, int x, int y, int length)
{
    std::vector<int> out;
    // The row is taken to begin lit, so even places of the result are lit runs and odd ones unlit.
    // A row of 3 unlit and 2 lit pixels gives 0, 3, 2: the first pixel differs at once and pushes
    // the empty lit run.
    bool lit = true;
    int run = 0;
    for (RGB p : w.pixels(x, y, length, 1)) {
        if ((p == white) != lit) {
            out.push_back(run);
            lit = !lit;
            run = 0;
        }
        run++;
    }
    // The last run ends with the row, not with a change of colour, so it may be cut short.
    out.push_back(run);
    return out;
}

} // namespace

TEST(MakeUp2d, LineStylesDrawTheirDashes)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    TavMakeUp* dark = w.director->makeUp(nullptr, w.director->color("black", 0));
    // Black both as foreground and as background, so that the filled rectangle comes out black
    // whichever of them the fill uses.
    dark->background = w.director->color("black", 0);
    TavMakeUp* light = w.director->makeUp(nullptr, w.director->color("white", 0));
    struct Case
    {
        const char* name;
        std::vector<int> dashes;
    } cases[] = {
        {"dot", {4, 4, 4, 4, 4, 4}},
        {"dash", {8, 8, 8, 8}},
        {"dashdot", {8, 4, 4, 4, 8, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TavLineStyle* style = w.director->lineStyle(c.name);
        ASSERT_TRUE(style);
        EXPECT_EQ(w.director->lineStyle(c.name), style);
        // Made from the white make-up, since runs() would see a line of another colour as unlit.
        TavMakeUp* dashed = w.director->makeUp(light, style);
        EXPECT_EQ(dashed->foreground, light->foreground);
        drawOnBlack(w, dark, [&](TavCanvas& canvas) {
            canvas.line(dashed, Tav2dPoint(20, 50), Tav2dPoint(120, 50));
        });
        std::vector<int> seen = runs(w, 20, 50, 100);
        // The row of 100 pixels holds more runs than the table lists: 25 of 4 for "dot", and for
        // "dash" 12 of 8 and a cut one of 4. Only the leading runs are compared. Without this
        // check, resize would pad a short result with zeros.
        ASSERT_GE(seen.size(), c.dashes.size());
        seen.resize(c.dashes.size());
        EXPECT_EQ(seen, c.dashes);
    }
}

TEST(MakeUp2d, PatternsStippleFillsAndFontsSizeTexts)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    EXPECT_EQ(w.director->pattern("no such pattern"), nullptr);
    TavPattern* gray = w.director->pattern("gray");
    ASSERT_TRUE(gray);
    EXPECT_EQ(w.director->pattern("gray"), gray);
    EXPECT_STREQ(gray->getName(), "gray");

    TavMakeUp* dark = w.director->makeUp(nullptr, w.director->color("black", 0));
    dark->background = w.director->color("black", 0);
    TavMakeUp* solid = w.director->makeUp(nullptr, w.director->color("white", 0));
    solid->background = w.director->color("white", 0);
    TavMakeUp* stippled = w.director->makeUp(solid, gray);
    EXPECT_EQ(stippled->background, solid->background);
    // A make-up derived again, now by colour, still carries the pattern.
    EXPECT_EQ(w.director->makeUp(stippled, w.director->color("red", 0))->pattern, gray);
    for (TavMakeUp* m : {solid, stippled}) {
        drawOnBlack(w, dark, [&](TavCanvas& canvas) {
            canvas.rectangle(m, Tav2dRect(40, 40, 32, 32), 1);
        });
        int lit = 0;
        for (RGB p : w.pixels(40, 40, 32, 32))
            lit += p == white;
        // The square has 32 * 32 = 1024 pixels, and the stipple lights half of them, 512.
        EXPECT_EQ(lit, m == solid ? 1024 : 512);
        // Half-lit rows alternate: the stipple, not a lighter colour.
        if (m == stippled) {
            // Whole rows lit in turn would also add up to 512, so two neighbours within one row
            // are compared.
            EXPECT_FALSE(w.pixel(40, 40) == w.pixel(41, 40));
        }
    }

    TavRasterFont* courier = w.director->rasterFont("%courier-18-");
    ASSERT_TRUE(courier);
    TavMakeUp* text = w.director->makeUp(solid, courier);
    EXPECT_EQ(text->foreground, solid->foreground);
    drawOnBlack(w, dark, [&](TavCanvas& canvas) {
        canvas.string(text, Tav2dPoint(20, 100), "MMMMMM");
    });
    // Start values beyond both edges: with no pixel lit the width below comes to -1 - 240 + 1 =
    // -240 and the check fails.
    int first = 240, last = -1;
    // The pixels come row by row, 240 to a row, so i % 240 is the column. Rows 80 to 109 lie
    // around the text's y of 100.
    auto area = w.pixels(0, 80, 240, 30);
    for (std::size_t i = 0; i < area.size(); i++)
        if (area[i] == white) {
            first = std::min(first, int(i % 240));
            last = std::max(last, int(i % 240));
        }
    // The ink of the outer letters need not reach the edges of their cells, hence the tolerance of
    // 3 pixels.
    EXPECT_NEAR(last - first + 1, courier->width("MMMMMM"), 3);
    EXPECT_GT(courier->width("MMMMMM"), 6 * 8);
}

TEST(MakeUp2d, XorDrawsAndErasesWithoutChangingTheSharedPalette)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    TavColor* black = w.director->color("black", 0);
    TavMakeUp* dark = w.director->makeUp(nullptr, black);
    dark->background = black;
    TavMakeUp* plain = w.director->makeUp(nullptr, w.director->color("white", 0));
    plain->background = black;
    // A copy, so that setting the mode leaves plain as it was; the last check draws with plain.
    TavMakeUp* xored = w.director->copyMakeUp(plain);
    xored->setMode(TavModeXor);
    xored->setOverwrite(1);
    TavMakeUp* derived = w.director->makeUp(xored, w.director->pattern("gray"));
    EXPECT_EQ(derived->mode(), TavModeXor);
    EXPECT_EQ(derived->overwrite(), 1ul);

    auto lineTwice = [&](TavMakeUp* m) {
        int lit[2] = {};
        // Wipes the window once, with nothing drawn. The two passes below use canvases of their
        // own because drawOnBlack would wipe the first line before the second is drawn over it.
        drawOnBlack(w, dark, [&](TavCanvas&) {});
        for (int& count : lit) {
            TavCanvas canvas(w.director, w.stage->window());
            canvas.prepare(nullptr);
            canvas.line(m, Tav2dPoint(20, 50), Tav2dPoint(120, 50));
            canvas.end();
            for (RGB p : w.pixels(20, 50, 101, 1))
                count += p == white;
        }
        return std::pair(lit[0], lit[1]);
    };
    // Xor lights the line (its end point left out, as X draws lines) and
    // the second drawing puts the black back.
    EXPECT_EQ(lineTwice(xored), std::pair(100, 0));
    // The palette both make-ups share still draws plainly for the other.
    EXPECT_EQ(lineTwice(plain), std::pair(100, 100));
}

}  // namespace makeup2d_test
