// The camera-volume inspectors of a 3D buffer.  At most one of the two is
// on screen after the projection menu: showing one hides the other and its
// "more" window.  Each is made and connected to the buffer's scene once,
// then kept (hidden or shown) until the buffer goes; the inspector does
// the making, connecting and showing, the buffer only keeps the pair and
// hands it the volume of its walls while they are shown, so that the
// inspector's view takes them in.
#include "editor/buffers/buffer.h"

#include "editor/buffers/wallshook.h"
#include "editor/inspectors/pyramidinspector.h"
#include "editor/shell/editor.h"

#include <tav/walls.h>

namespace {

// The walls' box in world coordinates while the buffer shows them, kept in
// box; null otherwise.
const Tav3dBox* shownWalls(const EdtBuffer& buffer, Tav3dBox& box)
{
    if (!buffer.wallsShown || !buffer.wallsHook || !buffer.wallsHook->walls())
        return nullptr;
    box = buffer.wallsHook->walls()->bbox3d(1);
    return &box;
}

} // namespace

void EdtBuffer::showPerspective(unsigned long)
{
    Tav3dBox walls;
    if (scene)
        perspectiveInspector =
            EdtPyramidInspector::showFor(scene, editor->stage, perspectiveInspector,
                                         orthographicInspector, 1, shownWalls(*this, walls));
}

void EdtBuffer::showOrthographic(unsigned long)
{
    Tav3dBox walls;
    if (scene)
        orthographicInspector =
            EdtPyramidInspector::showFor(scene, editor->stage, orthographicInspector,
                                         perspectiveInspector, 0, shownWalls(*this, walls));
}

void EdtBuffer::showPyramidInspector(unsigned long on)
{
    for (EdtPyramidInspector* inspector : {perspectiveInspector, orthographicInspector}) {
        if (!inspector)
            continue;
        if (on)
            inspector->show();
        else
            inspector->hide();
        if (inspector->moreStage())
            inspector->moreStage()->hide();
    }
}
