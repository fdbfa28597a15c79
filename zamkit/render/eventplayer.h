// Recording of the input that reaches the views.  The event loop asks
// whether a recorder is set before it hands one an event; no recorder
// exists yet, so nothing is recorded.
#ifndef ZAMKIT_RENDER_EVENTPLAYER_H
#define ZAMKIT_RENDER_EVENTPLAYER_H

class ZamView;
struct ZamEvent;

// 1 when a recorder is set.
int ZamRecordingEvents();
// Hands the event of the view to the recorder, when one is set.
void ZamAddEventRecord(ZamView* view, ZamEvent& event);

#endif
