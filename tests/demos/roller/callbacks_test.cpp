// tavroller's menu callbacks and the drag of a control point, in the
// process: the check marks follow the world, choices that change nothing
// leave the theater alone (the TAV_TRACE file shows what was appended and
// removed), and a real drag of a cone rebuilds the track once, at release.
#include "demos/roller/rollercallbacks.h"

#include "platform/tavkit/stagetest.h"

#include <tav/balloon.h>
#include <tav/menu.h>
#include <tav/menubar.h>

#include <X11/extensions/XTest.h>
#include <X11/extensions/Xcomposite.h>

#include <cstdint>

namespace callbacks_test {

namespace {

// The world in its panel, the callbacks registered, the panel mapped off
// the screen.
class Program
{
public:
    Program()
    {
        tavtest::useDataFolder();
        director = new TavDirector("RollerWorld", nullptr, 0, nullptr);
        world = new RollerWorld(director, 1, 0.03f, 60);
        callbacks = std::make_unique<RollerCallbacks>(world);
    }
    ~Program()
    {
        // The server grab stays held to the end of the test, even when an assertion leaves it
        // early. It is given up while the director still exists, because x() takes the display
        // from it, and XSync makes sure the server has handled the request.
        if (exclusive_) {
            XUngrabServer(x());
            XSync(x(), False);
        }
        // Teardown runs against the order of building: the menus point at the world's stage and
        // the callbacks were made on the world, so both go before the world, and the director that
        // holds the display goes last.
        menus.clear();
        callbacks.reset();
        rollerCleanup(world);
        delete director;
    }
    Display* x() const { return director->xDisplay(); }

    // A menu of the panel whose items call the names, each a check item.
    TavPopupMenu* menu(std::initializer_list<const char*> names, long checked)
    {
        // One string serves as both the label and the callback name of an item, so item i of the
        // menu calls names[i].
        std::vector<const char*> labels(names);
        auto* m = new TavPopupMenu(director, unsigned(labels.size()), labels.data(), 1, nullptr);
        for (unsigned i = 0; i < m->count(); i++) {
            m->getItem(i)->setCallbackName(labels[i]);
            m->getItem(i)->setFlag(TavMenuCheck, 1);
            // A checked value of -1 equals no index and leaves the whole menu unmarked.
            m->getItem(i)->setFlag(TavMenuChecked, long(i) == checked);
        }
        m->setStage(world->stage());
        // Program owns the menu from here on; the returned pointer is good until the destructor
        // clears the list.
        menus.emplace_back(m);
        return m;
    }
    // Gives the index of the one marked item, -1 when none is marked and -2 when several are. With
    // items 0, 1 and 2 marked, found goes 0, -2, -2: once it is -2 it can't become an index again,
    // so a menu with two marks never passes for a correct one.
    static long checkedItem(TavPopupMenu* m)
    {
        long found = -1;
        for (unsigned i = 0; i < m->count(); i++)
            if (m->getItem(i)->isChecked())
                found = found == -1 ? long(i) : -2;
        return found;
    }

    void show()
    {
        TavStage* stage = world->stage();
        int event, error;
        // Manual redirection keeps the window's contents in off-screen storage, and the server no
        // longer paints them on the screen. It is asked for before the window is shown so that the
        // panel doesn't flash up; without the extension the panel appears normally.
        if (XCompositeQueryExtension(x(), &event, &error))
            XCompositeRedirectWindow(x(), stage->xWindow(), CompositeRedirectManual);
        stage->show();
        screen::WaitForViewable(x(), stage->xWindow(), [this] { pump(); });
        pump();
    }
    // The panel on top, and no other client moving the pointer while the
    // test injects input.
    bool exclusive()
    {
        // The result is kept so that the destructor ungrabs the server only if the grab was
        // obtained.
        exclusive_ = screen::GrabWhenFree(x(), world->stage()->xWindow());
        pump();
        return exclusive_;
    }
    // XSync waits until the server has handled all earlier requests, so the events they caused are
    // already queued when the loop starts; False keeps them in the queue. Timers get a turn after
    // each event, and once more at the end so that they also run when no event came.
    void pump()
    {
        XSync(x(), False);
        while (XPending(x())) {
            XEvent e;
            XNextEvent(x(), &e);
            TavDispatchEvent(&e);
            TavDispatchToTimers();
        }
        TavDispatchToTimers();
    }
    // The window pixel of a world point seen by the current camera.
    Tav2dPoint pixelOf(const Tav3dPoint& p) const
    {
        TavScene* scene = world->scene();
        TavCamera* camera = scene->currentCamera();
        Tav3dMatrix all =
            camera->projection(scene->width(), scene->height()) * camera->viewMatrix();
        Tav3dPoint ndc = all.apply(p);
        // Maps -1..1 to 0..width and turns y over, as pixels count downwards. In a scene 400 wide
        // and 300 high, the point (0, 0.5) lands on pixel (200, 75).
        return Tav2dPoint(int((ndc.x + 1) / 2 * float(scene->width())),
                          int((1 - ndc.y) / 2 * float(scene->height())));
    }
    void pointerTo(::Window in, int px, int py)
    {
        int rx = 0, ry = 0;
        ::Window child;
        // XTest moves the pointer in root window coordinates, so the point is translated first.
        // Pumping after each move lets the program handle it before the next one is sent.
        XTranslateCoordinates(x(), in, DefaultRootWindow(x()), px, py, &rx, &ry, &child);
        XTestFakeMotionEvent(x(), -1, rx, ry, CurrentTime);
        pump();
    }

    TavDirector* director;
    RollerWorld* world;
    std::unique_ptr<RollerCallbacks> callbacks;
    std::vector<std::unique_ptr<TavPopupMenu>> menus;

private:
    bool exclusive_ = false;
};

// The whole trace line for an actor joining the theater; it has to match the traced wording to the
// letter, or the counts that expect 0 would pass for nothing.
std::string appended(const char* name)
{
    return std::string("actor appended \"") + name + "\" layer 0";
}

std::string removed(const char* name)
{
    return std::string("actor removed \"") + name + "\"";
}

} // namespace

TEST(RollerCallbacks, RideMenuBuildsOnlyAnotherRideAndKeepsItsMark)
{
    ZAM_REQUIRE_DISPLAY();
    Program program;
    stagetest::Trace trace;
    TavPopupMenu* rides = program.menu({"cbroller1", "cbroller2", "cbroller3"}, 1);
    // Items count from 0, as rides do: item 2 is cbroller3 and gives ride 2, while the world
    // started on ride 1.
    rides->chosen(2);
    EXPECT_EQ(program.world->ride(), 2);
    EXPECT_EQ(Program::checkedItem(rides), 2);
    // One removal and one addition for each ribbon show that the old track was replaced, neither
    // left standing beside the new one nor built twice.
    for (const char* ribbon : {"trackTop", "trackRight", "trackLeft", "trackGround"}) {
        EXPECT_EQ(trace.count(removed(ribbon)), 1) << ribbon;
        EXPECT_EQ(trace.count(appended(ribbon)), 1) << ribbon;
    }
    trace.clear();
    // The toolkit flips the item's mark; the callback puts it back.
    rides->chosen(2);
    EXPECT_EQ(Program::checkedItem(rides), 2);
    EXPECT_EQ(trace.count(appended("trackTop")), 0);
    rides->chosen(0);
    EXPECT_EQ(program.world->ride(), 0);
    EXPECT_EQ(Program::checkedItem(rides), 0);
}

TEST(RollerCallbacks, ItemsPastTheirMenusPartChangeNothing)
{
    ZAM_REQUIRE_DISPLAY();
    Program program;
    // The fourth item carries a callback name that exists, so the callback is really reached; it
    // is the index 3, past the three choices, that must make it do nothing. The two menus below
    // are built the same way.
    TavPopupMenu* rides = program.menu({"cbroller1", "cbroller2", "cbroller3", "cbroller1"}, 1);
    TavPopupMenu* speeds = program.menu({"cblow", "cbmedium", "cbhigh", "cbhigh"}, 1);
    TavPopupMenu* views = program.menu({"cball", "cbspotter", "cbride", "cbride"}, 0);
    // The shape's address is kept to notice a rebuild that ends on the same ride, which the ride
    // number alone would not show.
    Tav3dShape* top = program.world->ribbon(0);
    rides->chosen(3);
    speeds->chosen(3);
    views->chosen(3);
    EXPECT_EQ(program.world->ribbon(0), top);
    EXPECT_EQ(program.world->ride(), 1);
    EXPECT_EQ(program.world->speed(), 1);
    EXPECT_EQ(program.world->viewpoint(), 0);
    // A callback given something else than a menu does nothing either.
    program.callbacks->callback("cbroller3")->activate(program.world->car());
    EXPECT_EQ(program.world->ride(), 1);
}

TEST(RollerCallbacks, EditShowsTenConesOnceAndAViewpointTakesThemAway)
{
    ZAM_REQUIRE_DISPLAY();
    Program program;
    stagetest::Trace trace;
    // The second cbspotter only fills place 3, so that cbedit sits at index 4 as it does in the
    // panel's own menu.
    TavPopupMenu* views = program.menu({"cball", "cbspotter", "cbride", "cbspotter", "cbedit"}, 0);
    // Starting from viewpoint 2 makes the change to viewpoint 0 visible when editing begins; from
    // 0 the check below would prove nothing.
    views->chosen(2);
    EXPECT_EQ(program.world->viewpoint(), 2);
    trace.clear();
    views->chosen(4);
    EXPECT_TRUE(program.world->isEditing());
    // Editing watches from above.
    EXPECT_EQ(program.world->viewpoint(), 0);
    EXPECT_TRUE(program.world->car()->isVisible());
    EXPECT_EQ(trace.count(appended("controlPoint")), 10);
    EXPECT_EQ(Program::checkedItem(views), 4);
    // The trace isn't cleared before this second choice, so a count still at 10 means that no
    // further cones were added; a repeat would give 20.
    views->chosen(4);
    EXPECT_EQ(trace.count(appended("controlPoint")), 10);
    EXPECT_EQ(Program::checkedItem(views), 4);

    // Another ride while editing brings the cones of the new ride.
    TavPopupMenu* rides = program.menu({"cbroller1", "cbroller2", "cbroller3"}, 1);
    trace.clear();
    rides->chosen(2);
    EXPECT_EQ(trace.count(removed("controlPoint")), 10);
    EXPECT_EQ(trace.count(appended("controlPoint")), 10);

    trace.clear();
    // The viewpoint is already 0 while editing, yet this choice is not one without effect: it has
    // to end the editing and take the cones away.
    views->chosen(0);
    EXPECT_FALSE(program.world->isEditing());
    EXPECT_EQ(trace.count(removed("controlPoint")), 10);
    EXPECT_EQ(Program::checkedItem(views), 0);
}

TEST(RollerCallbacks, SpeedMenuSetsTheStep)
{
    ZAM_REQUIRE_DISPLAY();
    Program program;
    TavPopupMenu* speeds = program.menu({"cblow", "cbmedium", "cbhigh"}, 1);
    speeds->chosen(2);
    EXPECT_EQ(program.world->speed(), 2);
    // The exact comparison holds as long as the step is set straight from this float; a step
    // reached by arithmetic could differ in its last bit.
    EXPECT_EQ(program.world->procedure()->step(), 0.05f);
    EXPECT_EQ(Program::checkedItem(speeds), 2);
    speeds->chosen(2);
    EXPECT_EQ(Program::checkedItem(speeds), 2);
    EXPECT_EQ(program.world->speed(), 2);
}

TEST(RollerCallbacks, DraggingAConeRebuildsTheTrackOnceAtRelease)
{
    ZAM_REQUIRE_DISPLAY();
    Program program;
    program.show();
    program.world->showControlPoints();
    program.pump();
    // The cone of point 4, grabbed halfway up its side.
    TavActor* cone = nullptr;
    unsigned count = 0;
    // The array belongs to the caller and is deleted after the search. The property holds the
    // point's number in the pointer value itself, so it is cast back to an integer and must not be
    // dereferenced.
    TavActor** all = program.world->theater()->objects(count);
    for (unsigned i = 0; i < count; i++)
        if (all[i]->hasUserProperty(RollerWorld::indexKey()) &&
            reinterpret_cast<std::uintptr_t>(all[i]->getUserProperty(RollerWorld::indexKey())) == 4)
            cone = all[i];
    delete[] all;
    ASSERT_TRUE(cone);
    // A copy, taken before the drag, to compare the point's height with afterwards.
    Tav3dPoint base = program.world->spline()->controlPoint(4);
    Tav2dPoint at = program.pixelOf(Tav3dPoint(base.x, base.y + 0.03f, base.z));
    TavScene* scene = program.world->scene();
    // Makes sure that the pixel really hits this cone; if another actor stood in front, the drag
    // below would take hold of the wrong thing.
    ASSERT_EQ(program.world->theater()->contains(at, scene, 0, nullptr, 0), cone);

    ASSERT_TRUE(program.exclusive());
    stagetest::Trace trace;
    ::Window sceneWindow = 0;
    {
        // The scene's own window is the stage window's child under the point.
        int rx, ry;
        ::Window child = 0;
        // Translating from the stage window to itself changes no coordinates; the call is made for
        // its last result, the child window under the point. The position at counts from the
        // scene's corner, so 30 is added to y to land inside the scene, and the result is 0 if no
        // child lies there.
        XTranslateCoordinates(program.x(), program.world->stage()->xWindow(),
                              program.world->stage()->xWindow(), int(at.x), int(at.y) + 30, &rx,
                              &ry, &child);
        sceneWindow = child;
    }
    ASSERT_NE(sceneWindow, 0u);
    // A faked button press happens wherever the pointer is, so the pointer has to be on the cone
    // first.
    program.pointerTo(sceneWindow, int(at.x), int(at.y));
    XTestFakeButtonEvent(program.x(), 1, True, CurrentTime);
    program.pump();
    // Six moves of 5 pixels, 30 in all; y gets smaller because the cone is pulled upwards.
    for (int i = 1; i <= 6; i++)
        program.pointerTo(sceneWindow, int(at.x), int(at.y) - 5 * i);
    EXPECT_EQ(trace.count(appended("trackTop")), 0);
    XTestFakeButtonEvent(program.x(), 1, False, CurrentTime);
    program.pump();
    EXPECT_EQ(trace.count(removed("trackTop")), 1);
    EXPECT_EQ(trace.count(appended("trackTop")), 1);
    // The trace began after the cones were first shown, so these ten are the set put up at
    // release; more would mean that cones were also replaced during the moves.
    EXPECT_EQ(trace.count(appended("controlPoint")), 10);
    // The point went up with the drag; the others stayed.
    EXPECT_GT(program.world->spline()->controlPoint(4).y, base.y + 0.02f);
    EXPECT_TRUE(program.world->isEditing());
}

TEST(RollerCallbacks, ConesGlowAndShowTheirBalloonWhileThePointerRestsOnThem)
{
    ZAM_REQUIRE_DISPLAY();
    Program program;
    program.show();
    program.world->showControlPoints();
    program.pump();
    ASSERT_TRUE(program.exclusive());
    TavScene* scene = program.world->scene();
    Tav3dPoint base = program.world->spline()->controlPoint(2);
    Tav2dPoint at = program.pixelOf(Tav3dPoint(base.x, base.y + 0.03f, base.z));
    // The cone is found through the pixel this time, so the next check has to rule out both a
    // miss, which gives null, and an actor without a point number.
    TavActor* cone = program.world->theater()->contains(at, scene, 0, nullptr, 0);
    ASSERT_TRUE(cone && cone->hasUserProperty(RollerWorld::indexKey()));
    ASSERT_TRUE(TavBalloon::of(cone));
    EXPECT_EQ(TavBalloon::of(cone)->getIcon(), program.world->icon());
    int rx, ry;
    ::Window sceneWindow = 0;
    XTranslateCoordinates(program.x(), program.world->stage()->xWindow(),
                          program.world->stage()->xWindow(), int(at.x), int(at.y) + 30, &rx, &ry,
                          &sceneWindow);
    ASSERT_NE(sceneWindow, 0u);

    stagetest::Trace trace;
    // Two neighbouring positions, so that at least one of them is a real movement wherever the
    // pointer stood before.
    program.pointerTo(sceneWindow, int(at.x) - 1, int(at.y));
    program.pointerTo(sceneWindow, int(at.x), int(at.y));
    const TavBalloonHelp& help = program.world->balloonHelp();
    ASSERT_EQ(help.shown(), TavBalloon::of(cone));
    // This must stop the test: asking for the attributes of window 0 is an X error, and Xlib's
    // default handler would end the whole process.
    ASSERT_NE(help.xWindow(), 0u);
    XWindowAttributes a;
    XGetWindowAttributes(program.x(), help.xWindow(), &a);
    EXPECT_EQ(a.map_state, IsViewable);
    // Three lines of text beside the icon.
    EXPECT_GT(a.width, program.world->icon()->width() + 100);
    EXPECT_GE(a.height, 3 * 10);
    EXPECT_EQ(trace.count("balloon shown \"Select and drag this point\""), 1);
    // The cone glows meanwhile, with its own colour brightened.
    EXPECT_EQ(program.world->highlightHelp().highlighted(), cone);
    TavMaterial* neon = program.director->material("neon20");
    const TavMaterial* lit = cone->makeUp()->material;
    // The base colour has to stay and only the emitted light may grow, by more than 0.5 over the
    // three channels together.
    EXPECT_EQ(lit->diffuse.red, neon->diffuse.red);
    EXPECT_GT(lit->emissive.red + lit->emissive.green + lit->emissive.blue,
              neon->emissive.red + neon->emissive.green + neon->emissive.blue + 0.5f);

    // Off the cone, on the empty corner of the scene: the balloon goes.
    program.pointerTo(sceneWindow, 2, 2);
    EXPECT_EQ(help.shown(), nullptr);
    EXPECT_EQ(help.xWindow(), 0u);
    EXPECT_EQ(trace.count("balloon hidden"), 1);
    EXPECT_EQ(program.world->highlightHelp().highlighted(), nullptr);
    // Compares addresses: the cone must get back the very material it had, not a copy that looks
    // the same.
    EXPECT_EQ(cone->makeUp()->material, neon);
    // Back on it, then the cones go with the edit mode: so does the balloon.
    program.pointerTo(sceneWindow, int(at.x), int(at.y));
    EXPECT_NE(help.shown(), nullptr);
    // The pointer doesn't move and nothing is pumped between this call and the checks, so the
    // balloon and the glow must end within the call itself.
    program.world->updateViewpoint(RollerWorld::Overall);
    EXPECT_EQ(help.shown(), nullptr);
    EXPECT_EQ(program.world->highlightHelp().highlighted(), nullptr);
}

TEST(RollerCallbacks, PanelMenusNameTheCallbacksWithTheStartingMarks)
{
    ZAM_REQUIRE_DISPLAY();
    Program program;
    // The cast gives null if the stage has no such object or it is of another type, and the check
    // below stops the test before it is used.
    auto* bar = dynamic_cast<TavMenuBar*>(program.world->stage()->object("menubar"));
    ASSERT_TRUE(bar);
    struct Expected
    {
        std::vector<const char*> keys;
        long checked;
    };
    // Empty keys are separators.
    const Expected menus[] = {{{"cbabout", "cbquit"}, -1},
                              {{"cbroller1", "cbroller2", "cbroller3"}, 1},
                              {{"cball", "cbspotter", "cbride", "", "cbedit"}, 0},
                              {{"cblow", "cbmedium", "cbhigh"}, 1}};
    ASSERT_EQ(bar->count(), 4u);
    for (unsigned m = 0; m < 4; m++) {
        TavPopupMenu* menu = bar->getMenu(m);
        ASSERT_TRUE(menu);
        // Stops on a different length, since the loop below uses the menu's item numbers as
        // indexes into keys.
        ASSERT_EQ(menu->count(), menus[m].keys.size()) << m;
        for (unsigned i = 0; i < menu->count(); i++) {
            EXPECT_STREQ(menu->getItem(i)->getCallbackName(), menus[m].keys[i]) << m << " " << i;
            // Both sides are true or false: a named item must have a registered callback, and a
            // separator must have none.
            EXPECT_NE(program.callbacks->callback(menus[m].keys[i]) == nullptr,
                      *menus[m].keys[i] != 0);
        }
        EXPECT_EQ(Program::checkedItem(menu), menus[m].checked) << m;
    }
}

}  // namespace callbacks_test
