// A panel shaped like a viewer's About panel, read from text and from a
// file found through ZAMPATH, shown in the three looks: its size, its
// background, the pixels of its two transparent GIF icons, its "Close"
// button driven by a real click, and an attached button after a resize.
#include "paneltest.h"

#include "../base/gifwriter.h"
#include "temporary_folder.h"

#include <zamkit/base/bitmapio.h>
#include <zamkit/base/color.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace aboutpanel_test {

namespace {

int closes = 0;

void close(ZamGraphic*, void*)
{
    closes++;
}

// An 8 x 8 icon: a 4 x 4 square of the colour in its middle, the rest
// transparent.
std::string Icon(uint32_t rgb)
{
    gifwriter::Image image;
    image.width = 8;
    image.height = 8;
    image.globalTable = {0x000000, rgb};
    image.transparentIndex = 0;
    image.indices.assign(64, 0);
    for (unsigned int y = 2; y < 6; y++)
        for (unsigned int x = 2; x < 6; x++)
            image.indices[y * 8 + x] = 1;
    return gifwriter::Write(image);
}

// Icons at (20, 20) and (60, 20); "Close" at 200, 110, 80 x 24, attached
// right (20) and bottom (18).
std::string AboutText()
{
    return paneltest::Description(
        {"ZamGadget 2 2 296 148 2 } 0 0",
         "ZamMessageLabel 100 20 150 22 0 \"Terrain viewer\" 1 } 0 0",
         "ZamMessageLabel 100 50 150 22 0 \"Version 2.21\" 1 } 0 0",
         "ZamTransparentIcon 20 20 varnok.gif } 0 0",
         "ZamTransparentIcon 60 20 zerk.gif } 0 0",
         "ZamButton 200 110 80 24 F1 2 16 Y \"Close\" } 32 \"close\" 196 \"close\" 1 20 1 18"},
        "Size 300 152\nBackground \"grey75\"\n");
}

class AboutPanel : public paneltest::PanelInput
{
protected:
    void SetUp() override
    {
        write("varnok.gif", Icon(0xFF0000));
        write("zerk.gif", Icon(0x0000FF));
        write("about.pnl", AboutText());
        const char* old = std::getenv("ZAMPATH");
        oldPath_ = old ? old : "";
        hadPath_ = old != nullptr;
        setenv("ZAMPATH", folder_.path().c_str(), 1);
        ZamRegisterBitmapReader(ZamReadGIFBitmap, "gif");
        PanelInput::SetUp();
    }
    void TearDown() override
    {
        PanelInput::TearDown();
        if (hadPath_)
            setenv("ZAMPATH", oldPath_.c_str(), 1);
        else
            unsetenv("ZAMPATH");
    }
    void write(const char* name, const std::string& bytes)
    {
        std::ofstream(folder_.file(name), std::ios::binary) << bytes;
    }
    unsigned long pixel(int px, int py) const
    {
        return zamtest::PixelAt(x_, panel_->getDrawable(), px, py);
    }
    unsigned long colour(const char* name) const
    {
        return display_->getColor(name, 0)->getIndex();
    }
    // Shows the panel as read and checks what a user sees and does.
    void check(const char* how)
    {
        EXPECT_EQ(panel_->getWidth(), 300u) << how;
        EXPECT_EQ(panel_->getHeight(), 152u) << how;
        panel_->registerCallback("close", close);
        ASSERT_TRUE(show()) << how;
        ASSERT_TRUE(zamtest::DispatchUntil(display_.get(), [this] {
            return pixel(23, 23) == colour("red");
        })) << how;
        // The icons' squares, and their transparent rims showing the
        // plain gadget's face underneath.
        EXPECT_EQ(pixel(25, 25), colour("red")) << how;
        EXPECT_EQ(pixel(63, 23), colour("blue")) << how;
        EXPECT_EQ(pixel(21, 21), pixel(30, 30)) << how;
        EXPECT_NE(pixel(21, 21), colour("red")) << how;

        closes = 0;
        click(240, 122);
        ASSERT_TRUE(zamtest::DispatchUntil(display_.get(), [] { return closes > 0; })) << how;
        settle();
        EXPECT_EQ(closes, 1) << how;

        // The attached button keeps its distances to the right and bottom.
        panel_->resize(400, 252);
        ZamGraphic* button = panel_->getObject("close");
        ASSERT_NE(button, nullptr);
        ZamRect box;
        ASSERT_TRUE(zamtest::DispatchUntil(display_.get(), [&] {
            button->boundingBox(box, nullptr);
            return box.x != 200;
        })) << how;
        EXPECT_EQ(box, ZamRect(300, 210, 80, 24)) << how;
        lock_.reset();
    }

    TemporaryFolder folder_{"zamabout"};
    std::string oldPath_;
    bool hadPath_ = false;
};

TEST_F(AboutPanel, ReadFromTextOrThroughZampathInTheThreeLooks)
{
    for (ZamLookStyle look : paneltest::looks) {
        display_->setCurrentLook(look);
        open(ZamRect(100, 100, 50, 50));
        ASSERT_TRUE(paneltest::Read(panel_, AboutText()));
        EXPECT_EQ(panel_->getBackground(), display_->getColor("grey75", 0));
        check("from text");
        delete panel_;

        open(ZamRect(100, 100, 50, 50));
        ASSERT_EQ(panel_->readFile("about.pnl"), 1);
        check("through ZAMPATH");
        delete panel_;
        panel_ = nullptr;
    }
}

} // namespace

}  // namespace aboutpanel_test
