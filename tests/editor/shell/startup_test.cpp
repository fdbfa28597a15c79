// brondel's start-up as users start it: the main window centred on the
// screen with the panel its options ask for, the state the panel starts
// in, and the end of a start without its panel.
#include "tests/editor/editortest.h"

#include <tav/actor2d.h>
#include <tav/stage.h>

#include <algorithm>
#include <map>

namespace startup_test {

using editortest::Brondel;
using editortest::InProcess;

namespace {

// The main windows' sizes tell which panel was read.
const int standardWidth = 720;
const int buildWidth = 820;

} // namespace

TEST(EditorStartup, NoLogoShowsTheMainWindowCentredInTheEditorsColour)
{
    Brondel brondel({"-nologo"});
    ASSERT_TRUE(brondel.started());
    ::Window main = brondel.window("Brondel");
    ASSERT_NE(main, 0u) << brondel.errors();
    XRectangle box = brondel.screen().box(main);
    EXPECT_EQ(box.width, standardWidth);
    EXPECT_EQ(box.x, 512 - box.width / 2);
    EXPECT_EQ(box.y, 384 - box.height / 2);
    // Between the tool bar and the folder no gadget covers the window.
    EXPECT_TRUE(editortest::waitUntil(
        [&] { return brondel.screen().pixel(main, 112, 300) == editortest::RGB{0, 128, 128}; }));
    EXPECT_EQ(brondel.traced("actor removed \"fun\""), 1);
    EXPECT_GE(brondel.traced("text \"role\" \"None\""), 1);
}

TEST(EditorStartup, OptionsChooseTheMainPanel)
{
    struct Case
    {
        std::vector<std::string> args;
        int width;
    } cases[] = {
        {{"-nologo"}, standardWidth},
        {{"-nologo", "-lt_build"}, buildWidth},
        {{"-nologo", "x", "-lt_build"}, standardWidth},
    };
    for (const Case& c : cases) {
        Brondel brondel(c.args);
        ::Window main = brondel.window("Brondel");
        ASSERT_NE(main, 0u) << brondel.errors();
        EXPECT_EQ(brondel.screen().box(main).width, c.width) << c.args.back();
    }
}

// The build panel lays the same gadgets out otherwise: each of its labels,
// buttons and toggles shows its text as whole as the usual panel does,
// neither cut at the edge of its own box nor covered by its neighbour.
TEST(EditorStartup, TheBuildPanelShowsEveryLabelWhole)
{
    std::map<std::string, std::string> whole;
    {
        InProcess usual({"-nologo"});
        ASSERT_TRUE(usual.waitFor([&] {
            whole = editortest::labelInk(usual.screen(), usual.editor->stage);
            return !whole.empty() && std::all_of(whole.begin(), whole.end(),
                                                 [](const auto& ink) { return !ink.second.empty(); });
        }));
    }
    InProcess build({"-nologo", "-lt_build"});
    std::map<std::string, std::string> shown;
    build.waitFor([&] {
        shown = editortest::labelInk(build.screen(), build.editor->stage);
        for (const auto& [name, ink] : shown)
            if (!whole.count(name) || whole.at(name) != ink)
                return false;
        return !shown.empty();
    });
    EXPECT_GE(shown.size(), 20u);
    for (const auto& [name, ink] : shown) {
        ASSERT_TRUE(whole.count(name)) << name << " is not on the usual panel";
        EXPECT_EQ(ink, whole.at(name)) << name << " shows otherwise than on the usual panel";
    }
}

TEST(EditorStartup, WithoutAPanelItCanUseTheEditorSaysWhereToLookAndEnds)
{
    const std::string unreadable =
        "TAV 1\nstage 0 0 0 0\nmakeups 0\nactors 1\nactor \"NoSuchClass\"\n";
    struct Case
    {
        const char* name;
        std::vector<std::string> args;
        // The main panel put in the folder that stands for the data, and
        // what it holds; none when null.
        const char* file;
        std::string text;
    } cases[] = {
        {"no panel", {"-nologo"}, nullptr, ""},
        {"no build panel", {"-nologo", "-lt_build"}, nullptr, ""},
        {"unreadable panel", {"-nologo"}, "tavpanel.tav", unreadable},
        {"unreadable build panel", {"-nologo", "-lt_build"}, "tavpanel2.tav", unreadable},
        {"no frame", {"-nologo"}, "tavpanel.tav",
         editortest::readAll(ZAM_FIXTURES "/noframe.tav")},
    };
    for (const Case& c : cases) {
        editortest::TempDir data;
        if (c.file)
            editortest::writeAll(data.file(c.file), c.text);
        std::string folder = data.path();
        Brondel brondel(c.args, [folder](Spawn& how) {
            how.set("TAVHOME", folder).set("TAVPATH", folder);
        });
        EXPECT_EQ(brondel.status(), 0) << c.name;
        std::string errors = brondel.errors();
        EXPECT_NE(errors.find("## Can't find file 'tavpanel.tav' !.\n"
                              "## Check your TAVHOME (or TAVPATH) variable.\n"),
                  std::string::npos)
            << c.name << ": " << errors;
        EXPECT_EQ(brondel.traced("window shown \"Brondel\""), 0) << c.name;
    }
}

TEST(EditorStartup, QuittingEndsWithStatusZero)
{
    // The tool bar's "Quit", the File menu's last item, and the window
    // manager's close of the main window.
    for (int way = 0; way < 3; way++) {
        Brondel brondel({"-nologo"});
        ::Window main = brondel.window("Brondel");
        ASSERT_NE(main, 0u) << brondel.errors();
        editortest::Screen screen = brondel.screen();
        if (way == 0)
            screen.click(main, 58, 233);
        else if (way == 1) {
            std::vector<::Window> before = screen.mapped();
            screen.click(main, 20, 15);
            ::Window menu = 0;
            editortest::waitUntil([&] {
                for (::Window w : screen.mapped())
                    if (std::find(before.begin(), before.end(), w) == before.end())
                        menu = w;
                return menu != 0;
            });
            ASSERT_NE(menu, 0u);
            XRectangle box = screen.box(menu);
            screen.click(menu, box.width / 2, box.height - 8);
        } else
            screen.close(main);
        EXPECT_EQ(brondel.status(), 0) << "way " << way << ": " << brondel.errors();
    }
}

// Which options show the welcome window first, and which panel the editor
// reads once it is entered.  The test's editor gets its display as two
// more arguments, which the program's options never look at.
TEST(EditorStartup, TheWelcomeAndThePanelFollowTheOptions)
{
    struct Case
    {
        std::vector<std::string> args;
        bool welcome;
        int width;
    } cases[] = {
        {{"-nologo"}, false, standardWidth},
        {{"-lt_build"}, true, buildWidth},
        {{"-nologo", "-lt_build"}, false, buildWidth},
        {{"-lt_build", "-nologo"}, true, buildWidth},
        {{"x", "-lt_build"}, true, buildWidth},
    };
    for (const Case& c : cases) {
        std::string label;
        for (const std::string& a : c.args)
            label += a + " ";
        InProcess editor(c.args);
        EdtEditor* e = editor.editor;
        EXPECT_EQ(e->logoStage != nullptr, c.welcome) << label;
        if (e->logoStage) {
            ASSERT_TRUE(editor.waitFor([&] { return e->logoStage->object("enter")->isVisible(); }))
                << label;
            editor.click(e->logoStage, "enter");
        }
        ::Window main = 0;
        ASSERT_TRUE(editor.waitFor([&] { return (main = editor.screen().find("Brondel")) != 0; }))
            << label;
        EXPECT_EQ(editor.screen().box(main).width, c.width) << label;
    }
}

// Without arguments the resource "TavPanelNoLogo" skips the welcome window;
// with any argument it counts for nothing.
TEST(EditorStartup, TheNoLogoResourceCountsOnlyWithoutArguments)
{
    editortest::TempDir folder;
    std::string resources = folder.file("resources");
    editortest::writeAll(resources, "*TavPanelNoLogo: 1\n");
    auto withResource = [&resources](Spawn& how) { how.set("XENVIRONMENT", resources); };
    {
        Brondel brondel(std::vector<std::string>{}, withResource);
        ::Window main = brondel.window("Brondel");
        ASSERT_NE(main, 0u) << brondel.errors();
        EXPECT_EQ(brondel.screen().box(main).width, standardWidth);
        EXPECT_EQ(brondel.screen().find("Welcome aboard !"), 0u);
    }
    {
        Brondel brondel(std::vector<std::string>{"-lt_build"}, withResource);
        EXPECT_NE(brondel.window("Welcome aboard !"), 0u) << brondel.errors();
    }
    {
        Brondel brondel(std::vector<std::string>{});
        EXPECT_NE(brondel.window("Welcome aboard !"), 0u) << brondel.errors();
    }
}

}  // namespace startup_test
