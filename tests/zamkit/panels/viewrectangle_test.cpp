// View rectangles and gadget-container rectangles: windows made on demand
// and only for windows, the hidden look, their panel lines, and the
// gadget container they fill from a file.
#include "paneltest.h"

#include "../render/drawtest.h"
#include "temporary_folder.h"

#include <zamkit/base/bitmap.h>
#include <zamkit/base/color.h>
#include <zamkit/base/palette.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/panels/viewrectangle.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

// Exercises view rectangles on a panel of the test server: when one gets a child window, what the
// panel shows in its place while it is hidden, and how a description line becomes an object and is
// written back. The gadget container variant is then filled from a file, read again and emptied,
// with one container pointer held across all the changes.
ZAM_USE_MODULE(z221rectgadc);

namespace viewrectangle_test {

namespace {

// Builds the object's line as the tests compare it: class name, a blank, then what write() puts
// out, as in "ZamViewRectangle 10 20 30 40". The writer wraps the same stream, so the name has to
// go out first.
std::string Line(const ZamGraphic& graphic)
{
    std::ostringstream out;
    ZamOutputFile writer(out);
    out << graphic.getClassInfo()->getName() << ' ';
    graphic.write(writer);
    return out.str();
}

class ViewRectangle : public paneltest::PanelInput
{
};

TEST_F(ViewRectangle, AWindowIsMadeOnlyForAWindowAndFollowsTheRectangle)
{
    ZamViewRectangle lone(display_.get(), ZamRect(5, 5, 40, 30), nullptr);
    ZamBitmap bitmap(display_.get(), 60, 60, 24);
    // A bitmap is a drawing target without a window, so even drawing leaves the view null.
    lone.draw(&bitmap, nullptr, nullptr);
    EXPECT_EQ(lone.getView(), nullptr);

    open(ZamRect(0, 0, 200, 150));
    auto* area = new ZamViewRectangle(display_.get(), ZamRect(10, 20, 80, 60), nullptr);
    panel_->addObject(area, 0);
    ZamView* view = area->getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getParent(), panel_);
    // The view has to follow its rectangle: the origin changes to 30, 40 while the size stays 80
    // by 60.
    area->move(30, 40);
    ZamRect box;
    view->boundingBox(box);
    EXPECT_EQ(box, ZamRect(30, 40, 80, 60));
}

TEST_F(ViewRectangle, AHiddenOneShowsItsOutlineAndClassName)
{
    for (ZamLookStyle look : paneltest::looks) {
        display_->setCurrentLook(look);
        open(ZamRect(0, 0, 240, 120));
        auto* area = new ZamViewRectangle(display_.get(), ZamRect(20, 20, 200, 80), nullptr);
        panel_->addObject(area, 0);
        area->hide();
        ASSERT_TRUE(show());
        panel_->reDraw(nullptr);
        const unsigned long ink = area->getPalette()->getForeground()->getIndex();
        // Read from the panel's own window, since the hidden rectangle's outline and name are
        // painted there and its view is not viewable.
        std::vector<std::string> rows = zamtest::Rows(panel_, ZamRect(20, 20, 200, 80), ink);
        XSync(x_, False);
        EXPECT_EQ(rows.front(), std::string(200, '#'));
        EXPECT_EQ(rows.back()[0], '#');
        // The name's ink lies around the middle, inside the outline.
        int inked = 0;
        // Rows 10 to 69 and columns 10 to 189 keep ten pixels away from each edge of the 200 by 80
        // area, so the outline adds nothing to the count.
        for (int y = 10; y < 70; y++)
            for (int x = 10; x < 190; x++)
                inked += rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#';
        EXPECT_GT(inked, 50) << look;
        EXPECT_FALSE(zamtest::WindowIsViewable(x_, area->getView()->getDrawable()));
        // Shown again, its window covers it.
        area->show();
        settle();
        EXPECT_TRUE(zamtest::WindowIsViewable(x_, area->getView()->getDrawable()));
        lock_.reset();
        // Each look gets a panel of its own; clearing the pointer keeps the deleted one from being
        // used before the next open().
        delete panel_;
        panel_ = nullptr;
    }
}

TEST_F(ViewRectangle, GadgetContainerRectanglesReadAndFillTheirContainer)
{
    // Closes the line with its trailing fields and parses it as a whole description. Unless
    // exactly one object comes out and the reader reports no failure, the result is null, which
    // the assertions below catch.
    auto read = [this](const std::string& line) {
        zamtest::Messages messages;
        std::istringstream in(paneltest::Description({line + " } 0 0"}));
        ZamInputFile reader(in);
        unsigned long count = 0;
        ZamGraphic* const* objects = reader.readObjects(display_.get(), count);
        return std::unique_ptr<ZamGraphic>(count == 1 && !reader.failed() ? objects[0] : nullptr);
    };
    auto plain = read("ZamViewRectangle 10 20 30 40");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Line(*plain), "ZamViewRectangle 10 20 30 40");
    auto empty = read("ZamGadgetContainerRectangle 10 266 278 107 \"\"");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(Line(*empty), "ZamGadgetContainerRectangle 10 266 278 107 \"\"");

    // Filled from a panel found through the search path, emptied by "".
    const TemporaryFolder folder("zamrect");
    const std::string file = folder.file("inner.pnl");
    // The unnamed stream is destroyed at the end of this statement, so the file is written and
    // closed before setFilename() reads it.
    std::ofstream(file) << paneltest::Description({"ZamGadget 2 2 20 20 2 } 32 \"g\" 0"});
    open(ZamRect(0, 0, 300, 400));
    auto* holder = new ZamGadgetContainerRectangle(display_.get(), ZamRect(10, 266, 278, 107),
                                                   nullptr);
    panel_->addObject(holder, 0);
    ZamGadgetContainer* inner = holder->getGadgetContainer();
    ASSERT_NE(inner, nullptr);
    unsigned long count = 0;
    inner->getObjects(count);
    EXPECT_EQ(count, 0u);
    holder->setFilename(file.c_str(), 0);
    EXPECT_NE(inner->getObject("g"), nullptr);
    EXPECT_EQ(Line(*holder), "ZamGadgetContainerRectangle 10 266 278 107 \"" + file + "\"");
    // The stored name handed back reads the file again.
    holder->setFilename(holder->getFilename(), 0);
    inner->getObjects(count);
    EXPECT_EQ(count, 1u);
    holder->setFilename("", 0);
    inner->getObjects(count);
    EXPECT_EQ(count, 0u);
}

} // namespace

}  // namespace viewrectangle_test
