// Key codes of key events, private to the event decoder.
#ifndef ZAMKIT_RENDER_KEYCODES_H
#define ZAMKIT_RENDER_KEYCODES_H

#include <X11/Xlib.h>

// The toolkit's code of the key: the typed character, the keysym of a
// control key that has one of its own, or the code of a named key.  Takes
// Shift and Control out of the modifiers when the character carries them.
unsigned short ZamKeyCode(XKeyEvent* key, unsigned short& modifiers);

#endif
