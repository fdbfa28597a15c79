// The camera-volume inspectors of a 3D buffer.  At most one of the two is
// on screen after the projection menu: showing one hides the other and its
// "more" window.  Each is made and connected to the buffer's scene once,
// then kept (hidden or shown) until the buffer goes; the inspector does
// the making, connecting and showing, the buffer only keeps the pair.
#include "editor/buffers/buffer.h"

#include "editor/inspectors/pyramidinspector.h"
#include "editor/shell/editor.h"

void EdtBuffer::showPerspective(unsigned long)
{
    if (scene)
        perspectiveInspector = EdtPyramidInspector::showFor(
            scene, editor->stage, perspectiveInspector, orthographicInspector, 1, nullptr);
}

void EdtBuffer::showOrthographic(unsigned long)
{
    if (scene)
        orthographicInspector = EdtPyramidInspector::showFor(
            scene, editor->stage, orthographicInspector, perspectiveInspector, 0, nullptr);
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
