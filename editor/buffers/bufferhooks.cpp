/*
 * Both contents callbacks end in the same editor call, whichever view changed.
 */
#include "editor/buffers/bufferhooks.h"

#include "editor/shell/editor.h"

void EdtBuffer3dHook::contents()
{
    editor_->updateInfo();
}

void EdtBuffer2dHook::contents()
{
    editor_->updateInfo();
}
