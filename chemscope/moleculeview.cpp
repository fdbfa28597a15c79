// The 3D part of the viewer.  Every change is one drawing batch of the
// theater, so the view is drawn once per control used.  A molecule file is
// read before anything shown is touched: a file that is missing or bad
// leaves the picture, the name and the title as they were.
#include "moleculeview.h"

#include "labelhook.h"
#include "molecule.h"

#include <tav/all3d.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

// What each mode draws: spheres or cubes of a size (1.0: each element's
// own), and bonds as cylinders, capped or not.
struct ModeSteps
{
    bool labels;
    bool solid;
    unsigned long spheres;
    float size;
    bool bonds;
    unsigned long closed;
};

// Every stick is a closed tube: where an element's layer is hidden, the
// half bonds of the other element end at the bond's middle, and an open end
// would show the unlit inside of the tube.
const ModeSteps modes[] = {
    {false, false, 0, 0, false, 0}, {true, false, 0, 0, false, 0},
    {false, true, 1, 1.0f, false, 0}, {false, true, 1, 0.2f, true, 1},
    {false, true, 1, 0.4f, true, 1},  {false, true, 0, 0, true, 1},
};

const float bondRadius = 0.2f;

} // namespace

MoleculeView::~MoleculeView()
{
    if (theater_) {
        theater_->removeAccelerators(1);
        theater_->remove(producer_);
        theater_->remove(labels_);
    }
    delete producer_;
    delete molecule_;
    delete director_;
    delete labels_;
}

int MoleculeView::init(Display* xDisplay, Window parent, const char* firstMolecule)
{
    director_ = new TavDirector(xDisplay, "chemscope");
    initAtomData(director_);
    molecule_ = readMolecule(firstMolecule);
    if (!molecule_)
        return 0;
    name_ = firstMolecule;

    scene_ = new TavTopScene(director_, parent);
    theater_ = new TavTheater(director_);
    theater_->connect(scene_);
    auto* light = new TavPointLight(TavRGB(1, 1, 1), 1.0f, Tav3dPoint(6, 6, 6));
    light->fixed(1);
    scene_->add(light);
    scene_->allowLighting(1);
    scene_->setBackground(director_->color("black", 0));
    scene_->setForeground(director_->color("yellow", 0));

    producer_ = new TavTrackBallProducer(scene_, nullptr);
    producer_->keepUp = 1;
    producer_->opaque = 0;
    producer_->spin(0, director_);
    theater_->setProducer(producer_);
    theater_->installAccelerators(0);

    labels_ = new LabelHook;
    theater_->beginDrawing();
    molecule_->updateLines(theater_);
    centerObjects();
    scene_->allowLighting(0);
    frameCamera();
    theater_->flushDrawing(1);
    scene_->show();
    scene_->dither(0);
    return 1;
}

Molecule* MoleculeView::readMolecule(const char* name)
{
    std::string file = std::string(name) + ".alc";
    const char* path = director_->findInPath(file.c_str());
    std::ifstream in;
    if (path)
        in.open(path);
    if (!path || !in) {
        TavError("## Can't find file %s.\n", file.c_str());
        director_->bell(0);
        return nullptr;
    }
    std::string error;
    Molecule* molecule = Molecule::read(in, file.c_str(), director_, error);
    if (!molecule) {
        TavError("## %s\n", error.c_str());
        director_->bell(0);
    }
    return molecule;
}

void MoleculeView::mode(int k)
{
    theater_->beginDrawing();
    theater_->empty(1);
    if (k >= Lines && k <= SticksAndCubes) {
        const ModeSteps& steps = modes[k];
        if (steps.labels) {
            theater_->install(labels_);
            labels_->setMolecule(molecule_, theater_);
        } else
            theater_->remove(labels_);
        scene_->dither(steps.solid);
        scene_->allowLighting(steps.solid);
        if (steps.solid) {
            molecule_->updateAtoms(theater_, steps.spheres, steps.size);
            if (steps.bonds)
                molecule_->updateBonds(theater_, bondRadius, steps.closed);
        } else
            molecule_->updateLines(theater_);
    }
    mode_ = k;
    centerObjects();
    producer_->opaque = k == Lines || k == LinesAndLabels ? 0 : 1;
    theater_->flushDrawing(1);
}

void MoleculeView::highQuality(int on)
{
    molecule_->setQuality(on);
    if (mode_ != Lines && mode_ != LinesAndLabels)
        mode(mode_);
}

void MoleculeView::flipLayer(unsigned layer)
{
    // Made when missing, so that an element the molecule lacks stays as
    // chosen for the molecules loaded later.
    TavTheaterLayer* l = theater_->layer(layer, 1);
    l->setVisible(scene_, !l->isVisible(scene_));
    theater_->drawAll(scene_, nullptr, 1);
}

void MoleculeView::flipOthers()
{
    unsigned n = theater_->layersCardinal();
    if (n < 4)
        return;
    int visible = theater_->layer(3, 0)->isVisible(scene_);
    for (unsigned layer = n - 1; layer >= 3; layer--)
        theater_->layer(layer, 0)->setVisible(scene_, !visible);
    theater_->drawAll(scene_, nullptr, 1);
}

void MoleculeView::flipSpin()
{
    producer_->spin(!producer_->isSpinning(), director_);
}

void MoleculeView::flipOpaque()
{
    producer_->opaque = !producer_->opaque;
}

int MoleculeView::opaqueSwitch() const
{
    return producer_->opaque;
}

int MoleculeView::load(const char* name)
{
    if (name_ == name)
        return 0;
    Molecule* molecule = readMolecule(name);
    if (!molecule)
        return 0;
    delete molecule_;
    molecule_ = molecule;
    name_ = name;

    theater_->remove(labels_);
    theater_->beginDrawing();
    theater_->empty(1);
    molecule_->updateLines(theater_);
    centerObjects();
    scene_->allowLighting(0);
    frameCamera();
    theater_->flushDrawing(1);
    producer_->opaque = 0;
    mode_ = Lines;
    return 1;
}

std::string MoleculeView::title() const
{
    return "Molecule Viewer : " + std::to_string(molecule_->atomCount()) + " atoms, " +
           std::to_string(molecule_->bondCount()) + " bonds";
}

void MoleculeView::centerObjects()
{
    Tav3dBox box = theater_->contentsBBox(0);
    float cx = box.x + box.width / 2, cy = box.y + box.height / 2, cz = box.z + box.depth / 2;
    unsigned count = 0;
    TavActor** actors = theater_->objects(count);
    for (unsigned i = 0; i < count; i++)
        actors[i]->translate(-cx, -cy, -cz, 1);
    delete[] actors;
    labels_->setTranslate(-cx, -cy, -cz);
}

// Fits the camera to the molecule, then looks at it orthographically from
// just behind the eye to well past the molecule's far side.  The eye is
// first moved back along its line of sight, outside the molecule, which is
// centred on the origin: a protein larger than the default distance would
// otherwise have atoms behind the eye.  The fit is measured in the
// orthographic projection the molecule is drawn with, so that a deep
// molecule is framed as it shows, not as it would in perspective.
void MoleculeView::frameCamera()
{
    TavCamera* camera = scene_->currentCamera();
    Tav3dBox box = theater_->contentsBBox(0);
    double radius = std::sqrt(double(box.width) * box.width + double(box.height) * box.height +
                              double(box.depth) * box.depth) / 2;
    Tav3dPoint at = camera->at(), eye = camera->eye();
    double dx = eye.x - at.x, dy = eye.y - at.y, dz = eye.z - at.z;
    double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (length <= 0)
        dx = 0, dy = 0, dz = 1, length = 1;
    double distance = std::max(length, radius + 2);
    camera->setView(Tav3dPoint(float(at.x + dx / length * distance),
                               float(at.y + dy / length * distance),
                               float(at.z + dz / length * distance)),
                    at, camera->up());
    camera->setOrthographic(camera->x(), camera->y(), camera->width(), camera->height(), -1.0f,
                            camera->farPlane());
    camera->fit(theater_, 1.0f);
    camera->setOrthographic(camera->x(), camera->y(), camera->width(), camera->height(), -1.0f,
                            camera->farPlane() + 10.0f);
}
