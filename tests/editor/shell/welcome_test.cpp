// The welcome window and the cartoon: the window centred in light grey,
// the buttons shown with the movie's first frame, the lamps of layers 1
// and 2 taking turns, the scene as drawn (the backdrop, the television,
// the movie upright and moving on its screen, the lamps blinking), the
// movie's 26 frames in order, the editor opened once by "enter" or
// "toons" (only "toons" keeping "fun"), the cartoon's steps and the window
// it leaves as it found it, the getting-started window beside the main
// window, and the ends of a start whose welcome files are missing or whose
// window is closed.
#include "tests/editor/editortest.h"

#include "editor/shell/cartoon.h"
#include "editor/shell/welcome.h"

#include <tav/actor2d.h>
#include <tav/makeup.h>
#include <tav/theater.h>
#include <tav/topscene.h>

#include <zamkit/base/bitmapio.h>

#include <set>
#include <tuple>
#include <vector>

using editortest::Brondel;
using editortest::InProcess;
using editortest::RGB;

namespace welcome_test {

// The cartoon's sprite sheet is a GIF picture, whose reader the program's
// main registers.
void registerGif()
{
    ZamRegisterBitmapReader(ZamReadGIFBitmap, "gif");
}

// Puts a fixture in the folder searched first, in a welcome file's place.
std::function<void(const std::string&)> replacing(const char* file, const char* fixture)
{
    return [file, fixture](const std::string& folder) {
        editortest::writeAll(folder + "/" + file,
                             editortest::readAll(std::string(ZAM_FIXTURES "/") + fixture));
    };
}

// The welcome scene's window as last drawn, read back from the server.
class SceneImage
{
public:
    explicit SceneImage(EdtEditor* e)
        : scene_(e->logoTheater->scenes().front())
    {
        if (auto* top = dynamic_cast<const TavTopScene*>(scene_))
            pixels_ = tavtest::Pixels(e->director()->xDisplay(), top->window(), 0, 0,
                                      scene_->width(), scene_->height());
    }

    bool empty() const { return pixels_.empty(); }
    int width() const { return scene_->width(); }
    int height() const { return scene_->height(); }
    RGB at(int px, int py) const
    {
        if (px < 0 || py < 0 || px >= width() || py >= height())
            return {-1, -1, -1};
        return pixels_[std::size_t(py) * std::size_t(width()) + std::size_t(px)];
    }
    // Where a point of the theater is drawn.
    RGB at(const Tav3dPoint& p) const
    {
        Tav3dPoint q = scene_->currentMatrix()->apply(p);
        return at(int(q.x), int(q.y));
    }
    int rowOf(const Tav3dPoint& p) const { return int(scene_->currentMatrix()->apply(p).y); }
    std::set<std::tuple<int, int, int>> colours() const
    {
        std::set<std::tuple<int, int, int>> all;
        for (const RGB& c : pixels_)
            all.insert({c.r, c.g, c.b});
        return all;
    }

private:
    const TavScene* scene_;
    std::vector<RGB> pixels_;
};

// The middle of the named actor's box, or of its side that faces +z.
Tav3dPoint middleOf(TavTheater* theater, const char* name, bool front = false)
{
    TavActor* actor = theater->object(name);
    Tav3dBox b = actor ? actor->bbox3d(1) : Tav3dBox();
    return Tav3dPoint(b.x + b.width / 2, b.y + b.height / 2, b.z + (front ? b.depth : b.depth / 2));
}

bool reddish(const RGB& c)
{
    return c.r > c.g + 80 && c.r > c.b + 80;
}

bool greenish(const RGB& c)
{
    return c.g > c.r + 40 && c.g > c.b + 40;
}

bool bluish(const RGB& c)
{
    return c.b > c.r + 40 && c.b > c.g + 40;
}

TEST(Welcome, TheWindowShowsCentredThenItsButtonsWithTheFirstFrame)
{
    InProcess editor(std::vector<std::string>{});
    EdtEditor* e = editor.editor;
    ASSERT_NE(e->logoStage, nullptr);
    editortest::Screen screen = editor.screen();
    ::Window welcome = screen.find("Welcome aboard !");
    ASSERT_NE(welcome, 0u);
    XRectangle box = screen.box(welcome);
    EXPECT_EQ(box.width, 400);
    EXPECT_EQ(box.height, 240);
    EXPECT_EQ(box.x, 512 - 200);
    EXPECT_EQ(box.y, 384 - 120);
    EXPECT_EQ(screen.find("Brondel"), 0u);
    auto visible = [e](const char* name) { return e->logoStage->object(name)->isVisible(); };
    // Until the movie's first frame the buttons stay hidden.
    ASSERT_TRUE(editor.waitFor([&] { return e->movieTimer != nullptr; }));
    EXPECT_FALSE(visible("enter") || visible("toons") || visible("gs"));
    TavTheaterLayer* lamp1 = e->logoTheater->layer(1, 0);
    TavTheaterLayer* lamp2 = e->logoTheater->layer(2, 0);
    const TavScene* scene = e->logoTheater->scenes().front();
    int first = lamp1->isVisible(scene);
    ASSERT_TRUE(editor.waitFor([&] { return lamp1->isVisible(scene) != first; }));
    EXPECT_TRUE(visible("enter") && visible("toons") && visible("gs"));
    EXPECT_NE(lamp1->isVisible(scene), lamp2->isVisible(scene));
    ASSERT_TRUE(editor.waitFor([&] { return lamp1->isVisible(scene) == first; }));
    EXPECT_NE(lamp1->isVisible(scene), lamp2->isVisible(scene));
    EXPECT_EQ(screen.pixel(welcome, 200, 237), (editortest::RGB{211, 211, 211}));
}

// The scene as a user sees it: the backdrop blue at the top and paler
// below, the television lit in front of it, the movie upright on its
// screen (sky above, grass below) and moving, and each lamp lit and dark
// in turn.
TEST(Welcome, TheSceneShowsTheBackdropTheTelevisionAndTheMovie)
{
    InProcess editor(std::vector<std::string>{});
    EdtEditor* e = editor.editor;
    ASSERT_TRUE(editor.waitFor([&] { return e->logoStage->object("enter")->isVisible(); }));
    TavActor* screen = e->logoTheater->object("screen");
    ASSERT_NE(screen, nullptr);

    SceneImage first(e);
    ASSERT_FALSE(first.empty());
    EXPECT_GT(first.colours().size(), 50u);
    RGB top = first.at(2, 2), bottom = first.at(2, first.height() - 3);
    EXPECT_TRUE(bluish(top)) << top;
    EXPECT_GT(bottom.r, top.r + 60) << bottom;
    EXPECT_GT(bottom.b, 200) << bottom;
    RGB cabinet = first.at(middleOf(e->logoTheater, "cabinet", true));
    EXPECT_GT(cabinet.r, 60) << cabinet;
    EXPECT_FALSE(bluish(cabinet)) << cabinet;

    // The screen's face, at s across and t down the picture: the sky's
    // top rows and the grass's bottom ones never meet the ball.
    Tav3dBox face = screen->bbox3d(1);
    auto onScreen = [&](float s, float t) {
        return Tav3dPoint(face.x + face.width, face.y + t * face.height,
                          face.z + s * face.depth);
    };
    Tav3dPoint one = onScreen(0.5f, 0.04f), other = onScreen(0.5f, 0.92f);
    bool oneAbove = first.rowOf(one) < first.rowOf(other);
    RGB sky = first.at(oneAbove ? one : other), grass = first.at(oneAbove ? other : one);
    EXPECT_TRUE(bluish(sky)) << sky;
    EXPECT_TRUE(greenish(grass)) << grass;

    std::set<std::vector<std::tuple<int, int, int>>> pictures;
    bool lamp1[2] = {}, lamp2[2] = {};
    Tav3dPoint lamp1At = middleOf(e->logoTheater, "lamp1");
    Tav3dPoint lamp2At = middleOf(e->logoTheater, "lamp2");
    bool seen = editor.waitFor([&] {
        SceneImage now(e);
        std::vector<std::tuple<int, int, int>> picture;
        for (int i = 1; i < 16; i++)
            for (int j = 1; j < 16; j++) {
                RGB c = now.at(onScreen(float(i) / 16, float(j) / 16));
                picture.push_back({c.r, c.g, c.b});
            }
        pictures.insert(picture);
        lamp1[reddish(now.at(lamp1At))] = true;
        lamp2[greenish(now.at(lamp2At))] = true;
        return pictures.size() >= 4 && lamp1[0] && lamp1[1] && lamp2[0] && lamp2[1];
    });
    EXPECT_TRUE(seen) << pictures.size() << " pictures; lamp 1 lit " << lamp1[1] << ", dark "
                      << lamp1[0] << "; lamp 2 lit " << lamp2[1] << ", dark " << lamp2[0];
}

TEST(Welcome, TheMoviePlaysTwentySixFramesInOrder)
{
    InProcess editor(std::vector<std::string>{});
    EdtEditor* e = editor.editor;
    ASSERT_TRUE(editor.waitFor([&] { return e->movieTimer != nullptr; }));
    const auto& frames = static_cast<_EdtMovieFrame*>(e->movieTimer)->frames();
    std::vector<std::string> names;
    for (TavMakeUp* frame : frames) {
        std::string path = frame->texture && frame->texture->image
                               ? frame->texture->image->getPath()
                               : "(none)";
        names.push_back(path.substr(path.find_last_of('/') + 1));
    }
    std::vector<std::string> expected = {"movie1.ppm", "movie1.ppm", "movie1.ppm"};
    for (int n = 2; n <= 11; n++)
        expected.push_back("movie" + std::to_string(n) + ".ppm");
    expected.insert(expected.end(), 3, "movie12.ppm");
    for (int n = 2; n <= 11; n++)
        expected.push_back("movie" + std::to_string(n) + ".ppm");
    EXPECT_EQ(names, expected);
    // The first image's three entries are one make-up.
    EXPECT_EQ(frames[0], frames[2]);
}

TEST(Welcome, EnterOpensTheEditorOnceWithoutTheCartoon)
{
    InProcess editor(std::vector<std::string>{});
    EdtEditor* e = editor.editor;
    ASSERT_TRUE(editor.waitFor([&] { return e->logoStage->object("enter")->isVisible(); }));
    editor.click(e->logoStage, "enter");
    ASSERT_TRUE(editor.waitFor([&] { return editor.screen().find("Brondel") != 0; }));
    EXPECT_TRUE(editor.waitFor([&] { return e->logoStage == nullptr; }));
    EXPECT_EQ(editor.screen().find("Welcome aboard !"), 0u);
    EXPECT_EQ(e->stage->object("fun"), nullptr);
    EXPECT_EQ(e->toonTimer, nullptr);
}

TEST(Welcome, ToonsKeepsFunWhichPlaysTheCartoonAndComesBack)
{
    registerGif();
    InProcess editor(std::vector<std::string>{});
    EdtEditor* e = editor.editor;
    ASSERT_TRUE(editor.waitFor([&] { return e->logoStage->object("toons")->isVisible(); }));
    editor.click(e->logoStage, "toons");
    ASSERT_TRUE(editor.waitFor([&] { return editor.screen().find("Brondel") != 0; }));
    ASSERT_NE(e->toonTimer, nullptr);
    TavActor* fun = e->stage->object("fun");
    ASSERT_NE(fun, nullptr);

    // The window as it shows before the cartoon, which must leave it so.
    const ::Window window = e->stage->xWindow();
    const Tav2dRect box = e->stage->bbox();
    editor.pump();
    const std::vector<RGB> before =
        editor.screen().pixels(window, 0, 0, box.width, box.height);

    // The steps, taken at once rather than every 120 ms.
    EdtToonTimer* toon = e->toonTimer;
    toon->play();
    EXPECT_FALSE(fun->isVisible());
    EXPECT_EQ(toon->frame, 1u);
    std::vector<unsigned> shown;
    unsigned held = 0, flights = 0;
    for (int step = 0; step < 2000 && !fun->isVisible(); step++) {
        unsigned frame = toon->frame;
        toon->activate();
        editor.pump();
        if (toon->flying)
            flights++;
        else if (toon->frame == frame && frame == 23)
            held++;
        // The step that finds the last cell shown ends the cartoon.
        if (frame <= 59 && (shown.empty() || shown.back() != frame))
            shown.push_back(frame);
    }
    EXPECT_TRUE(fun->isVisible());
    ASSERT_EQ(shown.size(), 59u);
    for (unsigned i = 0; i < shown.size(); i++)
        EXPECT_EQ(shown[i], i + 1);
    EXPECT_EQ(held, 31u - 23u);
    EXPECT_GT(flights, 0u);
    // Every place the cartoon drew on is drawn again as it was: the
    // folder's tab once came back there, a relief corner left of the
    // demonstrations, from the window's drawing into its off-screen copy.
    editor.pump();
    const std::vector<RGB> after = editor.screen().pixels(window, 0, 0, box.width, box.height);
    ASSERT_EQ(after.size(), before.size());
    int changed = 0, firstX = -1, firstY = -1;
    for (std::size_t i = 0; i < after.size(); i++)
        if (!(after[i] == before[i]) && changed++ == 0)
            firstX = int(i % std::size_t(box.width)), firstY = int(i / std::size_t(box.width));
    EXPECT_EQ(changed, 0) << "the first at " << firstX << ", " << firstY;
}

TEST(Welcome, TheAngelWrapsToTheTopAndLandsAboveTheButton)
{
    registerGif();
    InProcess editor(std::vector<std::string>{});
    EdtEditor* e = editor.editor;
    ASSERT_TRUE(editor.waitFor([&] { return e->logoStage->object("toons")->isVisible(); }));
    editor.click(e->logoStage, "toons");
    ASSERT_TRUE(editor.waitFor([&] { return e->toonTimer != nullptr; }));
    EdtToonTimer* toon = e->toonTimer;
    toon->play();
    int wrapped = 0;
    while (toon->frame < 47)
        toon->activate();
    ASSERT_TRUE(toon->flying);
    for (int step = 0; step < 2000 && toon->flying; step++) {
        float before = toon->angelPos.y;
        toon->activate();
        if (toon->angelPos.y < before) {
            wrapped++;
            EXPECT_EQ(toon->angelPos.y + toon->angel->height(), 5);
        }
    }
    EXPECT_EQ(wrapped, 1);
    EXPECT_FALSE(toon->flying);
    EXPECT_GE(toon->angelPos.y, toon->landingTop.y);
    EXPECT_LE(toon->angelPos.y, toon->angelStart.y);
}

TEST(Welcome, TheGettingStartedWindowOpensBesideTheEditor)
{
    InProcess editor(std::vector<std::string>{});
    EdtEditor* e = editor.editor;
    ASSERT_TRUE(editor.waitFor([&] { return e->logoStage->object("gs")->isVisible(); }));
    editor.click(e->logoStage, "gs");
    editor.click(e->logoStage, "enter");
    editortest::Screen screen = editor.screen();
    ::Window main = 0, help = 0;
    ASSERT_TRUE(editor.waitFor([&] {
        main = screen.find("Brondel");
        help = screen.find("Editor Quick Getting Started");
        return main && help;
    }));
    EXPECT_GE(screen.box(main).x, screen.box(help).x + 50);
}

TEST(Welcome, ClosingTheWindowEndsTheProgram)
{
    Brondel brondel(std::vector<std::string>{});
    ::Window welcome = brondel.window("Welcome aboard !");
    ASSERT_NE(welcome, 0u) << brondel.errors();
    brondel.screen().close(welcome);
    EXPECT_EQ(brondel.status(), 0);
}

TEST(Welcome, WithoutItsFilesTheEditorSaysWhereToLookAndEnds)
{
    struct Case
    {
        const char *file, *fixture;
    } cases[] = {{"mscene.tav", "noscene_mscene.tav"}, {"movie.tav", "noscreen_movie.tav"}};
    for (const Case& c : cases) {
        editortest::TempDir folder;
        replacing(c.file, c.fixture)(folder.path());
        std::string path = folder.path() + ":" ZAM_SOURCE_DIR "/data/tav";
        Brondel brondel(std::vector<std::string>{}, [&path](Spawn& how) { how.set("TAVPATH", path); });
        EXPECT_EQ(brondel.status(), 0) << c.file;
        std::string expected = std::string("## Can't find file '") + c.file +
                               "' !.\n## Check your TAVHOME (or TavPATH) variable.\n";
        EXPECT_NE(brondel.errors().find(expected), std::string::npos) << brondel.errors();
    }
}

TEST(Welcome, WithoutTheSecondLayerTheButtonsNeverShow)
{
    InProcess editor(std::vector<std::string>{}, replacing("movie.tav", "nolayer2_movie.tav"));
    EdtEditor* e = editor.editor;
    ASSERT_TRUE(editor.waitFor([&] { return e->movieTimer != nullptr; }));
    // The movie timer keeps running: a few of its ticks go by.
    for (int i = 0; i < 20; i++) {
        usleep(20000);
        editor.pump();
    }
    EXPECT_FALSE(e->logoStage->object("enter")->isVisible());
    EXPECT_TRUE(e->movieTimer->isRunning());
}

} // namespace welcome_test
