// ZamMessageString: the text of a label, button, frame or menu item, with
// where it sits in its rectangle.  The text is always shown through the
// display's message database, so a key such as "&apply" appears
// translated; in the translation "^" marks the next character as the
// mnemonic (underlined, answered whatever its case) and "\^" shows a
// plain "^".
#ifndef ZAMKIT_GADGETS_MESSAGESTRING_H
#define ZAMKIT_GADGETS_MESSAGESTRING_H

#include <zamkit/render/rect.h>

class ZamDisplay;
class ZamPalette;
class ZamPort;
class ZamRegion;

class ZamMessageString
{
public:
    // See setName.
    ZamMessageString(const char* text, ZamPosition position, int copy);
    ZamMessageString(const ZamMessageString& source);
    ZamMessageString& operator=(const ZamMessageString&) = delete;
    ~ZamMessageString();

    // With copy, keeps a copy of the text ("" for null); without, takes
    // the text itself, which must come from new[], and frees it later.
    void setName(const char* text, int copy);
    const char* getName() const { return _text; }
    ZamPosition getPosition() const { return _position; }
    void setPosition(ZamPosition position) { _position = position; }

    // The translated text, or null.
    const char* translation(const ZamDisplay* display) const;
    // The mnemonic character of the translated text, or 0.
    char getMnemonic(const ZamDisplay* display) const;
    // Whether a key code answers the mnemonic: below 128, case ignored.
    int matchesMnemonic(const ZamDisplay* display, unsigned int key) const;
    // Aligned by the position, centred vertically, clipped to the
    // rectangle and the region, the mnemonic underlined.
    void draw(ZamPort* port, const ZamPalette* palette, const ZamRect& rect,
              const ZamRegion* clip) const;

private:
    char* _text = nullptr;
    ZamPosition _position;
};

#endif
