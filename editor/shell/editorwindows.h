// The small window routines that every window of the editor uses: the
// question box over a window, the placing of a window at the pointer, and
// the making of a tool window that stays above the main window.
#ifndef EDITOR_SHELL_EDITORWINDOWS_H
#define EDITOR_SHELL_EDITORWINDOWS_H

class EdtEditor;
class TavStage;

// A question box with the text above the window, answered modally; 1 for
// "apply".
int ShowEditorQuestion(TavStage* window, const char* text);

// Shows the window centred on the pointer, moved inside the screen.
void _Edt_Show(TavStage* window);

// A window of the editor's director, titled, above the main window, on a
// light grey background; the window manager's close only hides it.
TavStage* EdtMakeWindow(EdtEditor* editor, const char* title, int width, int height);

#endif
