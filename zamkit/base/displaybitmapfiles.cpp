// Reading bitmaps by name: the file is found through the search path and
// read by the first way that knows it (see ZamDisplay::readBitmap), and the
// new bitmap is named as asked.  Also the listing of the display's colours
// that file writers use.
#include <zamkit/base/display.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/bitmapfile.h>
#include <zamkit/base/bitmapio.h>
#include <zamkit/base/color.h>
#include <zamkit/base/hashtable.h>
#include <zamkit/base/xpmfile.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

namespace {

// A name on the search path can be a folder: the stream opens it, and reading
// fails with an exception that the readers' character loops do not expect.
bool isRegularFile(const char* fileName)
{
    struct stat status;
    return stat(fileName, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

ZamBitmap* ZamDisplay::readBitmap(const char* name)
{
    const char* found = findInPath(name, 0);
    if (!found)
        return nullptr;
    std::string fileName = found;
    std::ifstream stream;
    if (isRegularFile(fileName.c_str()))
        stream.open(fileName, std::ios::binary);
    if (!stream.is_open()) {
        reportBitmapFileError(this, "&ZamDRBCannotOpenFileError", fileName.c_str());
        return nullptr;
    }
    if (ZamBitmap* bitmap = ZamReadBitmapFromFormats(this, stream, fileName.c_str())) {
        bitmap->setName(name);
        return bitmap;
    }
    // Where the registered readers left the stream.
    int magic = stream.get();
    int kind = stream.get();
    if (magic != 'P' || kind < '0' || kind > '6') {
        stream.close();
        return readAsciiFile(fileName.c_str(), name);
    }
    int width = readHeaderNumber(stream);
    int height = readHeaderNumber(stream);
    stream.close();
    if (width <= 0 || height <= 0 || !ZamBitmapSizeAllowed(width, height)) {
        reportBitmapFileError(this, "&ZamDRBUnknownFmtError", fileName.c_str());
        return nullptr;
    }
    // The PBM, PGM and PPM kinds are not read: no bitmap is made for them.
    if (kind != '0' && kind != '4') {
        reportBitmapFileError(this, "&ZamBRUnknownFmtError", fileName.c_str());
        return nullptr;
    }
    auto* bitmap = new ZamBitmap(this, static_cast<unsigned int>(width),
                                 static_cast<unsigned int>(height), kind == '4' ? 1 : screenDepth_);
    if (!bitmap->read(fileName.c_str(), 0, 0)) {
        delete bitmap;
        return nullptr;
    }
    bitmap->setName(name);
    return bitmap;
}

ZamBitmap* ZamDisplay::readAsciiBitmap(const char* name)
{
    const char* found = findInPath(name, 0);
    if (!found)
        return nullptr;
    std::string fileName = found;
    return readAsciiFile(fileName.c_str(), name);
}

ZamBitmap* ZamDisplay::readAsciiFile(const char* fileName, const char* name)
{
    if (!isRegularFile(fileName)) {
        reportBitmapFileError(this, "&ZamDRBCannotOpenFileError", fileName);
        return nullptr;
    }
    ZamXbmPixmap xbm;
    ZamBitmap* bitmap = readXbmFile(this, fileName, xbm);
    if (!bitmap && xbm.pixmap) {
        bitmap = new ZamBitmap(this);
        bitmap->depth_ = 1;
        bitmap->drawable_ = xbm.pixmap;
        bitmap->width_ = xbm.width;
        bitmap->height_ = xbm.height;
        bitmaps_->insert(bitmap, 0);
    }
    if (bitmap)
        bitmap->setName(name);
    return bitmap;
}

unsigned short ZamDisplay::colorTable(unsigned short* red, unsigned short* green,
                                      unsigned short* blue, unsigned char* pixels) const
{
    struct Walk
    {
        unsigned short* red;
        unsigned short* green;
        unsigned short* blue;
        unsigned char* pixels;
        unsigned short n;
    } walk{red, green, blue, pixels, 0};
    colors_->mapHash(
        [](const void*, void* value, void* arg) {
            auto* w = static_cast<Walk*>(arg);
            if (w->red && w->green && w->blue && w->pixels) {
                auto* color = static_cast<ZamColor*>(value);
                color->getRGB(w->red[w->n], w->green[w->n], w->blue[w->n]);
                w->pixels[w->n] = static_cast<unsigned char>(color->getIndex());
            }
            w->n++;
        },
        &walk);
    return walk.n;
}
