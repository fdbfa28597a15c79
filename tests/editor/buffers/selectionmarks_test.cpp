// The buffers show what is selected, read back from their windows while
// real clicks, drags and keys work them: every command that selects,
// deselects, copies or removes leaves handles on exactly the actors that
// the next command would act on, and test mode leaves none.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"

#include <tav/actor2d.h>
#include <tav/scene.h>
#include <tav/theater.h>
#include <tav/topscene.h>

#include <zamkit/base/color.h>
#include <zamkit/base/display.h>

#include <X11/keysym.h>

#include <algorithm>
#include <functional>

namespace selectionmarks_test {

using editortest::InProcess;
using editortest::RGB;

namespace {

// A press, a move in steps and a release, and a wait past the double
// click so that the next press is one of its own.
void drag(InProcess& e, ::Window w, Tav2dPoint from, Tav2dPoint to)
{
    e.screen().pointerTo(w, from.x, from.y);
    e.pump();
    XTestFakeButtonEvent(e.x(), 1, True, CurrentTime);
    e.pump();
    for (int i = 1; i <= 8; i++) {
        e.screen().pointerTo(w, from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8);
        e.pump();
    }
    XTestFakeButtonEvent(e.x(), 1, False, CurrentTime);
    e.pump();
    usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
}

void click(InProcess& e, ::Window w, Tav2dPoint at)
{
    drag(e, w, at, at);
}

// A press of the button at from, what happens meanwhile while it is held
// (keys), then a move to the release at to, and a wait past the double
// click.
void interruptedDrag(InProcess& e, ::Window w, Tav2dPoint from, Tav2dPoint to, unsigned button,
                     const std::function<void()>& meanwhile)
{
    e.screen().pointerTo(w, from.x, from.y);
    e.pump();
    XTestFakeButtonEvent(e.x(), button, True, CurrentTime);
    e.pump();
    meanwhile();
    e.screen().pointerTo(w, to.x, to.y);
    e.pump();
    XTestFakeButtonEvent(e.x(), button, False, CurrentTime);
    e.pump();
    usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
}

RGB rgbOf(const ZamColor* color)
{
    unsigned short r = 0, g = 0, b = 0;
    color->getRGB(r, g, b);
    return {r >> 8, g >> 8, b >> 8};
}

// The middles of the handles of a stage's actor, which lie against the
// outside of its corners: the top two, then the bottom two.
std::vector<Tav2dPoint> handles(const Tav2dRect& r, int size)
{
    const int left = r.x - size + size / 2, right = r.x + r.width + size / 2;
    const int top = r.y - size + size / 2, bottom = r.y + r.height + size / 2;
    return {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
}

// A ball of the radius at the point of a 3D buffer.
Tav3dShape* ball(InProcess& e, EdtBuffer* b, const Tav3dPoint& at, float radius)
{
    auto* added = new Tav3dShape(e.director, nullptr, nullptr);
    auto* sphere = new TavSphere(radius, at, 10);
    sphere->make();
    added->setSeries(sphere);
    b->theater->append(added, 0);
    return added;
}

// The pixel of the scene's window where the world point shows.
Tav2dPoint pixelOf(const TavScene* scene, const Tav3dPoint& p)
{
    const Tav3dPoint at = scene->currentMatrix()->apply(p);
    return Tav2dPoint::truncated(at.x, at.y);
}

// A new 2D buffer's stage, once it shows; null when it does not by the
// deadline.
TavStage* shown2dBuffer(InProcess& e)
{
    e.editor->create2dBuffer("panel");
    TavStage* stage = e.editor->current->stage();
    return e.waitFor([&] { return stage->isShown(); }) ? stage : nullptr;
}

// A box on the stage that the select producer moves, and resizes when
// asked.
TavReliefRectangle* box(InProcess& e, TavStage* stage, const Tav2dRect& r, bool resizeable)
{
    auto* added = new TavReliefRectangle(e.director, r, 2);
    added->setFlag(TavMoveable, 1);
    added->setFlag(TavResizeable, resizeable);
    stage->append(added, 0);
    return added;
}

// The text of a field of the editor's info panel.
std::string info(InProcess& e, const char* field)
{
    auto* f = dynamic_cast<TavTextField*>(e.editor->stage->object(field));
    return f ? f->getText() : "(none)";
}

// Whether the actor's box, the info panel's x, y, w and h and the four
// handles of the actor all show the rectangle.
bool showsBox(InProcess& e, ::Window w, const Tav2dActor* actor, const Tav2dRect& r)
{
    const Tav2dRect box = actor->bbox2d();
    const std::string place = std::to_string(r.x) + " " + std::to_string(r.y) + " " +
                              std::to_string(r.width) + " " + std::to_string(r.height);
    if (place != std::to_string(box.x) + " " + std::to_string(box.y) + " " +
                     std::to_string(box.width) + " " + std::to_string(box.height) ||
        place != info(e, "x") + " " + info(e, "y") + " " + info(e, "w") + " " + info(e, "h"))
        return false;
    const RGB fill = rgbOf(e.director->display()->getDefaultForeground());
    for (Tav2dPoint p : handles(r, TavSelectionMarks().size))
        if (!(e.screen().pixel(w, p.x, p.y) == fill))
            return false;
    return true;
}

} // namespace

TEST(SelectionMarks, A2dBufferMarksWhatItsCommandsSelect)
{
    InProcess e;
    TavStage* stage = shown2dBuffer(e);
    ASSERT_NE(stage, nullptr);
    const ::Window w = stage->xWindow();
    const Tav2dRect places[] = {{40, 40, 60, 30}, {160, 40, 60, 30}};
    for (const Tav2dRect& r : places)
        box(e, stage, r, false);
    // Copies land 10 pixels right of and below what they copy, over its
    // lower handles: an actor counts as unmarked by its upper two.
    const Tav2dRect copies[] = {{50, 50, 60, 30}, {170, 50, 60, 30}};
    const RGB fill = rgbOf(e.director->display()->getDefaultForeground());
    const int size = TavSelectionMarks().size;
    auto marks = [&](const Tav2dRect& r, unsigned count) {
        std::vector<Tav2dPoint> at = handles(r, size);
        unsigned shown = 0;
        for (unsigned i = 0; i < count; i++)
            shown += e.screen().pixel(w, at[i].x, at[i].y) == fill;
        return shown;
    };
    auto marked = [&](const Tav2dRect& r) { return marks(r, 4) == 4; };
    auto unmarked = [&](const Tav2dRect& r) { return marks(r, 2) == 0; };

    struct Step
    {
        const char* name;
        std::function<void()> work;
        std::vector<Tav2dRect> marked, unmarked;
    } steps[] = {
        {"a click", [&] { click(e, w, {70, 55}); }, {places[0]}, {places[1]}},
        {"Ctrl+B", [&] { e.press(w, XK_b, true, 8, 8); }, {}, {places[0], places[1]}},
        {"a rectangle", [&] { drag(e, w, {20, 20}, {240, 90}); }, {places[0], places[1]}, {}},
        {"Ctrl+D", [&] { e.press(w, XK_d, true, 8, 8); }, {copies[0], copies[1]},
         {places[0], places[1]}},
        {"Delete", [&] { e.press(w, XK_Delete, false, 8, 8); }, {},
         {places[0], places[1], copies[0], copies[1]}},
        {"Ctrl+A", [&] { e.press(w, XK_a, true, 8, 8); }, {places[0], places[1]}, {}},
        {"test mode", [&] { e.editor->testMode(1); }, {}, {places[0], places[1]}},
        {"Ctrl+A again", [&] {
             e.editor->testMode(0);
             e.press(w, XK_a, true, 8, 8);
         },
         {places[0], places[1]}, {}},
        {"Ctrl+X", [&] { e.press(w, XK_x, true, 8, 8); }, {}, {places[0], places[1]}},
    };
    for (const Step& s : steps) {
        s.work();
        EXPECT_TRUE(e.waitFor([&] {
            return std::all_of(s.marked.begin(), s.marked.end(), marked) &&
                   std::all_of(s.unmarked.begin(), s.unmarked.end(), unmarked);
        })) << s.name;
    }
    EXPECT_EQ(stage->cardinal(), 0u);
}

// A handle of a selected actor is the user's to drag: of a resizeable one
// it resizes the actor, the opposite corner staying, and the info panel
// and the marks follow; from inside, the actor moves as ever.  An actor
// that is not resizeable keeps its size, and the drag from its handle
// draws the rectangle, which selects nothing there.
TEST(SelectionMarks, AHandleDragResizesAResizeableActorOfA2dBuffer)
{
    InProcess e;
    TavStage* stage = shown2dBuffer(e);
    ASSERT_NE(stage, nullptr);
    const ::Window w = stage->xWindow();
    TavReliefRectangle* resizeable = box(e, stage, {40, 40, 60, 30}, true);
    TavReliefRectangle* fixed = box(e, stage, {200, 40, 60, 30}, false);
    const int size = TavSelectionMarks().size;
    auto text = [&](const char* field) { return info(e, field); };
    auto shows = [&](const Tav2dRect& r) { return showsBox(e, w, resizeable, r); };

    click(e, w, {70, 55});
    ASSERT_TRUE(e.waitFor([&] { return shows({40, 40, 60, 30}); }));
    struct Step
    {
        const char* name;
        Tav2dPoint from, by;
        Tav2dRect box;
    } steps[] = {
        {"the bottom right handle", handles({40, 40, 60, 30}, size)[3], {40, 20}, {40, 40, 100, 50}},
        {"the top left handle", handles({40, 40, 100, 50}, size)[0], {-20, -10}, {20, 30, 120, 60}},
        {"the top right handle, past the left side", handles({20, 30, 120, 60}, size)[1],
         {-130, 0}, {10, 30, 10, 60}},
        {"the middle", {15, 60}, {30, 10}, {40, 40, 10, 60}},
    };
    for (const Step& s : steps) {
        drag(e, w, s.from, s.from + s.by);
        EXPECT_TRUE(e.waitFor([&] { return shows(s.box); }))
            << s.name << ": " << text("x") << " " << text("y") << " " << text("w") << " "
            << text("h");
        EXPECT_TRUE(resizeable->isSelected()) << s.name;
    }

    click(e, w, {230, 55});
    ASSERT_TRUE(e.waitFor([&] { return fixed->isSelected() && text("x") == "200"; }));
    drag(e, w, handles({200, 40, 60, 30}, size)[3], {300, 100});
    EXPECT_TRUE(e.waitFor([&] { return !fixed->isSelected(); })) << "a rectangle from the handle";
    const Tav2dRect box = fixed->bbox2d();
    EXPECT_EQ(box.x, 200);
    EXPECT_EQ(box.y, 40);
    EXPECT_EQ(box.width, 60);
    EXPECT_EQ(box.height, 30);
}

// Actors whose gadgets cover other than their box: a toggle, which keeps a
// height of its own in the GUI toolkit, and a field, whose title lies
// beside its gadget.  A drag of the bottom right handle by (60, 40)
// resizes each to the box drawn, the top left corner staying: the box,
// the info panel and the four handles follow it, where the toggle's top
// handles came 25 pixels down to the toggle drawn centred at its own
// height, and the field's left ones stood right of its title.  A toggle is
// drawn in its box as a toggle that high: its mark and label in the middle
// of it from the start, where it stood at the top until moved, and
// nothing of it outside the box, however low.
TEST(SelectionMarks, AHandleResizesTheBoxOfAnActorWhateverItsGadgetDraws)
{
    InProcess e;
    TavStage* stage = shown2dBuffer(e);
    ASSERT_NE(stage, nullptr);
    const ::Window w = stage->xWindow();
    const RGB background = e.screen().pixel(w, 300, 120);
    auto* toggle = new TavToggle(e.director, {40, 40, 110, 26}, "Toggle", 0);
    auto* field = new TavTextField(e.director, {40, 150, 140, 26}, "text");
    field->setTitle("Title");
    for (Tav2dActor* actor : {static_cast<Tav2dActor*>(toggle), static_cast<Tav2dActor*>(field)}) {
        actor->setFlag(TavMoveable, 1);
        actor->setFlag(TavResizeable, 1);
        stage->append(actor, 0);
    }
    // The first and last rows, between the two given, where the box's
    // columns show anything but the stage's background; -1 for none.
    auto ink = [&](const Tav2dRect& box, int from, int to) {
        const std::vector<RGB> rows = e.screen().pixels(w, box.x, from, box.width, to - from);
        int first = -1, last = -1;
        for (int y = 0; y < to - from; y++)
            for (int x = 0; x < box.width; x++)
                if (!(rows[std::size_t(y * box.width + x)] == background)) {
                    first = first < 0 ? from + y : first;
                    last = from + y;
                }
        return std::pair(first, last);
    };
    // The toggle's mark and label stand in the middle of its box, and
    // nothing of it lies within 12 pixels above or below.
    auto centred = [&](const Tav2dRect& box) {
        const auto [top, bottom] = ink(box, box.y - 12, box.y + box.height + 12);
        return top >= box.y && bottom < box.y + box.height &&
               std::abs(top + bottom + 1 - (2 * box.y + box.height)) <= 2;
    };
    EXPECT_TRUE(e.waitFor([&] { return centred({40, 40, 110, 26}); })) << "a new toggle";

    struct Step
    {
        const char* name;
        Tav2dActor* actor;
        Tav2dRect from;
        Tav2dPoint by;
    } steps[] = {
        {"a toggle", toggle, {40, 40, 110, 26}, {60, 40}},
        {"a toggle lower than its text", toggle, {40, 40, 170, 66}, {0, -58}},
        {"a field with a title", field, {40, 150, 140, 26}, {60, 40}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        click(e, w, {s.from.x + s.from.width / 2, s.from.y + s.from.height / 2});
        ASSERT_TRUE(e.waitFor([&] { return showsBox(e, w, s.actor, s.from); }));
        const Tav2dPoint corner = handles(s.from, TavSelectionMarks().size)[3];
        drag(e, w, corner, corner + s.by);
        const Tav2dRect to(s.from.x, s.from.y, s.from.width + s.by.x, s.from.height + s.by.y);
        EXPECT_TRUE(e.waitFor([&] { return showsBox(e, w, s.actor, to); }))
            << info(e, "x") << " " << info(e, "y") << " " << info(e, "w") << " "
            << info(e, "h");
        if (s.actor == toggle) {
            EXPECT_TRUE(e.waitFor([&] { return centred(to); }));
        }
    }
}

// Delete pressed while the button still drags the selected actor, by a
// handle or from inside: the actor goes, and the rest of the drag, which
// has nothing left to change, ends quietly.
TEST(SelectionMarks, AnActorDeletedWhileItIsDraggedIsLetGo)
{
    InProcess e;
    TavStage* stage = shown2dBuffer(e);
    ASSERT_NE(stage, nullptr);
    const ::Window w = stage->xWindow();
    const Tav2dRect place{40, 40, 60, 30};
    const Tav2dPoint byHandle = handles(place, TavSelectionMarks().size)[3];
    for (Tav2dPoint from : {byHandle, Tav2dPoint(70, 55)}) {
        TavReliefRectangle* dragged = box(e, stage, place, true);
        click(e, w, {70, 55});
        ASSERT_TRUE(e.waitFor([&] { return dragged->isSelected(); }));
        interruptedDrag(e, w, from, from + Tav2dPoint(20, 10), 1, [&] {
            e.press(w, XK_Delete, false, from.x + 10, from.y + 5);
            EXPECT_TRUE(e.waitFor([&] { return stage->cardinal() == 0; }));
        });
    }
}

TEST(SelectionMarks, A3dBufferMarksWhatItsCommandsSelect)
{
    InProcess e;
    EdtBuffer* b = e.drawn3dBuffer();
    ASSERT_TRUE(b);
    auto* scene = dynamic_cast<TavTopScene*>(b->scene);
    const ::Window w = scene->window();
    const Tav3dBox box = ball(e, b, Tav3dPoint(0, 0, 0), 0.3f)->bbox3d(1);
    const RGB yellow{255, 255, 0};
    // The pixels of the corners of the ball's box, yellow under a handle.
    auto corners = [&] {
        std::vector<Tav2dPoint> all;
        for (int c = 0; c < 8; c++)
            all.push_back(pixelOf(scene, Tav3dPoint(box.x + (c & 1 ? box.width : 0),
                                                    box.y + (c & 2 ? box.height : 0),
                                                    box.z + (c & 4 ? box.depth : 0))));
        return all;
    };
    auto handles = [&] {
        unsigned shown = 0;
        for (Tav2dPoint p : corners())
            shown += e.screen().pixel(w, p.x, p.y) == yellow;
        return shown;
    };
    const Tav2dPoint middle = pixelOf(scene, Tav3dPoint(0, 0, 0));

    struct Step
    {
        const char* name;
        std::function<void()> work;
        unsigned handles;
    } steps[] = {
        {"a click", [&] { click(e, w, middle); }, 8},
        {"Ctrl+B", [&] { e.press(w, XK_b, true, 8, 8); }, 0},
        {"Ctrl+A", [&] { e.press(w, XK_a, true, 8, 8); }, 8},
        {"test mode", [&] { e.editor->testMode(1); }, 0},
        {"Ctrl+A again", [&] {
             e.editor->testMode(0);
             e.press(w, XK_a, true, 8, 8);
         },
         8},
        {"Delete", [&] { e.press(w, XK_Delete, false, 8, 8); }, 0},
    };
    for (const Step& s : steps) {
        s.work();
        EXPECT_TRUE(e.waitFor([&] { return handles() == s.handles; }))
            << s.name << ": " << handles() << " handles";
        if (s.handles) {
            // Six pixels across, edged by one: yellow from two pixels
            // left of the corner to one right of it.
            Tav2dPoint p = corners()[0];
            EXPECT_EQ(e.screen().pixel(w, p.x - 2, p.y), yellow) << s.name;
            EXPECT_EQ(e.screen().pixel(w, p.x + 1, p.y), yellow) << s.name;
            EXPECT_FALSE(e.screen().pixel(w, p.x + 2, p.y) == yellow) << s.name;
        }
    }
    EXPECT_EQ(b->theater->count(), 0u);
}

// Keys that delete the selected actors of a 3D buffer while the button
// still moves or turns them: the actors go, the rest of the drag ends
// quietly, and the buffer goes on answering: the next actor is picked and
// moved by the next drag.
TEST(SelectionMarks, ActorsOfA3dBufferDeletedWhileTheyAreDraggedAreLetGo)
{
    InProcess e;
    EdtBuffer* b = e.drawn3dBuffer();
    ASSERT_TRUE(b);
    const TavScene* scene = b->scene;
    const ::Window w = dynamic_cast<const TavTopScene*>(scene)->window();
    const Tav3dPoint origin(0, 0, 0), aside(-0.6f, 0, 0);
    const Tav2dPoint middle = pixelOf(scene, origin);
    struct Case
    {
        const char* name;
        unsigned button;
        std::vector<std::pair<KeySym, bool>> keys;
    } cases[] = {
        {"a move, Delete", 1, {{XK_Delete, false}}},
        {"a move, Ctrl+X", 1, {{XK_x, true}}},
        {"a turn, Ctrl+A and Delete", 2, {{XK_a, true}, {XK_Delete, false}}},
    };
    for (const Case& c : cases) {
        Tav3dShape* dragged = ball(e, b, origin, 0.2f);
        ball(e, b, aside, 0.1f);
        click(e, w, middle);
        ASSERT_TRUE(e.waitFor([&] { return dragged->isSelected(); })) << c.name;
        interruptedDrag(e, w, middle, middle + Tav2dPoint(20, 10), c.button, [&] {
            for (const auto& [key, control] : c.keys)
                e.press(w, key, control, middle.x + 10, middle.y + 5);
            EXPECT_TRUE(e.waitFor([&] { return !b->theater->selection(0); })) << c.name;
        });
        b->theater->empty(1);
    }

    Tav3dShape* next = ball(e, b, origin, 0.2f);
    const float before = next->bbox3d(1).x;
    drag(e, w, middle, middle + Tav2dPoint(40, 0));
    EXPECT_TRUE(e.waitFor([&] { return next->isSelected() && next->bbox3d(1).x > before; }));
}

// A link drawn from an actor that Delete takes away before the release
// joins nothing, in either kind of buffer, and the buffer goes on
// answering.
TEST(SelectionMarks, ALinkDrawnFromAnActorDeletedMeanwhileJoinsNothing)
{
    InProcess e;
    TavStage* stage = shown2dBuffer(e);
    ASSERT_NE(stage, nullptr);
    const ::Window flat = stage->xWindow();
    box(e, stage, {40, 40, 60, 30}, false)->setName("from");
    TavActor* to = box(e, stage, {160, 40, 60, 30}, false);
    to->setName("to");
    click(e, flat, {70, 55});
    ASSERT_TRUE(e.waitFor([&] { return stage->selection(0) != nullptr; }));
    e.editor->setProducer("MakeLink");
    interruptedDrag(e, flat, {70, 55}, {190, 55}, 1, [&] {
        e.press(flat, XK_Delete, false, 80, 60);
        EXPECT_TRUE(e.waitFor([&] { return stage->cardinal() == 1; }));
    });
    e.press(flat, XK_a, true, 8, 8);
    EXPECT_TRUE(e.waitFor([&] { return to->isSelected(); }));
    EXPECT_EQ(stage->cardinal(), 1u) << "on a stage";

    EdtBuffer* b = e.drawn3dBuffer();
    ASSERT_TRUE(b);
    const ::Window deep = dynamic_cast<const TavTopScene*>(b->scene)->window();
    ball(e, b, Tav3dPoint(0, 0, 0), 0.2f);
    Tav3dShape* end = ball(e, b, Tav3dPoint(-0.6f, 0, 0), 0.15f);
    const Tav2dPoint middle = pixelOf(b->scene, Tav3dPoint(0, 0, 0));
    click(e, deep, middle);
    ASSERT_TRUE(e.waitFor([&] { return b->theater->selection(0) != nullptr; }));
    e.editor->setProducer("MakeLink");
    interruptedDrag(e, deep, middle, pixelOf(b->scene, Tav3dPoint(-0.6f, 0, 0)), 1, [&] {
        e.press(deep, XK_Delete, false, middle.x + 10, middle.y + 5);
        EXPECT_TRUE(e.waitFor([&] { return b->theater->count() == 1; }));
    });
    e.press(deep, XK_a, true, 8, 8);
    EXPECT_TRUE(e.waitFor([&] { return end->isSelected(); }));
    EXPECT_EQ(b->theater->count(), 1u) << "in a scene";
}

} // namespace selectionmarks_test
