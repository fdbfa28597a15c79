// Error reporting.  Every message of the toolkit goes through ZamFatalError,
// ZamWarning or ZamPrint.  Errors and warnings reach one replaceable handler
// object, so that an application can show them in a dialog or a log; the
// default handler writes them on standard error.  Reporting never ends the
// program: code that cannot go on calls exit itself.
#ifndef ZAMKIT_BASE_ERROR_H
#define ZAMKIT_BASE_ERROR_H

#if defined(__GNUC__)
#define ZAM_PRINTF_LIKE(formatIndex, firstArgument) \
    __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define ZAM_PRINTF_LIKE(formatIndex, firstArgument)
#endif

class ZamError
{
public:
    virtual ~ZamError();
    // Writes "## text" on standard error.
    virtual void fatal(const char* text) const;
    // Writes "-- text" on standard error.
    virtual void warning(const char* text) const;
};

// Installs a handler, destroying the current one; the toolkit owns it from
// then on.  Null brings the default handler back on the next message.
void ZamSetErrorHandler(ZamError* handler);
// The current handler, made first when there is none.
ZamError* ZamGetErrorHandler();

// The formatted text handed on is valid until the next message of its kind.
void ZamFatalError(const char* format, ...) ZAM_PRINTF_LIKE(1, 2);
void ZamWarning(const char* format, ...) ZAM_PRINTF_LIKE(1, 2);
// Writes " text \n" on standard output, without the handler.
void ZamPrint(const char* format, ...) ZAM_PRINTF_LIKE(1, 2);

#endif
