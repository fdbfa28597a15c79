// Displays started and destroyed with everything in use: views with child
// views, grabs and the selection, an open drawing sequence, resources held
// by callers, the look handlers of several looks with their object
// handlers, a class record destroyed while displays still use its handlers,
// a search path and a message database.  Teardown must leave nothing
// behind and touch nothing freed; the test command runs this file under
// valgrind, and the sanitizer build checks it as well.
#include "../base/datafiles.h"
#include "../base/resourcetest.h"

#include <zamkit/base/bitmap.h>
#include <zamkit/base/classinfo.h>
#include <zamkit/base/color.h>
#include <zamkit/base/cursor.h>
#include <zamkit/base/font.h>
#include <zamkit/base/hashtable.h>
#include <zamkit/base/palette.h>
#include <zamkit/gadgets/button.h>
#include <zamkit/gadgets/buttonlfhandler.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/graphics/gadgetlfhandler.h>
#include <zamkit/panels/scrollbar.h>
#include <zamkit/panels/scrollbarlfhandler.h>
#include <zamkit/render/abstractview.h>
#include <zamkit/render/lookfeelhandler.h>
#include <zamkit/render/region.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace displayteardown_test {

namespace {

using datafiles::ScopedVariable;

// A window that owns its child views and stays registered until it is
// destroyed, as the display's teardown finds the views of a program.
class OwningView : public ZamAbstractView
{
public:
    OwningView(ZamDisplay* display, OwningView* parent, int* destroyed)
        : ZamAbstractView(display, parent), destroyed_(destroyed)
    {
        topWindow_ = parent == nullptr;
        width_ = 60;
        height_ = 40;
        Window in = parent ? parent->getDrawable() : display->getRootWindow();
        drawable_ = XCreateSimpleWindow(display->getXDisplay(), in, 0, 0, width_, height_, 0, 0, 0);
        display->getViews()->insert(key(), this);
        if (parent)
            parent->children_.push_back(this);
    }
    ~OwningView() override
    {
        for (OwningView* child : children_)
            delete child;
        display_->getViews()->removeEntry(key(), this);
        XDestroyWindow(display_->getXDisplay(), drawable_);
        ++*destroyed_;
    }

private:
    const void* key() const
    {
        return reinterpret_cast<const void*>(static_cast<uintptr_t>(drawable_));
    }

    int* destroyed_;
    std::vector<OwningView*> children_;
};

class CountedHandler : public ZamObjectLFHandler
{
public:
    CountedHandler(ZamDisplay* display, ZamLookFeelHandler* look) : ZamObjectLFHandler(display, look)
    {
        made++;
    }
    ~CountedHandler() override { destroyed++; }
    static ZamObjectLFHandler* Create(ZamDisplay* display, ZamLookFeelHandler* look)
    {
        return new CountedHandler(display, look);
    }

    static int made;
    static int destroyed;
};
int CountedHandler::made = 0;
int CountedHandler::destroyed = 0;

// Puts the display to work; answers the number of views it made.
int Use(ZamDisplay* display, ZamPropClassInfo* record, int* destroyed)
{
    auto* top = new OwningView(display, nullptr, destroyed);
    auto* child = new OwningView(display, top, destroyed);
    new OwningView(display, child, destroyed);
    new OwningView(display, nullptr, destroyed);
    child->addGrab();
    top->selectionRequest();
    ZamRegion clip(ZamRect(0, 0, 10, 10), 1);
    display->openDrawing(child, &clip);

    ZamColor* color = display->getColor("#345678", 0);
    color->lock();
    ZamFont* font = display->getFont("%courier-12-");
    if (font)
        font->lock();
    ZamPalette* palette = display->getPalette(color, nullptr, display->getPattern("gray"), nullptr,
                                              font, nullptr, 1, ZamFillPattern, ZamArcPie,
                                              ZamEvenOddRule);
    palette->lock();
    auto* bitmap = new ZamBitmap(display, 8, 8, display->getScreenDepth());
    bitmap->lock();
    display->getMonochromeBuffer(16, 16);
    if (ZamCursor* cursor = display->getCursor("watch"))
        cursor->lock();

    for (ZamLookStyle style : {ZamLookWindows95, ZamLookWindows, ZamLookMotif}) {
        display->setCurrentLook(style);
        display->getObjectLFHandler(ZamGadget::_classinfo);
        display->getObjectLFHandler(ZamButton::_classinfo);
        display->getObjectLFHandler(ZamScrollBar::_classinfo);
        display->getObjectLFHandler(record);
        display->getLookFeelHandler()->getButtonFont();
    }
    display->getMessage("&ok");
    display->findInPath("zamkit.dbm");
    return 4;
}

TEST(DisplayTeardown, ManyDisplaysInUseLeaveNothingBehind)
{
    ZAM_REQUIRE_DISPLAY();
    z221mlfgadget();
    z221wlfgadget();
    z221w95lfgadget();
    z221mlfbutton();
    z221wlfbutton();
    z221w95lfbutton();
    z221mlfscrollb();
    z221wlfscrollb();
    z221w95lfscrollb();
    CountedHandler::made = 0;
    CountedHandler::destroyed = 0;
    auto* record = new ZamPropClassInfo("ZamTeardownTestGadget", nullptr);
    for (ZamLookStyle style : {ZamLookMotif, ZamLookWindows, ZamLookWindows95})
        ZamAddLFObjectHandler(record, style, CountedHandler::Create);

    ScopedVariable home("ZAMHOME", ZAM_SOURCE_DIR);
    ScopedVariable path("ZAMPATH", "/tmp:/nonexistent");
    int made = 0;
    int destroyed = 0;
    for (int round = 0; round < 2; round++) {
        ScopedVariable look("ZAMLOOK", round == 0 ? "win95" : "windows");
        std::vector<std::unique_ptr<ZamDisplay>> displays;
        std::vector<Display*> connections;
        for (int i = 0; i < 3; i++) {
            displays.push_back(zamtest::OpenDisplay());
            ASSERT_NE(displays.back(), nullptr);
            connections.push_back(displays.back()->getXDisplay());
            made += Use(displays.back().get(), record, &destroyed);
        }
        if (const char* display8 = std::getenv("ZAM_DISPLAY8"); display8 && *display8) {
            displays.push_back(zamtest::OpenDisplay("ZAM_DISPLAY8"));
            ASSERT_NE(displays.back(), nullptr);
            connections.push_back(displays.back()->getXDisplay());
            made += Use(displays.back().get(), record, &destroyed);
        }
        zamtest::DisplayWithResources withResources(
            "zamtest.background: navy\nzamtest.WindowsBtnFace: red\nzamtest.look: motif\n");
        ASSERT_NE(withResources.get(), nullptr);
        made += Use(withResources.get(), record, &destroyed);

        // Handlers of a class record that goes while its displays live.
        if (round == 1) {
            delete record;
            record = nullptr;
            EXPECT_EQ(CountedHandler::destroyed, CountedHandler::made);
        }
        // Destroyed in another order than they were made.
        displays.erase(displays.begin() + 1);
        displays.clear();
        for (Display* connection : connections)
            EXPECT_EQ(ZamGetDisplay(connection), nullptr);
        EXPECT_EQ(destroyed, made - 4) << "each view once";
    }
    EXPECT_EQ(CountedHandler::destroyed, CountedHandler::made);
    EXPECT_GT(CountedHandler::made, 0);
}

// A display whose connection failed has only its tables to take down.
TEST(DisplayTeardown, AFailedStartUpLeavesOnlyItsTables)
{
    zamtest::Messages messages;
    ZamDisplay display("zamtest", ":999", 0, nullptr);
    EXPECT_EQ(display.getXDisplay(), nullptr);
    EXPECT_EQ(display.getLookFeelHandler(), nullptr);
    EXPECT_EQ(display.getMessageDatabase(), nullptr);
}

} // namespace

}  // namespace displayteardown_test
