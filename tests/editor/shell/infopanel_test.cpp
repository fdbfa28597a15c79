// The info panel: the selected actor's box, name, callback, layer and role
// shown in the main window's fields, written only when they change, and
// the edits typed into them.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"

#include <tav/actor2d.h>
#include <tav/topscene.h>
#include <tav/theater.h>

namespace infopanel_test {

using editortest::InProcess;

namespace infopanel_test {

const char* const cube = ZAM_FIXTURES "/cube.tav";

TavTextField* field(InProcess& e, const char* name)
{
    return dynamic_cast<TavTextField*>(e.editor->stage->object(name));
}

std::string text(InProcess& e, const char* name)
{
    return field(e, name)->getText();
}

// Types the text into the info field, as a user replaces what it shows,
// and validates it with Return.
void typeInto(InProcess& e, const char* name, const std::string& typed)
{
    e.click(e.editor->stage, name);
    e.screen().clearField();
    e.screen().type(typed + "\r");
    e.pump();
    e.pump();
}

int fieldWrites(const stagetest::Trace& trace)
{
    int n = 0;
    for (const std::string& line : editortest::lines(trace.text()))
        n += line.rfind("text \"", 0) == 0;
    return n;
}

} // namespace infopanel_test

TEST(EditorInfoPanel, SelectedCubeShowsItsBoxAndAnUnchangedOneWritesNothing)
{
    using namespace infopanel_test;
    stagetest::Trace trace;
    InProcess e;
    e.editor->create3dBuffer(cube, 0);
    EdtBuffer* buffer = e.editor->current;
    ASSERT_TRUE(buffer && buffer->scene);
    auto* scene = dynamic_cast<TavTopScene*>(buffer->scene);
    ASSERT_TRUE(e.waitFor([&] { return scene->drawCount() > 0; }));
    // A click on the middle of the scene picks the cube.
    e.screen().click(scene->window(), scene->width() / 2, scene->height() / 2);
    ASSERT_TRUE(e.waitFor([&] { return text(e, "message") == "Tav3dShape"; }));
    EXPECT_EQ(e.editor->selection, buffer->theater->object("cube"));
    struct
    {
        const char* name;
        const char* shown;
    } expected[] = {{"x", "-0.500"}, {"y", "-0.500"}, {"z", "-0.500"}, {"w", "1.000"},
                    {"h", "1.000"},  {"d", "1.000"},  {"name", "cube"}, {"callback", ""},
                    {"layer", "1"},  {"role", "None"}};
    for (const auto& field : expected)
        EXPECT_EQ(text(e, field.name), field.shown) << field.name;

    // The buffer's hook refreshes the panel on any change of the theater;
    // with nothing of the cube changed no field is written again.
    trace.clear();
    buffer->theater->contentsChanged();
    for (int i = 0; i < 20; i++)
        e.pump();
    EXPECT_EQ(fieldWrites(trace), 0) << trace.text();
}

TEST(EditorInfoPanel, TypedEditsChangeTheSelectedActorOrAreRefused)
{
    using namespace infopanel_test;
    stagetest::Trace trace;
    InProcess e;
    e.editor->create2dBuffer("panel");
    TavStage* panel = e.editor->current->stage();
    auto* button = new TavButton(e.director, Tav2dRect(20, 30, 80, 26), "OK");
    panel->append(button, 0);
    button->setSelected(1);
    ASSERT_TRUE(e.waitFor([&] { return text(e, "message") == "TavButton"; }));
    EXPECT_EQ(text(e, "x"), "20");
    EXPECT_EQ(text(e, "w"), "80");
    EXPECT_EQ(text(e, "z"), "");

    struct Edit
    {
        const char* field;
        const char* typed;
        const char* shown;
        Tav2dRect box;
        const char* message;
    } edits[] = {
        // An edit that changes the button reaches the stage's hook, whose
        // refresh names the button's class again.
        {"x", "40", "40", Tav2dRect(40, 30, 80, 26), "TavButton"},
        {"w", "120", "120", Tav2dRect(40, 30, 120, 26), "TavButton"},
        {"h", "-5", "26", Tav2dRect(40, 30, 120, 26), ""},
        {"y", "99999", "30", Tav2dRect(40, 30, 120, 26), ""},
        {"z", "5", "", Tav2dRect(40, 30, 120, 26), "Not allowed."},
    };
    for (const Edit& edit : edits) {
        typeInto(e, edit.field, edit.typed);
        EXPECT_EQ(text(e, edit.field), edit.shown) << edit.field << " " << edit.typed;
        Tav2dRect box = button->bbox2d();
        EXPECT_EQ(box.x, edit.box.x) << edit.field;
        EXPECT_EQ(box.y, edit.box.y) << edit.field;
        EXPECT_EQ(box.width, edit.box.width) << edit.field;
        EXPECT_EQ(box.height, edit.box.height) << edit.field;
        EXPECT_EQ(text(e, "message"), edit.message) << edit.field;
    }

    for (const char* layer : {"1500", "65537", "-1"}) {
        trace.clear();
        typeInto(e, "layer", layer);
        EXPECT_EQ(button->layer(), 1000) << layer;
        EXPECT_EQ(text(e, "layer"), "1000") << layer;
        EXPECT_EQ(text(e, "message"), "Whaaooouuhh ! (layer > 1000) !!!!") << layer;
        EXPECT_EQ(trace.count("bell 0"), 1) << layer;
    }
    typeInto(e, "layer", "7");
    EXPECT_EQ(button->layer(), 7);
    EXPECT_EQ(text(e, "message"), "");

    typeInto(e, "name", "ok");
    EXPECT_STREQ(button->getName(), "ok");
    typeInto(e, "callback", "cbok");
    EXPECT_STREQ(button->getCallbackName(), "cbok");
}

TEST(EditorInfoPanel, RolesAndThe3dFieldsOfASelectedCube)
{
    using namespace infopanel_test;
    InProcess e;
    e.editor->create3dBuffer(cube, 0);
    TavActor* cubeActor = e.editor->current->theater->object("cube");
    cubeActor->setSelected(1);
    ASSERT_TRUE(e.waitFor([&] { return text(e, "message") == "Tav3dShape"; }));

    // A 3D box is not edited here: the field shows the box again.
    typeInto(e, "x", "3");
    EXPECT_EQ(text(e, "x"), "-0.500");
    EXPECT_EQ(text(e, "message"), "Not allowed.");
    EXPECT_FLOAT_EQ(cubeActor->bbox3d(1).x, -0.5f);

    struct
    {
        const char* typed;
        const char* shown;
    } roles[] = {{"Default", "TavMoveRole"}, {"", "None"}, {"TavMoveRole", "TavMoveRole"},
                 {"None", "None"}, {"NoSuchRole", "None"}};
    for (const auto& role : roles) {
        typeInto(e, "role", role.typed);
        EXPECT_EQ(text(e, "role"), role.shown) << role.typed;
        EXPECT_STREQ(cubeActor->getRole() ? cubeActor->getRole()->className() : "None",
                     role.shown)
            << role.typed;
    }
}

// In a 3D buffer the layer's change reaches the theater's hooks, whose
// refresh of the panel would name the cube's class again: the warning
// stays in the message field all the same.
TEST(EditorInfoPanel, ALayerTooDeepForA3dActorKeepsItsWarningAfterTheHooksRefresh)
{
    using namespace infopanel_test;
    // Installed after the buffer's own hook, it runs after it; it outlives
    // the editor.
    struct Refreshes : TavTheaterHook
    {
        void contents() override { count++; }
        int deletedByTheater() const override { return 0; }
        int count = 0;
    } refreshes;
    InProcess e;
    EdtBuffer* buffer = e.drawn3dBuffer(cube);
    ASSERT_NE(buffer, nullptr);
    TavActor* cubeActor = buffer->theater->object("cube");
    cubeActor->setSelected(1);
    ASSERT_TRUE(e.waitFor([&] { return text(e, "message") == "Tav3dShape"; }));
    buffer->theater->install(&refreshes);
    stagetest::Trace trace;
    typeInto(e, "layer", "1500");
    EXPECT_TRUE(e.waitFor([&] { return refreshes.count > 0 && cubeActor->layer() == 1000; }));
    EXPECT_EQ(text(e, "layer"), "1000");
    EXPECT_EQ(text(e, "message"), "Whaaooouuhh ! (layer > 1000) !!!!");
    EXPECT_EQ(trace.count("bell 0"), 1);
}

TEST(EditorInfoPanel, WithNothingSelectedAFieldIsOnlyReset)
{
    using namespace infopanel_test;
    InProcess e;
    e.editor->create2dBuffer("panel");
    for (const char* name : {"x", "d", "name", "layer", "role"}) {
        typeInto(e, name, "12");
        EXPECT_EQ(text(e, name), std::string(name) == "role" ? "None" : "") << name;
    }
    // Without any buffer, the same.
    e.editor->mainBuffer();
    typeInto(e, "w", "12");
    EXPECT_EQ(text(e, "w"), "");
}

TEST(EditorInfoPanel, ASelectionDeletedElsewhereIsForgottenBeforeItIsRead)
{
    using namespace infopanel_test;
    InProcess e;
    e.editor->create2dBuffer("panel");
    TavStage* panel = e.editor->current->stage();
    auto* button = new TavButton(e.director, Tav2dRect(20, 30, 80, 26), "OK");
    panel->append(button, 0);
    button->setSelected(1);
    ASSERT_TRUE(e.waitFor([&] { return e.editor->selection == button; }));
    // Deleted by other means than the editor's commands: the panel's hooks
    // and the info fields then refresh without reading it.
    panel->remove(button, 1);
    e.editor->updateInfo();
    EXPECT_EQ(e.editor->selection, nullptr);
    EXPECT_EQ(text(e, "message"), "");
    typeInto(e, "x", "5");
    EXPECT_EQ(text(e, "x"), "");
    e.editor->showMakeUpEditor(1);
    EXPECT_EQ(e.editor->showMakeUpEditor(), 0);
}

}  // namespace infopanel_test
