// The layout of 3D labels: height, width, spacing, directions, visible
// characters, alignments and path each move or reshape the text's box and
// its pixels; the layout and a 3D text field's read-only flag come back
// from the theater's file, which keeps a label laid out by default as it
// always was; a bad layout record fails the read; every glyph of the
// stroke font shows whole, on the rows of its line, from a few pixels high
// to large.
#include "tavtest.h"

#include <tav/actors3d.h>
#include <tav/makeup.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace label3d_test {

using tavtest::Stage;
using tavtest::readAll;
using tavtest::TempDir;

namespace {

struct Box
{
    float left, bottom, right, top;
};

Box boxOf(const Tav3dLabel& label)
{
    Tav3dBox b = label.bbox3d(0);
    return {b.x, b.y, b.x + b.width, b.y + b.height};
}

using StrokePoint = TavFont::StrokePoint;

float distanceToSegment(StrokePoint p, StrokePoint a, StrokePoint b)
{
    float dx = b.x - a.x, dy = b.y - a.y, l = dx * dx + dy * dy;
    float t = l > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l, 0.0f, 1.0f) : 0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

bool segmentsMeet(StrokePoint a, StrokePoint b, StrokePoint c, StrokePoint d)
{
    auto side = [](StrokePoint o, StrokePoint p, StrokePoint q) {
        return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    };
    if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0)
        return true;
    const float touching = 0.5f;
    return std::min({distanceToSegment(a, c, d), distanceToSegment(b, c, d),
                     distanceToSegment(c, a, b), distanceToSegment(d, a, b)}) <= touching;
}

// How many pieces a glyph is made of: strokes that touch or cross are one.
int piecesOf(const TavFont::Glyph& glyph)
{
    const auto& strokes = glyph.strokes;
    std::vector<std::size_t> root(strokes.size());
    for (std::size_t i = 0; i < root.size(); i++)
        root[i] = i;
    std::function<std::size_t(std::size_t)> find = [&](std::size_t i) {
        return root[i] == i ? i : root[i] = find(root[i]);
    };
    for (std::size_t i = 0; i < strokes.size(); i++)
        for (std::size_t j = i + 1; j < strokes.size(); j++)
            for (std::size_t s = 1; s < strokes[i].size(); s++)
                for (std::size_t t = 1; t < strokes[j].size(); t++)
                    if (segmentsMeet(strokes[i][s - 1], strokes[i][s], strokes[j][t - 1],
                                     strokes[j][t]))
                        root[find(i)] = find(j);
    int pieces = 0;
    for (std::size_t i = 0; i < root.size(); i++)
        pieces += find(i) == i;
    return pieces;
}

// The 8-connected pieces of the lit pixels of a rectangle of a picture
// `width` pixels wide, the box of those pixels, how many of them lie on
// its top and bottom rows, and the counters they close: the pieces of dark
// pixels, touching at their sides, that no dark path from the rectangle's
// edge reaches.
struct Lit
{
    int pieces = 0;
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int onTop = 0, onBottom = 0;
    int counters = 0;
};

Lit litIn(const std::vector<tavtest::RGB>& picture, int width, int x0, int y0, int w, int h)
{
    Lit lit;
    std::vector<char> seen(std::size_t(w * h), 0);
    auto on = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h &&
               picture[std::size_t((y0 + y) * width + x0 + x)].sum() > 0;
    };
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            if (!on(x, y) || seen[std::size_t(y * w + x)])
                continue;
            lit.pieces++;
            std::vector<std::pair<int, int>> todo{{x, y}};
            seen[std::size_t(y * w + x)] = 1;
            while (!todo.empty()) {
                auto [px, py] = todo.back();
                todo.pop_back();
                lit.left = std::min(lit.left, px), lit.right = std::max(lit.right, px);
                lit.top = std::min(lit.top, py), lit.bottom = std::max(lit.bottom, py);
                for (int dy = -1; dy <= 1; dy++)
                    for (int dx = -1; dx <= 1; dx++)
                        if (on(px + dx, py + dy) && !seen[std::size_t((py + dy) * w + px + dx)]) {
                            seen[std::size_t((py + dy) * w + px + dx)] = 1;
                            todo.emplace_back(px + dx, py + dy);
                        }
            }
        }
    for (int x = 0; x < w; x++)
        lit.onTop += on(x, lit.top), lit.onBottom += on(x, lit.bottom);
    std::vector<char> dark(std::size_t(w * h), 0);
    auto fill = [&](int x, int y) {
        std::vector<std::pair<int, int>> todo{{x, y}};
        dark[std::size_t(y * w + x)] = 1;
        while (!todo.empty()) {
            auto [px, py] = todo.back();
            todo.pop_back();
            for (auto [nx, ny] : {std::pair(px - 1, py), std::pair(px + 1, py),
                                  std::pair(px, py - 1), std::pair(px, py + 1)})
                if (nx >= 0 && ny >= 0 && nx < w && ny < h && !on(nx, ny) &&
                    !dark[std::size_t(ny * w + nx)]) {
                    dark[std::size_t(ny * w + nx)] = 1;
                    todo.emplace_back(nx, ny);
                }
        }
    };
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if ((x == 0 || y == 0 || x == w - 1 || y == h - 1) && !on(x, y) &&
                !dark[std::size_t(y * w + x)])
                fill(x, y);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (!on(x, y) && !dark[std::size_t(y * w + x)]) {
                lit.counters++;
                fill(x, y);
            }
    return lit;
}

} // namespace

TEST(Label3d, EachLayoutSettingMovesOrReshapesTheText)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    Tav3dLabel plain(stage.director, Tav3dPoint(), "MMMM", nullptr);
    const Box p = boxOf(plain);
    const float w = p.right - p.left, h = p.top - p.bottom;
    ASSERT_GT(w, 0);
    EXPECT_FLOAT_EQ(p.left, 0) << "by default the text starts at the point";

    struct Case
    {
        const char* what;
        std::function<void(Tav3dLabel&)> set;
        std::function<bool(const Box&)> holds;
    };
    const float e = 1e-4f;
    const Case cases[] = {
        {"twice as high", [](Tav3dLabel& l) { l.setHeight(0.2f); },
         [&](const Box& b) { return std::abs((b.top - b.bottom) - 2 * h) < e; }},
        {"twice as wide", [](Tav3dLabel& l) { l.setExpansionFactor(2); },
         [&](const Box& b) { return std::abs((b.right - b.left) - 2 * w) < e; }},
        {"spaced", [](Tav3dLabel& l) { l.setSpacingFactor(1); },
         [&](const Box& b) { return std::abs((b.right - b.left) - (w + 3 * 0.1f)) < e; }},
        {"running up", [](Tav3dLabel& l) { l.setBaseVector(Tav3dVector(0, 2, 0));
                                           l.setUpVector(Tav3dVector(-1, 0, 0)); },
         [&](const Box& b) { return std::abs((b.top - b.bottom) - w) < e &&
                                    std::abs((b.right - b.left) - h) < e; }},
        {"one character", [](Tav3dLabel& l) { l.visibleChar(1); },
         [&](const Box& b) { return std::abs((b.right - b.left) - w / 4) < e; }},
        {"centred", [](Tav3dLabel& l) { l.setHorizontalAlignment(2); },
         [&](const Box& b) { return std::abs(b.left + b.right) < e; }},
        {"right", [](Tav3dLabel& l) { l.setHorizontalAlignment(3); },
         [&](const Box& b) { return std::abs(b.right) < e; }},
        {"cap line on the point", [](Tav3dLabel& l) { l.setVerticalAlignment(2); },
         [&](const Box& b) { return std::abs(b.top) < e; }},
        {"bottom on the point", [](Tav3dLabel& l) { l.setVerticalAlignment(5); },
         [&](const Box& b) { return std::abs(b.bottom) < e; }},
        {"right to left", [](Tav3dLabel& l) { l.setLabelPath(1); },
         [&](const Box& b) { return std::abs(b.left) < e && std::abs(b.right - b.left - w) < e; }},
        {"top to bottom", [](Tav3dLabel& l) { l.setLabelPath(3); },
         [&](const Box& b) { return b.bottom < -3 * 0.1f && b.right - b.left < w / 2; }},
    };
    for (const Case& c : cases) {
        Tav3dLabel label(stage.director, Tav3dPoint(), "MMMM", nullptr);
        c.set(label);
        Box b = boxOf(label);
        EXPECT_TRUE(c.holds(b)) << c.what << ": " << b.left << " " << b.bottom << " " << b.right
                                << " " << b.top;
    }

    // Values out of range change nothing.
    Tav3dLabel label(stage.director, Tav3dPoint(), "MMMM", nullptr);
    label.setHeight(0);
    label.setExpansionFactor(-1);
    label.setBaseVector(Tav3dVector(0, 0, 0));
    label.setUpVector(Tav3dVector(0, 0, 0));
    label.setVerticalAlignment(6);
    label.setHorizontalAlignment(4);
    label.setLabelPath(-1);
    EXPECT_FLOAT_EQ(label.getHeight(), 0.1f);
    EXPECT_FLOAT_EQ(label.getExpansionFactor(), 1);
    EXPECT_FLOAT_EQ(label.getBaseVector().x, 1);
    EXPECT_FLOAT_EQ(label.getUpVector().y, 1);
    EXPECT_EQ(label.getVerticalAlignment(), 0);
    EXPECT_EQ(label.getHorizontalAlignment(), 0);
    EXPECT_EQ(label.getLabelPath(), 0);
}

TEST(Label3d, ALabelRunningUpDrawsTallerThanWide)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    auto* label = new Tav3dLabel(stage.director, Tav3dPoint(), "MMMMMM", nullptr);
    label->setForeground(stage.director->color("white", 0));
    label->setHeight(0.3f);
    label->setHorizontalAlignment(2);
    label->setVerticalAlignment(3);
    stage.theater->append(label, 0);
    auto litBox = [&](int& wide, int& high) {
        stage.scene->render();
        std::vector<tavtest::RGB> pixels = stage.snapshot();
        int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
        for (int y = 0; y < stage.scene->height(); y++)
            for (int x = 0; x < stage.scene->width(); x++)
                if (pixels[size_t(y * stage.scene->width() + x)].sum() > 0) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        wide = maxX - minX, high = maxY - minY;
    };
    int wide = 0, high = 0;
    litBox(wide, high);
    EXPECT_GT(wide, 2 * high) << "along x";
    label->setBaseVector(Tav3dVector(0, 1, 0));
    label->setUpVector(Tav3dVector(-1, 0, 0));
    litBox(wide, high);
    EXPECT_GT(high, 2 * wide) << "along y";
}

// The altitude scale's labels stand five pixels high.  Drawn as bare
// lines, a glyph that small lost the last pixel of each stroke, and the
// arcs of its curves, a fraction of a pixel above its sides, rounded to a
// single pixel a row above or below them or not at all: a "0" drew as
// "()", taller than the "1" beside it.  Each glyph of printable ASCII is
// drawn in a cell of its own, at that size, a little larger and large, at
// sub-pixel places: it must show in no more pieces than its strokes make,
// the digits and capitals must all stand on one row and reach one row, the
// arcs of the round ones must show as runs of pixels on those rows, and no
// glyph may close a counter that it lacks drawn large: a "6" whose hook
// met its bowl, or a "9" whose tail met its loop, read as an "8".
TEST(Label3d, EveryGlyphShowsWholeOnTheRowsOfItsLineFromAFewPixelsHighToLarge)
{
    ZAM_REQUIRE_DISPLAY();
    const int cell = 80, columns = 12, rows = 8;
    Stage stage(columns * cell, rows * cell);
    ASSERT_TRUE(stage.exclusive());
    const float width = float(stage.scene->width()), height = float(stage.scene->height());
    TavCamera* camera = stage.scene->getCamera(0);
    camera->setView(Tav3dPoint(0, 0, 5), Tav3dPoint(0, 0, 0), Tav3dVector(0, 1, 0));
    camera->setOrthographic(-width / 2, -height / 2, width, height, 0.1f, 20);
    const TavFont* font = stage.director->font("HelvRegu.bez");
    ASSERT_NE(font, nullptr);

    // One world unit is one pixel; each glyph's base line starts at (20, 55)
    // in its cell, counted from the cell's top left corner.
    const int first = 33, last = 126;
    std::vector<Tav3dLabel*> labels;
    for (int c = first; c <= last; c++) {
        char text[2] = {char(c), 0};
        auto* label = new Tav3dLabel(stage.director, Tav3dPoint(), text, nullptr);
        label->setForeground(stage.director->color("white", 0));
        stage.theater->append(label, 0);
        labels.push_back(label);
    }
    // The glyphs that run from the base line to the cap line.
    auto onTheLines = [&](const TavFont::Glyph& glyph) {
        float low = 1e9f, high = -1e9f;
        for (const auto& stroke : glyph.strokes)
            for (StrokePoint p : stroke)
                low = std::min(low, p.y), high = std::max(high, p.y);
        return low == 0 && high == font->height();
    };
    // Glyphs whose arcs top and bottom them, each a run of pixels.
    const char* round = "03689CGOS";
    std::vector<std::string> broken;
    // The counters of each glyph drawn large, first.
    std::vector<int> designed;
    for (float capitals : {40.0f, 5.0f, 6.6f, 9.0f})
        for (float offset : {0.12f, 0.31f, 0.5f, 0.73f, 0.94f}) {
            stage.theater->beginDrawing();
            for (int c = first; c <= last; c++) {
                int i = c - first;
                float x = float(i % columns * cell + 20) + offset;
                float y = float(i / columns * cell + 55) + offset;
                labels[std::size_t(i)]->setHeight(capitals);
                labels[std::size_t(i)]->translate(x - width / 2, height / 2 - y, 0, 0);
            }
            stage.theater->flushDrawing(1);
            std::vector<tavtest::RGB> picture = stage.snapshot();
            ASSERT_EQ(picture.size(), std::size_t(width * height));
            std::ostringstream size;
            size << capitals << " px high at +" << offset << ": ";
            int top = -1, bottom = -1;
            std::string lineSetter;
            for (int c = first; c <= last; c++) {
                int i = c - first;
                const TavFont::Glyph* glyph = font->glyph(static_cast<unsigned char>(c));
                ASSERT_NE(glyph, nullptr) << char(c);
                Lit lit = litIn(picture, int(width), i % columns * cell, i / columns * cell, cell,
                                cell);
                std::string what = size.str() + "'" + char(c) + "'";
                if (lit.pieces > piecesOf(*glyph))
                    broken.push_back(what + " in " + std::to_string(lit.pieces) +
                                     " pieces for " + std::to_string(piecesOf(*glyph)));
                if (designed.size() <= std::size_t(i))
                    designed.push_back(lit.counters);
                else if (lit.counters > designed[std::size_t(i)])
                    broken.push_back(what + " closing " + std::to_string(lit.counters) +
                                     " counters for " + std::to_string(designed[std::size_t(i)]));
                if (std::strchr(round, c) && (lit.onTop < 2 || lit.onBottom < 2))
                    broken.push_back(what + " with " + std::to_string(lit.onTop) + " pixels on top, " +
                                     std::to_string(lit.onBottom) + " at the bottom");
                if (!onTheLines(*glyph))
                    continue;
                if (top < 0)
                    top = lit.top, bottom = lit.bottom, lineSetter = what;
                else if (lit.top != top || lit.bottom != bottom)
                    broken.push_back(what + " on rows " + std::to_string(lit.top) + " to " +
                                     std::to_string(lit.bottom) + ", " + lineSetter + " on " +
                                     std::to_string(top) + " to " + std::to_string(bottom));
            }
        }
    EXPECT_TRUE(broken.empty()) << broken.size() << " glyphs not whole, the first: "
                                << (broken.empty() ? "" : broken.front())
                                << (broken.size() > 1 ? "; " + broken[1] : "");
}

TEST(Label3d, TheLayoutAndTheReadOnlyFlagComeBackFromTheFile)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    TempDir folder;
    auto* plain = new Tav3dLabel(stage.director, Tav3dPoint(), "plain", nullptr);
    plain->setName("plain");
    auto* laid = new Tav3dTextField(stage.director, Tav3dPoint(1, 2, 3), "laid", nullptr);
    laid->setName("laid");
    laid->setHeight(0.25f);
    laid->setExpansionFactor(1.5f);
    laid->setSpacingFactor(0.5f);
    laid->setBaseVector(Tav3dVector(0, 1, 0));
    laid->setUpVector(Tav3dVector(-1, 0, 0));
    laid->visibleChar(3);
    laid->setVerticalAlignment(3);
    laid->setHorizontalAlignment(2);
    laid->setLabelPath(2);
    laid->setReadOnly(1);
    stage.theater->append(plain, 0);
    stage.theater->append(laid, 0);
    std::string first = folder.file("first.tav"), second = folder.file("second.tav");
    ASSERT_EQ(stage.theater->save(first.c_str()), 1);
    EXPECT_EQ(readAll(first).find("Tav3dLabelLayout"), readAll(first).rfind("Tav3dLabelLayout"))
        << "a label laid out by default keeps its old record";

    TavTheater copy(stage.director);
    ASSERT_EQ(copy.read(first.c_str()), 1);
    auto* read = dynamic_cast<Tav3dTextField*>(copy.object("laid"));
    ASSERT_NE(read, nullptr);
    EXPECT_FLOAT_EQ(read->getHeight(), 0.25f);
    EXPECT_FLOAT_EQ(read->getExpansionFactor(), 1.5f);
    EXPECT_FLOAT_EQ(read->getSpacingFactor(), 0.5f);
    EXPECT_FLOAT_EQ(read->getBaseVector().y, 1);
    EXPECT_FLOAT_EQ(read->getUpVector().x, -1);
    EXPECT_EQ(read->getVisibleChar(), 3);
    EXPECT_EQ(read->getVerticalAlignment(), 3);
    EXPECT_EQ(read->getHorizontalAlignment(), 2);
    EXPECT_EQ(read->getLabelPath(), 2);
    EXPECT_EQ(read->isReadOnly(), 1);
    EXPECT_EQ(dynamic_cast<Tav3dTextField*>(copy.object("plain")), nullptr);
    ASSERT_EQ(copy.save(second.c_str()), 1);
    EXPECT_EQ(readAll(second), readAll(first));
}

TEST(Label3d, ABadLayoutRecordFailsTheRead)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    TempDir folder;
    std::string file = folder.file("bad.tav");
    const char* head = "TAV 2\nmakeups 0\nactors 1\nactor \"Tav3dTextField\"\n"
                       "TavActor \"a\" \"\" \"\" 0 1 1 1 0 0 1 0 -1\n"
                       "Tav3dActor 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 4 4 1\n"
                       "Tav3dLabel 0 0 0 \"t\"\n";
    const char* tails[] = {
        "Tav3dLabelLayout 0 1 0 1 0 0 0 1 0 -1 0 0 0\n",
        "Tav3dLabelLayout 0.1 1 0 0 0 0 0 1 0 -1 0 0 0\n",
        "Tav3dLabelLayout 0.1 1 0 1 0 0 0 1 0 40000 0 0 0\n",
        "Tav3dLabelLayout 0.1 1 0 1 0 0 0 1 0 -1 6 0 0\n",
        "Tav3dLabelLayout 0.1 1 0 1 0 0 0 1 0 -1 0 4 0\n",
        "Tav3dLabelLayout 0.1 1 0 1 0 0 0 1 0 -1 0 0 4\n",
        "Tav3dLabelLayout 0.1 1 0 1 0 0\n",
        "Tav3dTextField 2\n",
    };
    for (const char* tail : tails) {
        std::ofstream(file) << head << tail << "end\n";
        tavtest::CapturedStderr errors;
        TavTheater theater(stage.director);
        EXPECT_FALSE(theater.read(file.c_str())) << tail;
        EXPECT_EQ(theater.count(), 0u) << tail;
    }
}

}  // namespace label3d_test
