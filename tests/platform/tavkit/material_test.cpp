// Materials by name from the data folder's material files, and the
// default material that stands for a name found nowhere.
#include "tavtest.h"

#include <tav/stream.h>

#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

namespace material_test {

using tavtest::Stage;

namespace {

std::tuple<float, float, float> diffuseOf(const TavMaterial* m)
{
    return {m->diffuse.red, m->diffuse.green, m->diffuse.blue};
}

} // namespace

TEST(Materials, NamesOfTheDemonstrationsAreDistinctAndAskedTwiceTheSame)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    const char* names[] = {"artdeco34", "tropical09", "tropical26", "neon20", "dromcolor",
                           "spring10", "spring22", "spring33", "default"};
    std::set<std::tuple<float, float, float>> colours;
    tavtest::CapturedStderr err;
    for (const char* name : names) {
        TavMaterial* m = stage.director->material(name);
        ASSERT_NE(m, nullptr) << name;
        EXPECT_EQ(stage.director->material(name), m) << name;
        colours.insert(diffuseOf(m));
    }
    EXPECT_EQ(colours.size(), std::size(names)) << "each a colour of its own";
    EXPECT_EQ(err.text(), "");
    // "default.mat" holds the default material's values.
    TavMaterial* d = stage.director->material("default");
    TavMaterial* builtIn = stage.director->defaultMaterial();
    EXPECT_EQ(diffuseOf(d), diffuseOf(builtIn));
    EXPECT_FLOAT_EQ(d->shininess, builtIn->shininess);
}

TEST(Materials, ANameFoundNowhereOrAMalformedFileGivesTheDefaultMaterial)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    const tavtest::TempDir folder;
    const std::string& base = folder.path();
    std::ofstream(base + "/short.mat") << "3\nTavMaterial 0 0 0 1 0 0 0 0 0 0 0 0 0.5 1\n";
    std::ofstream(base + "/bright.mat") << "1\nTavMaterial 0 0 0 2 0 0 0 0 0 0 0 0 0.5 1\n";
    std::ofstream(base + "/huge.mat") << "99999999\n";
    setenv("TAVPATH", base.c_str(), 1);

    TavMaterial* fallback = stage.director->defaultMaterial();
    struct Case
    {
        const char* name;
        bool reported;
    } cases[] = {
        {"nosuchmaterial", true}, // no file
        {"spring99", true},       // past the set's 36 entries
        {"short2", true},         // the file holds fewer records than its count
        {"bright", true},         // a value above 1
        {"huge", true},           // a count beyond any set
        {"", false},              // no name: the default, silently
        {"../spring10", true},    // names are not paths
    };
    for (const Case& c : cases) {
        tavtest::CapturedStderr err;
        EXPECT_EQ(stage.director->material(c.name), fallback) << c.name;
        EXPECT_EQ(!err.text().empty(), c.reported) << c.name << ": " << err.text();
    }
    {
        // Reported once: the name is remembered.
        tavtest::CapturedStderr err;
        EXPECT_EQ(stage.director->material("nosuchmaterial"), fallback);
        EXPECT_EQ(err.text(), "");
    }
    // The one good entry of the short file is found.
    TavMaterial* first = stage.director->material("short0");
    ASSERT_NE(first, fallback);
    EXPECT_FLOAT_EQ(first->diffuse.red, 1);
    EXPECT_FLOAT_EQ(first->shininess, 0.5f);

    unsetenv("TAVPATH");
}

TEST(Materials, ARecordRoundTrips)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    TavMaterial m(TavRGB(0.1f, 0.2f, 0.3f), TavRGB(0.4f, 0.5f, 0.6f), TavRGB(0.7f, 0.8f, 0.9f),
                  TavRGB(0.01f, 0.02f, 0.03f), 0.125f, 0.75f);
    std::ostringstream text;
    TavOStream out(text);
    TavWriteMaterial(out, m);
    std::istringstream back(text.str());
    TavIStream in(back);
    in.director = stage.director;
    TavMaterial* read = TavReadMaterial(in);
    ASSERT_NE(read, nullptr) << in.error();
    EXPECT_EQ(diffuseOf(read), diffuseOf(&m));
    EXPECT_EQ(read->specular.blue, m.specular.blue);
    EXPECT_EQ(read->emissive.red, m.emissive.red);
    EXPECT_EQ(read->shininess, m.shininess);
    EXPECT_EQ(read->opacity, m.opacity);
}

}  // namespace material_test
