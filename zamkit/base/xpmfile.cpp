// XBM through Xlib; XPM read by a parser of our own and written as XPM2.
//
// The parser reads characters through a state that knows the file's form:
// the C form keeps its pixels in double-quoted strings between comments
// "/* */"; XPM2 has one string a line and comment lines that begin with
// "!".  Comment markers are recognised by reading ahead, and the state keeps
// its own push-back buffer for what was read too far, since the stream
// promises only one character.
#include <zamkit/base/xpmfile.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/bitmapfile.h>
#include <zamkit/base/bitmapio.h>
#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/base/pixelrowwriter.h>
#include <zamkit/base/pixelusage.h>

#include <X11/Xutil.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <istream>
#include <string>
#include <strings.h>
#include <unordered_map>
#include <vector>

namespace {

class XpmParseState
{
public:
    explicit XpmParseState(std::istream& stream) : buffer_(stream.rdbuf()) {}

    int get()
    {
        if (!pushedBack_.empty()) {
            int c = pushedBack_.back();
            pushedBack_.pop_back();
            return c;
        }
        return buffer_ ? buffer_->sbumpc() : EOF;
    }
    void putBack(int c)
    {
        if (c != EOF)
            pushedBack_.push_back(c);
    }
    bool atEnd()
    {
        int c = get();
        putBack(c);
        return c == EOF;
    }
    // Reads up to and including the end of the line.
    void skipLine()
    {
        for (int c = get(); c != '\n' && c != EOF; c = get()) {
        }
    }
    void useForm(bool xpm2)
    {
        commentBegin_ = xpm2 ? "!" : "/*";
        commentEnd_ = xpm2 ? "\n" : "*/";
        stringBegin_ = xpm2 ? 0 : '"';
        stringEnd_ = xpm2 ? '\n' : '"';
    }

    void skipXpmComment();
    void nextXpmString(bool toEnd);
    int nextXpmWord(char* buffer, int size);
    int nextXpmNumber(unsigned int* value);

private:
    bool isQuote(int c) const { return stringBegin_ && c == stringBegin_; }

    std::streambuf* buffer_;
    std::vector<int> pushedBack_;
    // The form is unknown while the first line is read: no comments, and
    // strings are lines.
    const char* commentBegin_ = "";
    const char* commentEnd_ = "";
    int stringBegin_ = 0;
    int stringEnd_ = '\n';
};

// Entered after the first character of the comment-begin marker.
void XpmParseState::skipXpmComment()
{
    std::string read;
    for (const char* m = commentBegin_ + 1; *m; m++) {
        int c = get();
        if (c != *m) {
            putBack(c);
            for (auto it = read.rbegin(); it != read.rend(); ++it)
                putBack(static_cast<unsigned char>(*it));
            return;
        }
        read.push_back(static_cast<char>(c));
    }
    int c = get();
    for (;;) {
        while (c != commentEnd_[0] && c != EOF && !isQuote(c))
            c = get();
        // A comment that runs into a double quote ends there, quote and all.
        if (c == EOF || isQuote(c))
            return;
        bool complete = true;
        for (const char* m = commentEnd_ + 1; *m; m++) {
            c = get();
            if (c != *m) {
                complete = false;
                break;
            }
        }
        if (complete)
            return;
    }
}

void XpmParseState::nextXpmString(bool toEnd)
{
    int c;
    if (toEnd)
        while ((c = get()) != stringEnd_ && c != EOF) {
        }
    if (stringBegin_) {
        while ((c = get()) != stringBegin_ && c != EOF)
            if (c == commentBegin_[0])
                skipXpmComment();
    } else {
        while ((c = get()) == commentBegin_[0] && c != EOF)
            skipXpmComment();
        putBack(c);
    }
}

int XpmParseState::nextXpmWord(char* buffer, int size)
{
    int c;
    while ((c = get()) != EOF && c != stringEnd_ && std::isspace(c)) {
    }
    // The end of the string is left for nextXpmString.
    if (c == EOF || c == stringEnd_) {
        putBack(c);
        buffer[0] = '\0';
        return 0;
    }
    int n = 0;
    while (c != EOF && c != stringEnd_ && !std::isspace(c) && n < size - 1) {
        buffer[n++] = static_cast<char>(c);
        c = get();
    }
    buffer[n] = '\0';
    putBack(c);
    return n;
}

// 1 when the text is all decimal digits and fits in an unsigned int.
int parseXpmNumber(const char* text, std::size_t length, unsigned int* value)
{
    if (length == 0)
        return 0;
    unsigned long number = 0;
    for (std::size_t i = 0; i < length; i++) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        number = number * 10 + static_cast<unsigned long>(text[i] - '0');
        if (number > 0xFFFFFFFFUL)
            return 0;
    }
    *value = static_cast<unsigned int>(number);
    return 1;
}

int XpmParseState::nextXpmNumber(unsigned int* value)
{
    char word[32];
    int length = nextXpmWord(word, sizeof word);
    return parseXpmNumber(word, static_cast<std::size_t>(length), value);
}

ZamColor* getXpmColor(ZamDisplay* display, const std::string* value)
{
    return value ? display->getColor(value->c_str(), 0) : nullptr;
}

// The colour keys in the order of a colour's values.
enum XpmKey { keyS, keyM, keyG4, keyG, keyC, keyCount };

int xpmKey(const char* word)
{
    static const char* const names[keyCount] = {"s", "m", "g4", "g", "c"};
    for (int k = 0; k < keyCount; k++)
        if (std::strcmp(word, names[k]) == 0)
            return k;
    return -1;
}

struct XpmColor
{
    std::string code;
    bool transparent = false;
    ZamColor* color = nullptr;
};

void releaseColors(const std::vector<XpmColor>& entries)
{
    for (const XpmColor& entry : entries)
        if (entry.color)
            entry.color->unLock();
}

// Reads the values of a colour string into the entry; 0 when a word in a
// key's place is no key.
int readXpmColorValues(XpmParseState& state, ZamDisplay* display, XpmColor& entry)
{
    std::string values[keyCount];
    bool present[keyCount] = {};
    char word[64];
    while (state.nextXpmWord(word, sizeof word)) {
        int key = xpmKey(word);
        if (key < 0)
            return 0;
        if (!state.nextXpmWord(word, sizeof word))
            break;
        values[key] = word;
        present[key] = true;
        if (strcasecmp(word, "none") == 0)
            entry.transparent = true;
    }
    if (entry.transparent)
        return 1;
    static const XpmKey monochrome[] = {keyM, keyS, keyC};
    static const XpmKey colored[] = {keyS, keyC};
    bool mono = display->getScreenDepth() == 1;
    const XpmKey* order = mono ? monochrome : colored;
    std::size_t count = mono ? 3 : 2;
    for (std::size_t i = 0; i < count && !entry.color; i++)
        entry.color = getXpmColor(display, present[order[i]] ? &values[order[i]] : nullptr);
    if (!entry.color)
        entry.color = display->getDefaultBackground();
    entry.color->lock();
    return 1;
}

// Finds the entry of each pixel code: the first entry of the file with that
// code, or entry 0.
class XpmCodeTable
{
public:
    XpmCodeTable(const std::vector<XpmColor>& entries, unsigned int charsPerPixel)
        : single_(charsPerPixel == 1)
    {
        std::fill(std::begin(byFirst_), std::end(byFirst_), 0u);
        bool seen[256] = {};
        for (uint32_t k = 0; k < entries.size(); k++) {
            const std::string& code = entries[k].code;
            if (single_) {
                if (!code.empty() && !seen[static_cast<unsigned char>(code[0])]) {
                    seen[static_cast<unsigned char>(code[0])] = true;
                    byFirst_[static_cast<unsigned char>(code[0])] = k;
                }
            } else {
                byCode_.emplace(code, k);
            }
        }
    }
    uint32_t find(const std::string& code) const
    {
        if (single_)
            return byFirst_[static_cast<unsigned char>(code[0])];
        auto it = byCode_.find(code);
        return it == byCode_.end() ? 0 : it->second;
    }

private:
    bool single_;
    uint32_t byFirst_[256];
    std::unordered_map<std::string, uint32_t> byCode_;
};

// The smallest value that is no entry's: what transparent pixels become.
uint32_t freeValue(std::vector<uint32_t> values)
{
    std::sort(values.begin(), values.end());
    uint32_t candidate = 0;
    for (uint32_t value : values) {
        if (value > candidate)
            break;
        if (value == candidate)
            candidate++;
    }
    return candidate;
}

// The XPM2 pixel alphabet: printable characters without "!", which begins
// a comment line, and the double quote, which ends a C string.
constexpr char xpmAlphabet[] = " .XoO+@#$%&*=-;:?>,<1234567890qwertyuipasdfghjklzxcvbn"
                               "QWERTYUIPASDFGHJKLZCVBNM/\\^()_[]'";
constexpr unsigned int xpmAlphabetSize = sizeof xpmAlphabet - 1;

// The codes of positions 0 to count - 1, charsPerPixel characters each,
// the first character the most significant.
std::string xpmCodes(std::size_t count, unsigned int charsPerPixel)
{
    std::string codes(count * charsPerPixel, ' ');
    for (std::size_t p = 0; p < count; p++) {
        std::size_t rest = p;
        for (unsigned int i = charsPerPixel; i-- > 0;) {
            codes[p * charsPerPixel + i] = xpmAlphabet[rest % xpmAlphabetSize];
            rest /= xpmAlphabetSize;
        }
    }
    return codes;
}

int writeXpm2(const ZamBitmap& bitmap, std::FILE* file)
{
    std::fputs("! XPM2  \n", file);
    ZamPixelUsage usage(bitmap);
    if (!usage.isValid())
        return 0;
    const auto& entries = usage.entries();
    unsigned int charsPerPixel = 1;
    for (unsigned long long codes = xpmAlphabetSize; codes < entries.size(); codes *= xpmAlphabetSize)
        charsPerPixel++;
    unsigned int width = bitmap.getWidth();
    std::fprintf(file, "%u %u %zu %u\n", width, bitmap.getHeight(), entries.size(), charsPerPixel);
    std::string codes = xpmCodes(entries.size(), charsPerPixel);
    for (std::size_t p = 0; p < entries.size(); p++)
        std::fprintf(file, "%.*s c #%04X%04X%04X\n", static_cast<int>(charsPerPixel),
                     codes.data() + p * charsPerPixel, entries[p].red, entries[p].green,
                     entries[p].blue);
    std::vector<uint32_t> positions(width);
    std::string line(static_cast<std::size_t>(width) * charsPerPixel + 1, '\n');
    for (unsigned int y = 0; y < bitmap.getHeight(); y++) {
        usage.positions(y, positions.data());
        for (unsigned int x = 0; x < width; x++)
            std::memcpy(&line[std::size_t{x} * charsPerPixel],
                        codes.data() + std::size_t{positions[x]} * charsPerPixel, charsPerPixel);
        std::fwrite(line.data(), 1, line.size(), file);
    }
    return 1;
}

// Whether the sides an XBM file declares before its bits are sides a
// bitmap may have.  Xlib makes room for the bits of the declared size before
// it reads them, taking a negative side for a huge one, so a file declaring
// a side past any drawable's is refused before Xlib is given it.  A zero
// side, which Xlib refuses itself, is left to it.
bool declaredSidesAllowed(const char* fileName)
{
    std::ifstream stream(fileName, std::ios::binary);
    unsigned long sides[2] = {1, 1};
    std::string line;
    while (std::getline(stream, line) && line.compare(0, 6, "static") != 0) {
        char name[256];
        int end = 0;
        if (std::sscanf(line.c_str(), "#define %255s %n", name, &end) != 1 || end == 0)
            continue;
        const char* type = std::strrchr(name, '_');
        type = type ? type + 1 : name;
        const int side = std::strcmp(type, "width") == 0    ? 0
                         : std::strcmp(type, "height") == 0 ? 1
                                                            : -1;
        if (side < 0)
            continue;
        errno = 0;
        const long value = std::strtol(line.c_str() + end, nullptr, 10);
        if (errno == ERANGE || value < 0)
            return false;
        sides[side] = static_cast<unsigned long>(value);
    }
    return sides[0] == 0 || sides[1] == 0 || ZamBitmapSizeAllowed(sides[0], sides[1]);
}

} // namespace

ZamBitmap* readXbmFile(ZamDisplay* display, const char* fileName, ZamXbmPixmap& xbm)
{
    xbm = ZamXbmPixmap();
    unsigned int width, height;
    unsigned char* bits;
    int hotX, hotY;
    if (!declaredSidesAllowed(fileName)) {
        reportBitmapFileError(display, "&ZamRMBBadTypeError", fileName);
        return nullptr;
    }
    // The bits are read apart from the pixmap so that the size is checked
    // before the server is asked for anything: Xlib takes a negative side
    // for a huge unsigned one.
    if (XReadBitmapFileData(fileName, &width, &height, &bits, &hotX, &hotY) == BitmapSuccess) {
        Pixmap pixmap = 0;
        if (ZamBitmapSizeAllowed(width, height))
            pixmap = XCreateBitmapFromData(display->getXDisplay(), display->getRootWindow(),
                                           reinterpret_cast<char*>(bits), width, height);
        XFree(bits);
        if (!pixmap) {
            reportBitmapFileError(display, "&ZamRMBBadTypeError", fileName);
            return nullptr;
        }
        xbm.width = width;
        xbm.height = height;
        xbm.pixmap = pixmap;
        return nullptr;
    }
    ZamBitmap* bitmap = readXpmFile(fileName, display);
    if (!bitmap)
        reportBitmapFileError(display, "&ZamRMBBadTypeError", fileName);
    return bitmap;
}

ZamBitmap* readXpmFile(const char* fileName, ZamDisplay* display)
{
    std::ifstream stream(fileName, std::ios::binary);
    if (!stream) {
        reportBitmapFileError(display, "&ZamRACBCannotOpenError", fileName);
        return nullptr;
    }
    return readXpmStream(stream, display);
}

ZamBitmap* readXpmStream(std::istream& stream, ZamDisplay* display)
{
    XpmParseState state(stream);
    int first = state.get();
    state.putBack(first);
    char word[64];
    if (!state.nextXpmWord(word, sizeof word) || !state.nextXpmWord(word, sizeof word) ||
        std::strncmp(word, "XPM", 3) != 0) {
        reportBitmapFileError(display, "&ZamRACBNotXPMError", nullptr);
        return nullptr;
    }
    state.skipLine();
    state.useForm(first == '!');
    state.nextXpmString(false);
    unsigned int width, height, colorCount, charsPerPixel;
    if (!state.nextXpmNumber(&width) || !state.nextXpmNumber(&height) ||
        !state.nextXpmNumber(&colorCount) || !state.nextXpmNumber(&charsPerPixel) ||
        !ZamBitmapSizeAllowed(width, height) || charsPerPixel > maxXpmCharsPerPixel) {
        reportBitmapFileError(display, "&ZamRACBXPMBadHeaderError", nullptr);
        return nullptr;
    }
    state.nextXpmString(true);

    // Colours missing at the end of the file are none: no pixel can name them.
    std::vector<XpmColor> entries;
    for (unsigned int k = 0; k < colorCount && !state.atEnd(); k++) {
        XpmColor entry;
        for (unsigned int i = 0; i < charsPerPixel; i++) {
            int c = state.get();
            if (c == EOF)
                break;
            entry.code.push_back(static_cast<char>(c));
        }
        if (!readXpmColorValues(state, display, entry)) {
            reportBitmapFileError(display, "&ZamRACBXPMBadColDescError", nullptr);
            releaseColors(entries);
            return nullptr;
        }
        entries.push_back(std::move(entry));
        state.nextXpmString(true);
    }

    unsigned short depth = display->getScreenDepth();
    // Each entry's value; a transparent one holds its own number until the
    // free value is known.  Without colours every pixel is value 0.
    std::vector<uint32_t> values(std::max<std::size_t>(entries.size(), 1));
    bool transparent = false;
    for (uint32_t k = 0; k < values.size(); k++)
        values[k] = k;
    for (uint32_t k = 0; k < entries.size(); k++) {
        if (entries[k].color)
            values[k] = ZamPixelRowWriter::valueOf(entries[k].color, depth);
        transparent = transparent || entries[k].transparent;
    }
    uint32_t transparentValue = transparent ? freeValue(values) : 0;
    for (uint32_t k = 0; k < entries.size(); k++)
        if (entries[k].transparent)
            values[k] = transparentValue;

    auto* bitmap = new ZamBitmap(display, width, height, depth);
    if (transparent)
        bitmap->setTransparentPixel(transparentValue);
    XpmCodeTable table(entries, charsPerPixel);
    ZamPixelRowWriter writer(bitmap, width);
    // Rows go to the bitmap a band at a time, not in a request each.
    const unsigned int bandRows =
        ZamPixelRowWriter::bandRows(static_cast<unsigned long>(width) * sizeof(uint32_t), height);
    std::vector<uint32_t> band(static_cast<std::size_t>(width) * bandRows);
    unsigned int filled = 0;
    std::string code;
    bool ended = false;
    for (unsigned int y = 0; y < height; y++) {
        uint32_t* row = band.data() + static_cast<std::size_t>(filled) * width;
        // Pixels past the end of the file are entry 0.
        for (unsigned int x = 0; x < width; x++) {
            code.clear();
            for (unsigned int i = 0; i < charsPerPixel && !ended; i++) {
                int c = state.get();
                ended = c == EOF;
                code.push_back(static_cast<char>(c));
            }
            row[x] = ended ? 0 : table.find(code);
        }
        if (!ended) {
            state.nextXpmString(true);
            ended = state.atEnd();
        }
        if (++filled == bandRows || y + 1 == height) {
            writer.put(0, y + 1 - filled, filled, band.data(), values.data());
            filled = 0;
        }
    }

    for (const XpmColor& entry : entries) {
        if (entry.color) {
            bitmap->useColor(entry.color);
            entry.color->unLock();
        }
    }
    return bitmap;
}

int ZamBitmap::saveAscii(const char* fileName) const
{
    if (depth_ == 1)
        return XWriteBitmapFile(display_->getXDisplay(), fileName, drawable_, width_, height_, -1,
                                -1) == BitmapSuccess;
    std::FILE* file = std::fopen(fileName, "w");
    if (!file)
        return 0;
    int written = writeXpm2(*this, file);
    written = !std::ferror(file) && written;
    if (std::fclose(file) != 0)
        written = 0;
    return written;
}
