// A scene's camera: where the eye is, what it looks at, and the window it
// frames.  For a perspective camera the window lies in the plane through
// the point looked at, across the line of sight, and the view covers it
// enlarged by the scale (the third setting); an orthographic camera frames
// the window, in eye coordinates, from near to far.  The view always holds
// the whole window: the side that the window's shape leaves free is
// widened to the scene's.
#ifndef TAV_CAMERA_H
#define TAV_CAMERA_H

#include <tav/types.h>

class TavIStream;
class TavOStream;
class TavScene;
class TavTheater;

class TavCamera
{
public:
    TavCamera();

    // Look-at: the eye, the point looked at, and the up direction.
    void setView(const Tav3dPoint& eye, const Tav3dPoint& at, const Tav3dVector& up);
    // A perspective window; a near plane of 0 or less is moved just in
    // front of the eye.
    void setWindow(float x, float y, float width, float height, float nearPlane,
                   float farPlane);
    void setScale(float scale) { scale_ = scale > 0 ? scale : 1; }
    void setOrthographic(float x, float y, float width, float height, float nearPlane,
                         float farPlane);
    // A perspective of the vertical angle (degrees) and width-to-height
    // ratio, kept whatever the distance to the point looked at; a window
    // set afterwards replaces it.
    void perspective(double angle, double aspect, double nearPlane, double farPlane);
    double perspectiveAngle() const { return angle_; }
    double perspectiveAspect() const { return aspect_; }
    // A perspective whose window lies on the near plane, kept whatever the
    // distance to the point looked at; a near plane of 0 or less is moved
    // just in front of the eye.
    void perspective(const Tav3dRect& window, float nearPlane, float farPlane);
    // The window of a perspective on the near plane, however it was set.
    Tav3dRect nearWindow() const;
    // 1 while the window given lies on the near plane.
    int hasNearWindow() const { return nearWindow_; }

    // Polar placement about the point looked at: the eye at the distance,
    // turned by the azimuth about the vertical (0 in front, along +z) and
    // raised by the incidence, the view then turned by the twist about
    // the line of sight; angles in degrees.
    void polar(float distance, float azimuth, float incidence, float twist);

    // The transformation from the world to the eye, as the view uses it;
    // setting one places the eye, the line of sight and the up direction
    // it implies, keeping the distance to the point looked at.
    Tav3dMatrix transformation() const { return viewMatrix(); }
    void setTransformation(const Tav3dMatrix& worldToEye);

    // The ray through the pixel (x, y) of the scene the camera belongs to,
    // from the near plane, as a world point and a unit direction; 0 when
    // the camera has no scene or its matrices cannot be inverted.
    int spawnRay(float x, float y, Tav3dPoint& origin, Tav3dVector& direction, int) const;

    // Frames the theater's contents (TavTheater::isContents): sets the
    // window (enlarged by the factor) and far plane that hold them all,
    // centred, with a border of a tenth of the window on each side.  The
    // line of sight and the point looked at stay; the eye steps back along
    // the line of sight only when some actor lies nearer than the near
    // plane or behind the eye.  With nothing to frame the camera is
    // unchanged.  1 when the camera was fitted.
    int fit(const TavTheater* theater, float factor);
    // The same for the theater of the scene the camera belongs to, which it
    // draws again.
    int fit(float factor);
    // Moves the far plane back, where it must, until the whole box (in
    // world coordinates) lies in front of it: a theater's hook may draw
    // beyond its actors.  The scene draws again when the plane moved.
    void keepInDepth(const Tav3dBox& box);

    // Turns the eye around the point looked at, about an axis through it.
    void orbit(const Tav3dVector& axis, double degrees);

    // Moving the view; each draws the camera's scene again.  Zoom widens
    // the view by the factor about its centre (below 1 it comes closer):
    // the window, or a perspective's angle.
    void zoom(float factor);
    // Moves the eye and the point looked at together, by offsets along
    // the camera's side, up and backward directions, in world units.
    void translate(const float& side, const float& up, const float& back);
    // The view last set by the program (setView, perspective, a window),
    // before any zoom, move or turn.
    void reset();
    // Looks at the point looked at from a side of the world: 1 left (from
    // -x), 2 right, 4 top (from +y), 8 bottom, 128 front (from +z), 256
    // back; the distance to it is scaled by the factor.  Other sides are
    // ignored.
    void lookAt(unsigned long side, float factor);

    const Tav3dPoint& eye() const { return eye_; }
    const Tav3dPoint& at() const { return at_; }
    const Tav3dVector& up() const { return up_; }
    float x() const { return x_; }
    float y() const { return y_; }
    float width() const { return width_; }
    float height() const { return height_; }
    float nearPlane() const { return near_; }
    float farPlane() const { return far_; }
    float scale() const { return scale_; }
    int isOrthographic() const { return orthographic_; }

    // Whether the window keeps its shape in a view port of another shape,
    // widened to fill it (the default), or is stretched to the port; the
    // camera's scene draws again.
    void keepRatio(int on);
    int keepsRatio() const { return keepRatio_; }

    // Scene files: the view, the window, the planes, the scale, the angle
    // and the projection.  read answers 0, the stream failing, on a bad
    // record, and changes nothing then.
    void write(TavOStream& out) const;
    int read(TavIStream& in);
    // Takes every setting of the other camera, keeping its own scene.
    void setAs(const TavCamera& other);
    // A camera kept out of files, one that the program moves for ends of
    // its own, is left out when its scene is saved.
    void setPersistent(int on) { persistent_ = on != 0; }
    int isPersistent() const { return persistent_; }

    // World to eye.
    Tav3dMatrix viewMatrix() const;
    // Eye to clip coordinates for a window of that many pixels.
    Tav3dMatrix projection(int pixelsWide, int pixelsHigh) const;
    // Increases with every change, so that scenes know when to redraw.
    unsigned long version() const { return version_; }

private:
    friend class TavScene;
    // Records the view as the one reset gives back.
    void keepHome();
    void redraw() const;

    const TavScene* scene_ = nullptr;
    Tav3dPoint eye_{0, 0, 5};
    Tav3dPoint at_;
    Tav3dVector up_{0, 1, 0};
    float x_ = -1, y_ = -1, width_ = 2, height_ = 2;
    float near_ = 0.1f, far_ = 100;
    float scale_ = 1;
    double angle_ = 0, aspect_ = 1;
    int orthographic_ = 0;
    int keepRatio_ = 1;
    int persistent_ = 1;
    // Set while the window lies on the near plane.
    int nearWindow_ = 0;
    unsigned long version_ = 0;
    struct Home
    {
        Tav3dPoint eye{0, 0, 5}, at;
        Tav3dVector up{0, 1, 0};
        float x = -1, y = -1, width = 2, height = 2, scale = 1;
        double angle = 0;
    } home_;
};

#endif
