// What the inspector's text fields show and read back.  A label is shown
// in the toolkit's quoted form without its quotes, so that a line break
// reads "\n" and is typed back the same way; a bitmap and its mask are
// named in two fields.
#ifndef EDITOR_INSPECTORS_TYPEDTEXT_H
#define EDITOR_INSPECTORS_TYPEDTEXT_H

#include <cstddef>
#include <string>

class TavBitmap;
class TavTextField;
class TavView;

// The text as a field shows it; empty for null.
std::string EdtEscapedText(const char* text);
// Decodes what the user typed; 0 when it is longer than the limit, or
// does not decode whole (a lone quote, a trailing backslash).
int EdtDecodeText(const char* typed, std::size_t limit, std::string& text);

// The bitmap the bitmap field names, locked once for the caller, with the
// mask the mask field names; the mask field shows the mask a bitmap file
// carries.  Null when the field is empty (both fields then emptied).  A
// bitmap file that cannot be read gives the toolkit's placeholder, and a
// mask that cannot be read or does not fit gives none: the mask field is
// emptied either way.
TavBitmap* EdtBitmapOfFields(TavView* view, TavTextField* bitmapField, TavTextField* maskField);

#endif
