// The event player's menu, a recording that outlives its run (clicks in a
// 2D and a 3D buffer recorded and saved, then opened and played in a new
// editor, which selects what the first one selected), and a replay that
// leaves the 3D view drawn whole.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"

#include <tav/actor2d.h>
#include <tav/menu.h>
#include <tav/menubar.h>
#include <tav/topscene.h>
#include <tav/theater.h>

#include <algorithm>
#include <string>
#include <vector>

namespace player_test {

using editortest::InProcess;

namespace {

// Whether each item of the menu takes input.
std::vector<bool> sensitive(InProcess& e, unsigned menu)
{
    auto* bar = dynamic_cast<TavMenuBar*>(e.editor->stage->object("menubar"));
    std::vector<bool> all;
    TavPopupMenu* items = bar ? bar->getMenu(menu) : nullptr;
    for (unsigned i = 0; items && i < items->count(); i++)
        all.push_back(!(items->getItem(i)->getFlags() & TavMenuInsensitive));
    return all;
}

// The same two buffers in every run: the getting-started panel and the cube.
void openBuffers(InProcess& e)
{
    e.editor->create2dBuffer("panel");
    e.editor->current->stage()->read("gs.tav", -1);
    e.editor->create3dBuffer(ZAM_FIXTURES "/cube.tav", 0);
    auto* scene = dynamic_cast<TavTopScene*>(e.editor->current->scene);
    e.waitFor([&] { return scene->drawCount() > 0; });
}

// What the selections wrote into the info panel.  The panel is refreshed
// on a timer, which may catch the moment between a tab's click and the
// next selection, when nothing is selected: those empty writes depend on
// the machine's pace and are left out.
std::vector<std::string> infoWrites(const std::string& trace)
{
    std::vector<std::string> kept;
    for (const std::string& line : editortest::lines(trace))
        if ((line.rfind("text \"message\"", 0) == 0 || line.rfind("text \"name\"", 0) == 0) &&
            line.compare(line.size() - 3, 3, " \"\"") != 0)
            kept.push_back(line);
    return kept;
}

} // namespace

TEST(EditorPlayer, StartAndStopSwitchTheMenusItems)
{
    InProcess e;
    const std::vector<bool> recording = {false, true, false, false, false, false};
    const std::vector<bool> stopped = {true, false, true, true, true, true};
    EXPECT_EQ(sensitive(e, 2), stopped);
    e.editor->stage->callback("cbstart")->activate(nullptr);
    EXPECT_EQ(sensitive(e, 2), recording);
    EXPECT_EQ(TavCurrentEventPlayer(), &e.editor->player);
    e.editor->stage->callback("cbstop")->activate(nullptr);
    EXPECT_EQ(sensitive(e, 2), stopped);
    EXPECT_EQ(TavCurrentEventPlayer(), nullptr);

    // With a buffer its menu comes third and the player's fourth.
    e.editor->create2dBuffer("panel");
    std::vector<bool> stage = sensitive(e, 2);
    e.editor->playerStart();
    EXPECT_EQ(sensitive(e, 3), recording);
    EXPECT_EQ(sensitive(e, 2), stage);
    e.editor->playerStop();
    EXPECT_EQ(sensitive(e, 3), stopped);
}

TEST(EditorPlayer, ClicksInBothKindsOfBufferReplayInANewRun)
{
    editortest::TempDir dir;
    std::string events = dir.file("clicks.events");
    std::vector<std::string> recorded;
    {
        stagetest::Trace trace;
        InProcess e;
        openBuffers(e);
        EdtBuffer* panel = e.editor->buffers[0];
        EdtBuffer* cube = e.editor->buffers[1];
        e.editor->playerStart();
        trace.clear();
        auto* scene = dynamic_cast<TavTopScene*>(cube->scene);
        e.screen().click(scene->window(), scene->width() / 2, scene->height() / 2);
        ASSERT_TRUE(e.waitFor([&] { return e.editor->selection == cube->theater->object("cube"); }));
        // The panel's tab, then its first line of help.
        Tav2dRect tab = dynamic_cast<TavFolder*>(e.editor->stage->object("folder"))->tabBox(1);
        e.screen().click(e.editor->stage->xWindow(), tab.x + tab.width / 2, tab.y + 12);
        ASSERT_TRUE(e.waitFor([&] { return e.editor->current == panel; }));
        auto* line = dynamic_cast<Tav2dActor*>(panel->stage()->object("line0"));
        Tav2dRect box = line->bbox2d();
        e.screen().click(panel->stage()->xWindow(), box.x + 20, box.y + box.height / 2);
        ASSERT_TRUE(e.waitFor([&] { return e.editor->selection == line; }));
        e.editor->playerStop();
        recorded = infoWrites(trace.text());
        ASSERT_GE(e.editor->player.count(), 4u);
        ASSERT_TRUE(e.editor->player.save(events.c_str()));
    }
    ASSERT_FALSE(recorded.empty());
    const auto fromLine = std::find(recorded.begin(), recorded.end(), "text \"name\" \"line0\"");
    ASSERT_NE(fromLine, recorded.end());
    const std::vector<std::string> lineOnly(fromLine, recorded.end());

    // At the recorded pace and with no pauses at all.
    for (int delay : {1000, 0}) {
        SCOPED_TRACE("delay " + std::to_string(delay));
        stagetest::Trace trace;
        InProcess e;
        openBuffers(e);
        EdtBuffer* panel = e.editor->buffers[0];
        EdtBuffer* cube = e.editor->buffers[1];
        auto opened = e.answer("File", events.c_str(), InProcess::fileField);
        e.editor->playerOpen();
        trace.clear();
        e.editor->replayDelay = delay;
        e.editor->playerPlay();
        TavActor* line = panel->stage()->object("line0");
        EXPECT_EQ(cube->theater->selection(0), cube->theater->object("cube"));
        EXPECT_EQ(panel->stage()->selection(0), line);
        EXPECT_EQ(e.editor->current, panel);
        // The info panel learns of a selection at the poller's next step.
        // The cube's lasts only the pause after its click, as long as the
        // recording's poller took to find it: the replay's poller, on steps
        // of its own, may take none in it, and takes none without pauses.
        ASSERT_TRUE(e.waitFor([&] { return e.editor->selection == line; }));
        std::vector<std::string> shown = infoWrites(trace.text());
        EXPECT_TRUE(shown == recorded || shown == lineOnly) << ::testing::PrintToString(shown);
    }
}

// The three kinds of dialog opened while recording are answered by the
// replay in a new run, with no hand on them: the prompt of New 2d (a
// name typed), the file selector of Open 2d (a path typed) and the
// question of Edit > Empty (its "apply" clicked).  Each dialog waits in a
// loop of its own, which went on with the toolkit's events but not with
// the replay: the prompt opened and waited for the user.
TEST(EditorPlayer, AReplayAnswersTheDialogsTheRecordingAnswered)
{
    editortest::TempDir dir;
    const std::string events = dir.file("dialogs.events");
    const std::string panelFile = ZAM_FIXTURES "/panel2d.tav";
    auto objects = [](EdtBuffer* b) {
        unsigned count = 0;
        delete[] b->stage()->objects(count);
        return count;
    };
    {
        InProcess e;
        // The player's menu comes third, and fourth once there is a buffer.
        const unsigned player = 2, withBuffer = 3, start = 0, stop = 1;
        e.choose(player, start);
        ASSERT_EQ(TavCurrentEventPlayer(), &e.editor->player);
        {
            auto typist = e.answer("Buffer name", "rec1");
            e.click(e.editor->stage, "new2d");
        }
        ASSERT_EQ(e.editor->buffers.size(), 1u);
        ASSERT_EQ(e.editor->buffers[0]->fileName, "rec1");
        {
            auto opener = e.answer("File", panelFile.c_str(), InProcess::fileField);
            e.click(e.editor->stage, "open2d");
        }
        ASSERT_EQ(e.editor->buffers.size(), 2u);
        ASSERT_GT(objects(e.editor->buffers[1]), 0u);
        {
            const unsigned edit = 1, empty = 3;
            auto yes = e.reply("Question", true);
            e.choose(edit, empty);
        }
        ASSERT_EQ(objects(e.editor->buffers[1]), 0u);
        e.choose(withBuffer, stop);
        ASSERT_EQ(TavCurrentEventPlayer(), nullptr);
        ASSERT_TRUE(e.editor->player.save(events.c_str()));
    }

    // At the recorded pace and with no pauses at all.
    for (int delay : {1000, 0}) {
        SCOPED_TRACE("delay " + std::to_string(delay));
        stagetest::Trace trace;
        InProcess e;
        ASSERT_TRUE(e.editor->player.load(e.director, events.c_str()));
        // A replay left waiting in a dialog would wait for ever: past the
        // deadline the dialog is closed and the replay ended.
        bool stalled = false;
        const auto end = waiting::Clock::now() + waiting::Deadline();
        editortest::Answerer guard([&] {
            if (waiting::Clock::now() < end)
                return false;
            stalled = true;
            e.editor->player.stop();
            for (const char* title : {"Buffer name", "File", "Question"})
                if (::Window w = e.screen().find(title))
                    e.screen().close(w);
            return false;
        });
        e.editor->replayDelay = delay;
        e.editor->playerPlay();
        EXPECT_FALSE(stalled) << "the replay waited in a dialog";
        EXPECT_EQ(trace.count("dialog answered \"rec1\""), 1);
        EXPECT_EQ(trace.count("dialog answered \"" + panelFile + "\""), 1);
        EXPECT_EQ(trace.count("dialog answered 1"), 1);
        ASSERT_EQ(e.editor->buffers.size(), 2u);
        EXPECT_EQ(e.editor->buffers[0]->fileName, "rec1");
        EXPECT_STREQ(e.editor->buffers[1]->getFileName(), panelFile.c_str());
        EXPECT_EQ(objects(e.editor->buffers[1]), 0u);
    }
}

// A replay serves the 3D views between its events: the pull-down that the
// click on "Play" closed, and the one the recording opens and closes, are
// drawn over by the scene they covered.  The replay read the connection
// for the main window's views alone and dropped the scene's exposures, so
// a piece of the menu stayed over the 3D view.
TEST(EditorPlayer, AReplayLeavesNoPieceOfAMenuOverTheScene)
{
    InProcess e;
    e.editor->create3dBuffer(ZAM_FIXTURES "/cube.tav", 0);
    auto* scene = dynamic_cast<TavTopScene*>(e.editor->current->scene);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(e.waitFor([&] { return scene->drawCount() > 0; }));
    auto shown = [&] {
        return e.screen().pixels(scene->window(), 0, 0, scene->width(), scene->height());
    };
    // Nothing recorded or replayed changes the scene itself.
    const std::vector<editortest::RGB> drawn = shown();
    const unsigned player = 3, stop = 1, play = 2;
    e.editor->playerStart();
    e.choose(player, stop);
    ASSERT_GE(e.editor->player.count(), 2u);
    e.choose(player, play);
    EXPECT_TRUE(e.waitFor([&] { return shown() == drawn; }))
        << "the menu still shows over the scene";
}

}  // namespace player_test
