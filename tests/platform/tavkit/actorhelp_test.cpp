// What every actor carries, in 2D and 3D alike: its flags in one word, its
// balloon (text, bitmap and their layout, shown by a 2D actor's stage when
// the pointer rests on it) and its secondary callback's name, with what a
// panel file keeps of them.
#include "stagetest.h"

#include <zamkit/gadgets/tooltip.h>
#include <zamkit/render/appcontext.h>
#include <zamkit/render/timer.h>
#include <zamkit/render/view.h>

namespace actorhelp_test {

using stagetest::Counter;
using stagetest::Panel;
using stagetest::TempDir;
using stagetest::Trace;

namespace {

// One bit of the flag word with the setter and getter that belong to it, held as member pointers
// so that a loop can run the same checks on each flag.
struct Flag
{
    unsigned bit;
    void (TavActor::*set)(int);
    int (TavActor::*get)() const;
};

const Flag flags[] = {
    {TavVisible, &TavActor::setVisible, &TavActor::isVisible},
    {TavSelected, &TavActor::setSelected, &TavActor::isSelected},
    {TavSensitive, &TavActor::setSensitive, &TavActor::isSensitive},
    {TavMoveable, &TavActor::setMoveable, &TavActor::isMoveable},
    {TavSelectable, &TavActor::setSelectable, &TavActor::isSelectable},
    {TavResizeable, &TavActor::setResizeable, &TavActor::isResizeable},
    {TavHighlight, &TavActor::allowHighlight, &TavActor::isHighlightAllowed},
};

// A label whose balloon names the half of it under the pointer, and shows
// nothing over its right quarter.
struct Halves : TavReliefLabel
{
    using TavReliefLabel::TavReliefLabel;
    // The right quarter is tested first because it is also part of the right half. For a label at
    // x 10 and 120 wide, the middle is at 70 and the quarter starts at 100: x 20 gives "left", 80
    // gives "right" and 125 gives no text.
    int beforeMappingBalloon(const Tav2dPoint& p) override
    {
        Tav2dRect r = bbox2d();
        const char* half = p.x >= r.x + r.width * 3 / 4 ? nullptr
                           : p.x < r.x + r.width / 2    ? "left"
                                                        : "right";
        // The data is set anew on each call, so a null text also clears what an earlier place left
        // behind.
        setBalloonData(half, nullptr, TavRight, 2);
        return 1;
    }
};

} // namespace

TEST(ActorFlags, EachSetterSetsOneBitOfTheWord)
{
    TavDirector director(nullptr, "flags");
    TavActor plain(&director, nullptr);
    Tav2dActor flat(&director, Tav2dRect(0, 0, 10, 10));
    // The cast gives both list entries the same type, which the braced list needs to be deduced.
    for (TavActor* actor : {&plain, static_cast<TavActor*>(&flat)}) {
        EXPECT_EQ(actor->getFlags(), unsigned(TavVisible | TavSensitive | TavSelectable));
        for (const Flag& f : flags) {
            // Each flag is turned to the opposite of its present state, and the XOR below then
            // proves that no other bit moved. The flags are not put back, so later ones are tested
            // with the earlier ones already flipped.
            unsigned before = actor->getFlags();
            (actor->*f.set)(!(before & f.bit));
            EXPECT_EQ(actor->getFlags(), before ^ f.bit) << f.bit;
            EXPECT_EQ((actor->*f.get)(), (actor->getFlags() & f.bit) != 0) << f.bit;
        }
    }
}

TEST(ActorFlags, A2dActorsFlagsShowOnItsStageAndGoToItsFile)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    Panel w;
    auto* button = new TavButton(w.director, Tav2dRect(10, 10, 80, 30), "Press");
    button->setName("button");
    Counter pressed;
    button->setCallback(&pressed);
    w.stage->append(button, 0);
    ASSERT_TRUE(w.exclusive());
    // Insensitive, the button takes no click; hidden, its place is empty.
    button->setSensitive(0);
    // The point (50, 25) lies inside the button, which covers x 10 to 90 and y 10 to 40, so a
    // missing callback can't be due to a missed click.
    w.click(50, 25);
    EXPECT_EQ(pressed.count, 0);
    button->setSensitive(1);
    w.click(50, 25);
    EXPECT_EQ(pressed.count, 1);
    button->setVisible(0);
    EXPECT_EQ(w.stage->contains(Tav2dPoint(50, 25), nullptr), nullptr);

    button->setMoveable(1);
    button->setResizeable(1);
    button->allowHighlight(1);
    std::string file = dir.file("flags.tav");
    ASSERT_TRUE(w.stage->save(file.c_str()));
    TavStage again(w.director, Tav2dRect(0, 0, 100, 100), "again", 0, 0);
    ASSERT_TRUE(again.read(file.c_str(), -1));
    TavActor* read = again.object("button");
    ASSERT_TRUE(read);
    // Comparing the whole word covers the flags that were left alone too. The button was hidden
    // when saved, so the file must carry a cleared bit as well as set ones.
    EXPECT_EQ(read->getFlags(), button->getFlags());
    EXPECT_FALSE(read->isVisible());
    EXPECT_TRUE(read->isMoveable() && read->isResizeable() && read->isHighlightAllowed());
}

TEST(ActorBalloon, LinesAndBitmapShowAsTheActorLaysThemOut)
{
    ZAM_REQUIRE_DISPLAY();
    Trace trace;
    Panel w;
    ASSERT_TRUE(w.exclusive());
    auto* label = new TavReliefLabel(w.director, Tav2dRect(10, 60, 80, 24), "Help", 0);
    w.stage->append(label, 0);
    TavBitmap* icon = TavBitmap::read(w.director, "test1.xpm");
    ASSERT_TRUE(icon);
    // The size of the tip for each layout, from one line without bitmap up.
    struct Layout
    {
        const char* text;
        TavBitmap* bitmap;
        int position;
    } layouts[] = {{"One line", nullptr, TavRight},
                   {"One line\nand another", nullptr, TavRight},
                   {"One line", icon, TavRight},
                   {"One line", icon, TavBottom}};
    ZamRect sizes[4];
    for (int i = 0; i < 4; i++) {
        // The last argument is the gap between text and bitmap, which the size checks below count
        // on.
        label->setBalloonData(layouts[i].text, layouts[i].bitmap, layouts[i].position, 4);
        w.pointerTo(30, 70);
        // The second move, one pixel on, is a motion inside the label after the one that brought
        // the pointer there.
        w.pointerTo(31, 71);
        ASSERT_TRUE(w.restShowsTip(true)) << i;
        ZamToolTip::GetShownView()->boundingBox(sizes[i]);
        // This place is off the label, which ends at x 90 and y 84, so the next layout starts with
        // the pointer coming in again.
        w.pointerTo(150, 150);
    }
    EXPECT_GT(sizes[1].height, sizes[0].height);
    // Beside the text, the bitmap adds its own width and the gap of 4 to the width of the tip;
    // below the text, it adds its height and the same gap to the height.
    EXPECT_EQ(sizes[2].width, sizes[0].width + unsigned(icon->width()) + 4);
    EXPECT_EQ(sizes[3].height, sizes[0].height + unsigned(icon->height()) + 4);
    // All four layouts count, including the one with two lines, so the trace names just the first
    // line of a balloon.
    EXPECT_EQ(trace.count("balloon shown \"One line\""), 4);
    // The actor holds its bitmap: the program may let it go.
    icon->lock();
    icon->unLock();
}

TEST(ActorBalloon, TheActorChoosesItsBalloonForThePlaceOfThePointer)
{
    ZAM_REQUIRE_DISPLAY();
    Trace trace;
    Panel w;
    ASSERT_TRUE(w.exclusive());
    auto* halves = new Halves(w.director, Tav2dRect(10, 60, 120, 24), "Halves", 0);
    w.stage->append(halves, 0);
    w.pointerTo(20, 70);
    w.pointerTo(21, 70);
    ASSERT_TRUE(w.restShowsTip(true));
    // The pointer goes from the left half to the right without leaving the label, so the balloon
    // has to be chosen again within one actor.
    w.pointerTo(80, 70);
    ASSERT_TRUE(w.restShowsTip(true));
    EXPECT_EQ(trace.count("balloon shown \"left\""), 1);
    EXPECT_EQ(trace.count("balloon shown \"right\""), 1);
    // Nothing to show over the right quarter: no tip, and none left over.
    w.pointerTo(125, 70);
    EXPECT_FALSE(w.restShowsTip(false));
}

TEST(ActorBalloon, APanelKeepsTheBalloonsPictureLayoutAndTheSecondaryName)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    Panel w;
    auto* list = new TavStringList(w.director, Tav2dRect(10, 10, 100, 80), 0, nullptr);
    list->setName("list");
    list->addItem("one");
    list->setBalloonData("Picks\nan item", TavBitmap::read(w.director, "test1.xpm"), TavTop, 7);
    list->setSecondaryCallbackName(TavGetKey("cbpicked", 1));
    auto* plain = new TavReliefLabel(w.director, Tav2dRect(10, 100, 50, 20), "Plain", 0);
    plain->setName("plain");
    w.stage->append(list, 0);
    w.stage->append(plain, 0);
    std::string file = dir.file("help.tav");
    ASSERT_TRUE(w.stage->save(file.c_str()));
    std::string text = stagetest::readAll(file);
    // After the picture's name come the position, where TavTop is written as 4, and the space of 7
    // pixels, then the secondary name.
    EXPECT_NE(text.find("picture \"test1.xpm\" 4 7 secondary \"cbpicked\""), std::string::npos);
    // A label without them writes neither.
    EXPECT_EQ(text.find("secondary", text.find("\"plain\"")), std::string::npos);

    TavStage again(w.director, Tav2dRect(0, 0, 200, 200), "again", 0, 0);
    ASSERT_TRUE(again.read(file.c_str(), -1));
    auto* read = dynamic_cast<TavStringList*>(again.object("list"));
    ASSERT_TRUE(read);
    EXPECT_STREQ(read->getBalloonLabel(), "Picks\nan item");
    ASSERT_TRUE(read->getBalloonBitmap());
    EXPECT_STREQ(read->getBalloonBitmap()->getName(), "test1.xpm");
    EXPECT_EQ(read->getBalloonLabelBitmapPosition(), TavTop);
    EXPECT_EQ(read->getBalloonLabelBitmapSpace(), 7);
    EXPECT_STREQ(read->getSecondaryCallbackName(), "cbpicked");
    EXPECT_EQ(again.object("plain")->getSecondaryCallbackName(), nullptr);
}

TEST(ActorCallbacks, APickRunsTheStagesCallbackOfTheSecondaryName)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    const char* items[] = {"one", "two"};
    auto* list = new TavStringList(w.director, Tav2dRect(10, 10, 100, 80), 2, items);
    w.stage->append(list, 0);
    Counter picked;
    w.stage->registerCallback("cbpicked", &picked);
    // The stage knows the callback by now, but the list does not name it yet, so this pick must
    // not run it.
    list->setSelectedItem(1, 1);
    EXPECT_EQ(picked.count, 0);
    list->setSecondaryCallbackName(TavGetKey("cbpicked", 1));
    // The other item is picked this time, so the selection really changes.
    list->setSelectedItem(0, 1);
    EXPECT_EQ(picked.count, 1);
    // The callback is handed the list that was picked from, not the stage it was registered on.
    EXPECT_EQ(picked.last, list);
}

}  // namespace actorhelp_test
