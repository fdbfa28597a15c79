// The selection side of event decoding: answers other clients' requests for
// the clipboard text, takes in the reply to our own request, and tells the
// owning view when another client took the selection.
#ifndef ZAMKIT_RENDER_SELECTION_H
#define ZAMKIT_RENDER_SELECTION_H

#include <X11/Xlib.h>

class ZamDisplay;

// Serves a SelectionNotify, SelectionRequest or SelectionClear event; 1
// when the event was one of them.
int ZamDecodeSelectionEvent(const ZamDisplay* display, XEvent* event);

#endif
