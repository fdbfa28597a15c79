// The buffer commands of the editor, worked through the main window's
// buttons and folder: the name prompt, the folder's tabs and the work
// area that shows the current buffer.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"

#include <tav/actor2d.h>
#include <tav/frame.h>

namespace buffercommands_test {

using editortest::InProcess;

namespace {

TavFolder* folder(InProcess& e)
{
    return dynamic_cast<TavFolder*>(e.editor->stage->object("folder"));
}

TavFrame* frame(InProcess& e)
{
    return dynamic_cast<TavFrame*>(e.editor->stage->object("frame"));
}

const char* producer(InProcess& e)
{
    return dynamic_cast<TavTextField*>(e.editor->stage->object("producer"))->getText();
}

} // namespace

TEST(EditorBuffers, NamePromptMakesATabAndShowsTheWorkArea)
{
    stagetest::Trace trace;
    InProcess e;
    EdtEditor::_bufferCount = 0;
    EXPECT_FALSE(frame(e)->hasFlag(TavVisible));

    auto typed = e.answer("Buffer name", "scene");
    e.click(e.editor->stage, "new3d");
    EXPECT_NE(trace.text().find("dialog shown \"3d Buffer name :\""), std::string::npos);
    ASSERT_EQ(folder(e)->count(), 2u);
    EXPECT_STREQ(folder(e)->getTab(1), "b0");
    EXPECT_EQ(folder(e)->getCurrent(), 1);
    EXPECT_TRUE(frame(e)->hasFlag(TavVisible));
    EXPECT_TRUE(e.waitFor([&] { return frame(e)->getView()->isShown(); }));
    EXPECT_STREQ(producer(e), "TavSelectProducer");
    // A typed name is the buffer's name, not a file to save to.
    ASSERT_EQ(e.editor->buffers.size(), 1u);
    EXPECT_EQ(e.editor->buffers[0]->fileName, "scene");
    EXPECT_EQ(e.editor->buffers[0]->getFileName(), nullptr);

    auto cancelled = e.answer("Buffer name", nullptr);
    trace.clear();
    e.click(e.editor->stage, "new2d");
    EXPECT_NE(trace.text().find("dialog shown \"2d Buffer name :\""), std::string::npos);
    EXPECT_EQ(trace.count("bell 0"), 1);
    EXPECT_EQ(folder(e)->count(), 2u);
    EXPECT_EQ(e.editor->buffers.size(), 1u);

    auto named = e.answer("Buffer name", "panel");
    e.click(e.editor->stage, "new2d");
    ASSERT_EQ(folder(e)->count(), 3u);
    EXPECT_STREQ(folder(e)->getTab(2), "b1");
    EXPECT_EQ(e.editor->current, e.editor->buffers[1]);
    EXPECT_STREQ(producer(e), "TavSelectProducer");
}

TEST(EditorBuffers, FolderTabsSwitchBuffersAndTabZeroLeavesThem)
{
    stagetest::Trace trace;
    InProcess e;
    e.editor->create2dBuffer("one");
    e.editor->create3dBuffer("two", 0);
    ASSERT_EQ(folder(e)->count(), 3u);
    EdtBuffer* one = e.editor->buffers[0];
    EdtBuffer* two = e.editor->buffers[1];
    ASSERT_EQ(e.editor->current, two);

    auto tab = [&](unsigned i) {
        Tav2dRect box = folder(e)->tabBox(i);
        e.screen().click(e.editor->stage->xWindow(), box.x + box.width / 2,
                         box.y + box.height / 2);
        e.pump();
    };
    tab(1);
    EXPECT_TRUE(e.waitFor([&] { return e.editor->current == one; }));
    EXPECT_EQ(e.editor->currentBufferIndex(), 0);
    EXPECT_TRUE(one->stage()->isShown());
    EXPECT_FALSE(two->view->hasFlag(TavVisible));

    tab(0);
    EXPECT_TRUE(e.waitFor([&] { return e.editor->current == nullptr; }));
    EXPECT_FALSE(frame(e)->hasFlag(TavVisible));
    EXPECT_STREQ(producer(e), "None");
    EXPECT_TRUE(e.waitFor([&] { return !frame(e)->getView()->isShown(); }));

    // The tab already chosen changes nothing and draws nothing.
    e.pump();
    trace.clear();
    tab(0);
    e.pump();
    EXPECT_EQ(trace.count("stage drawn \"Brondel\""), 0);
    EXPECT_EQ(trace.text().find("callback \"folder\""), std::string::npos);
}

// Under a window manager that leaves the keyboard with the main window, or
// gives it back there while the prompt of "New 2d" waits (a click on its
// title, Alt+Tab, a prompt shown while focus may not be stolen), the name
// typed with the pointer still on the main window is the prompt's, and so
// is the Return: the buffer takes the name.
TEST(EditorBuffers, UnderAWindowManagerTheNameTypedOverTheMainWindowIsThePrompts)
{
    stagetest::Trace trace;
    InProcess e({"-nologo"}, {}, underWindowManager);
    ZAM_REQUIRE_WINDOW_MANAGER(*e.windowManager());
    ASSERT_EQ(e.windowManager()->waitForFocused("Brondel", [&] { e.pump(); }),
              e.editor->stage->xWindow());
    // Types once the prompt shows; a prompt that never takes the name is
    // closed at the deadline, so that the test goes on to fail.
    waiting::Clock::time_point typedAt{};
    ::Window prompt = 0;
    editortest::Answerer typist([&] {
        if (!prompt) {
            if (trace.count("dialog shown \"2d Buffer name :\"") == 0 ||
                !(prompt = e.screen().find("Buffer name")))
                return false;
            XSetInputFocus(e.x(), e.editor->stage->xWindow(), RevertToParent, CurrentTime);
            e.screen().type("typed\r");
            typedAt = waiting::Clock::now();
            return false;
        }
        if (trace.count("window hidden \"Buffer name\"") > 0)
            return true;
        if (waiting::Clock::now() - typedAt < waiting::Deadline())
            return false;
        e.screen().close(prompt);
        return true;
    });
    e.click(e.editor->stage, "new2d");
    ASSERT_TRUE(e.waitFor([&] { return trace.count("window hidden \"Buffer name\"") > 0; }));
    ASSERT_EQ(e.editor->buffers.size(), 1u) << "the prompt never took the name";
    EXPECT_EQ(e.editor->buffers[0]->fileName, "typed");
}

}  // namespace buffercommands_test
