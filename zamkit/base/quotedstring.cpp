/*
 * Writes and reads the quoted strings of data files, and reads plain words. Both ZamReadString
 * forms go through readQuoted, which undoes the escapes that ZamWriteString makes and gathers the
 * text in the shared scratch buffer. The second form copies it out, so its result outlives the
 * next use of that buffer.
 */
#include <zamkit/base/quotedstring.h>

#include <zamkit/base/scratch.h>

#include <cstring>
#include <string>

namespace {

using Traits = std::char_traits<char>;

bool isWhite(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Reads the next quoted string into the scratch buffer and answers it with
// its length; the text is empty when no memory is left.
const char* readQuoted(std::istream& in, std::size_t& length)
{
    static const char none[] = "";
    length = 0;
    char* text = ZamAllocString(2);
    if (!text)
        return none;
    text[0] = '\0';

    while (isWhite(in.peek()))
        in.get();
    if (in.peek() != '"') {
        // If no number can be read here the stream fails, the reads below answer end of file, and
        // the text comes out empty.
        long ignored;
        in >> ignored;
    }
    in >> std::ws;
    in.get();

    for (;;) {
        int c = in.get();
        if (c == Traits::eof() || c == '"')
            break;
        // The next character is only peeked at, so an unknown escape loses nothing: a backslash
        // before t is stored as itself, and t follows in the next turn.
        if (c == '\\') {
            switch (in.peek()) {
            case '\\': c = '\\'; in.get(); break;
            case '"': c = '"'; in.get(); break;
            case 'n': c = '\n'; in.get(); break;
            case 'r': c = '\r'; in.get(); break;
            default: break;
            }
        }
        // Room for the next character and the terminating zero.
        char* grown = ZamAllocString(length + 3);
        if (!grown)
            break;
        // The buffer may have moved while growing, so the old pointer must not be used again.
        text = grown;
        text[length++] = static_cast<char>(c);
        text[length] = '\0';
    }
    return text;
}

} // namespace

void ZamWriteString(std::ostream& out, const char* text)
{
    out.put('"');
    for (const char* c = text; c && *c; c++) {
        switch (*c) {
        case '\\': out << "\\\\"; break;
        case '"': out << "\\\""; break;
        case '\n': out << "\\n"; break;
        case '\r': out << "\\r"; break;
        default: out.put(*c); break;
        }
    }
    out.put('"');
}

const char* ZamReadString(std::istream& in)
{
    std::size_t length;
    return readQuoted(in, length);
}

char* ZamReadString(std::istream& in, char* buffer, std::size_t size)
{
    std::size_t length;
    const char* text = readQuoted(in, length);
    if (!buffer || size == 0)
        return nullptr;
    // The length leaves out the terminating zero: a text of 7 characters needs a size of 8.
    if (length >= size) {
        buffer[0] = '\0';
        return nullptr;
    }
    std::memcpy(buffer, text, length + 1);
    return buffer;
}

char* ZamReadUnquotedString(std::istream& in, char* buffer, unsigned long& length)
{
    // length comes in as the limit and goes out as the count, so the limit is saved before it is
    // reset.
    unsigned long most = length;
    length = 0;
    if (!buffer)
        return buffer;
    buffer[0] = '\0';
    auto isBlank = [](int c) { return c == ' ' || c == '\t'; };
    while (isBlank(in.peek()))
        in.get();
    while (length < most) {
        // Peeking first leaves the delimiter in the stream for the next reader.
        int c = in.peek();
        if (c == Traits::eof() || isBlank(c))
            break;
        buffer[length++] = static_cast<char>(in.get());
    }
    buffer[length] = '\0';
    return buffer;
}
