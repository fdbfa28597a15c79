// Material set files read whole: a good set gives its materials in order,
// and every fault (short, bad record, value out of range, count too high)
// leaves the caller's set alone with one message naming file and line.
#include "tavtest.h"
#include "temporary_folder.h"

#include <tav/stream.h>

#include <fstream>

namespace materialset_test {

namespace {

// One line with its newline, so n records take up n lines of a file. The second group of three is
// the diffuse colour and the last number the opacity.
const char* const record = "TavMaterial 0.1 0.1 0.1 0.5 0.25 0 0.3 0.3 0.3 0 0 0 0.4 1\n";

// A director made without a display and one file to write sets to. Each test or case makes its
// own, so no material is carried over from another.
struct Fixture
{
    Fixture()
    {
        // Materials need no server: the director says it has none.
        const char* display = std::getenv("DISPLAY");
        // Copied before unsetenv, after which the pointer from getenv may no longer be used.
        std::string kept = display ? display : "";
        unsetenv("DISPLAY");
        // Holds what the constructor prints until the constructor ends, so it cannot get into the
        // messages a test captures later.
        tavtest::CapturedStderr quiet;
        director = new TavDirector(nullptr, "materialset");
        if (display)
            setenv("DISPLAY", kept.c_str(), 1);
    }
    ~Fixture()
    {
        delete director;
    }
    // Replaces the file's former text. The pointer returned belongs to path and holds while the
    // fixture lives.
    const char* write(const std::string& text)
    {
        std::ofstream(path) << text;
        return path.c_str();
    }
    // Must stay declared before path, whose initializer asks it for the file name.
    TemporaryFolder folder{"tavmaterials-"};
    std::string path = folder.file("set.mat");
    TavDirector* director;
};

std::string records(int n)
{
    std::string all;
    for (int i = 0; i < n; i++)
        all += record;
    return all;
}

} // namespace

TEST(MaterialSet, ReadsTheMaterialsInFileOrder)
{
    Fixture f;
    std::vector<TavMaterial*> set;
    ASSERT_EQ(TavReadMaterialSet(f.director, f.write("3\n" + records(2) +
                                                     "TavMaterial 0 0 0 0.9 0.8 0.7 0 0 0 0 0 0 0.2 0.5\n"),
                                 set),
              1);
    ASSERT_EQ(set.size(), 3u);
    EXPECT_FLOAT_EQ(set[0]->diffuse.red, 0.5f);
    EXPECT_FLOAT_EQ(set[2]->diffuse.green, 0.8f);
    EXPECT_FLOAT_EQ(set[2]->opacity, 0.5f);
    EXPECT_EQ(set[0], set[1]) << "equal records share one material";
    EXPECT_NE(set[0], set[2]);
}

// The director keeps one material for equal values, so that a set read
// again and again (the editor's palette, all session long) costs nothing
// more.
TEST(MaterialSet, ASetReadAgainGivesTheSameMaterials)
{
    Fixture f;
    std::string path = ZAM_SOURCE_DIR "/data/tav/spring.mat";
    std::vector<TavMaterial*> first, again;
    ASSERT_EQ(TavReadMaterialSet(f.director, path.c_str(), first), 1);
    for (int i = 0; i < 100; i++)
        ASSERT_EQ(TavReadMaterialSet(f.director, path.c_str(), again), 1);
    // Equality also shows that a read replaces the vector's contents: appending would have left a
    // hundred times as many entries.
    EXPECT_EQ(again, first);

    TavMaterial* m = f.director->material(TavRGB(0.1f, 0.1f, 0.1f), TavRGB(0.5f, 0.25f, 0),
                                          TavRGB(0.3f, 0.3f, 0.3f), TavRGB(), 0.4f, 1);
    EXPECT_EQ(f.director->material(TavRGB(0.1f, 0.1f, 0.1f), TavRGB(0.5f, 0.25f, 0),
                                   TavRGB(0.3f, 0.3f, 0.3f), TavRGB(), 0.4f, 1),
              m);
    // Only the opacity differs, 0.5 for 1, and that is enough for a material of its own.
    EXPECT_NE(f.director->material(TavRGB(0.1f, 0.1f, 0.1f), TavRGB(0.5f, 0.25f, 0),
                                   TavRGB(0.3f, 0.3f, 0.3f), TavRGB(), 0.4f, 0.5f),
              m);
}

TEST(MaterialSet, FaultsLeaveTheSetAndNameFileAndLine)
{
    struct Case
    {
        const char* what;
        std::string text;
        // 1 for a set read, 0 for a count of zero, -1 for a fault.
        int result;
        const char* message;
    } cases[] = {
        {"empty count", "0\n", 0, ""},
        {"short", "3\n" + records(2), -1, "line 4"},
        {"bad record", "2\n" + std::string(record) + "TavMaterial 0.1 x\n", -1, "line 3"},
        {"value above 1", "1\nTavMaterial 0 0 0 1.5 0 0 0 0 0 0 0 0 0.2 1\n", -1, "line 2"},
        {"count too high", "4097\n" + records(1), -1, "line 1"},
        {"no count", "TavMaterial\n", -1, "line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // Starts with two entries, so that a set cleared or added to by a failed read would show
        // in its size.
        std::vector<TavMaterial*> set(2, f.director->defaultMaterial());
        tavtest::CapturedStderr err;
        EXPECT_EQ(TavReadMaterialSet(f.director, f.write(c.text), set), c.result);
        EXPECT_EQ(set.size(), 2u);
        std::string said = err.text();
        if (*c.message) {
            EXPECT_NE(said.find(f.path), std::string::npos) << said;
            EXPECT_NE(said.find(c.message), std::string::npos) << said;
            // The first newline is also the last character: one message, on one line.
            EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
        } else {
            EXPECT_EQ(said, "");
        }
    }
    Fixture f;
    std::vector<TavMaterial*> set;
    tavtest::CapturedStderr err;
    // The fixture never writes this file, so opening it fails.
    EXPECT_EQ(TavReadMaterialSet(f.director, f.folder.file("none.mat").c_str(), set), -1);
    EXPECT_NE(err.text().find("none.mat"), std::string::npos);
}

TEST(MaterialSet, TheThirteenSetsHoldThirtySixEach)
{
    Fixture f;
    for (const char* name : {"artdeco", "autumn", "glass", "metal", "neon", "rococo", "santafe",
                             "sheen", "silky", "spring", "summer", "tropical", "winter"}) {
        std::vector<TavMaterial*> set;
        std::string path = std::string(ZAM_SOURCE_DIR "/data/tav/") + name + ".mat";
        EXPECT_EQ(TavReadMaterialSet(f.director, path.c_str(), set), 1) << name;
        // Names in material_test.cpp such as "spring33" count into these sets from 0, so a shorter
        // set would lose them.
        EXPECT_EQ(set.size(), 36u) << name;
    }
}

}  // namespace materialset_test
