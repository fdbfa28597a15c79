// The file selector field: its text box beside the button, the button's
// press and release opening the selector under real input, the chosen
// name validating the field once, a cancel changing nothing, the selector
// reopening on the folder chosen before, and the separation line of the
// Windows looks read back from the screen.
#include "dialogtest.h"
#include "working_folder.h"

#include <zamkit/panels/fileselector.h>
#include <zamkit/panels/fileselectorfield.h>
#include <zamkit/panels/stringlist.h>

#include <optional>
#include <unistd.h>

namespace fileselectorfield_test {

namespace {

// Runs a file selector field in a small panel under real input and checks its text box, its
// button, the dialog behind the button and the drawn line. A test that needs the dialog calls make
// and showPanel, then useButton, which feeds the modal selector through a timer. The process works
// inside the fixture's folder, because the field is given no folder while the expected paths lie
// under it. This counter is raised by the field's callback and outlives a single test, so it is
// set to 0 before counting.
int validations = 0;

void validated(ZamGraphic*, void*)
{
    validations++;
}

class FieldTest : public dialogtest::DialogInput
{
protected:
    void SetUp() override
    {
        DialogInput::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        tree_.write("folder/a.c");
        tree_.write("folder/sub/inner.txt");
        folder_ = tree_.path("folder") + "/";
        inFolder_.emplace(folder_);
        ASSERT_TRUE(inFolder_->entered());
    }
    void TearDown() override
    {
        // Leaves the folder while tree_ still exists. The panel goes before the base tear-down
        // because it was built on display_; deleting a null panel_ does nothing.
        inFolder_.reset();
        lock_.reset();
        delete panel_;
        DialogInput::TearDown();
    }
    // Overwrites panel_ without deleting it, so an earlier panel must be gone first. The panel
    // links the name "validated" to the function, and the field is given only the symbol.
    ZamFileSelectorField* make(const ZamRect& rect)
    {
        panel_ = new ZamGadgetContainer(display_.get(), "fieldtest", "Field",
                                        ZamRect(40, 40, 260, 80), 0, 0);
        auto* field = new ZamFileSelectorField(display_.get(), "start", rect);
        panel_->addObject("field", field, 0);
        panel_->registerCallback("validated", validated);
        field->setCallback(ZamGraphic::_callbackSymbol, ZamGetSymbol("validated", 1));
        return field;
    }
    bool showPanel()
    {
        panel_->show();
        return zamtest::DispatchUntil(display_.get(), [&] { return panel_->isMapped() != 0; }) &&
               take(panel_);
    }
    // Presses on the button, moves away and releases: the selector opens
    // modally at the release; the input is sent to it once it is up.
    bool useButton(ZamFileSelectorField* field, const std::function<void(ZamDialog*)>& input)
    {
        const ZamRect button = field->buttonBox();
        moveTo(static_cast<int>(button.x + button.width - 1),
               static_cast<int>(button.y + button.height / 2));
        XTestFakeButtonEvent(x_, 1, True, 0);
        settle();
        EXPECT_TRUE(field->isButtonPressed());
        // 30 below the button's top is past the field's height of 24, so the release falls outside
        // the button and still opens the selector.
        moveTo(static_cast<int>(button.x - 60), static_cast<int>(button.y + 30));
        XTestFakeButtonEvent(x_, 1, False, 0);
        // Holds pointers to locals of useButton, which stay valid because the timer is suspended
        // before that function returns.
        struct Pending
        {
            FieldTest* test;
            ZamFileSelectorField* field;
            const std::function<void(ZamDialog*)>* input;
            bool sent = false;
            static void fire(ZamTimer* timer, void* arg)
            {
                auto* pending = static_cast<Pending*>(arg);
                ZamIFileSelector* selector = pending->field->getFileSelector();
                // The selector is not up yet, so the timer is started again to look later.
                if (!selector || !selector->isMapped()) {
                    timer->run();
                    return;
                }
                if (!pending->test->take(selector, false))
                    return;
                pending->sent = true;
                (*pending->input)(selector);
                // Xlib buffers the test events; without the flush they could stay unsent.
                XFlush(pending->test->x_);
            }
        } pending{this, field, &input};
        // Started before dispatching, since the release opens a modal dialog inside that dispatch
        // and the timer is what then sends it input.
        dialogtest::OneShot timer(display_.get(), 0, 20, Pending::fire, &pending);
        timer.run();
        // sent is tested first: before the dialog has opened there may be no selector to ask, and
        // an unmapped one would look finished.
        zamtest::DispatchUntil(display_.get(), [&] {
            return pending.sent && !field->getFileSelector()->isMapped();
        });
        timer.suspend();
        return pending.sent && take(panel_);
    }
    // The delay comes before the first press only; the other events follow at once and so fall
    // within the double click period.
    void doubleClickItem(ZamDialog* selector, const char* list, unsigned short item,
                         unsigned long delay)
    {
        ZamRect box;
        dynamic_cast<ZamStringList*>(selector->getObject(list))->itemBBox(item, box, nullptr);
        input_.moveTo(selector->getDrawable(), static_cast<int>(box.x + 5),
                      static_cast<int>(box.y + box.height / 2));
        XTestFakeButtonEvent(x_, 1, True, delay);
        XTestFakeButtonEvent(x_, 1, False, 0);
        XTestFakeButtonEvent(x_, 1, True, 0);
        XTestFakeButtonEvent(x_, 1, False, 0);
    }

    datafiles::TempTree tree_;
    std::string folder_;
    std::optional<WorkingFolder> inFolder_;
    ZamGadgetContainer* panel_ = nullptr;
};

TEST_F(FieldTest, TheTextBoxLeavesTheButtonItsSquareFromNineteenPixels)
{
    struct Case
    {
        unsigned int width;
        bool narrowed;
    } cases[] = {{18, false}, {19, true}, {120, true}};
    for (const Case& c : cases) {
        // A plain text field of the same size gives the reference, so borders do not matter: at 19
        // the field's box is 18 narrower, at 18 it is unchanged.
        ZamTextField plain(display_.get(), "", ZamRect(0, 0, c.width, 22));
        ZamFileSelectorField field(display_.get(), "", ZamRect(0, 0, c.width, 22));
        ZamRect full;
        ZamRect text;
        plain.getTextBBox(full);
        field.getTextBBox(text);
        EXPECT_EQ(text.width, c.narrowed ? full.width - 18 : full.width) << c.width;
    }
    ZamTextField plain(display_.get(), "", ZamRect(0, 0, 19, 22));
    ZamRect box;
    plain.getTextBBox(box);
    // Only where the plain box spans the full 19 is the exact rest known: 19 - 18 = 1.
    if (box.width == 19) {
        ZamFileSelectorField field(display_.get(), "", ZamRect(0, 0, 19, 22));
        field.getTextBBox(box);
        EXPECT_EQ(box.width, 1u);
    }
}

TEST_F(FieldTest, TheButtonOpensTheSelectorWhoseChoiceValidatesOnceAndACancelChangesNothing)
{
    ZamSetDoubleClickPeriod(400);
    ZamFileSelectorField* field = make(ZamRect(10, 10, 200, 24));
    ASSERT_TRUE(showPanel());
    validations = 0;
    // Into "sub", then its only file.
    ASSERT_TRUE(useButton(field, [&](ZamDialog* selector) {
        // Item 2 is "sub", after "." and "..". The 600 before the next double click exceeds the
        // period of 400, so its first press is not joined to these clicks.
        doubleClickItem(selector, "dirlist", 2, 0);
        doubleClickItem(selector, "filelist", 0, 600);
    }));
    EXPECT_EQ(std::string(field->getLabel()), folder_ + "sub/inner.txt");
    EXPECT_EQ(validations, 1);
    EXPECT_FALSE(field->isButtonPressed());

    ASSERT_TRUE(useButton(field, [&](ZamDialog* selector) {
        EXPECT_EQ(std::string(dynamic_cast<ZamIFileSelector*>(selector)->getPath().getDirName()),
                  folder_ + "sub/");
        XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, XK_Escape), True, 0);
        XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, XK_Escape), False, 0);
    }));
    EXPECT_EQ(std::string(field->getLabel()), folder_ + "sub/inner.txt");
    EXPECT_EQ(validations, 1);

    // A press left of the square edits the text.
    const ZamRect button = field->buttonBox();
    click(static_cast<int>(button.x - 20), static_cast<int>(button.y + 5));
    EXPECT_FALSE(field->isButtonPressed());
    EXPECT_EQ(field->getFileSelector()->isMapped(), 0);
}

TEST_F(FieldTest, OnlyTheWindowsLooksDrawALineLeftOfTheButton)
{
    for (ZamLookStyle look : paneltest::looks) {
        SCOPED_TRACE(look);
        display_->setCurrentLook(look);
        ZamFileSelectorField* field = make(ZamRect(10, 10, 200, 24));
        ASSERT_TRUE(showPanel());
        panel_->reDraw(nullptr);
        settle();
        const ZamRect button = field->buttonBox();
        // One pixel wide, just left of the button, leaving out 4 pixels at the top and 4 at the
        // bottom: height - 8 pixels are read.
        XImage* image = XGetImage(x_, panel_->getDrawable(), static_cast<int>(button.x - 1),
                                  static_cast<int>(button.y + 4), 1,
                                  static_cast<unsigned int>(button.height - 8), AllPlanes,
                                  ZPixmap);
        ASSERT_NE(image, nullptr);
        const unsigned long black = BlackPixel(x_, DefaultScreen(x_));
        int dark = 0;
        for (int y = 0; y < image->height; y++)
            dark += XGetPixel(image, 0, y) == black;
        XDestroyImage(image);
        if (look == ZamLookMotif)
            EXPECT_EQ(dark, 0);
        else
            EXPECT_EQ(dark, static_cast<int>(button.height - 8));
        lock_.reset();
        delete panel_;
        // Cleared so that TearDown does not delete the same panel again after the last look.
        panel_ = nullptr;
    }
}

} // namespace

}  // namespace fileselectorfield_test
