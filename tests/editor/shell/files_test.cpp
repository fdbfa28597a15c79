// The file commands and what the editor says when one cannot go on: a
// scene saved, opened and saved again; a save that fails; a file that
// does not read; and the failure tables of the buffer, file, layer and
// player commands.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"
#include "editor/shell/codenames.h"
#include "tests/unprivileged.h"

#include <tav/actor2d.h>
#include <tav/theater.h>

#include <set>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

namespace files_test {

using editortest::InProcess;

namespace {

std::string message(InProcess& e)
{
    return dynamic_cast<TavTextField*>(e.editor->stage->object("message"))->getText();
}

// Runs the command, which must show the question, and answers it.
void expectQuestion(InProcess& e, const std::function<void()>& command, const std::string& text)
{
    stagetest::Trace trace;
    auto answer = e.reply("Question", true);
    command();
    EXPECT_EQ(trace.count("dialog shown \"" + text + "\""), 1) << text << "\n" << trace.text();
}

// Runs the command with its dialog of the title answered (null: closed),
// and answers the bell's count and the message left.
std::pair<int, std::string> answered(InProcess& e, const std::function<void()>& command,
                                     const std::string& title, const char* answer,
                                     int field = InProcess::promptField)
{
    stagetest::Trace trace;
    auto typist = e.answer(title, answer, field);
    command();
    return {trace.count("bell 0"), message(e)};
}

// Counts the presses of "z" that reach the main window.
struct KeyCounter : TavAccelerator
{
    KeyCounter() : TavAccelerator(TavEvKeyDown, 'z', 0) {}
    void input2d(TavStage*, const TavEvent&) override { count++; }
    int count = 0;
};

// A point of the main window where no actor lies.
Tav2dPoint bareSpot(InProcess& e)
{
    Tav2dRect box = e.editor->stage->bbox();
    for (int y = 2; y < box.height; y += 4)
        for (int x = 2; x < box.width; x += 4)
            if (!e.editor->stage->contains(Tav2dPoint(x, y), nullptr))
                return Tav2dPoint(x, y);
    ADD_FAILURE() << "the main window has no bare spot";
    return Tav2dPoint(0, 0);
}

} // namespace

TEST(EditorFiles, WithoutABufferTheCommandsAskForOne)
{
    InProcess e;
    using Command = void (EdtEditor::*)();
    for (Command command : {&EdtEditor::insert, &EdtEditor::save, &EdtEditor::saveAs,
                            &EdtEditor::cut, &EdtEditor::copy, &EdtEditor::paste,
                            &EdtEditor::empty, &EdtEditor::selectAll, &EdtEditor::showLayer,
                            &EdtEditor::hideLayer})
        expectQuestion(e, [&] { (e.editor->*command)(); }, "Please, create or open a buffer ...");
    expectQuestion(e, [&] { e.editor->cpp(); }, "Please, create or open a 3D buffer ...");
    expectQuestion(e, [&] { e.editor->print(); }, "Ok ok ! In the next release ...");
    e.editor->create2dBuffer("panel");
    expectQuestion(e, [&] { e.editor->cpp(); }, "Sorry, not implemented yet for a 2D stage ...");
}

TEST(EditorFiles, CancelledAndRefusedAnswersRingAndSaySo)
{
    InProcess e;
    const int file = InProcess::fileField;
    EXPECT_EQ(answered(e, [&] { e.editor->read2dFile(); }, "File", nullptr, file).first, 1);
    EXPECT_EQ(answered(e, [&] { e.editor->read3dFile(); }, "File", nullptr, file).first, 1);
    EXPECT_TRUE(e.editor->buffers.empty());
    e.editor->create3dBuffer(ZAM_FIXTURES "/cube.tav", 0);

    using Result = std::pair<int, std::string>;
    struct
    {
        void (EdtEditor::*command)();
        const char* title;
        const char* answer;
        int field;
        Result result;
    } table[] = {
        {&EdtEditor::insert, "File", nullptr, file, {1, "Insert ... : Aborted."}},
        {&EdtEditor::saveAs, "File", nullptr, file, {1, "Save as ... : Aborted."}},
        {&EdtEditor::showLayer, "Layer", nullptr, InProcess::promptField,
         {1, "Show Layer ... : aborted."}},
        {&EdtEditor::hideLayer, "Layer", "", InProcess::promptField,
         {1, "Hide Layer ... : aborted."}},
        {&EdtEditor::showLayer, "Layer", "7", InProcess::promptField,
         {1, "Show Layer ... : Bad number."}},
        {&EdtEditor::hideLayer, "Layer", "99999999999999999999", InProcess::promptField,
         {1, "Hide Layer ... : Bad number."}},
        {&EdtEditor::showLayer, "Layer", "-1", InProcess::promptField,
         {1, "Show Layer ... : Bad number."}},
        {&EdtEditor::playerDelay, "Player speed", nullptr, InProcess::promptField,
         {1, "Change delay ... : aborted."}},
        {&EdtEditor::playerOpen, "File", nullptr, file, {1, "Open ... : aborted."}},
        {&EdtEditor::playerSave, "File", nullptr, file, {1, "Save ... : aborted."}},
        {&EdtEditor::playerOpen, "File", ZAM_FIXTURES "/cube.tav", file,
         {1, "Open ... : Something wrong has occurred."}},
        {&EdtEditor::playerSave, "File", "/nonexistent/events", file,
         {1, "Save ... : Something wrong has occurred."}},
    };
    for (const auto& row : table) {
        e.editor->setMessage("");
        Result result = answered(e, [&] { (e.editor->*row.command)(); }, row.title, row.answer,
                                 row.field);
        EXPECT_EQ(result, row.result) << row.title << " " << (row.answer ? row.answer : "null");
    }

    // Letters alone stand for layer 0.
    e.editor->setMessage("");
    EXPECT_EQ(answered(e, [&] { e.editor->hideLayer(); }, "Layer", "x"), Result(0, ""));
    EXPECT_EQ(answered(e, [&] { e.editor->hideLayer(); }, "Layer", "1"), Result(0, ""));
}

// The file selector, which the editor keeps, takes the keyboard while it
// waits.  Closed, it leaves the keys typed over the main window to the main
// window, whether that had the focus before or no window of the editor had
// it yet, the pointer resting there all along.
// Open 2d with the panel's name offered, a click at the end of the field
// and a whole path typed there, as a user did: the click puts the caret
// where it lands, so the path follows the name, and that name is not
// there.  "apply" rings and says so under the field, the dialog waits on,
// and the panel's name typed in place opens it.
TEST(EditorFiles, OpeningANameThatIsNotThereRingsAndSaysSoWhileTheDialogWaits)
{
    stagetest::Trace trace;
    InProcess e;
    const std::string panel = e.paths.dir.file("P.tav");
    const std::string zero = e.paths.dir.file("zero.tav");
    editortest::writeAll(panel, editortest::readAll(ZAM_SOURCE_DIR "/data/tav/tav2dtool.tav"));
    TavFileSelector* selector = e.editor->fileSelector;
    selector->setResult(panel.c_str());
    const std::string refusal = "text \"message\" \"Can't find file P.tav" + zero + ".\"";
    std::string typed;
    bool waited = false;
    editortest::Answerer user(dialogtest::inTurn({
        [&] {
            ::Window w = e.screen().find("File");
            if (!w)
                return false;
            Tav2dRect field = selector->field()->bbox2d();
            e.screen().click(w, field.x + field.width - 4, field.y + field.height / 2);
            e.screen().type(zero + "\r");
            return true;
        },
        [&] {
            if (trace.count(refusal) == 0)
                return false;
            typed = selector->field()->getText();
            waited = e.screen().find("File") != 0;
            e.screen().clearField();
            e.screen().type(panel + "\r");
            return true;
        },
    }));
    dialogtest::DeadlineGuard guard(*selector);
    e.editor->read2dFile();
    EXPECT_EQ(typed, "P.tav" + zero);
    EXPECT_TRUE(waited);
    EXPECT_EQ(trace.count("bell 0"), 1) << trace.text();
    EXPECT_EQ(trace.count(refusal), 1) << trace.text();
    ASSERT_EQ(e.editor->buffers.size(), 1u);
    EXPECT_FALSE(guard.fired());
}

// The file dialog's window destroyed by another program, as "xdotool
// windowclose" does, while it waits (that Open 2d is cancelled) or while
// it is hidden after an Open 2d: Open 2d, Open 3d and Save as, clicked
// and chosen in the main window, show it again, drawn, and open and save
// what is typed there; no X error comes of any of it.
TEST(EditorFiles, AFileDialogDestroyedByAnotherProgramShowsAgainAtTheNextCommand)
{
    enum FileItem { SaveAs = 2 };
    const unsigned File = 0;
    for (bool whileWaiting : {true, false}) {
        SCOPED_TRACE(whileWaiting ? "destroyed while it waits" : "destroyed while hidden");
        stagetest::Trace trace;
        InProcess e;
        dialogtest::DeadlineGuard guard(*e.editor->fileSelector);
        editortest::XErrorCount errors;
        const std::string panel = e.paths.dir.file("P.tav");
        const std::string scene = e.paths.dir.file("S.tav");
        const std::string saved = e.paths.dir.file("saved.tav");
        editortest::writeAll(panel,
                             editortest::readAll(ZAM_SOURCE_DIR "/data/tav/tav2dtool.tav"));
        editortest::writeAll(scene, editortest::readAll(ZAM_FIXTURES "/cube.tav"));
        TavStage* selector = e.editor->fileSelector->stage();
        // Once the editor's requests are done with, as another program
        // destroys a window between them.
        auto destroy = [&](::Window w) {
            XSync(e.x(), False);
            Display* other = XOpenDisplay(DisplayString(e.x()));
            XDestroyWindow(other, w);
            XCloseDisplay(other);
        };
        if (whileWaiting) {
            editortest::Answerer destroyer([&] {
                ::Window w = e.screen().find("File");
                if (w)
                    destroy(w);
                return w != 0;
            });
            e.click(e.editor->stage, "open2d");
            EXPECT_TRUE(e.editor->buffers.empty());
        } else {
            {
                auto opener = e.answer("File", panel.c_str(), InProcess::fileField);
                e.click(e.editor->stage, "open2d");
            }
            ASSERT_EQ(e.editor->buffers.size(), 1u);
            destroy(selector->xWindow());
            ASSERT_TRUE(e.waitFor([&] { return selector->xWindow() == 0; }));
        }
        const std::size_t before = e.editor->buffers.size();

        // Typed into once it shows its gadgets: a window made again
        // bare would show its background alone.
        auto typeWhenDrawn = [&](const std::string& path) {
            return editortest::Answerer([&e, path] {
                ::Window w = e.screen().find("File");
                if (!w)
                    return false;
                XRectangle box = e.screen().box(w);
                std::set<std::tuple<int, int, int>> colours;
                for (const auto& c : e.screen().pixels(w, 0, 0, box.width, box.height))
                    colours.insert({c.r, c.g, c.b});
                if (colours.size() < 4)
                    return false;
                e.screen().click(w, box.width / 2, box.height - InProcess::fileField);
                e.screen().clearField();
                e.screen().type(path + "\r");
                return true;
            });
        };
        {
            auto typist = typeWhenDrawn(panel);
            e.click(e.editor->stage, "open2d");
        }
        ASSERT_EQ(e.editor->buffers.size(), before + 1);
        EXPECT_STREQ(e.editor->current->getFileName(), panel.c_str());
        {
            auto typist = typeWhenDrawn(scene);
            e.click(e.editor->stage, "open3d");
        }
        ASSERT_EQ(e.editor->buffers.size(), before + 2);
        ASSERT_NE(e.editor->current->theater, nullptr);
        EXPECT_NE(e.editor->current->theater->object("cube"), nullptr);
        {
            auto typist = typeWhenDrawn(saved);
            e.choose(File, SaveAs);
        }
        EXPECT_STREQ(e.editor->current->getFileName(), saved.c_str());
        EXPECT_NE(editortest::readAll(saved).find("TavActor \"cube\""), std::string::npos);
        XSync(e.x(), False);
        EXPECT_FALSE(guard.fired());
        EXPECT_EQ(errors.errors(), 0);
    }
}

TEST(EditorFiles, KeysTypedOverTheMainWindowAfterTheFileSelectorReachIt)
{
    for (bool clickedBefore : {false, true}) {
        SCOPED_TRACE(clickedBefore ? "clicked before" : "no click before");
        KeyCounter presses;
        InProcess e;
        e.editor->stage->add(&presses);
        Tav2dPoint bare = bareSpot(e);
        ::Window main = e.editor->stage->xWindow();
        if (clickedBefore)
            e.screen().click(main, bare.x, bare.y);
        else
            e.screen().pointerTo(main, bare.x, bare.y);
        e.pump();
        EXPECT_EQ(answered(e, [&] { e.editor->read3dFile(); }, "File", nullptr,
                           InProcess::fileField)
                      .first,
                  1);
        e.screen().type("zz");
        EXPECT_TRUE(e.waitFor([&] { return presses.count == 2; })) << presses.count;
    }
}

TEST(EditorFiles, ASceneSavedOpenedAndSavedAgainKeepsItsBytes)
{
    stagetest::Trace trace;
    InProcess e;
    editortest::TempDir dir;
    std::string first = dir.file("first.tav"), second = dir.file("second.tav");
    e.editor->create3dBuffer(ZAM_FIXTURES "/cube.tav", 0);
    EdtBuffer* original = e.editor->current;
    answered(e, [&] { e.editor->saveAs(); }, "File", first.c_str(), InProcess::fileField);
    EXPECT_STREQ(original->getFileName(), first.c_str());

    // "cbhand4" opens it in a buffer of its own, which saves under its name.
    auto opener = e.answer("File", first.c_str(), InProcess::fileField);
    e.click(e.editor->stage, "open3d");
    ASSERT_EQ(e.editor->buffers.size(), 2u);
    EdtBuffer* opened = e.editor->current;
    ASSERT_STREQ(opened->getFileName(), first.c_str());
    ASSERT_NE(opened->theater->object("cube"), nullptr);
    answered(e, [&] { e.editor->saveAs(); }, "File", second.c_str(), InProcess::fileField);
    EXPECT_EQ(editortest::readAll(second), editortest::readAll(first));
    e.editor->save();
    EXPECT_EQ(editortest::readAll(second), editortest::readAll(first));
    EXPECT_EQ(trace.count("bell 0"), 0);
}

// A panel opened and saved again unchanged keeps its stage's size: its
// window opens near the work area's corner, which moves the stage's origin
// once, and every later round keeps the file's bytes.
TEST(EditorFiles, APanelOpenedAndSavedAgainKeepsItsStage)
{
    InProcess e;
    editortest::TempDir dir;
    std::string panel = dir.file("panel.tav");
    answered(e, [&] { e.editor->read2dFile(); }, "File", ZAM_FIXTURES "/panel2d.tav",
             InProcess::fileField);
    answered(e, [&] { e.editor->saveAs(); }, "File", panel.c_str(), InProcess::fileField);
    const std::string saved = editortest::readAll(panel);
    std::vector<std::string> lines = editortest::lines(saved);
    ASSERT_GE(lines.size(), 2u) << saved;
    std::istringstream stage(lines[1]);
    std::string word;
    int x = 0, y = 0, width = 0, height = 0;
    stage >> word >> x >> y >> width >> height;
    EXPECT_EQ(word + " " + std::to_string(width) + " " + std::to_string(height), "stage 552 310");
    for (int round = 1; round <= 2; round++) {
        answered(e, [&] { e.editor->read2dFile(); }, "File", panel.c_str(), InProcess::fileField);
        e.editor->save();
        EXPECT_EQ(editortest::readAll(panel), saved) << "round " << round;
    }
}

TEST(EditorFiles, AFailedSaveKeepsTheFileAndTheName)
{
    InProcess e;
    editortest::TempDir dir;
    std::string kept = dir.file("kept.tav");
    e.editor->create3dBuffer(ZAM_FIXTURES "/cube.tav", 0);
    answered(e, [&] { e.editor->saveAs(); }, "File", kept.c_str(), InProcess::fileField);
    std::string before = editortest::readAll(kept);

    // A folder that refuses the file: read-only, or (for a user whom no
    // mode stops) a file in the place of the folder.
    mkdir(dir.file("locked").c_str(), 0500);
    std::string refused = (getuid() ? dir.file("locked") : kept) + "/scene.tav";
    auto result = answered(e, [&] { e.editor->saveAs(); }, "File", refused.c_str(),
                           InProcess::fileField);
    EXPECT_EQ(result.first, 1);
    EXPECT_EQ(result.second, "Save ... : Something wrong has occurred.");
    EXPECT_STREQ(e.editor->current->getFileName(), kept.c_str());
    EXPECT_EQ(editortest::readAll(kept), before);
}

// A panel file the user may not write stays as it was, though the folder
// would let the save's rename replace it, and the user agreed to replace
// it; once the user may write it, the same save goes through.
TEST(EditorFiles, APanelFileTheUserMayNotWriteIsKept)
{
    InProcess e;
    editortest::TempDir dir;
    std::string panel = dir.file("panel.tav");
    Unprivileged user({dir.path()});
    if (!user.active())
        GTEST_SKIP() << "no unprivileged user id to take";
    editortest::writeAll(panel, "kept");
    chmod(panel.c_str(), 0444);
    e.editor->create2dBuffer(panel.c_str());
    // The buffer did not read the file it names, and asks.
    auto save = [&] {
        auto replaced = e.reply("Question", true);
        e.editor->save();
    };
    save();
    EXPECT_EQ(message(e), "Save ... : Something wrong has occurred.");
    EXPECT_EQ(editortest::readAll(panel), "kept");
    struct stat info;
    ASSERT_EQ(stat(panel.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);

    chmod(panel.c_str(), 0644);
    e.editor->setMessage(nullptr);
    save();
    EXPECT_EQ(message(e), "");
    EXPECT_EQ(editortest::readAll(panel).rfind("TAV 2\n", 0), 0u);
}

TEST(EditorFiles, AFileThatDoesNotReadGivesAnEmptyBufferWithoutAFileName)
{
    InProcess e;
    std::string corrupt = ZAM_FIXTURES "/corrupt.tav";
    auto result = answered(e, [&] { e.editor->read3dFile(); }, "File", corrupt.c_str(),
                           InProcess::fileField);
    ASSERT_EQ(e.editor->buffers.size(), 1u);
    EXPECT_EQ(result.first, 1);
    EXPECT_EQ(result.second, "Open ... : Something wrong has occurred.");
    EXPECT_EQ(e.editor->current->getFileName(), nullptr);
    EXPECT_EQ(e.editor->current->theater->cardinal(), 0u);

    result = answered(e, [&] { e.editor->read2dFile(); }, "File", corrupt.c_str(),
                      InProcess::fileField);
    ASSERT_EQ(e.editor->buffers.size(), 2u);
    EXPECT_EQ(result.second, "Open ... : Something wrong has occurred.");
    EXPECT_EQ(e.editor->current->getFileName(), nullptr);
    EXPECT_EQ(e.editor->current->stage()->cardinal(), 0u);

    // Saving it asks where to write, so the file is never replaced.
    std::string before = editortest::readAll(corrupt);
    auto cancelled = answered(e, [&] { e.editor->save(); }, "File", nullptr,
                              InProcess::fileField);
    EXPECT_EQ(cancelled.second, "Save as ... : Aborted.");
    EXPECT_EQ(editortest::readAll(corrupt), before);
}

TEST(EditorCodeNames, TheFileAndClassNamesComeFromTheBaseName)
{
    struct
    {
        const char* fileName;
        const char* file;
        const char* className;
    } table[] = {
        {"/u/demo.tav", "demo", "demoClass"},
        {"demo.tav", "demo", "demoClass"},
        {"my scene;v2", "my", "myClass"},
        {"dir/.hidden", "noname", "NoName"},
        {"", "noname", "NoName"},
        {nullptr, "noname", "NoName"},
        {"/", "noname", "NoName"},
        {"a\\b,c", "a", "aClass"},
    };
    for (const auto& row : table) {
        std::string file, className;
        EdtCodeNames(row.fileName, file, className);
        EXPECT_EQ(file, row.file) << (row.fileName ? row.fileName : "null");
        EXPECT_EQ(className, row.className) << (row.fileName ? row.fileName : "null");
    }
}

}  // namespace files_test
