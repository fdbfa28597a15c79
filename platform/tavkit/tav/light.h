// Lights of a scene.  A fixed light keeps its place relative to the viewer
// (its position is in eye coordinates); any other is placed in the world
// and turns with the scene.
#ifndef TAV_LIGHT_H
#define TAV_LIGHT_H

#include <tav/types.h>

class TavLight
{
public:
    TavLight(const TavRGB& color, float intensity) : color_(color), intensity_(intensity) {}
    virtual ~TavLight() {}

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

    const Tav3dPoint& position() const { return position_; }
    void setPosition(const Tav3dPoint& position) { position_ = position; }
    int isPositional() const override { return 1; }
    Tav3dPoint where() const override { return position_; }

private:
    Tav3dPoint position_;
};

#endif
