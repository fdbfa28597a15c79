// The parts an actor's make-up and switches give it: the setters that
// replace one part and keep the others, culling every face and the empty
// face style (drawn, picked, saved and read back), stroke fonts by name,
// what raster font names tell, comments in saved records, and the filled
// 2D polygon.
#include "stagetest.h"

#include <tav/linestyle.h>
#include <tav/pattern.h>
#include <tav/rasterfont.h>
#include <tav/stream.h>

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <sstream>

namespace actorparts_test {

using tavtest::RGB;
using tavtest::Stage;

namespace {

// A white cube with sides of 1 centred on the origin, from -0.5 to 0.5 on each axis. The geometry
// is made before the shape takes it, and white lets lit() tell it from a black background.
Tav3dShape* cube(TavDirector* d)
{
    auto* geometry = new TavCube(Tav3dPoint(-0.5f, -0.5f, -0.5f), Tav3dVector(1, 1, 1));
    geometry->make();
    auto* shape = new Tav3dShape(d, nullptr, geometry);
    shape->setForeground(d->color("white", 0));
    return shape;
}

// The camera looks at the origin from slightly off the z axis. Its orthographic window runs from
// -1 to 1 both ways, so the cube fits in it and covers the middle.
void front(TavScene* scene)
{
    TavCamera* camera = scene->getCamera(0);
    camera->setView(Tav3dPoint(0.3f, 0.4f, 5), Tav3dPoint(), Tav3dVector(0, 1, 0));
    camera->setOrthographic(-1, -1, 2, 2, 0.1f, 20);
}

// Counts the pixels that are not pure black, which measures the cube only while the scene's
// background is black.
int lit(const std::vector<RGB>& all)
{
    int n = 0;
    for (const RGB& p : all)
        n += p.sum() > 0;
    return n;
}

} // namespace

TEST(ActorParts, SettersReplaceOnePartAndKeepTheOthers)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    TavDirector* d = stage.director;
    auto* actor = cube(d);
    stage.theater->append(actor);
    TavColor* white = actor->makeUp()->foreground;
    actor->setLineWidth(7);
    actor->setLineStyle(d->lineStyle("dot"));
    actor->setPattern(d->pattern("gray"));
    actor->setBackground(d->color("red", 0));
    actor->setVectorialFont(d->font("TimesReg.bez"));
    // The make-up is asked for after the setters have run, not kept from before them, so the
    // checks see what the actor holds now.
    const TavMakeUp* m = actor->makeUp();
    EXPECT_EQ(m->foreground, white);
    EXPECT_EQ(m->lineWidth, 7);
    EXPECT_STREQ(m->lineStyle->getName(), "dot");
    EXPECT_STREQ(m->pattern->getName(), "gray");
    EXPECT_EQ(m->background, d->color("red", 0));
    ASSERT_NE(m->font, nullptr);
    EXPECT_STREQ(m->font->fontName(), "TimesReg.bez");
    // Null takes the line style away, and the width of 7 set beside it has to survive.
    actor->setLineStyle(nullptr);
    EXPECT_EQ(actor->makeUp()->lineStyle, nullptr);
    EXPECT_EQ(actor->makeUp()->lineWidth, 7);
}

TEST(ActorParts, CullingAllAndEmptyFacesDrawAndPickNothing)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    front(stage.scene);
    auto* actor = cube(stage.director);
    stage.theater->append(actor);
    stage.theater->drawAll(nullptr, nullptr, 1);
    // Proof that the cube shows well above the threshold of 1000 pixels before any case tries to
    // hide it.
    ASSERT_GT(lit(stage.snapshot()), 1000);
    Tav2dPoint centre = stage.project(Tav3dPoint());
    EXPECT_EQ(stage.theater->contains(centre, stage.scene, 0, nullptr, 0), actor);

    struct Case
    {
        // Drawing and picking are told apart. Culling with 3 draws nothing, yet the cube is still
        // picked; an empty front with the back drawn shows the inside, yet is not picked.
        int cull, frontStyle, backStyle;
        bool shows, picked;
    } cases[] = {
        {3, TavStyleFilled, TavStyleFilled, false, true},
        {1, TavStyleEmpty, TavStyleFilled, false, false},
        // The front empty, the back filled and not culled: the inside shows.
        {0, TavStyleEmpty, TavStyleFilled, true, false},
        {0, TavStyleFilled, TavStyleEmpty, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cull << " " << c.frontStyle << " " << c.backStyle);
        actor->setCull(c.cull);
        actor->setFrontStyle(c.frontStyle);
        actor->setBackStyle(c.backStyle);
        EXPECT_EQ(actor->isCulled(), c.cull);
        EXPECT_EQ(actor->frontStyle(), c.frontStyle);
        stage.theater->drawAll(nullptr, nullptr, 1);
        EXPECT_EQ(lit(stage.snapshot()) > 1000, c.shows);
        EXPECT_EQ(stage.theater->contains(centre, stage.scene, 0, nullptr, 0) == actor, c.picked);
    }
    // A value out of range is not stored as it is: 9 reads back as 1.
    actor->setCull(9);
    EXPECT_EQ(actor->isCulled(), 1);
}

TEST(ActorParts, CullAllAndEmptyStylesAreSavedAndReadBack)
{
    ZAM_REQUIRE_DISPLAY();
    stagetest::TempDir dir;
    std::string path = dir.file("styles.tav");
    {
        // The first stage is gone before the second is made, so what is read back can only have
        // come from the file.
        Stage stage;
        auto* actor = cube(stage.director);
        actor->setName("styled");
        actor->setCull(3);
        actor->setFrontStyle(TavStyleEmpty);
        actor->setBackStyle(TavStyleLines);
        stage.theater->append(actor);
        ASSERT_TRUE(stage.theater->save(path.c_str()));
    }
    Stage stage;
    ASSERT_TRUE(stage.theater->read(path.c_str()));
    TavActor* read = stage.theater->object("styled");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->isCulled(), 3);
    EXPECT_EQ(read->frontStyle(), TavStyleEmpty);
    EXPECT_EQ(read->backStyle(), TavStyleLines);
}

TEST(ActorParts, CommentsEndRecordsAndAreSkippedOnReading)
{
    std::ostringstream text;
    TavOStream out(text);
    // Only the first line of the comment is written, and it ends the record: "second line" is
    // dropped and "next" starts a line of its own.
    out.word("Tav3dActor").put(1).writeComments("Some class\nsecond line", 1);
    out.word("next").newline();
    EXPECT_EQ(text.str(), "Tav3dActor 1\n# Some class\nnext\n");
    std::istringstream back(text.str());
    TavIStream in(back);
    int one = 0;
    EXPECT_TRUE(in.expect("Tav3dActor"));
    EXPECT_TRUE(in.get(one));
    // This succeeds only if the reader has passed over the whole comment line, since "# Some
    // class" stands between the number and this word.
    EXPECT_TRUE(in.expect("next"));
    EXPECT_EQ(one, 1);
}

TEST(ActorParts, EveryStrokeFontOfTheDataReadsAndTellsItsName)
{
    int fonts = 0;
    DIR* folder = opendir(ZAM_SOURCE_DIR "/data/tav");
    ASSERT_NE(folder, nullptr);
    while (dirent* entry = readdir(folder)) {
        std::string name = entry->d_name;
        // The length is tested first, because substr would throw for a name shorter than four
        // characters, such as the folder's own "." and ".." entries.
        if (name.size() < 5 || (name.substr(name.size() - 4) != ".bez" &&
                                name.substr(name.size() - 4) != ".her"))
            continue;
        SCOPED_TRACE(name);
        TavFont font((std::string(ZAM_SOURCE_DIR "/data/tav/") + name).c_str());
        EXPECT_TRUE(font.isValid()) << font.error();
        EXPECT_EQ(name, font.fontName());
        // The codes 32 to 126 are the printable ASCII characters, and a font must have a glyph for
        // each of them.
        for (int code = 32; code <= 126; code++)
            EXPECT_NE(font.glyph(static_cast<unsigned char>(code)), nullptr) << code;
        EXPECT_GT(font.width("Sample"), 0);
        fonts++;
    }
    closedir(folder);
    // The count is fixed, so adding a stroke font to the folder or taking one away means changing
    // this number too.
    EXPECT_EQ(fonts, 32);
}

// Small capitals would sit on the baseline no higher than an "a".
TEST(ActorParts, TheSansSerifFacesDrawARealLowerCase)
{
    // The lowest and highest y of a glyph's strokes, the baseline included.
    auto extent = [](const TavFont::Glyph* g) {
        // Both ends start at 0, so the lowest is never above the baseline and the highest never
        // below it. A lowest of exactly 0, as wanted for 'P', means that no stroke goes under the
        // line.
        std::pair<float, float> y(0, 0);
        for (const auto& stroke : g->strokes)
            for (const TavFont::StrokePoint& p : stroke)
                y = {std::min(y.first, p.y), std::max(y.second, p.y)};
        return y;
    };
    for (const char* name : {"HelvRegu.bez", "HelvBold.bez", "HelvIta.bez", "HelvBI.bez"}) {
        SCOPED_TRACE(name);
        TavFont font((std::string(ZAM_SOURCE_DIR "/data/tav/") + name).c_str());
        ASSERT_TRUE(font.isValid()) << font.error();
        EXPECT_LT(extent(font.glyph('p')).first, 0) << "a descender below the baseline";
        EXPECT_EQ(extent(font.glyph('P')).first, 0);
        // If an "a" is 10 high, a "b" must rise above 13. Small capitals would give the two about
        // the same height and fail here.
        EXPECT_GT(extent(font.glyph('b')).second, extent(font.glyph('a')).second * 1.3f)
            << "an ascender";
    }
}

TEST(ActorParts, DirectorGivesTheDefaultStrokeFontByName)
{
    tavtest::useDataFolder();
    const char* display = std::getenv("DISPLAY");
    // The value is copied before the variable is unset, as the pointer from getenv may not outlive
    // that. Afterwards the pointer only tells whether there was a value to put back for later
    // tests.
    std::string kept = display ? display : "";
    unsetenv("DISPLAY");
    TavDirector* d;
    {
        tavtest::CapturedStderr quiet;
        // Made with new so that the director outlives the block that captures stderr; it is
        // deleted at the end of the test.
        d = new TavDirector(nullptr, "fonts");
    }
    if (display)
        setenv("DISPLAY", kept.c_str(), 1);
    ASSERT_NE(d->font("default"), nullptr);
    EXPECT_EQ(d->font("default"), d->defaultFont());
    EXPECT_STREQ(d->font("default")->fontName(), "HelvRegu.bez");
    // An unknown name gives null and does not fall back to the default font.
    EXPECT_EQ(d->font("NoSuchFont.her"), nullptr);
    delete d;
}

TEST(ActorParts, RasterFontNamesTellFamilySizeAndStyle)
{
    struct Case
    {
        const char* name;
        const char* family;
        int size, style;
    } cases[] = {
        {"%helvetica-14-IB", "helvetica", 14, TavFontBold | TavFontItalic},
        {"%new*century*schoolbook-12-", "new*century*schoolbook", 12, 0},
        {"%courier-10-U", "courier", 10, TavFontUnderlined},
        {"fixed", nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        TavRasterFont font(nullptr, c.name);
        if (c.family)
            EXPECT_STREQ(font.family(), c.family) << c.name;
        else
            EXPECT_EQ(font.family(), nullptr) << c.name;
        EXPECT_EQ(font.size(), c.size) << c.name;
        EXPECT_EQ(font.style(), c.style) << c.name;
    }
}

TEST(ActorParts, PolygonFillsInItsForegroundAndIsSavedAsOne)
{
    ZAM_REQUIRE_DISPLAY();
    stagetest::TempDir dir;
    stagetest::Panel w;
    // A rectangle from (20, 20) to (80, 60): the pixel (50, 40) is its middle and (90, 70) lies
    // outside it.
    Tav2dPoint corners[] = {{20, 20}, {80, 20}, {80, 60}, {20, 60}};
    auto* polygon = new Tav2dPolygon(w.director, 4, corners);
    polygon->setName("poly");
    polygon->setForeground(w.director->color("red", 0));
    w.stage->append(polygon, 0);
    w.stage->drawAll(nullptr, 1);
    w.pump();
    EXPECT_EQ(w.pixel(50, 40), (RGB{255, 0, 0}));
    // No drawAll follows this time: the change of colour alone must get the polygon painted again.
    polygon->setForeground(w.director->color("blue", 0));
    w.pump();
    EXPECT_EQ(w.pixel(50, 40), (RGB{0, 0, 255}));
    EXPECT_FALSE(w.pixel(90, 70) == (RGB{0, 0, 255}));

    std::string path = dir.file("poly.tav");
    ASSERT_TRUE(w.stage->save(path.c_str()));
    EXPECT_NE(stagetest::readAll(path).find("Tav2dPolygon"), std::string::npos);
    TavStage copy(w.director, Tav2dRect(0, 0, 100, 100), "copy", 0, 0);
    ASSERT_TRUE(copy.read(path.c_str(), -1));
    auto* read = dynamic_cast<Tav2dPolygon*>(copy.object("poly"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->count(), 4u);
}

}  // namespace actorparts_test
