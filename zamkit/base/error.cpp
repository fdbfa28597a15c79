// Messages are formatted into buffers that grow to fit, so a long file name
// in a message can never run past the end of a buffer.
#include <zamkit/base/error.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

ZamError* currentHandler = nullptr;

// Formats into the buffer of one kind of message and answers its text.
const char* format(std::string& buffer, const char* format, va_list args)
{
    if (!format) {
        buffer.clear();
        return buffer.c_str();
    }
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format, args);
    if (length < 0) {
        va_end(again);
        buffer = format;
        return buffer.c_str();
    }
    buffer.resize(static_cast<std::size_t>(length));
    std::vsnprintf(&buffer[0], buffer.size() + 1, format, again);
    va_end(again);
    return buffer.c_str();
}

// One buffer for each kind of message, so that the text of one kind is
// not overwritten by a message of another.  Never destroyed: messages may
// come from static destructors.
enum MessageKind { fatalKind, warningKind, printKind, kindCount };

std::string& bufferOf(MessageKind kind)
{
    static auto* buffers = new std::string[kindCount];
    return buffers[kind];
}

} // namespace

ZamError::~ZamError() = default;

void ZamError::fatal(const char* text) const
{
    std::fprintf(stderr, "## %s\n", text);
}

void ZamError::warning(const char* text) const
{
    std::fprintf(stderr, "-- %s\n", text);
}

void ZamSetErrorHandler(ZamError* handler)
{
    if (handler == currentHandler)
        return;
    delete currentHandler;
    currentHandler = handler;
}

ZamError* ZamGetErrorHandler()
{
    if (!currentHandler)
        currentHandler = new ZamError;
    return currentHandler;
}

void ZamFatalError(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    const char* text = format(bufferOf(fatalKind), fmt, args);
    va_end(args);
    ZamGetErrorHandler()->fatal(text);
}

void ZamWarning(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    const char* text = format(bufferOf(warningKind), fmt, args);
    va_end(args);
    ZamGetErrorHandler()->warning(text);
}

void ZamPrint(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    const char* text = format(bufferOf(printKind), fmt, args);
    va_end(args);
    std::printf(" %s \n", text);
}
