// Quoted strings of data files.
#include <gtest/gtest.h>

#include <zamkit/base/quotedstring.h>

#include <sstream>
#include <string>

namespace quotedstring_test {

namespace {

// Writes texts with ZamWriteString and reads them back through string streams with ZamReadString
// and ZamReadUnquotedString. The tests compare the exact characters written, then cover odd input,
// several strings in one stream, and buffers of the caller that are too small. What remains in the
// stream after a read matters as much as the text returned.
std::string Written(const char* text)
{
    std::ostringstream out;
    ZamWriteString(out, text);
    return out.str();
}

TEST(QuotedString, EscapesAreWrittenAndReadBack)
{
    struct Case
    {
        std::string text;
        std::string written;
    };
    // Quotes, backslashes, newlines and carriage returns become two characters, while a tab goes
    // out as it is. The first text has 3 characters and is written as 8: three pairs and the
    // enclosing quotes.
    const Case cases[] = {
        {"\"\\\n", "\"\\\"\\\\\\n\""},
        {"tab\there", "\"tab\there\""},
        {"cr\r", "\"cr\\r\""},
        {"plain words", "\"plain words\""},
        {"", "\"\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Written(c.text.c_str()), c.written);
        std::istringstream in(c.written);
        EXPECT_EQ(ZamReadString(in), c.text);
    }
    EXPECT_EQ(Written(nullptr), "\"\"");
}

TEST(QuotedString, ReadingSkipsBlankLinesAndALeadingNumber)
{
    struct Case
    {
        const char* input;
        const char* text;
    };
    const Case cases[] = {
        {"\r\n\n  \t\"after blanks\"", "after blanks"},
        {"12 \"after a number\"", "after a number"},
        // An unknown escape keeps its backslash.
        {"\"a\\tb\"", "a\\tb"},
        {"\"back\\", "back\\"},
        // Without its closing quote the text ends with the stream.
        {"\"open ended", "open ended"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        EXPECT_STREQ(ZamReadString(in), c.text) << c.input;
    }
}

TEST(QuotedString, StringsFollowOneAnother)
{
    std::istringstream in("\"one\" \"two\"\n\"three\"");
    // Each result is copied before the next read, so the test does not rely on how long the
    // returned text lives.
    std::string first = ZamReadString(in);
    std::string second = ZamReadString(in);
    std::string third = ZamReadString(in);
    EXPECT_EQ(first, "one");
    EXPECT_EQ(second, "two");
    EXPECT_EQ(third, "three");
    // Reading stops at the closing quote, so even the last string does not run into the end of the
    // stream.
    EXPECT_FALSE(in.fail());
}

TEST(QuotedString, LongTextsHaveNoLimit)
{
    std::string text(100000, 'x');
    text[5000] = '"';
    text[70000] = '\n';
    std::ostringstream out;
    ZamWriteString(out, text.c_str());
    std::istringstream in(out.str());
    EXPECT_EQ(ZamReadString(in), text);
}

TEST(QuotedString, ACallersBufferTakesOnlyWhatFits)
{
    char buffer[6];
    std::istringstream fits("\"12345\" \"123456\" \"ok\"");
    // Six bytes hold five characters and the terminator: 12345 just fits, 123456 does not.
    EXPECT_EQ(ZamReadString(fits, buffer, sizeof buffer), buffer);
    EXPECT_STREQ(buffer, "12345");
    // Refused whole, and the stream goes on after it.
    EXPECT_EQ(ZamReadString(fits, buffer, sizeof buffer), nullptr);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(ZamReadString(fits, buffer, sizeof buffer), buffer);
    EXPECT_STREQ(buffer, "ok");
}

TEST(QuotedString, UnquotedWordsAreBounded)
{
    char buffer[4];
    unsigned long length = 3;
    std::istringstream in("  abcdef ghi");
    // The length goes in as the most characters to store, without the terminator, and comes back
    // as the number stored. What did not fit stays in the stream.
    EXPECT_EQ(ZamReadUnquotedString(in, buffer, length), buffer);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(length, 3u);
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "def");

    char word[16];
    length = 15;
    std::istringstream lines("\tone\ntwo three");
    ZamReadUnquotedString(lines, word, length);
    // A newline does not end the word, but the space does: 3 + 1 + 3 characters make 7.
    EXPECT_STREQ(word, "one\ntwo");
    EXPECT_EQ(length, 7u);

    length = 15;
    std::istringstream end("last");
    ZamReadUnquotedString(end, word, length);
    EXPECT_STREQ(word, "last");
    EXPECT_EQ(length, 4u);

    length = 0;
    std::istringstream none("word");
    // With no room for characters the terminator is still written, over the text of the previous
    // read.
    ZamReadUnquotedString(none, word, length);
    EXPECT_STREQ(word, "");
    EXPECT_EQ(length, 0u);
}

} // namespace

}  // namespace quotedstring_test
