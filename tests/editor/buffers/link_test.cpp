// Links made with MakeLink in the editor's buffers, worked with real input
// and read back from the windows: the line that shows while the pointer
// draws one, the two actors a link joins though they share a name (two
// drops of one tool), the line following an end the user drags, the box
// the info panel and the file show, the saved and reopened link, the
// stage's zoom and turn, the make-up the 2D palette gives it, and the link
// that goes with either of its ends through deletes, cuts, pastes and
// files.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"
#include "editor/inspectors/palettetool.h"
#include "editor/shell/toolwindows.h"

#include <tav/actor2d.h>
#include <tav/actors3d.h>
#include <tav/linkimage.h>
#include <tav/scene.h>
#include <tav/theater.h>
#include <tav/topscene.h>

#include <tuple>
#include <utility>

namespace link_test {

using editortest::InProcess;
using editortest::RGB;

namespace {

// The main window's File and Edit menus and their items.
enum : unsigned { FileMenu = 0, InsertItem = 0, EditMenu = 1, CutItem = 0, PasteItem = 2 };

// A drag in the window that runs the step given while the button is still
// held, then a wait past the double click, so that the next press is one
// of its own.
void drawLine(InProcess& e, ::Window w, Tav2dPoint from, Tav2dPoint to,
              const std::function<void()>& whileHeld)
{
    e.drag(w, from, w, to, whileHeld);
    usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
}

void drag(InProcess& e, ::Window w, Tav2dPoint from, Tav2dPoint to)
{
    drawLine(e, w, from, to, {});
}

// Whether a pixel of the square of 3 around the point is of the colour.
bool shows(InProcess& e, ::Window w, Tav2dPoint at, const RGB& colour)
{
    for (const RGB& p : e.screen().pixels(w, at.x - 1, at.y - 1, 3, 3))
        if (p == colour)
            return true;
    return false;
}

// Whether every pixel of the square of 3 around the point is of the
// colour.
bool only(InProcess& e, ::Window w, Tav2dPoint at, const RGB& colour)
{
    for (const RGB& p : e.screen().pixels(w, at.x - 1, at.y - 1, 3, 3))
        if (!(p == colour))
            return false;
    return true;
}

// The only actor of the class among the actors, or null.
template <class Actor>
Actor* onlyOne(TavActor** all, unsigned count)
{
    Actor* found = nullptr;
    for (unsigned i = 0; i < count; i++)
        if (auto* a = dynamic_cast<Actor*>(all[i]))
            found = found ? nullptr : a;
    delete[] all;
    return found;
}

template <class Actor>
Actor* onlyOne(TavStage* stage)
{
    unsigned count = 0;
    TavActor** all = stage->objects(count);
    return onlyOne<Actor>(all, count);
}

template <class Actor>
Actor* onlyOne(TavTheater* theater)
{
    unsigned count = 0;
    TavActor** all = theater->objects(count);
    return onlyOne<Actor>(all, count);
}

std::string field(InProcess& e, const char* name)
{
    auto* shown = dynamic_cast<TavTextField*>(e.editor->stage->object(name));
    return shown ? shown->getText() : "";
}

void copyFile(const std::string& from, const std::string& to)
{
    editortest::writeAll(to, editortest::readAll(from));
}

// Drops the 2D tool's button twice, its corner under each point, and
// answers the two drops in their order; nulls when they do not come.
std::pair<Tav2dActor*, Tav2dActor*> dropTwoButtons(InProcess& e, TavStage* stage, Tav2dPoint first,
                                                   Tav2dPoint second)
{
    TavStage* tool = e.editor->tool2d->stage;
    if (!tool->isShown())
        e.openAside(tool, &EdtEditor::twoDeeDoor);
    const Tav2dRect button = dynamic_cast<Tav2dActor*>(tool->object("button"))->bbox2d();
    const Tav2dPoint grip(button.x + 10, button.y + 10);
    const unsigned before = stage->cardinal();
    for (const Tav2dPoint& at : {first, second})
        e.drag(tool->xWindow(), grip, stage->xWindow(), at);
    if (!e.waitFor([&] { return stage->cardinal() == before + 2; }))
        return {nullptr, nullptr};
    unsigned count = 0;
    TavActor** all = stage->objects(count);
    auto drops = std::make_pair(dynamic_cast<Tav2dActor*>(all[count - 2]),
                                dynamic_cast<Tav2dActor*>(all[count - 1]));
    delete[] all;
    return drops;
}

// A ball named "ball" in the theater, its middle at the point.
Tav3dShape* ball(InProcess& e, TavTheater* theater, const Tav3dPoint& at)
{
    auto* sphere = new TavSphere(0.15f, Tav3dPoint(), 12);
    sphere->make();
    auto* shape = new Tav3dShape(e.director, nullptr, sphere);
    shape->setName("ball");
    shape->translate(at.x, at.y, at.z, 0);
    theater->append(shape, 0);
    return shape;
}

// The pixel where a point of the 3D buffer's theater shows in its scene.
Tav2dPoint pixelOfPoint(EdtBuffer* b, const Tav3dPoint& p)
{
    const Tav3dPoint at = b->scene->currentMatrix()->apply(p);
    return Tav2dPoint::truncated(at.x, at.y);
}

// Two buttons dropped with their corners at (20, 40) and (250, 150) of
// the stage and a link drawn from the first to the second, the producer
// back to Select; nulls when the buttons or the link do not come.  The
// link leaves the first at (106, 70) for the second at (274, 150).
std::pair<Tav2dActor*, Tav2dActor*> linkTwoButtons(InProcess& e, TavStage* stage)
{
    auto buttons = dropTwoButtons(e, stage, Tav2dPoint(20, 40), Tav2dPoint(250, 150));
    if (!buttons.first)
        return buttons;
    e.editor->setProducer("MakeLink");
    drag(e, stage->xWindow(), Tav2dPoint(30, 50), Tav2dPoint(260, 160));
    e.editor->setProducer("Select");
    if (!onlyOne<TavLinkImage>(stage))
        return {nullptr, nullptr};
    return buttons;
}

// Where linkTwoBalls puts its balls.
const Tav3dPoint leftBall(-0.5f, 0.2f, 0), rightBall(0.5f, -0.2f, 0);

// Two balls at leftBall and rightBall of the 3D buffer's theater and a
// link drawn from the first to the second, the producer back to Select;
// nulls when the link does not come.
std::pair<Tav3dShape*, Tav3dShape*> linkTwoBalls(InProcess& e, EdtBuffer* b)
{
    Tav3dShape* first = ball(e, b->theater, leftBall);
    Tav3dShape* second = ball(e, b->theater, rightBall);
    const Tav2dPoint a = pixelOfPoint(b, leftBall), c = pixelOfPoint(b, rightBall);
    e.editor->setProducer("MakeLink");
    drag(e, dynamic_cast<const TavTopScene*>(b->scene)->window(), Tav2dPoint(a.x, a.y + 8),
         Tav2dPoint(c.x, c.y + 8));
    e.editor->setProducer("Select");
    if (!onlyOne<Tav3dLine>(b->theater))
        return {nullptr, nullptr};
    return {first, second};
}

// The middle of the actor's placed box.
Tav3dPoint middleOf(const TavActor* actor)
{
    const Tav3dBox box = actor->bbox3d(1);
    return Tav3dPoint(box.x + box.width / 2, box.y + box.height / 2, box.z + box.depth / 2);
}

// Checks that the actors from the first-th on are the copy of a link and
// the copies of its two ends, which it joins in place of theirs.
template <class Link, class View>
void expectJoinsTheCopies(View* view, unsigned first, const TavActor* from, const TavActor* to)
{
    unsigned count = 0;
    TavActor** all = view->objects(count);
    Link* link = nullptr;
    std::vector<const TavActor*> ends;
    for (unsigned i = first; i < count; i++)
        if (auto* l = dynamic_cast<Link*>(all[i]))
            link = l;
        else
            ends.push_back(all[i]);
    delete[] all;
    ASSERT_NE(link, nullptr) << "no link was copied";
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_FALSE(link->joins(from) || link->joins(to)) << "the copy joins the originals";
    EXPECT_TRUE(link->joins(ends[0]) && link->joins(ends[1])) << "the copy joins no copy";
}

// The pixel where a point of the stage shows in its window.
Tav2dPoint onWindow(TavStage* stage, Tav2dPoint p)
{
    const Tav2dMatrix* view = stage->getTransformer();
    return view ? view->apply(p) : p;
}

// A panel whose link names its ends only, as panels written by hand do:
// the buttons "a" at (20, 40) and "b" at (250, 150), and the link between.
const char* const linkOfNames = R"(TAV 2
stage 18 40 552 310
makeups 0
actors 3
actor "TavButton"
TavActor "a" "" "" 0 1 1 1 0 0 1 0 -1
Tav2dActor 20 40 110 30 61 "" ""
TavReliefRectangle 0 0
TavReliefLabel "A" 1 "" 2 4 0 0
TavButton
end
actor "TavButton"
TavActor "b" "" "" 0 1 1 1 0 0 1 0 -1
Tav2dActor 250 150 110 30 61 "" ""
TavReliefRectangle 0 0
TavReliefLabel "B" 1 "" 2 4 0 0
TavButton
end
actor "TavLinkImage"
TavActor "" "" "" 0 1 1 1 0 0 1 0 -1
Tav2dActor 0 0 0 0 29 "" ""
TavLinkImage "a" "b" 0
end
)";

Tav2dPoint centreOf(const TavActor* actor)
{
    const Tav2dRect r = dynamic_cast<const Tav2dActor*>(actor)->bbox2d();
    return Tav2dPoint(r.x + r.width / 2, r.y + r.height / 2);
}

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        n++;
    return n;
}

} // namespace

// Two drops of the 2D tool's button share its name.  A link drawn from one
// to the other shows its line from the press to the pointer while drawn,
// and joins those two: dragged away, the second takes the line along and
// no copy of it stays; the info panel shows the link's box where it runs
// now; saved and opened again, the link joins the same two.
TEST(BufferLinks, InA2dBufferALinkJoinsTwoDropsOfOneToolThroughMovesAndFiles)
{
    InProcess e;
    editortest::TempDir dir;
    const std::string file = dir.file("links.tav"), again = dir.file("again.tav");
    e.editor->create2dBuffer(file.c_str());
    TavStage* stage = e.editor->current->stage();
    ASSERT_TRUE(e.waitFor([&] { return stage->isShown(); }));
    const ::Window w = stage->xWindow();
    // Each drop lands with its corner under the pointer.
    Tav2dActor *first, *second;
    std::tie(first, second) = dropTwoButtons(e, stage, Tav2dPoint(20, 40), Tav2dPoint(250, 150));
    ASSERT_TRUE(first && second);
    ASSERT_STREQ(first->getName(), second->getName());
    ASSERT_EQ(second->bbox2d().x, 250);
    ASSERT_EQ(second->bbox2d().width, 110);
    ASSERT_EQ(second->bbox2d().height, 30);
    const RGB background = e.screen().pixel(w, 200, 20);

    e.editor->setProducer("MakeLink");
    drawLine(e, w, Tav2dPoint(30, 50), Tav2dPoint(260, 160), [&] {
        // Half way from the press to the pointer.
        EXPECT_FALSE(only(e, w, Tav2dPoint(145, 105), background))
            << "no line shows while the pointer draws it";
    });
    EXPECT_TRUE(only(e, w, Tav2dPoint(145, 105), background)) << "the line drawn stays";
    auto* link = onlyOne<TavLinkImage>(stage);
    ASSERT_NE(link, nullptr);
    Tav2dPoint from, to;
    ASSERT_TRUE(link->ends(from, to));
    // From the first's bottom at (106, 70) to the second's top at (274, 150).
    EXPECT_EQ(from.y, 70);
    EXPECT_EQ(to.y, 150) << "the link joins the first drop to itself";
    EXPECT_FALSE(only(e, w, Tav2dPoint(145, 89), background));

    e.editor->setProducer("Select");
    drag(e, w, Tav2dPoint(300, 165), Tav2dPoint(300, 205));
    ASSERT_TRUE(e.waitFor([&] { return second->bbox2d().y == 190; }));
    // From (98, 70) to (282, 190) now.
    EXPECT_TRUE(only(e, w, Tav2dPoint(145, 89), background)) << "a copy of the line stays";
    EXPECT_FALSE(only(e, w, Tav2dPoint(145, 101), background));
    e.screen().click(w, 190, 130);
    ASSERT_TRUE(e.waitFor([&] { return e.editor->selection == link; }));
    const Tav2dRect box = link->bbox2d();
    EXPECT_LE(box.y, 70);
    EXPECT_GE(box.y + box.height, 190) << "the link's box stayed where the line ran";
    EXPECT_TRUE(e.waitFor([&] {
        return field(e, "x") == std::to_string(box.x) && field(e, "y") == std::to_string(box.y) &&
               field(e, "w") == std::to_string(box.width) &&
               field(e, "h") == std::to_string(box.height);
    })) << field(e, "y") << " " << field(e, "h");

    e.editor->save();
    copyFile(file, again);
    {
        auto opener = e.answer("File", again.c_str(), InProcess::fileField);
        e.editor->read2dFile();
    }
    TavStage* reopened = e.editor->current->stage();
    ASSERT_NE(reopened, stage);
    ASSERT_TRUE(e.waitFor([&] { return reopened->isShown(); }));
    auto* read = onlyOne<TavLinkImage>(reopened);
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->ends(from, to));
    EXPECT_EQ(from.y, 70);
    EXPECT_EQ(to.y, 190) << "the reopened link joins the first drop to itself";
    const Tav2dRect readBox = read->bbox2d();
    EXPECT_EQ(readBox.y, box.y);
    EXPECT_EQ(readBox.height, box.height);
    EXPECT_FALSE(only(e, reopened->xWindow(), Tav2dPoint(145, 101), background));
}

// A link goes with either of its ends.  Cut with the second button (Ctrl+X),
// it comes back with the button pasted (Ctrl+V), joining it to the first,
// and the button lands under the pointer though the link reaches beyond
// it; pasted into another buffer (Edit > Paste), where the first is not,
// the button comes alone.  Deleted with the first, it leaves nothing in
// the buffer or the file.
TEST(BufferLinks, InA2dBufferALinkGoesWithEitherOfItsEnds)
{
    InProcess e;
    editortest::TempDir dir;
    const std::string file = dir.file("ends.tav");
    e.editor->create2dBuffer(file.c_str());
    TavStage* stage = e.editor->current->stage();
    ASSERT_TRUE(e.waitFor([&] { return stage->isShown(); }));
    const ::Window w = stage->xWindow();
    Tav2dActor *first, *second;
    std::tie(first, second) = linkTwoButtons(e, stage);
    ASSERT_TRUE(first && second);
    const RGB background = e.screen().pixel(w, 200, 20);
    const Tav2dPoint onLine(190, 110);
    ASSERT_FALSE(only(e, w, onLine, background));

    e.screen().click(w, 305, 165);
    ASSERT_TRUE(e.waitFor([&] { return e.editor->selection == second; }));
    e.press(w, XK_x, true, 305, 165);
    EXPECT_TRUE(e.waitFor([&] { return stage->cardinal() == 1; })) << "the cut left the link";
    EXPECT_EQ(onlyOne<TavLinkImage>(stage), nullptr);
    EXPECT_TRUE(only(e, w, onLine, background));

    e.press(w, XK_v, true, 250, 150);
    ASSERT_TRUE(e.waitFor([&] { return stage->cardinal() == 3; })) << "the link was not pasted";
    auto* pasted = onlyOne<TavLinkImage>(stage);
    ASSERT_NE(pasted, nullptr);
    unsigned count = 0;
    TavActor** all = stage->objects(count);
    const Tav2dRect button = dynamic_cast<Tav2dActor*>(all[1])->bbox2d();
    delete[] all;
    EXPECT_EQ(button.x, 250);
    EXPECT_EQ(button.y, 150);
    Tav2dPoint from, to;
    ASSERT_TRUE(pasted->ends(from, to));
    EXPECT_EQ(from.y, 70);
    EXPECT_EQ(to.y, 150);
    EXPECT_TRUE(e.waitFor([&] { return !only(e, w, onLine, background); }));

    e.screen().click(w, 75, 55);
    ASSERT_TRUE(e.waitFor([&] { return e.editor->selection == first; }));
    e.press(w, XK_Delete, false, 75, 55);
    EXPECT_TRUE(e.waitFor([&] { return stage->cardinal() == 1; })) << "the delete left the link";
    EXPECT_EQ(onlyOne<TavLinkImage>(stage), nullptr);
    e.editor->save();
    const std::string saved = editortest::readAll(file);
    EXPECT_NE(saved.find("Tav2dActor"), std::string::npos);
    EXPECT_EQ(saved.find("TavLinkImage"), std::string::npos) << saved;

    e.editor->create2dBuffer("other");
    TavStage* other = e.editor->current->stage();
    ASSERT_TRUE(e.waitFor([&] { return other->isShown(); }));
    e.choose(EditMenu, PasteItem);
    EXPECT_TRUE(e.waitFor([&] { return other->cardinal() >= 1; }));
    EXPECT_EQ(other->cardinal(), 1u) << "a link came without its end";
    EXPECT_EQ(onlyOne<TavLinkImage>(other), nullptr);
}

// A panel saved while links outlived their ends holds a link whose lost
// end has neither a name nor a number.  Opened, it comes without that
// link, which could never show, and with the link whose ends it finds by
// their names, as files written before links kept their actors do.
TEST(BufferLinks, APanelOpensWithoutTheLinkThatLostAnEnd)
{
    InProcess e;
    editortest::TempDir dir;
    const std::string file = dir.file("lost.tav");
    // The first link lost its second end; the second joins by names.
    editortest::writeAll(file, R"(TAV 2
stage 18 40 552 310
makeups 0
actors 4
actor "TavButton"
TavActor "button" "" "" 0 1 1 1 0 0 1 0 -1
Tav2dActor 20 40 110 30 61 "" ""
TavReliefRectangle 0 0
TavReliefLabel "Button" 1 "" 2 4 0 0
TavButton
end
actor "TavButton"
TavActor "other" "" "" 0 1 1 1 0 0 1 0 -1
Tav2dActor 250 150 110 30 61 "" ""
TavReliefRectangle 0 0
TavReliefLabel "Button" 1 "" 2 4 0 0
TavButton
end
actor "TavLinkImage"
TavActor "" "" "" 0 1 1 1 0 0 1 0 -1
Tav2dActor 0 0 0 0 29 "" ""
TavLinkImage "button" "" 1 joins 0 -1
end
actor "TavLinkImage"
TavActor "" "" "" 0 1 1 1 0 0 1 0 -1
Tav2dActor 0 0 0 0 29 "" ""
TavLinkImage "button" "other" 0
end
)");
    {
        auto opener = e.answer("File", file.c_str(), InProcess::fileField);
        e.editor->read2dFile();
    }
    TavStage* stage = e.editor->current ? e.editor->current->stage() : nullptr;
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(e.waitFor([&] { return stage->isShown(); }));
    EXPECT_EQ(stage->cardinal(), 3u);
    auto* named = onlyOne<TavLinkImage>(stage);
    ASSERT_NE(named, nullptr) << "a link lost its end, or one joining two names was dropped";
    Tav2dPoint from, to;
    EXPECT_TRUE(named->ends(from, to));
}

// A link whose file names its ends only, copied with them (Ctrl+A, then
// Ctrl+C and Ctrl+V elsewhere, or Ctrl+D, or File > Insert of its file),
// joins their copies: its line runs between them, and the file saved
// gives each link two actors of its own.
TEST(BufferLinks, ALinkWhoseFileNamesItsEndsJoinsTheirCopies)
{
    enum Copy { Paste, Duplicate, Insert };
    InProcess e;
    editortest::TempDir dir;
    for (Copy way : {Paste, Duplicate, Insert}) {
        SCOPED_TRACE(way == Paste ? "pasted" : way == Duplicate ? "duplicated" : "inserted");
        const std::string file = dir.file(("named" + std::to_string(int(way)) + ".tav").c_str());
        editortest::writeAll(file, linkOfNames);
        {
            auto opener = e.answer("File", file.c_str(), InProcess::fileField);
            e.editor->read2dFile();
        }
        TavStage* stage = e.editor->current->stage();
        ASSERT_TRUE(e.waitFor([&] { return stage->isShown() && stage->cardinal() == 3; }));
        const ::Window w = stage->xWindow();
        const TavActor* a = stage->object("a");
        const TavActor* b = stage->object("b");
        const RGB background = e.screen().pixel(w, 200, 20);

        e.press(w, XK_a, true, 200, 20);
        switch (way) {
        case Paste:
            e.press(w, XK_c, true, 200, 20);
            e.press(w, XK_v, true, 40, 200);
            break;
        case Duplicate:
            e.press(w, XK_d, true, 200, 20);
            break;
        case Insert: {
            auto chooser = e.answer("File", file.c_str(), InProcess::fileField);
            e.choose(FileMenu, InsertItem);
        } break;
        }
        ASSERT_TRUE(e.waitFor([&] { return stage->cardinal() == 6; })) << "nothing was copied";
        expectJoinsTheCopies<TavLinkImage>(stage, 3, a, b);
        if (way != Insert) {
            unsigned count = 0;
            TavActor** all = stage->objects(count);
            const Tav2dPoint from = centreOf(all[3]), to = centreOf(all[4]);
            delete[] all;
            const Tav2dPoint middle((from.x + to.x) / 2, (from.y + to.y) / 2);
            EXPECT_TRUE(e.waitFor([&] { return !only(e, w, middle, background); }))
                << "no line runs between the copies";
        }

        e.editor->save();
        const std::string saved = editortest::readAll(file);
        EXPECT_EQ(occurrences(saved, "joins 0 1\n"), 1u) << saved;
        EXPECT_EQ(occurrences(saved, "joins 3 4\n"), 1u) << saved;
    }
}

// A link copied without its ends would lie unseen along the one it was
// copied from, in a 2D buffer (Ctrl+D, Ctrl+C and Ctrl+V, Edit > Paste)
// and in a 3D one (Ctrl+D, Ctrl+C and Ctrl+V): none comes, and the link
// stays selected.  A link cut alone comes back between its ends.
TEST(BufferLinks, ALinkCopiedWithoutItsEndsAddsNothingAndOneCutPastesBack)
{
    InProcess e;
    e.editor->create2dBuffer("alone");
    TavStage* stage = e.editor->current->stage();
    ASSERT_TRUE(e.waitFor([&] { return stage->isShown(); }));
    const ::Window w = stage->xWindow();
    Tav2dActor *first, *second;
    std::tie(first, second) = linkTwoButtons(e, stage);
    ASSERT_TRUE(first && second);
    auto* link = onlyOne<TavLinkImage>(stage);
    e.screen().click(w, 190, 110);
    ASSERT_TRUE(e.waitFor([&] { return e.editor->selection == link; }));

    e.press(w, XK_d, true, 190, 110);
    EXPECT_EQ(stage->cardinal(), 3u) << "Ctrl+D copied the link alone";
    EXPECT_TRUE(link->isSelected());
    e.press(w, XK_c, true, 190, 110);
    e.press(w, XK_v, true, 60, 250);
    EXPECT_EQ(stage->cardinal(), 3u) << "Ctrl+V pasted the link alone";
    e.choose(EditMenu, PasteItem);
    EXPECT_EQ(stage->cardinal(), 3u) << "Edit > Paste pasted the link alone";
    e.screen().click(w, 190, 110);
    ASSERT_TRUE(e.waitFor([&] { return e.editor->selection == link; }));
    e.press(w, XK_x, true, 190, 110);
    ASSERT_EQ(stage->cardinal(), 2u) << "Ctrl+X left the link";
    e.press(w, XK_v, true, 60, 250);
    auto* back = onlyOne<TavLinkImage>(stage);
    ASSERT_NE(back, nullptr) << "the cut link did not paste back";
    EXPECT_TRUE(back->joins(first) && back->joins(second));

    EdtBuffer* b = e.drawn3dBuffer();
    ASSERT_TRUE(b);
    const ::Window scene = dynamic_cast<const TavTopScene*>(b->scene)->window();
    Tav3dShape *ballA, *ballB;
    std::tie(ballA, ballB) = linkTwoBalls(e, b);
    ASSERT_TRUE(ballA && ballB);
    auto* line = onlyOne<Tav3dLine>(b->theater);
    const unsigned before = b->theater->cardinal();
    const Tav2dPoint a = pixelOfPoint(b, leftBall), c = pixelOfPoint(b, rightBall);
    const Tav2dPoint middle((a.x + c.x) / 2, (a.y + c.y) / 2);
    e.screen().click(scene, middle.x, middle.y);
    ASSERT_TRUE(e.waitFor([&] { return e.editor->selection == line; }));

    e.press(scene, XK_d, true, middle.x, middle.y);
    EXPECT_EQ(b->theater->cardinal(), before) << "Ctrl+D copied the link alone";
    EXPECT_TRUE(line->isSelected());
    e.press(scene, XK_c, true, middle.x, middle.y);
    e.press(scene, XK_v, true, middle.x, middle.y);
    EXPECT_EQ(b->theater->cardinal(), before) << "Ctrl+V pasted the link alone";
}

// The link is drawn through the stage's zoom (Ctrl+Z) and turn (Ctrl+R),
// as its ends are, and in the width and colour the 2D palette gives it.
TEST(BufferLinks, InA2dBufferALinkFollowsTheViewAndTakesItsMakeUp)
{
    InProcess e;
    e.editor->create2dBuffer("panel");
    EdtBuffer* b = e.editor->current;
    TavStage* stage = b->stage();
    ASSERT_TRUE(e.waitFor([&] { return stage->isShown(); }));
    const ::Window w = stage->xWindow();
    // Across the middle of the stage, which the zoom keeps in place.
    const Tav2dRect shown = stage->bboxVisible();
    const Tav2dPoint middle(shown.x + shown.width / 2, shown.y + shown.height / 2);
    for (int x : {middle.x - 180, middle.x + 120}) {
        auto* box = new TavReliefRectangle(e.director, Tav2dRect(x, middle.y - 15, 60, 30), 2);
        box->setName(x < middle.x ? "left" : "right");
        box->setFlag(TavMoveable, 1);
        stage->append(box, 0);
    }
    const RGB background = e.screen().pixel(w, middle.x, 20);
    e.editor->setProducer("MakeLink");
    drag(e, w, Tav2dPoint(middle.x - 150, middle.y), Tav2dPoint(middle.x + 150, middle.y));
    auto* link = onlyOne<TavLinkImage>(stage);
    ASSERT_NE(link, nullptr);
    // From 120 to the left of the middle to 120 to its right.
    ASSERT_FALSE(only(e, w, Tav2dPoint(middle.x + 40, middle.y), background));

    b->switchAccelerators(1);
    e.press(w, XK_z, true, middle.x, middle.y + 60);
    ASSERT_NE(stage->getTransformer(), nullptr);
    const Tav2dPoint aside(middle.x + 40, middle.y);
    EXPECT_FALSE(only(e, w, onWindow(stage, aside), background)) << "zoomed";
    e.press(w, XK_r, true, middle.x, middle.y + 60);
    EXPECT_FALSE(only(e, w, onWindow(stage, aside), background)) << "zoomed and turned";
    e.press(w, XK_o, true, middle.x, middle.y + 60);
    ASSERT_EQ(stage->getTransformer(), nullptr);

    // The link made is the selection the palette works on.
    ASSERT_TRUE(e.waitFor([&] { return e.editor->selection == link; }));
    e.editor->showMakeUpEditor(1);
    Edt2dPaletteTool* palette = e.editor->palette2d;
    auto* width = dynamic_cast<TavTextField*>(palette->window->object("linewidth"));
    auto* colours = dynamic_cast<TavStringList*>(palette->window->object("colorlist"));
    ASSERT_TRUE(width && colours);
    width->setText("10");
    width->worked();
    for (unsigned i = 0; i < colours->count(); i++)
        if (std::string(colours->getLabel(i)) == "red")
            colours->setSelectedItem(long(i), 1);
    dynamic_cast<Tav2dActor*>(palette->window->object("apply"))->worked();
    // The palette came up at the pointer, over the link.
    e.editor->showMakeUpEditor(0);
    const RGB red{255, 0, 0};
    EXPECT_TRUE(e.waitFor([&] {
        return only(e, w, Tav2dPoint(aside.x, aside.y - 3), red) &&
               only(e, w, Tav2dPoint(aside.x, aside.y + 3), red);
    })) << "a red line 10 pixels wide";
    EXPECT_TRUE(only(e, w, Tav2dPoint(aside.x, aside.y + 8), background));
}

// In a 3D buffer the line being drawn shows from the press to the pointer,
// and the link joins the middles of the two balls of one name it was drawn
// between: it follows the ball the user drags, and once saved and opened
// again it still follows its ends.
TEST(BufferLinks, InA3dBufferALinkFollowsTheBallsItJoinsThroughFiles)
{
    InProcess e;
    editortest::TempDir dir;
    const std::string file = dir.file("links3d.tav"), again = dir.file("again3d.tav");
    EdtBuffer* b = e.drawn3dBuffer(file.c_str());
    ASSERT_TRUE(b);
    const ::Window w = dynamic_cast<const TavTopScene*>(b->scene)->window();
    ball(e, b->theater, Tav3dPoint(-0.5f, 0.2f, 0));
    Tav3dShape* second = ball(e, b->theater, Tav3dPoint(0.5f, -0.2f, 0));
    auto pixelOf = [&](const Tav3dPoint& p) { return pixelOfPoint(b, p); };
    const RGB yellow{255, 255, 0};
    const Tav2dPoint a = pixelOf(Tav3dPoint(-0.5f, 0.2f, 0));
    const Tav2dPoint c = pixelOf(Tav3dPoint(0.5f, -0.2f, 0));
    const Tav2dPoint middle((a.x + c.x) / 2, (a.y + c.y) / 2);

    e.editor->setProducer("MakeLink");
    // Drawn 8 pixels below the middles.
    drawLine(e, w, Tav2dPoint(a.x, a.y + 8), Tav2dPoint(c.x, c.y + 8), [&] {
        EXPECT_TRUE(shows(e, w, Tav2dPoint(middle.x, middle.y + 8), yellow))
            << "no line shows while the pointer draws it";
    });
    EXPECT_FALSE(shows(e, w, Tav2dPoint(middle.x, middle.y + 8), yellow)) << "the line stays";
    auto* line = onlyOne<Tav3dLine>(b->theater);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(shows(e, w, middle, yellow));

    e.editor->setProducer("Select");
    const Tav2dPoint lower = pixelOf(Tav3dPoint(0.5f, -0.6f, 0));
    drag(e, w, c, lower);
    ASSERT_TRUE(e.waitFor([&] { return second->bbox3d(1).y < -0.5f; }));
    const Tav3dBox moved = second->bbox3d(1);
    ASSERT_EQ(line->count(), 2u);
    EXPECT_NEAR(line->point(1).x, moved.x + moved.width / 2, 0.001f);
    EXPECT_NEAR(line->point(1).y, moved.y + moved.height / 2, 0.001f);
    EXPECT_FALSE(shows(e, w, middle, yellow)) << "the line stays where it ran";
    const Tav2dPoint now((a.x + lower.x) / 2, (a.y + lower.y) / 2);
    EXPECT_TRUE(shows(e, w, now, yellow));

    {
        auto saver = e.answer("File", file.c_str(), InProcess::fileField);
        e.editor->saveAs();
    }
    copyFile(file, again);
    EdtBuffer* reopened = e.drawn3dBuffer(again.c_str());
    ASSERT_TRUE(reopened);
    auto* read = onlyOne<Tav3dLine>(reopened->theater);
    ASSERT_NE(read, nullptr);
    EXPECT_NEAR(read->point(1).y, moved.y + moved.height / 2, 0.001f);
    unsigned count = 0;
    TavActor** all = reopened->theater->objects(count);
    ASSERT_EQ(count, 3u);
    // The balls come back in their order, the second after the first.
    all[1]->translate(0, 0.8f, 0, 1);
    delete[] all;
    EXPECT_NEAR(read->point(1).y, moved.y + moved.height / 2 + 0.8f, 0.001f);
}

// In a 3D buffer too a link goes with either ball it joins: cut with the
// second (Edit > Cut), it comes back with the ball pasted at the origin
// (Edit > Paste), joining it to the first; pasted into another buffer
// (Ctrl+V), the ball comes alone; deleted with the first, it leaves the
// pasted ball alone.
TEST(BufferLinks, InA3dBufferALinkGoesWithEitherOfItsBalls)
{
    InProcess e;
    EdtBuffer* b = e.drawn3dBuffer();
    ASSERT_TRUE(b);
    const ::Window w = dynamic_cast<const TavTopScene*>(b->scene)->window();
    Tav3dShape *first, *second;
    std::tie(first, second) = linkTwoBalls(e, b);
    ASSERT_TRUE(first && second);
    const Tav2dPoint a = pixelOfPoint(b, leftBall), c = pixelOfPoint(b, rightBall);
    const unsigned all = b->theater->cardinal();
    const RGB yellow{255, 255, 0};

    e.screen().click(w, c.x, c.y);
    ASSERT_TRUE(e.waitFor([&] { return e.editor->selection == second; }));
    e.choose(EditMenu, CutItem);
    EXPECT_TRUE(e.waitFor([&] { return b->theater->cardinal() == all - 2; }))
        << "the cut left the link";
    EXPECT_EQ(onlyOne<Tav3dLine>(b->theater), nullptr);

    e.choose(EditMenu, PasteItem);
    ASSERT_TRUE(e.waitFor([&] { return b->theater->cardinal() == all; }))
        << "the link was not pasted";
    auto* line = onlyOne<Tav3dLine>(b->theater);
    ASSERT_NE(line, nullptr);
    unsigned count = 0;
    TavActor** actors = b->theater->objects(count);
    const TavActor* pasted = actors[count - 2];
    delete[] actors;
    const Tav3dPoint placed = middleOf(pasted);
    EXPECT_NEAR(placed.x, 0, 0.001f);
    EXPECT_NEAR(placed.y, 0, 0.001f);
    // From the first's middle to the pasted one's.
    const Tav3dBox run = line->bbox3d(1);
    EXPECT_NEAR(run.x, leftBall.x, 0.001f);
    EXPECT_NEAR(run.x + run.width, 0, 0.001f) << "the link does not join the ball pasted";
    const Tav2dPoint origin = pixelOfPoint(b, Tav3dPoint(0, 0, 0));
    EXPECT_TRUE(e.waitFor([&] {
        return shows(e, w, Tav2dPoint((a.x + origin.x) / 2, (a.y + origin.y) / 2), yellow);
    }));

    e.screen().click(w, a.x, a.y);
    ASSERT_TRUE(e.waitFor([&] { return e.editor->selection == first; }));
    e.press(w, XK_Delete, false, a.x, a.y);
    EXPECT_TRUE(e.waitFor([&] { return b->theater->cardinal() == all - 2; }))
        << "the delete left the link";
    EXPECT_EQ(onlyOne<Tav3dLine>(b->theater), nullptr);

    EdtBuffer* other = e.drawn3dBuffer();
    ASSERT_TRUE(other);
    const unsigned before = other->theater->cardinal();
    e.press(dynamic_cast<const TavTopScene*>(other->scene)->window(), XK_v, true);
    EXPECT_TRUE(e.waitFor([&] { return other->theater->cardinal() > before; }));
    EXPECT_EQ(other->theater->cardinal(), before + 1) << "a link came without its end";
}

// The copy of a link made with its ends (Ctrl+A, Ctrl+D) joins their
// copies: on a stage its line runs between the buttons put 10 pixels
// aside, and in a theater it joins the balls copied in place.
TEST(BufferLinks, ADuplicatedLinkJoinsTheCopiesOfItsEnds)
{
    InProcess e;
    e.editor->create2dBuffer("duplicated");
    TavStage* stage = e.editor->current->stage();
    ASSERT_TRUE(e.waitFor([&] { return stage->isShown(); }));
    const ::Window w = stage->xWindow();
    Tav2dActor *first, *second;
    std::tie(first, second) = linkTwoButtons(e, stage);
    ASSERT_TRUE(first && second);
    const RGB background = e.screen().pixel(w, 200, 20);
    // The copy's line leaves (116, 80) for (284, 160); the link's own
    // passes 5 pixels above this point.
    const Tav2dPoint onCopy(200, 120);
    ASSERT_TRUE(only(e, w, onCopy, background));

    e.press(w, XK_a, true, 200, 20);
    e.press(w, XK_d, true, 200, 20);
    ASSERT_TRUE(e.waitFor([&] { return stage->cardinal() == 6; })) << "Ctrl+D copied no link";
    expectJoinsTheCopies<TavLinkImage>(stage, 3, first, second);
    EXPECT_TRUE(e.waitFor([&] { return !only(e, w, onCopy, background); }))
        << "no line runs between the copies";

    EdtBuffer* b = e.drawn3dBuffer();
    ASSERT_TRUE(b);
    const ::Window scene = dynamic_cast<const TavTopScene*>(b->scene)->window();
    Tav3dShape *ballA, *ballB;
    std::tie(ballA, ballB) = linkTwoBalls(e, b);
    ASSERT_TRUE(ballA && ballB);
    const unsigned before = b->theater->cardinal();

    e.press(scene, XK_a, true);
    e.press(scene, XK_d, true);
    ASSERT_TRUE(e.waitFor([&] { return b->theater->cardinal() == before + 3; }))
        << "Ctrl+D copied no link";
    expectJoinsTheCopies<Tav3dLine>(b->theater, before, ballA, ballB);
}

} // namespace link_test
