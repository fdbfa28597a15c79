// Bitmap readers by suffix and the lookup of bitmap files by name: which
// reader is asked, where each one finds the stream, and what readBitmap
// makes of the files no reader took.
#include "bitmapfiletest.h"

#include "datafiles.h"
#include "unprivileged.h"

#include <zamkit/base/bitmapio.h>
#include <zamkit/base/color.h>
#include <zamkit/base/list.h>

#include <istream>
#include <map>
#include <string>
#include <vector>

namespace bitmapio_test {

namespace {

using bitmapfiles::WriteBytes;
using datafiles::TempTree;

// What the test readers saw: their names, in call order, and the first
// character each found.
std::vector<std::string> calls;

// Stands in for a real reader. It notes the next character without taking it, then consumes the
// given number of bytes whether or not it goes on to succeed, so a refusal still moves the stream.
ZamBitmap* makeOne(ZamDisplay* display, std::istream& stream, const char* name, int bytes,
                   bool succeed)
{
    calls.push_back(std::string(name) + ":" + static_cast<char>(stream.peek()));
    stream.ignore(bytes);
    return succeed ? new ZamBitmap(display, 1, 1, 1) : nullptr;
}

// The readers take different amounts, 2, 1 and 3 bytes, so the position each one finds tells which
// readers ran before it.
ZamBitmap* readerA(ZamDisplay* d, std::istream& s) { return makeOne(d, s, "a", 2, true); }
ZamBitmap* readerB(ZamDisplay* d, std::istream& s) { return makeOne(d, s, "b", 1, true); }
ZamBitmap* refuser(ZamDisplay* d, std::istream& s) { return makeOne(d, s, "no", 3, false); }

TEST(BitmapReaders, RegistrationAnswersWhetherTheSuffixWasFree)
{
    // Registrations last for the whole process, so answers that depend on nothing being registered
    // need a process of their own. The function returns the name of the first step that failed, or
    // an empty string.
    zamtest::InFreshProcess([] {
        // With no reader registered none is called, so the null display and std::cin are never
        // used.
        if (ZamReadBitmapFromFormats(nullptr, std::cin, "image.gif") != nullptr)
            return std::string("a reader before any registration");
        if (ZamUnregisterBitmapReader("gif") != 0)
            return std::string("unregistering before any registration");
        if (ZamRegisterBitmapReader(ZamReadGIFBitmap, "gif") != 1)
            return std::string("first registration of gif");
        // A taken suffix is refused with 0 even when the same reader is given again.
        if (ZamRegisterBitmapReader(ZamReadGIFBitmap, "gif") != 0)
            return std::string("second registration of gif");
        if (ZamRegisterBitmapReader(ZamReadGIFBitmap, nullptr) != 0)
            return std::string("null suffix");
        // The answers run opposite to registration: 1 means the suffix had no reader, 0 that one
        // was removed. The call at the start also got 0, because nothing at all was registered
        // then.
        if (ZamUnregisterBitmapReader("xpm") != 1)
            return std::string("unregistering a free suffix");
        // Registering a different reader succeeds only if the old one is really gone, so the
        // second half proves the removal.
        if (ZamUnregisterBitmapReader("gif") != 0 || ZamRegisterBitmapReader(readerA, "gif") != 1)
            return std::string("unregistering gif");
        return std::string();
    });
}

class ReaderLookup : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        // Puts the temporary folder ahead on the search path, so tests can write a file there and
        // read it by its bare name.
        display_->prependToPath(tree_.path().c_str());
        // The record is file-level and would otherwise carry over from the test before.
        calls.clear();
    }
    void TearDown() override
    {
        // Registrations outlive the display and the fixture, so a suffix used by a new test has to
        // be added here. One left behind would make a later registration of it fail, and a
        // leftover empty suffix would match every name.
        for (const char* suffix : {"gif", "GIF", "", "ab", "b", "logo.gif"})
            ZamUnregisterBitmapReader(suffix);
    }
    ZamBitmap* readFrom(const std::string& name, const std::string& contents)
    {
        // Goes straight to the registered readers with a stream in memory; the name only selects
        // readers and no file is opened.
        std::istringstream stream(contents);
        return ZamReadBitmapFromFormats(display_.get(), stream, name.c_str());
    }

    TempTree tree_;
    std::unique_ptr<ZamDisplay> display_;
};

TEST_F(ReaderLookup, SuffixesEndTheNameWithCaseAndNeedNoDot)
{
    ZamRegisterBitmapReader(readerA, "gif");
    struct Case
    {
        const char* name;
        bool read;
    };
    // A name that is nothing but the suffix does not match: "gif" fails while "imagegif" passes.
    for (Case c : {Case{"image.gif", true}, Case{"imagegif", true}, Case{"gif", false},
                   Case{"IMAGE.GIF", false}, Case{"image.gif.bak", false}}) {
        calls.clear();
        ZamBitmap* bitmap = readFrom(c.name, "xyz");
        EXPECT_EQ(bitmap != nullptr, c.read) << c.name;
        EXPECT_EQ(calls.size(), c.read ? 1u : 0u) << c.name;
        delete bitmap;
    }
}

TEST_F(ReaderLookup, EveryMatchingReaderGoesOnWhereTheLastStopped)
{
    // The empty suffix matches any name, so "x.ab" selects all three readers. None of them ends
    // the search, neither the one that refuses nor one that succeeds.
    ZamRegisterBitmapReader(refuser, "");
    ZamRegisterBitmapReader(readerA, "ab");
    ZamRegisterBitmapReader(readerB, "b");
    unsigned long before = display_->getBitmaps()->length();
    ZamBitmap* bitmap = readFrom("x.ab", "0123456789");
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(calls.size(), 3u);
    // Each saw the stream where the previous one left it.
    const std::map<std::string, int> takes = {{"no", 3}, {"a", 2}, {"b", 1}};
    int consumed = 0;
    for (const std::string& call : calls) {
        std::string name = call.substr(0, call.find(':'));
        // The contents are digits equal to their own offset, so the character a reader saw is the
        // number of bytes taken before it. In the order no, a, b that would be 0, 3 and 5; the
        // check holds for any order.
        EXPECT_EQ(call.back(), '0' + consumed) << call;
        consumed += takes.at(name);
    }
    // The earlier success was dropped: only the last bitmap remains.
    EXPECT_EQ(display_->getBitmaps()->length(), before + 1);
    delete bitmap;
}

TEST_F(ReaderLookup, BitmapsAreFoundByNameThroughTheSearchPath)
{
    // Three pixels fit in one byte a row with bit 0 leftmost: 0x05 sets columns 0 and 2, and 0x02
    // sets column 1 of the second row.
    tree_.write("icons/check.xbm", "#define c_width 3\n#define c_height 2\n"
                                   "static char c_bits[] = {\n0x05, 0x02};\n");
    display_->prependToPath(tree_.path("icons").c_str());
    zamtest::Messages messages;
    EXPECT_EQ(display_->readBitmap("absent.xbm"), nullptr);
    EXPECT_EQ(display_->readAsciiBitmap("absent.xbm"), nullptr);
    // A missing file is a quiet null, unlike a file that is found but cannot be opened or
    // understood, which leaves a fatal message.
    EXPECT_TRUE(messages.fatals.empty());

    ZamBitmap* first = display_->readBitmap("check.xbm");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->depth(), 1);
    EXPECT_STREQ(first->getName(), "check.xbm");
    // The bitmap comes back without a reference, so a caller who wants to keep it has to lock it.
    EXPECT_EQ(first->getCount(), 0);
    // Reading the same name again makes a new bitmap instead of returning the filed one. The new
    // one goes to the front of the list, which is why the lookup by name now finds it.
    ZamBitmap* second = display_->readAsciiBitmap("check.xbm");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(display_->getBitmap("check.xbm"), second);
    EXPECT_EQ(display_->getBitmaps()->first()->value, second);
    XImage* image = XGetImage(display_->getXDisplay(), second->getDrawable(), 0, 0, 3, 2, 1, ZPixmap);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(XGetPixel(image, 0, 0), 1u);
    EXPECT_EQ(XGetPixel(image, 1, 0), 0u);
    EXPECT_EQ(XGetPixel(image, 2, 0), 1u);
    EXPECT_EQ(XGetPixel(image, 1, 1), 1u);
    XDestroyImage(image);
}

TEST_F(ReaderLookup, ARegisteredGifReaderReadsGifNames)
{
    // The smallest GIF: one pixel of colour 1 of a two-colour table.
    std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00"
                    "\x00\x00\x00\xff\xff\xff"
                    ",\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                    "\x02\x02\x4c\x01\x00;",
                    35);
    // The string was built with its length, 35, because it holds zero bytes that would otherwise
    // end it early.
    tree_.write("dot.gif", gif);
    zamtest::Messages messages;
    EXPECT_EQ(display_->readBitmap("dot.gif"), nullptr) << "no GIF reader yet";
    // With no reader for the suffix the file goes through the built-in ways, and two messages are
    // left when those fail too.
    EXPECT_EQ(messages.fatals,
              (std::vector<std::string>{"&ZamRACBNotXPMError", "&ZamRMBBadTypeError"}));
    ZamRegisterBitmapReader(ZamReadGIFBitmap, "gif");
    ZamBitmap* bitmap = display_->readBitmap("dot.gif");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_STREQ(bitmap->getName(), "dot.gif");
    EXPECT_EQ(bitmap->depth(), display_->getScreenDepth());
    // On a deep screen the white table entry is the pixel value 0xFFFFFF; on a colour-mapped one
    // the expected value is the index of the default background.
    EXPECT_EQ(zamtest::PixelAt(display_->getXDisplay(), bitmap->getDrawable(), 0, 0),
              display_->getScreenDepth() > 8 ? 0xFFFFFFu : display_->getDefaultBackground()->getIndex());
}

TEST_F(ReaderLookup, AReaderThatGivesUpLeavesTheRestToTheOtherWays)
{
    // This reader takes three bytes and returns null, which leaves the stream just at "P4".
    ZamRegisterBitmapReader(refuser, "gif");
    // The reader takes "abc"; what follows is a toolkit bitmap header.
    tree_.write("logo.gif", "abcP4\n2 1\n\x80");
    zamtest::Messages messages;
    ZamBitmap* bitmap = display_->readBitmap("logo.gif");
    EXPECT_EQ(calls, std::vector<std::string>{"no:a"});
    // readBitmap found "P4" after the reader, but the file itself does not
    // begin with it.
    EXPECT_EQ(bitmap, nullptr);
    EXPECT_EQ(messages.fatals, std::vector<std::string>{"&ZamBRUnknownFmtError"});
}

TEST_F(ReaderLookup, PnmKindsThatCannotBeReadMakeNoBitmap)
{
    // Four pixels of three bytes make 12, so the data is complete and the kind of file is the
    // reason for the refusal.
    tree_.write("photo.ppm", "P6\n2 2\n255\n" + std::string(12, '\x7f'));
    tree_.write("empty.pgm", "P5\n0 2\n255\n");
    tree_.write("letter", "Pz not a header");
    unsigned long before = display_->getBitmaps()->length();
    zamtest::Messages messages;
    EXPECT_EQ(display_->readBitmap("photo.ppm"), nullptr);
    EXPECT_EQ(display_->readBitmap("empty.pgm"), nullptr);
    EXPECT_EQ(display_->readBitmap("letter"), nullptr);
    EXPECT_EQ(display_->getBitmaps()->length(), before);
    // One collector spans all three reads, so the messages stand in the order of the files. A
    // failed read may leave one message or two.
    EXPECT_EQ(messages.fatals,
              (std::vector<std::string>{"&ZamBRUnknownFmtError", "&ZamDRBUnknownFmtError",
                                        "&ZamRACBNotXPMError", "&ZamRMBBadTypeError"}));
}

// An XBM file of that size with every byte of its bits, as Xlib wants them
// all before it answers.
std::string xbmFile(const char* width, const char* height, std::size_t bytes)
{
    std::string text = std::string("#define c_width ") + width + "\n#define c_height " + height +
                       "\nstatic char c_bits[] = {\n";
    for (std::size_t i = 0; i < bytes; i++)
        text += "0x00,";
    return text + "};\n";
}

TEST_F(ReaderLookup, SizesOutOfRangeAreRefusedInEveryFormat)
{
    // The expected messages differ by format and by how far reading got. A width of zero in an XBM
    // file goes on to the XPM attempt and so leaves one message more than the other XBM sizes.
    const std::vector<std::string> xbmRefused{"&ZamRMBBadTypeError"};
    const std::vector<std::string> xpmRefused{"&ZamRACBXPMBadHeaderError", "&ZamRMBBadTypeError"};
    const std::vector<std::string> pnmRefused{"&ZamDRBUnknownFmtError"};
    // The XBM files that are too big carry all their data, 40000 / 8 = 5000 bytes and 2 * 16 = 32
    // bytes, so the size alone is what gets them refused.
    struct Case
    {
        const char* name;
        std::string contents;
        std::vector<std::string> messages;
    };
    // The pixel limit is lowered to 64 for the "beyond the limit" cases.
    const Case cases[] = {
        {"negative.xbm", xbmFile("-3", "2", 0), xbmRefused},
        {"zero.xbm", xbmFile("0", "2", 0), {"&ZamRACBNotXPMError", "&ZamRMBBadTypeError"}},
        {"wide.xbm", xbmFile("40000", "1", 5000), xbmRefused},
        {"large.xbm", xbmFile("16", "16", 32), xbmRefused},
        {"negative.xpm", "! XPM2\n4 -3 1 1\na c red\n", xpmRefused},
        {"zero.xpm", "! XPM2\n4 0 1 1\na c red\n", xpmRefused},
        {"wide.xpm", "! XPM2\n40000 1 1 1\na c red\n", xpmRefused},
        {"large.xpm", "! XPM2\n16 16 1 1\na c red\n", xpmRefused},
        // A sign is no digit in these headers; the unsigned form of -3 wraps.
        {"negative.pbm", "P4\n4294967293 2\n", pnmRefused},
        {"zero.pbm", "P4\n0 2\n", pnmRefused},
        {"wide.pbm", "P0\n40000 1\n", pnmRefused},
        {"large.pbm", "P0\n16 16\n", pnmRefused},
    };
    // With the limit at 64 the 16 by 16 files, 256 pixels each, are too large although their sides
    // are modest.
    ZamSetBitmapPixelLimit(64);
    unsigned long before = display_->getBitmaps()->length();
    for (const Case& c : cases) {
        tree_.write(c.name, c.contents);
        // A new collector for each case keeps the messages of one file out of the next comparison.
        zamtest::Messages messages;
        EXPECT_EQ(display_->readBitmap(c.name), nullptr) << c.name;
        EXPECT_EQ(messages.fatals, c.messages) << c.name;
        // A refused file must not leave a bitmap filed under its name.
        EXPECT_EQ(display_->getBitmap(c.name), nullptr) << c.name;
    }
    // The limit is not tied to a display, so leaving it at 64 would affect later tests in the same
    // process.
    ZamSetBitmapPixelLimit(32767UL * 32767UL);
    EXPECT_EQ(display_->getBitmaps()->length(), before);
    // Within the limit again, the same file reads.
    zamtest::Messages messages;
    // The file is unchanged since its refusal above, which shows that the limit was the only
    // obstacle.
    ZamBitmap* bitmap = display_->readBitmap("large.xbm");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->getWidth(), 16u);
    EXPECT_TRUE(messages.fatals.empty());
}

TEST_F(ReaderLookup, AFileThatCannotBeOpenedIsReported)
{
    std::string file = tree_.write("locked.xbm", "x");
    std::filesystem::permissions(file, std::filesystem::perms::none);
    // Permission bits do not stop the superuser, so the test has to run as an ordinary user. The
    // file is written and locked first, while the original rights still hold.
    Unprivileged user({tree_.path()});
    if (!user.active())
        GTEST_SKIP() << "no unprivileged user id to take";
    // Makes sure the file really cannot be opened before the message from readBitmap is judged.
    ASSERT_FALSE(std::ifstream(file));
    zamtest::Messages messages;
    EXPECT_EQ(display_->readBitmap("locked.xbm"), nullptr);
    EXPECT_EQ(messages.fatals, std::vector<std::string>{"&ZamDRBCannotOpenFileError"});
}

TEST_F(ReaderLookup, TheColourTableListsTheDisplaysColours)
{
    ZamColor* color = display_->getColor(static_cast<unsigned short>(0x1212), 0x3434, 0x5656, 0);
    ASSERT_NE(color, nullptr);
    // Null arrays ask for the count alone, which sizes the four vectors. No colour may be made
    // between the two calls, or the count would no longer fit them.
    unsigned short count = display_->colorTable(nullptr, nullptr, nullptr, nullptr);
    ASSERT_GT(count, 0u);
    std::vector<unsigned short> r(count), g(count), b(count);
    std::vector<unsigned char> p(count);
    EXPECT_EQ(display_->colorTable(r.data(), g.data(), b.data(), p.data()), count);
    bool found = false;
    // The table stores each pixel in one byte, so the colour's index is cut to its low eight bits
    // before comparing: an index of 0x123456 would appear as 0x56.
    for (unsigned short i = 0; i < count; i++)
        found = found || (r[i] == 0x1212 && g[i] == 0x3434 && b[i] == 0x5656 &&
                          p[i] == static_cast<unsigned char>(color->getIndex()));
    EXPECT_TRUE(found);
}

} // namespace

}  // namespace bitmapio_test
