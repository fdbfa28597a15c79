// Text-stream conventions of data files: separator, date, locale bracket,
// point and symbol forms, manipulators.
#include <gtest/gtest.h>

#include <zamkit/base/alloc.h>
#include <zamkit/base/symbol.h>
#include <zamkit/base/textstream.h>

#include <clocale>
#include <cstring>
#include <ctime>
#include <limits>
#include <sstream>
#include <string>

namespace textstream_test {

namespace {

TEST(TextStream, PointFormsRoundTrip)
{
    std::ostringstream out;
    // A point writes one space between its two numbers and none after them, so the separators
    // between values have to be written here. Otherwise the 10 and the 0.5 would run together.
    out << ZamPoint(-5, 10) << ZamSpc() << ZamFloatPoint(0.5f, 2.0f) << ZamSpc();
    ZamDeltaPoint delta;
    delta.dx = -3;
    // 32767 is the largest value a signed 16-bit field holds.
    delta.dy = 32767;
    out << delta;
    EXPECT_EQ(out.str(), "-5 10 0.5 2 -3 32767");

    std::istringstream in(out.str());
    ZamPoint p;
    ZamFloatPoint f;
    ZamDeltaPoint d;
    ASSERT_TRUE(in >> p >> f >> d);
    EXPECT_EQ(p, ZamPoint(-5, 10));
    EXPECT_FLOAT_EQ(f.x, 0.5f);
    EXPECT_FLOAT_EQ(f.y, 2.0f);
    EXPECT_EQ(d.dx, -3);
    EXPECT_EQ(d.dy, 32767);
}

TEST(TextStream, ReadersLeaveTheValueWhenTheStreamFails)
{
    // In "7 x" the first number reads well and the second does not, yet the point must stay (1, 2)
    // and not become (7, 2). A reader may therefore store only once both numbers are in.
    // 99999999999 fails because it does not fit an int.
    for (const char* text : {"7 x", "7", "", "99999999999 1"}) {
        std::istringstream in(text);
        ZamPoint p(1, 2);
        in >> p;
        EXPECT_TRUE(in.fail()) << text;
        EXPECT_EQ(p, ZamPoint(1, 2)) << text;
    }
    // A 16-bit displacement refuses what does not fit.
    std::istringstream in("40000 1");
    ZamDeltaPoint d;
    in >> d;
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(d.dx, 0);
}

TEST(TextStream, SymbolsAreWrittenAsQuotedNames)
{
    std::ostringstream out;
    // The casts select the symbol overload, which a bare nullptr would not. Quotes inside the name
    // get a backslash, and a null symbol becomes an empty pair of quotes.
    out << static_cast<const ZamSymbol*>(ZamGetSymbol("say \"hi\"", 1)) << ZamSpc()
        << static_cast<const ZamSymbol*>(nullptr);
    EXPECT_EQ(out.str(), "\"say \\\"hi\\\"\" \"\"");
}

TEST(TextStream, SkipSpacesStopsAtACarriageReturn)
{
    std::istringstream in(" \t\n \rx");
    in >> ZamSkipSpaces();
    // The carriage return is left in the stream, although the C library counts it as white space.
    EXPECT_EQ(in.get(), '\r');
    std::istringstream blank(" \n\t");
    blank >> ZamSkipSpaces();
    // Running out of input while skipping sets eof but not fail, so trailing blanks do not look
    // like a read error.
    EXPECT_TRUE(blank.eof());
    EXPECT_FALSE(blank.fail());
}

TEST(TextStream, SkipToConsumesThroughTheCharacterOrToTheEnd)
{
    std::istringstream in("abc;def");
    in >> ZamSkipTo(';');
    EXPECT_EQ(in.get(), 'd');
    std::istringstream never("abc");
    never >> ZamSkipTo(';');
    EXPECT_TRUE(never.eof());
    EXPECT_FALSE(never.fail());
    // Skipping again at the end must return rather than wait for a character; only eof is checked
    // here.
    never >> ZamSkipTo(';');
    EXPECT_TRUE(never.eof());
}

TEST(TextStream, DateIsTheCtimeTextInOneBuffer)
{
    std::time_t before = std::time(nullptr);
    const char* first = ZamDate();
    // The text is copied because a later ZamDate call returns the same buffer.
    std::string text = first;
    // The ctime text has 24 characters before its newline, and here the newline is gone.
    ASSERT_EQ(text.size(), 24u);
    char expected[26];
    ctime_r(&before, expected);
    // Weekday, month and year agree with ctime at the same moment.
    EXPECT_EQ(text.substr(0, 8), std::string(expected, 8));
    // The time of day, characters 11 to 18, is not compared, since a second may pass between the
    // two calls.
    EXPECT_EQ(text.substr(20), std::string(expected + 20, 4));
    EXPECT_EQ(ZamDate(), first);
}

TEST(TextStream, LocaleBracketDoesNotNest)
{
    const char* start = std::setlocale(LC_ALL, nullptr);
    // A later setlocale call may overwrite the returned string, so it is copied.
    std::string original = start ? start : "C";
    // Start from another locale where the system has one.
    std::setlocale(LC_ALL, "C.UTF-8");
    // If C.UTF-8 is not installed the locale stays as it was, and the test goes on with that one.
    std::string before = std::setlocale(LC_ALL, nullptr);

    EXPECT_EQ(ZamSetLocaleC(1), 1);
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
    EXPECT_EQ(ZamSetLocaleC(1), 1);
    // One leave undoes both enters.
    EXPECT_EQ(ZamSetLocaleC(0), 1);
    EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), before);
    // Not switched any more: nothing happens.
    EXPECT_EQ(ZamSetLocaleC(0), 0);
    EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), before);
    std::setlocale(LC_ALL, original.c_str());
}

TEST(TextStream, StringFromAStreamPassesToTheCaller)
{
    std::ostringstream out;
    out << "abc" << 12;
    char* text = ZamGetStringFrom(out);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "abc12");
    // Taking the string empties the stream, and the caller frees the text with ZamFree.
    EXPECT_EQ(out.str(), "");
    ZamFree(text);
}

} // namespace

}  // namespace textstream_test
