// The buffer's sets of shortcuts.  The editing set (selection, clipboard,
// layers) stays on a view for the buffer's life; the view set (zoom, pan,
// turns) comes and goes with the buffer menu's Accelerators item, which
// takes every accelerator away and puts the editing set back.  Each set is
// added in one go, so a view holds at most one of each.
#include "editor/buffers/accelerators.h"
#include "editor/buffers/buffer.h"

#include <tav/select.h>
#include <tav/stage.h>
#include <tav/theater.h>

namespace {

// Control characters of the Ctrl+letter keys.
constexpr unsigned short control(char letter)
{
    return static_cast<unsigned short>(letter - 'A' + 1);
}

const unsigned short deleteKey = 127;
const unsigned short rightButton = 4;
const float panDivisor = 8.0f;

template <class View>
void addEditing(View* view, EdtBuffer* buffer)
{
    view->add(new EdtSelectAccelerator(control('A'), 1));
    view->add(new EdtSelectAccelerator(control('B'), 0));
    view->add(new EdtDeleteAccelerator(deleteKey, buffer));
    view->add(new EdtDuplicateAccelerator(control('D'), buffer));
    view->add(new EdtCutAccelerator(control('X'), buffer));
    view->add(new EdtCopyAccelerator(control('C'), buffer));
    view->add(new EdtPasteAccelerator(control('V'), buffer));
    view->add(new EdtPushPopAccelerator(control('M'), buffer, 1));
    view->add(new EdtPushPopAccelerator(control('N'), buffer, 0));
}

template <class View>
void addPanning(View* view, EdtBuffer* buffer)
{
    for (unsigned long direction : {EdtLeft, EdtTop, EdtRight, EdtBottom})
        view->add(new EdtTranslateAccelerator(direction, panDivisor, buffer));
}

} // namespace

void EdtBuffer::installDefaultAccelerators(TavStage* stage)
{
    addEditing(stage, this);
}

// The meter's key belongs to the editing set, so that switching the view
// set off and on again does not lose it.
void EdtBuffer::installDefaultAccelerators(TavTheater* theater)
{
    addEditing(theater, this);
    theater->add(new EdtTrackBallProducerAccelerator(new TavTrackBallProducer(nullptr, nullptr),
                                                     rightButton));
    theater->add(new MyAccelerator);
}

void EdtBuffer::installAccelerators(TavStage* stage)
{
    stage->add(new EdtZoomAccelerator(control('Z'), 2.0f, this));
    stage->add(new EdtZoomAccelerator(control('U'), 0.5f, this));
    addPanning(stage, this);
    stage->add(new EdtIdentityAccelerator(control('O'), this));
    stage->add(new EdtFitTransformerAccelerator(control('F'), this));
    stage->add(new EdtRotateAccelerator(control('R')));
}

void EdtBuffer::installAccelerators(TavTheater* theater)
{
    theater->add(new EdtUseDoubleBufferingAccelerator(control('L')));
    theater->add(new EdtZoomAccelerator(control('Z'), 0.9f, this));
    theater->add(new EdtZoomAccelerator(control('U'), 1.1f, this));
    addPanning(theater, this);
    theater->add(new EdtIdentityAccelerator(control('O'), this));
    theater->add(new EdtFitTransformerAccelerator(control('F'), this));
    for (unsigned long side : {EdtFront, EdtBack, EdtTop, EdtBottom, EdtLeft, EdtRight})
        theater->add(new EdtLooakAtAccelerator(this, side));
    theater->add(new EdtTrackBallAccelerator(control('T')));
}

void EdtBuffer::switchAccelerators(unsigned long on)
{
    on = on ? 1 : 0;
    if (on == viewAccelerators)
        return;
    viewAccelerators = on;
    if (theater) {
        theater->removeAccelerators(1);
        installDefaultAccelerators(theater);
        if (on)
            installAccelerators(theater);
    } else if (TavStage* own = stage()) {
        own->removeAccelerators(1);
        installDefaultAccelerators(own);
        if (on)
            installAccelerators(own);
    }
}
