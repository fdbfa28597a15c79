// Accelerators, with real keys and buttons (XTEST): the codes that name
// them, their modifiers, and that they work from the moment they are
// added, on scenes and stages alike.
#include "stagetest.h"
#include "waiting.h"

#include <X11/keysym.h>

#include <vector>

namespace accelerator_test {

using tavtest::Stage;

namespace {

// Counts the events an accelerator of the type, code and modifiers took.
struct Counter : TavAccelerator
{
    // With modifiers left at 0 the accelerator runs whatever modifiers are held; a non-zero mask
    // asks for them.
    Counter(int type, unsigned long code, unsigned short modifiers = 0)
        : TavAccelerator(type, code, modifiers) {}
    // Stages call input2d and theaters input3d; both raise the same count, so one Counter serves
    // either kind of view.
    void input2d(TavStage*, const TavEvent&) override { count++; }
    void input3d(TavTheater*, TavScene*, const TavEvent&) override { count++; }
    int count = 0;
};

// A key typed with the modifier keys held, as a user types it.
void press(Display* x, KeySym key, std::vector<KeySym> held = {})
{
    // The held keys go down first and come up last, so the server marks the typed key's events
    // with their modifiers. Nothing is handled here: the caller pumps before it reads a count.
    for (KeySym k : held)
        XTestFakeKeyEvent(x, XKeysymToKeycode(x, k), True, CurrentTime);
    // XTEST takes keycodes, not keysyms, so the key is looked up in the server's current mapping.
    KeyCode code = XKeysymToKeycode(x, key);
    XTestFakeKeyEvent(x, code, True, CurrentTime);
    XTestFakeKeyEvent(x, code, False, CurrentTime);
    // A modifier left down would stay down in the server and change the keys typed after it.
    for (KeySym k : held)
        XTestFakeKeyEvent(x, XKeysymToKeycode(x, k), False, CurrentTime);
}

} // namespace

TEST(Accelerators, KeyCodesNameControlLettersDeleteArrowsAndDigits)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    stage.pointerTo(50, 50);
    struct Case
    {
        KeySym key;
        bool control;
        // A control letter's code is its place in the alphabet: d is the 4th letter, so Control+d
        // is 4 and Control+z is 26. Digits and plain letters use their ASCII codes, so 1 is 49,
        // and the arrows run from 550 to 553 in the order up, left, down, right.
        unsigned long code;
    } const cases[] = {
        {XK_d, true, 4},        {XK_a, true, 1},        {XK_z, true, 26},
        {XK_Delete, false, 127}, {XK_Up, false, 550},   {XK_Left, false, 551},
        {XK_Down, false, 552},  {XK_Right, false, 553}, {XK_1, false, 49},
        {XK_6, false, 54},      {XK_k, false, 0x6B},
    };
    for (const Case& c : cases) {
        // The counter lives for one pass of the loop, so it must be removed from the theater
        // before the pass ends.
        Counter counter(TavEvKeyDown, c.code);
        stage.theater->add(&counter);
        press(stage.x(), c.key, c.control ? std::vector<KeySym>{XK_Control_L}
                                          : std::vector<KeySym>{});
        stage.pump();
        EXPECT_EQ(counter.count, 1) << "code " << c.code;
        stage.theater->remove(&counter);
    }
    // The letter without Control is the letter, not its control code.
    Counter ctrlD(TavEvKeyDown, 4);
    stage.theater->add(&ctrlD);
    press(stage.x(), XK_d);
    stage.pump();
    EXPECT_EQ(ctrlD.count, 0);
    stage.theater->remove(&ctrlD);
}

TEST(Accelerators, ButtonCodesAreBitsAndShiftMayBeAskedFor)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    // Button n has the code 1 << (n - 1): button 3 is 4 and button 1 is 1. The last argument of
    // shifted, 0x100, is the modifier mask for Shift.
    Counter press3(TavEvButtonDown, 4), drag3(TavEvButtonDragged, 4),
        release3(TavEvButtonUp, 4), shifted(TavEvButtonDown, 4, 0x100), left(TavEvButtonDown, 1);
    for (Counter* c : {&press3, &drag3, &release3, &shifted, &left})
        stage.theater->add(c);
    stage.drag(3, Tav2dPoint(40, 40), Tav2dPoint(80, 60), 4);
    EXPECT_EQ(press3.count, 1);
    EXPECT_EQ(drag3.count, 4);
    EXPECT_EQ(release3.count, 1);
    EXPECT_EQ(shifted.count, 0) << "Shift was not held";
    EXPECT_EQ(left.count, 0);

    XTestFakeKeyEvent(stage.x(), XKeysymToKeycode(stage.x(), XK_Shift_L), True, CurrentTime);
    stage.pointerTo(40, 40);
    stage.button(3, true);
    stage.button(3, false);
    // Shift may come up before the pump, since X records the modifier state in each event as it
    // happens.
    XTestFakeKeyEvent(stage.x(), XKeysymToKeycode(stage.x(), XK_Shift_L), False, CurrentTime);
    stage.pump();
    EXPECT_EQ(shifted.count, 1);
    EXPECT_EQ(press3.count, 2) << "no modifiers asked: any will do";
    for (Counter* c : {&press3, &drag3, &release3, &shifted, &left})
        stage.theater->remove(c);
}

TEST(Accelerators, WorkOnAStageOnceAddedAndAgainAfterTheyWereAllRemoved)
{
    ZAM_REQUIRE_DISPLAY();
    stagetest::Panel w;
    ASSERT_TRUE(w.exclusive());
    w.pointerTo(100, 100);
    // This one comes from new and the test does not delete it, unlike the counters on the stack,
    // which are taken out with remove(). It is not touched after removeAccelerators(1).
    auto* z = new Counter(TavEvKeyDown, 'z');
    w.stage->add(z);
    w.type("z");
    EXPECT_EQ(z->count, 1);
    w.stage->removeAccelerators(1);
    EXPECT_EQ(w.stage->acceleratorsCardinal(), 0u);

    Counter again(TavEvKeyDown, 'z');
    w.stage->add(&again);
    // The x must not be counted: two keys are typed and one matches.
    w.type("zx");
    EXPECT_EQ(again.count, 1);
    w.stage->remove(&again);

    // Control letters name a stage's keys as they name a scene's.
    Counter ctrlD(TavEvKeyDown, 4);
    w.stage->add(&ctrlD);
    press(w.x(), XK_d, {XK_Control_L});
    w.pump();
    EXPECT_EQ(ctrlD.count, 1);
    // The count stays at 1, as the plain letter arrives as 'd' and not as 4.
    w.type("d");
    EXPECT_EQ(ctrlD.count, 1);
    w.stage->remove(&ctrlD);
}

TEST(Accelerators, WorkOnATheaterAfterItsWereAllRemoved)
{
    ZAM_REQUIRE_DISPLAY();
    Stage scene;
    ASSERT_TRUE(scene.exclusive());
    scene.pointerTo(50, 50);
    auto* first = new Counter(TavEvKeyDown, 'q');
    scene.theater->add(first);
    scene.theater->removeAccelerators(1);
    Counter second(TavEvKeyDown, 'q');
    scene.theater->add(&second);
    press(scene.x(), XK_q);
    scene.pump();
    EXPECT_EQ(second.count, 1);
    scene.theater->remove(&second);
}

namespace {

// Removes the other accelerator from the view when it runs.
struct Remover : TavAccelerator
{
    // It answers to the same key as its victim, so one key press matches both.
    explicit Remover(TavAccelerator* other) : TavAccelerator(TavEvKeyDown, 'r', 0), other(other) {}
    void input2d(TavStage* stage, const TavEvent&) override
    {
        // The accelerator leaves the stage before it is deleted, so the stage keeps no pointer to
        // freed memory. The other must come from new, and the stage is still handling the key
        // press at this point.
        stage->remove(other);
        delete other;
    }
    TavAccelerator* other;
};

} // namespace

TEST(Accelerators, OneRemovedByAnotherIsNotRun)
{
    ZAM_REQUIRE_DISPLAY();
    stagetest::Panel w;
    ASSERT_TRUE(w.exclusive());
    w.pointerTo(100, 100);
    auto* victim = new Counter(TavEvKeyDown, 'r');
    Remover remover(victim);
    w.stage->add(&remover);
    w.stage->add(victim);
    w.type("r");
    // The victim is deleted by now, so its count can't be read. The test watches the stage's
    // number of accelerators fall from 2 to 1 instead, pumping until the key has arrived.
    EXPECT_TRUE(waiting::Until([&] {
        w.pump();
        return w.stage->acceleratorsCardinal() == 1u;
    })) << w.stage->acceleratorsCardinal();
    w.stage->remove(&remover);
}

}  // namespace accelerator_test
