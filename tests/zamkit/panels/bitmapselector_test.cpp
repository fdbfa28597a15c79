// The bitmap selector's preview: a picture larger than the area from its
// top-left corner with both bars, a smaller one centred without bars, a
// file that is no picture hiding the preview, and the preview following a
// resize of the dialog.
#include "dialogtest.h"

#include <zamkit/base/bitmap.h>
#include <zamkit/graphics/icon.h>
#include <zamkit/panels/bitmapselector.h>
#include <zamkit/panels/scgadgetcontainerrectangle.h>

#include <sstream>

namespace bitmapselector_test {

namespace {

// An XBM picture of the size, all bits clear.
std::string Xbm(unsigned int width, unsigned int height)
{
    std::ostringstream out;
    out << "#define p_width " << width << "\n#define p_height " << height
        << "\nstatic unsigned char p_bits[] = {\n";
    // XBM rows fill whole bytes: a width of 20 takes 3 bytes, so 20 by 10 needs 30, and 400 by 300
    // needs 50 * 300 = 15000.
    const unsigned int bytes = (width + 7) / 8 * height;
    for (unsigned int i = 0; i < bytes; i++)
        out << "0x00" << (i + 1 < bytes ? "," : "};\n");
    return out.str();
}

class BitmapSelectorTest : public dialogtest::DialogInput
{
protected:
    void SetUp() override
    {
        // A skip or failure in the base SetUp only returns from that call, so the lines below
        // still run; they write files and need no display.
        DialogInput::SetUp();
        tree_.write("pictures/big.xbm", Xbm(400, 300));
        tree_.write("pictures/small.xbm", Xbm(20, 10));
        tree_.write("pictures/notes.txt", "not a picture");
        // Ends in a slash so that a bare file name can be appended to form the full path that
        // getResult() is compared with.
        folder_ = tree_.path("pictures") + "/";
    }

    datafiles::TempTree tree_;
    std::string folder_;
};

TEST_F(BitmapSelectorTest, LargePicturesScrollFromTheirCornerAndSmallOnesAreCentred)
{
    ZamIBitmapSelector selector(display_.get(), folder_.c_str(), nullptr, nullptr, nullptr);
    ASSERT_TRUE(open(&selector));
    ZamSCGadgetContainerRectangle* viewer = selector.getViewer();
    ASSERT_NE(viewer, nullptr);
    ZamIcon* icon = selector.getIcon();
    ASSERT_NE(icon, nullptr);
    ZamGadgetContainer* inner = viewer->getGadgetContainer();
    // No picture has been chosen yet, so the icon is in the container but hidden.
    EXPECT_FALSE(inner->isVisible(icon));

    selector.setResult("big.xbm");
    settle();
    EXPECT_EQ(std::string(selector.getResult()), folder_ + "big.xbm");
    ASSERT_TRUE(inner->isVisible(icon));
    ZamRect box;
    icon->boundingBox(box, nullptr);
    EXPECT_EQ(box.x, 0);
    EXPECT_EQ(box.y, 0);
    EXPECT_EQ(box.width, 400u);
    EXPECT_NE(viewer->getHorizontalScrollBar(), nullptr);
    EXPECT_NE(viewer->getVerticalScrollBar(), nullptr);
    // The inner container takes the size of the picture, not of the visible area, which gives the
    // bars their range to scroll.
    EXPECT_EQ(inner->getWidth(), 400u);
    EXPECT_EQ(inner->getHeight(), 300u);

    selector.setResult("small.xbm");
    settle();
    ZamRect area;
    viewer->boundingBox(area, nullptr);
    icon->boundingBox(box, nullptr);
    // The space left over is split evenly: an area 378 wide puts the 20 wide picture at 179. The
    // subtraction is unsigned, so it relies on the area being at least as large as the picture.
    EXPECT_EQ(box.x, static_cast<long>((area.width - 20) / 2));
    EXPECT_EQ(box.y, static_cast<long>((area.height - 10) / 2));
    // The bars that the large picture brought must go again when a small one follows it in the
    // same viewer.
    EXPECT_EQ(viewer->getHorizontalScrollBar(), nullptr);
    EXPECT_EQ(viewer->getVerticalScrollBar(), nullptr);

    {
        zamtest::Messages messages;
        selector.setResult("notes.txt");
    }
    // The choice stands even though the file cannot be shown; only the preview is hidden, so the
    // small picture does not linger beside another file's name.
    EXPECT_EQ(std::string(selector.getResult()), folder_ + "notes.txt");
    EXPECT_FALSE(inner->isVisible(icon));
}

TEST_F(BitmapSelectorTest, AResizeCentresThePictureAgain)
{
    ZamIBitmapSelector selector(display_.get(), folder_.c_str(), nullptr, nullptr, nullptr);
    ASSERT_TRUE(open(&selector));
    selector.setResult("small.xbm");
    settle();
    // The qualified name calls the ZamView version directly, without virtual dispatch. The viewer
    // is not expected to follow at once, hence the wait below.
    selector.ZamView::resize(selector.getWidth() + 100, selector.getHeight() + 60);
    const unsigned int width = selector.getWidth();
    // Dispatches events until the viewer has reached the width that belongs to the enlarged
    // dialog. If it never does, the failure prints the dialog's width as read right after the
    // resize.
    ASSERT_TRUE(zamtest::DispatchUntil(display_.get(), [&] {
        ZamRect area;
        selector.getViewer()->boundingBox(area, nullptr);
        return area.width == 378u;
    })) << width;
    ZamRect area;
    ZamRect box;
    // Both boxes are read after the wait, so the picture is measured against the new area: 378
    // wide, it puts the left edge at (378 - 20) / 2 = 179.
    selector.getViewer()->boundingBox(area, nullptr);
    selector.getIcon()->boundingBox(box, nullptr);
    EXPECT_EQ(box.x, static_cast<long>((area.width - 20) / 2));
    EXPECT_EQ(box.y, static_cast<long>((area.height - 10) / 2));
}

} // namespace

}  // namespace bitmapselector_test
