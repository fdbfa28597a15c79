// Where QvDB::read takes its text from: standard input when nothing else is
// set, an open file handed over with setFilePointer, or bytes in memory.
// The input never closes a file it is handed.
#ifndef PLATFORM_QV_QVINPUT_H
#define PLATFORM_QV_QVINPUT_H

#include <cstdio>
#include <string>

class QvInput
{
public:
    QvInput() = default;
    QvInput(const QvInput&) = delete;
    QvInput& operator=(const QvInput&) = delete;

    // Reads the open file from its present position; null goes back to
    // standard input.
    void setFilePointer(FILE* file);
    FILE* getCurFile() const { return file_; }
    // Reads these bytes instead of a file; they are copied.
    void setBuffer(const char* data, size_t size);

    // The line the last read reached: where it stopped on an error.
    int getLineNum() const { return line_; }

private:
    friend class QvDB;
    // The whole text, read from the file or standard input when no buffer
    // was set; false when reading fails.
    bool loadText(std::string& text);

    FILE* file_ = stdin;
    std::string buffer_;
    bool fromBuffer_ = false;
    int line_ = 0;
};

#endif
