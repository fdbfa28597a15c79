// The holder's guide-based layout on a real window: a panel whose
// "GeometryHandlers" block the holder reads, the window widened through
// the X server and the objects laid out as the guides say, the block
// written back unchanged, bad blocks failing with fresh handlers left, and
// graphics attached, looked up and dropped.
#include "../base/resourcetest.h"
#include "graphictest.h"
#include "../../waiting.h"

#include <zamkit/base/display.h>
#include <zamkit/graphics/container.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/graphics/geometryhandler.h>
#include <zamkit/graphics/ghgraphic.h>
#include <zamkit/graphics/ghguide.h>
#include <zamkit/graphics/guidehandler.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/graphics/rectangle.h>
#include <zamkit/graphics/viewinputfile.h>

#include <X11/Xlib.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

ZAM_USE_MODULE(z221rectobj);
ZAM_USE_MODULE(z221contain);

namespace gadgetholder_test {

namespace {

// The terrain viewer's panel cut down to three objects, renumbered 0 to 2
// in place of 7, 11 and 1, and one vertical handler for object 2.
const std::string geometryBlock = "1 100 0 680 0 680 0\n"
                                  "3 3 0 0 4  0 0 118 0  558 0 558 0\n"
                                  " 3 551 0 551  0 0 125 1  4 0 4 0\n"
                                  " 3 0 0 3  675 0 675 2  0 0 2 0\n"
                                  "1 100 0 633 0 633 0\n"
                                  "1 3 613 0 613  0 0 22 2  0 -2 -2 0\n";

std::string panel(const std::string& block)
{
    return "// Zam Version: 2.21\n// Creator class: ZamGadgetOutput\nPalettes 1\n"
           "0 \"defaultBg\" \"defaultFg\" \"fixed\" 0 solid solid 0 0 0\n"
           "ZamObjects 3\n"
           "{ 0 0 ZamFilledRectangle 4 10 118 20 } 0\n"
           "{ 1 0 ZamFilledRectangle 551 10 125 20 } 0\n"
           "{ 2 0 ZamFilledRectangle 3 613 675 22 } 0\n"
           "GeometryHandlers\n" +
           block;
}

// The gadget panel's reader: the holder takes the "GeometryHandlers" block.
class PanelReader : public ZamViewInputFile
{
public:
    using ZamViewInputFile::ZamViewInputFile;
    int parseBlock(const char* keyword) override
    {
        if (std::string(keyword) != "GeometryHandlers")
            return ZamViewInputFile::parseBlock(keyword);
        return _container->getHolder()->readGuideHandlers(*this);
    }
};

class Panel : public ZamContainer
{
public:
    Panel(ZamDisplay* display, const ZamRect& rect)
        : ZamContainer(display, "holder", "holder", rect, 0, 1)
    {
    }
    ZamViewInputFile* createInputFile(std::istream& stream) override
    {
        return new PanelReader(stream);
    }
};

// The gadget panel's writer: the holder's block after the objects.
class PanelWriter : public ZamOutputFile
{
public:
    PanelWriter(std::ostream& stream, const ZamGadgetHolder* holder)
        : ZamOutputFile(stream), holder_(holder)
    {
    }
    void saveMoreInfo(unsigned long, ZamGraphic* const*) override
    {
        stream() << "GeometryHandlers\n";
        holder_->writeGuideHandlers(*this);
    }

private:
    const ZamGadgetHolder* holder_;
};

std::string writtenBlock(ZamContainer& container)
{
    std::ostringstream out;
    PanelWriter writer(out, container.getHolder());
    unsigned long count = 0, written = 0;
    ZamGraphic* const* objects = container.getObjects(count);
    writer.saveObjects(count, objects, written);
    const std::string text = out.str();
    const std::string::size_type at = text.find("GeometryHandlers\n");
    return at == std::string::npos ? std::string() : text.substr(at + 17);
}

ZamRect box(const ZamGraphic* graphic)
{
    ZamRect rect;
    graphic->boundingBox(rect, nullptr);
    return rect;
}

// Resizes the window through the server and waits for it to say so.
ZamRect resizeWindow(ZamDisplay* display, Window window, unsigned int width, unsigned int height)
{
    Display* x = display->getXDisplay();
    XSelectInput(x, window, StructureNotifyMask);
    XResizeWindow(x, window, width, height);
    XEvent event;
    do
        XWindowEvent(x, window, StructureNotifyMask, &event);
    while (event.type != ConfigureNotify || event.xconfigure.width != static_cast<int>(width));
    XWindowAttributes attributes;
    XGetWindowAttributes(x, window, &attributes);
    return ZamRect(0, 0, static_cast<unsigned int>(attributes.width),
                   static_cast<unsigned int>(attributes.height));
}

class Holders : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        z221rectobj();
        z221contain();
        panel_ = std::make_unique<Panel>(display_.get(), ZamRect(0, 0, 680, 633));
    }

    ZamGraphic* object(unsigned long i) const
    {
        unsigned long count = 0;
        ZamGraphic* const* objects = panel_->getObjects(count);
        return i < count ? objects[i] : nullptr;
    }

    std::unique_ptr<ZamDisplay> display_;
    std::unique_ptr<Panel> panel_;
};

TEST_F(Holders, APanelWidenedByTheServerLaysItsObjectsOutByTheGuides)
{
    std::istringstream in(panel(geometryBlock));
    ASSERT_TRUE(panel_->read(in));
    EXPECT_EQ(writtenBlock(*panel_), geometryBlock);

    ZamRect now = resizeWindow(display_.get(), panel_->getSystemView(), 780, 633);
    ASSERT_EQ(now.width, 780u);
    panel_->getHolder()->applyResize(now, 680, 633);

    EXPECT_EQ(box(object(0)), ZamRect(4, 10, 118, 20));
    EXPECT_EQ(box(object(1)), ZamRect(650, 10, 125, 20));
    // The vertical handler's glue below keeps -2: the object stays put.
    EXPECT_EQ(box(object(2)), ZamRect(3, 613, 775, 22));

    // Back to the first size: every object where it was read.
    now = resizeWindow(display_.get(), panel_->getSystemView(), 680, 633);
    panel_->getHolder()->applyResize(now, 780, 633);
    EXPECT_EQ(box(object(1)), ZamRect(551, 10, 125, 20));
    EXPECT_EQ(box(object(2)), ZamRect(3, 613, 675, 22));
}

TEST_F(Holders, ABadBlockFailsTheReadAndLeavesFreshHandlersOfThePanelsSize)
{
    struct Case
    {
        const char* what;
        std::string block;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"an object not read", "1 100 0 680 0 680 0\n1 3 0 0 4  0 0 118 9  558 0 558 0\n",
         "Bad object reference 9"},
        {"a last guide out of range", "1 100 0 680 0 680 0\n1 3 0 0 4  0 0 118 0  558 0 558 1\n",
         "Bad last guide"},
        {"an even piece count", "1 100 0 680 0 680 0\n1 2 0 0 4  0 0 118 0\n", ""},
        {"a count past the input", "4 100 0 680 0 680 0\n", "cut short"},
        {"a bad vertical handler", "1 100 0 680 0 680 0\n0\n1 100 0 633\n", "cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Panel fresh(display_.get(), ZamRect(0, 0, 680, 633));
        zamtest::Messages messages;
        std::istringstream in(panel(c.block));
        EXPECT_FALSE(fresh.read(in));
        ASSERT_FALSE(messages.fatals.empty());
        bool named = false;
        for (const std::string& fatal : messages.fatals)
            named = named || fatal.find(c.message) != std::string::npos;
        EXPECT_TRUE(named) << messages.fatals.front();
        EXPECT_EQ(writtenBlock(fresh), "1 100 0 680 0 680 0\n0\n1 100 0 633 0 633 0\n0\n");
    }
}

TEST_F(Holders, AttachingLooksUpAndDropsGraphics)
{
    ZamGadgetHolder* holder = panel_->getHolder();
    auto* a = new ZamFilledRectangle(display_.get(), ZamRect(20, 30, 100, 40), nullptr);
    auto* b = new ZamFilledRectangle(display_.get(), ZamRect(200, 30, 100, 40), nullptr);
    panel_->addObject(a, 0);
    panel_->addObject(b, 0);
    ASSERT_EQ(holder->getGuideHandler(ZamHorizontal)->addGuide(340L), 1);

    // Guide indices past the last: from guide 0, up to the last guide.
    holder->attach(a, ZamHorizontal, 0, 1, 1, 7, 9);
    ZamGeometryHandler* geometry = holder->getGeometryHandler(a, ZamHorizontal);
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->getFirstGuide(), holder->getGuideHandler(ZamHorizontal)->getGuide(0));
    EXPECT_EQ(geometry->getLastGuide(), holder->getGuideHandler(ZamHorizontal)->getGuide(1));
    EXPECT_EQ(geometry->getPreviousElement(a)->getWeight(), 0);
    EXPECT_EQ(geometry->getElement(a)->getWeight(), 1);
    EXPECT_EQ(geometry->getNextElement(a)->getWeight(), 1);
    EXPECT_EQ(holder->getGeometryHandler(a, ZamVertical), nullptr);

    holder->attach(b, ZamVertical, 1, 0, 0, 0, 0);
    holder->resetAttachments(b, ZamVertical, 2, 3, 4);
    EXPECT_EQ(holder->getGeometryHandler(b, ZamVertical)->getElement(b)->getWeight(), 3);

    // A graphic leaving the panel leaves the layout, and its handler goes.
    panel_->removeObject(b, 0);
    delete b;
    EXPECT_TRUE(holder->getGuideHandler(ZamVertical)->getGuide(0)->getHandlers().empty());

    holder->resetGuideHandlers();
    EXPECT_EQ(holder->getGeometryHandler(a, ZamHorizontal), nullptr);
    EXPECT_EQ(holder->getGuideHandler(ZamHorizontal)->getGuideCount(), 1u);
    EXPECT_EQ(holder->getGuideHandler(ZamHorizontal)->getInitialSize(), 680);
    EXPECT_EQ(holder->getGuideHandler(ZamVertical)->getInitialSize(), 633);
}

TEST_F(Holders, TheGuidesAreDrawnAcrossTheHoldersPort)
{
    ZamGadgetHolder* holder = panel_->getHolder();
    ZamGuideHandler* guides = holder->getGuideHandler(ZamHorizontal);
    ASSERT_EQ(guides->addGuide(300L), 1);
    ZamPalette* palette = panel_->getPalette();
    Display* x = display_->getXDisplay();
    XSetWindowBackground(x, panel_->getSystemView(), WhitePixel(x, DefaultScreen(x)));
    const unsigned long white = WhitePixel(x, DefaultScreen(x));
    // Lines at 0, at 300 and at the last pixel column, top to bottom, and
    // white between them.  Another test's window can lie over the panel
    // for a while on the shared server: draw and look again until it goes.
    std::string wrong;
    auto drawn = [&] {
        XClearWindow(x, panel_->getSystemView());
        guides->draw(holder, palette, nullptr);
        XImage* image = XGetImage(x, panel_->getSystemView(), 0, 0, 680, 633, AllPlanes, ZPixmap);
        if (!image)
            return false;
        wrong.clear();
        for (int column : {0, 300, 679})
            for (int row : {0, 316, 632})
                if (XGetPixel(image, column, row) == white)
                    wrong += " " + std::to_string(column) + "," + std::to_string(row);
        if (XGetPixel(image, 150, 316) != white)
            wrong += " 150,316";
        XDestroyImage(image);
        return wrong.empty();
    };
    EXPECT_TRUE(waiting::Until(drawn)) << "wrong pixels:" << wrong;
}

} // namespace

}  // namespace gadgetholder_test
