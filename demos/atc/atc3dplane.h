// Atc3dPlane: the aircraft of one radar track in the 3D view: a small
// folded wing of eight points drawn as one strip of six faces, each face
// in one colour of the aircraft's colour set, flying a looping path in
// front of the camera, with its call sign on a leader line above it.
#ifndef DEMOS_ATC_ATC3DPLANE_H
#define DEMOS_ATC_ATC3DPLANE_H

#include <tav/all3d.h>

class Atc3dPlane : public Tav3dShape
{
public:
    enum { colorSets = 6, modelPoints = 8, modelFaces = 6 };

    Atc3dPlane(TavDirector* director, TavMakeUp* makeUp);
    ~Atc3dPlane() override;
    Atc3dPlane(const Atc3dPlane&) = delete;
    Atc3dPlane& operator=(const Atc3dPlane&) = delete;

    // A copy is a plain 3D actor at the same place.
    TavActor* copy() const override { return new Tav3dActor(*this); }

    // Draws the colour set, the turn and the phase from rand(), takes the
    // first step and builds the model and the label.
    void init(const char* name);
    // One step along the path; nothing before init.
    void updateTrack();
    void showLabel(unsigned long on);
    int labelShown() const { return showLabel_; }

    void drawImmediate(const TavScene* scene) const override;
    void draw3d(const TavScene* scene) const override { drawImmediate(scene); }
    Tav3dBox bbox3d(int placed) const override;

    // State.
    float angularSpeed() const { return speed_; }
    float phase() const { return phase_; }
    double heading() const { return heading_; }
    const Tav3dPoint& position() const { return position_; }
    const TavRGB* colors() const { return colors_; }
    const Tav3dLabel* label() const { return label_; }

    // The model's points and the six colour sets of six face colours.
    static const Tav3dPoint model[modelPoints];
    static const TavRGB colorSet[colorSets][modelFaces];

private:
    float speed_ = 0;
    const TavRGB* colors_ = colorSet[0];
    float phase_ = 0;
    double heading_ = 0;
    Tav3dPoint position_;
    Tav3dLabel* label_ = nullptr;
    Tav3dPolyline* leader_ = nullptr;
    int showLabel_ = 1;
};

#endif
