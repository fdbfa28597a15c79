// The input hands the reader the whole text at once: a file is read to its
// end in large chunks, into a string sized from the file when it can be.
#include <platform/qv/qvinput.h>

#include <sys/stat.h>

void QvInput::setFilePointer(FILE* file)
{
    file_ = file ? file : stdin;
    fromBuffer_ = false;
    buffer_.clear();
}

void QvInput::setBuffer(const char* data, size_t size)
{
    buffer_.assign(data, size);
    fromBuffer_ = true;
}

bool QvInput::loadText(std::string& text)
{
    if (fromBuffer_) {
        text = buffer_;
        return true;
    }
    text.clear();
    // Reserving the rest of a regular file spares the copies of a growing
    // string, which would briefly double the memory of a large file.
    struct stat info;
    const long at = std::ftell(file_);
    if (fstat(fileno(file_), &info) == 0 && S_ISREG(info.st_mode) && at >= 0 && info.st_size > at)
        text.reserve(size_t(info.st_size - at));
    char chunk[1 << 16];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file_)) > 0)
        text.append(chunk, got);
    return !std::ferror(file_);
}
