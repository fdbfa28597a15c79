// Flying along a spline path of a 3D buffer: the warning without one, the
// ticks of the timer, the two modes and their cameras, Off and a fly that
// resumes, every way the path can leave the theater while it is flown, and
// a scene saved in flight, which keeps the cameras it had before it.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"
#include "editor/buffers/fly.h"

#include <tav/actors3d.h>
#include <tav/camera.h>
#include <tav/menu.h>
#include <tav/scene.h>
#include <tav/spline.h>
#include <tav/theater.h>
#include <tav/topscene.h>

#include <X11/keysym.h>

namespace fly_test {

using editortest::InProcess;

namespace {

Tav3dSplinePath* path(TavDirector* director)
{
    const Tav3dPoint points[] = {{-0.5f, 0, 0}, {0, 0.5f, 0}, {0.5f, 0, 0}, {0, -0.5f, 0}};
    return new Tav3dSplinePath(director, 4, points, 1, nullptr);
}

// A selected path of the buffer's theater.
Tav3dSplinePath* selectedPath(EdtBuffer* b)
{
    Tav3dSplinePath* flown = path(b->director());
    b->theater->deSelect();
    b->theater->append(flown, 0);
    flown->setSelected(1);
    return flown;
}

std::vector<bool> flyMarks(EdtBuffer* b)
{
    std::vector<bool> marks;
    for (unsigned i = 0; i < b->flyMenu->count(); i++)
        marks.push_back(b->flyMenu->getItem(i)->isChecked());
    return marks;
}

} // namespace

TEST(BufferFly, WithoutASelectedSplineItWarnsAndChangesNothing)
{
    stagetest::Trace trace;
    InProcess e;
    EdtBuffer* b = e.drawn3dBuffer();
    ASSERT_TRUE(b);
    auto* line = new Tav3dLine(e.director, Tav3dPoint(0, 0, 0), Tav3dPoint(1, 0, 0), nullptr);
    b->theater->append(line, 0);

    for (bool lineSelected : {false, true}) {
        line->setSelected(lineSelected);
        for (void (EdtBuffer::*mode)() : {&EdtBuffer::setFlyMobile, &EdtBuffer::setFlyObserver}) {
            trace.clear();
            auto ok = e.reply("Warning", true);
            (b->*mode)();
            EXPECT_NE(trace.text().find("dialog shown \"Please select a 3D spline before.\n\""),
                      std::string::npos);
            EXPECT_EQ(b->flyMode(), 0u);
            EXPECT_EQ(b->mobile, nullptr);
            EXPECT_EQ(b->flyTimer, nullptr);
            EXPECT_EQ(b->scene->currentCameraIndex(), 0u);
            EXPECT_EQ(flyMarks(b), (std::vector<bool>{true, false, false}));
        }
    }
}

TEST(BufferFly, TheMobileTicksAlongThePathInEitherModeAndResumesWhereItStopped)
{
    InProcess e;
    EdtBuffer* b = e.drawn3dBuffer();
    ASSERT_TRUE(b);
    Tav3dSplinePath* flown = selectedPath(b);
    unsigned actors = b->theater->cardinal();

    b->setFlyMobile();
    ASSERT_NE(b->mobile, nullptr);
    EdtMobile* mobile = b->mobile;
    EXPECT_EQ(b->theater->cardinal(), actors + 1);
    EXPECT_FALSE(mobile->isSelectable());
    EXPECT_FALSE(mobile->isPersistent());
    EXPECT_EQ(b->flyMode(), 1u);
    EXPECT_EQ(flyMarks(b), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(b->scene->currentCameraIndex(), 0u);
    ASSERT_EQ(b->scene->camerasCardinal(), 2u);
    EXPECT_DOUBLE_EQ(b->scene->getCamera(1)->perspectiveAngle(), 115.0);

    // The ticks, run here one after the other: a hundredth at a time in
    // single precision, back to 0 on the 101st.
    b->flyTimer->suspend();
    b->flyTimer->activate();
    EXPECT_FLOAT_EQ(mobile->parameter(), 0.01f);
    Tav3dPoint at = flown->pointAt(0.01f);
    EXPECT_FLOAT_EQ(mobile->position().x, at.x);
    EXPECT_FLOAT_EQ(mobile->position().y, at.y);
    for (int tick = 2; tick <= 100; tick++)
        b->flyTimer->activate();
    EXPECT_FLOAT_EQ(mobile->parameter(), 0.9999993f);
    b->flyTimer->activate();
    EXPECT_EQ(mobile->parameter(), 0.0f);

    // Observer: the scene looks through camera 1, which rides on the
    // mobile from the next tick on.
    b->setFlyObserver();
    EXPECT_EQ(b->mobile, mobile) << "no second mobile";
    EXPECT_EQ(b->scene->camerasCardinal(), 2u);
    EXPECT_EQ(b->flyMode(), 2u);
    EXPECT_EQ(flyMarks(b), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(b->scene->currentCameraIndex(), 1u);
    ASSERT_TRUE(e.waitFor([&] { return mobile->parameter() > 0.05f; }));
    const TavCamera* riding = b->scene->camera(1);
    EXPECT_FLOAT_EQ(riding->eye().x, mobile->position().x);
    EXPECT_FLOAT_EQ(riding->eye().y, mobile->position().y);

    // Off keeps the timer's parameter; Mobile goes on from it.
    b->setFlyOff();
    float kept = b->flyTimer->parameter;
    EXPECT_EQ(b->flyMode(), 0u);
    EXPECT_EQ(flyMarks(b), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(mobile->isVisible());
    EXPECT_EQ(mobile->getPath(), nullptr);
    EXPECT_EQ(b->scene->currentCameraIndex(), 0u);
    b->setFlyMobile();
    EXPECT_TRUE(mobile->isVisible());
    EXPECT_EQ(b->flyTimer->parameter, kept);
    ASSERT_TRUE(e.waitFor([&] { return mobile->parameter() > 0; }));
    EXPECT_GT(mobile->parameter(), kept);

    // Hiding the buffer stops it; shown again, its menu says Off.
    e.editor->currentBuffer(0);
    EXPECT_EQ(b->flyMode(), 0u);
    EXPECT_EQ(b->flyMenu, nullptr);
    e.editor->currentBuffer(1);
    ASSERT_NE(b->flyMenu, nullptr);
    EXPECT_EQ(flyMarks(b), (std::vector<bool>{true, false, false}));
}

TEST(BufferFly, ThePathLeavingTheTheaterAnyWayStopsTheFly)
{
    InProcess e;
    EdtBuffer* b = e.drawn3dBuffer();
    ASSERT_TRUE(b);
    ::Window w = dynamic_cast<TavTopScene*>(b->scene)->window();

    // Select all and Delete: the path goes, the mobile, which cannot be
    // selected, stays.
    selectedPath(b);
    b->setFlyMobile();
    EdtMobile* mobile = b->mobile;
    ASSERT_NE(mobile, nullptr);
    e.press(w, XK_a, true);
    e.press(w, XK_Delete, false);
    EXPECT_EQ(b->flyMode(), 0u);
    EXPECT_EQ(b->theater->cardinal(), 1u);
    EXPECT_EQ(b->mobile, mobile);
    EXPECT_EQ(mobile->theater(), b->theater);

    // Taken out by another hand, the path stops the fly first.
    Tav3dSplinePath* flown = selectedPath(b);
    b->setFlyObserver();
    ASSERT_EQ(b->flyMode(), 2u);
    b->theater->remove(flown, 1);
    EXPECT_EQ(b->flyMode(), 0u);
    EXPECT_EQ(b->scene->currentCameraIndex(), 0u);
    EXPECT_EQ(mobile->getPath(), nullptr);

    // Emptied, the theater takes the mobile too: the next fly makes one.
    selectedPath(b);
    b->setFlyMobile();
    b->theater->empty(1);
    EXPECT_EQ(b->flyMode(), 0u);
    EXPECT_EQ(b->mobile, nullptr);
    selectedPath(b);
    b->setFlyMobile();
    ASSERT_NE(b->mobile, nullptr);
    ASSERT_TRUE(e.waitFor([&] { return b->mobile->parameter() > 0; }));

    // The mobile is never saved with the scene.
    editortest::TempDir dir;
    std::string file = dir.file("flown.tav");
    ASSERT_TRUE(b->theater->save(file.c_str()));
    std::string saved = editortest::readAll(file);
    EXPECT_NE(saved.find("Tav3dSplinePath"), std::string::npos);
    EXPECT_NE(saved.find("actors 1\n"), std::string::npos) << saved;
}

// A scene of two cameras that looks through the second: flown as the
// observer, it rides a camera of its own and leaves both where they were;
// saved in flight (File > Save), its file holds its own two cameras and
// the second current, as before the flight; Off looks through the second
// again.
TEST(BufferFly, ASceneSavedInFlightKeepsItsOwnCamerasAndTheOneItLookedThrough)
{
    InProcess e;
    editortest::TempDir dir;
    const std::string file = dir.file("two.tav");
    {
        EdtBuffer* made = e.drawn3dBuffer("made");
        ASSERT_TRUE(made);
        TavCamera* side = made->scene->getCamera(1);
        side->setView(Tav3dPoint(2, 1, 2), Tav3dPoint(0, 0, 0), Tav3dVector(0, 1, 0));
        side->perspective(30.0, 1.0, 0.5, 20.0);
        made->scene->useCamera(1);
        ASSERT_TRUE(made->theater->save(file.c_str(), made->scene));
    }
    const std::string cameras = editortest::readAll(file).substr(
        editortest::readAll(file).find("cameras "));
    ASSERT_EQ(cameras.find("cameras 2 current 1\n"), 0u) << cameras;

    EdtBuffer* b = e.drawn3dBuffer(file.c_str());
    ASSERT_TRUE(b);
    ASSERT_EQ(b->scene->currentCameraIndex(), 1u);
    selectedPath(b);
    b->setFlyObserver();
    ASSERT_NE(b->mobile, nullptr);
    EXPECT_EQ(b->scene->camerasCardinal(), 3u);
    EXPECT_EQ(b->scene->currentCamera(), b->mobile->camera());
    ASSERT_TRUE(e.waitFor([&] { return b->mobile->parameter() > 0.05f; }));

    e.choose(0, 1);
    const std::string saved = editortest::readAll(file);
    EXPECT_EQ(saved.substr(saved.find("cameras ")), cameras) << "saved in flight:\n" << saved;
    EXPECT_EQ(b->flyMode(), 2u);

    b->setFlyOff();
    EXPECT_EQ(b->scene->currentCameraIndex(), 1u);
}

}  // namespace fly_test
