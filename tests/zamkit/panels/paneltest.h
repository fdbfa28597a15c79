// Helpers of the panel tests: gadget panel descriptions built from object
// lines, a gadget container on the test server that takes real input
// through XTEST, and the three looks to run a check in.
#ifndef TESTS_ZAMKIT_PANELS_PANELTEST_H
#define TESTS_ZAMKIT_PANELS_PANELTEST_H

#include "../render/viewtest.h"

#include <zamkit/base/display.h>
#include <zamkit/base/symbol.h>
#include <zamkit/gadgets/button.h>
#include <zamkit/gadgets/messagelabel.h>
#include <zamkit/graphics/icon.h>
#include <zamkit/panels/gadgetcontainer.h>
#include <zamkit/render/looks.h>
#include <zamkit/render/timer.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

ZAM_USE_MODULE(z221gadcontain);
ZAM_USE_MODULE(z221button);
ZAM_USE_MODULE(z221msglabel);
ZAM_USE_MODULE(z221icon);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);
ZAM_USE_MODULE(z221mlfbutton);
ZAM_USE_MODULE(z221wlfbutton);
ZAM_USE_MODULE(z221w95lfbutton);
ZAM_USE_MODULE(z221mlfmsglabel);
ZAM_USE_MODULE(z221wlfmsglabel);
ZAM_USE_MODULE(z221w95lfmsglabel);

namespace paneltest {

constexpr ZamLookStyle looks[] = {ZamLookMotif, ZamLookWindows, ZamLookWindows95};

// A description written by the gadget panel writer: the header, one
// palette, the objects block of the lines, then the blocks given.
inline std::string Description(const std::vector<std::string>& objects,
                               const std::string& blocks = "",
                               const char* creator = "ZamGadgetManagerOutput")
{
    std::string text = std::string("// Zam Version: 2.21\n"
                                   "// File generated: Mon Dec 14 10:00:00 2026\n"
                                   "// Creator class: ") +
                       creator +
                       "\nPalettes 1\n"
                       "0 \"defaultBg\" \"defaultFg\" \"fixed\" 0 solid solid 0 0 0\n"
                       "ZamObjects " +
                       std::to_string(objects.size()) + "\n";
    for (std::size_t i = 0; i < objects.size(); i++)
        text += "{ " + std::to_string(i) + " 0 " + objects[i] + "\n";
    return text + blocks;
}

inline int Read(ZamGadgetContainer* panel, const std::string& text)
{
    std::istringstream in(text);
    return panel->read(in);
}

// A mapped panel taking real input from the test, which holds the server
// while it lives (see viewtest.h).
class PanelInput : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        x_ = display_->getXDisplay();
        if (!zamtest::HasXTest(x_))
            GTEST_SKIP() << "no XTEST extension";
        input_ = zamtest::FakeInput(x_);
        // Clicks in quick succession stay single clicks.
        doubleClick_ = ZamGetDoubleClickPeriod();
        ZamSetDoubleClickPeriod(0);
    }
    void TearDown() override
    {
        ZamSetDoubleClickPeriod(doubleClick_);
        lock_.reset();
        delete panel_;
        display_.reset();
    }

    // Makes the panel, shows it, and takes the input for it.
    void open(const ZamRect& rect, int accelerators = 0)
    {
        panel_ = new ZamGadgetContainer(display_.get(), "paneltest", "Panel", rect, accelerators,
                                        0);
    }
    bool show()
    {
        panel_->show();
        if (!zamtest::DispatchUntil(display_.get(), [this] { return panel_->isMapped() != 0; }))
            return false;
        Window top = panel_->getDrawable();
        lock_ = zamtest::ExclusiveInput(x_, top);
        if (!lock_)
            return false;
        XRaiseWindow(x_, top);
        XSetInputFocus(x_, top, RevertToParent, CurrentTime);
        moveTo(static_cast<int>(panel_->getWidth()) - 1, static_cast<int>(panel_->getHeight()) - 1);
        settle();
        return true;
    }

    void moveTo(int px, int py) { input_.moveTo(panel_->getDrawable(), px, py); }
    void click(int px, int py)
    {
        moveTo(px, py);
        input_.click(1);
        settle();
    }
    void key(KeySym keysym, bool down)
    {
        XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, keysym), down, 0);
    }
    void tap(KeySym keysym)
    {
        key(keysym, true);
        key(keysym, false);
        settle();
    }
    void settle() { zamtest::DispatchPending(display_.get()); }

    std::unique_ptr<ZamDisplay> display_;
    Display* x_ = nullptr;
    zamtest::FakeInput input_{nullptr};
    ZamGadgetContainer* panel_ = nullptr;
    std::unique_ptr<zamtest::ExclusiveServer> lock_;
    unsigned short doubleClick_ = 0;
};

} // namespace paneltest

#endif
