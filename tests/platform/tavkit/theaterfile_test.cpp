// The 3D records of .tav scene files: face styles, the selectable flag and
// the class of a shape's geometry survive a save, a read and a copy; files
// of the first version, which hold none of them, still read; bad values
// fail the read.
#include "tavtest.h"
#include "temporary_folder.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace theaterfile_test {

using tavtest::Stage;

namespace {

struct Folder
{
    std::string text() const
    {
        // A file that cannot be opened gives an empty string, not an error, so callers check that
        // the save succeeded first.
        std::ifstream in(file);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // Replaces the whole file. The stream is a temporary, so it is flushed and closed at the end
    // of the statement and the next read sees all of the text.
    void write(const std::string& text) const { std::ofstream(file) << text; }
    TemporaryFolder folder{"tavrecord-"};
    // Needs folder to be built already, so it must stay declared after it.
    std::string file = folder.file("scene.tav");
};

Tav3dShape* shapeOf(TavDirector* director, TavSeries* series, const char* name)
{
    auto* shape = new Tav3dShape(director, nullptr, series);
    shape->setName(name);
    return shape;
}

// Gives the class name of a shape's series, or an empty string for an actor that is no Tav3dShape,
// for a shape without a series and for null. The table below uses the empty string for the ray.
const char* geometryOf(TavActor* actor)
{
    auto* shape = dynamic_cast<Tav3dShape*>(actor);
    return shape && shape->series() ? shape->series()->className() : "";
}

} // namespace

TEST(TheaterFile, StylesSelectionAndGeometryClassesRoundTrip)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    TavDirector* d = stage.director;
    auto* cube = new TavCube(Tav3dPoint(-0.5f, -0.5f, -0.5f), Tav3dVector(1, 1, 1));
    cube->make();
    TavActor* box = shapeOf(d, cube, "cube");
    box->setFrontStyle(TavStyleLines);
    box->setBackStyle(TavStylePoints);
    auto* ball = new TavSphere(0.1f, Tav3dPoint(1, 0, 0), 5);
    ball->make();
    TavActor* marker = shapeOf(d, ball, "marker");
    marker->setSelectable(0);
    Tav3dPoint outline[] = {{0.1f, 0.3f, 0}, {0.2f, 0, 0}};
    auto* profile = new TavPolygon;
    profile->setNonIndexed(new TavShare(2, outline, 0, 1), nullptr, nullptr, nullptr, nullptr);
    TavActor* vase = shapeOf(d, new TavRevolution(profile, 360, 1, 6), "vase");
    // The profile remains the test's to delete. The revolution is saved, read and copied after
    // this without it.
    delete profile;
    Tav3dPoint blade[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    auto* fan = new TavSeries(3, 0);
    // A fan of n points has n - 2 triangles, so these four give the 2 faces counted after the
    // read.
    fan->setNonIndexed(new TavShare(4, blade, 0, 1), nullptr, nullptr, nullptr, nullptr);
    fan->complete();
    TavActor* fanned = shapeOf(d, fan, "fan");
    auto* ray = new Tav3dLine(d, Tav3dPoint(), Tav3dPoint(0, 0, 1), nullptr);
    ray->setName("ray");
    ray->setSelectable(0);
    ray->setFrontStyle(TavStylePoints);
    // The cast gives the elements of the list one type, which the loop needs to deduce it.
    for (TavActor* a : {box, marker, vase, fanned, static_cast<TavActor*>(ray)})
        stage.theater->append(a, 0);

    Folder folder;
    ASSERT_EQ(stage.theater->save(folder.file.c_str()), 1);
    // Kept now because the second save below writes over the same file.
    std::string saved = folder.text();
    TavTheater copy(d);
    ASSERT_EQ(copy.read(folder.file.c_str()), 1);
    // Rows repeat what was set above; whatever was not set is expected at its default, filled and
    // selectable.
    struct Expected
    {
        const char* name;
        int front, back, selectable;
        const char* geometry;
    } table[] = {
        {"cube", TavStyleLines, TavStylePoints, 1, "TavCube"},
        {"marker", TavStyleFilled, TavStyleFilled, 0, "TavSphere"},
        {"vase", TavStyleFilled, TavStyleFilled, 1, "TavRevolution"},
        {"fan", TavStyleFilled, TavStyleFilled, 1, "TavSeries"},
        {"ray", TavStylePoints, TavStyleFilled, 0, ""},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.name);
        TavActor* read = copy.object(e.name);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->frontStyle(), e.front);
        EXPECT_EQ(read->backStyle(), e.back);
        EXPECT_EQ(read->isSelectable(), e.selectable);
        EXPECT_STREQ(geometryOf(read), e.geometry);
        // The copy belongs to the caller, so the pointer deletes it at the end of each round.
        std::unique_ptr<TavActor> twin(read->copy());
        EXPECT_STREQ(geometryOf(twin.get()), e.geometry) << "a copy keeps the geometry's class";
    }
    // Saving what was read must give the same text to the byte, which also covers fields the table
    // does not list.
    ASSERT_EQ(copy.save(folder.file.c_str()), 1);
    EXPECT_EQ(folder.text(), saved);

    const TavSeries* readFan = static_cast<Tav3dShape*>(copy.object("fan"))->series();
    EXPECT_EQ(readFan->type(), 3u);
    EXPECT_EQ(readFan->faceCardinal(), 2u);

    // The toolkit's own classes come back as themselves, ready to be made
    // again in place.
    auto* readCube = dynamic_cast<TavCube*>(static_cast<Tav3dShape*>(copy.object("cube"))->series());
    ASSERT_NE(readCube, nullptr);
    EXPECT_EQ(readCube->faceCardinal(), 6u);
    // Remaking computes the points from the cube's own corner and size, so the bounds below show
    // that those came back and not just the points.
    readCube->make();
    Tav3dBox bounds = readCube->bbox();
    EXPECT_FLOAT_EQ(bounds.x, -0.5f);
    EXPECT_FLOAT_EQ(bounds.width, 1);
    auto* readBall = dynamic_cast<TavSphere*>(static_cast<Tav3dShape*>(copy.object("marker"))->series());
    ASSERT_NE(readBall, nullptr);
    unsigned points = readBall->pointsCardinal();
    readBall->make();
    // An equal count after remaking shows that the sphere's subdivision was kept. Its radius of
    // 0.1 gives the height of 0.2, and the middle of its box lies at the centre's x of 1.
    EXPECT_EQ(readBall->pointsCardinal(), points);
    EXPECT_NEAR(readBall->bbox().height, 0.2f, 1e-6f);
    EXPECT_NEAR(readBall->bbox().x + readBall->bbox().width / 2, 1, 1e-6f);
}

TEST(TheaterFile, FirstVersionFilesReadFilledSelectableAndPlain)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    TavTheater theater(stage.director);
    // The path starts at the source folder, so the test does not depend on the folder it runs in.
    ASSERT_EQ(theater.read(ZAM_SOURCE_DIR "/tests/platform/tavkit/fuzz/tavfile_corpus/two_actors.tav"), 1);
    for (const char* name : {"axis", "cell"}) {
        SCOPED_TRACE(name);
        TavActor* a = theater.object(name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->frontStyle(), TavStyleFilled);
        EXPECT_EQ(a->backStyle(), TavStyleFilled);
        EXPECT_TRUE(a->isSelectable());
    }
    EXPECT_STREQ(geometryOf(theater.object("cell")), "TavSeries");
}

TEST(TheaterFile, BadStylesAndFlagsFailTheRead)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    auto* cube = new TavCube(Tav3dPoint(), Tav3dVector(1, 1, 1));
    cube->make();
    stage.theater->append(shapeOf(stage.director, cube, "cube"), 0);
    Folder folder;
    // Starts from a file the theater wrote itself, so that the one field changed in each case is
    // the only thing wrong with it.
    ASSERT_EQ(stage.theater->save(folder.file.c_str()), 1);
    std::string text = folder.text();
    // Finds the line break before the shape's record. The six characters in front of it are the
    // three fields to replace.
    std::size_t flags = text.find("\nTav3dShape");
    ASSERT_NE(flags, std::string::npos);
    // The line before the series ends with the front and back styles and
    // the selectable flag.
    std::string head = text.substr(0, flags - 6), tail = text.substr(flags);
    // Stops the test if the record's layout has changed, before the cases replace the wrong
    // characters.
    ASSERT_EQ(text.substr(flags - 6, 6), " 4 4 1");
    // Each row spoils one field, in turn the front style, the back style and the flag, and leaves
    // the other two valid.
    struct Case
    {
        const char* fields;
        const char* message;
    } cases[] = {
        {" 3 4 1", "face style 3"},
        {" 4 0 1", "face style 0"},
        {" 4 4 2", "selectable flag 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        folder.write(head + c.fields + tail);
        TavTheater theater(stage.director);
        // Must exist before the read, whose message it catches; the message has to name the bad
        // field and its value.
        tavtest::CapturedStderr errors;
        EXPECT_EQ(theater.read(folder.file.c_str()), 0);
        EXPECT_NE(errors.text().find(c.message), std::string::npos) << errors.text();
        // A failed read leaves no actor behind in the theater.
        EXPECT_EQ(theater.count(), 0u);
    }
}

}  // namespace theaterfile_test
