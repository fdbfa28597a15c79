// XBM and XPM files: XBM written for Xlib, XPM2 written and read back on
// both servers, the C form with its comments, transparency, colour keys,
// malformed files, and files with many colours.
#include "bitmapfiletest.h"

#include "datafiles.h"

#include <zamkit/base/color.h>
#include <zamkit/base/hashtable.h>
#include <zamkit/base/list.h>

#include <X11/Xutil.h>

#include <set>
#include <sstream>

namespace xpmfile_test {

namespace {

using bitmapfiles::ReadBytes;
using datafiles::TempTree;

// Runs its tests on each server and gives each of them a temporary tree at the front of the
// display's search path. Files are written into that tree and then read back by bare name, as a
// program would name them.
class XpmFile : public bitmapfiles::OnEachServer
{
protected:
    void SetUp() override
    {
        OnEachServer::SetUp();
        // The base set-up can end without a display, so the path is extended only when there is
        // one.
        if (display_)
            display_->prependToPath(tree_.path().c_str());
    }
    // Each call overwrites the same file.xpm, so a test may call it repeatedly. The result is null
    // when the file is refused.
    ZamBitmap* read(const std::string& contents)
    {
        tree_.write("file.xpm", contents);
        return display_->readAsciiBitmap("file.xpm");
    }
    // The value a colour's pixels get in the bitmap.
    unsigned long pixelOf(const char* name)
    {
        ZamColor* color = display_->getColor(name, 0);
        // A colour the display cannot supply gives all bits set, which keeps the caller from
        // following a null pointer.
        return color ? color->getIndex() : ~0UL;
    }
    // Multiplying by an odd number is one-to-one modulo 2^24, so the values stay distinct for any
    // count up to 2^24. Number 0 gives 0x000000 and number 1 gives 0x3779B1.
    std::vector<uint32_t> distinctColors(unsigned int count)
    {
        std::vector<uint32_t> rgb;
        // An odd factor spreads the numbers over all 24 bits without repeats.
        for (uint32_t i = 0; i < count; i++)
            rgb.push_back((i * 0x9E3779B1u) & 0xFFFFFF);
        return rgb;
    }

    TempTree tree_;
};

TEST_P(XpmFile, ADepthOneBitmapIsAnXbmFileForXlib)
{
    auto* bitmap = new ZamBitmap(display_.get(), 10, 3, 1);
    // A GC works only with drawables of the depth it was made for, so it is created from the
    // one-bit pixmap and not from the root window.
    GC gc = XCreateGC(x_, bitmap->getDrawable(), 0, nullptr);
    XSetForeground(x_, gc, 0);
    // The contents of a new pixmap are undefined, so the whole area is cleared before the line is
    // drawn.
    XFillRectangle(x_, bitmap->getDrawable(), gc, 0, 0, 10, 3);
    XSetForeground(x_, gc, 1);
    XDrawLine(x_, bitmap->getDrawable(), gc, 0, 0, 9, 2);
    XFreeGC(x_, gc);
    std::string file = tree_.path("line.xbm");
    ASSERT_EQ(bitmap->saveAscii(file.c_str()), 1);

    unsigned int width, height;
    Pixmap pixmap;
    int hotX, hotY;
    // Xlib's own reader judges the file first. A mistake shared by the writer and reader under
    // test would pass the round trip below unnoticed.
    ASSERT_EQ(XReadBitmapFile(x_, display_->getRootWindow(), file.c_str(), &width, &height, &pixmap,
                              &hotX, &hotY),
              BitmapSuccess);
    EXPECT_EQ(width, 10u);
    EXPECT_EQ(height, 3u);
    ZamBitmap* back = display_->readAsciiBitmap("line.xbm");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(pixels(back), pixels(bitmap));
    // XReadBitmapFile hands its pixmap to the caller, who has to free it.
    XFreePixmap(x_, pixmap);
    // A path whose directory does not exist makes saveAscii return 0.
    EXPECT_EQ(bitmap->saveAscii(tree_.path("no/such/dir/x.xbm").c_str()), 0);
}

TEST_P(XpmFile, ADeepBitmapRoundTripsThroughXpm2)
{
    // Twelve pixels in eight different colours, with white used four times and so the most
    // frequent.
    std::vector<uint32_t> rgb = {0x000000, 0xFFFFFF, 0xFF0000, 0x123456, 0xFFFFFF, 0x00FF00,
                                 0x0000FF, 0x123456, 0xFFFFFF, 0x808080, 0x010203, 0xFFFFFF};
    ZamBitmap* bitmap = paint(4, 3, rgb);
    std::string file = tree_.path("deep.xpm");
    ASSERT_EQ(bitmap->saveAscii(file.c_str()), 1);
    std::istringstream text(ReadBytes(file));
    std::string line;
    std::getline(text, line);
    EXPECT_EQ(line, "! XPM2  ");
    std::getline(text, line);
    EXPECT_EQ(line, "4 3 8 1");
    // The most used colour is written first, as the blank.
    std::getline(text, line);
    // The first blank is the colour's code and the second separates it from the key. Each
    // component is written with four digits, so FF becomes FFFF.
    EXPECT_EQ(line, "  c #FFFFFFFFFFFF");

    ZamBitmap* back = display_->readAsciiBitmap("deep.xpm");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->depth(), display_->getScreenDepth());
    EXPECT_EQ(pixels(back), pixels(bitmap));
    EXPECT_EQ(colors(back), rgb);
    // /dev/full can be opened but refuses the data, so the save has to notice a failed write and
    // not just a failed open.
    EXPECT_EQ(bitmap->saveAscii("/dev/full"), 0);
}

TEST_P(XpmFile, ManyColoursTakeMoreCharactersAndStayReadable)
{
    // 100 colours: more than one character tells apart, and more than
    // the 80 after which a single-character alphabet reaches "!".
    std::vector<uint32_t> rgb = distinctColors(100);
    ZamBitmap* bitmap = paint(10, 10, rgb);
    std::string file = tree_.path("many.xpm");
    ASSERT_EQ(bitmap->saveAscii(file.c_str()), 1);
    std::string bytes = ReadBytes(file);
    EXPECT_EQ(bytes.find('"'), std::string::npos);
    // The reader skips lines that begin with "!" as comments, so a row of pixels starting with
    // that character would be lost.
    EXPECT_EQ(bytes.find("\n!"), std::string::npos);
    std::istringstream text(bytes);
    std::string line;
    std::getline(text, line);
    std::getline(text, line);
    EXPECT_EQ(line, "10 10 100 2");

    ZamBitmap* back = display_->readAsciiBitmap("many.xpm");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(colors(back), rgb);
}

// An 8-bit screen cannot show 300 colours.
class DeepXpmFile : public XpmFile
{
};

TEST_P(DeepXpmFile, MoreColoursThanAByteReadOnADeepScreen)
{
    // 300 colours fill the 20 by 15 pixels exactly, one each, so a colour number cut to a byte
    // would show as a wrong pixel.
    std::vector<uint32_t> rgb = distinctColors(300);
    ZamBitmap* bitmap = paint(20, 15, rgb);
    std::string file = tree_.path("more.xpm");
    ASSERT_EQ(bitmap->saveAscii(file.c_str()), 1);
    ZamBitmap* back = display_->readAsciiBitmap("more.xpm");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(colors(back), rgb);
    EXPECT_EQ(back->getColors().length(), 300u);
}

TEST_P(XpmFile, TheCFormWithCommentsAndANoneColour)
{
    // The two numbers after the character count are the hot spot. One comment stands between a
    // string and its comma, and the blue entry has its symbolic name ahead of its colour.
    ZamBitmap* bitmap = read("/* XPM */\n"
                             "static char * icon[] = {\n"
                             "/* width height colours characters */\n"
                             "\"4 2 3 1 0 0\",\n"
                             "/* colours */\n"
                             "\"  c None\",\n"
                             "\". c #FF0000 m black\",\n"
                             "\"X s blue c #0000FF\"\n"
                             "/* pixels */,\n"
                             "\" .X.\",\n"
                             "\"X.  \"\n"
                             "};\n");
    ASSERT_NE(bitmap, nullptr);
    // On a deep server the expected pixel is the RGB value itself; on the other it is whatever
    // index the display gave the colour.
    unsigned long red = deep() ? 0xFF0000 : pixelOf("#FF0000");
    unsigned long blue = deep() ? 0x0000FF : pixelOf("#0000FF");
    // The transparent colour takes the smallest value that neither another
    // colour nor its own entry number (0) holds.
    unsigned long transparent = 1;
    // On a deep server red and blue are 0xFF0000 and 0x0000FF, so 1 is free at once. With colour
    // indices either may be 1, and the search moves on.
    while (transparent == red || transparent == blue)
        transparent++;
    EXPECT_EQ(bitmap->getTransparentPixel(), transparent);
    EXPECT_EQ(pixels(bitmap), (std::vector<unsigned long>{transparent, red, blue, red, blue, red,
                                                          transparent, transparent}));
    // None is not listed as a colour, so two of the three entries remain.
    EXPECT_EQ(bitmap->getColors().length(), 2u);
    ASSERT_EQ(bitmap->computeMask(), 1);
    // The mask is 0 exactly where the code is a blank: the rows read 0 1 1 1 and 1 1 0 0.
    EXPECT_EQ(pixels(bitmap->getMask()), (std::vector<unsigned long>{0, 1, 1, 1, 1, 1, 0, 0}));
}

TEST_P(XpmFile, Xpm2CommentLinesAreSkipped)
{
    // Comment lines stand before the header, before the colours and between them, one of them a
    // bare "!". None counts as one of the two colours the header announces.
    ZamBitmap* bitmap = read("! XPM2\n! a comment\n3 1 2 1\n!\na c #000000\n! another\n"
                             "b c #FFFFFF\nbab\n");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(colors(bitmap), (std::vector<uint32_t>{0xFFFFFF, 0x000000, 0xFFFFFF}));
    // Without a None entry the bitmap has no transparent pixel.
    EXPECT_EQ(bitmap->getTransparentPixel(), ZamBitmap::noTransparentPixel);
}

TEST_P(XpmFile, CommentsAreFoundOnlyWhereTheyBegin)
{
    // A slash alone starts no comment, and a string may follow a comment
    // at once.
    ZamBitmap* bitmap = read("/* XPM */\n"
                             "static char * x [] = { /*size*/\"2 1 2 1\", a/b \"q c #00FF00\",\n"
                             "/**/\"r c #FF0000\",\n"
                             "\"qr\"};\n");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(colors(bitmap), (std::vector<uint32_t>{0x00FF00, 0xFF0000}));
}

TEST_P(XpmFile, ColourKeysAreChosenInTheirOrder)
{
    // For aa the symbolic name is unknown, so its c colour is used; for bb the name red is known
    // and wins over c. The cc entry has only gray keys and ends as the default background, and of
    // dd's two c keys the last counts. The code zz is in no entry.
    ZamBitmap* bitmap = read("! XPM2\n5 1 5 2\n"
                             "aa s nosuchcolour c #0000FF\n"
                             "bb s red c #0000FF\n"
                             "cc g4 #FFFFFF g #FFFFFF\n"
                             "dd c #00FF00 c #FF00FF\n"
                             "ee m white\n"
                             "aabbccddzz\n");
    ASSERT_NE(bitmap, nullptr);
    unsigned short r, g, b;
    display_->getDefaultBackground()->getRGB(r, g, b);
    // getRGB gives 16-bit components, of which the upper eight bits are kept.
    uint32_t background = static_cast<uint32_t>(r >> 8) << 16 | (g >> 8) << 8 | (b >> 8);
    // An unknown code takes the first colour.
    EXPECT_EQ(colors(bitmap),
              (std::vector<uint32_t>{0x0000FF, 0xFF0000, background, 0xFF00FF, 0x0000FF}));
}

TEST_P(XpmFile, MissingPixelsAtTheEndTakeTheFirstColour)
{
    // The file ends after two of six pixels, with no newline. Both are b, and the remaining four
    // become a, the first colour.
    ZamBitmap* bitmap = read("! XPM2\n3 2 2 1\na c #00FF00\nb c #FF0000\nbb");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(colors(bitmap),
              (std::vector<uint32_t>{0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00}));
    // A header that promises a million colours with nothing behind it still gives a bitmap, with
    // an empty colour list.
    ZamBitmap* noColours = read("! XPM2\n2 1 1000000 1\n");
    ASSERT_NE(noColours, nullptr);
    EXPECT_EQ(noColours->getColors().length(), 0u);
}

TEST_P(XpmFile, RowsBeyondTheFirstBandKeepTheirPlaces)
{
    // Rows this wide go to the bitmap eight at a time: the ninth and tenth
    // row come in a second band.
    const unsigned int width = 30000;
    const unsigned int height = 10;
    std::string file = "! XPM2\n" + std::to_string(width) + " " + std::to_string(height) +
                       " 2 1\na c #00FF00\nb c #FF0000\n";
    // Rows 0, 3, 6 and 9 are red and the others green. The pattern repeats every three rows and
    // not every eight, so a second band drawn over the first would show: row 8 is green where row
    // 0 is red.
    for (unsigned int y = 0; y < height; y++)
        file += std::string(width, y % 3 ? 'a' : 'b') + "\n";
    ZamBitmap* bitmap = read(file);
    ASSERT_NE(bitmap, nullptr);
    std::vector<uint32_t> rgb = colors(bitmap);
    ASSERT_EQ(rgb.size(), static_cast<std::size_t>(width) * height);
    for (unsigned int y = 0; y < height; y++) {
        uint32_t expected = y % 3 ? 0x00FF00 : 0xFF0000;
        EXPECT_EQ(rgb[static_cast<std::size_t>(y) * width], expected) << "row " << y;
        // The last pixel is checked as well as the first, so a row that is shifted or cut short is
        // noticed.
        EXPECT_EQ(rgb[static_cast<std::size_t>(y) * width + width - 1], expected) << "row " << y;
    }
}

TEST_P(XpmFile, MalformedFilesAreRefusedWithTheirMessage)
{
    struct Case
    {
        const char* contents;
        const char* message;
    };
    // The tag has to stand on the first line. 4294967296 is 2^32, one more than 32 bits hold, and
    // must not wrap round to 0. A width of 40000 exceeds the signed 16-bit range. Both light blue,
    // a name of two words, and the unknown key x spoil the colour description.
    const Case cases[] = {
        {"XPM\n1 1 1 1\n", "&ZamRACBNotXPMError"},
        {"! XPN2\n1 1 1 1\n", "&ZamRACBNotXPMError"},
        {"!\nXPM2\n1 1 1 1\n", "&ZamRACBNotXPMError"},
        {"/* XPM */", "&ZamRACBXPMBadHeaderError"},
        {"! XPM2\n1 1 1\n", "&ZamRACBXPMBadHeaderError"},
        {"! XPM2\n1 1 x 1\n", "&ZamRACBXPMBadHeaderError"},
        {"! XPM2\n1 -1 1 1\n", "&ZamRACBXPMBadHeaderError"},
        {"! XPM2\n4294967296 1 1 1\n", "&ZamRACBXPMBadHeaderError"},
        {"! XPM2\n40000 1 1 1\n", "&ZamRACBXPMBadHeaderError"},
        {"! XPM2\n0 1 1 1\n", "&ZamRACBXPMBadHeaderError"},
        {"! XPM2\n1 1 1 17\n", "&ZamRACBXPMBadHeaderError"},
        {"! XPM2\n1 1 1 1\na c light blue\na\n", "&ZamRACBXPMBadColDescError"},
        {"! XPM2\n1 1 1 1\na x red\na\n", "&ZamRACBXPMBadColDescError"},
    };
    for (const Case& c : cases) {
        // A fresh collector for each case, so the list compared below holds only this file's
        // messages.
        zamtest::Messages messages;
        EXPECT_EQ(read(c.contents), nullptr) << c.contents;
        // The order matters: first the message with the precise cause, then the general one about
        // the file.
        EXPECT_EQ(messages.fatals, (std::vector<std::string>{c.message, "&ZamRMBBadTypeError"}))
            << c.contents;
    }
    zamtest::Messages messages;
    // A 3 in the tag is accepted as well as a 2, and the file is read in the same form.
    ZamBitmap* xpm3 = read("! XPM3\n1 1 1 1\na c red\na\n");
    EXPECT_NE(xpm3, nullptr);
    EXPECT_TRUE(messages.fatals.empty());
}

TEST_P(XpmFile, ARefusedFileLetsGoOfItsColours)
{
    // With four null pointers the call serves only for its return value, which is compared before
    // and after.
    unsigned short before = display_->colorTable(nullptr, nullptr, nullptr, nullptr);
    zamtest::Messages messages;
    // Two good colours are taken before the third entry fails on its two-word name, so the reader
    // has to give both back on its way out.
    EXPECT_EQ(read("! XPM2\n1 1 3 1\na c #ABCDEF\nb c #FEDCBA\nc c dark red\na\n"), nullptr);
    EXPECT_EQ(display_->colorTable(nullptr, nullptr, nullptr, nullptr), before);
}

// Parameterized tests do not run until they are instantiated, so a new fixture needs a line like
// these.
ZAM_ON_EACH_SERVER(XpmFile);
ZAM_ON_DEEP_SERVER(DeepXpmFile);

} // namespace

}  // namespace xpmfile_test
