// Drag and drop from the tool windows into the buffers, with real pointer
// input: a 3D actor lands at the origin of a 3D buffer, a fifth of its size
// unless it is a label, a 2D actor with its corner under the pointer of a
// zoomed 2D buffer, a view port with a theater of its own; each copy is
// its target's only selection.  Then the view ports of a panel: their
// worlds read, saved under their file names with the view their files
// kept once they changed, never over what another writer put there
// without the user's word, one world for the ports that name one file,
// shown by the ports pasted or duplicated too, and their theaters going
// with them.
#include "tests/editor/editortest.h"
#include "tests/working_folder.h"

#include "editor/buffers/buffer.h"
#include "editor/shell/dragdrop.h"
#include "editor/shell/toolwindows.h"
#include <zamkit/graphics/gadget.h>

#include <tav/actor2d.h>
#include <tav/scene.h>
#include <tav/theater.h>
#include <tav/topscene.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

using editortest::InProcess;

namespace dragdrop_test {

// A drag from a pixel of one window to a pixel of another.
void drag(InProcess& editor, ::Window from, int fx, int fy, ::Window to, int tx, int ty)
{
    editor.drag(from, Tav2dPoint(fx, fy), to, Tav2dPoint(tx, ty));
}

// A new buffer of the kind, named at its prompt.
EdtBuffer* newBuffer(InProcess& editor, bool is3d)
{
    auto answering = editor.answer("Buffer name", "target");
    if (is3d)
        editor.editor->create3dBuffer(nullptr, 0);
    else
        editor.editor->create2dBuffer(nullptr);
    editor.pump();
    return editor.editor->current;
}

// The pixel of the scene's window where the world point shows.
Tav2dPoint onScreen(const TavScene* scene, const Tav3dPoint& p)
{
    Tav3dPoint pixel = scene->currentMatrix()->apply(p);
    return Tav2dPoint(int(pixel.x), int(pixel.y));
}

::Window windowOf(const TavScene* scene)
{
    return dynamic_cast<const TavTopScene*>(scene)->window();
}

TEST(DragDrop, A3dActorLandsAtTheOriginAFifthOfItsSizeAndAloneSelected)
{
    InProcess editor;
    EdtBuffer* buffer = newBuffer(editor, true);
    ASSERT_NE(buffer, nullptr);
    Edt3dTool* tool = editor.editor->tool3d;
    editor.openAside(tool->stage, &EdtEditor::threeDeeDoor);
    TavActor* already = new Tav3dActor(editor.director, nullptr);
    buffer->theater->append(already, 0);
    already->setSelected(1);
    unsigned before = buffer->theater->count();

    struct Case
    {
        const char* name;
        Tav3dPoint where;
        float scale;
    } cases[] = {{"cube", {0, 8.5f, 0}, 0.2f}, {"label", {0.6f, -8.3f, 0}, 1.0f}};
    for (const Case& c : cases) {
        Tav2dPoint from = onScreen(tool->scene, c.where);
        drag(editor, windowOf(tool->scene), int(from.x), int(from.y), windowOf(buffer->scene),
             30, 40);
        ASSERT_TRUE(editor.waitFor([&] { return buffer->theater->count() == before + 1; }))
            << c.name;
        before++;
        TavActor* copy = buffer->theater->selection(0);
        ASSERT_NE(copy, nullptr);
        EXPECT_STREQ(copy->getName(), c.name);
        EXPECT_EQ(buffer->theater->selection(1), nullptr);
        EXPECT_FALSE(already->isSelected());
        const Tav3dMatrix* m = copy->to3dWorld();
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 4; j++)
                EXPECT_FLOAT_EQ(m->m[i][j], i == j ? (i == 3 ? 1 : c.scale) : 0)
                    << c.name << " " << i << j;
    }
}

// The tools take no keys: under a window manager, which gives the keyboard
// to the window clicked, a drag from the 3D tool leaves it with the main
// window, and Ctrl+D, Ctrl+A and Delete typed over the buffer reach the
// buffer at once.
TEST(DragDrop, UnderAWindowManagerKeysOverTheBufferReachItAfterADragFromTheTool)
{
    InProcess editor({"-nologo"}, {}, underWindowManager);
    ZAM_REQUIRE_WINDOW_MANAGER(*editor.windowManager());
    EdtBuffer* buffer = newBuffer(editor, true);
    ASSERT_NE(buffer, nullptr);
    Edt3dTool* tool = editor.editor->tool3d;
    editor.openAside(tool->stage, &EdtEditor::threeDeeDoor);
    const unsigned before = buffer->theater->count();
    Tav2dPoint from = onScreen(tool->scene, Tav3dPoint(0, 8.5f, 0));
    ::Window target = windowOf(buffer->scene);
    drag(editor, windowOf(tool->scene), int(from.x), int(from.y), target, 30, 40);
    ASSERT_TRUE(editor.waitFor([&] { return buffer->theater->count() == before + 1; }));
    ::Window focus = 0;
    int revert;
    XGetInputFocus(editor.x(), &focus, &revert);
    EXPECT_NE(focus, tool->stage->xWindow()) << "the tool has the keyboard";

    editor.press(target, XK_d, true, 30, 40);
    EXPECT_TRUE(editor.waitFor([&] { return buffer->theater->count() == before + 2; }))
        << "Ctrl+D duplicated nothing";
    editor.press(target, XK_a, true, 30, 40);
    editor.press(target, XK_Delete, false, 30, 40);
    EXPECT_TRUE(editor.waitFor([&] { return buffer->theater->count() == 0; }))
        << "Ctrl+A and Delete left " << buffer->theater->count();
}

// A new 2D buffer, shown, and the 2D tool open beside it.
class DragDropOn2dBuffer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        buffer = newBuffer(editor, false);
        ASSERT_NE(buffer, nullptr);
        target = buffer->stage();
        tool = editor.editor->tool2d;
        editor.openAside(tool->stage, &EdtEditor::twoDeeDoor);
    }

    InProcess editor;
    EdtBuffer* buffer = nullptr;
    TavStage* target = nullptr;
    Edt2dTool* tool = nullptr;
};

TEST_F(DragDropOn2dBuffer, A2dActorsCornerLandsUnderThePointerOfAZoomedBuffer)
{
    Tav2dMatrix zoom(2, 0, 0, 2, 0, 0);
    target->setTransformer(&zoom);
    auto* button = dynamic_cast<Tav2dActor*>(tool->stage->object("button"));
    Tav2dRect from = button->bbox2d();
    drag(editor, tool->stage->xWindow(), from.x + 10, from.y + 10, target->xWindow(), 120, 80);
    ASSERT_TRUE(editor.waitFor([&] { return target->cardinal() == 1; }));
    auto* copy = dynamic_cast<Tav2dActor*>(target->selection(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getName(), "button");
    Tav2dRect box = copy->bbox2d();
    EXPECT_EQ(box.x, 60);
    EXPECT_EQ(box.y, 40);
    EXPECT_EQ(box.width, from.width);
    EXPECT_EQ(target->selection(1), nullptr);
    EXPECT_TRUE(editor.editor->ddScenes.empty());
}

// What the tool offers is the user's to place and to size once dropped:
// dragged in the buffer, each copy follows the pointer; dragged by the
// handle of its bottom right corner, it grows with the top left staying.
TEST_F(DragDropOn2dBuffer, A2dCopyMovesAndResizesWhereTheUserDragsItInTheBuffer)
{
    for (const char* name : {"label", "button", "toggle", "field", "slider"}) {
        SCOPED_TRACE(name);
        Tav2dRect from = dynamic_cast<Tav2dActor*>(tool->stage->object(name))->bbox2d();
        drag(editor, tool->stage->xWindow(), from.x + 5, from.y + 5, target->xWindow(), 20, 20);
        ASSERT_TRUE(editor.waitFor([&] { return target->cardinal() == 1; }));
        auto* copy = dynamic_cast<Tav2dActor*>(target->selection(0));
        ASSERT_NE(copy, nullptr);
        drag(editor, target->xWindow(), 25, 25, target->xWindow(), 65, 45);
        ASSERT_TRUE(editor.waitFor([&] { return copy->bbox2d().x == 60; }))
            << "the copy stayed at " << copy->bbox2d().x << " " << copy->bbox2d().y;
        EXPECT_EQ(copy->bbox2d().y, 40);
        // The handle sits against the corner of what the copy draws,
        // which for a toggle is less high than its box.
        ZamRect drawn;
        copy->gadget()->boundingBox(drawn, nullptr);
        const int hx = drawn.x + int(drawn.width) + TavSelectionMarks().size / 2;
        const int hy = drawn.y + int(drawn.height) + TavSelectionMarks().size / 2;
        drag(editor, target->xWindow(), hx, hy, target->xWindow(), hx + 20, hy + 10);
        ASSERT_TRUE(editor.waitFor([&] { return copy->bbox2d().width == from.width + 20; }))
            << "the copy is " << copy->bbox2d().width << " wide";
        EXPECT_EQ(copy->bbox2d().height, from.height + 10);
        EXPECT_EQ(copy->bbox2d().x, 60);
        EXPECT_EQ(copy->bbox2d().y, 40);
        target->remove(copy, 1);
    }
}

TEST_F(DragDropOn2dBuffer, ADroppedViewPortGetsALitSpinningTheater)
{
    auto* port = dynamic_cast<Tav2dActor*>(tool->stage->object("TavScene"));
    ASSERT_NE(port, nullptr);
    // Taken by its world's window, which lies over the port.
    Tav2dRect from = port->bbox2d();
    drag(editor, tool->stage->xWindow(), from.x + from.width / 2, from.y + from.height / 2,
         target->xWindow(), 10, 10);
    ASSERT_TRUE(editor.waitFor([&] { return target->cardinal() == 1; }));
    auto* copy = dynamic_cast<TavSceneActor*>(target->selection(0));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(editor.editor->ddScenes.count(copy), 1u);
    const EdtSceneTheater& world = editor.editor->ddScenes.at(copy);
    EXPECT_EQ(copy->scene()->theater(), &world.world->theater);
    EXPECT_EQ(copy->scene()->lightCount(), 1u);
    EXPECT_EQ(world.world->theater.producer(), world.producer.get());
    EXPECT_TRUE(world.producer->trackBall()->isSpinning());
    // Deleting the port deletes its theater, and nothing else is touched.
    editor.editor->removeDDScene(port);
    EXPECT_EQ(editor.editor->ddScenes.size(), 1u);
    editor.editor->removeDDScene(copy);
    EXPECT_TRUE(editor.editor->ddScenes.empty());
    EXPECT_EQ(copy->scene()->theater(), nullptr);
    target->remove(copy, 1);
    editor.pump();
}

// A port cut or deleted with the others takes its theater with it, by
// the cut command, its key and the command that empties the buffer.
TEST(DragDrop, CuttingOrEmptyingABufferDeletesItsPortsTheaters)
{
    InProcess editor;
    EdtBuffer* buffer = newBuffer(editor, false);
    ASSERT_NE(buffer, nullptr);
    TavStage* target = buffer->stage();
    TavActor* port = editor.editor->tool2d->stage->object("TavScene");
    ASSERT_NE(port, nullptr);
    Display* x = editor.x();
    auto controlX = [&] {
        Tav2dRect box = target->bbox();
        editor.screen().pointerTo(target->xWindow(), box.width - 5, box.height - 5);
        editor.pump();
        KeyCode control = XKeysymToKeycode(x, XK_Control_L);
        KeyCode letter = XKeysymToKeycode(x, XK_x);
        XTestFakeKeyEvent(x, control, True, CurrentTime);
        XTestFakeKeyEvent(x, letter, True, CurrentTime);
        XTestFakeKeyEvent(x, letter, False, CurrentTime);
        XTestFakeKeyEvent(x, control, False, CurrentTime);
        XFlush(x);
    };
    struct Case
    {
        const char* name;
        std::function<void()> remove;
    } cases[] = {
        {"cut", [&] { editor.editor->cut(); }},
        {"Ctrl+X", controlX},
        {"empty",
         [&] {
             auto yes = editor.reply("Question", true);
             editor.editor->empty();
         }},
    };
    for (const Case& c : cases) {
        Tav2dRect window = target->globalBBox();
        editor.editor->dragDropRole2d->doIt(target, port, Tav2dPoint(window.x + 10, window.y + 10));
        ASSERT_TRUE(editor.waitFor([&] { return target->cardinal() == 1; })) << c.name;
        ASSERT_EQ(editor.editor->ddScenes.size(), 1u) << c.name;
        auto* copy = dynamic_cast<TavSceneActor*>(target->selection(0));
        ASSERT_NE(copy, nullptr) << c.name;
        c.remove();
        ASSERT_TRUE(editor.waitFor([&] { return target->cardinal() == 0; })) << c.name;
        EXPECT_TRUE(editor.editor->ddScenes.empty()) << c.name;
    }
}

// A click on a tool's item, or a drag that ends in the tool it began in or
// on the main window's panel beside the buffer, adds nothing anywhere: the
// tools keep what they offer, the editor's own windows are no work, and
// the buffer shown gets only what is dropped in it, as the drag into it
// that follows shows.
TEST(DragDrop, AClickOnAToolsItemOrADropBackInItsToolAddsNothing)
{
    InProcess editor;
    Edt3dTool* tool3d = editor.editor->tool3d;
    Edt2dTool* tool2d = editor.editor->tool2d;
    struct Case
    {
        const char* item;
        bool is3d;
    } cases[] = {{"pyramid", true}, {"label", true}, {"button", false}};
    for (const Case& c : cases) {
        EdtBuffer* buffer = newBuffer(editor, c.is3d);
        ASSERT_NE(buffer, nullptr);
        TavStage* tool = c.is3d ? tool3d->stage : tool2d->stage;
        editor.openAside(tool, c.is3d ? &EdtEditor::threeDeeDoor : &EdtEditor::twoDeeDoor);
        auto offered = [&] { return c.is3d ? tool3d->theater->count() : tool->cardinal(); };
        auto dropped = [&] {
            return c.is3d ? buffer->theater->count() : buffer->stage()->cardinal();
        };
        TavStage* main = editor.editor->stage;
        const unsigned inTool = offered(), inBuffer = dropped(), inMain = main->cardinal();
        const Tav2dRect message =
            dynamic_cast<Tav2dActor*>(main->object("message"))->bbox2d();
        ::Window from = c.is3d ? windowOf(tool3d->scene) : tool->xWindow();
        ::Window into = c.is3d ? windowOf(buffer->scene) : buffer->stage()->xWindow();
        Tav2dPoint at;
        if (c.is3d) {
            TavActor* item = tool3d->theater->object(c.item);
            ASSERT_NE(item, nullptr) << c.item;
            Tav3dBox b = item->bbox3d(1);
            at = onScreen(tool3d->scene, Tav3dPoint(b.x + b.width / 2, b.y + b.height / 2,
                                                    b.z + b.depth / 2));
        } else {
            auto* item = dynamic_cast<Tav2dActor*>(tool->object(c.item));
            ASSERT_NE(item, nullptr) << c.item;
            Tav2dRect r = item->bbox2d();
            at = Tav2dPoint(r.x + 10, r.y + r.height / 2);
        }

        // Each press a press of its own, not the second of a double click.
        auto settle = [&] {
            for (int i = 0; i < 3; i++)
                editor.pump();
            usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
        };
        editor.screen().click(from, at.x, at.y);
        settle();
        drag(editor, from, at.x, at.y, from, at.x + 20, at.y + 30);
        settle();
        drag(editor, from, at.x, at.y, main->xWindow(), message.x + 10, message.y + 5);
        settle();
        drag(editor, from, at.x, at.y, into, 30, 40);
        ASSERT_TRUE(editor.waitFor([&] { return dropped() > inBuffer; })) << c.item;
        EXPECT_EQ(dropped(), inBuffer + 1) << c.item;
        EXPECT_EQ(offered(), inTool) << c.item;
        EXPECT_EQ(main->cardinal(), inMain) << c.item;
        (editor.editor->*(c.is3d ? &EdtEditor::threeDeeDoor : &EdtEditor::twoDeeDoor))();
    }
}

// An actor whose class cannot be copied.
class Uncopied : public Tav2dActor
{
public:
    explicit Uncopied(TavDirector* director) : Tav2dActor(director, Tav2dRect(0, 0, 10, 10)) {}
    TavActor* copy() const override { return nullptr; }
};

TEST(DragDrop, AnActorWithoutCopyIsNotDropped)
{
    InProcess editor;
    EdtBuffer* buffer = newBuffer(editor, false);
    ASSERT_NE(buffer, nullptr);
    Uncopied actor(editor.director);
    std::string errors;
    {
        tavtest::CapturedStderr captured;
        editor.editor->dragDropRole2d->doIt(buffer->stage(), &actor, Tav2dPoint(0, 0));
        errors = captured.text();
    }
    EXPECT_EQ(buffer->stage()->cardinal(), 0u);
    EXPECT_NE(errors.find("EdtEditor : Object of class "), std::string::npos);
    EXPECT_NE(errors.find(" without member copy.\n"), std::string::npos);
}

// Panels of view ports opened and saved as users do, from the main
// window's buttons and menu.
namespace ports {

enum Title : unsigned { File = 0, Edit = 1 };
enum FileItem { Save = 1 };
enum EditItem { Cut = 0, Paste = 2 };

std::string message(InProcess& e)
{
    return dynamic_cast<TavTextField*>(e.editor->stage->object("message"))->getText();
}

bool exists(const std::string& file)
{
    return std::filesystem::exists(file);
}

// Fails the test, and closes the question, when a question shows while it
// lives: a save that should write or leave the files without asking would
// otherwise wait for an answer for ever.
class NoQuestion
{
public:
    explicit NoQuestion(InProcess& e)
        : answerer_([&e] {
              if (::Window w = e.screen().find("Question")) {
                  ADD_FAILURE() << "a question showed";
                  e.screen().close(w);
              }
              return false;
          })
    {
    }

private:
    editortest::Answerer answerer_;
};

// How many times the trace shows the question about replacing the file,
// the first line of the question saying what is wrong with it.
int questions(const stagetest::Trace& trace, const std::string& what, const std::string& file)
{
    const std::string shown = "dialog shown \"" + what + "\n" + file + "\nReplace it ?\"\n";
    const std::string text = trace.text();
    int n = 0;
    for (std::size_t at = text.find(shown); at != std::string::npos;
         at = text.find(shown, at + shown.size()))
        n++;
    return n;
}

// A scene of a red cube as the editor saves it, seen from (0, 0, 6) with
// the lights and colours of a new 3D buffer.
std::string savedScene(InProcess& e, const std::string& file)
{
    editortest::writeAll(file, editortest::readAll(ZAM_FIXTURES "/cube.tav"));
    EdtBuffer* buffer = e.drawn3dBuffer(file.c_str());
    if (!buffer)
        return "";
    buffer->scene->currentCamera()->setView(Tav3dPoint(0, 0, 6), Tav3dPoint(0, 0, 0),
                                            Tav3dVector(0, 1, 0));
    e.editor->save();
    return editortest::readAll(file);
}

// What the scene file keeps for a view of its world: its end, from the
// word "scene" on.
std::string viewPart(const std::string& scene)
{
    std::size_t at = scene.find("\nscene\n");
    return at == std::string::npos ? "(none)" : scene.substr(at);
}

// A panel of a button and, side by side, a port "port0", "port1" ... on
// each file named.
std::string portsPanel(const std::vector<std::string>& files)
{
    std::ostringstream panel;
    panel << "TAV 1\nstage 100 100 " << 190 * files.size() + 130 << " 200\nmakeups 0\n";
    panel << "actors " << files.size() + 1 << "\n";
    for (std::size_t i = 0; i < files.size(); i++)
        panel << "actor \"TavScene\"\nTavActor \"port" << i
              << "\" \"\" \"\" 0 1 1 1 0 0 1 0 -1\nTav2dActor " << 10 + 190 * i
              << " 10 180 150 21 \"\" \"\"\nTavScene file \"" << files[i] << "\"\nend\n";
    panel << "actor \"TavButton\"\nTavActor \"button\" \"\" \"\" 0 1 1 1 0 0 1 0 -1\n"
          << "Tav2dActor " << 190 * files.size() + 10
          << " 20 100 30 61 \"\" \"\"\nTavReliefLabel \"Button\" 1 \"\"\nTavButton\nend\n";
    return panel.str();
}

// The view ports of the stage, in the order they are drawn.
std::vector<TavSceneActor*> portsOf(const TavStage* stage)
{
    std::vector<TavSceneActor*> found;
    unsigned count = 0;
    TavActor** all = stage->objects(count);
    for (unsigned i = 0; i < count; i++)
        if (auto* port = dynamic_cast<TavSceneActor*>(all[i]))
            found.push_back(port);
    delete[] all;
    return found;
}

// Opens the panel with Open 2d; its ports, once their worlds are drawn.
std::vector<TavSceneActor*> openPanel(InProcess& e, const std::string& panel)
{
    {
        auto opener = e.answer("File", panel.c_str(), InProcess::fileField);
        e.click(e.editor->stage, "open2d");
    }
    std::vector<TavSceneActor*> ports;
    TavStage* stage = e.editor->current ? e.editor->current->stage() : nullptr;
    for (int i = 0; stage; i++) {
        auto* port = dynamic_cast<TavSceneActor*>(
            stage->object(("port" + std::to_string(i)).c_str()));
        if (!port)
            break;
        if (!e.waitFor([&] { return port->scene() && port->scene()->drawCount() > 0; }))
            ADD_FAILURE() << "port" << i << " is not drawn";
        ports.push_back(port);
    }
    return ports;
}

// Opens the scene file with Open 3d; its buffer once its scene is drawn.
EdtBuffer* open3d(InProcess& e, const std::string& file)
{
    {
        auto opener = e.answer("File", file.c_str(), InProcess::fileField);
        e.click(e.editor->stage, "open3d");
    }
    EdtBuffer* buffer = e.editor->current;
    return buffer && buffer->is3d &&
                   e.waitFor([&] { return buffer->scene && buffer->scene->drawCount() > 0; })
               ? buffer
               : nullptr;
}

// Shows the buffer in the main window, as a click on its folder tab does.
void makeCurrent(InProcess& e, EdtBuffer* buffer)
{
    const auto tab = std::find(e.editor->buffers.begin(), e.editor->buffers.end(), buffer) -
                     e.editor->buffers.begin() + 1;
    e.editor->currentBuffer((unsigned short)tab);
}

Tav3dPoint middleOf(const TavActor* actor)
{
    Tav3dBox b = actor->bbox3d(1);
    return Tav3dPoint(b.x + b.width / 2, b.y + b.height / 2, b.z + b.depth / 2);
}

float distance(const Tav3dPoint& a, const Tav3dPoint& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                     (a.z - b.z) * (a.z - b.z));
}

// The middle of the cube that the scene file holds.
Tav3dPoint cubeIn(InProcess& e, const std::string& file)
{
    TavTheater world(e.director);
    const TavActor* cube = world.read(file.c_str()) ? world.object("cube") : nullptr;
    return cube ? middleOf(cube) : Tav3dPoint(99, 99, 99);
}

// Drags the cube aside with button 1 from the middle of the port's
// spinning view, which turns about the cube; the cube's new middle, once
// it has moved.
Tav3dPoint moveCube(InProcess& e, TavSceneActor* port)
{
    const TavActor* cube = port->scene()->theater()->object("cube");
    if (!cube)
        return Tav3dPoint(99, 99, 99);
    const Tav3dPoint before = middleOf(cube);
    ::Window view = windowOf(port->scene());
    Tav2dRect r = port->bbox2d();
    Tav2dPoint middle(r.width / 2, r.height / 2);
    e.drag(view, middle, view, Tav2dPoint(middle.x + 40, middle.y + 25));
    EXPECT_TRUE(e.waitFor([&] { return distance(middleOf(cube), before) > 0.1f; }));
    return middleOf(cube);
}

// Whether the stage shows some of the red cube inside the port's box,
// where the port lies above the stage's other ports.
bool showsTheCube(InProcess& e, const TavStage* stage, const TavSceneActor* port)
{
    Tav2dRect r = port->bbox2d();
    const Tav2dRect window = stage->bbox();
    const int width = std::min(r.x + r.width, window.width) - r.x;
    const int height = std::min(r.y + r.height, window.height) - r.y;
    if (width <= 0 || height <= 0)
        return false;
    for (const editortest::RGB& c : e.screen().pixels(stage->xWindow(), r.x, r.y, width, height))
        if (c.r > 100 && c.g < 60 && c.b < 60)
            return true;
    return false;
}

} // namespace ports

// A panel of two view ports: one on a world file, one on a file that is
// no world.
class PanelOfPorts
{
public:
    explicit PanelOfPorts(editortest::TempDir& folder)
    {
        world = folder.file("world.tav");
        broken = folder.file("broken.tav");
        editortest::writeAll(world, editortest::readAll(ZAM_FIXTURES "/codegen.tav"));
        editortest::writeAll(broken, "TAV 2\nmakeups 0\nactors 1\nactor \"Nothing\"\n");
        panel = folder.file("ports.tav");
        editortest::writeAll(panel, editortest::readAll(ZAM_FIXTURES "/ports.tav"));
    }
    std::string world, broken, panel;
};

// The worlds are saved under their ports' file names, in the working
// folder, once they changed: a world found on the search path (the
// suite's folder here) is saved beside the user's work and leaves the
// file it was read from alone; a world as it was read writes nothing; a
// file that is no world is named in the window at the reading, and
// replaced by the world of its port only when the user says so.
TEST(DragDrop, AReadPanelsWorldsAreSavedUnderTheirPortsFileNamesOnceChanged)
{
    stagetest::Trace trace;
    InProcess editor;
    editortest::TempDir folder, work;
    PanelOfPorts files(folder);
    setenv("TAVPATH", folder.path().c_str(), 1);
    EdtBuffer* buffer = newBuffer(editor, false);
    ASSERT_NE(buffer, nullptr);
    TavStage* stage = buffer->stage();
    ASSERT_TRUE(stage->read("ports.tav", -1));
    editor.editor->createTheaterForScene(stage, "Open");
    auto* good = dynamic_cast<TavSceneActor*>(stage->object("good"));
    auto* bad = dynamic_cast<TavSceneActor*>(stage->object("bad"));
    ASSERT_TRUE(good && bad);
    TavTheater* world = &editor.editor->ddScenes.at(good).world->theater;
    TavTheater* nothing = &editor.editor->ddScenes.at(bad).world->theater;
    EXPECT_EQ(world->count(), 6u);
    EXPECT_EQ(nothing->count(), 0u);
    EXPECT_EQ(ports::message(editor), "Open ... : broken.tav : Bad file.");
    // A second reading adds no theater.
    editor.editor->createTheaterForScene(stage, "Open");
    EXPECT_EQ(editor.editor->ddScenes.size(), 2u);

    std::string worldBefore = editortest::readAll(files.world);
    std::string brokenBefore = editortest::readAll(files.broken);
    auto actorsIn = [&](const std::string& file) {
        TavTheater reread(editor.director);
        return reread.read(file.c_str()) ? int(reread.count()) : -1;
    };
    WorkingFolder inWork(work.path());
    ASSERT_TRUE(inWork.entered());
    auto none = std::make_unique<ports::NoQuestion>(editor);
    EXPECT_EQ(editor.editor->saveScenes(stage), "");
    EXPECT_FALSE(ports::exists(work.file("world.tav")));
    EXPECT_FALSE(ports::exists(work.file("broken.tav")));

    world->append(new Tav3dActor(editor.director, nullptr), 0);
    EXPECT_EQ(editor.editor->saveScenes(stage), "");
    EXPECT_EQ(actorsIn(work.file("world.tav")), 7);
    EXPECT_FALSE(ports::exists(work.file("broken.tav")));
    EXPECT_EQ(editortest::readAll(files.world), worldBefore);

    // Any name will do, ".tav" or not.
    good->setFileName("world.scene");
    bad->setFileName("");
    world->append(new Tav3dActor(editor.director, nullptr), 0);
    EXPECT_EQ(editor.editor->saveScenes(stage), "");
    EXPECT_EQ(actorsIn(work.file("world.scene")), 8);

    // Where the names lead back to the files read, the world goes back to
    // its own at once; the file that held no world is asked about.
    none.reset();
    good->setFileName("world.tav");
    bad->setFileName("broken.tav");
    world->append(new Tav3dActor(editor.director, nullptr), 0);
    nothing->append(new Tav3dActor(editor.director, nullptr), 0);
    WorkingFolder inFolder(folder.path());
    ASSERT_TRUE(inFolder.entered());
    const std::string broken = std::filesystem::weakly_canonical(files.broken).string();
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        std::string failed;
        {
            auto replier = editor.reply("Question", yes);
            failed = editor.editor->saveScenes(stage);
        }
        EXPECT_EQ(ports::questions(trace, "This file already exists :", broken), yes ? 2 : 1)
            << trace.text();
        if (yes) {
            EXPECT_EQ(failed, "");
            break;
        }
        EXPECT_EQ(failed, "broken.tav : Not replaced.");
        EXPECT_EQ(actorsIn(files.world), 9);
        EXPECT_EQ(editortest::readAll(files.broken), brokenBefore);
    }
    EXPECT_EQ(actorsIn(files.broken), 1);
}

// A port on a scene file that the editor saved, the view from z 6: the
// panel saved unchanged leaves the file as it was, and saved after the
// cube was moved through the port, the file holds the moved cube and
// still the file's own colours, switches, camera and lights, which Open
// 3d then shows, whatever the port's spinning view did meanwhile.
TEST(DragDrop, SavingAPanelKeepsTheViewItsPortsSceneFilesKeep)
{
    InProcess e;
    ports::NoQuestion none(e);
    editortest::TempDir folder;
    const std::string world = folder.file("world.tav"), panel = folder.file("panel.tav");
    const std::string saved = ports::savedScene(e, world);
    ASSERT_NE(saved.find("\ncamera 0 0 0 6 "), std::string::npos) << saved;
    editortest::writeAll(panel, ports::portsPanel({world}));
    std::vector<TavSceneActor*> shown = ports::openPanel(e, panel);
    ASSERT_EQ(shown.size(), 1u);

    e.choose(ports::File, ports::Save);
    EXPECT_EQ(editortest::readAll(world), saved);
    EXPECT_EQ(ports::message(e), "");

    Tav3dPoint moved = ports::moveCube(e, shown[0]);
    e.choose(ports::File, ports::Save);
    const std::string edited = editortest::readAll(world);
    EXPECT_LT(ports::distance(ports::cubeIn(e, world), moved), 0.001f);
    EXPECT_EQ(ports::viewPart(edited), ports::viewPart(saved));

    EdtBuffer* opened = ports::open3d(e, world);
    ASSERT_NE(opened, nullptr);
    const Tav3dPoint eye = opened->scene->currentCamera()->eye();
    EXPECT_EQ(eye.x, 0);
    EXPECT_EQ(eye.y, 0);
    EXPECT_EQ(eye.z, 6);
    EXPECT_EQ(opened->scene->lightCount(), 3u);
    ASSERT_NE(opened->theater->object("cube"), nullptr);
    EXPECT_LT(ports::distance(ports::middleOf(opened->theater->object("cube")), moved), 0.001f);
}

// The panel opened, its port's file written meanwhile by another program
// or by a 3D buffer of the editor, and the panel saved, its port
// unchanged: the file holds what was written meanwhile, byte for byte.
TEST(DragDrop, APanelsSaveLeavesWhatWasWrittenIntoItsPortsFileMeanwhile)
{
    InProcess e;
    ports::NoQuestion none(e);
    editortest::TempDir folder;
    const std::string world = folder.file("world.tav"), panel = folder.file("panel.tav");
    const std::string saved = ports::savedScene(e, world);
    ASSERT_FALSE(saved.empty());
    struct Case
    {
        const char* writer;
        std::function<void()> write;
    } cases[] = {
        {"another program",
         [&] {
             TavTheater other(e.director);
             ASSERT_TRUE(other.read(world.c_str()));
             ASSERT_NE(other.object("cube"), nullptr);
             other.object("cube")->translate(1, 0, 0, 1);
             ASSERT_TRUE(other.save(world.c_str()));
         }},
        {"a 3D buffer",
         [&] {
             EdtBuffer* opened = ports::open3d(e, world);
             ASSERT_NE(opened, nullptr);
             ASSERT_NE(e.dragRectangle(opened, 20, 20, 60, 50), nullptr);
             e.choose(ports::File, ports::Save);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writer);
        editortest::writeAll(world, saved);
        editortest::writeAll(panel, ports::portsPanel({world}));
        ASSERT_EQ(ports::openPanel(e, panel).size(), 1u);
        EdtBuffer* panelBuffer = e.editor->current;
        c.write();
        const std::string written = editortest::readAll(world);
        ASSERT_NE(written, saved);
        ports::makeCurrent(e, panelBuffer);
        ASSERT_EQ(e.editor->current, panelBuffer);
        e.choose(ports::File, ports::Save);
        EXPECT_EQ(editortest::readAll(world), written);
        EXPECT_EQ(ports::message(e), "");
    }
}

// The cube moved through the port, and the port's file written meanwhile
// by another program: the panel's save asks before it replaces the file;
// no keeps it and says so in the window, yes replaces it.
TEST(DragDrop, APortsEditReplacesAFileWrittenMeanwhileOnlyWhenTheUserSaysSo)
{
    stagetest::Trace trace;
    InProcess e;
    editortest::TempDir folder;
    const std::string world = folder.file("world.tav"), panel = folder.file("panel.tav");
    const std::string saved = ports::savedScene(e, world);
    ASSERT_FALSE(saved.empty());
    editortest::writeAll(panel, ports::portsPanel({world, world}));
    std::vector<TavSceneActor*> shown = ports::openPanel(e, panel);
    ASSERT_EQ(shown.size(), 2u);
    const Tav3dPoint moved = ports::moveCube(e, shown[0]);
    const std::string theirs = "a file of another program\n";
    editortest::writeAll(world, theirs);
    const std::string file = std::filesystem::weakly_canonical(world).string();
    const char* const changed = "This file has changed since it was read or saved :";
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        {
            auto replier = e.reply("Question", yes);
            e.choose(ports::File, ports::Save);
        }
        // Once for the two ports of the world.
        EXPECT_EQ(ports::questions(trace, changed, file), yes ? 2 : 1) << trace.text();
        if (yes)
            break;
        EXPECT_EQ(editortest::readAll(world), theirs);
        EXPECT_EQ(ports::message(e), "Save ... : " + world + " : Not replaced.");
    }
    EXPECT_LT(ports::distance(ports::cubeIn(e, world), moved), 0.001f);
}

// A buffer's own file written meanwhile: a scene by another program or
// through a panel's port on it, a panel by another program.  The buffer's
// save asks before it replaces the file; no keeps it and says so in the
// window, yes replaces it, and the next save asks nothing.
TEST(DragDrop, ABuffersSaveAsksBeforeItReplacesItsFileWrittenMeanwhile)
{
    stagetest::Trace trace;
    InProcess e;
    editortest::TempDir folder;
    const std::string world = folder.file("world.tav"), panel = folder.file("panel.tav");
    const std::string saved = ports::savedScene(e, world);
    ASSERT_FALSE(saved.empty());
    const std::string theirs = "a file of another program\n";
    auto open3d = [&] { return ports::open3d(e, world); };
    auto open2d = [&] {
        editortest::writeAll(panel, ports::portsPanel({world}));
        return ports::openPanel(e, panel).size() == 1 ? e.editor->current : nullptr;
    };
    struct Case
    {
        const char* writer;
        const std::string& file;
        std::function<EdtBuffer*()> open;
        std::function<void()> write;
    } cases[] = {
        {"another program over a scene", world, open3d,
         [&] { editortest::writeAll(world, theirs); }},
        {"a panel's port", world, open3d,
         [&] {
             std::vector<TavSceneActor*> shown = ports::openPanel(e, panel);
             ASSERT_EQ(shown.size(), 1u);
             ports::moveCube(e, shown[0]);
             e.choose(ports::File, ports::Save);
         }},
        {"another program over a panel", panel, open2d,
         [&] { editortest::writeAll(panel, theirs); }},
    };
    editortest::writeAll(panel, ports::portsPanel({world}));
    const char* const changed = "This file has changed since it was read or saved :";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writer);
        editortest::writeAll(world, saved);
        EdtBuffer* opened = c.open();
        ASSERT_NE(opened, nullptr);
        c.write();
        const std::string written = editortest::readAll(c.file);
        ports::makeCurrent(e, opened);
        ASSERT_EQ(e.editor->current, opened);
        const std::string file = std::filesystem::weakly_canonical(c.file).string();
        const int asked = ports::questions(trace, changed, file);
        for (bool yes : {false, true}) {
            SCOPED_TRACE(yes ? "yes" : "no");
            {
                auto replier = e.reply("Question", yes);
                e.choose(ports::File, ports::Save);
            }
            EXPECT_EQ(ports::questions(trace, changed, file), asked + (yes ? 2 : 1))
                << trace.text();
            if (!yes) {
                EXPECT_EQ(editortest::readAll(c.file), written);
                EXPECT_EQ(ports::message(e), "Save ... : " + c.file + " : Not replaced.");
            }
        }
        EXPECT_NE(editortest::readAll(c.file), written);
        ports::NoQuestion none(e);
        e.choose(ports::File, ports::Save);
    }
}

// Ports that name their files as they stand in the working folder, which
// the search path does not hold: a world there is read from it; a world
// that is nowhere is said so in the window, and its file is not made by a
// save, nor replaced once another program made it.  A world whose file
// cannot be written is named in the window with the reason.
TEST(DragDrop, APortsFileIsReadFromTheWorkingFolderAndAMissingOneIsNotWritten)
{
    InProcess e;
    ports::NoQuestion none(e);
    editortest::TempDir folder, work;
    const std::string here = work.file("here.tav"), late = work.file("late.tav");
    const std::string saved = ports::savedScene(e, here);
    ASSERT_FALSE(saved.empty());
    editortest::writeAll(folder.file("panel.tav"), ports::portsPanel({"here.tav", "late.tav"}));
    WorkingFolder in(work.path());
    ASSERT_TRUE(in.entered());

    std::vector<TavSceneActor*> shown;
    std::string errors;
    {
        tavtest::CapturedStderr captured;
        shown = ports::openPanel(e, folder.file("panel.tav"));
        errors = captured.text();
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0]->scene()->theater()->object("cube"), nullptr);
    EXPECT_NE(errors.find("## Can't find file late.tav"), std::string::npos) << errors;
    EXPECT_EQ(ports::message(e), "Open ... : late.tav : No such file or directory.");

    e.choose(ports::File, ports::Save);
    EXPECT_EQ(editortest::readAll(here), saved);
    EXPECT_FALSE(ports::exists(late));
    const std::string theirs = "a file of another program\n";
    editortest::writeAll(late, theirs);
    e.choose(ports::File, ports::Save);
    EXPECT_EQ(editortest::readAll(late), theirs);

    // Named in a folder that is not there, the world cannot be saved.
    ports::moveCube(e, shown[0]);
    shown[0]->setFileName("gone/here.tav");
    {
        stagetest::Trace trace;
        e.choose(ports::File, ports::Save);
        EXPECT_GE(trace.count("bell 0"), 1) << trace.text();
    }
    EXPECT_EQ(ports::message(e), "Save ... : gone/here.tav : No such file or directory.");
}

// Two ports of a panel that name one file show one world: the cube moved
// through the first is moved in the second and in the file saved; once
// the first is deleted, the second still shows the world and saves it.
TEST(DragDrop, TwoPortsOnOneFileShowOneWorldThatTheSaveWrites)
{
    InProcess e;
    ports::NoQuestion none(e);
    editortest::TempDir folder;
    const std::string world = folder.file("world.tav"), panel = folder.file("panel.tav");
    const std::string saved = ports::savedScene(e, world);
    ASSERT_FALSE(saved.empty());
    editortest::writeAll(panel, ports::portsPanel({world, world}));
    std::vector<TavSceneActor*> shown = ports::openPanel(e, panel);
    ASSERT_EQ(shown.size(), 2u);
    TavTheater* theater = shown[0]->scene()->theater();
    ASSERT_NE(theater, nullptr);
    EXPECT_EQ(shown[1]->scene()->theater(), theater);

    Tav3dPoint moved = ports::moveCube(e, shown[0]);
    e.choose(ports::File, ports::Save);
    EXPECT_LT(ports::distance(ports::cubeIn(e, world), moved), 0.001f);
    EXPECT_EQ(ports::viewPart(editortest::readAll(world)), ports::viewPart(saved));

    TavStage* stage = e.editor->current->stage();
    e.editor->removeDDScene(shown[0]);
    stage->remove(shown[0], 1);
    e.pump();
    ASSERT_EQ(shown[1]->scene()->theater(), theater);
    EXPECT_EQ(theater->count(), 1u);
    moved = ports::moveCube(e, shown[1]);
    e.choose(ports::File, ports::Save);
    EXPECT_LT(ports::distance(ports::cubeIn(e, world), moved), 0.001f);
    EXPECT_EQ(ports::message(e), "");
}

// A port cut and pasted, by the keys or by the Edit menu, copied and
// pasted, or duplicated: each port shows the world of its file, the one
// world, with the cube where the user moved it before, and the save
// writes it there.
TEST(DragDrop, APastedOrDuplicatedPortShowsTheWorldOfItsFile)
{
    InProcess e;
    ports::NoQuestion none(e);
    editortest::TempDir folder;
    const std::string world = folder.file("world.tav"), panel = folder.file("panel.tav");
    const std::string saved = ports::savedScene(e, world);
    ASSERT_FALSE(saved.empty());
    // Keys typed over the stage beside the port and below the button.
    auto keys = [&e](TavStage* stage, std::initializer_list<KeySym> letters) {
        for (KeySym letter : letters)
            e.press(stage->xWindow(), letter, true, 200, 60);
    };
    struct Case
    {
        const char* name;
        unsigned ports;
        std::function<void(TavStage*)> make;
    } cases[] = {
        {"Ctrl+X, Ctrl+V", 1, [&](TavStage* stage) { keys(stage, {XK_x, XK_v}); }},
        {"Edit > Cut, Edit > Paste", 1,
         [&](TavStage*) {
             e.choose(ports::Edit, ports::Cut);
             e.choose(ports::Edit, ports::Paste);
         }},
        {"Ctrl+C, Ctrl+V", 2, [&](TavStage* stage) { keys(stage, {XK_c, XK_v}); }},
        {"Ctrl+D", 2, [&](TavStage* stage) { keys(stage, {XK_d}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editortest::writeAll(world, saved);
        editortest::writeAll(panel, ports::portsPanel({world}));
        std::vector<TavSceneActor*> shown = ports::openPanel(e, panel);
        ASSERT_EQ(shown.size(), 1u);
        TavStage* stage = e.editor->current->stage();
        const Tav3dPoint moved = ports::moveCube(e, shown[0]);
        // The port alone selected, by a band drawn around it.
        e.drag(stage->xWindow(), Tav2dPoint(195, 170), stage->xWindow(), Tav2dPoint(3, 3));
        ASSERT_TRUE(e.waitFor([&] { return stage->selection(0) == shown[0]; }));
        ASSERT_EQ(stage->selection(1), nullptr);

        c.make(stage);
        std::vector<TavSceneActor*> now;
        ASSERT_TRUE(e.waitFor([&] { return (now = ports::portsOf(stage)).size() == c.ports; }))
            << now.size() << " ports";
        const TavTheater* shared = now[0]->scene()->theater();
        for (const TavSceneActor* port : now) {
            const TavTheater* theater = port->scene()->theater();
            EXPECT_NE(theater, nullptr) << "a port shows no world";
            EXPECT_EQ(theater, shared);
            const TavActor* cube = theater ? theater->object("cube") : nullptr;
            EXPECT_TRUE(cube && ports::distance(ports::middleOf(cube), moved) < 0.001f)
                << "the port does not show the cube where it was moved";
        }
        EXPECT_TRUE(e.waitFor([&] { return ports::showsTheCube(e, stage, now.back()); }))
            << "the new port's area shows no cube";
        e.choose(ports::File, ports::Save);
        EXPECT_LT(ports::distance(ports::cubeIn(e, world), moved), 0.001f);
        EXPECT_EQ(ports::message(e).find("Save"), std::string::npos) << ports::message(e);
    }
}

} // namespace dragdrop_test
