// The fit is measured once per drawing of a label, from where its origin
// and two corners of a capital-high square land in the window.  The
// square must map to an upright square of pixels, to a hundredth: text
// turned even a little, or foreshortened, would otherwise jump as it moves.
#include "scene3d/pixelfit.h"

#include "core/strokeraster.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace tavkit {

PixelFit::PixelFit(const Tav3dPoint& origin, const Tav3dVector& base, const Tav3dVector& up,
                   float height)
    : origin_(origin), base_(base), up_(up)
{
    glGetFloatv(GL_MODELVIEW_MATRIX, model_);
    glGetFloatv(GL_PROJECTION_MATRIX, projection_);
    glGetIntegerv(GL_VIEWPORT, viewport_);
    float ox, oy, ax, ay, ux, uy, cx, cy;
    if (!(height > 0) || !project(place(0, 0), ox, oy) || !project(place(height, 0), ax, ay) ||
        !project(place(0, height), ux, uy) || !project(place(height, height), cx, cy))
        return;
    ax -= ox, ay -= oy, ux -= ox, uy -= oy, cx -= ox, cy -= oy;
    const float slack = 0.01f;
    bool upright = ax > 0 && uy > 0 && std::abs(ay) <= slack * ax && std::abs(ux) <= slack * uy;
    bool flat = std::abs(cx - ax - ux) <= slack * ax && std::abs(cy - ay - uy) <= slack * uy;
    if (!upright || !flat)
        return;
    scale_ = std::max(1.0f, std::round(uy)) / uy;
    pixelsAlong_ = ax / height;
    pixelsUp_ = uy / height;
    originX_ = ox, originY_ = oy;
}

void PixelFit::snap(float& along, float& up) const
{
    float x, y;
    if (pixelsUp_ <= 0 || !project(place(along, up), x, y))
        return;
    along += (std::floor(x) + 0.5f - x) / pixelsAlong_;
    up += (std::floor(y) + 0.5f - y) / pixelsUp_;
}

void PixelFit::fitGlyph(const Point& origin, std::vector<std::vector<Point>>& strokes)
{
    if (pixelsUp_ <= 0)
        return;
    // Upright and flat, the label maps onto the window as a scaling does.
    auto toWindow = [this](Point& p) {
        p.along = originX_ + p.along * pixelsAlong_;
        p.up = originY_ + p.up * pixelsUp_;
    };
    Point at = origin;
    toWindow(at);
    float left = 0, right = 0;
    bool any = false;
    for (auto& stroke : strokes)
        for (Point& p : stroke) {
            toWindow(p);
            left = any ? std::min(left, p.along) : p.along;
            right = any ? std::max(right, p.along) : p.along;
            any = true;
        }
    if (!any)
        return;
    auto centre = [](float v) { return std::floor(v) + 0.5f; };
    float fromColumn = centre(left), toColumn = centre(right);
    // Only a glyph that follows the one before on its row keeps its
    // distance from it.
    bool follows = fittedOne_ && at.along > last_.along && centre(at.up) == centre(last_.up);
    if (follows && fromColumn < lastRightColumn_ + 2) {
        float shift = lastRightColumn_ + 2 - fromColumn;
        fromColumn += shift, toColumn += shift;
    }
    float stretch = right > left ? (toColumn - fromColumn) / (right - left) : 0;
    for (auto& stroke : strokes)
        for (Point& p : stroke) {
            float x = centre(fromColumn + (p.along - left) * stretch), y = centre(p.up);
            p.along = (x - originX_) / pixelsAlong_;
            p.up = (y - originY_) / pixelsUp_;
        }
    fittedOne_ = true;
    last_ = at;
    lastRightColumn_ = toColumn;
}

std::vector<PixelFit::Point> PixelFit::pixels(const std::vector<std::vector<Point>>& strokes,
                                              int designedCounters) const
{
    std::vector<Point> centres;
    if (pixelsUp_ <= 0)
        return centres;
    std::vector<std::vector<StrokeRaster::Point>> inWindow;
    for (const auto& stroke : strokes) {
        inWindow.emplace_back();
        for (const Point& p : stroke)
            inWindow.back().push_back(
                {originX_ + p.along * pixelsAlong_, originY_ + p.up * pixelsUp_});
    }
    StrokeRaster raster(inWindow);
    if (!raster.fits())
        return centres;
    // Rounding to the grid brings two points at most a pixel nearer, and
    // the pixels of a stroke lie up to half a pixel off it.
    if (designedCounters >= 0)
        raster.openCounters(designedCounters, 2);
    for (const StrokeRaster::Point& c : raster.pixels())
        centres.push_back({(c.x - originX_) / pixelsAlong_, (c.y - originY_) / pixelsUp_});
    return centres;
}

Tav3dPoint PixelFit::place(float along, float up) const
{
    return Tav3dPoint(origin_.x + along * base_.x + up * up_.x,
                      origin_.y + along * base_.y + up * up_.y,
                      origin_.z + along * base_.z + up * up_.z);
}

bool PixelFit::project(const Tav3dPoint& p, float& x, float& y) const
{
    // GL keeps its matrices column after column.
    float eye[4], clip[4];
    for (int r = 0; r < 4; r++)
        eye[r] = model_[r] * p.x + model_[4 + r] * p.y + model_[8 + r] * p.z + model_[12 + r];
    for (int r = 0; r < 4; r++)
        clip[r] = projection_[r] * eye[0] + projection_[4 + r] * eye[1] +
                  projection_[8 + r] * eye[2] + projection_[12 + r] * eye[3];
    if (!(clip[3] > 0))
        return false;
    x = float(viewport_[0]) + (clip[0] / clip[3] + 1) * float(viewport_[2]) / 2;
    y = float(viewport_[1]) + (clip[1] / clip[3] + 1) * float(viewport_[3]) / 2;
    return true;
}

} // namespace tavkit
