// The process-wide table of bitmap readers by file-name suffix, and the
// size limit shared by every bitmap file reader.
#include <zamkit/base/bitmapio.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/hashtable.h>

#include <cstring>

namespace {

// Made by the first registration; lives to the end of the process.
ZamStringHashTable* readers = nullptr;
int unitStarted = 0;

// An X drawable's sides are signed 16-bit coordinates.
constexpr unsigned long largestSide = 32767;
unsigned long pixelLimit = largestSide * largestSide;

// The function pointer travels through the table's untyped values.
ZamBitmapReader readerOf(void* value)
{
    // The bytes are copied because standard C++ does not promise a cast between function and
    // object pointers. Both kinds must have the same size.
    ZamBitmapReader reader;
    std::memcpy(&reader, &value, sizeof reader);
    return reader;
}

void* valueOf(ZamBitmapReader reader)
{
    void* value;
    std::memcpy(&value, &reader, sizeof value);
    return value;
}

struct ReadWalk
{
    ZamDisplay* display;
    std::istream* stream;
    const char* fileName;
    std::size_t nameLength;
    ZamBitmap* result;
};

// Called by mapHash for each table entry; the result gathers in the ReadWalk behind arg.
void matchReaderSuffix(const void* key, void* value, void* arg)
{
    auto* walk = static_cast<ReadWalk*>(arg);
    if (!value)
        return;
    auto* suffix = static_cast<const char*>(key);
    std::size_t length = std::strlen(suffix);
    // The length test comes first so that the pointer never falls before the name. For "image.gif"
    // (9) and "gif" (3) the comparison starts at offset 6.
    if (length >= walk->nameLength ||
        std::strcmp(walk->fileName + walk->nameLength - length, suffix) != 0)
        return;
    if (ZamBitmap* bitmap = readerOf(value)(walk->display, *walk->stream)) {
        // A later match wins, so the bitmap made by an earlier reader is destroyed here.
        delete walk->result;
        walk->result = bitmap;
    }
}

} // namespace

int z221bitmapio()
{
    // Only the first call clears the table pointer; calls from further source files leave
    // registered readers in place.
    if (!unitStarted) {
        readers = nullptr;
        unitStarted = 1;
    }
    return unitStarted;
}

int ZamRegisterBitmapReader(ZamBitmapReader reader, const char* suffix)
{
    if (!suffix)
        return 0;
    if (!readers)
        readers = new ZamStringHashTable(9);
    int result = 1;
    if (readers->find(suffix)) {
        readers->remove(suffix);
        result = 0;
    }
    readers->insert(suffix, valueOf(reader));
    return result;
}

int ZamUnregisterBitmapReader(const char* suffix)
{
    // A null suffix answers 0 too, just as when no table exists.
    if (!readers || !suffix)
        return 0;
    if (!readers->find(suffix))
        return 1;
    readers->remove(suffix);
    return 0;
}

ZamBitmap* ZamReadBitmapFromFormats(ZamDisplay* display, std::istream& stream,
                                    const char* fileName)
{
    if (!readers || !fileName)
        return nullptr;
    ReadWalk walk{display, &stream, fileName, std::strlen(fileName), nullptr};
    readers->mapHash(matchReaderSuffix, &walk);
    return walk.result;
}

void ZamSetBitmapPixelLimit(unsigned long pixels)
{
    // A limit of 0 refuses every bitmap, and one above 32767 * 32767 changes nothing because the
    // sides are still capped.
    pixelLimit = pixels;
}

unsigned long ZamGetBitmapPixelLimit()
{
    return pixelLimit;
}

int ZamBitmapSizeAllowed(unsigned long width, unsigned long height)
{
    // The sides are tested before the multiplication, so the product is at most 1073676289 and
    // fits even a 32-bit unsigned long. With a limit of 1000000, 1000 by 1000 passes and 1001 by
    // 1000 does not.
    return width >= 1 && height >= 1 && width <= largestSide && height <= largestSide &&
           width * height <= pixelLimit;
}
