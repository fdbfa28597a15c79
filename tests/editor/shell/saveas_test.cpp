// Save as, and Save of a buffer that has no file, chosen from the main
// window's menu: the name offered is the buffer's own or none, what is
// typed replaces it in the folder last used, a file that is not the
// buffer's own is replaced only when the user says so, and a double click
// on the parent folder in the running editor's dialog goes up one folder.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"

#include <tav/actor2d.h>
#include <tav/dialogs.h>

#include <algorithm>

#include <sys/stat.h>

namespace saveas_test {

using editortest::Brondel;
using editortest::InProcess;

namespace {

enum FileItem { Save = 1, SaveAs = 2 };
const unsigned File = 0;

std::string message(InProcess& e)
{
    return dynamic_cast<TavTextField*>(e.editor->stage->object("message"))->getText();
}

bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// A new 2D buffer named by the user, which has no file yet.
void newBuffer(InProcess& e, const char* name)
{
    auto namer = e.answer("Buffer name", name);
    e.click(e.editor->stage, "new2d");
    ASSERT_NE(e.editor->current, nullptr);
    ASSERT_EQ(e.editor->current->getFileName(), nullptr);
}

// Keys typed over the file dialog once it shows, with nothing clicked in
// it; keeps what its name field held when it came.
struct TypedOverTheDialog
{
    TypedOverTheDialog(InProcess& e, const std::string& keys)
        : answerer([this, &e, keys] {
              ::Window w = e.screen().find("File");
              if (!w)
                  return false;
              offered = e.editor->fileSelector->field()->getText();
              XRectangle box = e.screen().box(w);
              e.screen().pointerTo(w, box.width / 2, 20);
              e.screen().type(keys);
              return true;
          })
    {
    }
    std::string offered = "(not shown)";
    editortest::Answerer answerer;
};

// Closes the file dialog as a user would, once a key typed over it rang.
editortest::Answerer closedOnceItRang(InProcess& e, const stagetest::Trace& trace)
{
    return editortest::Answerer([&e, &trace] {
        ::Window w = e.screen().find("File");
        if (!w || trace.count("bell 0") == 0)
            return false;
        e.screen().close(w);
        return true;
    });
}

// How many times the trace shows the question about replacing the file,
// whose text runs over three lines of the trace.
int questions(const stagetest::Trace& trace, const std::string& file)
{
    const std::string shown = "dialog shown \"This file already exists :\n" + file +
                              "\nReplace it ?\"\n";
    const std::string text = trace.text();
    int n = 0;
    for (std::size_t at = text.find(shown); at != std::string::npos;
         at = text.find(shown, at + shown.size()))
        n++;
    return n;
}

} // namespace

// An editor with a panel of eight actors in the test's folder, as a user's
// own file; a dialog that does not close fails the test at the deadline.
class EditorSaveAs : public ::testing::Test
{
protected:
    stagetest::Trace trace;
    InProcess e;
    dialogtest::DeadlineGuard guard{*e.editor->fileSelector};
    const std::string panel = e.paths.dir.file("P.tav");
    const std::string before = editortest::readAll(ZAM_SOURCE_DIR "/data/tav/tav2dtool.tav");

    void SetUp() override { editortest::writeAll(panel, before); }
};

// Open 2d a panel, New 2d, File > Save: the dialog offers no name, so
// Return over it rings and leaves it open instead of replacing the panel.
TEST_F(EditorSaveAs, SavingANewBufferOffersNoNameAndReturnReplacesNothing)
{
    {
        auto opener = e.answer("File", panel.c_str(), InProcess::fileField);
        e.click(e.editor->stage, "open2d");
    }
    ASSERT_EQ(e.editor->buffers.size(), 1u);
    newBuffer(e, "nb");
    trace.clear();
    TypedOverTheDialog returned(e, "\r");
    auto closer = closedOnceItRang(e, trace);
    e.choose(File, Save);
    EXPECT_EQ(returned.offered, "");
    EXPECT_EQ(editortest::readAll(panel), before);
    EXPECT_EQ(message(e), "Save as ... : Aborted.");
    EXPECT_EQ(e.editor->current->getFileName(), nullptr);
}

// A name typed in the Save as of the other file asks first: "no" writes
// nothing and says so, "yes" replaces it.  The buffer's own file is then
// offered, selected: saved again on Return without a question, or
// replaced by the name typed over it.
TEST_F(EditorSaveAs, AnotherFileIsReplacedOnlyWhenTheUserSaysSo)
{
    newBuffer(e, "nb");
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        auto typist = e.answer("File", panel.c_str(), InProcess::fileField);
        auto replier = e.reply("Question", yes);
        e.choose(File, SaveAs);
        EXPECT_EQ(questions(trace, panel), yes ? 2 : 1) << trace.text();
        if (yes)
            break;
        EXPECT_EQ(editortest::readAll(panel), before);
        EXPECT_EQ(message(e), "Save as ... : Not replaced.");
        EXPECT_EQ(e.editor->current->getFileName(), nullptr);
    }
    EXPECT_NE(editortest::readAll(panel), before);
    EXPECT_STREQ(e.editor->current->getFileName(), panel.c_str());

    ASSERT_EQ(std::remove(panel.c_str()), 0);
    {
        TypedOverTheDialog returned(e, "\r");
        e.choose(File, SaveAs);
        EXPECT_EQ(returned.offered, "P.tav");
    }
    EXPECT_EQ(questions(trace, panel), 2);
    EXPECT_TRUE(exists(panel));
    EXPECT_STREQ(e.editor->current->getFileName(), panel.c_str());

    // A name typed over the one offered takes its place.
    TypedOverTheDialog renamed(e, "Q.tav\r");
    e.choose(File, SaveAs);
    EXPECT_EQ(renamed.offered, "P.tav");
    EXPECT_STREQ(e.editor->current->getFileName(), e.paths.dir.file("Q.tav").c_str());
    EXPECT_FALSE(exists(e.paths.dir.file("P.tavQ.tav")));
}

// The player's Save of a recording, after a panel was opened, offers no
// name, so Return rings instead of writing the recording over the panel;
// the panel's name typed asks first: "no" writes nothing, "yes" replaces
// the panel by the recording.
TEST_F(EditorSaveAs, ThePlayersSaveReplacesTheFileLastOpenedOnlyWhenTheUserSaysSo)
{
    {
        auto opener = e.answer("File", panel.c_str(), InProcess::fileField);
        e.click(e.editor->stage, "open2d");
    }
    ASSERT_EQ(e.editor->buffers.size(), 1u);
    // A click recorded, so that each Save below has something to write.
    e.editor->playerStart();
    TavStage* stage = e.editor->current->stage();
    e.screen().click(stage->xWindow(), 5, 5);
    ASSERT_TRUE(e.waitFor([&] { return e.editor->player.count() > 0; }));
    e.editor->playerStop();
    trace.clear();
    {
        TypedOverTheDialog returned(e, "\r");
        auto closer = closedOnceItRang(e, trace);
        e.editor->playerSave();
        EXPECT_EQ(returned.offered, "");
    }
    EXPECT_EQ(message(e), "Save ... : aborted.");
    {
        auto typist = e.answer("File", panel.c_str(), InProcess::fileField);
        auto replier = e.reply("Question", false);
        e.editor->playerSave();
    }
    EXPECT_EQ(questions(trace, panel), 1) << trace.text();
    EXPECT_EQ(message(e), "Save ... : Not replaced.");
    EXPECT_EQ(editortest::readAll(panel), before);
    {
        auto typist = e.answer("File", panel.c_str(), InProcess::fileField);
        auto replier = e.reply("Question", true);
        e.editor->playerSave();
    }
    EXPECT_EQ(questions(trace, panel), 2) << trace.text();
    EXPECT_NE(editortest::readAll(panel), before);
}

// After a scene saved as s3d.resaved.tav, a new buffer's Save as with
// "x2.tav" typed over it writes x2.tav in that folder.
TEST_F(EditorSaveAs, ANameTypedInANewBuffersSaveAsIsWrittenInTheFolderLastUsed)
{
    const std::string resaved = e.paths.dir.file("s3d.resaved.tav");
    e.editor->create3dBuffer(ZAM_FIXTURES "/cube.tav", 0);
    {
        auto typist = e.answer("File", resaved.c_str(), InProcess::fileField);
        e.choose(File, SaveAs);
    }
    ASSERT_TRUE(exists(resaved));
    newBuffer(e, "nb2");
    TypedOverTheDialog typed(e, "x2.tav\r");
    e.choose(File, SaveAs);
    EXPECT_EQ(typed.offered, "");
    EXPECT_TRUE(exists(e.paths.dir.file("x2.tav")));
    EXPECT_FALSE(exists(resaved + "x2.tav"));
    EXPECT_STREQ(e.editor->current->getFileName(), e.paths.dir.file("x2.tav").c_str());
}

// In the running editor, File > Save as of a new buffer, a double click on
// "../" of the dialog, which opens on $TAVHOME/data/tav, and a name typed:
// the file is written one folder up, in $TAVHOME/data.
TEST(EditorSaveAsDialog, ADoubleClickOnTheParentFolderGoesUpOneFolder)
{
    stagetest::TempDir home;
    const std::string data = home.file("data");
    mkdir(data.c_str(), 0700);
    mkdir((data + "/tav").c_str(), 0700);
    Brondel brondel({"-nologo"}, [&home](Spawn& how) { how.set("TAVHOME", home.path()); });
    ::Window main = brondel.window("Brondel");
    ASSERT_NE(main, 0u) << brondel.errors();
    editortest::Screen screen = brondel.screen();
    // "New 2d", named in the prompt it asks.
    screen.click(main, 58, 54);
    ::Window prompt = brondel.window("Buffer name");
    ASSERT_NE(prompt, 0u);
    screen.pointerTo(prompt, 20, 20);
    screen.type("nb\r");
    ASSERT_TRUE(brondel.waitForTrace("window hidden \"Buffer name\""));
    // Save as, the File menu's third item of five.
    std::vector<::Window> before = screen.mapped();
    screen.click(main, 20, 15);
    ::Window menu = 0;
    ASSERT_TRUE(editortest::waitUntil([&] {
        for (::Window w : screen.mapped())
            if (std::find(before.begin(), before.end(), w) == before.end())
                menu = w;
        return menu != 0;
    }));
    usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
    screen.click(menu, screen.box(menu).width / 2, screen.box(menu).height / 2);
    ::Window dialog = brondel.window("File");
    ASSERT_NE(dialog, 0u);
    ASSERT_TRUE(brondel.waitForTrace("text \"directory\" \"" + data + "/tav\""));
    // "../" is the list's first line; both clicks come within the double
    // click's time, and the name typed after them.
    screen.pointerTo(dialog, 40, 50);
    for (int click = 0; click < 2; click++) {
        XTestFakeButtonEvent(brondel.x(), 1, True, CurrentTime);
        XTestFakeButtonEvent(brondel.x(), 1, False, CurrentTime);
    }
    screen.type("up.tav\r");
    const std::string once = data + "/up.tav", twice = home.file("up.tav");
    ASSERT_TRUE(editortest::waitUntil([&] { return exists(once) || exists(twice); }))
        << brondel.trace();
    EXPECT_TRUE(exists(once));
    EXPECT_FALSE(exists(twice));
    EXPECT_EQ(brondel.traced("text \"directory\" \"" + home.path() + "\""), 0);
}

} // namespace saveas_test
