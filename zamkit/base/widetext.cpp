/*
 * Converts 16-bit text one unit at a time into a scratch buffer that each function keeps between
 * calls. No terminator is added, so the caller must carry the length along with the result.
 */
#include <zamkit/base/widetext.h>

#include <zamkit/base/scratch.h>

XChar2b* ZamToXChar2b(const unsigned short* text, int length)
{
    static ZamScratchBuffer<XChar2b> buffer;
    XChar2b* out = buffer.get(static_cast<unsigned long>(length));
    if (!out)
        return nullptr;
    // 0x20AC becomes byte1 0x20 and byte2 0xAC.
    for (int i = 0; i < length; i++)
        out[i] = XChar2b{static_cast<unsigned char>(text[i] >> 8),
                         static_cast<unsigned char>(text[i] & 0xFF)};
    return out;
}

wchar_t* ZamToWideChars(const unsigned short* text, int length)
{
    static ZamScratchBuffer<wchar_t> buffer;
    wchar_t* out = buffer.get(static_cast<unsigned long>(length));
    if (!out)
        return nullptr;
    for (int i = 0; i < length; i++)
        out[i] = static_cast<wchar_t>(text[i]);
    return out;
}
