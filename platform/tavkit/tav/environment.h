// TavEnvironment: what surrounds a scene's lights: the ambient light that
// every lit face takes whatever the lights, how the specular highlights
// look at the eye, and fog.  A scene without one has a dim grey ambient
// light (0.2) and no fog.  The director makes and keeps environments.
#ifndef TAV_ENVIRONMENT_H
#define TAV_ENVIRONMENT_H

#include <tav/types.h>

class TavEnvironment
{
public:
    // How the fog thickens with the distance from the eye.
    enum Fog { NoFog = 0, LinearFog = 1, ExponentialFog = 2 };

    // The ambient colour is scaled by the intensity.  localViewer makes
    // highlights follow the direction to the eye rather than the view's
    // axis.  A linear fog runs from start to end, an exponential one by
    // its density; it takes the scene's background colour.
    // twoSided lights the back of every face as a side of its own, for
    // all the scene's actors.
    TavEnvironment(const TavRGB& ambient, float intensity, int localViewer, int fog,
                   float density, float start, float end, int twoSided = 0)
        : ambient_(ambient), intensity_(intensity), localViewer_(localViewer != 0),
          fog_(fog == LinearFog || fog == ExponentialFog ? fog : NoFog), density_(density),
          start_(start), end_(end), twoSided_(twoSided != 0)
    {
    }

    // The ambient colour and its intensity, as given.
    const TavRGB& ambientColor() const { return ambient_; }
    float intensity() const { return intensity_; }
    // The ambient light, intensity applied.
    TavRGB ambient() const
    {
        return TavRGB(ambient_.red * intensity_, ambient_.green * intensity_,
                      ambient_.blue * intensity_);
    }
    int hasLocalViewer() const { return localViewer_; }
    int fog() const { return fog_; }
    float fogDensity() const { return density_; }
    float fogStart() const { return start_; }
    float fogEnd() const { return end_; }
    int isTwoSided() const { return twoSided_; }

private:
    TavRGB ambient_;
    float intensity_;
    bool localViewer_;
    int fog_;
    float density_, start_, end_;
    bool twoSided_;
};

#endif
