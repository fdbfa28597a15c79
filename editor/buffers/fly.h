// Flying along a spline path of a 3D buffer: EdtMobile travels along the
// path showing the path's frame as three short dashed lines (sight blue,
// side yellow, up red) and carries the camera the scene looks through in
// observer mode; EdtFlyTimer moves it every 25 ms, a hundredth of the path
// at a time; EdtFlyHook stops the fly when its path or its mobile leaves
// the theater, however it goes.
#ifndef EDITOR_BUFFERS_FLY_H
#define EDITOR_BUFFERS_FLY_H

#include <tav/actor.h>
#include <tav/director.h>

class EdtBuffer;
class Tav3dLine;
class Tav3dSplinePath;
class TavCamera;

class EdtMobile : public Tav3dActor
{
public:
    // Starts at the path's point 0; the camera is the scene's, never
    // deleted.  The mobile can be neither picked nor saved.
    EdtMobile(Tav3dSplinePath* path, TavCamera* camera);
    ~EdtMobile() override;
    EdtMobile(const EdtMobile&) = delete;
    EdtMobile& operator=(const EdtMobile&) = delete;

    // Places the mobile, its lines and, in observer mode, the camera at
    // the path's point t, in one drawing batch.
    void moveTo(float t);
    // Changes the path and starts it again from 0, moving nothing yet.
    void setPath(Tav3dSplinePath* path);
    Tav3dSplinePath* getPath() const { return path_; }
    float parameter() const { return parameter_; }
    // Looks through the camera from the mobile along the sight vector.
    void updateCamera();

    void draw3d(const TavScene* scene) const override;
    Tav3dBox bbox3d(int placed) const override;

    // Non-zero while the scene looks through the mobile's camera.
    int observer = 0;
    TavCamera* camera() const { return camera_; }
    const Tav3dPoint& position() const { return position_; }
    const Tav3dPoint& up() const { return up_; }
    const Tav3dPoint& sight() const { return sight_; }
    const Tav3dPoint& side() const { return side_; }

private:
    Tav3dSplinePath* path_;
    float parameter_ = 0;
    Tav3dLine* sightLine_;
    Tav3dLine* sideLine_;
    Tav3dLine* upLine_;
    Tav3dPoint position_, up_, sight_, side_;
    TavCamera* camera_;
};

class EdtFlyTimer : public TavTimer
{
public:
    explicit EdtFlyTimer(EdtMobile* mobile);
    // One tick: the next hundredth of the path, back to 0 at the end.
    void activate() override;

    // The parameter of the next position; kept while the fly is off, so
    // that a fly started again goes on from there.
    float parameter = 0;
    float step = 0.01f;
    // Null while the fly is off.
    EdtMobile* mobile;
};

class EdtFlyHook : public TavTheaterHook
{
public:
    explicit EdtFlyHook(EdtBuffer* buffer) : buffer_(buffer) {}
    void actorRemoved(const TavActor* actor) override;
    // The buffer deletes it.
    int deletedByTheater() const override { return 0; }

private:
    EdtBuffer* buffer_;
};

#endif
