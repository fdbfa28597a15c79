// The message database: every user-visible text of the toolkit and its
// applications is a key, by convention beginning with "&", that the display
// translates for the current language (see ZamDisplay::getMessage).  A
// ZamDBMessage maps languages (interned symbols) to the texts of one key; a
// ZamMessageDatabase holds the messages of all keys and reads and writes
// them as a text file:
//
//   // ZamMessageDatabase 2.21 Mon Jan 13 09:05:00 1997
//   "&ok" 2
//   "french" "D'accord"
//   "english" "OK"
//
// one header line (the toolkit version over 100 and the date of writing),
// then per message its quoted key and number of translations, then one line
// per translation: quoted language and quoted text.
#ifndef ZAMKIT_BASE_MESSAGEDATABASE_H
#define ZAMKIT_BASE_MESSAGEDATABASE_H

#include <istream>
#include <ostream>

class ZamAList;
class ZamStringHashTable;
class ZamSymbol;

class ZamDBMessage
{
public:
    explicit ZamDBMessage(const char* key);
    ~ZamDBMessage();
    ZamDBMessage(const ZamDBMessage&) = delete;
    ZamDBMessage& operator=(const ZamDBMessage&) = delete;

    const char* getKey() const { return key_; }
    // With copy non-zero the message keeps its own copy of the text;
    // otherwise it takes the text over, which must come from ZamMalloc.  A
    // language has one text: a second one replaces the first.
    void putMessage(ZamSymbol* language, const char* text, int copy);
    // The text, or null.
    const char* getValue(ZamSymbol* language) const;
    void remove(ZamSymbol* language);
    // A new message with the same key and copies of every text.
    ZamDBMessage* copy() const;

    // The record of the file after its key: the number of translations,
    // then one line per translation.  read answers 0 when the stream ends
    // or fails inside the record; translations read before that stay.
    void write(std::ostream& out) const;
    int read(std::istream& in);

private:
    friend ZamAList* ZamGetDBMessageValues(ZamDBMessage* message);

    char* key_;
    // Language symbol to text (owned, from ZamMalloc).
    ZamAList* translations_;
};

// The message's translations themselves, language to text, for callers that
// walk every language.
ZamAList* ZamGetDBMessageValues(ZamDBMessage* message);

class ZamMessageDatabase
{
public:
    ZamMessageDatabase();
    virtual ~ZamMessageDatabase();
    ZamMessageDatabase(const ZamMessageDatabase&) = delete;
    ZamMessageDatabase& operator=(const ZamMessageDatabase&) = delete;

    // Messages.

    ZamDBMessage* find(const char* key) const;
    // A new empty message for the key, replacing any existing one.
    virtual ZamDBMessage* makeMessage(const char* key);
    // 1 when the key had a message, which is destroyed.
    virtual int removeMessage(const char* key);
    // Removes one language from every message.
    virtual void remove(ZamSymbol* language);
    // Destroys every message.
    virtual void clean();
    void putMessage(const char* key, ZamSymbol* language, const char* text, int copy);
    // The translation, or null when the key is unknown or has none in that
    // language.
    const char* getMessage(const char* key, ZamSymbol* language) const;
    // Copies every translation of other in, replacing those of the same key
    // and language.
    void add(const ZamMessageDatabase* other);
    // The number of keys.
    unsigned long count() const;

    // The file.

    // 0 when the file cannot be opened (silently), when its header is bad
    // (reported through ZamFatalError) or when it ends inside a message
    // (silently, keeping what was read).
    int read(const char* file);
    virtual int read(std::istream& in);
    // 0, with a warning, when the file cannot be made or written in full
    // (a full disk).
    int write(const char* file) const;
    // 0 when the stream failed.
    virtual int write(std::ostream& out) const;
    int readHeader(std::istream& in);
    void writeHeader(std::ostream& out) const;
    // Reads one record into the key's message, made when absent.
    int readMessage(std::istream& in, const char* key);
    // Writes the key's record, or nothing when the key has no message.
    void writeMessage(std::ostream& out, const char* key) const;

private:
    // Key (each message's own copy) to ZamDBMessage.
    ZamStringHashTable* messages_;
};

// 1 when the two printf formats take the same arguments: the same number of
// conversions (a "*" width or precision counts as one), of the same kinds
// and sizes, in the same order.  A format with a malformed or positional
// conversion, or with %n, matches nothing.
int ZamSameConversions(const char* format, const char* model);

#endif
