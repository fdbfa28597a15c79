// The pointer and keyboard grab of the X server that views make, private
// to the views.
#ifndef ZAMKIT_RENDER_VIEWGRAB_H
#define ZAMKIT_RENDER_VIEWGRAB_H

class ZamAbstractView;
class ZamCursor;

// Grabs pointer and keyboard for the view's window, with the cursor (else
// the view's own, else the display's default), once the window is
// viewable; events are dispatched meanwhile.  1 on success; no grab is
// left half made, and none is made once the window is gone.  When the
// resource "disableGrab" (read once a process) begins with "true" in any
// case, no X grab is made and the answer is 1.
int ZamGrabView(ZamAbstractView* view, ZamCursor* cursor);

#endif
