// The reader scans the text with a bare pointer: every token is a view into
// the buffer, so reading a field of millions of numbers allocates only the
// field's own array.  Numbers go through std::from_chars, which is exact,
// fast and independent of the locale.
#include <platform/qv/qvreader.h>

#include <platform/qv/qvnode.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// What each byte is to the scanner, looked up once a character instead of
// searched for in a list: the reader asks for every byte of the file.
enum : unsigned char {
    Space = 1,     // separates tokens
    Delimiter = 2, // ends a number or a word
    NameChar = 4,  // may stand in a name
};

// The table is built at compile time and has one slot for each of the 256 byte values. Lookups
// cast to unsigned char first, because a plain char may be signed and a byte such as 0xe9 would
// then index before the array.
struct CharClasses
{
    unsigned char of[256] = {};
    constexpr CharClasses()
    {
        for (int c : {' ', '\t', '\n', '\r', '\f', '\v'})
            of[c] = Space | Delimiter;
        for (const char* d = ",[]{}()#|\""; *d; d++)
            of[static_cast<unsigned char>(*d)] |= Delimiter;
        // A NUL byte ends a word too, as the end of a C string would.
        of[0] |= Delimiter;
        // Every byte above the space except DEL starts out as a name character, which lets bytes
        // from 0x80 up, and so UTF-8 text, stand in names. The loop below takes the punctuation
        // out again.
        for (int c = 0x21; c < 256; c++)
            if (c != 0x7f)
                of[c] |= NameChar;
        // A quote mark, plus, dot or backslash ends a name but not a word: from a.b, readName
        // takes a while readWord takes a.b.
        for (const char* n = "\"'+,.\\{}[]()|#"; *n; n++)
            of[static_cast<unsigned char>(*n)] &= static_cast<unsigned char>(~NameChar);
    }
};

constexpr CharClasses classes;

bool isSpace(char c)
{
    return classes.of[static_cast<unsigned char>(c)] & Space;
}

// Characters that end a number or a word.
bool isDelimiter(char c)
{
    return classes.of[static_cast<unsigned char>(c)] & Delimiter;
}

bool isNameChar(char c)
{
    return classes.of[static_cast<unsigned char>(c)] & NameChar;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// The text given back lies this far behind the cursor at least, beyond any
// look ahead, and goes in steps of this size.
constexpr size_t keptBehind = size_t(1) << 20;
constexpr size_t releaseStep = size_t(4) << 20;

QvReader::QvReader(const char* text, size_t size) : released_(text), cursor_(text), end_(text + size)
{
}

// Only whole pages can be given back, so the start is rounded up and the end down. The subtraction
// of keptBehind relies on the check in peek, which calls this only once the cursor is at least 5
// MiB past released_.
void QvReader::release()
{
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t from = (uintptr_t(released_) + page - 1) & ~(page - 1);
    const uintptr_t to = (uintptr_t(cursor_) - keptBehind) & ~(page - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    released_ = cursor_ - keptBehind;
}

QvReader::~QvReader()
{
    for (auto& entry : names_)
        entry.second->unref();
}

char QvReader::peek()
{
    if (discard_ && size_t(cursor_ - released_) >= releaseStep + keptBehind)
        release();
    while (cursor_ != end_) {
        const char c = *cursor_;
        if (c == '\n') {
            line_++;
            cursor_++;
        } else if (isSpace(c)) {
            cursor_++;
        } else if (c == '#') {
            // The newline itself is left for the next turn of the loop, which counts it.
            while (cursor_ != end_ && *cursor_ != '\n')
                cursor_++;
        } else {
            return c;
        }
    }
    // A NUL byte in the text also comes back as 0, so callers that must tell it from the end
    // compare cursor_ with end_ too.
    return 0;
}

bool QvReader::accept(char c)
{
    if (peek() != c || cursor_ == end_)
        return false;
    cursor_++;
    return true;
}

bool QvReader::expect(char c, const char* where)
{
    if (accept(c))
        return true;
    return fail(std::string("expected '") + c + "' " + where + ", found " + nextToken());
}

// For "1 2, 3 ]" with ']' as close the answer is 3. The words are not checked to be numbers, so
// the result is a size to reserve and no proof that the list is valid.
size_t QvReader::countWordsBefore(char close) const
{
    size_t words = 0;
    for (const char* p = cursor_; p != end_;) {
        const char c = *p;
        if (c == close)
            return words;
        if (c == '#') {
            while (p != end_ && *p != '\n')
                p++;
        } else if (c == '"') {
            return 0;
        } else if (isSpace(c) || c == ',') {
            p++;
        } else {
            words++;
            while (p != end_ && !isDelimiter(*p))
                p++;
            // A word that runs into a bracket, brace or quote gives up the count. This also covers
            // a delimiter met where a word should start: the inner loop does not move then, and
            // without this return the outer one would never end.
            if (p != end_ && *p != close && *p != '#' && *p != ',' && !isSpace(*p))
                return 0;
        }
    }
    return 0;
}

// With discardBehind on, a mark is good only while it lies within keptBehind of the cursor, since
// older text may already read as zeros. The line goes back with the cursor so that newlines are
// not counted twice.
void QvReader::reset(Mark m)
{
    cursor_ = m.cursor;
    line_ = m.line;
}

// A digit or '-' may stand inside a name but not begin one, so a number is never taken for a name.
std::string_view QvReader::readName()
{
    const char c = peek();
    if (cursor_ == end_ || !isNameChar(c) || isDigit(c) || c == '-')
        return {};
    const char* start = cursor_;
    while (cursor_ != end_ && isNameChar(*cursor_))
        cursor_++;
    return std::string_view(start, size_t(cursor_ - start));
}

std::string_view QvReader::readWord()
{
    peek();
    const char* start = cursor_;
    while (cursor_ != end_ && !isDelimiter(*cursor_))
        cursor_++;
    return std::string_view(start, size_t(cursor_ - start));
}

// Requiring a digit or a dot after the optional sign keeps out "inf" and "nan", which from_chars
// would accept.
bool QvReader::readNumberText(std::string_view& text)
{
    peek();
    const char* start = cursor_;
    text = readWord();
    const size_t digitAt = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (text.size() > digitAt && (isDigit(text[digitAt]) || text[digitAt] == '.'))
        return true;
    // Going back to the start of the word lets nextToken quote the offending word instead of what
    // follows it.
    cursor_ = start;
    return fail("expected a number, found " + nextToken());
}

bool QvReader::readFloat(float& value)
{
    std::string_view text;
    if (!readNumberText(text))
        return false;
    // from_chars accepts a leading '-' but not a leading '+', so the plus is stepped over here.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range || (result.ec == std::errc() && !std::isfinite(value)))
        return fail("number out of range: " + std::string(text));
    // Trailing characters make the whole word malformed: for 1.5abc the conversion succeeds but
    // stops at the a.
    if (result.ec != std::errc() || result.ptr != last)
        return fail("malformed number " + std::string(text));
    return true;
}

bool QvReader::readFloats(float* values, int count)
{
    for (int i = 0; i < count; i++)
        if (!readFloat(values[i]))
            return false;
    return true;
}

// Integers of either sign up to 32 bits of magnitude; hex says whether the
// text was hexadecimal.
static bool parseInteger(std::string_view text, int64_t& value, bool& hex)
{
    // The text must not be empty, which readNumberText has ensured for both callers. Sign and
    // prefix are taken off by hand, so -0x10 gives -16; a bare 0x fails because the decimal
    // conversion stops at the x.
    const bool negative = text[0] == '-';
    size_t at = text[0] == '-' || text[0] == '+' ? 1 : 0;
    hex = text.size() > at + 2 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X');
    if (hex)
        at += 2;
    uint64_t magnitude = 0;
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(text.data() + at, last, magnitude, hex ? 16 : 10);
    if (result.ec != std::errc() || result.ptr != last || magnitude > 0xffffffffu)
        return false;
    value = negative ? -int64_t(magnitude) : int64_t(magnitude);
    return true;
}

bool QvReader::readInt(int32_t& value)
{
    std::string_view text;
    if (!readNumberText(text))
        return false;
    int64_t wide;
    bool hex;
    // Only decimal text is held to the signed range: 0xffffffff becomes -1 here, while 4294967295
    // is refused.
    if (!parseInteger(text, wide, hex) || (!hex && (wide < INT32_MIN || wide > INT32_MAX)))
        return fail("expected a 32-bit integer, found '" + std::string(text) + "'");
    value = int32_t(uint32_t(wide));
    return true;
}

bool QvReader::readUint(uint32_t& value)
{
    std::string_view text;
    if (!readNumberText(text))
        return false;
    int64_t wide;
    bool hex;
    // Negative values down to INT32_MIN are accepted and wrap, so -1 reads as 0xffffffff. The
    // upper bound has been checked by parseInteger.
    if (!parseInteger(text, wide, hex) || wide < INT32_MIN)
        return fail("expected a 32-bit integer, found '" + std::string(text) + "'");
    value = uint32_t(wide);
    return true;
}

bool QvReader::readString(std::string& value)
{
    const char c = peek();
    value.clear();
    if (cursor_ == end_ || (c != '"' && isDelimiter(c)))
        return fail("expected a string, found " + nextToken());
    if (c != '"') {
        const char* start = cursor_;
        while (cursor_ != end_ && !isDelimiter(*cursor_))
            cursor_++;
        value.assign(start, cursor_);
        return true;
    }
    // An unclosed string swallows the rest of the text, so the error names the line where it
    // opened and not the last one.
    const int startLine = line_;
    for (cursor_++; cursor_ != end_; cursor_++) {
        char ch = *cursor_;
        if (ch == '"') {
            cursor_++;
            return true;
        }
        // Only \" and \\ are escapes; any other backslash is kept, so
        // that paths written with backslashes survive.
        if (ch == '\\' && cursor_ + 1 != end_ && (cursor_[1] == '"' || cursor_[1] == '\\'))
            ch = *++cursor_;
        // The scan does not go through peek here, so newlines inside the string have to be counted
        // on the spot.
        if (ch == '\n')
            line_++;
        value += ch;
    }
    return failAt(startLine, "string not closed before the end of the file");
}

bool QvReader::fail(const std::string& message)
{
    return failAt(line_, message);
}

// Errors reported while the callers unwind do not replace the first one, which names the real
// cause. The constant false lets a caller fail and return in one statement.
bool QvReader::failAt(int line, const std::string& message)
{
    if (error_.empty())
        error_ = "line " + std::to_string(line) + ": " + message;
    return false;
}

std::string QvReader::nextToken()
{
    if (peek() == 0 && cursor_ == end_)
        return "the end of the file";
    const char* stop = cursor_;
    while (stop != end_ && !isDelimiter(*stop) && stop - cursor_ < 40)
        stop++;
    // A delimiter standing next is a token of its own, so a stray '}' is quoted as such and not as
    // an empty string.
    if (stop == cursor_)
        stop++;
    std::string token;
    for (const char* p = cursor_; p != stop; p++) {
        const unsigned char u = static_cast<unsigned char>(*p);
        if (u < 0x20 || u == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", u);
            token += code;
        } else {
            token += *p;
        }
    }
    return "'" + token + "'";
}

void QvReader::define(std::string_view name, QvNode* node)
{
    // The new reference is taken before the old one is dropped, so defining a name again with the
    // same node cannot destroy it in between.
    node->ref();
    QvNode*& slot = names_[std::string(name)];
    if (slot)
        slot->unref();
    slot = node;
}

// The node comes back without a reference of its own. Whoever keeps it beyond a redefinition of
// the name or the life of the reader must call ref.
QvNode* QvReader::lookUp(std::string_view name) const
{
    const auto found = names_.find(std::string(name));
    return found == names_.end() ? nullptr : found->second;
}

bool QvReader::enter()
{
    // The depth goes up even when the call fails: 1000 nested bodies pass and the next one ends
    // the read.
    if (++depth_ <= maxDepth)
        return true;
    return fail("nodes nested more than " + std::to_string(maxDepth) + " deep");
}

bool QvReader::checkWalkSize(int64_t walkSize)
{
    if (walkSize <= maxWalkSize)
        return true;
    return fail("DEF and USE expand the scene to more than " + std::to_string(maxWalkSize) + " nodes");
}
