// Attachments of 2D actors: a real resize of the stage's window moves and
// stretches the actors by them, and panel files keep them; the scenes of
// the suite's panels fill their windows at any size.
#include "stagetest.h"

#include <tav/actor2d.h>
#include <tav/frame.h>
#include <tav/inspector.h>

namespace attachment_test {

using namespace stagetest;
using tavtest::RGB;

namespace {

void attach(Tav2dActor* actor, const int (&sides)[6][3])
{
    for (const auto& s : sides)
        actor->setAttachment(s[0], s[1], s[2]);
}

// Left and top at 10, a 40-pixel band below, growing with the window.
const int kFill[6][3] = {{1, 1, 10}, {2, 2, 0}, {4, 1, 10}, {8, 1, 40}, {32, 2, 0}, {64, 2, 0}};
// Kept 10 from the right and bottom sides, its size unchanged.
const int kCorner[6][3] = {{1, 0, 0}, {2, 1, 10}, {4, 0, 0}, {8, 1, 10}, {32, 0, 0}, {64, 0, 0}};

// Resizes the window through the server and waits for the stage to follow.
void resize(Panel& w, unsigned width, unsigned height, TavStage* stage = nullptr)
{
    const ::Window window = (stage ? stage : w.stage)->xWindow();
    XResizeWindow(w.x(), window, width, height);
    EXPECT_TRUE(waiting::Until([&] {
        w.pump();
        XWindowAttributes a;
        XGetWindowAttributes(w.x(), window, &a);
        return unsigned(a.width) == width && unsigned(a.height) == height;
    })) << "the window never took the size " << width << "x" << height;
    w.pump();
}

void expectRect(const Tav2dRect& r, int x, int y, int width, int height)
{
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.width, width);
    EXPECT_EQ(r.height, height);
}

} // namespace

TEST(Attachment, ActorsFollowARealResizeOfTheWindow)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w(300, 200);
    auto* frame = new TavFrame(w.director, Tav2dRect(10, 10, 140, 150), 2);
    frame->setBackground(w.director->color("DarkSlateBlue", 0));
    attach(frame, kFill);
    auto* corner = new TavReliefRectangle(w.director, Tav2dRect(250, 160, 40, 30), 2);
    attach(corner, kCorner);
    auto* loose = new TavReliefRectangle(w.director, Tav2dRect(200, 20, 30, 30), 2);
    w.stage->append(frame, 0);
    w.stage->append(corner, 0);
    w.stage->append(loose, 0);
    w.pump();

    resize(w, 600, 300);
    // The right side scales: 150 * 2 = 300; the bottom keeps its band.
    expectRect(frame->bbox2d(), 10, 10, 290, 250);
    expectRect(corner->bbox2d(), 550, 260, 40, 30);
    expectRect(loose->bbox2d(), 200, 20, 30, 30);
    TavStage* inner = frame->getView();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->bbox().width, 286);
    EXPECT_EQ(inner->bbox().height, 246);
    w.stage->drawAll(nullptr, 1);
    w.pump();
    EXPECT_EQ(w.pixel(280, 240, inner->xWindow()), (RGB{72, 61, 139}));

    // Back to the first size: the same places again.
    resize(w, 300, 200);
    expectRect(frame->bbox2d(), 10, 10, 140, 150);
    expectRect(corner->bbox2d(), 250, 160, 40, 30);
}

TEST(Attachment, InspectorViewPortKeepsItsMargins)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    Tav3dInspector inspector(w.director, Tav2dRect(10, 10, 120, 100), "Inspector", 0, 1);
    inspector.init(0, 10);
    inspector.show();
    w.pump();
    resize(w, 300, 250, &inspector);
    expectRect(dynamic_cast<Tav2dActor*>(inspector.object("scene"))->bbox2d(), 10, 10, 280, 230);
}

// The panels of the suite's windows that hold a 3D scene: enlarged by the
// user, the window is filled by the scene, keeping its margins, where the
// scene stayed in its corner at its first size.
TEST(Attachment, TheSuitesScenePanelsLetTheSceneFillAnEnlargedWindow)
{
    ZAM_REQUIRE_DISPLAY();
    const char* const panels[] = {"tav2dray.tav", "tavrol2d.tav", "edtvrml.tav", "edt3dv.tav"};
    const int wider = 200, taller = 150;
    for (const char* file : panels) {
        SCOPED_TRACE(file);
        Panel w;
        Tav2dRect size;
        ASSERT_TRUE(w.stage->read(file, size, -1));
        resize(w, unsigned(size.width), unsigned(size.height));
        auto* port = dynamic_cast<TavSceneActor*>(w.stage->object("scene"));
        ASSERT_NE(port, nullptr);
        const Tav2dRect first = port->bbox2d();
        port->scene()->setBackground(w.director->color(0, 0, 1));

        resize(w, unsigned(size.width + wider), unsigned(size.height + taller));
        expectRect(port->bbox2d(), first.x, first.y, first.width + wider, first.height + taller);
        const int cornerX = first.x + first.width + wider - 3;
        const int cornerY = first.y + first.height + taller - 3;
        EXPECT_TRUE(waiting::Until([&] {
            port->scene()->render();
            w.pump();
            return w.pixel(cornerX, cornerY) == (RGB{0, 0, 255});
        })) << "the scene's far corner shows " << w.pixel(cornerX, cornerY);
    }
}

TEST(Attachment, PanelFilesAndCopiesKeepTheAttachments)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    const std::string first = dir.file("panel.tav"), second = dir.file("again.tav");
    {
        Panel w;
        auto* rect = new TavReliefRectangle(w.director, Tav2dRect(5, 5, 60, 30), 2);
        rect->setName("rect");
        attach(rect, kFill);
        rect->setAttachment(16, 1, 5);  // no such position: ignored
        rect->setAttachment(4, 7, 5);   // no such kind: ignored
        auto* plain = new TavReliefRectangle(w.director, Tav2dRect(5, 50, 60, 30), 2);
        plain->setName("plain");
        w.stage->append(rect, 0);
        w.stage->append(plain, 0);
        ASSERT_TRUE(w.stage->save(first.c_str()));

        std::unique_ptr<TavActor> copy(rect->copy());
        auto* copied = dynamic_cast<Tav2dActor*>(copy.get());
        for (const auto& s : kFill) {
            EXPECT_EQ(copied->getAttachment(s[0]), s[1]);
            EXPECT_EQ(copied->getAttachmentDistance(s[0]), s[2]);
        }
    }
    // An actor without attachments is saved as before.
    EXPECT_NE(readAll(first).find("Tav2dActor 5 50 60 30 21 \"\" \"\"\n"), std::string::npos)
        << readAll(first);

    Panel w;
    ASSERT_TRUE(w.stage->read(first.c_str(), -1));
    auto* rect = dynamic_cast<Tav2dActor*>(w.stage->object("rect"));
    ASSERT_NE(rect, nullptr);
    for (const auto& s : kFill) {
        SCOPED_TRACE(s[0]);
        EXPECT_EQ(rect->getAttachment(s[0]), s[1]);
        EXPECT_EQ(rect->getAttachmentDistance(s[0]), s[2]);
    }
    EXPECT_EQ(rect->getAttachment(16), 0);
    ASSERT_TRUE(w.stage->save(second.c_str()));
    EXPECT_EQ(readAll(first), readAll(second));

    // Attachments out of range fail the file, adding nothing.
    const std::string text = readAll(first);
    const std::string good = "attached 1 10 2 0";
    ASSERT_NE(text.find(good), std::string::npos) << text;
    for (const char* bad : {"attached 5 10 2 0", "attached 1 -3 2 0", "attached 1 x 2 0"}) {
        SCOPED_TRACE(bad);
        std::string broken = text;
        broken.replace(broken.find(good), good.size(), bad);
        const std::string path = dir.file("bad.tav");
        writeAll(path, broken);
        tavtest::CapturedStderr err;
        Panel fresh;
        EXPECT_FALSE(fresh.stage->read(path.c_str(), -1));
        EXPECT_EQ(fresh.stage->cardinal(), 0u);
        EXPECT_NE(err.text().find("## Bad file"), std::string::npos) << err.text();
    }
}

}  // namespace attachment_test
