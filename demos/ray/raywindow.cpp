// The panel names the gadgets that report a pick; one that is missing is
// reported once and its part of the report left out, so that the rest of
// the program still works.  Camera 0 is the panel's own, looking along -z
// at the model; camera 1 looks from above and aside, where the ray that
// found a pick shows as a line through the marker.  The right button turns
// the view.
#include "demos/ray/raywindow.h"

#include <tav/actor2d.h>

const char* const RayWindow::panelFile = "tav2dray.tav";
const char* const RayWindow::modelFile = "tavray.tav";

RayWindow::RayWindow(TavDirector* director) : director_(director)
{
    stage_ = new TavStage(director, Tav2dRect(200, 200, 370, 505), "Picking", 0, 0);
    stage_->read(panelFile, -1);
    auto* port = dynamic_cast<TavSceneActor*>(stage_->object("scene"));
    scene_ = port ? port->scene() : nullptr;
    if (!scene_) {
        TavError("## Can't find file %s.\n", panelFile);
        TavError("## Check your TAVPATH or TAVHOME variables.\n");
        return;
    }
    stage_->setExitCallback(&exitCallback_);

    theater_ = new TavTheater(director);
    theater_->installAccelerators(1);
    const char* model = director->findInPath(modelFile);
    theater_->read(model ? model : modelFile);
    theater_->connect(scene_);
    theater_->beginDrawing();
    makeModel();
    accelerator_ = std::make_unique<PickingAccelerator>(marker_, ray_, stage_, findReport());
    theater_->add(accelerator_.get());
    trackBall_ = std::make_unique<TavTrackBallProducer>(scene_, nullptr);
    theater_->setProducer(trackBall_.get());
    theater_->flushDrawing(1);

    about_ = std::make_unique<PickingAboutCallback>(stage_);
    quit_ = std::make_unique<PickingQuitCallback>(stage_);
    camera_ = std::make_unique<PickingCameraCallback>(scene_);
    style_ = std::make_unique<PickingStyleCallback>(theater_);
    stage_->registerCallback("cbabout", about_.get());
    stage_->registerCallback("cbquit", quit_.get());
    stage_->registerCallback("cbmodel", camera_.get());
    stage_->registerCallback("cbstyle", style_.get());
}

RayWindow::~RayWindow()
{
    if (theater_) {
        theater_->remove(accelerator_.get());
        theater_->setProducer(nullptr);
    }
    delete stage_;
}

void RayWindow::show()
{
    stage_->show();
}

void RayWindow::makeModel()
{
    TavCamera* front = scene_->currentCamera();
    front->fit(theater_, 1);
    front->setScale(1 / 0.8f);
    TavCamera* aside = scene_->defaultCamera();
    aside->perspective(50, 1, 1, 100);
    aside->setView(Tav3dPoint(0, 2.5f, 9), Tav3dPoint(0, 0, 0), Tav3dVector(0, 1, 0));
    scene_->add(aside);

    auto* ball = new TavSphere(0.1f, Tav3dPoint(0, 0, 0), 5);
    ball->make();
    marker_ = new Tav3dShape(director_, nullptr, ball);
    marker_->setForeground(director_->color("red", 0));
    marker_->lightOn(0);
    marker_->setSelectable(0);
    theater_->append(marker_, 0);

    ray_ = new Tav3dLine(director_, Tav3dPoint(), Tav3dPoint(), nullptr);
    ray_->setForeground(director_->color("white", 0));
    ray_->lightOn(0);
    ray_->setSelectable(0);
    theater_->append(ray_, 0);
}

PickingReport RayWindow::findReport() const
{
    auto field = [this](const char* name) {
        auto* found = dynamic_cast<TavTextField*>(stage_->object(name));
        if (!found)
            TavError("## No text field \"%s\" in %s: it is left out of the report.\n", name,
                     panelFile);
        return found;
    };
    PickingReport report;
    report.cluster = dynamic_cast<TavReliefLabel*>(stage_->object("cluster"));
    if (!report.cluster)
        TavError("## No gadget \"cluster\" in %s: the kind of pick is not shown.\n", panelFile);
    report.actor = field("actor");
    report.geometry = field("geometry");
    report.face = field("faceidx");
    report.point = field("pointidx");
    report.hit[0] = field("hitx");
    report.hit[1] = field("hity");
    report.hit[2] = field("hitz");
    return report;
}
