// The .tav token streams.  A token is a run of characters up to white
// space, or a quoted string; '#' starts a comment to the end of the line.
// Numbers are written with %.9g in the "C" locale whatever the program's
// locale, which reads back to the same float, and read with strtod after
// checking the token is wholly a number.
#include <tav/stream.h>
#include <tav/types.h>

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <limits>
#include <locale.h>
#include <ostream>

namespace {

// strtod in the "C" locale.
double cNumber(const char* text, char** end)
{
    // The locale is made once and kept. uselocale switches the calling thread only, and the old
    // locale goes back as soon as the number is read.
    static locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    locale_t old = uselocale(c);
    double value = std::strtod(text, end);
    uselocale(old);
    return value;
}

} // namespace

// Called before each item is written, so that a space stands between two items of a line but none
// at its start or its end.
void TavOStream::separate()
{
    if (!lineStart_)
        out_ << ' ';
    lineStart_ = false;
}

TavOStream& TavOStream::put(long value)
{
    separate();
    out_ << value;
    return *this;
}

TavOStream& TavOStream::put(unsigned long value)
{
    separate();
    out_ << value;
    return *this;
}

TavOStream& TavOStream::put(double value)
{
    char text[40];
    static locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    locale_t old = uselocale(c);
    // Nine significant digits tell any two floats apart: 0.1f, widened to double, is written as
    // 0.100000001 and reads back as the same float.
    std::snprintf(text, sizeof text, "%.9g", value);
    uselocale(old);
    separate();
    out_ << text;
    return *this;
}

TavOStream& TavOStream::put(const Tav3dPoint& p)
{
    return put(double(p.x)).put(double(p.y)).put(double(p.z));
}

TavOStream& TavOStream::put(const TavRGB& c)
{
    return put(double(c.red)).put(double(c.green)).put(double(c.blue));
}

// Sixteen numbers, row by row, the order in which TavIStream::get reads a matrix.
TavOStream& TavOStream::put(const Tav3dMatrix& m)
{
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            put(double(m.m[r][c]));
    return *this;
}

// Null is written as an empty string. Quotes, backslashes, newlines and tabs are escaped, so the
// string stays on one line of the file and getString can undo it.
TavOStream& TavOStream::putString(const char* text)
{
    separate();
    out_ << '"';
    for (const char* p = text ? text : ""; *p; p++) {
        switch (*p) {
        case '"':
        case '\\':
            out_ << '\\' << *p;
            break;
        case '\n':
            out_ << "\\n";
            break;
        case '\t':
            out_ << "\\t";
            break;
        default:
            out_ << *p;
        }
    }
    out_ << '"';
    return *this;
}

TavOStream& TavOStream::word(const char* text)
{
    separate();
    out_ << text;
    return *this;
}

// A nonzero newline puts the comment on a line of its own; with zero it follows what the line
// already holds. Only the text's first line is written, since a second would have no '#' before it
// and be read as tokens.
TavOStream& TavOStream::writeComments(const char* text, int newline)
{
    if (newline && !lineStart_)
        this->newline();
    separate();
    std::string line = text ? text : "";
    out_ << "# " << line.substr(0, line.find('\n'));
    return this->newline();
}

TavOStream& TavOStream::putMakeUp(const TavMakeUp* makeUp)
{
    // -1 stands for no make-up, and also for one that is not in the table; getMakeUp turns it back
    // into null.
    auto place = makeUp ? makeUps.find(makeUp) : makeUps.end();
    return put(place == makeUps.end() ? -1l : place->second);
}

long TavOStream::actorNumber(const TavActor* actor) const
{
    auto place = actor ? actors.find(actor) : actors.end();
    return place == actors.end() ? -1 : place->second;
}

TavOStream& TavOStream::newline()
{
    out_ << '\n';
    lineStart_ = true;
    return *this;
}

int TavOStream::ok() const
{
    return out_.good();
}

// Only the first failure is kept, with the line it happened on; later ones are mostly its
// consequences and would hide it.
void TavIStream::fail(const char* format, ...)
{
    if (!error_.empty())
        return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    error_ = "line " + std::to_string(line_) + ": " + text;
}

bool TavIStream::token(std::string& out)
{
    out.clear();
    if (!ok())
        return false;
    int c;
    for (;;) {
        c = in_.get();
        if (c == EOF)
            break;
        if (c == '\n')
            line_++;
        else if (c == '#') {
            // This loop swallows the newline that ends the comment, so the line is counted here
            // and not by the branch above.
            while ((c = in_.get()) != EOF && c != '\n') {
            }
            if (c == '\n')
                line_++;
        } else if (!std::isspace(c))
            break;
    }
    if (c == EOF) {
        fail("unexpected end of file");
        return false;
    }
    do {
        out += char(c);
        // The white space after a token is only peeked at and left in the stream, so a newline
        // there is counted by the next read. A '#' inside a token is an ordinary character: a#b is
        // one token.
        c = in_.peek();
        if (c == EOF || std::isspace(c))
            break;
        in_.get();
    } while (true);
    return true;
}

int TavIStream::get(long& value)
{
    std::string t;
    if (!token(t))
        return 0;
    char* end;
    // strtol reports overflow only through errno, so it must be cleared first. A token like 1.5 or
    // 12a is caught by *end, which then points at the first character not used.
    errno = 0;
    long v = std::strtol(t.c_str(), &end, 10);
    if (*end || errno) {
        fail("\"%s\" is not a whole number", t.c_str());
        return 0;
    }
    value = v;
    return 1;
}

// Read through the signed version, so that -5 is refused instead of wrapping to a huge number; the
// largest value taken is therefore that of a long.
int TavIStream::get(unsigned long& value)
{
    long v = 0;
    if (!get(v))
        return 0;
    if (v < 0) {
        fail("%ld is negative", v);
        return 0;
    }
    value = static_cast<unsigned long>(v);
    return 1;
}

int TavIStream::get(int& value)
{
    long v = 0;
    if (!get(v))
        return 0;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        fail("%ld is out of range", v);
        return 0;
    }
    value = int(v);
    return 1;
}

int TavIStream::get(unsigned& value)
{
    unsigned long v = 0;
    if (!get(v))
        return 0;
    if (v > std::numeric_limits<unsigned>::max()) {
        fail("%lu is out of range", v);
        return 0;
    }
    value = unsigned(v);
    return 1;
}

int TavIStream::get(float& value)
{
    std::string t;
    if (!token(t))
        return 0;
    char* end;
    double v = cNumber(t.c_str(), &end);
    if (*end || t.empty()) {
        fail("\"%s\" is not a number", t.c_str());
        return 0;
    }
    value = float(v);
    return 1;
}

// Reading stops at the first number that fails; the coordinates before it have already been
// changed.
int TavIStream::get(Tav3dPoint& p)
{
    return get(p.x) && get(p.y) && get(p.z);
}

int TavIStream::get(TavRGB& c)
{
    return get(c.red) && get(c.green) && get(c.blue);
}

int TavIStream::get(Tav3dMatrix& m)
{
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            if (!get(m.m[r][c]))
                return 0;
    return 1;
}

int TavIStream::getString(std::string& text)
{
    text.clear();
    if (!ok())
        return 0;
    int c;
    // Only white space is skipped before the opening quote; a '#' here is not taken as a comment
    // but fails.
    while ((c = in_.get()) != EOF && std::isspace(c))
        if (c == '\n')
            line_++;
    if (c != '"') {
        fail("a quoted string was expected");
        return 0;
    }
    while ((c = in_.get()) != EOF && c != '"') {
        if (c == '\n')
            line_++;
        // \n and \t become newline and tab; any other character after a backslash stands for
        // itself, which undoes putString's \" and \\. At the end of the file the break leaves c at
        // EOF, and the check below reports the string as unterminated.
        if (c == '\\') {
            c = in_.get();
            if (c == 'n')
                c = '\n';
            else if (c == 't')
                c = '\t';
            else if (c == EOF)
                break;
        }
        text += char(c);
    }
    if (c != '"') {
        fail("unterminated string");
        return 0;
    }
    return 1;
}

int TavIStream::expect(const char* word)
{
    std::string t;
    if (!token(t))
        return 0;
    if (t != word) {
        fail("\"%s\" was expected, not \"%s\"", word, t.c_str());
        return 0;
    }
    return 1;
}

// Takes the next token only if it is the word; otherwise position, line number and error are put
// back as if nothing had been read. It needs a stream that can seek, and returns 0 without reading
// on one that can't tell its position.
int TavIStream::accept(const char* word)
{
    const std::istream::pos_type start = in_.tellg();
    if (start == std::istream::pos_type(-1) || !ok())
        return 0;
    const int line = line_;
    std::string t;
    if (token(t) && t == word)
        return 1;
    // The end of the file is no failure here: nothing optional follows.
    error_.clear();
    // The flags must be cleared before seekg, which does nothing on a stream whose fail bit was
    // set by reading past the end.
    in_.clear();
    in_.seekg(start);
    line_ = line;
    return 0;
}

int TavIStream::getCount(unsigned long& count, unsigned long limit)
{
    if (!get(count))
        return 0;
    // The limit itself is allowed. A count that is refused has already been stored, so callers
    // must go by the result.
    if (count > limit) {
        fail("count %lu exceeds %lu", count, limit);
        return 0;
    }
    return 1;
}

int TavIStream::getMakeUp(TavMakeUp*& makeUp)
{
    long number = -1;
    makeUp = nullptr;
    if (!get(number))
        return 0;
    // With three make-ups in the table, -1 to 2 are accepted. -1 succeeds and leaves makeUp null,
    // so a null pointer alone does not mean failure.
    if (number < -1 || number >= long(makeUps.size())) {
        fail("make-up %ld is not in the table", number);
        return 0;
    }
    if (number >= 0)
        makeUp = makeUps[std::size_t(number)];
    return 1;
}

int TavIStream::getActor(long& number)
{
    number = -1;
    if (!get(number))
        return 0;
    // The sign is tested before the cast, which would turn a negative number into a huge one. As
    // with make-ups, -1 in the file is valid and means no actor; a refused number is also reset to
    // -1, so only the result tells the two apart.
    if (number < -1 || (number >= 0 && static_cast<unsigned long>(number) >= actors)) {
        fail("actor %ld is not in the file", number);
        number = -1;
        return 0;
    }
    return 1;
}

void TavWriteString(TavOStream& out, const char* text)
{
    out.putString(text);
}

int TavReadString(TavIStream& in, std::string& text)
{
    return in.getString(text);
}
