// The palettes' common window: the class of the actor whose make-up it
// shows.
#include "editor/inspectors/palettetool.h"

#include "editor/shell/editor.h"
#include "editor/shell/editorwindows.h"

#include <tav/actor2d.h>

#include <cstring>

EdtPaletteTool::EdtPaletteTool(EdtEditor* editor, const char* title)
    : window(EdtMakeWindow(editor, title, 260, 60)),
      actorLabel_(new TavReliefLabel(editor->director(), Tav2dRect(10, 10, 240, 24), "", 0))
{
    actorLabel_->setName("actor");
    window->append(actorLabel_, 0);
}

EdtPaletteTool::~EdtPaletteTool()
{
    delete window;
}

// The label's text is set only when the class name differs, so selecting another actor of the same
// class leaves the label alone. A null actor is stored like the others and empties the label
// through the empty name.
void EdtPaletteTool::show(TavActor* shown)
{
    actor = shown;
    const char* name = shown ? shown->className() : "";
    if (std::strcmp(actorLabel_->getText(), name) != 0)
        actorLabel_->setText(name);
}
