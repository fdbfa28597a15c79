// The small window routines that every window of the editor uses: the
// question box over a window, the placing of a window at the pointer, and
// the editor's icon.
#ifndef EDITOR_SHELL_EDITORWINDOWS_H
#define EDITOR_SHELL_EDITORWINDOWS_H

class TavStage;
class TavView;

// A question box with the text above the window, answered modally; 1 for
// "apply".
int ShowEditorQuestion(TavStage* window, const char* text);

// Shows the window centred on the pointer, moved inside the screen.
void _Edt_Show(TavStage* window);

// Gives the window the editor's icon, "appicon.xpm" with the mask
// "appicon.xbm"; a window keeps its own when the picture is missing.
void EdtGiveIcon(TavView* window);

#endif
