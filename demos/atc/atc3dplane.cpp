// Atc3dPlane.  The model is one triangle strip: with flat shading each
// triangle takes the colour of its last vertex, so vertex i + 2 carries
// the colour of face i.  The label and the leader line are actors of the
// aircraft's own, drawn in its frame and never put on the theater.
#include "demos/atc/atc3dplane.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

// Gives an aircraft random colours and motion, flies it along a path computed from one growing
// phase, and draws it with its call sign. init picks the colours, speed and phase and builds the
// strip, leader and label; each updateTrack then derives position, heading and matrix afresh from
// the phase. Drawing and the bounding box share that matrix and the label flag, so the box covers
// what is drawn.
const Tav3dPoint Atc3dPlane::model[modelPoints] = {
    {-7, 0, 2}, {-1, 0, 3}, {-1, 7, 3}, {0, 0, 0}, {0, 8, 0}, {1, 0, 3}, {1, 7, 3}, {7, 0, 2}};

namespace {

TavRGB set(float r, float g, float b, int face)
{
    // The wing tips, faces 1 and 6, at full intensity; the others at 0.6.
    return face == 0 || face == 5 ? TavRGB(r, g, b) : TavRGB(r * 0.6f, g * 0.6f, b * 0.6f);
}

} // namespace

#define ATC_COLOR_SET(r, g, b)                                                              \
    {                                                                                       \
        set(r, g, b, 0), set(r, g, b, 1), set(r, g, b, 2), set(r, g, b, 3), set(r, g, b, 4), \
            set(r, g, b, 5)                                                                 \
    }

const TavRGB Atc3dPlane::colorSet[colorSets][modelFaces] = {
    ATC_COLOR_SET(1, 0, 0), ATC_COLOR_SET(1, 1, 1), ATC_COLOR_SET(0, 1, 0),
    ATC_COLOR_SET(1, 0, 1), ATC_COLOR_SET(1, 1, 0), ATC_COLOR_SET(0, 1, 1)};

Atc3dPlane::Atc3dPlane(TavDirector* director, TavMakeUp* makeUp) : Tav3dShape(director, makeUp)
{
}

Atc3dPlane::~Atc3dPlane()
{
    // The theater never gets these two, so they are deleted here; before init both are null, which
    // delete accepts.
    delete label_;
    delete leader_;
}

void Atc3dPlane::init(const char* name)
{
    colors_ = colorSet[std::rand() % colorSets];
    // The size runs from 0.02 to 0.219, never 0, which updateTrack takes as not started.
    speed_ = float((std::rand() % 200) * 0.001 + 0.02);
    if (std::rand() % 2)
        speed_ = -speed_;
    phase_ = float((std::rand() % 257) * 0.1111);
    updateTrack();

    auto* points = new Tav3dPoint[modelPoints];
    std::copy(model, model + modelPoints, points);
    auto* colors = new TavRGB[modelPoints];
    // Vertices 0 and 1 end no triangle, so under flat shading their colours show on no face.
    colors[0] = colors[1] = colors_[0];
    for (int face = 0; face < modelFaces; face++)
        colors[face + 2] = colors_[face];
    auto* series = new TavSeries(1, 0);
    series->setNonIndexed(new TavShare(modelPoints, points, 1, 1),
                          new TavShare(modelPoints, colors, 1, 1), nullptr, nullptr, nullptr);
    series->complete();
    setSeries(series);
    setCull(0);
    setSmooth(0);

    TavDirector* d = director();
    const Tav3dPoint line[3] = {{0, 4, 0}, {0, 4, 5}, {4, 4, 9}};
    TavColor* color = d->color(colors_[0].red, colors_[0].green, colors_[0].blue);
    TavMakeUp* look = d->makeUp(d->defaultMakeUp(), color);
    delete leader_;
    leader_ = new Tav3dPolyline(d, 3, line, 1, look);
    leader_->lightOn(0);
    delete label_;
    label_ = new Tav3dLabel(d, Tav3dPoint(0, 0, 0), name, look);
    label_->lightOn(0);
    // Labels are 0.1 high: 1.2 high, standing up from the wing.
    label_->scale(12, 12, 12, 0);
    label_->rotateX(90, 1);
    label_->translate(4, 4, 9, 1);
}

void Atc3dPlane::updateTrack()
{
    if (speed_ == 0)
        return;
    beginDrawing(1);
    phase_ += speed_;
    double phi = phase_;
    // Height swings 3.4 times slower than depth, so wrapping the phase at a full turn would make
    // the aircraft jump.
    position_ = Tav3dPoint(float(4 * std::sin(2 * phi)), float(3 * std::sin(phi / 3.4)),
                           float(4 * std::cos(phi) - 9));
    // Phase 0 gives -90 degrees, a quarter turn about 63.4. A negative speed flies the same path
    // backwards, hence the half turn added below.
    heading_ = ((std::atan(2.0) + M_PI / 2) * std::sin(phi) - M_PI / 2) * 180 / M_PI;
    if (speed_ < 0)
        heading_ += 180;
    // The model's middle, (0, 4, 1.5), goes to the origin first so that it turns about itself; the
    // position comes last, or the turns would swing it too.
    translate(0, -4, -1.5f, 0);
    scale(1 / 3.0f, 0.25f, 0.25f, 1);
    rotateZ(heading_, 1);
    rotateX(290, 1);
    translate(position_.x, position_.y, position_.z, 1);
    flushDrawing(1);
}

void Atc3dPlane::showLabel(unsigned long on)
{
    int value = on != 0;
    if (value == showLabel_)
        return;
    beginDrawing(1);
    showLabel_ = value;
    takeAPicture();
    flushDrawing(1);
}

void Atc3dPlane::drawImmediate(const TavScene* scene) const
{
    Tav3dShape::drawImmediate(scene);
    // init makes the leader before the label, so a label implies a leader.
    if (!showLabel_ || !label_)
        return;
    glPushMatrix();
    GLfloat m[16];
    glMultMatrixf(matrix_.glColumns(m));
    leader_->drawImmediate(scene);
    label_->drawImmediate(scene);
    glPopMatrix();
}

Tav3dBox Atc3dPlane::bbox3d(int placed) const
{
    // The box stays in the aircraft's own frame until the matrix is applied once at the end.
    // Leader point 0, (0, 4, 0), already lies inside the model's box.
    Tav3dBox box = Tav3dShape::bbox3d(0);
    if (showLabel_ && label_) {
        box.add(leader_->point(1));
        box.add(leader_->point(2));
        Tav3dBox text = label_->bbox3d(1);
        if (!text.empty) {
            box.add(Tav3dPoint(text.x, text.y, text.z));
            box.add(Tav3dPoint(text.x + text.width, text.y + text.height, text.z + text.depth));
        }
    }
    return placed ? matrix_.apply(box) : box;
}
