// tavrevo's window, surface and callbacks.  The profile lives in the
// frame's inner stage, under a grid and the axis that the stage hook
// draws; the hook hears of every edit of the profile (the select
// producer leaves the selected line to reshape itself) and rebuilds the
// surface, which one shape keeps for the program's life, taking each new
// series in place of the last.
//
// Ending: the hook and the producers are taken off the stages that hold
// them before anything is deleted, so that no stage deletes or calls them
// once they are gone.
#include "demos/revo/revo.h"

#include <tav/bitmap.h>
#include <tav/canvas.h>
#include <tav/combobox.h>
#include <tav/dialogs.h>
#include <tav/light.h>
#include <tav/linestyle.h>
#include <tav/revolution.h>
#include <tav/stagegrid.h>
#include <tav/tavinit.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

const char* const panelFile = "tavrevo.tav";
// The stage line the profile turns about, and the size of a stage unit.
constexpr int axisX = 20;
// A radius is the stage distance from the axis times this: a point at x = 70 lies 50 units from
// the axis and turns at radius 0.1.
constexpr float unit = 0.002f;
// Signed, like the number read from the field, so that a negative entry compares as negative and
// not as a huge count.
constexpr long mostSides = 1000;

// The profile's left edge and top, from its points.
Tav2dPoint topLeft(const Tav2dPolyline* profile)
{
    // Point 0 is read untested, so callers must first make sure that the profile has points. The
    // corner need not be a point of the profile: (30, 90) and (50, 40) give (30, 40).
    Tav2dPoint corner = profile->point(0);
    for (unsigned i = 1; i < profile->count(); i++) {
        corner.x = std::min(corner.x, profile->point(i).x);
        corner.y = std::min(corner.y, profile->point(i).y);
    }
    return corner;
}

TavToggle* toggle(const RevoHandler* handler, const char* name)
{
    // Null both for a name the panel lacks and for a gadget of another class, so callers test the
    // result.
    return dynamic_cast<TavToggle*>(handler->stage->object(name));
}

} // namespace

// RevoHandler.

void RevoHandler::update3d()
{
    // Without points topLeft() has nothing to start from, and the surface built last stays as it
    // is.
    if (!profile || !profile->count())
        return;
    const unsigned count = profile->count();
    // The stage's y grows downward and the scene's upward, so heights are taken as top - y. With
    // the top at 50, the point (70, 150) becomes (0.1, -0.2, 0). Moving the whole profile up or
    // down therefore leaves the surface unchanged.
    const int top = topLeft(profile).y;
    auto* points = new Tav3dPoint[count];
    for (unsigned i = 0; i < count; i++) {
        const Tav2dPoint& p = profile->point(i);
        points[i] = Tav3dPoint(float(p.x - axisX) * unit, float(top - p.y) * unit, 0);
    }
    TavPolygon polygon;
    polygon.setNonIndexed(new TavShare(count, points, 1, 1), nullptr, nullptr, nullptr, nullptr);
    auto* revolution = new TavRevolution(&polygon, angle, triangles, sides);
    // After the first build only the series changes. The shape keeps its materials, its place in
    // the theater, the draw style set by CbDrawStyle and the property set by normals().
    if (shape) {
        shape->setSeries(revolution);
        return;
    }
    TavDirector* director = theater->director();
    shape = new Tav3dShape(director, nullptr, revolution);
    // An open profile or a turn of less than 360 lets the inside of the surface be seen, so back
    // faces must be drawn too.
    shape->setCull(0);
    shape->setSmooth(1);
    shape->setForeground(director->material(TavRGB(0.2f, 0.2f, 0.2f), TavRGB(0.8f, 0.8f, 0.8f),
                                            TavRGB(0, 0, 0), TavRGB(0, 0, 0), 0.2f, 1));
    shape->setBackground(director->material(TavRGB(0.204082f, 0.12971f, 0.0239268f),
                                            TavRGB(0.795918f, 0.505869f, 0.0933146f),
                                            TavRGB(0.923469f, 0.428866f, 0.00636875f),
                                            TavRGB(0, 0, 0), 0.2f, 1));
    shape->setDistinguish(1);
    shape->immediate(1);
    theater->append(shape, 0);
}

void RevoHandler::normals()
{
    if (!shape)
        return;
    // The presence of the property is the switch and its value is not used, hence the null. The
    // key is looked up once and then kept for later calls.
    static TavKey key = TavGetKey("_TavShowFaceNormal_", 1);
    if (shape->hasUserProperty(key))
        shape->removeUserProperty(key);
    else
        shape->setUserProperty(key, nullptr);
    theater->drawAll(scene, nullptr, 1);
}

int RevoHandler::save(const char* path) const
{
    return theater->save(path);
}

// RevoStageHook.

RevoStageHook::RevoStageHook(RevoHandler* handler) : handler_(handler)
{
    TavDirector* director = handler->stage->director();
    // The color and the dash pattern are joined by two nested calls, the second extending the
    // make-up returned by the first. The hook holds a reference of its own, which the destructor
    // gives back.
    axis_ = director->makeUp(director->makeUp(nullptr, director->color("red", 0)),
                             director->lineStyle("dashdot"));
    axis_->ref();
}

RevoStageHook::~RevoStageHook()
{
    axis_->unref();
}

void RevoStageHook::beforeDraw(TavCanvas* canvas, const Tav2dMatrix*, const Tav2dRegion*)
{
    // The height is asked for at each drawing, so the axis follows a resized frame. On a canvas
    // 300 high it runs from y = 20 to y = 260.
    const int h = canvas->height();
    if (h < 40)
        return;
    // Two lines side by side give the axis its width of two pixels.
    for (int x : {20, 21})
        canvas->line(axis_, Tav2dPoint(x, 20), Tav2dPoint(x, h - 40));
}

void RevoStageHook::contents()
{
    Tav2dPolyline* profile = handler_->profile;
    if (!profile || !profile->count())
        return;
    // Only the leftmost point counts, and the whole profile moves with it, keeping its form: with
    // that point at x = 12 everything shifts right by 8. After the shift the test fails, so a
    // further call caused by the move would not move it again.
    const int left = topLeft(profile).x;
    if (left < axisX)
        profile->apply2d(axisX - left, 0);
    // This comes after the shift, so that no point is turned with a negative radius.
    handler_->update3d();
}

// Callbacks.

void CbDrawStyle::activate(TavActor* actor)
{
    auto* field = dynamic_cast<TavTextField*>(actor);
    // An actor that is not a text field counts as empty text, which selects filled faces. The
    // comparison is exact, capitals included.
    const char* text = field ? field->getText() : "";
    const int style = std::strcmp(text, "Wireframe") == 0 ? TavStyleLines
                      : std::strcmp(text, "Points") == 0  ? TavStylePoints
                                                          : TavStyleFilled;
    if (Tav3dShape* shape = handler_->shape) {
        shape->setFrontStyle(style);
        shape->setBackStyle(style);
    }
}

void CbAngle::activate(TavActor* actor)
{
    auto* wheel = dynamic_cast<TavThumbWheel*>(actor);
    if (!wheel)
        return;
    // The wheel at 0 gives 360, the handler's starting value, and the wheel at 90 gives 270. An
    // unchanged angle returns below without building the surface again.
    const float angle = float(360 - wheel->angle());
    if (angle == handler_->angle)
        return;
    handler_->angle = angle;
    handler_->update3d();
}

void CbSpinning::activate(TavActor*)
{
    // The new state is the opposite of what the track ball reports, so no flag kept here can fall
    // out of step with it.
    TavTrackBallProducer* ball = handler_->sceneProducer->trackBall();
    ball->spin(!ball->isSpinning(), handler_->stage->director());
}

void CbSides::activate(TavActor* actor)
{
    auto* field = dynamic_cast<TavTextField*>(actor);
    if (!field)
        return;
    // The range is checked while the number is still a long. Cast to unsigned first, -3 would
    // become a huge count. At the start 20 does nothing, while -3 and 1500 ring the bell and leave
    // the sides as they were.
    const long n = field->getIntValue();
    if (n == 0 || n == long(handler_->sides))
        return;
    // A count past the surface's reach would only exhaust the memory.
    if (n < 1 || n > mostSides) {
        handler_->stage->director()->bell(0);
        return;
    }
    handler_->sides = unsigned(n);
    handler_->update3d();
}

void CbQuit::activate(TavActor*)
{
    // Does not return. The handler owns this callback and is deleted on the way, so nothing that
    // uses a member may follow.
    revoQuit(handler_->stage, handler_);
}

namespace {

// The pair's rule: clicking the set toggle leaves it set; setting one
// clears the other and builds with the new kind of face.
void choose(RevoHandler* handler, const char* chosen, const char* other, int triangles)
{
    // The clicked toggle has already changed when this runs. If quads is set and clicked again,
    // both are now clear, so it is set back and nothing is built. If triangles is clicked instead,
    // it is already set, quads is cleared, and triangles going from 0 to 1 rebuilds the surface. A
    // toggle missing from the panel is passed over.
    TavToggle* on = toggle(handler, chosen);
    TavToggle* off = toggle(handler, other);
    if (on && !on->isInverted() && !(off && off->isInverted())) {
        on->setInverted(1);
        return;
    }
    if (off)
        off->setInverted(0);
    if (handler->triangles != triangles) {
        handler->triangles = triangles;
        handler->update3d();
    }
}

} // namespace

void CbTriangles::activate(TavActor*)
{
    choose(handler_, "triangles", "quads", 1);
}

void CbQuads::activate(TavActor*)
{
    choose(handler_, "quads", "triangles", 0);
}

void CbSave::activate(TavActor*)
{
    TavDirector* director = handler_->stage->director();
    TavFileSelector selector(director, nullptr, nullptr);
    const char* chosen = selector.get(1, 1);
    if (!chosen) {
        director->bell(0);
        return;
    }
    std::string path = chosen;
    // A nonzero result means the theater was written. The message below takes its reason from
    // errno, so a call added between the two could replace that reason.
    if (handler_->save(path.c_str()))
        return;
    // The reason goes with the bell, so that the user cannot take the
    // closed file selector for a surface saved.
    std::string text = "Can't write " + path + ".\n" + std::strerror(errno) + ".";
    director->bell(0);
    TavQuestionDialog box(director, text.c_str());
    box.setTitle("Save ...");
    box.stage()->setTopMost(handler_->stage);
    box.get(0, 1);
}

void CbNormals::activate(TavActor*)
{
    handler_->normals();
}

// Making and ending.

namespace {

void place(RevoHandler* handler)
{
    // Each row holds the three arguments of one setAttachment call. The tables differ only in
    // their first two rows, where the frame and the scene swap values. The loop walks both by one
    // index, so they must keep equal lengths, and its limit of 6 must follow them.
    const int frame[][3] = {{1, 1, 2}, {2, 2, 0}, {4, 1, 2}, {8, 1, 45}, {64, 2, 0}, {32, 2, 0}};
    const int scene[][3] = {{1, 2, 0}, {2, 1, 2}, {4, 1, 2}, {8, 1, 45}, {64, 2, 0}, {32, 2, 0}};
    // Neither this actor nor the frame is tested here; revoMake() calls only after finding both
    // "scene" and "frame".
    auto* sceneActor = dynamic_cast<Tav2dActor*>(handler->stage->object("scene"));
    for (int i = 0; i < 6; i++) {
        handler->frame->setAttachment(frame[i][0], frame[i][1], frame[i][2]);
        sceneActor->setAttachment(scene[i][0], scene[i][1], scene[i][2]);
    }
}

void makeProfile(RevoHandler* handler, TavDirector* director)
{
    TavStage* stage = handler->profileStage;
    handler->frame->setBackground(director->color("DarkSlateBlue", 0));
    stage->install(new TavStageGrid(director->makeUp(nullptr, director->color("red", 0)),
                                    Tav2dPoint(0, 0), 10, 10, 1, 1, 1, 1));
    const Tav2dRect r = stage->bbox();
    // A negative size is raised to 0 before the cast, which would otherwise wrap it to a huge
    // number.
    const unsigned w = unsigned(std::max(0, r.width)), h = unsigned(std::max(0, r.height));
    const int x = int(w / 2);
    // The first profile is an upright line in the middle third of the frame. In a frame of 300 by
    // 300 it runs from (150, 100) to (150, 200), which sweeps a cylinder of radius 0.26 and height
    // 0.2.
    const Tav2dPoint ends[] = {Tav2dPoint(x, int(h / 3)), Tav2dPoint(x, int(2 * h / 3))};
    handler->profile = new Tav2dPolyline(director, 2, ends, 1, 0,
                                         director->makeUp(nullptr, director->color("yellow", 0)));
    handler->profile->setFlag(TavSelected, 1);
    stage->append(handler->profile, 0);

    handler->stageProducer = new TavSelectProducer(stage, nullptr);
    for (TavSubProducer* p : std::initializer_list<TavSubProducer*>{
             handler->stageProducer->getMoveProducer(),
             handler->stageProducer->getReshapeProducer(),
             handler->stageProducer->getPolylineProducer(),
             handler->stageProducer->getRectangleProducer(),
             handler->stageProducer->getAttachmentProducer()})
        p->opaque = 1;
    stage->setProducer(handler->stageProducer);
    // The hook is installed after the profile is appended, and its edits lead to update3d(). The
    // first build there needs the theater, which makeScene() creates later, so edits of the
    // profile belong before this point or after makeScene().
    handler->hook = new RevoStageHook(handler);
    stage->install(handler->hook);
    stage->drawAll(nullptr, 1);
}

void makeScene(RevoHandler* handler, TavDirector* director)
{
    TavScene* scene = handler->scene;
    // Looking a little down at the surface, whose top is at height 0 and
    // which reaches at most the frame's size in units.
    TavCamera* camera = scene->currentCamera();
    camera->setWindow(-1, -1, 2, 2, 0.1f, 20);
    // The view drops 0.9 over a depth of 3, about 17 degrees. The point looked at, height -0.3, is
    // 150 frame pixels below the profile's top.
    camera->setView(Tav3dPoint(0, 0.6f, 3), Tav3dPoint(0, -0.3f, 0), Tav3dVector(0, 1, 0));

    // The theater must exist before update3d(), whose first build takes the director from it and
    // appends the shape to it.
    handler->theater = new TavTheater(director);
    handler->theater->connect(scene);
    handler->update3d();
    handler->sceneProducer = new TavSelectProducer(scene, nullptr);
    for (TavSubProducer* p :
         {handler->sceneProducer->getMoveProducer(), handler->sceneProducer->getReshapeProducer(),
          handler->sceneProducer->getPolylineProducer(),
          handler->sceneProducer->getTrackBallProducer()})
        p->opaque = 1;
    handler->theater->setProducer(handler->sceneProducer);
    handler->theater->installAccelerators(1);

    // These two lights are equally strong and point in opposite directions, so a face turned away
    // from one is turned toward the other.
    scene->add(new TavDirectionalLight(TavRGB(1, 1, 1), 1, Tav3dVector(2, 2, 2)));
    scene->add(new TavDirectionalLight(TavRGB(1, 1, 1), 1, Tav3dVector(-2, -2, -2)));
    auto* fill = new TavDirectionalLight(TavRGB(0.4f, 0.4f, 0.4f), 1, Tav3dVector(0, 0, -4));
    fill->fixed(1);
    scene->add(fill);
    scene->allowLighting(1);
    const TavMaterial* plain = director->defaultMaterial();
    scene->setEnvironment(director->environment(plain->ambient, 1, 0, 0, 0, 0, 1));
}

template <class Callback>
void bind(RevoHandler* handler, const char* name)
{
    TavActor* actor = handler->stage->object(name);
    if (!actor) {
        TavError("## Can't find object '%s' in file '%s' !.\n", name, panelFile);
        return;
    }
    // The handler owns the callback and the gadget gets a plain pointer. That pointer stays good
    // when the vector grows, because only the unique_ptrs move, not the callbacks. A missing
    // gadget gets no callback.
    handler->callbacks.push_back(std::make_unique<Callback>(handler));
    actor->setCallback(handler->callbacks.back().get());
}

} // namespace

RevoHandler* revoMake(TavDirector* director)
{
    auto* handler = new RevoHandler;
    handler->stage = new TavStage(director, Tav2dRect(0, 0, 800, 400), "3d Revolution", 0, 0);
    TavStage* stage = handler->stage;
    if (TavBitmap* icon = director->bitmap("appicon.xpm", stage))
        stage->iconBitmap(icon, director->bitmap("appicon.xbm", stage));
    Tav2dRect size;
    // The panel's own size replaces the 800 by 400 above only when the file was read and both
    // sides are positive.
    if (stage->read(panelFile, size, -1) && size.width > 0 && size.height > 0)
        stage->moveResize(size);

    auto* sceneActor = dynamic_cast<TavSceneActor*>(stage->object("scene"));
    handler->scene = sceneActor ? sceneActor->scene() : nullptr;
    handler->frame = dynamic_cast<TavFrame*>(stage->object("frame"));
    handler->profileStage = handler->frame ? handler->frame->getView() : nullptr;
    if (!handler->scene || !handler->profileStage) {
        TavError("## Can't find file '%s' !.\n", panelFile);
        TavError("## Check your TAVHOME (or TavPATH) variable.\n");
        revoDelete(handler);
        return nullptr;
    }
    // The order matters: makeScene() builds the first surface from the profile, and without one
    // update3d() would return with no shape made.
    place(handler);
    makeProfile(handler, director);
    makeScene(handler, director);

    bind<CbDrawStyle>(handler, "style");
    bind<CbAngle>(handler, "angle");
    bind<CbSpinning>(handler, "spinning");
    bind<CbSides>(handler, "sides");
    bind<CbQuit>(handler, "quit");
    bind<CbTriangles>(handler, "triangles");
    bind<CbQuads>(handler, "quads");
    bind<CbSave>(handler, "save");
    bind<CbNormals>(handler, "normals");
    // The handler travels as the untyped data that revoQuit() casts back, so it must be a
    // RevoHandler here as in CbQuit.
    stage->onQuit(&revoQuit, handler);
    return handler;
}

void revoDelete(RevoHandler* handler)
{
    if (!handler)
        return;
    if (TavStage* profileStage = handler->profileStage) {
        profileStage->remove(handler->hook);
        profileStage->remove(handler->stageProducer);
    }
    delete handler->hook;
    delete handler->stageProducer;
    if (handler->theater)
        handler->theater->setProducer(nullptr);
    // The spin is stopped while both the producer and the stage still exist, since the call needs
    // the track ball of one and the director of the other.
    if (handler->sceneProducer)
        handler->sceneProducer->trackBall()->spin(0, handler->stage->director());
    delete handler->sceneProducer;
    // The window goes before the handler, because its gadgets hold plain pointers to callbacks
    // that the handler owns.
    delete handler->stage;
    delete handler;
}

void revoQuit(TavView* view, void* data)
{
    // The director is fetched first, because the view may be the window that revoDelete() deletes.
    // The director itself goes last, after everything that was made with it.
    TavDirector* director = view->director();
    revoDelete(static_cast<RevoHandler*>(data));
    delete director;
    TavExit(0);
}
