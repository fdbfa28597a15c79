// The reader's cursor over the text of one VRML file, kept private to the
// parser.  The whole text sits in memory, so tokens are views into it and
// numbers are converted in place, in the "C" locale whatever the program's.
// Whitespace and comments are skipped before every token and newlines are
// counted, so every error names its line.  The first error is kept and the
// reading stops there.  The reader also holds the DEF names seen so far and
// the nesting depth, which it bounds.
#ifndef PLATFORM_QV_QVREADER_H
#define PLATFORM_QV_QVREADER_H

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class QvNode;

class QvReader
{
public:
    // Separators nested deeper than this fail the read instead of
    // exhausting the stack of the reader, of the node destructors or of a
    // program walking the tree.
    static constexpr int maxDepth = 1000;
    // Nodes a whole walk of the file visits, USEs counted each time (see
    // QvNode::getWalkSize): far more than any real scene, far fewer than
    // a few lines of nested USEs can otherwise multiply into.
    static constexpr int64_t maxWalkSize = int64_t(1) << 22;
    // Values of one field, so that sizes never overflow an int.
    static constexpr int64_t maxValues = int64_t(1) << 28;

    QvReader(const char* text, size_t size);
    ~QvReader();

    // Lets the reader give the pages of text it has left far behind back
    // to the system as it goes (they read as zeros afterwards), so that a
    // large file is never all in memory beside what it describes.  For
    // text the caller holds only for this reader: every view the reader
    // hands out must be used or copied before the reading moves on.
    void discardBehind() { discard_ = true; }
    QvReader(const QvReader&) = delete;
    QvReader& operator=(const QvReader&) = delete;

    // Skips whitespace and comments; the next character, 0 at the end.
    char peek();
    bool atEnd() { return peek() == 0 && cursor_ == end_; }
    // Consumes c when it comes next.
    bool accept(char c);
    bool expect(char c, const char* where);
    int line() const { return line_; }

    // A name or a keyword; empty when none comes next.  Nothing is consumed
    // then.
    std::string_view readName();
    // Everything up to the next delimiter (whitespace, a bracket, a brace,
    // a comma, a quote, a parenthesis, '|' or '#'); empty when one comes
    // next.
    std::string_view readWord();
    bool readFloat(float& value);
    bool readFloats(float* values, int count);
    // Decimal or hexadecimal (0x...); hexadecimal values up to 32 bits wrap
    // into the signed range.
    bool readInt(int32_t& value);
    bool readUint(uint32_t& value);
    // A quoted string with \" and \\ escapes and newlines, or one word.
    bool readString(std::string& value);
    // How many words stand between the cursor and the next close, which
    // ends a list of numbers: enough room for the list's values, read at
    // once.  0 when anything but words, commas, whitespace and comments
    // comes first, or the text ends.  Nothing is consumed.
    size_t countWordsBefore(char close) const;

    // Where the cursor stands, to come back after a look ahead.
    struct Mark
    {
        const char* cursor;
        int line;
    };
    Mark mark() const { return {cursor_, line_}; }
    void reset(Mark m);

    // Records the first error, at the current line; always false.
    bool fail(const std::string& message);
    bool failAt(int line, const std::string& message);
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // The next token quoted for messages, or "the end of the file".
    std::string nextToken();

    // DEF names: the latest definition of a name wins; the reader holds a
    // reference on each until it dies.
    void define(std::string_view name, QvNode* node);
    QvNode* lookUp(std::string_view name) const;

    // Fails when a walk of this many nodes is beyond maxWalkSize.
    bool checkWalkSize(int64_t walkSize);

    // Nesting of node bodies; enter fails beyond maxDepth.
    bool enter();
    void leave() { depth_--; }

private:
    bool readNumberText(std::string_view& text);
    void release();

    const char* released_; // where the text still held begins
    bool discard_ = false;
    const char* cursor_;
    const char* end_;
    int line_ = 1;
    int depth_ = 0;
    std::string error_;
    std::unordered_map<std::string, QvNode*> names_;
};

#endif
