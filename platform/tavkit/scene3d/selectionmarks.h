// The marks of a theater's selected actors in one of its scenes: a handle
// at each corner of an actor's placed box, in the window's pixels, over
// everything drawn before it; and, drawn the same way, the line that a
// producer shows while the pointer draws one.  A mark costs the eight corners of a box,
// however many faces the actor has, so that a selected relief of a
// million faces draws as fast as an unselected one.
#ifndef TAVKIT_SELECTIONMARKS_H
#define TAVKIT_SELECTIONMARKS_H

#include <tav/actor.h>
#include <tav/types.h>

#include <vector>

class TavScene;

namespace tavkit {

// Marks the boxes, placed in the world or, for invariant actors, in the
// frame fixed to the view; the handles take the scene's foreground colour
// and their edges its background, so that they stand out against what the
// scene shows.  Corners nearer than the camera's near side or beyond its
// far side get no handle.  Leaves the rendering state as it found it.
void drawSelectionMarks(const TavScene& scene, const std::vector<Tav3dBox>& boxes,
                        bool invariant, const TavSelectionMarks& marks);
// A line one pixel wide between two pixels of the window, in the scene's
// foreground colour, over everything drawn before it.
void drawPixelLine(const TavScene& scene, const Tav2dPoint& from, const Tav2dPoint& to);

} // namespace tavkit

#endif
