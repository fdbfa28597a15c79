// The producers of a buffer in a whole editor: the name the main window
// gives, the producer each kind of buffer makes for it, what the
// "producer" field shows, test mode, and actors made with the mouse.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"

#include <tav/actor2d.h>
#include <tav/actors3d.h>
#include <tav/scene.h>
#include <tav/theater.h>
#include <tav/topscene.h>

namespace producer_test {

using editortest::InProcess;

namespace {

// Looks the field up by name on the editor's own stage at each call, not on a buffer's stage, so
// one field serves whichever buffer is current.
const char* producerField(InProcess& e)
{
    return dynamic_cast<TavTextField*>(e.editor->stage->object("producer"))->getText();
}

// The producer that input reaches now, on the buffer's stage or scene.
const void* installed(EdtBuffer* buffer)
{
    // A scene's producer is kept by the theater under that scene, a stage's by the stage itself.
    // Both come back as a plain address, since the tests only compare it with null or with an
    // earlier result.
    if (buffer->is3d)
        return buffer->theater->getProducer(buffer->scene);
    return buffer->stage()->getProducer();
}

} // namespace

TEST(BufferProducers, EachNameGivesItsProducerInEachKindOfBuffer)
{
    stagetest::Trace trace;
    InProcess e;
    e.editor->create2dBuffer("panel");
    EdtBuffer* flat = e.editor->current;
    e.editor->create3dBuffer("scene", 0);
    EdtBuffer* deep = e.editor->current;
    ASSERT_TRUE(flat && deep && flat != deep);

    // The class name expected for each name in a buffer of either kind. Only MakeMenu differs: a
    // 3D buffer answers it with the select producer.
    struct Case
    {
        const char* name;
        const char* in2d;
        const char* in3d;
    } cases[] = {
        {"MakeLink", "TavMakeLinkProducer", "TavMakeLinkProducer"},
        {"MakePolyline", "TavMakePolylineProducer", "TavMakePolylineProducer"},
        {"MakeMenu", "TavMenuProducer", "TavSelectProducer"},
        {"MakeRectanglePolyline", "TavMakePolylineRectangleProducer",
         "TavMakePolylineRectangleProducer"},
        {"Make3dSplinePath", "TavMakeSplinePathProducer", "TavMakeSplinePathProducer"},
        {"Select", "TavSelectProducer", "TavSelectProducer"},
    };
    // Tabs follow the order of creation: 1 is the panel, 2 the scene. The scene is therefore still
    // current when the loop ends, and the test mode checks below rely on that.
    for (unsigned short tab : {1, 2}) {
        e.editor->currentBuffer(tab);
        EdtBuffer* buffer = e.editor->current;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (buffer->is3d ? " in 3D" : " in 2D"));
            e.editor->setProducer(c.name);
            const char* expected = buffer->is3d ? c.in3d : c.in2d;
            EXPECT_STREQ(buffer->producerName(), expected);
            EXPECT_STREQ(producerField(e), expected);
            ASSERT_NE(installed(buffer), nullptr);
        }
        // A name outside the table keeps the present producer.
        e.editor->setProducer("MakePolyline");
        const void* before = installed(buffer);
        // Forgets earlier bells, so that the count of one belongs to the refused name alone.
        trace.clear();
        e.editor->setProducer("MakeCircle");
        EXPECT_EQ(trace.count("bell 0"), 1);
        EXPECT_EQ(installed(buffer), before);
        EXPECT_STREQ(producerField(e), "TavMakePolylineProducer");
    }

    // In test mode the editor refuses; the buffer itself makes the
    // producer but leaves it off until test mode ends.
    e.editor->testMode(1);
    trace.clear();
    e.editor->setProducer("MakeLink");
    EXPECT_EQ(trace.count("bell 0"), 1);
    // The field shows "None" while the buffer still holds the MakePolyline producer set last in
    // the loop.
    EXPECT_STREQ(producerField(e), "None");
    EXPECT_STREQ(deep->producerName(), "TavMakePolylineProducer");
    deep->setProducer("MakeLink");
    EXPECT_EQ(installed(deep), nullptr);
    e.editor->testMode(0);
    // Leaving test mode installs the producer chosen meanwhile, not the one in use when it began.
    EXPECT_STREQ(producerField(e), "TavMakeLinkProducer");
    EXPECT_NE(installed(deep), nullptr);
}

TEST(BufferProducers, TheMouseMakesALineOnAStageAndARectangleInAScene)
{
    InProcess e;
    e.editor->create2dBuffer("panel");
    EdtBuffer* flat = e.editor->current;
    TavStage* stage = flat->stage();
    ASSERT_TRUE(e.waitFor([&] { return stage->isShown(); }));
    e.editor->setProducer("MakePolyline");
    for (auto [px, py] : {std::pair{20, 20}, {100, 30}, {60, 90}})
        e.screen().click(stage->xWindow(), px, py);
    // Button 3 ends the line without adding its own position: three points are expected, not four.
    e.screen().click(stage->xWindow(), 10, 10, 3);
    ASSERT_TRUE(e.waitFor([&] { return stage->selection(0) != nullptr; }));
    auto* line = dynamic_cast<Tav2dPolyline*>(stage->selection(0));
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->count(), 3u);
    EXPECT_EQ(line->point(2).x, 60);

    EdtBuffer* deep = e.drawn3dBuffer();
    ASSERT_TRUE(deep);
    // Turns a point of the plane z = 0 into window pixels through the scene's current matrix. The
    // cut to whole pixels is one reason the corner is compared with a tolerance below.
    auto at = [&](float x, float y) {
        Tav3dPoint q = deep->scene->currentMatrix()->apply(Tav3dPoint(x, y, 0));
        return std::pair{int(q.x), int(q.y)};
    };
    auto [fx, fy] = at(-0.3f, -0.3f);
    auto [tx, ty] = at(0.3f, 0.3f);
    TavActor* made = e.dragRectangle(deep, fx, fy, tx, ty);
    ASSERT_NE(made, nullptr);
    auto* box = dynamic_cast<Tav3dPolyline*>(made);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 5u);
    // Point 2 is the corner opposite the drag's start at (-0.3, -0.3), so both its coordinates lie
    // near 0.3.
    EXPECT_NEAR(box->point(2).x, 0.3f, 0.02f);
    EXPECT_NEAR(box->point(2).y, 0.3f, 0.02f);
}

}  // namespace producer_test
