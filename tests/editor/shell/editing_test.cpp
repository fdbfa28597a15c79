// The editing commands on the current buffer, in both kinds: the
// clipboard, emptying, selecting all, and showing and hiding layers.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"

#include <tav/actor2d.h>
#include <tav/topscene.h>
#include <tav/theater.h>

namespace editing_test {

using editortest::InProcess;

namespace {

// Adds up isSelected over the array and then frees it, so the caller hands the array over and must
// not touch it afterwards. With three actors of which one is selected, it answers 1.
unsigned selectedCount(TavActor** all, unsigned count)
{
    unsigned n = 0;
    for (unsigned i = 0; i < count; i++)
        n += all[i]->isSelected();
    delete[] all;
    return n;
}

// The stage allocates the array of its objects and sets count through the argument; selectedCount
// does the freeing.
unsigned selected(TavStage* stage)
{
    unsigned count = 0;
    TavActor** all = stage->objects(count);
    return selectedCount(all, count);
}

unsigned selected(TavTheater* theater)
{
    unsigned count = 0;
    TavActor** all = theater->objects(count);
    return selectedCount(all, count);
}

// The name must be that of a text field on the editor's main stage, since the cast is not checked.
// The text comes back as a string of its own, so a later change of the field leaves it alone.
std::string field(InProcess& e, const char* name)
{
    return dynamic_cast<TavTextField*>(e.editor->stage->object(name))->getText();
}

} // namespace

TEST(EditorEditing, ClipboardAndSelectionOnAPanel)
{
    InProcess e;
    e.editor->create2dBuffer("panel");
    TavStage* panel = e.editor->current->stage();
    auto* a = new TavButton(e.director, Tav2dRect(10, 10, 80, 26), "a");
    a->setName("a");
    auto* b = new TavButton(e.director, Tav2dRect(10, 50, 80, 26), "b");
    b->setName("b");
    panel->append(a, 0);
    panel->append(b, 0);
    a->setSelected(1);
    // The name field follows the selection only as events are handled, so the test waits for it
    // before it copies.
    ASSERT_TRUE(e.waitFor([&] { return field(e, "name") == "a"; }));

    e.editor->copy();
    EXPECT_TRUE(a->isSelected());
    e.editor->paste();
    ASSERT_EQ(panel->cardinal(), 3u);
    // Pasting deselects the panel first: only the copy is selected.
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(selected(panel), 1u);
    // With one actor selected, index 0 can only be the copy.
    TavActor* copy = panel->selection(0);
    EXPECT_STREQ(copy->getName(), "a");
    EXPECT_NE(copy, a);

    // The cut below is checked to clear the editor's selection, which shows something only if the
    // copy has first become that selection.
    ASSERT_TRUE(e.waitFor([&] { return e.editor->selection == copy; }));
    e.editor->cut();
    EXPECT_EQ(panel->cardinal(), 2u);
    EXPECT_EQ(e.editor->selection, nullptr);
    EXPECT_EQ(field(e, "name"), "");
    // The cut refilled the clipboard, so the paste brings the count from 2 back to 3.
    e.editor->paste();
    EXPECT_EQ(panel->cardinal(), 3u);

    e.editor->selectAll();
    EXPECT_EQ(selected(panel), 3u);

    {
        // The block ends this answer's life before the next one, for a dialog of the same title,
        // is set up.
        auto no = e.reply("Question", false);
        e.editor->empty();
    }
    EXPECT_EQ(panel->cardinal(), 3u);
    EXPECT_EQ(selected(panel), 3u);
    auto yes = e.reply("Question", true);
    e.editor->empty();
    EXPECT_EQ(panel->cardinal(), 0u);
    EXPECT_EQ(e.editor->selection, nullptr);
}

TEST(EditorEditing, ClipboardAndSelectionInAScene)
{
    InProcess e;
    e.editor->create3dBuffer(ZAM_FIXTURES "/cube.tav", 0);
    TavTheater* theater = e.editor->current->theater;
    TavActor* cube = theater->object("cube");
    cube->setSelected(1);
    ASSERT_TRUE(e.waitFor([&] { return e.editor->selection == cube; }));

    e.editor->copy();
    e.editor->paste();
    ASSERT_EQ(theater->cardinal(), 2u);
    // In a scene the former selection stays beside the copy.
    EXPECT_TRUE(cube->isSelected());
    EXPECT_EQ(selected(theater), 2u);
    // Both are selected, the cube at index 0 and the copy after it.
    TavActor* copy = theater->selection(1);
    EXPECT_EQ(copy->layer(), 1);
    EXPECT_FLOAT_EQ(copy->bbox3d(1).x, -0.5f);

    // The cut takes the cube and its copy together, so the count falls from 2 to 0 and the next
    // paste restores both.
    e.editor->cut();
    EXPECT_EQ(theater->cardinal(), 0u);
    EXPECT_EQ(e.editor->selection, nullptr);
    e.editor->paste();
    EXPECT_EQ(theater->cardinal(), 2u);
    // Clears the selection first, so that the 2 counted below is the work of selectAll alone.
    theater->deSelect();
    e.editor->selectAll();
    EXPECT_EQ(selected(theater), 2u);
    auto yes = e.reply("Question", true);
    e.editor->empty();
    EXPECT_EQ(theater->cardinal(), 0u);
}

TEST(EditorEditing, HidingALayerTakesItsActorsOffTheScene)
{
    stagetest::Trace trace;
    InProcess e;
    e.editor->create3dBuffer(ZAM_FIXTURES "/cube.tav", 0);
    auto* scene = dynamic_cast<TavTopScene*>(e.editor->current->scene);
    ASSERT_NE(scene, nullptr);
    // Without the walls, the scene's background shows where the cube was.
    e.editor->current->showWalls(0);
    // Reads the pixel anew at each call, so waitFor can poll it until the scene is redrawn.
    auto middle = [&] {
        return e.screen().pixel(scene->window(), scene->width() / 2, scene->height() / 2);
    };
    ASSERT_TRUE(e.waitFor([&] { return middle().r > 60; })) << middle();

    // The answer is set up before the command, which runs its dialog before it returns.
    auto hide = e.answer("Layer", "1");
    e.editor->hideLayer();
    EXPECT_EQ(trace.count("dialog shown \"Layer number :\""), 1);
    EXPECT_TRUE(e.waitFor([&] { return middle() == editortest::RGB{0, 0, 0}; })) << middle();

    // Hiding it again changes nothing.
    trace.clear();
    auto again = e.answer("Layer", "1");
    e.editor->hideLayer();
    EXPECT_FALSE(e.editor->current->theater->layer(1, 0)->isVisible(scene));
    EXPECT_EQ(trace.count("bell 0"), 0);

    auto show = e.answer("Layer", "1");
    // The layer was hidden twice and one showing brings it back: hiding does not add up.
    e.editor->showLayer();
    EXPECT_TRUE(e.waitFor([&] { return middle().r > 60; })) << middle();
}

TEST(EditorEditing, HidingALayerOfAPanelHidesItsGadgets)
{
    InProcess e;
    e.editor->create2dBuffer("panel");
    TavStage* panel = e.editor->current->stage();
    auto* button = new TavButton(e.director, Tav2dRect(10, 10, 80, 26), "a");
    // The second argument puts the button on layer 3, the number typed into both dialogs.
    panel->append(button, 3);
    auto hide = e.answer("Layer", "3");
    e.editor->hideLayer();
    EXPECT_FALSE(panel->isLayerVisible(3));
    auto show = e.answer("Layer", "3");
    e.editor->showLayer();
    EXPECT_TRUE(panel->isLayerVisible(3));
}

}  // namespace editing_test
