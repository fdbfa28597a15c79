// The message database and its file.  Reading trusts nothing in the file:
// counts only bound loops that stop at the end of the stream, every text is
// read without a length limit into growing storage, and the header's word
// is refused when it is longer than its 127 characters.
#include <zamkit/base/messagedatabase.h>

#include <zamkit/base/alist.h>
#include <zamkit/base/alloc.h>
#include <zamkit/base/error.h>
#include <zamkit/base/hashtable.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/base/symbol.h>
#include <zamkit/base/textstream.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The toolkit version times 100.
constexpr int toolkitVersion = 221;

// The copy comes from ZamMalloc and is released with ZamFree; null when the allocation fails.
char* copyText(const char* text)
{
    std::size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(ZamMalloc(size));
    if (copy)
        std::memcpy(copy, text, size);
    return copy;
}

// Reads one whitespace-delimited word of at most `most` characters; false
// when the word is longer.
bool readWord(std::istream& in, std::string& word, std::size_t most)
{
    // The delimiter is only peeked at and stays in the stream, and the end of the stream also ends
    // a word. An empty word therefore counts as one that fits.
    word.clear();
    in >> std::ws;
    for (;;) {
        int c = in.peek();
        if (c == std::char_traits<char>::eof() || std::isspace(c))
            return true;
        // Tested before the character is taken: with a limit of 127, a word of exactly 127 passes
        // and the 128th character makes it fail.
        if (word.size() == most)
            return false;
        word += static_cast<char>(in.get());
    }
}

} // namespace

// ZamDBMessage.

ZamDBMessage::ZamDBMessage(const char* key)
    : key_(copyText(key ? key : "")), translations_(new ZamAList)
{
}

ZamDBMessage::~ZamDBMessage()
{
    // The list holds the texts as plain pointers, so they are freed while its items can still be
    // walked.
    for (ZamAListItem* item = translations_->first(); item; item = item->next)
        ZamFree(item->value);
    delete translations_;
    ZamFree(key_);
}

void ZamDBMessage::putMessage(ZamSymbol* language, const char* text, int copy)
{
    if (!text)
        return;
    // The copy is made before the old text is freed below, so the caller may pass in the very text
    // this message already holds.
    char* owned = copy ? copyText(text) : const_cast<char*>(text);
    if (!owned)
        return;
    ZamAListItem* item = translations_->first() ? translations_->first()->find(language) : nullptr;
    if (item) {
        // A text handed over without copying may be the one already stored; freeing it would leave
        // the item with a dangling pointer.
        if (item->value != owned)
            ZamFree(item->value);
        item->value = owned;
        return;
    }
    translations_->insert(language, owned, 0);
    // If the insertion did not take, nothing else holds the text and it would leak.
    if (!translations_->find(language))
        ZamFree(owned);
}

const char* ZamDBMessage::getValue(ZamSymbol* language) const
{
    return static_cast<const char*>(translations_->get(language));
}

void ZamDBMessage::remove(ZamSymbol* language)
{
    if (!translations_->find(language))
        return;
    // The text is reachable only through its item, so it is freed before the item goes.
    ZamFree(translations_->get(language));
    translations_->remove(language);
}

ZamDBMessage* ZamDBMessage::copy() const
{
    ZamDBMessage* twin = new ZamDBMessage(key_);
    for (ZamAListItem* item = translations_->first(); item; item = item->next)
        twin->putMessage(static_cast<ZamSymbol*>(const_cast<void*>(item->key)),
                         static_cast<const char*>(item->value), 1);
    return twin;
}

// The record after its key: the count, then one line per translation.
void ZamDBMessage::write(std::ostream& out) const
{
    out << ZamSpc() << translations_->length() << '\n';
    for (ZamAListItem* item = translations_->first(); item; item = item->next) {
        out << static_cast<const ZamSymbol*>(item->key) << ZamSpc();
        ZamWriteString(out, static_cast<const char*>(item->value));
        out << '\n';
    }
}

int ZamDBMessage::read(std::istream& in)
{
    unsigned long count = 0;
    if (!(in >> count))
        return 0;
    // The count is only an upper bound on the work: a count larger than the records present ends
    // in a failed read and answers 0. A language that occurs twice keeps its later text, because
    // putMessage replaces.
    for (unsigned long i = 0; i < count; i++) {
        ZamSymbol* language = ZamGetSymbol(ZamReadString(in), 1);
        if (in.fail() || !language)
            return 0;
        const char* text = ZamReadString(in);
        if (in.fail())
            return 0;
        putMessage(language, text, 1);
    }
    return 1;
}

ZamAList* ZamGetDBMessageValues(ZamDBMessage* message)
{
    return message ? message->translations_ : nullptr;
}

// ZamMessageDatabase.

ZamMessageDatabase::ZamMessageDatabase() : messages_(new ZamStringHashTable(11)) {}

ZamMessageDatabase::~ZamMessageDatabase()
{
    // Inside a destructor the virtual call runs this class's clean, even when a derived class
    // overrides it.
    clean();
    delete messages_;
}

ZamDBMessage* ZamMessageDatabase::find(const char* key) const
{
    return key ? static_cast<ZamDBMessage*>(messages_->find(key)) : nullptr;
}

ZamDBMessage* ZamMessageDatabase::makeMessage(const char* key)
{
    // The key may be the old message's own copy, which removal frees.
    std::string name = key ? key : "";
    if (find(name.c_str()))
        removeMessage(name.c_str());
    ZamDBMessage* message = new ZamDBMessage(name.c_str());
    // Filed under the message's own copy of the key, which lives as long as the message; the
    // caller's string may vanish after the call.
    messages_->insert(message->getKey(), message);
    return message;
}

int ZamMessageDatabase::removeMessage(const char* key)
{
    ZamDBMessage* message = find(key);
    if (!message)
        return 0;
    // The entry goes first because its key belongs to the message. The caller's key may be that
    // same copy, so it must not be used after the delete.
    messages_->remove(message->getKey());
    delete message;
    return 1;
}

void ZamMessageDatabase::remove(ZamSymbol* language)
{
    // A message that loses its last translation stays in the table, so count does not change.
    for (unsigned long i = 0; i < messages_->bucketCount(); i++)
        for (ZamEntry* entry = messages_->chain(i); entry; entry = entry->next)
            static_cast<ZamDBMessage*>(entry->value)->remove(language);
}

void ZamMessageDatabase::clean()
{
    // Messages are gathered first and destroyed only after the table is emptied, because the
    // entries' keys point into them and the chains cannot be walked once they are gone.
    std::vector<ZamDBMessage*> doomed;
    for (unsigned long i = 0; i < messages_->bucketCount(); i++)
        for (ZamEntry* entry = messages_->chain(i); entry; entry = entry->next)
            doomed.push_back(static_cast<ZamDBMessage*>(entry->value));
    messages_->empty();
    for (ZamDBMessage* message : doomed)
        delete message;
}

void ZamMessageDatabase::putMessage(const char* key, ZamSymbol* language, const char* text,
                                    int copy)
{
    ZamDBMessage* message = find(key);
    // An unknown key gets its message before the text is looked at, so a null text still leaves an
    // empty message behind.
    if (!message)
        message = makeMessage(key);
    message->putMessage(language, text, copy);
}

const char* ZamMessageDatabase::getMessage(const char* key, ZamSymbol* language) const
{
    ZamDBMessage* message = find(key);
    return message ? message->getValue(language) : nullptr;
}

void ZamMessageDatabase::add(const ZamMessageDatabase* other)
{
    if (!other || other == this)
        return;
    for (unsigned long i = 0; i < other->messages_->bucketCount(); i++) {
        for (ZamEntry* entry = other->messages_->chain(i); entry; entry = entry->next) {
            auto* message = static_cast<ZamDBMessage*>(entry->value);
            // Each text is copied, so the two databases never share ownership. A message of other
            // without translations creates nothing here.
            for (ZamAListItem* item = ZamGetDBMessageValues(message)->first(); item;
                 item = item->next)
                putMessage(message->getKey(), static_cast<ZamSymbol*>(const_cast<void*>(item->key)),
                           static_cast<const char*>(item->value), 1);
        }
    }
}

unsigned long ZamMessageDatabase::count() const
{
    return messages_->entryCount();
}

int ZamMessageDatabase::read(const char* file)
{
    if (!file)
        return 0;
    std::ifstream in(file);
    if (!in)
        return 0;
    return read(in);
}

int ZamMessageDatabase::read(std::istream& in)
{
    // Nothing is cleared beforehand: the file's records merge into the messages already held, and
    // those read before a failure remain.
    if (!readHeader(in))
        return 0;
    for (;;) {
        const char* key = ZamReadString(in);
        // Running out of input where a key would start is the normal finish. It is tested before
        // fail because a read that hits the end can set both states.
        if (in.eof())
            return 1;
        if (in.fail())
            return 0;
        // The key is kept in a string of its own, since readMessage calls ZamReadString again for
        // the languages and texts.
        std::string name = key;
        if (!readMessage(in, name.c_str()))
            return 0;
    }
}

int ZamMessageDatabase::write(const char* file) const
{
    if (!file)
        return 0;
    std::ofstream out(file, std::ios::out | std::ios::trunc);
    int written = out && write(out);
    // Closing flushes what is still buffered, so a write error may show only now; the stream's
    // state is therefore tested after the close.
    if (out.is_open())
        out.close();
    if (!written || out.fail()) {
        ZamWarning("ZamMessageDatabase::write: Cannot write %s", file);
        return 0;
    }
    return 1;
}

int ZamMessageDatabase::write(std::ostream& out) const
{
    writeHeader(out);
    // Records come out in bucket order, not in the order of insertion or of the keys.
    for (unsigned long i = 0; i < messages_->bucketCount(); i++)
        for (ZamEntry* entry = messages_->chain(i); entry; entry = entry->next)
            writeMessage(out, static_cast<const char*>(entry->key));
    out.flush();
    return out ? 1 : 0;
}

int ZamMessageDatabase::readHeader(std::istream& in)
{
    // All parts of the header are read first and judged together below, so the stream's locale is
    // restored on the failing path too.
    int first = in.get();
    int second = in.get();
    while (in.peek() == ' ')
        in.get();
    std::string word;
    bool wordFits = readWord(in, word, 127);
    // The version is read with a decimal point whatever the stream's locale.
    double version = 0;
    std::locale previous = in.imbue(std::locale::classic());
    in >> version;
    in.imbue(previous);
    // Versions are compared as whole hundredths: 2.219 gives 221 and passes, 3.0 gives 300 and is
    // refused. Files of older versions are accepted.
    bool valid = !in.fail() && first == '/' && second == '/' && wordFits &&
                 word == "ZamMessageDatabase" && std::isfinite(version) &&
                 std::trunc(version * 100) <= toolkitVersion;
    if (!valid) {
        ZamFatalError("ZamMessageDatabase::read: Not a valid Zamkit message database file");
        return 0;
    }
    in >> ZamSkipTo('\n');
    // One further line is skipped when it begins with T; a record starts with a quoted key, so it
    // cannot be mistaken for this line.
    if (in.peek() == 'T')
        in >> ZamSkipTo('\n');
    return 1;
}

void ZamMessageDatabase::writeHeader(std::ostream& out) const
{
    // Floating division: the header says 2.21, never 2.
    std::ostringstream version;
    // Keeps the decimal point that readHeader expects, whatever the global locale is.
    version.imbue(std::locale::classic());
    version << toolkitVersion / 100.0;
    out << "// ZamMessageDatabase " << version.str() << ZamSpc() << ZamDate() << '\n';
}

int ZamMessageDatabase::readMessage(std::istream& in, const char* key)
{
    // An existing message is extended, not replaced: its other languages stay. A message made here
    // remains even when its record fails to read.
    ZamDBMessage* message = find(key);
    if (!message)
        message = makeMessage(key);
    return message->read(in);
}

void ZamMessageDatabase::writeMessage(std::ostream& out, const char* key) const
{
    ZamDBMessage* message = find(key);
    if (!message)
        return;
    ZamWriteString(out, message->getKey());
    message->write(out);
}

// Conversions of printf formats, each reduced to the argument it takes.

namespace {

// Appends the arguments of the format, one letter each; false for a
// format that is malformed, positional or writes through %n.
bool conversionsOf(const char* format, std::string& kinds)
{
    // The letters stand for argument types after promotion, not for the conversions themselves.
    // "%-*.3ld of %s" gives "ils": an int for the star, a long, then a string.
    kinds.clear();
    for (const char* c = format; *c; c++) {
        if (*c != '%')
            continue;
        c++;
        if (*c == '%')
            continue;
        // strchr also finds the terminating null, so without the test of *c the loop would run
        // past the end of the format.
        while (*c && std::strchr("-+ #0'I", *c))
            c++;
        // Takes a width or a precision. A star consumes an int argument of its own, while digits
        // consume none. A "$" after either marks a positional conversion, as in "%1$s", and
        // refuses the format.
        auto field = [&]() -> bool {
            if (*c == '*') {
                kinds += 'i';
                c++;
                return *c != '$';
            }
            while (std::isdigit(static_cast<unsigned char>(*c)))
                c++;
            return *c != '$';
        };
        if (!field())
            return false;
        if (*c == '.') {
            c++;
            if (!field())
                return false;
        }
        std::string size;
        while (*c && std::strchr("hlLqjzZt", *c))
            size += *c++;
        switch (*c) {
        case 'd': case 'i': case 'o': case 'u': case 'x': case 'X':
            // Arguments of size h and hh are promoted to int when passed, so "%hd" matches "%d".
            // Signedness is ignored too: "%u" and "%x" also give i.
            if (size.empty() || size == "h" || size == "hh")
                kinds += 'i';
            else if (size == "l")
                kinds += 'l';
            else if (size == "ll" || size == "q")
                kinds += 'L';
            else if (size == "j" || size == "z" || size == "Z" || size == "t")
                kinds += size == "j" ? 'j' : size == "t" ? 't' : 'z';
            else
                return false;
            break;
        case 'c':
            if (!size.empty() && size != "l")
                return false;
            // A plain character is passed as an int, so "%c" and "%d" count as the same kind; the
            // wide one is kept apart.
            kinds += size.empty() ? 'i' : 'w';
            break;
        case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
            if (!size.empty() && size != "l" && size != "L")
                return false;
            // A float is passed as a double and l changes nothing here, so "%f" and "%lf" agree;
            // only L asks for a long double.
            kinds += size == "L" ? 'D' : 'd';
            break;
        case 's':
            if (!size.empty() && size != "l")
                return false;
            kinds += size.empty() ? 's' : 'S';
            break;
        case 'p':
            if (!size.empty())
                return false;
            kinds += 'p';
            break;
        case 'm':
            // The text of errno: no argument.
            if (!size.empty())
                return false;
            break;
        default:
            // %n, an unknown conversion or a format ending in "%".
            return false;
        }
    }
    return true;
}

} // namespace

int ZamSameConversions(const char* format, const char* model)
{
    if (!format || !model)
        return 0;
    std::string mine;
    std::string theirs;
    // Two malformed formats do not match each other, since both must parse. "%s: %d" matches "%s
    // (%u)", both being "si", but not "%d %s", which is "is".
    return conversionsOf(format, mine) && conversionsOf(model, theirs) && mine == theirs;
}
