// The application shell: panels registered, found, deleted once with the
// application, built once, the exit panel and its button, and a display
// that cannot be opened.
#include "paneltest.h"

#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/panels/application.h>

namespace application_test {

namespace {

// Shared by the tests of this file, which run in one process, so SetUp sets it back to zero before
// each of them.
int deleted = 0;

class CountedPanel : public ZamGadgetContainer
{
public:
    CountedPanel(ZamDisplay* display, const char* name)
        : ZamGadgetContainer(display, name, name, ZamRect(0, 0, 50, 50), 0, 0)
    {
    }
    ~CountedPanel() override { deleted++; }
};

class Counting : public ZamApplication
{
public:
    using ZamApplication::ZamApplication;
    // Replaces the hook that realize() runs to build the panels, so `made` tells how often that
    // happened.
    void makePanels() override { made++; }
    int made = 0;
};

class Application : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests use display_
        // without checking it.
        ASSERT_NE(display_, nullptr);
        deleted = 0;
    }

    std::unique_ptr<ZamDisplay> display_;
};

TEST_F(Application, PanelsAreFoundByNameAndDeletedOnceWithTheApplication)
{
    auto* app = new Counting(display_.get(), "viewer", 0);
    auto* first = new CountedPanel(display_.get(), "main");
    // Shares its name with the first panel: a lookup gives the one registered first, and this one
    // only once that has gone.
    auto* second = new CountedPanel(display_.get(), "main");
    auto* about = new CountedPanel(display_.get(), "about");
    app->addPanel(first);
    app->addPanel(second);
    app->addPanel(about);
    // Registered again, still deleted once.
    app->addPanel(about);
    EXPECT_EQ(app->getPanel("main"), first);
    EXPECT_EQ(app->getPanel("Main"), nullptr);
    EXPECT_EQ(app->isViewable("nosuch"), 0);
    // The calls for an unknown name have no result to check; the test only needs them to return.
    app->showPanel("nosuch");
    app->hideWhenDestroyed("nosuch", 1);

    // A panel deleted directly leaves the application.
    delete first;
    EXPECT_EQ(app->getPanel("main"), second);
    // The panel leaves the application but stays alive, as the next calls on it need; adding it
    // again hands its deletion back to the application.
    app->removePanel(second, 0);
    EXPECT_EQ(app->getPanel("main"), nullptr);
    EXPECT_EQ(second->getApplication(), nullptr);
    app->addPanel(second);

    app->realize();
    app->realize();
    EXPECT_EQ(app->made, 1);
    delete app;
    // One from the direct delete of `first`, two from the application for `second` and `about`. A
    // second delete of `about`, registered twice, would spoil the count.
    EXPECT_EQ(deleted, 3);
    // The adopted display stays open.
    EXPECT_NE(display_->getXDisplay(), nullptr);
    EXPECT_NE(display_->getColor("grey75", 0), nullptr);
}

TEST_F(Application, ANullNameIsEmpty)
{
    ZamApplication app(display_.get(), nullptr, 0);
    EXPECT_STREQ(app.getName(), "");
    EXPECT_TRUE(app.isUsingExitPanel());
}

TEST_F(Application, NoDisplayIsReported)
{
    zamtest::Messages messages;
    // The collector above must exist first, because the failure is reported while this constructor
    // runs.
    ZamApplication app("viewer", "nosuchhost:99", 0, nullptr);
    EXPECT_EQ(app.getDisplay(), nullptr);
    ASSERT_FALSE(messages.fatals.empty());
    EXPECT_EQ(messages.fatals.back(), "Couldn't create display");
}

TEST_F(Application, TheExitPanelCentresItsButtonOnThePointer)
{
    ZamApplication app(display_.get(), "viewer", 0);
    // Tests beside this one move the pointer: hold the server meanwhile.
    auto lock = zamtest::ExclusiveInput(display_->getXDisplay(), display_->getRootWindow());
    ASSERT_NE(lock, nullptr);
    XWarpPointer(display_->getXDisplay(), None, display_->getRootWindow(), 0, 0, 0, 0, 400, 300);
    // Waits until the server has handled the warp, so the panel is placed from the new pointer
    // position.
    XSync(display_->getXDisplay(), False);
    ZamGadgetContainer* panel = app.makeExitPanel();
    lock.reset();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(app.getPanel("viewer"), panel);
    unsigned long count = 0;
    ZamGraphic* const* objects = panel->getObjects(count);
    ASSERT_EQ(count, 1u);
    auto* button = dynamic_cast<ZamButton*>(objects[0]);
    ASSERT_NE(button, nullptr);
    const ZamFont* font = display_->getDefaultPalette()->getFont();
    const unsigned int w = static_cast<unsigned int>(font->stringWidth("Exit viewer", -1)) + 16;
    const unsigned int h = static_cast<unsigned int>(font->stringHeight("Exit viewer", -1)) + 16;
    ZamRect box;
    button->boundingBox(box, nullptr);
    EXPECT_EQ(box, ZamRect(0, 0, w, h));
    EXPECT_EQ(panel->getWidth(), w);
    ZamPoint at;
    panel->position(at);
    // Halving drops the odd pixel: a width of 91 gives 45, so the centre may lie one pixel off.
    EXPECT_NEAR(at.x + static_cast<int>(w / 2), 400, 1);
    EXPECT_NEAR(at.y + static_cast<int>(h / 2), 300, 1);
}

class ExitPanel : public paneltest::PanelInput
{
};

TEST_F(ExitPanel, AClickOnItsButtonEndsTheProgramWithStatusZero)
{
    // The child process starts the test binary afresh and opens its own display connection, where
    // a plain fork would share the parent's.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child only. Status 2 means the panel never showed, 3 that the click
    // did not end the program before the dispatching gave up; only 0 passes.
    EXPECT_EXIT(
        {
            auto* app = new ZamApplication(display_.get(), "viewer", 0);
            panel_ = app->makeExitPanel();
            if (!show())
                std::_Exit(2);
            click(5, 5);
            zamtest::DispatchUntil(display_.get(), [] { return false; });
            std::_Exit(3);
        },
        testing::ExitedWithCode(0), "");
    panel_ = nullptr;
}

} // namespace

}  // namespace application_test
