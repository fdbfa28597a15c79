// The viewer's window and its callbacks.  The theater belongs to the
// director (which deletes it with itself); the view owns the stage, the
// select producer, the file dialog and its callbacks, and locks the four
// pictures of the mode buttons.
#include <vrml/vrmlstaging.h>
#include <vrml/vrmltheater.h>
#include <vrml/vrmlview.h>

#include <tav/actor2d.h>
#include <tav/bitmap.h>
#include <tav/dialogs.h>
#include <tav/selectproducer.h>
#include <tav/stage.h>
#include <tav/tavinit.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char panelFile[] = "edtvrml.tav";

// Ends the program the way both closes do.
[[noreturn]] void endViewer(VrmlView* view)
{
    // The director is fetched first because deleting the view deletes the stage it is read from.
    // The view goes before the director, since its destructor still uses the theater that the
    // director owns.
    TavDirector* director = view->getStage()->director();
    delete view;
    delete director;
    TavExit(0);
}

// Adapts a plain function on the view to the toolkit's callback interface; the actor that fired is
// ignored.
class VrmlCallback : public TavCallback
{
public:
    VrmlCallback(VrmlView* view, void (*work)(VrmlView*)) : view_(view), work_(work) {}
    // When the work is endViewer, the view is deleted and this object with it while the call runs,
    // so no member may be touched after it.
    void activate(TavActor*) override { work_(view_); }

private:
    VrmlView* view_;
    void (*work_)(VrmlView*);
};

class VrmlRoleTheaterHook : public TavTheaterHook
{
public:
    explicit VrmlRoleTheaterHook(VrmlView* view) : view_(view) {}
    void contents() override { view_->showRole(); }

private:
    VrmlView* view_;
};

// 'z': wireframe drawing while moving, reshaping and turning, on or off
// for the four together.
class WireframeAccelerator : public TavAccelerator
{
public:
    explicit WireframeAccelerator(TavSelectProducer* producer)
        : TavAccelerator(TavEvKeyDown, 'z', 0), selectProducer_(producer) {}
    void input3d(TavTheater*, TavScene*, const TavEvent&) override
    {
        // The new setting is taken from the move producer alone and copied to all four, so they
        // agree afterwards even if they differed before.
        int on = !selectProducer_->getMoveProducer()->wireframe;
        for (TavSubProducer* p :
             {selectProducer_->getMoveProducer(), selectProducer_->getReshapeProducer(),
              selectProducer_->getTrackBallProducer(), selectProducer_->getRotationProducer()})
            p->wireframe = on;
    }

private:
    TavSelectProducer* selectProducer_;
};

const char* roleName(const TavActor* actor)
{
    // An actor without a role and a role with an empty class name both read as "None", which
    // callbackRole takes back as a request for no role.
    const char* name = actor->getRole() ? actor->getRole()->className() : "";
    return name && *name ? name : "None";
}

} // namespace

VrmlView::VrmlView(TavDirector* director)
{
    {
        TavQuestionDialog notice(director, "Under construction !\nA complete VRML implementation "
                                           "will be \navailable in a couple of weeks.");
        TavBitmap* todo = director->bitmap("todo.xpm", nullptr);
        if (todo) {
            todo->setMask(director->bitmap("todo.xbm", nullptr));
            notice.setBitmap(todo);
        }
        notice.get(0, 1);
    }
    fileSelector = new TavFileSelector(director, nullptr, nullptr);
    if (const char* home = std::getenv("TAVHOME"))
        fileSelector->setDirectory((std::string(home) + "/data/wrl").c_str(), 0);
    fileSelector->setFilter("*.wrl", 1);
    const char* file = fileSelector->get(0, 1);
    // Neither theater nor stage exists yet, so endViewer cannot serve here and the file dialog and
    // director are deleted by hand.
    if (!file) {
        director->bell(0);
        delete fileSelector;
        delete director;
        TavExit(0);
    }
    theater = new TavVrmlTheater(director);
    theater->input(std::string(file).c_str());

    Tav2dRect rect(100, 100, 100, 100);
    stage = new TavStage(director, rect, "Vrml view", 0, 0);
    if (TavBitmap* icon = director->bitmap("appicon.xpm", stage))
        stage->iconBitmap(icon, director->bitmap("appicon.xbm", stage));
    if (stage->read(panelFile, rect, -1) && rect.width && rect.height)
        stage->moveResize(rect);
    // The cast gives null for a missing object and for one of another type, so both cases end in
    // the error exit below.
    auto* sceneActor = dynamic_cast<TavSceneActor*>(stage->object("scene"));
    scene = sceneActor ? sceneActor->scene() : nullptr;
    if (!scene) {
        // Without its scene the viewer has nothing to show: it says so and
        // ends instead of waiting with no window.
        director->bell(0);
        TavError("VrmlView: Can't find file %s \n", panelFile);
        std::exit(1);
    }
    scene->setBackground(director->color(0, 0, 0));
    stageFile();
    scene->allowLighting(1);
    scene->useZBuffer(1);
    scene->useDoubleBuffer(1);

    selectProducer = new TavSelectProducer(scene, nullptr);
    for (TavSubProducer* p :
         {selectProducer->getMoveProducer(), selectProducer->getReshapeProducer(),
          selectProducer->getPolylineProducer(), selectProducer->getTrackBallProducer(),
          selectProducer->getRotationProducer()})
        p->opaque = 1;
    theater->connect(scene);
    theater->setProducer(selectProducer);
    theater->installAccelerators(0);
    theater->add(new WireframeAccelerator(selectProducer));
    TavPrint("Press on the 'z' key for interactive wireframe ...\n");

    // Objects absent from the panel are skipped. The lambdas capture nothing, which lets them
    // convert to plain function pointers. The select and test entries act only when the mode would
    // change.
    struct
    {
        TavActor* object;
        void (*work)(VrmlView*);
    } bindings[] = {
        {stage->object("close"), endViewer},
        {stage->object("role"), [](VrmlView* v) { v->callbackRole(); }},
        {select(), [](VrmlView* v) { if (!v->hasSelectProducer()) v->test(0); }},
        {test(), [](VrmlView* v) { if (v->hasSelectProducer()) v->test(1); }},
        {stage->object("load"), [](VrmlView* v) { v->callbackLoad(); }},
    };
    for (const auto& b : bindings)
        if (b.object) {
            callbacks.push_back(std::make_unique<VrmlCallback>(this, b.work));
            b.object->setCallback(callbacks.back().get());
        }
    centerStageAtPointer(stage);
    pselBitmap = pictureOf("psel");
    psel2Bitmap = pictureOf("psel2");
    test2Bitmap = pictureOf("test2");
    test1Bitmap = pictureOf("test1");
    stage->onQuit(onQuitVrmlView, this);
    theater->install(new VrmlRoleTheaterHook(this));
}

// The theater outlives the view, so it must let go of the producer before that is deleted. The
// callbacks vector is destroyed after this body, hence after the stage whose objects point at its
// elements.
VrmlView::~VrmlView()
{
    if (theater)
        theater->setProducer(nullptr);
    delete fileSelector;
    delete selectProducer;
    delete stage;
    for (TavBitmap* b : {pselBitmap, psel2Bitmap, test2Bitmap, test1Bitmap})
        if (b)
            b->unLock();
}

// The name psel loads psel.xpm with psel.xbm as its mask. The lock taken here is paired with the
// unLock in the destructor; a missing picture gives null, which setPictures and the destructor
// both skip.
TavBitmap* VrmlView::pictureOf(const char* name)
{
    TavDirector* director = stage->director();
    TavBitmap* picture = director->bitmap((std::string(name) + ".xpm").c_str(), stage);
    if (!picture)
        return nullptr;
    picture->setMask(director->bitmap((std::string(name) + ".xbm").c_str(), stage));
    picture->lock();
    return picture;
}

// Camera and lights are set from the theater, so this must run after each input, at start-up and
// on a load.
void VrmlView::stageFile()
{
    VrmlFitCamera(scene, theater);
    VrmlLightScene(scene, theater);
}

TavActor* VrmlView::select() const
{
    return stage->object("select");
}

TavActor* VrmlView::test() const
{
    return stage->object("test");
}

TavProducer* VrmlView::hasSelectProducer() const
{
    return theater->producer();
}

void VrmlView::setPictures(TavBitmap* selectPicture, TavBitmap* testPicture)
{
    if (auto* b = dynamic_cast<TavReliefLabel*>(select()))
        if (selectPicture)
            b->setBitmap(selectPicture);
    if (auto* b = dynamic_cast<TavReliefLabel*>(test()))
        if (testPicture)
            b->setBitmap(testPicture);
}

void VrmlView::test(unsigned long on)
{
    // Returns when the wanted mode is already in force: in test mode the producer is null, so with
    // on 1 both sides are true; in select mode with on 0 both are false.
    if ((hasSelectProducer() == nullptr) == (on != 0))
        return;
    if (on) {
        theater->remove(static_cast<TavProducer*>(selectProducer));
        setPictures(psel2Bitmap, test2Bitmap);
    } else {
        theater->setProducer(selectProducer);
        setPictures(pselBitmap, test1Bitmap);
    }
    theater->deSelect();
}

void VrmlView::callbackRole()
{
    TavActor* actor = theater->selection(0);
    auto* field = dynamic_cast<TavTextField*>(stage->object("role"));
    if (!actor || !field)
        return;
    std::string text = field->getText();
    // The cast picks the overload that takes a role object; a bare nullptr would fit the one
    // taking a name as well.
    if (text.empty() || text == "None")
        actor->setRole(static_cast<TavRole*>(nullptr));
    else
        actor->setRole(text == "Default" ? actor->defaultRole() : text.c_str());
    // Rewriting the field from the actor shows the role now in force rather than the typed text.
    field->setText(roleName(actor));
}

void VrmlView::showRole()
{
    TavActor* actor = theater->selection(0);
    auto* field = dynamic_cast<TavTextField*>(stage->object("role"));
    if (!actor || !actor->getRole() || !field)
        return;
    if (std::strcmp(roleName(actor), field->getText()) != 0)
        field->setText(roleName(actor));
}

void VrmlView::callbackLoad()
{
    fileSelector->setFilter("*.wrl", 1);
    const char* file = fileSelector->get(0, 1);
    // Nothing has been cleared yet, so a cancelled dialog leaves the present contents on show.
    if (!file) {
        stage->director()->bell(0);
        return;
    }
    std::string path = file;
    theater->beginDrawing();
    // The old contents go before the read because input appends to the theater. The scene lets go
    // of its lights before the list deletes those it still owns. If the read fails, the theater
    // stays empty.
    scene->removeLights(1);
    theater->emptyLights(1);
    theater->empty(1);
    theater->input(path.c_str());
    stageFile();
    theater->flushDrawing(1);
}

void onQuitVrmlView(TavView*, void* data)
{
    endViewer(static_cast<VrmlView*>(data));
}

void centerStageAtPointer(TavStage* stage)
{
    int x = 0, y = 0;
    unsigned buttons = 0;
    stage->director()->queryPointer(x, y, buttons);
    Tav2dRect box = stage->bbox();
    int left = x - box.width / 2, top = y - box.height / 2;
    // Each axis is decided alone. With a stage 400 wide, a pointer at x 300 gives left 100, which
    // is used; at x 150 left would be -50, so the stage's left edge goes to 150 instead.
    stage->move(left < 0 ? x : left, top < 0 ? y : top);
    stage->show();
}
