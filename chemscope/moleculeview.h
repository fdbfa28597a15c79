// MoleculeView: the 3D part of the molecule viewer's main panel.  It owns
// the director, the scene in the panel's drawing area, the theater with
// its light and track ball, the molecule shown and the label hook, and
// carries out what the panel's controls ask: the six display modes, the
// quality switch, the element layers, spinning, opaque turning and the
// loading of another molecule.  The panel maps its gadgets onto these
// calls and shows the states they report.
#ifndef CHEMSCOPE_MOLECULEVIEW_H
#define CHEMSCOPE_MOLECULEVIEW_H

#include <tav/types.h>

#include <string>

class LabelHook;
class Molecule;
class TavAccelerator;
class TavDirector;
class TavTheater;
class TavTopScene;
class TavTrackBallProducer;

class MoleculeView
{
public:
    // The display modes, in the order of the panel's selector.
    enum Mode { Lines, LinesAndLabels, Spheres, Sticks, SticksAndSpheres, SticksAndCubes };

    MoleculeView() = default;
    // Deletes the accelerators added to the theater, the producer, the
    // molecule, the label hook and the director with its scene and theater.
    ~MoleculeView();
    MoleculeView(const MoleculeView&) = delete;
    MoleculeView& operator=(const MoleculeView&) = delete;

    // Builds the 3D part on the X connection, in a child of the parent
    // window, and shows the first molecule ("benzene.alc" for "benzene")
    // in lines.  0, after the message, when the molecule cannot be read;
    // the program cannot go on without it.
    int init(Display* xDisplay, Window parent, const char* firstMolecule);

    // Rebuilds the picture in the mode; any other number draws nothing.
    void mode(int k);
    int currentMode() const { return mode_; }
    // High (non-zero) or low tessellation; the solid modes are rebuilt.
    void highQuality(int on);
    // Shows a hidden layer or hides a shown one.
    void flipLayer(unsigned layer);
    // Layers 3 and up, the elements other than carbon, oxygen and
    // hydrogen, follow layer 3 into the opposite visibility.
    void flipOthers();
    void flipSpin();
    // 0 draws in full while turning, 1 draws boxes; the panel's "Opaque"
    // toggle shows it inverted.
    void flipOpaque();
    int opaqueSwitch() const;

    // Reads "<name>.alc" through the search path and shows it in lines at
    // low quality.  On failure the shown molecule stays, the message is
    // printed and the bell rings.  1 when the new molecule is shown; 0
    // when it failed or is the one shown.
    int load(const char* name);
    const std::string& moleculeName() const { return name_; }
    // "Molecule Viewer : N atoms, M bonds".
    std::string title() const;

    TavDirector* director() const { return director_; }
    TavTopScene* scene() const { return scene_; }
    TavTheater* theater() const { return theater_; }
    TavTrackBallProducer* producer() const { return producer_; }
    Molecule* molecule() const { return molecule_; }

private:
    Molecule* readMolecule(const char* name);
    void showLines();
    void centerObjects();
    void frameCamera();

    TavDirector* director_ = nullptr;
    TavTopScene* scene_ = nullptr;
    TavTheater* theater_ = nullptr;
    TavTrackBallProducer* producer_ = nullptr;
    Molecule* molecule_ = nullptr;
    std::string name_;
    LabelHook* labels_ = nullptr;
    int mode_ = Lines;
};

#endif
