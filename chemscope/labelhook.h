// LabelHook: keeps one stroke-text label, the element's name, on every
// bonded atom of a molecule.  Installed on a theater, it places the labels
// anew before each drawing of a scene, so that they follow the atoms as
// the view turns and grow as their atoms come nearer.
#ifndef CHEMSCOPE_LABELHOOK_H
#define CHEMSCOPE_LABELHOOK_H

#include <tav/actor.h>

#include <vector>

class Molecule;
class Tav3dLabel;

class LabelHook : public TavTheaterHook
{
public:
    LabelHook() = default;

    // Makes the labels of the molecule and appends them to the theater,
    // each on its atom's layer.  The theater owns them; the hook only
    // points at them until the next setMolecule.
    void setMolecule(Molecule* molecule, TavTheater* theater);
    // The translation the atoms' actors were given.
    void setTranslate(float x, float y, float z);

    void beforeDraw(const TavScene* scene, const Tav2dRegion* region) override;
    // The viewer keeps its hook across modes and deletes it itself.
    int deletedByTheater() const override { return 0; }

private:
    Molecule* molecule_ = nullptr;
    // One slot per atom; null for atoms without bonds.
    std::vector<Tav3dLabel*> labels_;
    float offset_[3] = {0, 0, 0};
};

#endif
