// The inspector keeps its camera in an EdtCameraVolume and mirrors it in
// three places: the connected scene's current camera (changed first, so a
// refused value never reaches it), its own volume actor (redrawn in one
// batch), and the "more" window's fields (written only while that window
// is on screen, or when the "More ..." label opens it).
//
// The "more" window is a panel file, "pproject.tav" or "oproject.tav",
// whose fields carry the callback name "update"; "ok" and the window's
// close hide it, "reset" brings the mode's defaults back.
#include <editor/inspectors/pyramidinspector.h>

#include <editor/inspectors/pyramidactor.h>
#include <editor/inspectors/pyramidrole.h>
#include <editor/shell/editorwindows.h>
#include <editor/inspectors/callback.h>

#include <tav/actor2d.h>
#include <tav/bitmap.h>
#include <tav/camera.h>
#include <tav/dialogs.h>
#include <tav/director.h>
#include <tav/rasterfont.h>
#include <tav/scene.h>
#include <tav/select.h>
#include <tav/theater.h>

#include <initializer_list>

namespace {

// The view port's margins: 10 pixels on three sides, a band for the
// label below.
constexpr int margin = 10;
constexpr int band = 55;

// Finds the inspector from a gadget of the "more" window, through the user data that initMoreStage
// sets on that window. The cast is unchecked, so this suits only actors whose stage carries an
// inspector there, or null.
EdtPyramidInspector* inspectorOf(TavActor* actor)
{
    TavStage* stage = actor ? actor->stage() : nullptr;
    return stage ? static_cast<EdtPyramidInspector*>(stage->getUserData()) : nullptr;
}

void ToggleMoreStage(TavActor*, void* data)
{
    TavStage* more = static_cast<EdtPyramidInspector*>(data)->moreStage();
    if (!more)
        return;
    // An iconified window counts as open: the click hides it, and only the next click shows it
    // again.
    if (more->isShown() || more->isIconified()) {
        more->hide();
        return;
    }
    more->show();
    // Both groups of fields are filled, with force set, because camera changes made while the
    // window was hidden did not reach them.
    static_cast<EdtPyramidInspector*>(data)->updateMoreStage(1, 1, 1);
}

void HideMoreStageOnQuit(TavView* view, void*)
{
    view->hide();
}

void MoreUpdateCallback(TavActor* actor, void*)
{
    if (EdtPyramidInspector* inspector = inspectorOf(actor))
        inspector->moreChanged();
}

// Closing an inspector hides it with its "more" window; it stays made.
void HideInspectorOnQuit(TavView* view, void*)
{
    static_cast<EdtPyramidInspector*>(view)->hideAll();
}

void MoreOkCallback(TavActor* actor, void*)
{
    if (actor->stage())
        actor->stage()->hide();
}

void MoreResetCallback(TavActor* actor, void*)
{
    if (EdtPyramidInspector* inspector = inspectorOf(actor))
        inspector->moreReset();
}

// Two opposite corners are enough to grow an axis-aligned box: a box spanning 0 to 1 in x, joined
// with one of x -2 and width 5, spans -2 to 3. An empty box is left out, or its origin would
// stretch the result. The first box is a copy, so the caller's stays as it was.
Tav3dBox joined(Tav3dBox box, const Tav3dBox& other)
{
    if (other.empty)
        return box;
    box.add(Tav3dPoint(other.x, other.y, other.z));
    box.add(Tav3dPoint(other.x + other.width, other.y + other.height, other.z + other.depth));
    return box;
}

// A field the panel lacks, or one that is not a text field, reads as 0.
float fieldValue(TavStage* stage, const char* name)
{
    auto* field = dynamic_cast<TavTextField*>(stage->object(name));
    return field ? float(field->getFloatValue()) : 0;
}

Tav3dRect rect(float x, float y, float width, float height)
{
    Tav3dRect r;
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = height;
    return r;
}

} // namespace

// Only the bare window is made here. Until init() has made the volume actor, lookAt and project
// change no scene camera and redraw nothing; they only update the stored volume and the "more"
// fields.
EdtPyramidInspector::EdtPyramidInspector(TavDirector* director, const Tav2dRect& rect,
                                         const char* title, int, int)
    : TavStage(director, rect, title, 0, 0)
{
}

// The order follows use: the theater goes before the producer it was given, and the "more" window
// before the callbacks its gadgets hold. The unLock balances the lock taken in init.
EdtPyramidInspector::~EdtPyramidInspector()
{
    delete theater_;
    delete producer_;
    delete moreStage_;
    for (TavCallback* callback : callbacks_)
        delete callback;
    if (moreMask_)
        moreMask_->unLock();
}

// Records a callback for deletion in the destructor and hands it back, so that it can be made
// within the call that installs it. Gadgets may therefore hold it for as long as the inspector
// lives.
TavCallback* EdtPyramidInspector::keep(TavCallback* callback)
{
    callbacks_.push_back(callback);
    return callback;
}

void EdtPyramidInspector::init()
{
    installAccelerators(0);
    TavDirector* d = director();
    Tav2dRect window = bbox();
    // With a window box of 300 by 345, the size showFor asks for in perspective, the port is 280
    // by 280; with the orthographic 300 by 300 it is 280 by 235.
    auto* port = new TavSceneActor(d, Tav2dRect(margin, margin, window.width - 2 * margin,
                                                window.height - margin - band));
    port->setName("scene");
    for (int side : {1, 2, 4})
        port->setAttachment(side, 1, margin);
    port->setAttachment(8, 1, band);
    port->setAttachment(32, 2, 0);
    port->setAttachment(64, 2, 0);

    Tav2dRect portBox = port->bbox2d();
    auto* more = new TavButton(d, Tav2dRect(portBox.x + portBox.width - 100,
                                            portBox.y + portBox.height + 5, 0, 0),
                               "\x17More ...");
    more->setName("more");
    TavBitmap* picture = d->bitmap("more.xpm", this);
    // The mask is looked up only when the picture was found, and set only when it was found too;
    // without it the button goes on unmasked.
    if (picture && (moreMask_ = d->bitmap("more.xbm", this))) {
        moreMask_->lock();
        picture->setMask(moreMask_);
    }
    more->setBitmap(picture);
    more->setBackground(d->color("lightgrey", 0));
    more->setFont(d->rasterFont("%helvetica-14-B"));
    // The button was made with no size, so it is fitted only now that its text, picture and font
    // are known, then widened and heightened by 5 pixels.
    more->fitToContents();
    Tav2dRect fitted = more->bbox2d();
    more->moveResize2d(Tav2dRect(fitted.x, fitted.y, fitted.width + 5, fitted.height + 5));
    more->setAttachment(2, 1, 9);
    more->setAttachment(8, 1, 5);
    more->setCallback(keep(new EdtCallback(this, ToggleMoreStage)));

    append(port, 0);
    append(more, 0);
    scene_ = port->scene();
    scene_->setBackground(d->color("MidnightBlue", 0));
    scene_->setForeground(d->color("yellow", 0));
    // This camera looks at the drawing of the volume. It is separate from the inspected camera,
    // which belongs to the connected scene.
    TavCamera* camera = scene_->currentCamera();
    camera->perspective(45.0, 1.0, 0.01, 100.0);
    camera->polar(15, 0, 0, 0);
    scene_->allowLighting(0);

    theater_ = new TavTheater(d);
    theater_->connect(scene_);
    // The actor keeps a pointer to this inspector and reads its volume and contents at each
    // drawing, so changing those members and redrawing is all an update takes.
    pyramid_ = new EdtPyramidActor(this, nullptr);
    pyramid_->immediate(1);
    theater_->append(pyramid_, 0);
    producer_ = new TavTrackBallProducer(scene_, nullptr);
    theater_->setProducer(producer_);
    theater_->installAccelerators(0);
}

// Connecting does not read the scene's camera: it puts the mode's default camera on it, through
// lookAt and project. Connecting the same scene again returns at once, even with another
// projection mode, and so keeps the current camera.
void EdtPyramidInspector::connect(TavScene* scene, unsigned long perspective)
{
    if (scene == connectedScene_)
        return;
    connectedScene_ = scene;
    // The mode first: the "more" window is built for it.
    volume_.setProjection(perspective != 0, rect(-1, -1, 2, 2), 1, 3);
    initMoreStage();
    if (perspective)
        initPerspective();
    else
        initOrthographic();
}

void EdtPyramidInspector::initPerspective()
{
    lookAt(Tav3dPoint(0, 0, 2), Tav3dPoint(0, 0, 0), Tav3dVector(0, 1, 0));
    perspective(45.0, 1.0f, 1.0f, 10.0f);
}

// The eye stands at z = 2 looking towards the origin, so near 1 and far 3 put the planes at z = 1
// and z = -1. With the window from -1 to 1 both ways, the volume is the cube of side 2 around the
// origin.
void EdtPyramidInspector::initOrthographic()
{
    lookAt(Tav3dPoint(0, 0, 2), Tav3dPoint(0, 0, 0), Tav3dVector(0, 1, 0));
    orthographic(rect(-1, -1, 2, 2), 1.0f, 3.0f);
}

void EdtPyramidInspector::moreReset()
{
    if (volume_.isPerspective())
        initPerspective();
    else
        initOrthographic();
}

// Rebuilt at each new connection, since the two modes have different panels. The pointer is null
// from the deletion until the new window is complete.
void EdtPyramidInspector::initMoreStage()
{
    delete moreStage_;
    moreStage_ = nullptr;
    TavDirector* d = director();
    int perspective = volume_.isPerspective();
    auto* more = new TavStage(d, Tav2dRect(100, 100, 100, 100),
                              perspective ? "Perspective projection" : "Orthographic projection",
                              0, 0);
    EdtGiveIcon(more);
    more->setTopMost(this);
    // The 100 by 100 box is provisional: the panel file's own box replaces it if the file was read
    // and gives a width and a height that are not zero.
    Tav2dRect stored;
    if (more->read(perspective ? "pproject.tav" : "oproject.tav", stored, -1) &&
        stored.width && stored.height)
        more->moveResize(stored);
    more->onQuit(HideMoreStageOnQuit, nullptr);
    more->setUserData(this);
    more->registerCallback("update", keep(new EdtCallback(this, MoreUpdateCallback)));
    if (TavActor* ok = more->object("ok"))
        ok->setCallback(keep(new EdtCallback(this, MoreOkCallback)));
    if (TavActor* reset = more->object("reset"))
        reset->setCallback(keep(new EdtCallback(this, MoreResetCallback)));
    moreStage_ = more;
}

// The theater of the inspected scene, not the inspector's own theater_. It is null until a scene
// is connected and the volume actor is made, and the callers take null as nothing to redraw or
// measure.
TavTheater* EdtPyramidInspector::connectedTheater() const
{
    return connectedScene_ && pyramid_ ? connectedScene_->theater() : nullptr;
}

void EdtPyramidInspector::redrawConnected(TavTheater* theater)
{
    if (theater)
        theater->drawAll(connectedScene_, nullptr, 1);
}

// The box is measured afresh each time, so an extension never accumulates. Without a theater the
// last contents box stays.
void EdtPyramidInspector::refreshContents(TavTheater* theater)
{
    if (theater)
        contents_ = extendContents_ ? joined(theater->contentsBBox(0), contentsExtension_)
                                    : theater->contentsBBox(0);
}

void EdtPyramidInspector::lookAt(const Tav3dPoint& eye, const Tav3dPoint& center,
                                 const Tav3dVector& up)
{
    // The new view is tried on a copy: if it is refused, the bell rings and volume_, the scene's
    // camera and the fields all stay as they were.
    EdtCameraVolume placed = volume_;
    if (!placed.lookAt(eye, center, up)) {
        director()->bell(0);
        return;
    }
    TavTheater* theater = connectedTheater();
    if (connectedScene_ && pyramid_) {
        connectedScene_->currentCamera()->setView(eye, center, up);
        redrawConnected(theater);
    }
    // The actor draws from volume_ and contents_, so both must change between beginDrawing and
    // flushDrawing. Changed earlier, they would no longer match the picture still on the window.
    if (pyramid_)
        pyramid_->beginDrawing(1);
    refreshContents(theater);
    volume_ = placed;
    if (pyramid_)
        pyramid_->flushDrawing(1);
    updateMoreStage(1, 0, 0);
}

void EdtPyramidInspector::perspective(const double& fovy, const float& aspect,
                                      const float& nearDistance, const float& farDistance)
{
    // An angle of 0 makes a flat window, which the projection refuses.
    if (!(fovy >= 0.0 && fovy <= 180.0)) {
        TavQuestionDialog dialog(director(), "Fovy value outbounds [0.0, 180.0]");
        dialog.stage()->setTopMost(this);
        dialog.get(0, 1);
        return;
    }
    // The angle becomes a window at the near distance, so both forms of perspective go through the
    // same check and update in project.
    perspective(EdtCameraVolume::angleWindow(fovy, aspect, nearDistance), nearDistance,
                farDistance);
}

void EdtPyramidInspector::perspective(const Tav3dRect& window, const float& nearDistance,
                                      const float& farDistance)
{
    project(1, window, nearDistance, farDistance);
}

void EdtPyramidInspector::orthographic(const Tav3dRect& window, const float nearDistance,
                                       const float farDistance)
{
    project(0, window, nearDistance, farDistance);
}

// Both projections end here. The check comes before any change, so a refused window or distance
// rings the bell and leaves the scene, the volume and the typed fields alone. The rest follows
// lookAt's order: the scene's camera, then the volume within one batch, then the projection
// fields.
void EdtPyramidInspector::project(int perspective, const Tav3dRect& window, float nearDistance,
                                  float farDistance)
{
    if (!EdtCameraVolume::isShowable(perspective, window, nearDistance, farDistance)) {
        director()->bell(0);
        return;
    }
    TavTheater* theater = connectedTheater();
    if (connectedScene_ && pyramid_) {
        TavCamera* camera = connectedScene_->currentCamera();
        if (perspective)
            camera->perspective(window, nearDistance, farDistance);
        else
            camera->setOrthographic(window.x, window.y, window.width, window.height, nearDistance,
                                    farDistance);
        redrawConnected(theater);
    }
    if (pyramid_)
        pyramid_->beginDrawing(1);
    refreshContents(theater);
    volume_.setProjection(perspective, window, nearDistance, farDistance);
    if (pyramid_)
        pyramid_->flushDrawing(1);
    updateMoreStage(0, 1, 0);
}

// A second call replaces the earlier extension. Before a scene is connected only the box and its
// flag are kept, and the next lookAt or project applies them. Nothing is redrawn here, so the new
// box shows at the actor's next drawing.
void EdtPyramidInspector::extendContentsBy(const Tav3dBox& volume)
{
    extendContents_ = 1;
    contentsExtension_ = volume;
    refreshContents(connectedTheater());
}

void EdtPyramidInspector::doNotExtendContents()
{
    if (!extendContents_)
        return;
    extendContents_ = 0;
    refreshContents(connectedTheater());
}

// The first two flags choose the groups of fields to write; force writes them even when the window
// is hidden or iconified.
void EdtPyramidInspector::updateMoreStage(unsigned long lookAtFields,
                                          unsigned long projectionFields, unsigned long force)
{
    if (!moreStage_)
        return;
    if (!force && (!moreStage_->isShown() || moreStage_->isIconified()))
        return;
    // A name the panel lacks is skipped. Values are shown with three decimals, so 1.23456 appears
    // as 1.235.
    auto show = [&](const char* name, float value) {
        if (auto* field = dynamic_cast<TavTextField*>(moreStage_->object(name)))
            field->setValue(value, "%3.3f");
    };
    if (lookAtFields) {
        const Tav3dPoint& eye = volume_.eye();
        const Tav3dPoint& center = volume_.center();
        const Tav3dVector& up = volume_.up();
        show("eyex", eye.x), show("eyey", eye.y), show("eyez", eye.z);
        show("centerx", center.x), show("centery", center.y), show("centerz", center.z);
        show("upx", up.x), show("upy", up.y), show("upz", up.z);
    }
    if (!projectionFields)
        return;
    // Both modes have the two distances; the remaining fields depend on the mode, as the panels
    // do.
    show("near", volume_.nearDistance());
    show("far", volume_.farDistance());
    if (volume_.isPerspective()) {
        show("fovy", volume_.fovy());
        show("aspect", volume_.aspect());
        return;
    }
    const Tav3dRect& clip = volume_.window();
    show("clipx", clip.x), show("clipy", clip.y), show("clipw", clip.width),
        show("cliph", clip.height);
}

// A change in one field sends the whole camera again, read from all the fields of the mode. The
// view and the projection are judged apart: if lookAt refuses its values, the projection is still
// tried.
void EdtPyramidInspector::moreChanged()
{
    if (!moreStage_)
        return;
    auto value = [&](const char* name) { return fieldValue(moreStage_, name); };
    // This call may rewrite the eye, centre and up fields but not the projection ones, so what was
    // typed there is still in place when it is read below.
    lookAt(Tav3dPoint(value("eyex"), value("eyey"), value("eyez")),
           Tav3dPoint(value("centerx"), value("centery"), value("centerz")),
           Tav3dVector(value("upx"), value("upy"), value("upz")));
    if (volume_.isPerspective())
        perspective(double(value("fovy")), value("aspect"), value("near"), value("far"));
    else
        orthographic(rect(value("clipx"), value("clipy"), value("clipw"), value("cliph")),
                     value("near"), value("far"));
}

void EdtPyramidInspector::hideAll()
{
    hide();
    if (moreStage_)
        moreStage_->hide();
}

// Returns the inspector to use, which the caller must keep, since a null one is made here. The
// scene and the mode count only at that making: an existing inspector is shown again without being
// reconnected. The other inspector is hidden first, with its "more" window.
EdtPyramidInspector* EdtPyramidInspector::showFor(TavScene* scene, TavStage* editorWindow,
                                                  EdtPyramidInspector* inspector,
                                                  EdtPyramidInspector* other, int perspective,
                                                  const Tav3dBox* walls)
{
    if (other)
        other->hideAll();
    if (!inspector) {
        TavDirector* d = scene->director();
        inspector = new EdtPyramidInspector(d, Tav2dRect(10, 10, 300, perspective ? 345 : 300),
                                            "Pyramid Inspector", 0, 0);
        inspector->init();
        EdtGiveIcon(inspector);
        if (editorWindow)
            inspector->setTopMost(editorWindow);
        inspector->onQuit(HideInspectorOnQuit, nullptr);
        // Set before connect, whose first lookAt measures the contents, so the walls are already
        // part of the first box.
        if (walls)
            inspector->extendContentsBy(*walls);
        inspector->connect(scene, perspective != 0);
        _Edt_Show(inspector);
        return inspector;
    }
    // The walls are brought up to date only when the window comes back on screen; one already
    // showing is returned untouched. Null walls drop an earlier extension.
    if (!inspector->isShown() || inspector->isIconified()) {
        if (walls)
            inspector->extendContentsBy(*walls);
        else
            inspector->doNotExtendContents();
        _Edt_Show(inspector);
    }
    return inspector;
}
