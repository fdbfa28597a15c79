// One step of the selection poller.  It compares pointers only, so a
// selected actor that was deleted meanwhile is never read here.
#include "editor/shell/selectiontimer.h"

#include "editor/buffers/buffer.h"
#include "editor/buffers/wallshook.h"
#include "editor/shell/editor.h"

#include <tav/stage.h>
#include <tav/theater.h>

void EdtSelectionTimer::activate()
{
    EdtBuffer* buffer = editor->current;
    if (!buffer) {
        if (editor->selection)
            editor->currentSelection(nullptr);
    } else if (TavStage* stage = buffer->stage()) {
        TavActor* first = stage->selection(0);
        if (first != editor->selection)
            editor->currentSelection(first);
    } else if (buffer->theater) {
        TavActor* first = buffer->theater->selection(0);
        if (first != editor->selection) {
            editor->currentSelection(first);
            if (buffer->wallsHook)
                buffer->wallsHook->shadow(first);
        }
    }
    run(0, delay());
}
