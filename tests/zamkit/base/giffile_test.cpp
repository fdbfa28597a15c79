// The GIF reader: both versions, global, local and default colour tables,
// transparency, interlacing, truncated and damaged files, and files made
// by outside tools, read to the colours those tools report.
#include "bitmapfiletest.h"

#include "datafiles.h"
#include "gifwriter.h"

#include <zamkit/base/bitmapfile.h>
#include <zamkit/base/bitmapio.h>
#include <zamkit/base/color.h>
#include <zamkit/base/giffile.h>

#include <algorithm>
#include <sstream>

namespace giffile_test {

namespace {

using bitmapfiles::PpmPixels;
using bitmapfiles::RunTool;
using bitmapfiles::WriteBytes;
using datafiles::TempTree;
using gifwriter::Image;

// Far apart from each other and from the display's own colours.
const std::vector<uint32_t> palette = {0xFF0000, 0x0000FF, 0x00C000, 0xFFFF00,
                                       0x800080, 0x00FFFF, 0x804000, 0x404040};

// Each test writes a GIF, reads it through the display and compares the result as 0xRRGGBB
// colours, which are the same on every server. Raw pixel values differ between servers, so tests
// that need one look it up with valueOf or branch on deep().
class GifFile : public bitmapfiles::OnEachServer
{
protected:
    ZamBitmap* readGif(const std::string& bytes)
    {
        std::istringstream stream(bytes);
        return ZamReadGIFBitmap(display_.get(), stream);
    }
    // Encodes the description first, then takes the same path as raw bytes.
    ZamBitmap* readGif(const Image& image) { return readGif(gifwriter::Write(image)); }
    // The colours the indices should show with this table.
    static std::vector<uint32_t> expected(const Image& image, const std::vector<uint32_t>& table)
    {
        // An index outside the table counts as entry 0, which is the rule the reader is held to:
        // with two colours, index 5 shows table[0].
        std::vector<uint32_t> rgb;
        for (uint8_t index : image.indices)
            rgb.push_back(table[index < table.size() ? index : 0]);
        return rgb;
    }
    // The value a colour of the table has in the bitmap's pixels.
    unsigned long valueOf(const ZamBitmap* bitmap, uint32_t rgb)
    {
        // Both lists run over the same pixels in the same order, so the place where the colour is
        // found also gives its raw value. A colour that the bitmap does not show gives ~0UL.
        std::vector<uint32_t> shown = colors(bitmap);
        std::vector<unsigned long> values = pixels(bitmap);
        for (std::size_t i = 0; i < shown.size(); i++)
            if (shown[i] == rgb)
                return values[i];
        return ~0UL;
    }
    // Makes a test image from the first entries of palette, so colours may be at most 8. Adding
    // the row number shifts each row against the last: 4 wide with 4 colours begins 0 3 2 1, then
    // 1 0 3 2, and swapped rows or columns would show.
    static Image pattern(unsigned int width, unsigned int height, unsigned int colours)
    {
        Image image;
        image.width = width;
        image.height = height;
        image.globalTable.assign(palette.begin(), palette.begin() + colours);
        for (unsigned int i = 0; i < width * height; i++)
            image.indices.push_back(static_cast<uint8_t>((i * 7 + i / width) % colours));
        return image;
    }

    TempTree tree_;
};

TEST_P(GifFile, Gif87aMakesTheBackgroundTransparent)
{
    Image image = pattern(2, 2, 2);
    image.version = 87;
    image.background = 1;
    image.indices = {0, 1, 1, 0};
    ZamBitmap* bitmap = readGif(image);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->depth(), display_->getScreenDepth());
    EXPECT_EQ(colors(bitmap), expected(image, palette));
    // No transparent index is set; the background index 1 alone makes palette[1] transparent in
    // this version.
    EXPECT_EQ(bitmap->getTransparentPixel(), valueOf(bitmap, palette[1]));
    // A deep screen's pixels carry their colours themselves, so the bitmap lists none; otherwise
    // it lists both entries of the table.
    EXPECT_EQ(bitmap->getColors().length(), deep() ? 0u : 2u);
}

TEST_P(GifFile, Gif89aIsTransparentOnlyWhereAControlExtensionSaysSo)
{
    Image image = pattern(5, 3, 4);
    ZamBitmap* opaque = readGif(image);
    ASSERT_NE(opaque, nullptr);
    EXPECT_EQ(colors(opaque), expected(image, palette));
    EXPECT_EQ(opaque->getTransparentPixel(), ZamBitmap::noTransparentPixel);

    image.transparentIndex = 2;
    ZamBitmap* clear = readGif(image);
    ASSERT_NE(clear, nullptr);
    // Only the transparent index has changed since the opaque reading, so the difference comes
    // from it.
    EXPECT_EQ(clear->getTransparentPixel(), valueOf(clear, palette[2]));
    // An index beyond the table makes nothing transparent.
    image.transparentIndex = 9;
    // Index 9 of a four-colour table is not folded to entry 0 as a pixel's index would be, or
    // palette[0] would turn transparent.
    ZamBitmap* beyond = readGif(image);
    ASSERT_NE(beyond, nullptr);
    EXPECT_EQ(beyond->getTransparentPixel(), ZamBitmap::noTransparentPixel);
}

TEST_P(GifFile, InterlacedRowsLandInTheirPlaces)
{
    // Interlaced rows are stored in four passes: every 8th from 0, every 8th from 4, every 4th
    // from 2, every 2nd from 1. Height 5 is stored as 0 4 2 1 3; heights 1 and 3 leave passes
    // empty, and 9 gives the first pass a second row.
    for (unsigned int height : {16u, 3u, 5u, 1u, 9u}) {
        Image image;
        image.width = 3;
        image.height = height;
        image.globalTable = palette;
        image.interlaced = true;
        image.minCodeSize = 3;
        // Each row has one colour, taken from its number, so a row put in the wrong place shows
        // unless it is off by a multiple of 8.
        for (unsigned int y = 0; y < height; y++)
            for (unsigned int x = 0; x < 3; x++)
                image.indices.push_back(static_cast<uint8_t>(y % 8));
        ZamBitmap* bitmap = readGif(image);
        ASSERT_NE(bitmap, nullptr) << height;
        EXPECT_EQ(colors(bitmap), expected(image, palette)) << height;
    }
}

TEST_P(GifFile, WithoutAColourTableTheSixteenDefaultsAreUsed)
{
    Image image;
    image.width = 6;
    // With the default colours, indices wrap round at 16 instead of falling back to entry 0: 17
    // shows colour 1 and 255 shows colour 15.
    image.indices = {0, 1, 7, 15, 17, 255};
    // Index 255 needs all 8 bits.
    image.minCodeSize = 8;
    ZamBitmap* bitmap = readGif(image);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(colors(bitmap),
              (std::vector<uint32_t>{0x000000, 0x000080, 0xC8C8C8, 0xFFFFFF, 0x000080, 0xFFFFFF}));
}

TEST_P(GifFile, ALocalTableColoursItsImage)
{
    Image image = pattern(4, 4, 4);
    // The global table has only black and white, neither of which is in the local one, so using
    // the wrong table for the pixels would show at once.
    image.globalTable = {0x000000, 0xFFFFFF};
    image.localTable = {palette[4], palette[5], palette[6], palette[7]};
    image.background = 1;
    image.version = 87;
    ZamBitmap* bitmap = readGif(image);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(colors(bitmap), expected(image, image.localTable));
    // The background colour is the global table's.
    unsigned long white =
        deep() ? 0xFFFFFFu : matchFileColor(display_.get(), 0xFFFF, 0xFFFF, 0xFFFF)->getIndex();
    // White is not among the image's own pixels, so valueOf could not find it. Entry 1 of the
    // local table would be 0x00FFFF instead.
    EXPECT_EQ(bitmap->getTransparentPixel(), white);
}

TEST_P(GifFile, ATableThatFillsUpWithoutAClearCodeGoesOn)
{
    // Random enough to use all 4096 codes several times over.
    Image image = pattern(200, 100, 8);
    // A fixed seed makes the same image on every run. It must not be 0, since these shifts and
    // exclusive ors would then give 0 for ever.
    uint32_t state = 12345;
    for (uint8_t& index : image.indices) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        index = static_cast<uint8_t>(state % 8);
    }
    image.minCodeSize = 3;
    // Codes have at most 12 bits, so the table is full at 4096 entries. With no clear code the
    // decoder must add nothing more and keep reading 12-bit codes against the table it has.
    for (bool clear : {true, false}) {
        image.clearWhenFull = clear;
        ZamBitmap* bitmap = readGif(image);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(colors(bitmap), expected(image, palette)) << "clear when full: " << clear;
    }
}

TEST_P(GifFile, TruncatedFilesKeepWhatTheyHold)
{
    for (bool interlaced : {false, true}) {
        // No pixel has index 0, so what the file does not hold shows.
        Image image = pattern(8, 16, 8);
        for (uint8_t& index : image.indices)
            index = static_cast<uint8_t>(1 + index % 7);
        image.interlaced = interlaced;
        image.minCodeSize = 3;
        std::string gif = gifwriter::Write(image);
        // Cut in the middle of the data, which begins after the header,
        // the table, the descriptor and the code size: the sub-block
        // promises more.
        std::size_t data = 13 + 3 * 8 + 10 + 1;
        // The data begins at byte 48: 13 of header, 24 for eight colours, 10 of descriptor and 1
        // for the code size. The cut falls halfway from there to the end.
        ZamBitmap* bitmap = readGif(gif.substr(0, data + (gif.size() - data) / 2));
        ASSERT_NE(bitmap, nullptr) << interlaced;
        std::vector<uint32_t> got = colors(bitmap);
        std::vector<uint32_t> want = expected(image, palette);
        // In the order the pixels were stored, those read come first and
        // the rest are index 0.
        std::size_t read = 0;
        bool missing = false;
        // The walk follows the order of storage, not of the picture, because only in that order is
        // the missing part one unbroken run at the end.
        for (unsigned int y : gifwriter::RowOrder(16, interlaced)) {
            for (unsigned int x = 0; x < 8; x++) {
                std::size_t at = y * 8 + x;
                if (!missing && got[at] == want[at]) {
                    read++;
                    continue;
                }
                // Once one pixel is missing, all later ones must be too. This stays set, so a
                // pixel with its proper colour after the gap fails the test, as no wanted colour
                // is palette[0].
                missing = true;
                EXPECT_EQ(got[at], palette[0]) << interlaced << " at " << at;
            }
        }
        // Some pixels must have been read and some not, or the cut would have tested nothing.
        EXPECT_GT(read, 0u);
        EXPECT_LT(read, want.size());
    }
}

TEST_P(GifFile, DamagedFilesFailCleanly)
{
    Image image = pattern(3, 2, 2);
    std::string good = gifwriter::Write(image);
    // With 13 bytes of header and two colours of 3 bytes, the image descriptor starts at byte 19.
    // Here the file's trailer stands in its place.
    std::string noImage = good.substr(0, 13 + 6) + ";";
    std::string beforeBlock = good.substr(0, 13 + 6);
    std::string badBlock = good.substr(0, 13 + 6) + "x";
    // Half of the 10-byte descriptor.
    std::string cutDescriptor = good.substr(0, 13 + 6 + 5);
    std::string zeroWidth = good;
    // In the descriptor, bytes 5 and 6 are the width and bytes 7 and 8 the height, low byte first.
    zeroWidth[13 + 6 + 5] = zeroWidth[13 + 6 + 6] = 0;
    std::string huge = good;
    // All ones make 65535 by 65535, over four thousand million pixels.
    huge[13 + 6 + 5] = huge[13 + 6 + 6] = huge[13 + 6 + 7] = huge[13 + 6 + 8] = '\xff';
    struct Case
    {
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"GIF90a" + good.substr(6), "not a GIF file"},
        {"", "not a GIF file"},
        {noImage, "no image data found in GIF file"},
        {beforeBlock, "Unknown block type found in file."},
        {badBlock, "Unknown block type found in file."},
        {beforeBlock + std::string("!\xFE\x05" "ab", 5), "Unknown block type found in file."},
        {cutDescriptor, "no image data found in GIF file"},
        {zeroWidth, "no image data found in GIF file"},
        {huge, "not enough memory for 'data'"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so that only this case's messages are counted.
        zamtest::Messages messages;
        EXPECT_EQ(readGif(c.bytes), nullptr) << c.reason;
        // ZamReadGIFBitmap reports a failure by its null result alone. This must be checked before
        // the ZamGifFile below, which is asked to report and adds exactly one message to the same
        // list.
        EXPECT_TRUE(messages.fatals.empty());
        std::istringstream stream(c.bytes);
        ZamGifFile gif(stream, display_.get(), 1);
        EXPECT_FALSE(gif.hasImage());
        EXPECT_EQ(messages.fatals, std::vector<std::string>{std::string("ZamGifFile() - ") + c.reason});
    }
}

TEST_P(GifFile, BadIndicesAndCodesShowTheFirstColour)
{
    // Indices 5 to 7 of a two-colour table, and a code size too large for
    // any code.
    Image image = pattern(4, 2, 2);
    // Only 0 and 1 are in the table; 5, 7 and 6 must show entry 0, so the picture reads 0 0 1 0,
    // then 0 1 0 1.
    image.indices = {0, 5, 1, 7, 6, 1, 0, 1};
    // Three bits are needed to store indices up to 7, more than a table of two colours calls for.
    image.minCodeSize = 3;
    ZamBitmap* bitmap = readGif(image);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(colors(bitmap), expected(image, image.globalTable));

    // The code size follows the header, the table and the descriptor.
    std::string gif = gifwriter::Write(pattern(4, 2, 2));
    // Makes sure that byte 29 really is the code size before it is overwritten.
    ASSERT_EQ(gif[13 + 6 + 10], 2);
    // Codes start one bit wider than this size, so 12 would call for 13 bits, above the limit of
    // 12. No code can be read, and all eight pixels keep index 0.
    gif[13 + 6 + 10] = 12;
    bitmap = readGif(gif);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(colors(bitmap), std::vector<uint32_t>(8, palette[0]));
}

TEST_P(GifFile, TheStreamIsLeftAfterTheImage)
{
    std::string gif = gifwriter::Write(pattern(2, 2, 2));
    // The last two bytes are the empty sub-block that ends the data and the trailer. They are
    // taken off so that more sub-blocks can follow, and put back below.
    gif.pop_back();
    gif.pop_back();
    // More data than the image needs, in several sub-blocks.
    for (int i = 0; i < 40; i++)
        gif += std::string(1, '\xff') + std::string(255, '\x55');
    // The length is given because the text begins with a zero byte, which would otherwise end it
    // at once.
    gif += std::string("\0;after", 7);
    std::istringstream stream(gif);
    ZamBitmap* bitmap = ZamReadGIFBitmap(display_.get(), stream);
    ASSERT_NE(bitmap, nullptr);
    std::string rest;
    stream >> rest;
    // The reader must skip the unneeded sub-blocks up to and including the empty one, and leave
    // the trailer unread.
    EXPECT_EQ(rest, ";after");
}

TEST_P(GifFile, ConvertsGifsReadAsConvertSeesThem)
{
    unsigned int width = 13, height = 7;
    std::string ppm = "P6\n13 7\n255\n";
    for (unsigned int i = 0; i < width * height; i++) {
        // Runs of three pixels from the first six colours, shifted by one on each row.
        uint32_t rgb = palette[(i / 3 + i / width) % 6];
        ppm += static_cast<char>(rgb >> 16);
        ppm += static_cast<char>(rgb >> 8);
        ppm += static_cast<char>(rgb);
    }
    WriteBytes(tree_.path("source.ppm"), ppm);
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, std::vector<std::string>{"-interlace", "GIF"}}) {
        std::vector<std::string> command = {"/usr/bin/convert", tree_.path("source.ppm")};
        command.insert(command.end(), options.begin(), options.end());
        command.push_back(tree_.path("made.gif"));
        int status = -1;
        RunTool(command, &status);
        ASSERT_EQ(status, 0);
        // The reference is what the tool reads back from its GIF, not the source picture, so both
        // readers are judged on the same file.
        std::string seen = RunTool({"/usr/bin/convert", tree_.path("made.gif"), "ppm:-"});
        std::ifstream file(tree_.path("made.gif"), std::ios::binary);
        ZamBitmap* bitmap = ZamReadGIFBitmap(display_.get(), file);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(colors(bitmap), PpmPixels(seen));
    }
}

TEST_P(GifFile, GiflibGifsReadAsGiflibSeesThem)
{
    // A local table on an interlaced image, and sixteen colours.
    const char* descriptions[] = {
        "screen width 5\nscreen height 6\nscreen background 1\n"
        "screen map\n\trgb 255 0 0 is a\n\trgb 0 255 0 is b\nend\n"
        "image\nimage interlaced\nimage map\n"
        "\trgb 0 0 255 is x\n\trgb 255 255 0 is y\n\trgb 128 0 128 is z\n\trgb 0 255 255 is w\nend\n"
        "image bits 5 by 6\nxyzwx\nwzyxw\nxxyyz\nzzwwx\nyyyyy\nwxyzw\n",
        "screen width 8\nscreen height 3\nscreen map\n"
        "\trgb 0 0 0 is a\n\trgb 0 0 128 is b\n\trgb 0 128 0 is c\n\trgb 0 128 128 is d\n"
        "\trgb 128 0 0 is e\n\trgb 128 0 128 is f\n\trgb 128 128 0 is g\n\trgb 200 200 200 is h\n"
        "\trgb 100 100 100 is i\n\trgb 100 100 255 is j\n\trgb 100 255 100 is k\n"
        "\trgb 100 255 255 is l\n\trgb 255 100 100 is m\n\trgb 255 100 255 is n\n"
        "\trgb 255 255 100 is o\n\trgb 255 255 255 is p\nend\n"
        "image\nimage bits 8 by 3\nabcdefgh\nijklmnop\npaobncmd\n",
    };
    for (const char* description : descriptions) {
        WriteBytes(tree_.path("description.txt"), description);
        // gifbuild makes the GIF from the text, and gif2rgb then decodes it to three bytes a
        // pixel, so neither step relies on the toolkit.
        std::string gif = RunTool({"/usr/bin/gifbuild", tree_.path("description.txt")});
        ASSERT_GT(gif.size(), 6u);
        WriteBytes(tree_.path("built.gif"), gif);
        int status = -1;
        RunTool({"/usr/bin/gif2rgb", "-1", "-o", tree_.path("built.rgb"), tree_.path("built.gif")},
            &status);
        ASSERT_EQ(status, 0);
        std::string rgbBytes = bitmapfiles::ReadBytes(tree_.path("built.rgb"));
        std::vector<uint32_t> seen;
        // Joins each red, green and blue byte into 0xRRGGBB. They go through uint8_t first, since
        // a plain char of 128 or more may be negative and would spill ones into the higher bits.
        for (std::size_t i = 0; i + 2 < rgbBytes.size(); i += 3)
            seen.push_back(static_cast<uint32_t>(static_cast<uint8_t>(rgbBytes[i])) << 16 |
                           static_cast<uint32_t>(static_cast<uint8_t>(rgbBytes[i + 1])) << 8 |
                           static_cast<uint8_t>(rgbBytes[i + 2]));
        ZamBitmap* bitmap = readGif(gif);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(colors(bitmap), seen);
    }
}

// Parameterised tests run only once they are instantiated, which happens here.
ZAM_ON_EACH_SERVER(GifFile);

} // namespace

}  // namespace giffile_test
