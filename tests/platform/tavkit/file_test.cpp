// .tav files: a theater saved and read back gives the same actors, a
// program's own shape class included, and saves to the same bytes; a bad
// file fails with a message and adds nothing.  The trace file records what
// happened.
#include "tavtest.h"

#include <tav/stream.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace file_test {

using tavtest::Stage;
using tavtest::TempDir;
using tavtest::readAll;

namespace {

// A program's shape class, registered as programs register theirs.
class TestRelief : public Tav3dShape
{
public:
    TestRelief(TavDirector* director, TavSeries* series) : Tav3dShape(director, nullptr, series) {}
    // A relief read from a file is built wholly by the base class, since this class adds no fields
    // of its own. A field added here would need its own reading, and writing to match.
    explicit TestRelief(TavIStream& in) : Tav3dShape(in) {}
    TavActor* copy() const override { return new TestRelief(*this); }
    // Objects of this class report their own record, not the one of Tav3dShape, so a saved relief
    // is written under the name "TestRelief". The unknown class case below relies on finding that
    // name in the file.
    TavClassInfo* classInfo() const override { return info(); }
    static TavActor* read(TavIStream& in) { return new TestRelief(in); }
    static TavClassInfo* info()
    {
        // The static local registers the class on the first call and hands back the same record on
        // later ones. The record joins the name to the read function, through which a file's actor
        // of that name is built.
        static TavClassInfo* record = TavInsertNewType(
            "TestRelief", new TavClassInfo("TestRelief", "Tav3dShape", &TestRelief::read));
        return record;
    }
};

// The 3 by 3 grid has four points a side, so r and c run from 0 to 3 and the first two components
// from 0 to 1. Point (1, 1) gets a third for red and green.
TavRGB ramp(unsigned r, unsigned c)
{
    return TavRGB(r / 3.0f, c / 3.0f, 0.5f);
}

void spit(const std::string& path, const std::string& text)
{
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // caller reads the file. Opening it also drops what an earlier case wrote there.
    std::ofstream(path) << text;
}

// Fills the theater with named actors of every kind on three layers.
void populate(TavDirector* director, TavTheater* theater)
{
    // The class must be registered before a file that names it is read; populate does so first,
    // and both theater tests call it before reading.
    TestRelief::info();
    TavMaterial* material =
        director->material(TavRGB(0.1f, 0.1f, 0.1f), TavRGB(1, 1, 1), TavRGB(0.2f, 0.2f, 0.2f),
                           TavRGB(0.03f, 0.03f, 0.03f), 0.03f, 1.0f);
    auto* relief = new TestRelief(director, tavtest::flatGrid(3, 3, ramp, true));
    relief->setForeground(material);
    relief->setSmooth(1);
    relief->setName("terrain");
    relief->translate(0.25f, 0, -0.125f, 0);
    theater->append(relief, 0);

    TavMakeUp* lines = director->makeUp(director->makeUp(nullptr, nullptr, nullptr, nullptr,
                                                         nullptr, nullptr, nullptr, nullptr,
                                                         nullptr, nullptr, nullptr, nullptr, 1,
                                                         1, 4, 4, 1, 2, 0),
                                        director->color("white", 0));
    auto* axis = new Tav3dLine(director, Tav3dPoint(-1.05f, 0, -1.05f), Tav3dPoint(1, 0, -1.05f),
                               lines);
    // Quotes in the name, and quotes with a backslash in the label's text below, make the file
    // escape them. The actor is later looked up by this same name.
    axis->setName("axis \"x\"");
    theater->append(axis, 1);
    auto* label = new Tav3dLabel(director, Tav3dPoint(), "0.4 \\ \"km\"",
                                 director->makeUp(lines, director->font("HelvRegu.bez")));
    label->build3dMatrix(Tav3dPoint(-0.64f, 0, -1.1f), Tav3dVector(-0.023f, 0, -0.2f), 0, -90,
                         -90, Tav3dVector(0.5f, 0.5f, 0.5f));
    label->setInvariant(1);
    label->setName("label");
    theater->append(label, 2);
    auto* bond = new Tav3dCylinder(director, Tav3dPoint(0, 0, 0), Tav3dPoint(0, 1, 0), 1, 0.2f, 9,
                                   director->makeUp(nullptr, material));
    bond->setName("bond");
    bond->setCull(0);
    theater->append(bond, 2);
    auto* ball = new TavSphere(0.05f, Tav3dPoint(-0.5f, 1.5f, -1), 10);
    ball->make();
    auto* lamp = new Tav3dShape(director, nullptr, ball);
    lamp->setName("light");
    // A hidden actor, like the invariant label above, gives the comparison of flags a value that
    // the other actors don't have.
    lamp->setVisible(0);
    theater->append(lamp, 0);

    // The first and last points coincide and the path read back must be closed. The point set
    // below takes the first three of these points.
    Tav3dPoint ride[] = {{1, 0, 0}, {0, 0.5f, 1}, {-1, 0, 0}, {0, 0.2f, -1}, {1, 0, 0}};
    auto* path = new Tav3dSplinePath(director, 5, ride, 1, nullptr);
    path->setName("path");
    theater->append(path, 0);
    auto* dots = new Tav3dPointSet(director, 3, ride, nullptr);
    dots->setName("dots");
    theater->append(dots, 0);
    auto* text = new Tav3dTextField(director, Tav3dPoint(0, 0, 1), "Zerk", nullptr);
    text->setName("text");
    theater->append(text, 0);
    // A floor of two strips of point pairs.
    auto* pairs = new Tav3dPoint[12];
    // Even entries are the upper point of a pair and odd ones the lower. Entries 0 and 1 give (0,
    // 1) and (0, 0); entries 6 and 7 start the second strip with (0, 2) and (0, 1).
    for (unsigned i = 0; i < 12; i++)
        pairs[i] = Tav3dPoint(float(i / 2 % 3), float(i / 6 + (i % 2 ? 0 : 1)), 0);
    auto* floor = new TavSeries(2, 2, 0, 0);
    floor->setNonIndexed(new TavShare(12, pairs, 1, 1), nullptr, nullptr, nullptr, nullptr);
    floor->complete();
    auto* floorShape = new Tav3dShape(director, nullptr, floor);
    floorShape->setName("floor");
    theater->append(floorShape, 1);
    Tav3dPoint outline[] = {{0.1f, 0.3f, 0}, {0.2f, 0, 0}};
    auto* profile = new TavPolygon;
    // The outline is a local array, so the share must not free it: it passes 0 where the floor's
    // heap array passes 1.
    profile->setNonIndexed(new TavShare(2, outline, 0, 1), nullptr, nullptr, nullptr, nullptr);
    auto* vase = new Tav3dShape(director, nullptr, new TavRevolution(profile, 270, 1, 6));
    delete profile;
    vase->setName("vase");
    theater->append(vase, 1);
}

} // namespace

// The checks by actor show what was lost if something was; the comparison of the two files at the
// end also covers what they don't look at.
TEST(TavFile, TheaterReadsBackAlikeAndSavesTheSameBytes)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir folder;
    std::string first = folder.file("first.tav"), second = folder.file("second.tav");
    Stage stage;
    populate(stage.director, stage.theater);
    ASSERT_EQ(stage.theater->save(first.c_str()), 1);

    TavTheater copy(stage.director);
    ASSERT_EQ(copy.read(first.c_str()), 1);
    ASSERT_EQ(copy.count(), stage.theater->count());
    for (const char* name : {"terrain", "axis \"x\"", "label", "bond", "light", "path", "dots",
                             "text", "floor", "vase"}) {
        SCOPED_TRACE(name);
        TavActor* original = stage.theater->object(name);
        TavActor* read = copy.object(name);
        ASSERT_NE(read, nullptr);
        EXPECT_STREQ(read->classInfo()->getName(), original->classInfo()->getName());
        EXPECT_EQ(read->layer(), original->layer());
        EXPECT_EQ(read->isVisible(), original->isVisible());
        EXPECT_EQ(read->isInvariant(), original->isInvariant());
        // The bounds are compared exactly, without a tolerance, so the numbers in the file need
        // enough digits to give back the same floats.
        Tav3dBox a = original->bbox3d(1), b = read->bbox3d(1);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.depth, b.depth);
    }
    // The cast succeeds only if the file's actor went through the registered read function; a
    // plain Tav3dShape would fail here.
    EXPECT_NE(dynamic_cast<TestRelief*>(copy.object("terrain")), nullptr);
    EXPECT_STREQ(static_cast<Tav3dLabel*>(copy.object("label"))->getText(), "0.4 \\ \"km\"");
    auto* relief = static_cast<Tav3dShape*>(copy.object("terrain"));
    EXPECT_EQ(relief->series()->faceCardinal(), 9u);
    // With four points in a row, colour 5 is row 1, column 1 (1 * 4 + 1), hence ramp(1, 1).
    EXPECT_EQ(relief->series()->colors()[5].green, ramp(1, 1).green);
    ASSERT_NE(relief->makeUp(), nullptr);
    ASSERT_NE(relief->makeUp()->material, nullptr);
    EXPECT_EQ(relief->makeUp()->material->shininess, 0.03f);
    auto* path = static_cast<Tav3dSplinePath*>(copy.object("path"));
    EXPECT_TRUE(path->isClosed());
    EXPECT_EQ(path->pointAt(0.3f).z,
              static_cast<Tav3dSplinePath*>(stage.theater->object("path"))->pointAt(0.3f).z);
    auto* floor = static_cast<Tav3dShape*>(copy.object("floor"));
    EXPECT_EQ(floor->series()->type(), 2u);
    // Two strips of three pairs make four squares, which the series counts as two faces each.
    EXPECT_EQ(floor->series()->faceCardinal(), 8u);
    EXPECT_EQ(static_cast<Tav3dShape*>(copy.object("vase"))->series()->faceCardinal(), 12u);

    ASSERT_EQ(copy.save(second.c_str()), 1);
    EXPECT_EQ(readAll(second), readAll(first));
}

TEST(TavFile, BadFilesFailAndLeaveTheTheaterUnchanged)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir folder;
    std::string good = folder.file("good.tav"), bad = folder.file("bad.tav");
    std::string trace = folder.file("trace");
    Stage stage;
    populate(stage.director, stage.theater);
    ASSERT_EQ(stage.theater->save(good.c_str()), 1);
    std::string text = readAll(good);

    // Works on a copy, so the cases don't build on one another's damage. If the text isn't found
    // the check fails and the good text comes back unchanged.
    auto replaceFirst = [&](const std::string& what, const std::string& with) {
        std::string t = text;
        std::size_t at = t.find(what);
        EXPECT_NE(at, std::string::npos) << what;
        return at == std::string::npos ? t : t.replace(at, what.size(), with);
    };
    // The last shape's first index, past its points.
    std::size_t sphereIndex = text.rfind("\nindex ");
    // Steps over the word and the count to the first value. In "\nindex 8 3 5" the newline is at
    // 0, the spaces at 6 and 8, and the value starts at 9.
    std::size_t firstValue = text.find(' ', text.find(' ', sphereIndex + 1) + 1) + 1;
    std::string pastSeries = text;
    pastSeries.replace(firstValue, text.find(' ', firstValue) - firstValue, "99999");
    struct Case
    {
        // The faults fall at different depths: a wrong version shows at the very start, trailing
        // garbage after all the good actors have been read. 4000000000 still fits a 32-bit
        // unsigned, so the count itself has to be refused, not just its parsing.
        const char* what;
        std::string text;
    } cases[] = {
        {"unknown class", replaceFirst("\"TestRelief\"", "\"NoSuchRelief\"")},
        {"malformed number", replaceFirst("Tav3dActor 1", "Tav3dActor one")},
        {"index past the series", pastSeries},
        {"truncated", text.substr(0, text.size() * 2 / 3)},
        {"unknown version", replaceFirst("TAV 2", "TAV 7")},
        {"count beyond any shape", replaceFirst("points 16", "points 4000000000")},
        {"make-up not in the table", replaceFirst(" 0\nTav3dActor", " 12\nTav3dActor")},
        {"trailing garbage", text + "actor \"Tav3dLine\"\n"},
        {"not a file", ""},
    };
    // Tracing starts after populate has appended its own "terrain", so a line about that actor in
    // the trace could come only from one of the bad files.
    setenv("TAV_TRACE", trace.c_str(), 1);
    TavTheater target(stage.director);
    target.append(new Tav3dLine(stage.director, Tav3dPoint(), Tav3dPoint(1, 0, 0), nullptr), 0);
    // The name lets every round check that this very actor survived, not merely that one actor is
    // left.
    target.object("")->setName("kept");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spit(bad, c.text);
        // Made anew for each case, so that the message of an earlier bad file can't satisfy the
        // check.
        tavtest::CapturedStderr errors;
        EXPECT_EQ(target.read(bad.c_str()), 0);
        EXPECT_NE(errors.text().find("## Bad file"), std::string::npos) << errors.text();
        EXPECT_EQ(target.count(), 1u);
        EXPECT_NE(target.object("kept"), nullptr);
    }
    std::string lines = readAll(trace);
    EXPECT_EQ(lines.find("appended \"terrain\""), std::string::npos) << lines;
    // The same theater takes the good file after all the failures, so they have left nothing
    // behind that hinders a later read.
    EXPECT_EQ(target.read(good.c_str()), 1);
    unsetenv("TAV_TRACE");
    // Ten actors from populate and the one kept from before.
    EXPECT_EQ(target.count(), 11u);
    lines = readAll(trace);
    EXPECT_NE(lines.find("actor appended \"terrain\" layer 0"), std::string::npos) << lines;
    EXPECT_NE(lines.find("actor appended \"label\" layer 2"), std::string::npos) << lines;
}

// An indexed grid, such as a ribbon of the roller's track, comes back
// from its file joining the same points, within the same bounds, and saves
// to the same bytes; its index list is checked against the points, and a
// grid marked indexed without a list keeps its points in place.
TEST(TavFile, AnIndexedGridComesBackJoiningTheSamePoints)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir folder;
    std::string first = folder.file("ribbon.tav"), second = folder.file("again.tav");
    std::string bad = folder.file("bad.tav");
    Stage stage;
    TavSeries* series = tavtest::ribbonAmongStrays();
    ASSERT_EQ(series->isComplete(), 1);
    auto* ribbon = new Tav3dShape(stage.director, nullptr, series);
    ribbon->setName("ribbon");
    stage.theater->append(ribbon, 0);
    ASSERT_EQ(stage.theater->save(first.c_str()), 1);
    std::string text = readAll(first);

    TavTheater copy(stage.director);
    ASSERT_EQ(copy.read(first.c_str()), 1);
    auto* read = dynamic_cast<Tav3dShape*>(copy.object("ribbon"));
    ASSERT_TRUE(read && read->series());
    TavSeries* s = read->series();
    EXPECT_EQ(s->rows(), 1u);
    EXPECT_EQ(s->columns(), 3u);
    EXPECT_EQ(s->isIndexed(), 1);
    // The list is 3 5 7 9 for one row and 2 4 6 8 for the next. Face f takes entries f and f + 1
    // of the first, then f + 1 and f of the second: face 0 is 3, 5, 4, 2.
    const unsigned corners[3][4] = {{3, 5, 4, 2}, {5, 7, 6, 4}, {7, 9, 8, 6}};
    ASSERT_EQ(s->faceCardinal(), 3u);
    for (unsigned f = 0; f < 3; f++)
        for (unsigned j = 0; j < 4; j++)
            EXPECT_EQ(s->corner(f, j), corners[f][j]) << "face " << f << " corner " << j;
    EXPECT_EQ(tavtest::sides(read->bbox3d(1)), (std::array<float, 6>{0, 0, 0, 3, 1, 0}));
    ASSERT_EQ(copy.save(second.c_str()), 1);
    EXPECT_EQ(readAll(second), readAll(first));

    std::size_t list = text.find("\nindex 8 ");
    ASSERT_NE(list, std::string::npos) << text;
    std::size_t end = text.find('\n', list + 1);
    // Replaces the text between the two newlines and keeps both, so the lines around the list stay
    // as they were.
    auto withList = [&](const std::string& line) {
        return std::string(text).replace(list + 1, end - list - 1, line);
    };
    // The first list ends in 10 instead of 8, past the last point; the second is one short of the
    // eight that two rows of four need.
    for (const char* line : {"index 8 3 5 7 9 2 4 6 10", "index 7 3 5 7 9 2 4 6"}) {
        SCOPED_TRACE(line);
        spit(bad, withList(line));
        tavtest::CapturedStderr errors;
        TavTheater refused(stage.director);
        EXPECT_EQ(refused.read(bad.c_str()), 0);
        EXPECT_NE(errors.text().find("## Bad file"), std::string::npos) << errors.text();
        EXPECT_EQ(refused.count(), 0u);
    }
    spit(bad, withList("index 0"));
    TavTheater unlisted(stage.director);
    ASSERT_EQ(unlisted.read(bad.c_str()), 1);
    auto* inPlace = dynamic_cast<Tav3dShape*>(unlisted.object("ribbon"));
    ASSERT_TRUE(inPlace && inPlace->series());
    // In place, the second row starts at point 4, so the far corner of the last face is 4 + 3 = 7;
    // with the list it was 8.
    EXPECT_EQ(inPlace->series()->corner(2, 2), 7u);
}

TEST(TavFile, StringsRoundTripExactly)
{
    for (const char* text : {"", "plain", "quote \" and backslash \\", "tab\tand\nnewline",
                             "# not a comment"}) {
        SCOPED_TRACE(text);
        std::stringstream buffer;
        TavOStream out(buffer);
        TavWriteString(out, text);
        // The number follows the string to show that the reader stops exactly at the string's end.
        // 1.5 has an exact binary form, so it can be compared for equality.
        out.put(1.5);
        TavIStream in(buffer);
        std::string read;
        float number = 0;
        EXPECT_EQ(TavReadString(in, read), 1);
        EXPECT_EQ(read, text);
        EXPECT_EQ(in.get(number), 1);
        EXPECT_EQ(number, 1.5f);
    }
}

}  // namespace file_test
