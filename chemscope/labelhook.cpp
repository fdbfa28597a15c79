// Label placement.  The scene's current matrix takes a world point to
// pixels with the depth from 0 to 1; the labels are invariant actors, in
// the frame fixed to the view whose larger side runs from -1 to 1, so the
// pixel position is brought into that frame.  A label shrinks with depth
// (0.5 at the near plane down to 1/6 at the far one).
#include "labelhook.h"

#include "molecule.h"

#include <tav/all3d.h>

#include <algorithm>

void LabelHook::setMolecule(Molecule* molecule, TavTheater* theater)
{
    molecule_ = molecule;
    labels_.assign(std::size_t(molecule->atomCount()), nullptr);
    for (int i = 0; i < molecule->atomCount(); i++) {
        AtoM* atom = molecule->atom(i);
        if (atom->bondCount() == 0)
            continue;
        auto* label = new Tav3dLabel(theater->director(), Tav3dPoint(0, 0, 0), atom->elementName(),
                                     atom->getMakeUp());
        labels_[std::size_t(i)] = label;
        // Centred over its atom, a label needs as much room on either side,
        // which the view's framing leaves around the outermost atoms.
        label->setHorizontalAlignment(2);
        label->setInvariant(1);
        theater->append(label, atom->layer());
    }
}

void LabelHook::setTranslate(float x, float y, float z)
{
    offset_[0] = x, offset_[1] = y, offset_[2] = z;
}

void LabelHook::beforeDraw(const TavScene* scene, const Tav2dRegion*)
{
    if (!molecule_)
        return;
    Tav2dBox box = scene->bbox2d(nullptr);
    float w = box.width, h = box.height;
    float half = std::max(w, h) / 2;
    const Tav3dMatrix* matrix = scene->currentMatrix();
    for (std::size_t i = 0; i < labels_.size(); i++) {
        Tav3dLabel* label = labels_[i];
        if (!label)
            continue;
        const AtoM* atom = molecule_->atom(int(i));
        Tav3dPoint p = matrix->apply(Tav3dPoint(atom->x() + offset_[0], atom->y() + offset_[1],
                                                atom->z() + offset_[2]));
        label->translate(0, 0, 0, 0);
        float k = 0.5f - p.z / 3;
        label->scale(k, k, k, 1);
        label->translate((p.x - w / 2) / half, (h / 2 - p.y) / half, p.z, 1);
    }
}
