// The marks of selected actors, read back from the windows: handles at the
// corners of a stage's actor, outside its box, in the look's colours, and
// at the corners of a theater's actor's box, in the scene's colours; both
// of the size the producer asks for, gone with the selection or with the
// actor's move, and never kept in a panel file.
#include "stagetest.h"

#include <tav/selectproducer.h>

#include <zamkit/base/color.h>
#include <zamkit/base/display.h>

#include <functional>
#include <regex>
#include <sstream>

namespace selectionmarks_test {

using tavtest::RGB;

namespace {

RGB rgbOf(const ZamColor* color)
{
    unsigned short r = 0, g = 0, b = 0;
    color->getRGB(r, g, b);
    return {r >> 8, g >> 8, b >> 8};
}

// What differs from a handle of the marks whose top left pixel is at
// (x, y) among the pixels read from there: its edge in the edge colour,
// its inside in the fill colour, the pixels just beside it in neither.
// Empty when the handle is there as asked.
std::string handleAt(const std::function<RGB(int, int)>& pixel, int x, int y,
                     const TavSelectionMarks& marks, RGB fill, RGB edge)
{
    std::ostringstream wrong;
    for (int j = -1; j <= marks.size; j++)
        for (int i = -1; i <= marks.size; i++) {
            RGB seen = pixel(x + i, y + j);
            bool outside = i < 0 || j < 0 || i == marks.size || j == marks.size;
            bool onEdge = i < marks.edge || j < marks.edge || i >= marks.size - marks.edge ||
                          j >= marks.size - marks.edge;
            bool right = outside ? !(seen == fill)
                                 : seen == (onEdge ? edge : fill);
            if (!right)
                wrong << " (" << i << "," << j << ")=" << seen;
        }
    return wrong.str();
}

TavRGB grey(unsigned, unsigned)
{
    return TavRGB(0.8f, 0.8f, 0.8f);
}

} // namespace

// A button-like relief on a stage, plain and seen through a view zoomed
// twice: four handles against its corners while it is selected, none once
// it is not, none where it was once it moved.
TEST(SelectionMarks, AStagesSelectedActorHasHandlesOutsideItsCornersWhileSelected)
{
    ZAM_REQUIRE_DISPLAY();
    stagetest::Panel w(320, 260);
    ZamDisplay* display = w.director->display();
    const RGB fill = rgbOf(display->getDefaultForeground());
    const RGB edge = rgbOf(display->getDefaultBackground());
    const RGB background = w.pixel(2, 2);
    auto pixel = [&](int x, int y) { return w.pixel(x, y); };

    TavSelectProducer producer(w.stage, nullptr);
    producer.setSelectionMarks(2, 9);
    const Tav2dMatrix twice(2, 0, 0, 2, 0, 0);
    struct Case
    {
        const char* name;
        TavStageProducer* producer;
        const Tav2dMatrix* view;
        TavSelectionMarks marks;
    } cases[] = {{"no producer", nullptr, nullptr, TavSelectionMarks()},
                 {"the producer's marks", &producer, nullptr, TavSelectionMarks(2, 9)},
                 {"a zoomed view", nullptr, &twice, TavSelectionMarks()}};
    for (const Case& c : cases) {
        w.stage->setProducer(c.producer);
        w.stage->setTransformer(c.view);
        auto* box = new TavReliefRectangle(w.director, Tav2dRect(40, 30, 50, 30), 2);
        w.stage->append(box, 0);
        w.pump();
        const int k = c.view ? 2 : 1;
        const std::vector<RGB> before = w.pixels(0, 0, 320, 260);

        box->setSelected(1);
        w.pump();
        const int s = c.marks.size, left = 40 * k - s, right = 90 * k, top = 30 * k - s,
                  bottom = 60 * k;
        for (auto [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}})
            EXPECT_EQ(handleAt(pixel, x, y, c.marks, fill, edge), "")
                << c.name << " at " << x << "," << y;

        box->setSelected(0);
        w.pump();
        EXPECT_TRUE(w.pixels(0, 0, 320, 260) == before) << c.name << ": the marks are gone";

        box->setSelected(1);
        box->move2d(60, 70);
        w.pump();
        for (auto [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}})
            EXPECT_EQ(w.pixel(x + s / 2, y + s / 2), background)
                << c.name << ": a handle stayed behind at " << x << "," << y;
        EXPECT_EQ(handleAt(pixel, 60 * k - s, 70 * k - s, c.marks, fill, edge), "") << c.name;
        w.stage->remove(box, 1);
        w.pump();
    }
    w.stage->setProducer(nullptr);
}

// A tile seen from above: a handle on each corner of its box, in the
// scene's foreground edged in its background, while it is selected, of the
// size the scene's producer asks for; the scene as before once it is not.
TEST(SelectionMarks, ATheatersSelectedActorHasHandlesOnItsBoxCornersWhileSelected)
{
    ZAM_REQUIRE_DISPLAY();
    tavtest::Stage stage;
    tavtest::lookDown(stage.scene);
    stage.scene->setForeground(stage.director->color("yellow", 0));
    auto* tile = new Tav3dShape(stage.director, nullptr, tavtest::flatGrid(2, 2, grey, false));
    tile->lightOn(0);
    tile->setCull(0);
    tile->scale(0.4f, 0.4f, 0.4f, 0);
    stage.theater->append(tile, 0);
    stage.scene->render();
    const std::vector<RGB> before = stage.snapshot();
    auto pixel = [&](int x, int y) { return stage.pixel(x, y); };
    const RGB yellow{255, 255, 0}, black{0, 0, 0};

    TavSelectProducer producer(stage.scene, nullptr);
    producer.setSelectionMarks(2, 9);
    struct Case
    {
        const char* name;
        TavProducer* producer;
        TavSelectionMarks marks;
    } cases[] = {{"no producer", nullptr, TavSelectionMarks()},
                 {"the producer's marks", &producer, TavSelectionMarks(2, 9)}};
    for (const Case& c : cases) {
        stage.theater->setProducer(c.producer);
        tile->setSelected(1);
        for (float x : {-0.4f, 0.4f})
            for (float z : {-0.4f, 0.4f}) {
                Tav2dPoint at = stage.project(Tav3dPoint(x, 0, z));
                EXPECT_EQ(handleAt(pixel, at.x - c.marks.size / 2, at.y - c.marks.size / 2,
                                   c.marks, yellow, black),
                          "")
                    << c.name << " at " << x << "," << z;
            }
        tile->setSelected(0);
        EXPECT_TRUE(stage.snapshot() == before) << c.name << ": the marks are gone";
        stage.theater->setProducer(nullptr);
    }
}

// What a panel file keeps is the panel, not the selection of the moment:
// a selected actor is saved unselected, and a file that says an actor is
// selected is read without it, so that a program reading the panel never
// shows marks.
TEST(SelectionMarks, APanelFileKeepsNoSelection)
{
    ZAM_REQUIRE_DISPLAY();
    stagetest::Panel w;
    stagetest::TempDir dir;
    auto* box = new TavReliefRectangle(w.director, Tav2dRect(10, 10, 40, 20), 2);
    box->setName("picked");
    w.stage->append(box, 0);
    box->setSelected(1);
    const std::string file = dir.file("picked.tav");
    ASSERT_TRUE(w.stage->save(file.c_str()));
    ASSERT_TRUE(box->isSelected()) << "saving leaves the selection alone";

    std::string text = stagetest::readAll(file);
    const std::regex record("Tav2dActor 10 10 40 20 ([0-9]+)");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(text, found, record)) << text;
    const unsigned flags = unsigned(std::stoul(found[1]));
    EXPECT_EQ(flags & TavSelected, 0u);

    stagetest::writeAll(file, std::regex_replace(text, record,
                                                 "Tav2dActor 10 10 40 20 " +
                                                     std::to_string(flags | TavSelected)));
    w.stage->empty(1);
    ASSERT_TRUE(w.stage->read(file.c_str(), -1));
    TavActor* back = w.stage->object("picked");
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->isSelected());
    EXPECT_EQ(w.stage->selection(0), nullptr);
}

} // namespace selectionmarks_test
