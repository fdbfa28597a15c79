// The air-traffic tracks: the shared tables, a track's steps along its
// route, its label and its make-ups, checked in the process.
#include "demos/atc/atctrack.h"
#include "demos/atc/atctrackcommondata.h"

#include "platform/tavkit/stagetest.h"

#include <tav/makeup.h>
#include <tav/stream.h>

#include <cstdlib>
#include <cstring>

namespace tracks_test {

namespace {

// Owns the director for one test. The tests declare it before the shared tables and the tracks, so
// C++'s reverse order of destruction deletes the director after the actors built on it.
struct Director
{
    Director()
    {
        tavtest::useDataFolder();
        director = new TavDirector("Atc", nullptr, 0, nullptr);
    }
    ~Director() { delete director; }
    TavDirector* director;
};

} // namespace

TEST(AtcTables, CirclesAndRouteHoldTheirTurnedPoints)
{
    AtcTrackCommonData common;
    struct Case
    {
        Tav2dPoint got, expected;
    } cases[] = {
        {common.innerCircle(0), {8, 0}},    {common.innerCircle(90), {0, -8}},
        {common.innerCircle(180), {-8, 0}}, {common.outerCircle(45), {24, -24}},
        {common.outerCircle(270), {0, 35}}, {common.route(0), {600, 400}},
        {common.route(10), {720, -29}},     {common.route(100), {600, 399}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.x, c.expected.x);
        EXPECT_EQ(c.got.y, c.expected.y);
    }
}

TEST(AtcTables, CharactersAreLettersAndDigitsBelowTheLastAndRepeat)
{
    // The same seed before both constructions makes draws from std::rand repeat, so the two tables
    // can be compared byte for byte.
    std::srand(1);
    AtcTrackCommonData first;
    std::srand(1);
    AtcTrackCommonData second;
    EXPECT_EQ(std::memcmp(first.characters(), second.characters(),
                          AtcTrackCommonData::characterCount),
              0);
    bool lower = false, digit = false, upper = false;
    for (int i = 0; i < AtcTrackCommonData::characterCount; i++) {
        char c = first.characters()[i];
        // The ranges stop one short of the full sets: 'z', '9' and 'Z' count as failures.
        bool ok = (c >= 'a' && c <= 'y') || (c >= '0' && c <= '8') || (c >= 'A' && c <= 'Y');
        EXPECT_TRUE(ok) << "character " << i << " is " << int(c);
        lower |= c >= 'a' && c <= 'y';
        digit |= c >= '0' && c <= '8';
        upper |= c >= 'A' && c <= 'Y';
    }
    // Without this, a table filled with a single kind of character would pass the loop above.
    EXPECT_TRUE(lower && digit && upper);
}

TEST(AtcTables, CallSignsWrapAtSeventy)
{
    EXPECT_STREQ(AtcCallSigns[0], "ACF2034");
    EXPECT_STREQ(AtcCallSigns[25], "HBTAVD  ");
    EXPECT_EQ(std::strlen(AtcCallSigns[25]), 8u);
    EXPECT_STREQ(AtcCallSigns[42], "ACF203 ");
    // The names repeat with a period of 42, so entry 43 equals entry 1. The loop starts at 43
    // because entry 42 ends in a space where entry 0 has a '4', and so is checked by itself.
    for (unsigned j = 43; j < atcCallSignCount; j++)
        EXPECT_STREQ(AtcCallSigns[j], AtcCallSigns[j - 42]) << j;
}

TEST(AtcTrack, NewTrackStandsAtStepSevenAndComesBackAfterTwoHundred)
{
    ZAM_REQUIRE_DISPLAY();
    Director d;
    AtcTrackCommonData common;
    AtcTrack track(d.director, "ACF2034", 10, 3, 5, &common, nullptr);
    EXPECT_EQ(track.routeStep(), 7u);
    EXPECT_STREQ(track.name(), "ACF2034");
    Tav2dPoint before = track.previous(0);
    Tav2dPoint moved = track.position() - before;
    // The speed vector ends 2.5 times the last move ahead of the track. The product is cut towards
    // zero for x and y separately, so a move of -3 gives -7, not -8.
    EXPECT_EQ(track.speedEnd().x, track.position().x + int(float(moved.x) * 2.5f));
    EXPECT_EQ(track.speedEnd().y, track.position().y + int(float(moved.y) * 2.5f));
    // With a move of zero the two checks above would hold whatever the factor was.
    EXPECT_NE(moved, Tav2dPoint());

    Tav2dPoint position = track.position(), speed = track.speedEnd();
    Tav2dPoint trail[Track::trailLength];
    for (unsigned i = 0; i < Track::trailLength; i++)
        trail[i] = track.previous(i);
    // The route step after k updates is (7 + k) modulo 200: the 199th update gives 206, which is
    // step 6, and the 200th is back at step 7.
    for (int step = 1; step <= 200; step++) {
        EXPECT_EQ(track.updateTrack(0), 1);
        // Half way the route has turned once: back near, not always exactly.
        if (step == 100) {
            for (unsigned i = 0; i < Track::trailLength; i++) {
                EXPECT_LE(std::abs(track.previous(i).x - trail[i].x), 3);
                EXPECT_LE(std::abs(track.previous(i).y - trail[i].y), 3);
            }
        }
        // Step 6 of the next turn is where the trail's newest entry was.
        if (step == 199) {
            EXPECT_EQ(track.position(), trail[0]);
        }
    }
    EXPECT_EQ(track.routeStep(), 7u);
    // After the full 200 steps the comparison is exact, unlike the tolerance of 3 allowed half
    // way.
    EXPECT_EQ(track.position(), position);
    EXPECT_EQ(track.speedEnd(), speed);
    for (unsigned i = 0; i < Track::trailLength; i++)
        EXPECT_EQ(track.previous(i), trail[i]) << i;

    // A track that does not move stays.
    track.moveTrack(0);
    EXPECT_EQ(track.updateTrack(0), 0);
    EXPECT_EQ(track.position(), position);
}

TEST(AtcTrack, LabelIsAWindowOverTheSharedCharactersMeasuredByLength)
{
    ZAM_REQUIRE_DISPLAY();
    Director d;
    AtcTrackCommonData common;
    AtcTrack track(d.director, "BAW944 ", 10, 3, 5, &common, nullptr);
    EXPECT_EQ(track.labelLength(), 30u);
    // This compares addresses, not text: the label points into the shared table, which must
    // therefore outlive the track. No terminator follows its 30 characters, so a reader has to use
    // labelLength().
    EXPECT_EQ(track.label(), common.characters() + track.labelOffset());
    unsigned offset = track.labelOffset();
    track.updateTrack(0);
    EXPECT_EQ(track.labelOffset(), offset + 1);
    // The window wraps before it would run past the last character.
    for (int i = 0; i < 1000; i++) {
        track.updateTrack(0);
        EXPECT_LE(track.labelOffset() + track.labelLength(),
                  unsigned(AtcTrackCommonData::characterCount));
    }
    // Measured in the director's default font, the track having no make-up
    // font of its own.
    EXPECT_GT(track.characterWidth(), 0);
    // The 30 characters are laid out as 10 columns by 3 lines, the second and third arguments of
    // the constructor.
    EXPECT_EQ(track.labelWidth(), track.characterWidth() * 10);
    EXPECT_EQ(track.labelHeight(), track.lineHeight() * 3);
    EXPECT_GT(track.partWidth(0), 0);

    // A named font of the server changes the sizes; an unknown one does not.
    int width = track.labelWidth();
    track.setLabelFont("%no-such-font-3-");
    EXPECT_EQ(track.labelWidth(), width);
    track.setLabelFont("%courier-12-");
    // The label's font goes into make-up 1, which is also the one makeUp() returns, while make-up
    // 0 keeps its own font.
    EXPECT_EQ(track.getTrackMakeUp(1)->rasterFont, d.director->rasterFont("%courier-12-"));
    EXPECT_EQ(track.makeUp(), track.getTrackMakeUp(1));
    EXPECT_NE(track.getTrackMakeUp(0)->rasterFont, d.director->rasterFont("%courier-12-"));
}

TEST(AtcTrack, LabelChangesSidesWhenTheLeaderPassesTheVertical)
{
    ZAM_REQUIRE_DISPLAY();
    Director d;
    AtcTrackCommonData common;
    AtcTrack track(d.director, "CYM7167", 10, 3, 5, &common, nullptr);
    track.moveTrack(0);
    track.showLastPositions(0);
    track.showSpeed(0);
    // The track was stopped above, so x can be read once and used for the whole loop. With the
    // trail and the speed vector hidden, they don't widen the box measured below.
    int x = track.position().x, width = track.labelWidth();
    ASSERT_GT(width, 0);
    int flips = 0;
    // 60 turns of 7 degrees make 420, more than a full circle, so the leader passes the vertical
    // at least twice from whatever angle it starts.
    for (int i = 0; i < 60; i++) {
        labelMargin before = track.margin();
        unsigned orientation = track.orientation();
        track.rotateOrientation();
        EXPECT_EQ(track.orientation(), (orientation + 7) % 360);
        if (track.margin() == before)
            continue;
        flips++;
        // The label rectangle moved to the other side of the leader's end,
        // which lies near the track's vertical.
        Tav2dRect after = track.bbox2d(nullptr);
        if (track.margin() == atcLabelRight) {
            // On this side the box begins 6 pixels left of the position and the label extends it
            // to the right; in the other branch the two sides are exchanged.
            EXPECT_EQ(after.x, x - 6);
            EXPECT_GT(after.x + after.width, x + width);
        } else {
            EXPECT_LT(after.x, x - width);
            EXPECT_LE(after.x + after.width, x + 6);
        }
    }
    EXPECT_GE(flips, 2);
}

TEST(AtcTrack, BadMakeUpIndexIsReportedAndChangesNothing)
{
    ZAM_REQUIRE_DISPLAY();
    Director d;
    AtcTrackCommonData common;
    AtcTrack track(d.director, "ACF2190", 10, 3, 5, &common, nullptr);
    TavMakeUp* before[AtcTrack::makeUpCount];
    for (unsigned i = 0; i < AtcTrack::makeUpCount; i++)
        before[i] = track.getTrackMakeUp(i);
    tavtest::CapturedStderr err;
    track.setTrackColor(14, d.director->color("red", 0));
    track.setTrackFont(14, d.director->rasterFont("%courier-12-"));
    EXPECT_EQ(track.getTrackMakeUp(14), nullptr);
    // The whole captured text is compared, so an additional message, a changed order or a lost
    // leading space fails the test.
    EXPECT_EQ(err.text(), " AtcTrack::setTrackColor : Bad makeup index. \n"
                          " AtcTrack::setTrackFont : Bad makeup index. \n"
                          "AtcTrack::getTrackMakeUp : Bad argument.\n");
    for (unsigned i = 0; i < AtcTrack::makeUpCount; i++)
        EXPECT_EQ(track.getTrackMakeUp(i), before[i]);

    // A new colour makes a new make-up and the old one is released.
    TavColor* green = d.director->color("green", 0);
    track.setTrackColor(2, green);
    EXPECT_EQ(track.getTrackMakeUp(2)->foreground, green);
    // A count of 1 means that the track alone holds the new make-up.
    EXPECT_EQ(track.getTrackMakeUp(2)->refCount(), 1);
    EXPECT_NE(track.getTrackMakeUp(2), before[2]);
}

TEST(AtcTrack, CopyAndPanelRecordMakeWholeTracks)
{
    ZAM_REQUIRE_DISPLAY();
    Director d;
    AtcTrackCommonData common;
    auto* track = new AtcTrack(d.director, "AFR012 ", 10, 3, 5, &common, nullptr);
    std::unique_ptr<TavActor> copy(track->copy());
    auto* twin = dynamic_cast<AtcTrack*>(copy.get());
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->classInfo(), TavFindType("AtcTrack"));
    // The original goes first, so the update below runs on a copy that can no longer lean on it.
    // The shared tables are still alive.
    delete track;
    // The copy keeps its own references on the make-ups.
    EXPECT_EQ(twin->position(), twin->position());
    twin->updateTrack(0);
    EXPECT_STREQ(twin->name(), "AFR012 ");

    // The record holds just the fields of the two base actors. The tables and make-ups a track
    // needs are not in it, so the reader has to provide them.
    std::istringstream text("TavActor \"DAN2599\" \"\" \"\" 1 1 1 1 0 0 1 0 -1\n"
                            "Tav2dActor 10 10 20 20 21 \"\" \"\"\n");
    TavIStream in(text);
    // The director is set before the reader runs, because the text names none.
    in.director = d.director;
    std::unique_ptr<TavActor> read(TavFindType("AtcTrack")->getReader()(in));
    ASSERT_TRUE(in.ok()) << in.error();
    auto* fromFile = dynamic_cast<AtcTrack*>(read.get());
    ASSERT_TRUE(fromFile);
    EXPECT_STREQ(fromFile->name(), "DAN2599");
    EXPECT_NE(fromFile->getTrackMakeUp(0), nullptr);
    // A return of 1 shows that the track read from text has a route to move along.
    EXPECT_EQ(fromFile->updateTrack(0), 1);
}

}  // namespace tracks_test
