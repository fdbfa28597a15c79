// The welcome window.  showLogo reads the panel and the scene, lights
// them, gives the shapes read without normals smooth ones, puts a backdrop
// behind everything and turns the television's "screen" into one flat,
// textured face whose texture the frames change.  The movie's frames are
// make-ups like the screen's with a texture from one image each; the
// first and the last image stay three ticks, the others come twice per
// round, rising both times.
//
// The window is taken down by the button that opens the editor: it is
// hidden at once and deleted by a timer after the button's callback has
// returned, and a second press finds the editor already opened.
#include <editor/shell/welcome.h>

#include <editor/buffers/sceneviews.h>
#include <editor/shell/cartoon.h>
#include <editor/shell/editor.h>
#include <editor/shell/editorwindows.h>

#include <tav/actor2d.h>
#include <tav/camera.h>
#include <tav/light.h>
#include <tav/scene.h>
#include <tav/selectproducer.h>
#include <tav/series.h>
#include <tav/shape.h>
#include <tav/stage.h>
#include <tav/theater.h>

#include <string>

namespace {

const char* const panelFile = "mscene.tav";
const char* const movieFile = "movie.tav";
const int welcomeDelay = 100;
const int frameDelay = 40;

// Reports a missing welcome file and ends the program.
[[noreturn]] void missing(EdtEditor* editor, const char* file)
{
    TavError("## Can't find file '%s' !.\n", file);
    TavError("## Check your TAVHOME (or TavPATH) variable.\n");
    EdtQuit(editor);
}

// A texture of the image file found through the path, or the default one.
TavTexture* movieTexture(TavDirector* director, const char* name)
{
    TavTexture* texture = director->defaultTexture();
    if (const char* found = director->findInPath(name))
        if (TavImage* image = director->image(std::string(found).c_str(), 0))
            texture = director->texture(texture, image);
    return texture;
}

// White at the bottom of the window to blue at its top, behind the scene:
// it lies at the far side of the frame fixed to the view, and shades
// smoothly so that its corners' colours blend.
Tav3dShape* backdrop(TavDirector* director)
{
    auto* points = new Tav3dPoint[4]{{1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}};
    auto* colors = new TavRGB[4]{{1, 1, 1}, {0, 0, 1}, {0, 0, 1}, {1, 1, 1}};
    auto* series = new TavSeries(4, 4, 0);
    series->setNonIndexed(new TavShare(4, points, 1, 1), new TavShare(4, colors, 1, 1), nullptr,
                          nullptr, nullptr);
    series->complete();
    series->completeNormals();
    auto* shape = new Tav3dShape(director, nullptr, series);
    shape->lightOn(0);
    shape->setSmooth(1);
    shape->setInvariant(1);
    shape->setSelectable(0);
    return shape;
}

// Two triangles on the side of the box that faces +x, the whole texture
// over them.  The camera sees y pointing down, and an image's v runs down
// from its top row, so v grows with y for the movie to stand upright.
Tav3dShape* screenFace(TavDirector* director, const Tav3dBox& b)
{
    float x = b.x + b.width, y0 = b.y, y1 = b.y + b.height, z0 = b.z, z1 = b.z + b.depth;
    auto* points = new Tav3dPoint[6]{{x, y0, z1}, {x, y0, z0}, {x, y1, z0},
                                     {x, y0, z1}, {x, y1, z0}, {x, y1, z1}};
    auto* uv = new TavTextureUV[6]{{1, 0}, {0, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 1}};
    auto* series = new TavSeries(4, 3, 0);
    series->setNonIndexed(new TavShare(6, points, 1, 1), nullptr, nullptr,
                          new TavShare(6, uv, 1, 1), nullptr);
    series->complete();
    series->completeNormals();
    auto* shape = new Tav3dShape(director, nullptr, series);
    shape->setForeground(director->material("default"));
    shape->setCull(0);
    shape->immediate(1);
    shape->textureOn(1);
    shape->setName("screen");
    return shape;
}

void giveNormals(TavActor* actor, void*)
{
    auto* shape = dynamic_cast<Tav3dShape*>(actor);
    if (shape && shape->series() && !shape->series()->normals()) {
        shape->series()->computeNormals(60.0);
        shape->takeAPicture();
    }
}

// Deletes the welcome window once the callback that closed it is over.
class _EdtLogoDisposal : public TavTimer
{
public:
    _EdtLogoDisposal(TavDirector* director, EdtEditor* editor)
        : TavTimer(director, 0, 0), editor_(editor)
    {
    }
    void activate() override { editor_->disposeLogo(); }

private:
    EdtEditor* editor_;
};

} // namespace

void EdtLogoEnter::activate(TavActor*)
{
    if (editor_->logoStage && !editor_->logoLeft)
        editor_->createEditor(0);
}

void EdtLogoLoadToons::activate(TavActor*)
{
    if (editor_->logoStage && !editor_->logoLeft)
        editor_->createEditor(1);
}

void EdtEditor::showLogo()
{
    TavDirector* director = this->director();
    logoStage = new TavStage(director, Tav2dRect(0, 0, 400, 240), "Welcome aboard !", 0, 0);
    EdtGiveIcon(logoStage);
    Tav2dRect stored;
    logoStage->read(panelFile, stored, -1);
    if (stored.width && stored.height)
        logoStage->moveResize(stored);
    auto* port = dynamic_cast<TavSceneActor*>(logoStage->object("scene"));
    if (!port)
        missing(this, panelFile);
    logoStage->setBackground(director->color("lightgrey", 0));
    Tav2dRect box = logoStage->bbox();
    logoStage->move(director->screenWidth() / 2 - box.width / 2,
                    director->screenHeight() / 2 - box.height / 2);

    logoEnter_ = std::make_unique<EdtLogoEnter>(this);
    logoToons_ = std::make_unique<EdtLogoLoadToons>(this);
    for (const char* name : {"enter", "toons", "gs"})
        if (TavActor* button = logoStage->object(name))
            button->setVisible(0);
    if (TavActor* enter = logoStage->object("enter"))
        enter->setCallback(logoEnter_.get());
    if (TavActor* toons = logoStage->object("toons"))
        toons->setCallback(logoToons_.get());

    TavScene* scene = port->scene();
    logoTheater = new TavTheater(director);
    logoTheater->connect(scene);
    // The lights go with the viewer: one along the line of sight, one at
    // the eye.  Placed in the world, they would stand in the screen's
    // plane and leave the movie dark.
    TavLight* lights[] = {new TavDirectionalLight(TavRGB(1, 1, 1), 1, Tav3dVector(0, 0, -1)),
                          new TavPointLight(TavRGB(1, 1, 1), 1, Tav3dPoint(0, 0, 0))};
    for (TavLight* light : lights) {
        light->fixed(1);
        scene->add(light);
    }
    scene->allowLighting(1);
    scene->allowTexture(1);
    logoProducer_ = std::make_unique<TavSelectProducer>(scene, nullptr);
    EdtOpaqueChain(logoProducer_.get(), 1);
    EdtMark3dSelections(logoProducer_.get());
    logoTheater->setProducer(logoProducer_.get());
    scene->setForeground(director->color("yellow", 0));
    scene->setBackground(director->color("black", 0));
    logoTheater->installAccelerators(1);
    logoTheater->beginDrawing();

    if (const char* found = director->findInPath(movieFile))
        logoTheater->read(std::string(found).c_str());
    logoTheater->apply(giveNormals, nullptr);
    logoTheater->append(backdrop(director), 0);
    if (TavTheaterLayer* lamps = logoTheater->layer(2, 0))
        lamps->setVisible(scene, 0);
    TavActor* screen = logoTheater->object("screen");
    if (!screen)
        missing(this, movieFile);
    Tav3dBox screenBox = screen->bbox3d(1);
    logoTheater->remove(screen, 1);
    screen = screenFace(director, screenBox);
    logoTheater->append(screen, 0);

    TavCamera* camera = scene->currentCamera();
    Tav3dPoint eye(1.45f, -1.13f, 3.15f);
    camera->setView(eye, Tav3dPoint(eye.x - 0.54f, eye.y + 0.28f, eye.z - 0.79f),
                    Tav3dVector(-0.32f, -0.94f, -0.12f));
    camera->setOrthographic(-1.4f, -1.4f, 2.8f, 2.8f, 1.0f, 7.0f);

    screenTexture = movieTexture(director, "moview.ppm");
    screen->setTexture(screenTexture);
    logoTheater->flushDrawing(1);

    logoTimer = new _EdtCreateWelcome(this, logoStage, logoTheater, scene);
    logoTimer->run(0, welcomeDelay);
    logoStage->show();
}

void EdtEditor::createMovieTimer(TavTheater* theater, TavActor* screen, TavScene* scene,
                                 TavStage* window, const std::vector<TavMakeUp*>& frames)
{
    movieTimer = new _EdtMovieFrame(this, theater, screen, scene, window, frames);
    movieTimer->run(0, frameDelay);
}

int EdtEditor::leaveLogo()
{
    if (!logoStage)
        return 0;
    logoLeft = 1;
    if (TavActor* screen = logoTheater->object("screen"))
        screen->setTexture(screenTexture);
    for (const char* name : {"toons", "enter", "gs"})
        if (TavActor* button = logoStage->object(name))
            button->setVisible(0);
    delete logoTimer;
    logoTimer = nullptr;
    auto* gs = dynamic_cast<TavToggle*>(logoStage->object("gs"));
    logoStage->hide();
    if (movieTimer)
        movieTimer->suspend();
    logoDisposal_ = std::make_unique<_EdtLogoDisposal>(director(), this);
    logoDisposal_->run(0, 0);
    return gs && gs->isInverted();
}

void EdtEditor::disposeLogo()
{
    delete movieTimer;
    movieTimer = nullptr;
    delete logoTheater;
    logoTheater = nullptr;
    logoProducer_.reset();
    delete logoStage;
    logoStage = nullptr;
    screenTexture = nullptr;
}

_EdtCreateWelcome::_EdtCreateWelcome(EdtEditor* editor, TavStage* stage, TavTheater* theater,
                                     TavScene* scene)
    : TavTimer(editor->director(), 0, welcomeDelay), editor_(editor), stage_(stage),
      theater_(theater), scene_(scene)
{
}

void _EdtCreateWelcome::activate()
{
    TavActor* screen = theater_->object("screen");
    if (!screen) {
        TavError("## Tavkit : Editor : Internal error.\n");
        return;
    }
    TavDirector* director = editor_->director();
    auto frame = [&](int n) {
        std::string name = "movie" + std::to_string(n) + ".ppm";
        return director->makeUp(screen->makeUp(), movieTexture(director, name.c_str()));
    };
    std::vector<TavMakeUp*> frames;
    TavMakeUp* first = frame(1);
    frames.insert(frames.end(), 3, first);
    for (int n = 2; n <= 11; n++)
        frames.push_back(frame(n));
    TavMakeUp* last = frame(12);
    frames.insert(frames.end(), 3, last);
    // The images 2 to 11 again: entries 3 to 12.
    for (size_t i = 3; i <= 12; i++)
        frames.push_back(frames[i]);
    editor_->createMovieTimer(theater_, screen, scene_, stage_, frames);
    suspend();
}

_EdtMovieFrame::_EdtMovieFrame(EdtEditor* editor, TavTheater* theater, TavActor* screen,
                               TavScene* scene, TavStage* stage,
                               const std::vector<TavMakeUp*>& frames)
    : TavTimer(editor->director(), 0, frameDelay), theater_(theater),
      scene_(scene), frames_(frames), screen_(screen), enter_(stage->object("enter")),
      toons_(stage->object("toons")), gs_(stage->object("gs"))
{
    for (TavMakeUp* frame : frames_)
        frame->ref();
}

_EdtMovieFrame::~_EdtMovieFrame()
{
    for (TavMakeUp* frame : frames_)
        frame->unref();
}

void _EdtMovieFrame::activate()
{
    TavTheaterLayer* lamp1 = theater_->layer(1, 0);
    TavTheaterLayer* lamp2 = theater_->layer(2, 0);
    if (lamp1 && lamp2 && !frames_.empty()) {
        theater_->beginDrawing();
        int first = lamp1->isVisible(scene_);
        lamp1->setVisible(scene_, !first);
        lamp2->setVisible(scene_, first);
        screen_->setMakeUp(frames_[index_]);
        index_ = (index_ + 1) % frames_.size();
        theater_->drawAll(scene_, nullptr, 1);
        theater_->flushDrawing(1);
        if (!buttonsShown_) {
            for (TavActor* button : {enter_, toons_, gs_})
                if (button)
                    button->setVisible(1);
            buttonsShown_ = true;
        }
    }
    run(0, frameDelay);
}
