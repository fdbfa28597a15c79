// TavScene: a view port on a theater, with its cameras, lights, colours
// and drawing switches.  TavTopScene (topscene.h) gives it a window.  The
// scene keeps the matrices that drawing used last, so that picking,
// hooks and labels agree with what is on the screen, and the result of
// the last pick made in it.
#ifndef TAV_SCENE_H
#define TAV_SCENE_H

#include <tav/camera.h>
#include <tav/types.h>

#include <vector>

class TavActor;
class TavColor;
class TavDirector;
class TavEnvironment;
class TavLight;
class TavMakeUp;
class TavTheater;

// How a scene draws the materials that are not opaque: off (every material
// opaque), blended in drawing order, opaque actors first and the others
// after them, or the same with the others drawn from the farthest in.
enum TavTransparencyType {
    TavTransparencyOff = 0,
    TavTransparencyBlended = 1,
    TavTransparencyDelayed = 2,
    TavTransparencySorted = 3
};

class TavScene
{
public:
    explicit TavScene(TavDirector* director);
    virtual ~TavScene();
    TavScene(const TavScene&) = delete;
    TavScene& operator=(const TavScene&) = delete;

    TavDirector* director() const { return director_; }
    TavTheater* theater() const { return theater_; }

    // Cameras: camera 0 always exists; asking for the next one adds it.
    TavCamera* getCamera(unsigned i);
    TavCamera* currentCamera() { return cameras_[camera_]; }
    const TavCamera* currentCamera() const { return cameras_[camera_]; }
    unsigned currentCameraIndex() const { return camera_; }
    // Camera i, null past the last.
    const TavCamera* camera(unsigned i) const
    {
        return i < cameras_.size() ? cameras_[i] : nullptr;
    }
    void setCurrentCamera(unsigned i);
    // Makes camera i current and draws with it; ignored past the last.
    void useCamera(unsigned i);
    // The camera the scene's file gives as current: the current one, or,
    // while the scene looks through a camera kept out of files
    // (TavCamera::setPersistent), the one it looked through before.
    unsigned savedCameraIndex() const;
    unsigned camerasCardinal() const { return unsigned(cameras_.size()); }
    // A new camera as scenes start with, for the program to set and add.
    TavCamera* defaultCamera() const { return new TavCamera; }
    // The scene takes the camera as its next one (ignored when it is
    // already the scene's or another scene's).
    void add(TavCamera* camera);

    // Lights: the scene owns them.
    void add(TavLight* light);
    // Takes every light away, deleting them when dispose is 1.
    void removeLights(int dispose);
    unsigned lightCount() const { return static_cast<unsigned>(lights_.size()); }
    TavLight* light(unsigned i) const { return lights_[i]; }
    void allowLighting(int on);
    int isLightAllowed() const { return lighting_; }
    void allowTexture(int on);
    int isTextureAllowed() const { return texturing_ && !overriding_; }
    void dither(int on);
    int isDithered() const { return dither_; }
    // The two drawing switches: the depth buffer (on by default) and the
    // transparency mode, in which a material's last value is its opacity
    // (off by default, so every material draws opaque).
    void zBuffer(int on) { zBuffer_ = on != 0; }
    int hasZBuffer() const { return zBuffer_; }
    // The depth buffer, redrawing the scene.
    void useZBuffer(int on);
    // Drawing off the screen, then shown at once (on by default), or
    // straight onto the window; both end with the same pixels.
    void useDoubleBuffer(int on);
    int hasDoubleBuffer() const { return doubleBuffer_; }
    // On is blended drawing, unless another type is set already.
    void transparency(int on);
    int isTransparent() const { return transparency_ != TavTransparencyOff; }
    // Redraws the scene when the type changes.
    void setTransparencyType(TavTransparencyType type);
    TavTransparencyType getTransparencyType() const { return transparency_; }
    // The ambient light and fog (null: the defaults); the scene does not
    // own it.
    void setEnvironment(const TavEnvironment* environment);
    const TavEnvironment* environment() const { return environment_; }
    void setBackground(TavColor* color);
    void setForeground(TavColor* color);
    TavColor* getBackground() const { return background_; }
    TavColor* getForeground() const { return foreground_; }

    // Size and matrices.  bbox2d gives the window in pixels; the matrix
    // argument is unused.
    virtual int width() const { return width_; }
    virtual int height() const { return height_; }
    Tav2dBox bbox2d(const Tav3dMatrix*) const;
    // World to eye.
    const Tav3dMatrix* viewMatrix() const;
    // World to pixels from the top left, z the depth from 0 (near) to 1.
    const Tav3dMatrix* currentMatrix() const;
    // The frame of invariant actors to pixels.
    const Tav3dMatrix* invariantMatrix() const;

    // The last pick made in this scene: actor, face and world point.
    TavActor* pickedActor() const { return pickedActor_; }
    unsigned long pickedFace() const { return pickedFace_; }
    const Tav3dPoint& pickedPoint() const { return pickedPoint_; }
    void setPick(TavActor* actor, unsigned long face, const Tav3dPoint& point);

    // The performance meter counts the frames drawn from its start;
    // stopping it gives their rate, which the trace shows.
    void startPerformanceMeter();
    void stopPerformanceMeter();
    int isPerformanceMeterOn() const { return meterOn_; }
    double framesPerSecond() const { return meterRate_; }

    // Actors whose box spans fewer pixels than the level, across and down,
    // are not drawn; 0 draws them all.
    void setDetailLevel(float pixels) { detailLevel_ = pixels > 0 ? pixels : 0; }
    float detailLevel() const { return detailLevel_; }

    // For theater hooks, while the scene draws: the actor drawn once more,
    // flattened onto the plane along the direction, in the one colour of
    // the make-up (its material's body colour, else its foreground) with
    // its stipple, without the depth buffer.  A direction along the plane
    // draws nothing, and so does an actor the scene does not show: hidden,
    // or on a layer hidden in it.
    void drawFlattened(const TavMakeUp* makeUp, const TavActor* actor, const TavPlane& plane,
                       const Tav3dVector& direction) const;
    // The make-up drawFlattened draws with, while it does; null otherwise.
    const TavMakeUp* overridingMakeUp() const { return overriding_; }

    // Drawing primitives for actors' draw3d, in world coordinates and in
    // the make-up's colour, line width and line style, unlit (null: the
    // scene's foreground): the edges of a box, a line, the outline of a
    // four-point polygon (filled when fill is non-zero), and square markers
    // of the make-up's marker size centred on the points' pixels, over
    // what is drawn (hollow when hollow is non-zero).  A stroke shows over
    // what was drawn before it at the same depth.
    void drawBox(const Tav3dBox& box, const TavMakeUp* makeUp) const;
    void drawLine(const Tav3dPoint& from, const Tav3dPoint& to, const TavMakeUp* makeUp) const;
    void drawPolygon(const Tav3dPoint& a, const Tav3dPoint& b, const Tav3dPoint& c,
                     const Tav3dPoint& d, const TavMakeUp* makeUp, int fill) const;
    void drawMarkers(const TavMakeUp* makeUp, unsigned count, const Tav3dPoint* points,
                     int hollow) const;

    // The make-up the theater's focus actor is outlined with (a box in its
    // colour); the scene holds a reference on the one it is given.
    TavMakeUp* focusMakeUp() const;
    void focusMakeUp(TavMakeUp* makeUp);

    // Drawing.
    virtual void show() {}
    virtual void hide() {}
    // Draws the scene again now.
    virtual void refresh();
    // Draws the theater into the scene's window; 0 when the scene cannot
    // draw (no window or no rendering context).
    virtual int render() { return 0; }
    unsigned long drawCount() const { return draws_; }

protected:
    friend class TavTheater;
    void setTheater(TavTheater* theater) { theater_ = theater; }
    // Takes copies of the other's cameras and lights, its colours, its
    // environment and its drawing switches in place of its own.
    void copySettings(const TavScene& other);
    void setSize(int width, int height);
    void updateMatrices() const;

    TavDirector* director_;
    TavTheater* theater_ = nullptr;
    std::vector<TavCamera*> cameras_;
    unsigned camera_ = 0;
    // The camera current last of those that files keep.
    unsigned savedCamera_ = 0;
    std::vector<TavLight*> lights_;
    TavColor* background_ = nullptr;
    const TavEnvironment* environment_ = nullptr;
    TavColor* foreground_ = nullptr;
    TavMakeUp* focusMakeUp_ = nullptr;
    int width_ = 1, height_ = 1;
    bool lighting_ = false;
    bool texturing_ = false;
    bool dither_ = true;
    bool zBuffer_ = true;
    bool doubleBuffer_ = true;
    TavTransparencyType transparency_ = TavTransparencyOff;
    bool meterOn_ = false;
    double meterStart_ = 0, meterRate_ = 0;
    unsigned long meterDraws_ = 0;
    float detailLevel_ = 0;
    mutable const TavMakeUp* overriding_ = nullptr;
    unsigned long draws_ = 0;
    TavActor* pickedActor_ = nullptr;
    unsigned long pickedFace_ = 0;
    Tav3dPoint pickedPoint_;
    mutable Tav3dMatrix view_, current_matrix_, invariant_;
};

#endif
