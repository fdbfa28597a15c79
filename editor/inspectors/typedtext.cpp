// Typed labels go through the toolkit's own string reader, framed in
// quotes, so that the escapes a user types mean what they mean in panel
// files; text the reader leaves over, or a text the reader cannot finish,
// is refused rather than cut.
#include "editor/inspectors/typedtext.h"

#include <tav/actor2d.h>
#include <tav/bitmap.h>
#include <tav/director.h>
#include <tav/stream.h>

#include <cstring>
#include <sstream>

std::string EdtEscapedText(const char* text)
{
    if (!text || !*text)
        return "";
    std::ostringstream written;
    TavOStream out(written);
    TavWriteString(out, text);
    std::string form = written.str();
    return form.size() < 3 ? "" : form.substr(1, form.size() - 2);
}

int EdtDecodeText(const char* typed, std::size_t limit, std::string& text)
{
    text.clear();
    if (!typed || !*typed)
        return 1;
    if (std::strlen(typed) > limit)
        return 0;
    std::istringstream framed('"' + std::string(typed) + '"');
    TavIStream in(framed);
    if (!TavReadString(in, text))
        return 0;
    // Whatever follows the closing quote came from a quote the user typed.
    std::string rest;
    return !(framed >> rest);
}

TavBitmap* EdtBitmapOfFields(TavView* view, TavTextField* bitmapField, TavTextField* maskField)
{
    if (!bitmapField || !*bitmapField->getText()) {
        if (bitmapField)
            bitmapField->setText("");
        if (maskField)
            maskField->setText("");
        return nullptr;
    }
    TavDirector* director = view->director();
    TavBitmap* bitmap = director->bitmap(bitmapField->getText(), view);
    if (!bitmap) {
        if (maskField)
            maskField->setText("");
        bitmap = TavBitmap::unknown(director);
        if (bitmap)
            bitmap->lock();
        return bitmap;
    }
    bitmap->lock();
    if (!maskField)
        return bitmap;
    if (TavBitmap* own = bitmap->getMask()) {
        maskField->setText(own->getName());
        return bitmap;
    }
    if (!*maskField->getText())
        return bitmap;
    TavBitmap* mask = director->bitmap(maskField->getText(), view);
    if (!mask || !bitmap->setMask(mask)) {
        delete mask;
        maskField->setText("");
    }
    return bitmap;
}
