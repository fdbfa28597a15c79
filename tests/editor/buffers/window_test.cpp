// The buffer's window as a window, worked with real clicks: its decoration
// menu goes back to the main menu or closes the window into its icon, the
// buffer's name under the editor's picture, and a click on the icon opens
// it again (and posts no menu).  Showing the buffer again makes no second
// decoration menu.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"
#include "editor/shell/editor.h"

#include <tav/actor2d.h>
#include <tav/bitmap.h>
#include <tav/decor.h>
#include <tav/decorrole.h>
#include <tav/frame.h>
#include <tav/menu.h>
#include <tav/scene.h>

#include <zamkit/render/event.h>

namespace window_test {

using editortest::InProcess;

namespace {

TavStage* workArea(EdtBuffer* buffer)
{
    return buffer->workArea();
}

// Clicks the decor's title bar and then the decoration menu's item.
void chooseFromDecoration(InProcess& e, EdtBuffer* buffer, unsigned index)
{
    Tav2dRect box = buffer->decor->bbox2d();
    e.screen().click(workArea(buffer)->xWindow(), box.x + 40, box.y + 14);
    ASSERT_TRUE(e.waitFor([&] { return buffer->decorMenu->isShown() != 0; }));
    // Apart from the click that posted the menu by more than a double click.
    usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
    Tav2dRect r = buffer->decorMenu->itemBox(index);
    e.screen().click(buffer->decorMenu->xWindow(), r.x + r.width / 2, r.y + r.height / 2);
    ASSERT_TRUE(e.waitFor([&] { return buffer->decorMenu->isShown() == 0; }));
    usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
}

} // namespace

TEST(BufferWindow, CloseShowsTheNamedIconAndMainMenuTheMainMenu)
{
    InProcess e;
    struct
    {
        const char* name;
        bool is3d;
    } const kinds[] = {{"panel", false}, {"scene", true}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        if (kind.is3d)
            e.editor->create3dBuffer(kind.name, 0);
        else
            e.editor->create2dBuffer(kind.name);
        EdtBuffer* buffer = e.editor->current;
        ASSERT_TRUE(buffer && buffer->decorMenu);
        EXPECT_STREQ(buffer->decor->getRole()->className(), "TavDecorRole");
        EXPECT_STREQ(buffer->decorMenu->getItem(0)->getText(), "\x17Main menu");
        EXPECT_STREQ(buffer->decorMenu->getItem(1)->getText(), "\x17" "Close");
        Tav2dActor* window = kind.is3d ? static_cast<Tav2dActor*>(buffer->view)
                                       : static_cast<Tav2dActor*>(buffer->frame);
        const Tav2dRect open = buffer->decor->bbox2d();
        ASSERT_TRUE(e.waitFor([&] { return e.screen().mapped().size() > 0; }));

        chooseFromDecoration(e, buffer, 1);
        ASSERT_TRUE(e.waitFor([&] { return buffer->decor->isIconified() != 0; }));
        EXPECT_FALSE(window->hasFlag(TavVisible));
        auto* icon = dynamic_cast<TavReliefLabel*>(buffer->decor->getIcon());
        ASSERT_TRUE(icon);
        EXPECT_STREQ(icon->getText(), kind.name);
        ASSERT_TRUE(icon->getBitmap());
        EXPECT_STREQ(icon->getBitmap()->getName(), "edticon.xpm");
        ASSERT_TRUE(icon->getBitmap()->getMask());
        EXPECT_STREQ(icon->getBitmap()->getMask()->getName(), "edticon.xbm");
        // The icon stands at the window's corner and shows more than the
        // work area's background.
        Tav2dRect shrunk = buffer->decor->bbox2d();
        EXPECT_EQ(shrunk.x, open.x);
        EXPECT_EQ(shrunk.width, icon->bbox2d().width);
        ::Window area = workArea(buffer)->xWindow();
        editortest::RGB background = e.screen().pixel(area, open.x + open.width - 5,
                                                      open.y + open.height - 5);
        int drawn = 0;
        for (int y = shrunk.y; y < shrunk.y + shrunk.height; y += 6)
            for (int x = shrunk.x; x < shrunk.x + shrunk.width; x += 6)
                drawn += !(e.screen().pixel(area, x, y) == background);
        EXPECT_GT(drawn, 10);

        // A click on the icon opens the window again.
        e.screen().click(area, shrunk.x + shrunk.width / 2, shrunk.y + shrunk.height / 2);
        ASSERT_TRUE(e.waitFor([&] { return buffer->decor->isIconified() == 0; }));
        // The click's release, over the opened window's border by now,
        // posts no decoration menu: the click began on the icon.
        EXPECT_EQ(buffer->decorMenu->isShown(), 0);
        EXPECT_TRUE(window->hasFlag(TavVisible));
        EXPECT_EQ(buffer->decor->bbox2d().width, open.width);
        usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);

        // Shown again, the buffer keeps its one decoration menu.
        TavPopupMenu* menu = buffer->decorMenu;
        buffer->show();
        EXPECT_EQ(buffer->decorMenu, menu);

        chooseFromDecoration(e, buffer, 0);
        ASSERT_TRUE(e.waitFor([&] { return e.editor->current == nullptr; }));
    }
}

}  // namespace window_test
