// The 3D records of .tav scene files: face styles, the selectable flag and
// the class of a shape's geometry survive a save, a read and a copy; files
// of the first version, which hold none of them, still read; bad values
// fail the read.
#include "tavtest.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

using tavtest::Stage;

namespace {

struct Folder
{
    Folder()
    {
        char name[] = "/tmp/tavrecord-XXXXXX";
        path = mkdtemp(name);
        file = path + "/scene.tav";
    }
    ~Folder()
    {
        unlink(file.c_str());
        rmdir(path.c_str());
    }
    std::string text() const
    {
        std::ifstream in(file);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    void write(const std::string& text) const { std::ofstream(file) << text; }
    std::string path, file;
};

Tav3dShape* shapeOf(TavDirector* director, TavSeries* series, const char* name)
{
    auto* shape = new Tav3dShape(director, nullptr, series);
    shape->setName(name);
    return shape;
}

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
    delete profile;
    auto* ray = new Tav3dLine(d, Tav3dPoint(), Tav3dPoint(0, 0, 1), nullptr);
    ray->setName("ray");
    ray->setSelectable(0);
    ray->setFrontStyle(TavStylePoints);
    for (TavActor* a : {box, marker, vase, static_cast<TavActor*>(ray)})
        stage.theater->append(a, 0);

    Folder folder;
    ASSERT_EQ(stage.theater->save(folder.file.c_str()), 1);
    std::string saved = folder.text();
    TavTheater copy(d);
    ASSERT_EQ(copy.read(folder.file.c_str()), 1);
    struct Expected
    {
        const char* name;
        int front, back, selectable;
        const char* geometry;
    } table[] = {
        {"cube", TavStyleLines, TavStylePoints, 1, "TavCube"},
        {"marker", TavStyleFilled, TavStyleFilled, 0, "TavSphere"},
        {"vase", TavStyleFilled, TavStyleFilled, 1, "TavRevolution"},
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
        std::unique_ptr<TavActor> twin(read->copy());
        EXPECT_STREQ(geometryOf(twin.get()), e.geometry) << "a copy keeps the geometry's class";
    }
    ASSERT_EQ(copy.save(folder.file.c_str()), 1);
    EXPECT_EQ(folder.text(), saved);

    // The toolkit's own classes come back as themselves, ready to be made
    // again in place.
    auto* readCube = dynamic_cast<TavCube*>(static_cast<Tav3dShape*>(copy.object("cube"))->series());
    ASSERT_NE(readCube, nullptr);
    EXPECT_EQ(readCube->faceCardinal(), 6u);
    readCube->make();
    Tav3dBox bounds = readCube->bbox();
    EXPECT_FLOAT_EQ(bounds.x, -0.5f);
    EXPECT_FLOAT_EQ(bounds.width, 1);
    auto* readBall = dynamic_cast<TavSphere*>(static_cast<Tav3dShape*>(copy.object("marker"))->series());
    ASSERT_NE(readBall, nullptr);
    unsigned points = readBall->pointsCardinal();
    readBall->make();
    EXPECT_EQ(readBall->pointsCardinal(), points);
    EXPECT_NEAR(readBall->bbox().height, 0.2f, 1e-6f);
    EXPECT_NEAR(readBall->bbox().x + readBall->bbox().width / 2, 1, 1e-6f);
}

TEST(TheaterFile, FirstVersionFilesReadFilledSelectableAndPlain)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    TavTheater theater(stage.director);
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
    ASSERT_EQ(stage.theater->save(folder.file.c_str()), 1);
    std::string text = folder.text();
    std::size_t flags = text.find("\nTav3dShape");
    ASSERT_NE(flags, std::string::npos);
    // The line before the series ends with the front and back styles and
    // the selectable flag.
    std::string head = text.substr(0, flags - 6), tail = text.substr(flags);
    ASSERT_EQ(text.substr(flags - 6, 6), " 4 4 1");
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
        tavtest::CapturedStderr errors;
        EXPECT_EQ(theater.read(folder.file.c_str()), 0);
        EXPECT_NE(errors.text().find(c.message), std::string::npos) << errors.text();
        EXPECT_EQ(theater.count(), 0u);
    }
}

TEST(TheaterFile, AScenesColoursSwitchesCamerasAndLightsComeBackWithItsFile)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    TavDirector* d = stage.director;
    TavScene* scene = stage.scene;
    scene->setBackground(d->color(0.25f, 0.5f, 0.75f));
    scene->setForeground(d->color("yellow", 0));
    scene->allowLighting(1);
    scene->useZBuffer(0);
    scene->useDoubleBuffer(0);
    scene->setTransparencyType(TavTransparencySorted);
    scene->setDetailLevel(0.1f);
    scene->setEnvironment(d->environment(TavRGB(0.3f, 0.2f, 0.1f), 0.5f, 1, 1, 0, 2, 9, 1));
    scene->currentCamera()->setView(Tav3dPoint(0, 0, 2.5f), Tav3dPoint(), Tav3dVector(0, 1, 0));
    scene->currentCamera()->perspective(45.0, 1, 1, 10);
    TavCamera* second = scene->getCamera(1);
    second->setView(Tav3dPoint(3, 1, 0), Tav3dPoint(0, 0, 1), Tav3dVector(0, 0, 1));
    second->setOrthographic(-2, -1, 4, 2, 0.5f, 20);
    scene->useCamera(1);
    auto* fixedLight = new TavDirectionalLight(TavRGB(0.4f, 0.4f, 0.4f), 1, Tav3dVector(0, 0, -1));
    fixedLight->fixed(1);
    scene->add(fixedLight);
    scene->add(new TavPointLight(TavRGB(1, 0, 0), 0.5f, Tav3dPoint(1, 2, 3)));
    scene->add(new TavSpotLight(TavRGB(0, 1, 0), 1, Tav3dPoint(0, 4, 0), Tav3dVector(0, -1, 0),
                                0.5f, 30));
    auto* walls = new Tav3dWalls(d, 5, nullptr);
    walls->setName("walls");
    stage.theater->append(walls, 0);

    Folder folder;
    ASSERT_EQ(stage.theater->save(folder.file.c_str(), scene), 1);
    std::string saved = folder.text();
    TavTheater theater(d);
    TavScene back(d);
    ASSERT_EQ(theater.read(folder.file.c_str(), &back, -1), 1);
    auto* readWalls = dynamic_cast<Tav3dWalls*>(theater.object("walls"));
    ASSERT_NE(readWalls, nullptr);
    EXPECT_EQ(readWalls->divisions(), 5u);
    EXPECT_FLOAT_EQ(back.getBackground()->rgb().green, 0.5f);
    EXPECT_FLOAT_EQ(back.getForeground()->rgb().blue, 0);
    EXPECT_EQ(back.isLightAllowed(), 1);
    EXPECT_EQ(back.hasZBuffer(), 0);
    EXPECT_EQ(back.hasDoubleBuffer(), 0);
    EXPECT_EQ(back.getTransparencyType(), TavTransparencySorted);
    EXPECT_FLOAT_EQ(back.detailLevel(), 0.1f);
    ASSERT_NE(back.environment(), nullptr);
    EXPECT_EQ(back.environment()->isTwoSided(), 1);
    EXPECT_FLOAT_EQ(back.environment()->fogEnd(), 9);
    ASSERT_EQ(back.camerasCardinal(), 2u);
    EXPECT_EQ(back.currentCamera(), back.getCamera(1));
    EXPECT_FLOAT_EQ(back.getCamera(0)->eye().z, 2.5f);
    EXPECT_DOUBLE_EQ(back.getCamera(0)->perspectiveAngle(), 45);
    EXPECT_EQ(back.getCamera(1)->isOrthographic(), 1);
    EXPECT_FLOAT_EQ(back.getCamera(1)->width(), 4);
    EXPECT_FLOAT_EQ(back.getCamera(1)->up().z, 1);
    ASSERT_EQ(back.lightCount(), 3u);
    EXPECT_EQ(back.light(0)->isFixed(), 1);
    EXPECT_FLOAT_EQ(back.light(1)->where().y, 2);
    auto* spot = dynamic_cast<TavSpotLight*>(back.light(2));
    ASSERT_NE(spot, nullptr);
    EXPECT_DOUBLE_EQ(spot->cutOffAngle(), 30);
    EXPECT_FLOAT_EQ(spot->direction().y, -1);

    // The settings round-trip byte for byte, and a read without a scene
    // passes over them.
    ASSERT_EQ(theater.save(folder.file.c_str(), &back), 1);
    EXPECT_EQ(folder.text(), saved);
    TavTheater plain(d);
    EXPECT_EQ(plain.read(folder.file.c_str()), 1);
    EXPECT_EQ(plain.cardinal(), 1u);
}

TEST(TheaterFile, BadSceneSettingsFailTheReadAndChangeNothing)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    const std::string actors = "TAV 2\nmakeups 0\nactors 1\nactor \"Tav3dActor\"\n"
                               "TavActor \"a\" \"\" \"\" 0 1 1 1 0 0 1 0 -1\n"
                               "Tav3dActor 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 4 4 1\nend\n";
    const std::string camera =
        "camera 0 0 5 0 0 0 0 1 0 -1 -1 2 2 0.1 100 1 0 1 0\n";
    const std::string good = "scene 1 1 0 0 0 1 1 1 1 1 0 0\nenvironment 0\ncameras 1 0\n" +
                             camera + "lights 0\n";
    struct Case
    {
        const char* what;
        std::string section;
    } const cases[] = {
        {"a current camera past the last", "scene 0 0 1 1 1 1 1 1 0 0\nenvironment 0\n"
                                           "cameras 1 1\n" + camera + "lights 0\n"},
        {"no camera", "scene 0 0 1 1 1 1 1 1 0 0\nenvironment 0\ncameras 0 0\nlights 0\n"},
        {"a switch of 2", "scene 0 0 2 1 1 1 1 1 0 0\nenvironment 0\ncameras 1 0\n" + camera +
                              "lights 0\n"},
        {"transparency 4", "scene 0 0 1 1 1 1 1 4 0\nenvironment 0\ncameras 1 0\n" + camera +
                               "lights 0\n"},
        {"an empty window", "scene 0 0 1 1 1 1 1 1 0 0\nenvironment 0\ncameras 1 0\n"
                            "camera 0 0 5 0 0 0 0 1 0 -1 -1 0 2 0.1 100 1 0 1 0\nlights 0\n"},
        {"far before near", "scene 0 0 1 1 1 1 1 1 0 0\nenvironment 0\ncameras 1 0\n"
                            "camera 0 0 5 0 0 0 0 1 0 -1 -1 2 2 10 1 1 0 1 0\nlights 0\n"},
        {"a light of kind 3", "scene 0 0 1 1 1 1 1 1 0 0\nenvironment 0\ncameras 1 0\n" +
                                  camera + "lights 1\nlight 3 0 1 1 1 1 0 0 1\n"},
        {"65 lights", "scene 0 0 1 1 1 1 1 1 0 0\nenvironment 0\ncameras 1 0\n" + camera +
                          "lights 65\n"},
        {"a cut light", "scene 0 0 1 1 1 1 1 1 0 0\nenvironment 0\ncameras 1 0\n" + camera +
                            "lights 1\nlight 2 0 1 1 1 1 0 0 1 0 -1\n"},
        {"words after it", good + "more\n"},
    };
    Folder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write(actors + c.section);
        TavTheater theater(stage.director);
        TavScene scene(stage.director);
        TavColor* before = stage.director->color("red", 0);
        scene.setBackground(before);
        tavtest::CapturedStderr errors;
        EXPECT_EQ(theater.read(folder.file.c_str(), &scene, -1), 0);
        EXPECT_EQ(theater.cardinal(), 0u);
        EXPECT_EQ(scene.getBackground(), before);
        EXPECT_NE(errors.text().find("## Bad file"), std::string::npos);
    }
    folder.write(actors + good);
    TavTheater theater(stage.director);
    TavScene scene(stage.director);
    EXPECT_EQ(theater.read(folder.file.c_str(), &scene, 3), 1);
    EXPECT_EQ(theater.object("a")->layer(), 3) << "on the layer asked for";
    EXPECT_FLOAT_EQ(scene.getBackground()->rgb().red, 1);
}
