// Lights of a scene.  A fixed light keeps its place relative to the viewer
// (its position is in eye coordinates); any other is placed in the world
// and turns with the scene.  Directions are the way the light travels.
#ifndef TAV_LIGHT_H
#define TAV_LIGHT_H

#include <tav/types.h>

class TavLight
{
public:
    TavLight(const TavRGB& color, float intensity) : color_(color), intensity_(intensity) {}
    virtual ~TavLight() {}
    // A new light like this one, of its class.
    virtual TavLight* copy() const { return new TavLight(*this); }

    const TavRGB& color() const { return color_; }
    float intensity() const { return intensity_; }
    void fixed(int on) { fixed_ = on != 0; }
    int isFixed() const { return fixed_; }
    // 1 for a point light, 0 for a directional one.
    virtual int isPositional() const { return 0; }
    // A point light's position, or the direction a directional light
    // comes from.
    virtual Tav3dPoint where() const { return Tav3dPoint(0, 0, 1); }

private:
    TavRGB color_;
    float intensity_;
    bool fixed_ = false;
};

class TavPointLight : public TavLight
{
public:
    TavPointLight(const TavLight& light, const Tav3dPoint& position)
        : TavLight(light), position_(position) {}
    TavPointLight(const TavRGB& color, float intensity, const Tav3dPoint& position)
        : TavLight(color, intensity), position_(position) {}
    TavLight* copy() const override { return new TavPointLight(*this); }

    const Tav3dPoint& position() const { return position_; }
    void setPosition(const Tav3dPoint& position) { position_ = position; }
    int isPositional() const override { return 1; }
    Tav3dPoint where() const override { return position_; }

private:
    Tav3dPoint position_;
};

// Light coming from far away along its direction.
class TavDirectionalLight : public TavLight
{
public:
    TavDirectionalLight(const TavRGB& color, float intensity, const Tav3dVector& direction)
        : TavLight(color, intensity), direction_(direction) {}
    TavLight* copy() const override { return new TavDirectionalLight(*this); }

    const Tav3dVector& direction() const { return direction_; }
    Tav3dPoint where() const override
    {
        return Tav3dPoint(-direction_.x, -direction_.y, -direction_.z);
    }

private:
    Tav3dVector direction_;
};

// A point light shining into a cone about its direction: the cut-off is
// the cone's half angle in degrees, the drop-off rate from 0 (even) to 1
// (sharply brighter on the axis).
class TavSpotLight : public TavPointLight
{
public:
    TavSpotLight(const TavRGB& color, float intensity, const Tav3dPoint& position,
                 const Tav3dVector& direction, float dropOffRate, double cutOffDegrees)
        : TavPointLight(color, intensity, position), direction_(direction),
          dropOffRate_(dropOffRate), cutOff_(cutOffDegrees) {}
    // Full intensity, even, and a cut-off of 180 degrees: a point light
    // that also has a direction.
    TavSpotLight(const TavRGB& color, const Tav3dPoint& position, const Tav3dVector& direction)
        : TavSpotLight(color, 1, position, direction, 0, 180) {}
    TavLight* copy() const override { return new TavSpotLight(*this); }

    const Tav3dVector& direction() const { return direction_; }
    void setDirection(const Tav3dVector& direction) { direction_ = direction; }
    float dropOffRate() const { return dropOffRate_; }
    double cutOffAngle() const { return cutOff_; }

private:
    Tav3dVector direction_;
    float dropOffRate_;
    double cutOff_;
};

#endif
