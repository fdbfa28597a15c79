// What a theater's file keeps of a scene, and what applications generated
// for the toolkit rely on: a theater saved with its scene gives the scene's
// colours, cameras and lights back to the scene it is read into, and only
// to one, less the cameras the program keeps out of files; files are
// found as named or through the path, their actors put on a layer when
// asked; a camera zooms about its view's centre; a top scene copies
// another and runs its exit callback when closed; the version, date and
// writability checks.
#include "tavtest.h"
#include "working_folder.h"

#include <tav/light.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace scenefile_test {

using tavtest::Stage;
using tavtest::readAll;
using tavtest::TempDir;

namespace {

// The tolerance leaves room for numbers that went through the file's text. Directions and up
// vectors are compared this way too.
void expectNear(const Tav3dPoint& a, const Tav3dPoint& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
    EXPECT_NEAR(a.z, b.z, 1e-5);
}

// A scene of three cameras, three lights of the three kinds and colours.
void furnish(TavDirector* director, TavScene* scene)
{
    // The values are chosen to differ from one another, so that a field lost or swapped on the way
    // through a file or a copy shows up in the checks.
    scene->setBackground(director->color("midnightblue"));
    scene->setForeground(director->color(1, 1, 0));
    scene->allowLighting(1);
    TavCamera* first = scene->currentCamera();
    first->setView(Tav3dPoint(0, 0, 10), Tav3dPoint(0, 0, 0), Tav3dVector(0, 1, 0));
    // The window is off centre and the near plane lies behind the eye at -20, which an
    // orthographic view allows; both must survive.
    first->setOrthographic(-1, -2, 2, 4, -20, 20);
    // A new scene has one camera; asking for index 1, and below for index 2, brings the count to
    // three.
    TavCamera* second = scene->getCamera(1);
    second->setView(Tav3dPoint(3, 4, 5), Tav3dPoint(0, 1, 0), Tav3dVector(0, 0, 1));
    second->perspective(40, 1.5, 0.5, 50);
    // This camera is given by its window on the near plane instead of an angle and aspect, a
    // second form the file has to keep.
    scene->getCamera(2)->perspective(Tav3dRect{-0.1f, -0.2f, 0.2f, 0.4f}, 0.5f, 30);
    // The current camera is set to something other than the first, so an index that was lost and
    // fell back to 0 would be noticed.
    scene->setCurrentCamera(1);
    // No intensity or cut-off angle is given here; the reading test expects 1 and 180 for them.
    auto* spot = new TavSpotLight(TavRGB(0.9f, 0.8f, 0.7f), Tav3dPoint(0, 0, 5),
                                  Tav3dVector(0, 0, -1));
    spot->fixed(1);
    scene->add(spot);
    scene->add(new TavPointLight(TavRGB(1, 0, 0), 0.5f, Tav3dPoint(1, 2, 3)));
    scene->add(new TavDirectionalLight(TavRGB(0, 1, 0), 1, Tav3dVector(0, -1, 0)));
}

TEST(SceneFile, AScenesColoursCamerasAndLightsComeBackWithItsTheater)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    TavDirector* d = stage.director;
    TempDir folder;
    std::string file = folder.file("world.tav");
    furnish(d, stage.scene);
    auto* cube = new TavCube(Tav3dPoint(0, 0, 0), Tav3dVector(1, 1, 1));
    cube->make();
    stage.theater->append(new Tav3dShape(d, nullptr, cube), 0);
    // Passing the scene is what puts its colours, cameras and lights in the file beside the
    // actors.
    ASSERT_TRUE(stage.theater->save(file.c_str(), stage.scene));

    // The file is read into a separate scene and theater, so nothing found below can be left over
    // from the ones that were saved.
    TavTopScene target(d, Tav2dRect(0, 0, 50, 50), "target");
    TavTheater theater(d);
    ASSERT_EQ(theater.read(file.c_str(), &target, -1), TavTrue);
    EXPECT_EQ(theater.count(), 1u);
    TavColor* background = target.getBackground();
    ASSERT_NE(background, nullptr);
    // The named colour midnightblue has 112 of 255 in blue.
    EXPECT_NEAR(background->rgb().blue, 112 / 255.0, 1e-3);
    EXPECT_NEAR(target.getForeground()->rgb().green, 1, 1e-5);
    EXPECT_TRUE(target.isLightAllowed());
    ASSERT_EQ(target.camerasCardinal(), 3u);
    EXPECT_EQ(target.currentCameraIndex(), 1u);
    EXPECT_TRUE(target.camera(2)->hasNearWindow());
    // 0.4 is the fourth number of the rectangle given to the near window, its height.
    EXPECT_FLOAT_EQ(target.camera(2)->nearWindow().height, 0.4f);
    const TavCamera* ortho = target.camera(0);
    EXPECT_TRUE(ortho->isOrthographic());
    EXPECT_FLOAT_EQ(ortho->y(), -2);
    EXPECT_FLOAT_EQ(ortho->height(), 4);
    EXPECT_FLOAT_EQ(ortho->nearPlane(), -20);
    expectNear(ortho->eye(), Tav3dPoint(0, 0, 10));
    const TavCamera* perspective = target.camera(1);
    EXPECT_FALSE(perspective->isOrthographic());
    EXPECT_NEAR(perspective->perspectiveAngle(), 40, 1e-4);
    EXPECT_NEAR(perspective->perspectiveAspect(), 1.5, 1e-5);
    expectNear(perspective->up(), Tav3dPoint(0, 0, 1));
    ASSERT_EQ(target.lightCount(), 3u);
    // Lights come back in the order they were added, and the casts check that each kind was
    // rebuilt, not just the count.
    auto* spot = dynamic_cast<TavSpotLight*>(target.light(0));
    ASSERT_NE(spot, nullptr);
    EXPECT_TRUE(spot->isFixed());
    EXPECT_FLOAT_EQ(spot->intensity(), 1);
    EXPECT_DOUBLE_EQ(spot->cutOffAngle(), 180);
    expectNear(spot->direction(), Tav3dPoint(0, 0, -1));
    auto* point = dynamic_cast<TavPointLight*>(target.light(1));
    ASSERT_NE(point, nullptr);
    // The cast to a point light would also succeed for a class derived from it, so a spot light is
    // ruled out separately.
    EXPECT_EQ(dynamic_cast<TavSpotLight*>(point), nullptr);
    expectNear(point->position(), Tav3dPoint(1, 2, 3));
    auto* far = dynamic_cast<TavDirectionalLight*>(target.light(2));
    ASSERT_NE(far, nullptr);
    expectNear(far->direction(), Tav3dPoint(0, -1, 0));

    // Without a scene the scene's part is passed over; saved again without
    // one, the file has none.
    TavTheater plain(d);
    ASSERT_TRUE(plain.read(file.c_str()));
    EXPECT_EQ(plain.count(), 1u);
    // Saving over the same file replaces what the scene had written there, which the search for
    // its keyword then confirms.
    ASSERT_TRUE(plain.save(file.c_str()));
    EXPECT_EQ(readAll(file).find("scene"), std::string::npos);
    TavTopScene untouched(d, Tav2dRect(0, 0, 50, 50), "untouched");
    // A scene is offered this time, but the file has nothing for it, so it keeps its single camera
    // and no lights.
    ASSERT_TRUE(plain.read(file.c_str(), &untouched, -1));
    EXPECT_EQ(untouched.lightCount(), 0u);
    EXPECT_EQ(untouched.camerasCardinal(), 1u);
}

// A camera kept out of files, as one riding on an actor is, is left out
// of the scene's file, and while the scene looks through it the file gives
// as current the camera the scene looked through before.
TEST(SceneFile, ACameraKeptOutOfFilesLeavesTheScenesOwnAsTheyWere)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    TavDirector* d = stage.director;
    TempDir folder;
    std::string file = folder.file("world.tav");
    furnish(d, stage.scene);
    // Three cameras are there already, so this one gets index 3, after those that are to be saved.
    TavCamera* riding = stage.scene->defaultCamera();
    riding->perspective(115, 1, 0.001, 100);
    riding->setPersistent(0);
    stage.scene->add(riding);

    // Two different starting cameras show that the saved index follows the one used before, and is
    // not a fixed fallback.
    for (unsigned before : {1u, 2u}) {
        SCOPED_TRACE(before);
        stage.scene->useCamera(before);
        // The order matters: the scene must look through a saved camera first and then through the
        // riding one, so that there is an earlier index to remember.
        stage.scene->useCamera(3);
        ASSERT_EQ(stage.scene->currentCamera(), riding);
        EXPECT_EQ(stage.scene->savedCameraIndex(), before);
        ASSERT_TRUE(stage.theater->save(file.c_str(), stage.scene));
        const std::string saved = readAll(file);
        // The scene holds four cameras now, but the file counts three and names the earlier one as
        // current.
        EXPECT_NE(saved.find("cameras 3 current " + std::to_string(before) + "\n"),
                  std::string::npos)
            << saved;

        TavTopScene target(d, Tav2dRect(0, 0, 50, 50), "target");
        TavTheater theater(d);
        ASSERT_EQ(theater.read(file.c_str(), &target, -1), TavTrue);
        ASSERT_EQ(target.camerasCardinal(), 3u);
        EXPECT_EQ(target.currentCameraIndex(), before);
        // The cameras that were kept stay at their old indices, with the perspective angle still
        // on 1 and the near window on 2.
        EXPECT_NEAR(target.camera(1)->perspectiveAngle(), 40, 1e-4);
        EXPECT_TRUE(target.camera(2)->hasNearWindow());
    }
}

TEST(SceneFile, ABadScenePartFailsTheWholeRead)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    TempDir folder;
    std::string file = folder.file("bad.tav");
    // The head is a sound file with one actor, so whatever goes wrong in a case comes from the
    // scene's part after it.
    const char* head = "TAV 2\nmakeups 0\nactors 1\nactor \"Tav3dActor\"\n"
                       "TavActor \"a\" \"\" \"\" 0 1 1 1 0 0 1 0 -1\n"
                       "Tav3dActor 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 4 4 1\nend\n";
    // In turn: the text ends where a camera is announced; camera 3 is current though there is one;
    // a light is of the unknown kind 7; a stray word follows the lights.
    const char* scenes[] = {
        "scene\ncolors 0 0\nswitches 1 0\ncameras 1 current 0\n",
        ("scene\ncolors 0 0\nswitches 1 0\ncameras 1 current 3\ncamera 1 0 0 1 0 0 0 0 1 0 "
         "-1 -1 2 2 1 10 1 0 1\nlights 0\n"),
        "scene\ncolors 0 0\nswitches 1 0\ncameras 0 current 0\nlights 1\nlight 7 0 1 1 1 1 0 0 1\n",
        "scene\ncolors 0 0\nswitches 1 0\ncameras 0 current 0\nlights 0\nmore\n",
    };
    for (const char* scene : scenes) {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before it is read.
        std::ofstream(file) << head << scene;
        tavtest::CapturedStderr errors;
        TavTopScene target(stage.director, Tav2dRect(0, 0, 50, 50), "target");
        EXPECT_FALSE(stage.theater->read(file.c_str(), &target, -1)) << scene;
        // The actor in the head could be read, yet the theater stays empty: a failed read leaves
        // no half of the file behind.
        EXPECT_EQ(stage.theater->count(), 0u);
        EXPECT_EQ(target.lightCount(), 0u);
        EXPECT_NE(errors.text().find("## Bad file "), std::string::npos);
    }
}

TEST(SceneFile, FilesAreFoundAsNamedOrThroughThePathOnTheLayerAsked)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    TavDirector* d = stage.director;
    TempDir folder;
    std::string file = folder.file("layers.tav");
    auto* a = new Tav3dActor(d, nullptr);
    a->setName("a");
    stage.theater->append(a, 3);
    ASSERT_TRUE(stage.theater->save(file.c_str()));
    // The working folder is still another one here, so the bare name can be found through the path
    // alone.
    setenv("TAVPATH", folder.path().c_str(), 1);

    TavTheater stored(d), moved(d), named(d);
    // A layer of -1 keeps the layer stored in the file, here 3; the read below with 7 puts the
    // actor on 7 instead.
    EXPECT_TRUE(stored.read("layers.tav", -1));
    EXPECT_EQ(stored.object("a")->layer(), 3);
    EXPECT_TRUE(moved.read("layers.tav", 7));
    EXPECT_EQ(moved.object("a")->layer(), 7);
    WorkingFolder inFolder(folder.path());
    ASSERT_TRUE(inFolder.entered());
    // With the path gone, the name with ./ has to be found from the working folder just entered.
    unsetenv("TAVPATH");
    EXPECT_TRUE(named.read("./layers.tav", -1));
    EXPECT_EQ(named.count(), 1u);
    tavtest::CapturedStderr errors;
    EXPECT_FALSE(named.read("missing.tav", -1));
    EXPECT_NE(errors.text().find("## Can't find file missing.tav."), std::string::npos);
    EXPECT_STREQ(named.className(), "TavTheater");
}

TEST(Camera, ZoomWidensTheViewAboutItsCentre)
{
    TavCamera ortho;
    ortho.setOrthographic(-1, -3, 2, 4, -20, 20);
    // The factor applies to the width and height: 2 * 7.5 = 15 and 4 * 7.5 = 30. The centre stays
    // at x = -1 + 1 = 0 and y = -3 + 2 = -1, so the corner has to move.
    ortho.zoom(7.5f);
    EXPECT_FLOAT_EQ(ortho.width(), 15);
    EXPECT_FLOAT_EQ(ortho.height(), 30);
    EXPECT_FLOAT_EQ(ortho.x() + ortho.width() / 2, 0);
    EXPECT_FLOAT_EQ(ortho.y() + ortho.height() / 2, -1);
    // A factor of 0 would collapse the view, so it is ignored and the width stays 15.
    ortho.zoom(0);
    EXPECT_FLOAT_EQ(ortho.width(), 15);
    TavCamera perspective;
    perspective.perspective(60, 1, 1, 10);
    perspective.zoom(0.5f);
    // Zoom scales the tangent of half the angle, not the angle. Dividing by 360 takes that half in
    // radians: tan 30° * 0.5 = 0.289, an angle of about 32.2° and not 30°.
    EXPECT_NEAR(std::tan(perspective.perspectiveAngle() * M_PI / 360), 0.5 * std::tan(M_PI / 6),
                1e-6);
}

TEST(TopScene, ACopyTakesTheScenesSettingsAndTheExitCallbackRunsOnClose)
{
    ZAM_REQUIRE_DISPLAY();
    tavtest::useDataFolder();
    TavDirector director("topcopy", nullptr, 0, nullptr);
    TavTopScene scene(&director, Tav2dRect(0, 0, 200, 120), "original");
    furnish(&director, &scene);
    TavTopScene copy(scene);
    ASSERT_NE(copy.view(), nullptr);
    EXPECT_STREQ(copy.view()->getTitle(), "original");
    EXPECT_EQ(copy.lightCount(), 3u);
    // The copy has lights of its own, while the background colour checked below is the same object
    // in both scenes.
    EXPECT_NE(copy.light(0), scene.light(0));
    EXPECT_EQ(copy.camerasCardinal(), 3u);
    EXPECT_NEAR(copy.currentCamera()->perspectiveAngle(), 40, 1e-5);
    EXPECT_EQ(copy.getBackground(), scene.getBackground());

    struct Closed : TavExitCallback
    {
        void exit(TavStage*) override { closed++; }
        int closed = 0;
    };
    auto* closed = new Closed;
    copy.onExit(closed);
    copy.show();
    XSync(director.xDisplay(), False);
    // This is the message a window manager sends when the user closes a window: WM_PROTOCOLS as
    // its type and WM_DELETE_WINDOW as the first long of its data.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = copy.view()->xWindow();
    e.xclient.message_type = XInternAtom(director.xDisplay(), "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(director.xDisplay(), "WM_DELETE_WINDOW", False));
    // With an empty event mask the server delivers the event to the client that created the
    // window, here the test itself.
    XSendEvent(director.xDisplay(), e.xclient.window, False, NoEventMask, &e);
    // The event travels through the server, so the queue is fetched and dispatched repeatedly
    // until the callback has run or the wait gives up.
    EXPECT_TRUE(waiting::Until([&] {
        XSync(director.xDisplay(), False);
        while (XPending(director.xDisplay())) {
            XEvent next;
            XNextEvent(director.xDisplay(), &next);
            TavDispatchEvent(&next);
        }
        return closed->closed != 0;
    }));
    EXPECT_EQ(closed->closed, 1);
}

TEST(Process, VersionDateAndWritableFiles)
{
    EXPECT_STREQ(TavVersion(), "1.0");
    std::string date = TavDate();
    // The date is a single line, without the newline that ctime puts at the end of its text.
    EXPECT_EQ(date.find('\n'), std::string::npos);
    EXPECT_GE(date.size(), 20u);
    TempDir folder;
    std::ofstream(folder.file("there")) << "x";
    mkdir(folder.file("sub").c_str(), 0755);
    struct Case
    {
        std::string path;
        TavBoolean writable;
    } cases[] = {
        {folder.file("there"), TavTrue},
        {folder.file("new.h"), TavTrue},
        {folder.file("sub"), TavFalse},
        {folder.file("missing/new.h"), TavFalse},
        {folder.file("there/new.h"), TavFalse},
        {folder.file("sub/"), TavFalse},
        {"/proc/self/new.h", TavFalse},
        {"", TavFalse},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TavIsFileWritable(c.path.c_str(), 0), c.writable) << c.path;
}

// What generated applications write with the toolkit's names.
TEST(Process, CallbacksKeepTheWordTheyAreMadeWith)
{
    // The word is kept in a member that derived callbacks can reach; this class opens it to the
    // test.
    struct Keeper : TavCallback
    {
        explicit Keeper(TavPointer data) : TavCallback(data) {}
        TavPointer word() const { return _userData; }
    };
    int anything = 0;
    EXPECT_EQ(Keeper(&anything).word(), &anything);
    TavBoolean found = TavTrue;
    TavInt layer = -1;
    EXPECT_TRUE(found && layer < 0);
}

} // namespace

}  // namespace scenefile_test
