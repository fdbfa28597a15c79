// EdtCameraVolume: the view volume of one camera as the camera-volume
// inspector shows and edits it, without any window: where the eye stands
// and what it looks at, the eye frame built from them, and the window of
// the volume (on the near plane of a perspective volume, on every plane of
// an orthographic one) with its near and far distances.  It computes the
// volume's corners and handles, and the camera a drag of a handle asks
// for; it refuses what no camera can show, leaving itself unchanged.
//
// Eye coordinates: the eye at the origin looking along -z, x to the right
// and y up; "top" is the larger y, "left" the smaller x.
#ifndef EDT_CAMERAVOLUME_H
#define EDT_CAMERAVOLUME_H

#include <tav/types.h>

class EdtCameraVolume
{
public:
    // The eight corners of computePyramid, in this order.
    enum Corner {
        FarTopLeft, FarTopRight, FarBottomLeft, FarBottomRight,
        NearTopLeft, NearTopRight, NearBottomLeft, NearBottomRight
    };
    // The handles of the volume, by index.
    enum Handle {
        EyeHandle, CenterHandle,
        NearTopLeftHandle, NearTopRightHandle, NearBottomLeftHandle, NearBottomRightHandle,
        NearTopHandle, NearBottomHandle, NearLeftHandle, NearRightHandle,
        NearCenterHandle, FarCenterHandle,
        HandleCount
    };

    // The camera values a drag asks for; lookAt tells which of the two
    // groups changed.
    struct Camera
    {
        Tav3dPoint eye, center;
        Tav3dRect window;
        float nearDistance = 0, farDistance = 0;
        int lookAt = 0;
    };

    // Placement.  0, leaving the volume as it was, for an eye on the point
    // looked at.  Straight above or below it the frame takes no turn about
    // the vertical.
    int lookAt(const Tav3dPoint& eye, const Tav3dPoint& center, const Tav3dVector& up);
    const Tav3dPoint& eye() const { return eye_; }
    const Tav3dPoint& center() const { return center_; }
    const Tav3dVector& up() const { return up_; }
    const Tav3dMatrix& eyeToWorld() const { return eyeToWorld_; }
    const Tav3dMatrix& worldToEye() const { return worldToEye_; }

    // Projection.  A perspective volume needs a near distance above 0, a
    // far one beyond it and a window of some width and height; an
    // orthographic one a window of some size and distinct near and far.
    static int isShowable(int perspective, const Tav3dRect& window, float nearDistance,
                          float farDistance);
    // The symmetric window of an opening angle in degrees on the near
    // plane.
    static Tav3dRect angleWindow(double fovy, float aspect, float nearDistance);
    // 0, leaving the volume as it was, when it is not showable.
    int setProjection(int perspective, const Tav3dRect& window, float nearDistance,
                      float farDistance);
    int isPerspective() const { return perspective_; }
    const Tav3dRect& window() const { return window_; }
    float nearDistance() const { return near_; }
    float farDistance() const { return far_; }
    // The opening angle in degrees that the window's top edge gives, and
    // the window's width to height ratio (0 for a flat window).
    float fovy() const;
    float aspect() const;

    // Corners in eye coordinates, or in the world when toWorld is set.  0,
    // leaving them untouched, for a perspective volume at distance 0.
    int computePyramid(int toWorld, Tav3dPoint corners[8]) const;
    // The eye in the world.
    Tav3dPoint apex() const;
    // The twelve handles in the world, or 0 when there are no corners.
    int handles(Tav3dPoint points[HandleCount]) const;
    // The handle at the other end of a handle's line of drag.
    static int partner(int handle);

    // The camera that dragging a handle to the world point asks for, or 0
    // when the handle cannot move there.
    int resolveDrag(long handle, const Tav3dPoint& point, Camera& camera) const;

private:
    int perspective_ = 0;
    Tav3dRect window_;
    float near_ = 0, far_ = 0;
    Tav3dPoint eye_, center_;
    Tav3dVector up_;
    Tav3dMatrix eyeToWorld_, worldToEye_;
};

#endif
