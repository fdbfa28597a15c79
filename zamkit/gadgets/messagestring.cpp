// ZamMessageString.  The text is translated at every use rather than once,
// so that a change of language shows at the next redraw.
#include <zamkit/gadgets/messagestring.h>

#include <zamkit/base/display.h>
#include <zamkit/base/palette.h>

#include <cctype>
#include <cstring>

// Holds a text and its position, and looks the text up in the display's messages for measuring,
// mnemonics and drawing. The object owns its buffer, whether setName copied it or took it over,
// and the destructor frees it.
ZamMessageString::ZamMessageString(const char* text, ZamPosition position, int copy)
    : _position(position)
{
    setName(text, copy);
}

ZamMessageString::ZamMessageString(const ZamMessageString& source) : _position(source._position)
{
    // A null text stays null, while setName with copy would turn it into "".
    if (source._text)
        setName(source._text, 1);
}

ZamMessageString::~ZamMessageString()
{
    delete[] _text;
}

void ZamMessageString::setName(const char* text, int copy)
{
    // Setting the text already held must stop here, or the delete below would free it before it is
    // used again.
    if (text && text == _text)
        return;
    delete[] _text;
    if (!copy) {
        _text = const_cast<char*>(text);
        return;
    }
    const std::size_t length = text ? std::strlen(text) : 0;
    _text = new char[length + 1];
    std::memcpy(_text, text ? text : "", length);
    _text[length] = 0;
}

const char* ZamMessageString::translation(const ZamDisplay* display) const
{
    return _text ? display->getMessage(_text) : nullptr;
}

char ZamMessageString::getMnemonic(const ZamDisplay* display) const
{
    const char* text = translation(display);
    if (!text || !*text)
        return 0;
    return display->getMnemonic(text);
}

int ZamMessageString::matchesMnemonic(const ZamDisplay* display, unsigned int key) const
{
    const char mnemonic = getMnemonic(display);
    // The limit of 128 keeps function key codes away from tolower, which accepts just unsigned
    // char values and EOF. With mnemonic 'A', key 97 matches.
    return mnemonic && key < 128 &&
           std::tolower(static_cast<int>(key)) ==
               std::tolower(static_cast<unsigned char>(mnemonic));
}

void ZamMessageString::draw(ZamPort* port, const ZamPalette* palette, const ZamRect& rect,
                            const ZamRegion* clip) const
{
    ZamDisplay* display = palette->getDisplay();
    const char* text = translation(display);
    if (!text || !*text)
        return;
    display->drawMnemonicLabel(port, palette, text, rect, clip, _position, 1);
}
