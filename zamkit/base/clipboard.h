// The text clipboard shared by the display's clipboard operations and the
// event decoder, which serves the X selection protocol: the text, its
// length, and the flag the decoder sets when a requested selection arrived.
#ifndef ZAMKIT_BASE_CLIPBOARD_H
#define ZAMKIT_BASE_CLIPBOARD_H

#include <string>

extern std::string _zamkit_clipboard;
extern int _zamkit_clipboard_length;
extern int _zamkit_clipboard_notified;

#endif
