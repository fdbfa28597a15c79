// Dragging the handles of an actor.  An actor offers handles through
// TavActor's dragger members: the points (userDraggerVertex3d), their
// markers (userDraggerDraw3d) and, for a pointer position, the dragger of
// the handle under it (userDragger3d).  A dragger follows the pointer: a
// free point keeps its depth on the screen, a line handle stays on its
// line.  The roles that drag handles are in select.h.
#ifndef TAV_DRAGGER_H
#define TAV_DRAGGER_H

#include <tav/actor.h>

// The drag of one handle: where it started and how it may move.
class Tav3dDragger
{
public:
    enum Kind { LineKind = 0x200, PointKind = 0x400 };

    // A drag of the handle of that index from the world point, whose depth
    // on the window (after toWindow, the world-to-window matrix; null for
    // none) is given.  The other matrix is only kept for the role.
    void start(const Tav3dMatrix* toWindow, const Tav3dMatrix* other, int kind, long index,
               const Tav3dPoint& point, float depth);
    // For a line handle: the line from the handle to its partner, in the
    // world and on the window, and the box the two span.
    void setLine(const Tav3dPoint& from, const Tav3dPoint& to, const Tav3dPoint& windowFrom,
                 const Tav3dPoint& windowTo, const Tav3dBox& span);

    int kind() const { return kind_; }
    long index() const { return index_; }
    const Tav3dPoint& point() const { return point_; }
    float depth() const { return depth_; }
    const Tav3dMatrix* toWindow() const { return hasToWindow_ ? &toWindow_ : nullptr; }
    const Tav3dMatrix* other() const { return hasOther_ ? &other_ : nullptr; }
    const Tav3dPoint& lineFrom() const { return from_; }
    const Tav3dPoint& lineTo() const { return to_; }
    const Tav3dPoint& windowFrom() const { return windowFrom_; }
    const Tav3dPoint& windowTo() const { return windowTo_; }
    const Tav3dBox& span() const { return span_; }

    // The world point the handle reaches with the pointer at the window
    // position: at the handle's depth under the pointer, or the point of
    // the line nearest to the pointer's ray.  The start point when the
    // matrix cannot be inverted.
    Tav3dPoint dragTo(const Tav2dPoint& pointer) const;

private:
    int kind_ = PointKind;
    long index_ = -1;
    Tav3dPoint point_;
    float depth_ = 0;
    Tav3dMatrix toWindow_, other_;
    bool hasToWindow_ = false, hasOther_ = false;
    Tav3dPoint from_, to_, windowFrom_, windowTo_;
    Tav3dBox span_;
};

#endif
