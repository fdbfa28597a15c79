// The scene of tavspots, set up as the program shows it.  The camera looks
// down at 45 degrees from 3 units away; the floor is a grid fine enough for
// the spots' light, computed at its points, to show as round patches.
#include "demos/spots/spotswindow.h"

#include <tav/bitmap.h>
#include <tav/view.h>

namespace {

const int windowSide = 320;

} // namespace

SpotsWindow::SpotsWindow(TavDirector* director) : director_(director)
{
    theater_ = new TavTheater(director);
    scene_ = new TavTopScene(director, Tav2dRect(0, 0, windowSide, windowSide), "3d Tavkit spots",
                             0);
    scene_->setBackground(director->color(0.1f, 0.1f, 0.1f));
    scene_->setForeground(director->color("yellow", 0));
    if (TavView* window = scene_->view())
        if (TavBitmap* icon = director->bitmap("appicon.xpm", window))
            window->iconBitmap(icon, director->bitmap("appicon.xbm", window));

    TavCamera* camera = scene_->currentCamera();
    camera->setWindow(-1, -1, 2, 2, 1.5f, 10);
    Tav3dMatrix view;
    view.rotateX(45, 0);
    view.translate(0, 0, -3, 1);
    camera->setTransformation(view);
    // The window frames the floor's centre, 3 units ahead, with a margin
    // so that its corners stay in sight as the view turns.
    camera->setView(camera->eye(), Tav3dPoint(0, 0, 0), camera->up());
    camera->setScale(1 / 0.9f);
    scene_->allowLighting(1);

    makeFloor();
    makeText();
    // A grey ambient light keeps the floor and the text in sight between
    // the spots' patches.
    scene_->setEnvironment(director->environment(TavRGB(0.3f, 0.3f, 0.3f), 1, 1, 0, 0, 0, 0));
    theater_->connect(scene_);
    scene_->onExit(new TavExitCallback);
    theater_->installAccelerators(1);
    producer_ = std::make_unique<TavSelectProducer>(scene_, nullptr);
    for (TavSubProducer* p : {producer_->getMoveProducer(), producer_->getReshapeProducer(),
                              producer_->getPolylineProducer(), producer_->getTrackBallProducer()})
        p->opaque = 1;
    theater_->setProducer(producer_.get());

    spots_ = std::make_unique<TavSpots>(theater_, scene_);
    procedure_ = std::make_unique<TavSpotProcedure>(theater_, scene_, spots_.get());
}

SpotsWindow::~SpotsWindow()
{
    director_->remove(procedure_.get());
    theater_->setProducer(nullptr);
}

void SpotsWindow::show()
{
    scene_->show();
    director_->add(procedure_.get());
}

void SpotsWindow::makeFloor()
{
    TavMaterial* floor = director_->material(TavRGB(0.095f, 0.095f, 0.095f),
                                             TavRGB(0.37f, 0.37f, 0.37f),
                                             TavRGB(0.57f, 0.55f, 0.56f), TavRGB(0, 0, 0), 0.128f, 1);
    auto* shape = new Tav3dShape(director_, nullptr, makeFloorGrid(16, 16));
    shape->translate(-0.5f, -0.5f, 0, 0);
    shape->setSmooth(1);
    shape->scale(1.9f, 1.9f, 1, 1);
    shape->rotateX(-90, 1);
    shape->setForeground(floor);
    shape->setCull(0);
    shape->setBackStyle(2);
    theater_->append(shape, 0);
}

void SpotsWindow::makeText()
{
    TavMaterial* paint = director_->material(TavRGB(0.8f, 0.8f, 0.8f), TavRGB(0.8f, 0.8f, 0.8f),
                                             TavRGB(0.4f, 0.4f, 0.4f), TavRGB(0, 0, 0),
                                             0.078125f, 1);
    auto* text = new Tav3dTextField(director_, Tav3dPoint(0, 0, 0), "Zerk", nullptr);
    text->setSmooth(1);
    text->scale(5, 5, 1, 0);
    text->translate(-0.8f, -0.25f, 0.001f, 1);
    text->rotateX(-90, 1);
    if (TavFont* font = director_->font("HelvBold.bez"))
        text->setMakeUp(director_->makeUp(text->makeUp(), font));
    text->setForeground(paint);
    text->setDistinguish(1);
    text->setCull(0);
    theater_->append(text, 0);
}
