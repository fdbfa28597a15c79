// ZamGifFile: the first image of a GIF file (GIF87a or GIF89a), read and
// decoded when the object is made.  ZamReadGIFBitmap (bitmapio.h) makes a
// bitmap of it.
//
// The image is kept as colour indices with the value of each index in the
// data that ZamDisplay::putBitmapData takes for the screen: the pixel of a
// shared colour on displays of at most 8 bits, 0x00RRGGBB deeper.  The
// colours come from the image's local colour table, else the global one,
// else sixteen default colours (index i showing default colour i mod 16);
// an index beyond a real table shows as index 0.  Pixels the file does not
// hold, because it ends early or its data is damaged, are index 0.
#ifndef ZAMKIT_BASE_GIFFILE_H
#define ZAMKIT_BASE_GIFFILE_H

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

class ZamColor;
class ZamDisplay;

class ZamGifFile
{
public:
    // Reads from the stream's position up to the end of the first image's
    // data.  With report set, a stream that holds no image is reported as
    // "ZamGifFile() - " and the reason.
    ZamGifFile(std::istream& stream, ZamDisplay* display, int report);
    ~ZamGifFile();
    ZamGifFile(const ZamGifFile&) = delete;
    ZamGifFile& operator=(const ZamGifFile&) = delete;

    int hasImage() const { return indices_ != nullptr; }
    // 87 or 89.
    int getVersion() const { return version_; }
    unsigned short getWidth() const { return width_; }
    unsigned short getHeight() const { return height_; }
    // Set when a graphic control extension declared a transparent index
    // of the image's colour table.
    int isTransparent() const { return transparent_; }
    // The value of the transparent index when one was declared, else that
    // of the background colour.
    uint32_t getSpecialPixel() const { return special_; }

    // width x height indices, row after row from the top.
    const uint8_t* getIndices() const { return indices_.get(); }
    // The value of each of the 256 indices.
    const uint32_t* getPixelValues() const { return values_; }
    // The colours the values stand for, on displays of at most 8 bits.
    const std::vector<ZamColor*>& getColors() const { return colors_; }

private:
    struct ColorTable
    {
        // 0 when the file has none.
        unsigned int size = 0;
        uint8_t rgb[256][3] = {};
    };

    void read(std::istream& stream, ZamDisplay* display);
    static void readColorMap(std::istream& stream, ColorTable& table, unsigned int size);
    void mapColors(ZamDisplay* display, const ColorTable& active, const ColorTable& global,
                   int background, int transparentIndex);
    void error(const char* text);

    int report_;
    int version_ = 0;
    unsigned short width_ = 0;
    unsigned short height_ = 0;
    int transparent_ = 0;
    uint32_t special_ = 0;
    std::unique_ptr<uint8_t, void (*)(void*)> indices_;
    uint32_t values_[256] = {};
    std::vector<ZamColor*> colors_;
};

#endif
