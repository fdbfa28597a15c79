// The panel descriptions of the standard dialogs and the file selectors,
// compiled into the toolkit so that they work without any data file.
#ifndef ZAMKIT_PANELS_DIALOGPANELS_H
#define ZAMKIT_PANELS_DIALOGPANELS_H

namespace ZamDialogPanels {

// A prompt with a list and a text field: the list proposes, the field
// takes the answer.
extern const char* const promptWithList;
// A prompt whose answer is one of the list's items.
extern const char* const promptListOnly;
// A prompt with a text field alone.
extern const char* const prompt;
// The message dialog: an icon, the message, OK and Cancel.
extern const char* const message;
// The file selector, and the bitmap selector with its preview area.
extern const char* const fileSelector;
extern const char* const bitmapSelector;

} // namespace ZamDialogPanels

#endif
