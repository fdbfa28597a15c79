/*
 * Holds the stream helpers of the toolkit's text files: operators for points and symbols,
 * manipulators that skip input, a time stamp and the switch to the C locale. Points are written as
 * two numbers with a blank between, which the matching input operators read back through readPair.
 * The locale switch keeps its state in localeSwitched and savedLocale, so a call with 1 is undone
 * by a later call with 0.
 */
#include <zamkit/base/textstream.h>

#include <zamkit/base/alloc.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/base/symbol.h>

#include <clocale>
#include <cstring>
#include <ctime>
#include <string>

namespace {

bool localeSwitched = false;

std::string& savedLocale()
{
    // Made on first use and never destroyed, so it can still be used while static objects are
    // being torn down.
    static std::string* name = new std::string;
    return *name;
}

// Reads two values of type T and stores them only when both were read.
template <typename T, typename Store>
std::istream& readPair(std::istream& in, Store store)
{
    T a{};
    T b{};
    if (in >> a >> b)
        store(a, b);
    return in;
}

} // namespace

const char* ZamSpc()
{
    return " ";
}

const char* ZamDate()
{
    static char stamp[25];
    char text[26];
    std::time_t now = std::time(nullptr);
    if (!ctime_r(&now, text))
        std::memset(text, ' ', 24);
    // ctime_r gives 24 characters, a newline and a zero; copying 24 drops the newline. The stamp
    // is shared, so the next call overwrites it.
    std::memcpy(stamp, text, 24);
    stamp[24] = '\0';
    return stamp;
}

int ZamSetLocaleC(int on)
{
    if (on && !localeSwitched) {
        const char* current = std::setlocale(LC_ALL, nullptr);
        // The name is copied because a later setlocale call may overwrite the string it returned.
        savedLocale() = current ? current : "C";
        localeSwitched = true;
        return std::setlocale(LC_ALL, "C") ? 1 : 0;
    }
    if (!on && localeSwitched) {
        localeSwitched = false;
        return std::setlocale(LC_ALL, savedLocale().c_str()) ? 1 : 0;
    }
    // Nothing is left to switch. Calls do not nest: after two calls with 1, a single call with 0
    // restores the saved locale.
    return on ? 1 : 0;
}

char* ZamGetStringFrom(std::ostringstream& stream)
{
    std::string text = stream.str();
    char* copy = static_cast<char*>(ZamMalloc(text.size() + 1));
    if (!copy)
        return nullptr;
    std::memcpy(copy, text.c_str(), text.size() + 1);
    // The stream is emptied only once the copy exists, so a failed allocation leaves its text in
    // place. The caller owns the copy, which comes from ZamMalloc.
    stream.str(std::string());
    return copy;
}

std::ostream& operator<<(std::ostream& out, const ZamPoint& p)
{
    return out << p.x << ZamSpc() << p.y;
}

std::ostream& operator<<(std::ostream& out, const ZamFloatPoint& p)
{
    return out << static_cast<double>(p.x) << ZamSpc() << static_cast<double>(p.y);
}

std::ostream& operator<<(std::ostream& out, const ZamDeltaPoint& p)
{
    return out << p.dx << ZamSpc() << p.dy;
}

std::istream& operator>>(std::istream& in, ZamPoint& p)
{
    return readPair<int>(in, [&](int x, int y) { p = ZamPoint(x, y); });
}

std::istream& operator>>(std::istream& in, ZamFloatPoint& p)
{
    return readPair<double>(in, [&](double x, double y) {
        p = ZamFloatPoint(static_cast<float>(x), static_cast<float>(y));
    });
}

std::istream& operator>>(std::istream& in, ZamDeltaPoint& p)
{
    return readPair<short>(in, [&](short dx, short dy) {
        p.dx = dx;
        p.dy = dy;
    });
}

std::ostream& operator<<(std::ostream& out, const ZamSymbol* symbol)
{
    ZamWriteString(out, symbol ? symbol->getName() : nullptr);
    return out;
}

std::istream& operator>>(std::istream& in, const ZamSkipSpaces&)
{
    std::streambuf* buffer = in.rdbuf();
    if (!in.good() || !buffer)
        return in;
    for (;;) {
        // sgetc looks without consuming, so the first other character stays for the next read. A
        // carriage return counts as such a character.
        int c = buffer->sgetc();
        if (c == std::char_traits<char>::eof()) {
            // Only the end is flagged, not a failure; a formatted read that follows will fail by
            // itself.
            in.setstate(std::ios::eofbit);
            break;
        }
        if (c != ' ' && c != '\n' && c != '\t')
            break;
        buffer->sbumpc();
    }
    return in;
}

std::istream& operator>>(std::istream& in, const ZamSkipTo& skip)
{
    std::streambuf* buffer = in.rdbuf();
    if (!in.good() || !buffer)
        return in;
    // The buffer answers characters as unsigned values. Where char is signed, the byte 0xE9 would
    // be -23 without the cast and never match 233.
    int wanted = static_cast<unsigned char>(skip.character);
    for (;;) {
        // sbumpc consumes what it answers, so reading goes on just after the wanted character.
        int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            break;
        }
        if (c == wanted)
            break;
    }
    return in;
}
