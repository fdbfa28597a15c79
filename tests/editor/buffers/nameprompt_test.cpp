// The buffer-name prompt as a quick user meets it: "New 3d" clicked and
// the name typed with Return at once, before the prompt is even on the
// screen.  The keys are the prompt's, so one buffer of that name is made
// and the button is not pressed a second time by the Return.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"

#include <tav/actor2d.h>

#include <chrono>

using editortest::InProcess;

namespace nameprompt_test {

// Closes every "Buffer name" prompt once the suite's deadline has passed:
// the guard of a prompt that would otherwise wait for ever.
std::unique_ptr<editortest::Answerer> closePromptsAtDeadline(InProcess& e)
{
    auto end = waiting::Clock::now() + waiting::Deadline();
    return std::make_unique<editortest::Answerer>([&e, end] {
        if (waiting::Clock::now() < end)
            return false;
        if (::Window w = e.screen().find("Buffer name"))
            e.screen().close(w);
        return false;
    });
}

} // namespace nameprompt_test

TEST(BufferNamePrompt, ANameTypedAtOnceAfterNew3dNamesOneBuffer)
{
    stagetest::Trace trace;
    InProcess e;
    auto guard = nameprompt_test::closePromptsAtDeadline(e);
    auto* button = dynamic_cast<Tav2dActor*>(e.editor->stage->object("new3d"));
    ASSERT_NE(button, nullptr);
    Tav2dRect r = button->bbox2d();
    e.screen().click(e.editor->stage->xWindow(), r.x + r.width / 2, r.y + r.height / 2);
    e.screen().type("scene\r");
    ASSERT_TRUE(e.waitFor([&] { return trace.count("dialog answered \"scene\"") == 1; }));
    // The rest of the typing (the release of Return) reaches the main
    // window once the prompt is gone.
    for (int i = 0; i < 10; i++)
        e.pump();

    EXPECT_EQ(trace.count("dialog shown \"3d Buffer name :\""), 1);
    ASSERT_EQ(e.editor->buffers.size(), 1u);
    EXPECT_EQ(e.editor->buffers[0]->fileName, "scene");
    EXPECT_EQ(e.editor->current, e.editor->buffers[0]);
    EXPECT_EQ(e.screen().find("Buffer name"), 0u);
}
