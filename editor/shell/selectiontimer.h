// EdtSelectionTimer: the editor's selection poller.  The buffers do not
// tell the editor when the selection changes; this timer looks at the
// current buffer's first selected actor at each run and hands a change to
// the editor, then arms itself again.
#ifndef EDITOR_SHELL_SELECTIONTIMER_H
#define EDITOR_SHELL_SELECTIONTIMER_H

#include <tav/director.h>

class EdtEditor;

class EdtSelectionTimer : public TavTimer
{
public:
    EdtSelectionTimer(TavDirector* director, int seconds, int milliseconds, EdtEditor* editor)
        : TavTimer(director, seconds, milliseconds), editor(editor)
    {
    }
    // One polling step.
    void activate() override;

    EdtEditor* editor;
};

#endif
